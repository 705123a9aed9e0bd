#pragma once
// The pieces of a result's detail page.

#include <gtkmm.h>

#include <string>
#include <vector>

#include "data/models/result_detail.h"
#include "toolkit/style.h"

namespace vm {

namespace results {
// The gradient panel with the percentage, the grade pill and the finish time.
class ScoreHeader : public Gtk::Box {
 public:
  explicit ScoreHeader(const SessionSummary& session);
};

// One number over its label, in its colour.
class Metric : public Gtk::Box {
 public:
  Metric(const std::string& value, const std::string& label, Argb color);
  Argb color() const { return color_; }

 private:
  Argb color_;
};

// Three metrics of equal width with thin lines between them, on a card.
class MetricRow : public Gtk::Box {
 public:
  explicit MetricRow(const std::vector<Metric*>& metrics);
};

class BenchmarkCard : public MetricRow {
 public:
  explicit BenchmarkCard(const Benchmark& benchmark);
};

class AnswersSummary : public MetricRow {
 public:
  explicit AnswersSummary(const SessionSummary& session);
};

// A filled rounded bar: the track, and the level up to `fill` (0..1).
class LevelBar : public Gtk::DrawingArea {
 public:
  LevelBar(double fill, Argb color);
  double fill() const { return fill_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  double fill_;
  Argb color_;
};

class IndicatorBar : public Gtk::Box {
 public:
  explicit IndicatorBar(const IndicatorScore& score);
  LevelBar& bar() { return *bar_; }

 private:
  LevelBar* bar_;
};

class OralCard : public Gtk::Box {
 public:
  explicit OralCard(const OralAnswer& answer);
};

class ObjectionBadge : public Gtk::Box {
 public:
  explicit ObjectionBadge(const std::string& status);
};
}  // namespace results

// A section heading of the detail page.
Gtk::Label* resultHeading(const std::string& title);

}  // namespace vm
