/*
 * Builds the bottom sheet that shows the AI analysis of one session. The constructor shows a
 * spinning ring with a waiting text and then starts `load` without waiting for it. When the
 * repository's answer arrives, `place` swaps the waiting view for the laid-out analysis, or for an
 * error view if anything threw. The sheet holds one child at a time in `current_`, and each
 * `place` discards the one before it. The request is awaited through `life_`, the sheet's
 * `LifetimeOwner`.
 */
#include "features/results/ai_analysis_sheet.h"

#include "core/widgets/error_view.h"
#include "core/widgets/text_role.h"
#include "features/results/result_looks.h"
#include "toolkit/icon.h"
#include "toolkit/progress_ring.h"
#include "toolkit/discard.h"

namespace vm::results {

Heading::Heading(const std::string& icon, Argb color, const std::string& title)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8) {
  set_margin_top(16);
  set_margin_bottom(6);
  pack_start(*Gtk::manage(new Icon(icon, 18, color)), Gtk::PACK_SHRINK);
  pack_start(*roleLabel(title, TextRole::titleSmall), Gtk::PACK_EXPAND_WIDGET);
}

// The dot sits at the top with an 8 px top margin, so it stays beside the first line of a wrapped
// item rather than its middle.
Bullet::Bullet(const std::string& text) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10) {
  auto* dot = Gtk::manage(new Gtk::DrawingArea());
  dot->set_size_request(6, 6);
  dot->set_valign(Gtk::ALIGN_START);
  dot->set_margin_top(8);
  // A circle of radius 3 centred at (3, 3) exactly fills the 6 × 6 area requested above. Returning
  // true stops any further drawing of the area.
  dot->signal_draw().connect([](const Cairo::RefPtr<Cairo::Context>& cr) {
    cr->arc(3, 3, 3, 0, 2 * G_PI);
    setSourceColor(cr, kMissingColor);
    cr->fill();
    return true;
  });
  pack_start(*dot, Gtk::PACK_SHRINK);
  auto* label = roleLabel(text, TextRole::bodyMedium);
  label->set_line_wrap(true);
  label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
  set_margin_bottom(6);
}

AiAnalysisSheet::AiAnalysisSheet(ResultsRepository& repo, int64_t sessionId, int height)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  // The height comes from the caller, and a width of -1 leaves the width to the layout.
  set_size_request(-1, height);
  auto* waiting = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 16));
  waiting->set_valign(Gtk::ALIGN_CENTER);
  waiting->set_halign(Gtk::ALIGN_CENTER);
  auto* ring = Gtk::manage(new ProgressRing());
  ring->start();
  waiting->pack_start(*ring, Gtk::PACK_SHRINK);
  waiting->pack_start(*roleLabel("AI tahlil qilmoqda\u2026", TextRole::bodyMedium, true), Gtk::PACK_SHRINK);
  // The waiting view is placed before the request starts, so the sheet is never empty while it
  // waits.
  place(waiting);
  detach(load(repo.aiAnalyze(sessionId)));
}

void AiAnalysisSheet::place(Gtk::Widget* w) {
  // Only one content widget lives in the sheet; the previous one, first the waiting view, is
  // discarded before the next is packed.
  if (current_) discard(*current_);
  current_ = w;
  pack_start(*w, Gtk::PACK_EXPAND_WIDGET);
  // Widgets packed after the sheet is shown stay hidden until shown, so each new child is shown
  // with everything inside it.
  w->show_all();
}

Task<void> AiAnalysisSheet::load(Task<AiAnalysis> request) {
  try {
    AiAnalysis analysis = co_await life_.wait(std::move(request));
    // `buildContent` runs inside the try, so a failure while laying out also ends in the error
    // view.
    place(buildContent(analysis));
  } catch (...) {
    // No retry here: closing the sheet and opening it again asks anew.
    place(Gtk::manage(new ErrorView(std::current_exception())));
  }
}

Gtk::Widget* AiAnalysisSheet::buildContent(const AiAnalysis& a) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->set_margin_start(24);
  column->set_margin_end(24);
  column->set_margin_bottom(24);
  auto* header = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
  header->pack_start(*Gtk::manage(new Icon("auto_awesome_rounded", 24, kPrimaryColor)), Gtk::PACK_SHRINK);
  header->pack_start(*roleLabel("AI tahlili", TextRole::titleLarge), Gtk::PACK_EXPAND_WIDGET);
  header->set_margin_bottom(12);
  column->pack_start(*header, Gtk::PACK_SHRINK);
  auto* strategy = roleLabel(a.strategy, TextRole::bodyMedium);
  strategy->set_line_wrap(true);
  strategy->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  column->pack_start(*strategy, Gtk::PACK_SHRINK);

  auto section = [column](const std::string& title, const std::string& icon, Argb color,
                          const std::vector<std::string>& items) {
    // An empty list adds neither its heading nor any bullets, so a missing section leaves no
    // trace.
    if (items.empty()) return;
    column->pack_start(*Gtk::manage(new Heading(icon, color, title)), Gtk::PACK_SHRINK);
    for (const auto& item : items) column->pack_start(*Gtk::manage(new Bullet(item)), Gtk::PACK_SHRINK);
  };
  // Focus areas are first turned into "indicator: action" strings, so they go through the same
  // section builder as the plain string lists.
  std::vector<std::string> focus;
  focus.reserve(a.focusAreas.size());
  for (const auto& area : a.focusAreas) focus.push_back(focusAreaText(area));
  section("Kuchli tomonlar", "thumb_up_rounded", kSuccessColor, a.strengths);
  section("E'tibor qaratish kerak", "center_focus_strong_rounded", kWarningColor, focus);
  section("Oylik reja", "calendar_month_rounded", kPrimaryColor, a.monthlyPlan);
  section("Manbalar", "menu_book_rounded", kTealColor, a.resources);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  // Horizontal scrolling is off, so the wrapped labels take the sheet's width and only vertical
  // scrolling appears.
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  return scroller;
}

}  // namespace vm::results
