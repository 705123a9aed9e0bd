/*
 * Wraps a glib timeout connection, and the destructor disconnects it when the owner goes. The
 * periodic callback returns true to keep firing each interval, and the one-shot callback returns
 * false to fire once. start replaces any running timeout, and copying is deleted so each
 * connection has one owner.
 */
#pragma once
// Timers owned by a screen: they stop when their owner goes.

#include <glibmm.h>

#include <functional>

namespace vm {

class PeriodicTimer {
 public:
  PeriodicTimer() = default;
  ~PeriodicTimer() { stop(); }
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  void start(unsigned intervalMs, std::function<void()> tick) {
    stop();
    // The first tick comes one interval after start.
    conn_ = Glib::signal_timeout().connect([f = std::move(tick)] { f(); return true; }, intervalMs);
  }
  void stop() { conn_.disconnect(); }
  bool active() const { return conn_.connected(); }

 private:
  sigc::connection conn_;
};

class OneShotTimer {
 public:
  OneShotTimer() = default;
  ~OneShotTimer() { stop(); }
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void start(unsigned delayMs, std::function<void()> fire) {
    stop();
    conn_ = Glib::signal_timeout().connect([f = std::move(fire)] { f(); return false; }, delayMs);
  }
  void stop() { conn_.disconnect(); }
  bool active() const { return conn_.connected(); }

 private:
  sigc::connection conn_;
};

}  // namespace vm
