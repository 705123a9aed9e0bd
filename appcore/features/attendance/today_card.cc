/*
 * Shows today's attendance on a gradient panel. The card is built once with its two callbacks,
 * then redrawn through update for each new State. update rewrites the labels, rebuilds the Face ID
 * pill, and asks todayButton for the button's text, icon and action. The stored action_ decides
 * which callback a click runs. The busy flag and the chosen action also set the button's ring,
 * sensitivity and opacity.
 */
#include "features/attendance/today_card.h"

#include "core/widgets/boxes.h"
#include "core/widgets/status_pill.h"
#include "features/attendance/attendance_format.h"
#include "toolkit/discard.h"
#include "toolkit/palette.h"

namespace vm::attendance {

namespace {

// Same stops as the face circle on the setup page.
std::vector<GradientStop> cardGradient() { return {{0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1, 0xFF0FB5A6}}; }

// One value over one caption.
Gtk::Box* TimeBlock(Gtk::Label& value, const std::string& caption) {
  auto* block = vbox(4);
  value.set_xalign(0);
  addClass(value, "gradient-value");
  block->pack_start(value, Gtk::PACK_SHRINK);
  auto* under = Gtk::manage(new Gtk::Label(caption));
  under->set_xalign(0);
  addClass(*under, "gradient-caption");
  block->pack_start(*under, Gtk::PACK_SHRINK);
  return block;
}

Gtk::Widget* thinDivider() {
  auto* line = Gtk::manage(new Gtk::Box());
  line->set_size_request(1, 36);
  line->set_valign(Gtk::ALIGN_CENTER);
  addClass(*line, "gradient-divider");
  return line;
}
}  // namespace

TodayCard::TodayCard(std::function<void()> onToggle, std::function<void()> onFaceSetup)
    : GradientPanel(cardGradient(), GradientAxis::diagonal(), 24),
      onToggle_(std::move(onToggle)),
      onFaceSetup_(std::move(onFaceSetup)) {
  setPadding(20);
  set_spacing(18);
  auto* top = hbox(8);
  dayLine_.set_xalign(0);
  dayLine_.set_ellipsize(Pango::ELLIPSIZE_END);
  addClass(dayLine_, "gradient-title");
  top->pack_start(dayLine_, Gtk::PACK_EXPAND_WIDGET);
  top->pack_start(pillSlot_, Gtk::PACK_SHRINK);
  pack_start(*top, Gtk::PACK_SHRINK);

  auto* times = hbox(16);
  times->pack_start(*TimeBlock(checkIn_, "Kirish"), Gtk::PACK_EXPAND_WIDGET);
  times->pack_start(*thinDivider(), Gtk::PACK_SHRINK);
  times->pack_start(*TimeBlock(checkOut_, "Chiqish"), Gtk::PACK_EXPAND_WIDGET);
  times->pack_start(*TimeBlock(status_, "Holat"), Gtk::PACK_EXPAND_WIDGET);
  pack_start(*times, Gtk::PACK_SHRINK);

  // White, with blue text; half-transparent when it cannot be pressed.
  addClass(button_, "today-button");
  // The handler reads action_ at click time, so it follows the latest update. Action none, or a
  // missing callback, does nothing.
  button_.signal_clicked().connect([this] {
    if (action_ == TodayButton::Action::toggle && onToggle_)
      onToggle_();
    else if (action_ == TodayButton::Action::faceSetup && onFaceSetup_)
      onFaceSetup_();
  });
  pack_start(button_, Gtk::PACK_SHRINK);
  show_all_children();
}

void TodayCard::update(const State& s) {
  const auto& t = s.today;
  // Without a day the card shows "Bugun", kNoTime for both times and a dash for the status.
  dayLine_.set_text(t ? t->dayName + ", " + t->date : std::string("Bugun"));
  checkIn_.set_text(t && t->checkInAt ? *t->checkInAt : kNoTime);
  checkOut_.set_text(t && t->checkOutAt ? *t->checkOutAt : kNoTime);
  status_.set_text(t ? t->statusLabel : std::string("\u2014"));

  // The slot is emptied on each update before any new pill is added, so pills never pile up; with
  // requireFace false it stays empty.
  discardChildren(pillSlot_);
  if (s.requireFace) {
    // The pill is created bare and handed to Gtk::manage when it is packed, in either branch.
    auto* pill = new StatusPill(s.faceRegistered ? "Face ID faol" : "Face ID sozlanmagan", palette::kWhite,
                                std::string(s.faceRegistered ? "face_retouching_natural" : "no_accounts"));
    if (s.faceRegistered) {
      pillSlot_.pack_start(*Gtk::manage(pill), Gtk::PACK_SHRINK);
    } else {
      // An unregistered face wraps the pill in a flat button that opens face setup directly, with
      // its own accessible name.
      auto* tap = Gtk::manage(new Gtk::Button());
      tap->set_relief(Gtk::RELIEF_NONE);
      addClass(*tap, "bare-button");
      tap->add(*Gtk::manage(pill));
      tap->get_accessible()->set_name("Face ID sozlanmagan");
      tap->signal_clicked().connect([this] {
        if (onFaceSetup_) onFaceSetup_();
      });
      pillSlot_.pack_start(*tap, Gtk::PACK_SHRINK);
    }
    pillSlot_.show_all();
  }

  const bool needsFace = s.requireFace && !s.faceRegistered;
  TodayButton b = todayButton(t, needsFace, s.busy);
  action_ = b.action;
  button_.setContent(b.text, b.icon);
  // While busy the ring shows, and todayButton returns none, so the button is also insensitive and
  // half-transparent.
  button_.setBusy(s.busy);
  button_.set_sensitive(b.action != TodayButton::Action::none);
  button_.set_opacity(b.action == TodayButton::Action::none ? 0.5 : 1.0);
}

}  // namespace vm::attendance
