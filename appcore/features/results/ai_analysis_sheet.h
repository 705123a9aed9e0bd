#pragma once
// The bottom sheet with the service's AI analysis of one result. Every sheet
// asks the service anew; closing it abandons the answer.

#include <gtkmm.h>

#include <cstdint>
#include <string>
#include <vector>

#include "async/lifetime.h"
#include "async/task.h"
#include "data/repositories/results_repository.h"
#include "toolkit/style.h"

namespace vm::results {

// A section's heading: its icon in the section colour and the title.
class Heading : public Gtk::Box {
 public:
  Heading(const std::string& icon, Argb color, const std::string& title);
};

// A grey dot and one item's text.
class Bullet : public Gtk::Box {
 public:
  explicit Bullet(const std::string& text);
};

class AiAnalysisSheet : public Gtk::Box {
 public:
  AiAnalysisSheet(ResultsRepository& repo, int64_t sessionId, int height);

  // The analysis laid out as the sheet shows it.
  static Gtk::Widget* buildContent(const AiAnalysis& analysis);

 private:
  Task<void> load(Task<AiAnalysis> request);
  void place(Gtk::Widget* w);

  Gtk::Widget* current_ = nullptr;
  LifetimeOwner life_;
};

}  // namespace vm::results
