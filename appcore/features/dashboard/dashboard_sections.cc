#include "features/dashboard/dashboard_sections.h"

#include "core/utils/labels.h"
#include "core/utils/numbers.h"
#include "core/widgets/app_card.h"
#include "core/widgets/boxes.h"
#include "core/widgets/card_rows.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "core/widgets/tinted_square.h"
#include "features/dashboard/dashboard_format.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm::dashboard {

namespace {

Gtk::Widget* statCard(const std::string& value, const std::string& label, Argb color, const std::string& icon) {
  auto* column = vbox(0);
  column->pack_start(*tintedIcon(icon, color, 38, 20), Gtk::PACK_SHRINK);
  auto* v = styledLabel(value, 24, 800);
  v->set_margin_top(12);
  column->pack_start(*v, Gtk::PACK_SHRINK);
  auto* l = roleLabel(label, TextRole::bodySmall);
  l->set_margin_top(2);
  column->pack_start(*l, Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(column, 14));
}

// Title over a second line, taking the free width of a tile.
Gtk::Box* tileTexts(const std::string& title, const std::string& second) {
  auto* texts = vbox(3);
  texts->set_valign(Gtk::ALIGN_CENTER);
  auto* t = roleLabel(title, TextRole::titleSmall);
  t->set_ellipsize(Pango::ELLIPSIZE_END);
  t->set_lines(1);
  t->set_line_wrap(false);
  texts->pack_start(*t, Gtk::PACK_SHRINK);
  auto* s = roleLabel(second, TextRole::bodySmall);
  s->set_ellipsize(Pango::ELLIPSIZE_END);
  texts->pack_start(*s, Gtk::PACK_SHRINK);
  return texts;
}
}  // namespace

Gtk::Widget* ProfileStatusBanner(ProfileStatus status, const std::optional<std::string>& rejectionReason) {
  const Argb color = profileStatusColor(status);
  auto* box = vbox(6);
  tintBox(*box, color, "status-banner");
  auto* line = hbox(10);
  line->pack_start(*Gtk::manage(new Icon(std::string(profileStatusIcon(status)), 20)), Gtk::PACK_SHRINK);
  line->pack_start(*styledLabel("Profil holati: " + std::string(profileStatusLabel(status)), 0, 700),
                   Gtk::PACK_EXPAND_WIDGET);
  box->pack_start(*line, Gtk::PACK_SHRINK);
  if (rejectionReason && !rejectionReason->empty()) {
    auto* reason = roleLabel(*rejectionReason, TextRole::bodySmall);
    reason->set_line_wrap(true);
    reason->set_margin_start(30);
    box->pack_start(*reason, Gtk::PACK_SHRINK);
  }
  return box;
}

Gtk::Widget* StatsGrid(const DashboardStats& stats) {
  auto* grid = hbox(12);
  grid->set_homogeneous(true);
  grid->pack_start(*statCard(std::to_string(stats.testsCount), "Testlar", palette::kBlue, "quiz"), Gtk::PACK_EXPAND_WIDGET);
  grid->pack_start(*statCard(wholeNumber(stats.avgScore), "O'rtacha ball", palette::kTeal, "trending_up"),
                   Gtk::PACK_EXPAND_WIDGET);
  grid->pack_start(*statCard(rankText(stats.rank), "Reyting", palette::kAmber, "military_tech"), Gtk::PACK_EXPAND_WIDGET);
  return grid;
}

Gtk::Widget* ContestTile(const ContestSummary& contest) {
  auto* row = hbox(12);
  row->pack_start(*tintedIcon("emoji_events", palette::kBlue, 46, 22), Gtk::PACK_SHRINK);
  row->pack_start(*tileTexts(contest.title, contest.startAt.value_or(contest.statusLabel)), Gtk::PACK_EXPAND_WIDGET);
  Argb color = contestApplicationColor(contest.applicationStatus);
  auto* pill = Gtk::manage(new StatusPill(contestApplicationLabel(contest.applicationStatus), color));
  pill->set_valign(Gtk::ALIGN_CENTER);
  row->pack_start(*pill, Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(row, 14));
}

Gtk::Widget* ResultTile(const SessionSummary& session, std::function<void()> onTap) {
  const Argb color = session.grade ? Argb(gradeColor(*session.grade)) : palette::kSlate400;
  const std::string letter = session.grade ? std::string(gradeLetter(*session.grade)) : "\u2014";
  auto* row = hbox(12);
  row->pack_start(*tintedText(letter, color, 46, 16), Gtk::PACK_SHRINK);
  row->pack_start(*tileTexts(session.gradeLabel.value_or("Natija"), session.finishedAt.value_or("")),
                  Gtk::PACK_EXPAND_WIDGET);
  if (session.percentage) {
    const Argb percentColor = session.grade ? color : palette::kBlue;
    auto* percent = styledLabel(wholeNumber(*session.percentage) + "%", 16, 800, percentColor);
    percent->set_valign(Gtk::ALIGN_CENTER);
    row->pack_start(*percent, Gtk::PACK_SHRINK);
  }
  return Gtk::manage(new AppCard(row, 14, std::move(onTap)));
}

}  // namespace vm::dashboard
