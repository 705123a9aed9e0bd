#pragma once
// The pieces of a result's detail page.

#include <gtkmm.h>

#include <string>
#include <vector>

#include "data/models/result_detail.h"
#include "toolkit/style.h"

namespace vm {

// The gradient panel with the percentage, the grade pill and the finish time.
class _ScoreHeader : public Gtk::Box {
 public:
  explicit _ScoreHeader(const SessionSummary& session);
};

// One number over its label, in its colour.
class _Metric : public Gtk::Box {
 public:
  _Metric(const std::string& value, const std::string& label, Argb color);
  Argb color() const { return color_; }

 private:
  Argb color_;
};

// Three metrics of equal width with thin lines between them, on a card.
class _MetricRow : public Gtk::Box {
 public:
  explicit _MetricRow(const std::vector<_Metric*>& metrics);
};

class _BenchmarkCard : public _MetricRow {
 public:
  explicit _BenchmarkCard(const Benchmark& benchmark);
};

class _AnswersSummary : public _MetricRow {
 public:
  explicit _AnswersSummary(const SessionSummary& session);
};

// A filled rounded bar: the track, and the level up to `fill` (0..1).
class _LevelBar : public Gtk::DrawingArea {
 public:
  _LevelBar(double fill, Argb color);
  double fill() const { return fill_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  double fill_;
  Argb color_;
};

class _IndicatorBar : public Gtk::Box {
 public:
  explicit _IndicatorBar(const IndicatorScore& score);
  _LevelBar& bar() { return *bar_; }

 private:
  _LevelBar* bar_;
};

class _OralCard : public Gtk::Box {
 public:
  explicit _OralCard(const OralAnswer& answer);
};

class _ObjectionBadge : public Gtk::Box {
 public:
  explicit _ObjectionBadge(const std::string& status);
};

// A section heading of the detail page.
Gtk::Label* resultHeading(const std::string& title);

}  // namespace vm
