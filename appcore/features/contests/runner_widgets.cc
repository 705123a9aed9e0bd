/*
 * Draws the test runner's custom widgets with Cairo and keeps each one's look tied to one piece of
 * state: the chip's seconds, the bar's share, the dot's frame-clock phase and the card's chosen
 * flag. The free helpers timerText and timerColor turn a second count into the chip's text and
 * tone. The option card blends its fill and border by an animation value between 0 and 1 instead
 * of switching styles. The oral placeholder is a card built from managed widgets and handed to the
 * caller to own.
 */
#include "features/contests/runner_widgets.h"

#include <cmath>

#include "app/theme/app_spacing.h"
#include "app/theme/app_theme.h"
#include "core/utils/text.h"
#include "core/widgets/app_card.h"
#include "core/widgets/text_role.h"
#include "toolkit/app_button.h"
#include "toolkit/message_bar.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
constexpr Argb kLine = 0xFFE2E8F0;

// Pads to at least two digits but never cuts: 7 gives "07" and 125 gives "125", which is how a
// minute count above 99 stays whole.
std::string twoDigits(int64_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// Drops the alpha byte and prints the low 24 bits as six upper-case hex digits after '#', the
// colour form that Pango markup's foreground attribute accepts; the 8-byte buffer holds those
// seven characters and the terminator.
std::string hex(Argb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", unsigned(c.v & 0xFFFFFF));
  return buf;
}
}  // namespace

std::string timerText(int64_t seconds) {
  int64_t minutes = seconds / 60;
  // Adding 60 before the second modulo keeps the seconds part in 0..59 even for a negative count,
  // because C++ % keeps the sign of the dividend; 125 seconds gives minutes 2 and rest 5, so the
  // text is "02:05".
  int64_t rest = ((seconds % 60) + 60) % 60;
  return twoDigits(minutes) + ":" + twoDigits(rest);
}

// Exactly 10 seconds is already red, and 11 is still blue.
Argb timerColor(int64_t seconds) { return seconds > 10 ? palette::kBlue : palette::kRed; }

// ---- Timer chip

namespace contests {

TimerChip::TimerChip(int64_t seconds) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6) {
  set_valign(Gtk::ALIGN_CENTER);
  pack_start(icon_, Gtk::PACK_SHRINK);
  pack_start(label_, Gtk::PACK_SHRINK);
  setSeconds(seconds);
  show_all();
}

void TimerChip::setSeconds(int64_t seconds) {
  Argb c = timerColor(seconds);
  // first_ forces a full restyle on the first call, whatever color_ holds. After that the chip
  // restyles only when the colour crosses the 10-second boundary, so an ordinary tick rewrites
  // just the label.
  if (first_ || !(c == color_)) {
    first_ = false;
    color_ = c;
    icon_.setColor(c);
    addClass(*this, "timer-chip");
    setTone(*this, c);
  }
  // Tabular figures keep the chip from twitching as the digits change.
  label_.set_markup("<span font_features='tnum' weight='800' foreground='" + hex(color_) + "'>" +
                    timerText(seconds) + "</span>");
}

// ---- Progress line

ProgressLine::ProgressLine() {
  set_size_request(-1, 6);
  set_valign(Gtk::ALIGN_CENTER);
}

void ProgressLine::setShare(double share) {
  // Out-of-range shares are clamped, so 1.3 draws a full bar and a negative share draws an empty
  // one.
  share_ = std::clamp(share, 0.0, 1.0);
  queue_draw();
}

bool ProgressLine::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  setSourceColor(cr, kLine);
  // The track is a pill, because the corner radius is half the height.
  roundedRect(cr, 0, 0, w, h, h / 2);
  cr->fill();
  if (share_ > 0) {
    setSourceColor(cr, palette::kBlue);
    // The fill never gets narrower than its own height, so a small nonzero share still shows as a
    // round dot. With a width of 200 and a height of 6, a share of 0.01 gives 2 px, which is
    // raised to 6.
    roundedRect(cr, 0, 0, std::max(h, w * share_), h, h / 2);
    cr->fill();
  }
  return true;
}

// ---- Blinking dot

BlinkDot::BlinkDot() {
  set_size_request(8, 8);
  set_valign(Gtk::ALIGN_CENTER);
}

BlinkDot::~BlinkDot() {
  // The tick callback carries a raw pointer to this object, so it has to be removed before the
  // object goes. The gobj() check skips the removal when no GTK widget is left.
  if (tick_ && gobj()) gtk_widget_remove_tick_callback(GTK_WIDGET(gobj()), tick_);
}

void BlinkDot::on_map() {
  Gtk::DrawingArea::on_map();
  // Ticking only while mapped means an off-screen dot uses no frames, and the guard stops a second
  // registration if map arrives twice.
  if (!tick_) tick_ = gtk_widget_add_tick_callback(GTK_WIDGET(gobj()), onTick, this, nullptr);
}

void BlinkDot::on_unmap() {
  // Resetting to 0 lets the next map register a fresh callback and keeps the destructor from
  // removing an id that was already removed.
  if (tick_) gtk_widget_remove_tick_callback(GTK_WIDGET(gobj()), tick_);
  tick_ = 0;
  Gtk::DrawingArea::on_unmap();
}

gboolean BlinkDot::onTick(GtkWidget*, GdkFrameClock* clock, gpointer data) {
  auto* self = static_cast<BlinkDot*>(data);
  constexpr gint64 kLegUs = 800000;
  // Folds the frame time, in microseconds, into a 1.6 s cycle: for the first 800 ms the opacity
  // rises from 0 to 1, and for the next 800 ms it falls back. At phase 1,200,000 the opacity is
  // (1,600,000 − 1,200,000) / 800,000 = 0.5.
  gint64 phase = gdk_frame_clock_get_frame_time(clock) % (2 * kLegUs);
  double o = phase < kLegUs ? double(phase) / kLegUs : double(2 * kLegUs - phase) / kLegUs;
  // Redraw only when the change can be seen.
  if (std::abs(o - self->opacity_) >= 0.02) {
    // opacity_ changes only when a redraw is queued, so the threshold is measured against what was
    // last drawn rather than against the previous frame.
    self->opacity_ = o;
    self->queue_draw();
  }
  // Continuing keeps the callback alive until on_unmap or the destructor removes it.
  return G_SOURCE_CONTINUE;
}

bool BlinkDot::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  setSourceColor(cr, palette::kRed.withOpacity(opacity_));
  // A fixed 4 px radius centred in the area matches the 8×8 size request.
  cr->arc(w / 2, h / 2, 4, 0, 2 * M_PI);
  cr->fill();
  return true;
}

// ---- Option card

OptionCard::OptionCard(const std::string& text, bool chosen, std::function<void()> onPress)
    : InkBox(18), text_(text), chosen_(chosen) {
  row_.set_margin_start(spacing::lg);
  row_.set_margin_end(spacing::lg);
  row_.set_margin_top(14);
  row_.set_margin_bottom(14);
  row_.pack_start(icon_, Gtk::PACK_SHRINK);
  label_.set_xalign(0);
  label_.set_line_wrap(true);
  label_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  addClass(label_, "body-large");
  row_.pack_start(label_, Gtk::PACK_EXPAND_WIDGET);
  add(row_);
  row_.show_all();
  // The accessible name is the plain option text, not the markup that the label gets.
  get_accessible()->set_name(text);
  // Each animation step only schedules a redraw, and on_draw reads the current value itself.
  anim_.onTick = [this] { queue_draw(); };
  // Starting at the end value means a card built already chosen draws fully highlighted, with no
  // fade.
  anim_.set(chosen ? 1 : 0);
  apply();
  setOnTap(std::move(onPress));
}

void OptionCard::setChosen(bool chosen) {
  // Ignoring a repeat keeps a second press on the chosen card from restarting the animation.
  if (chosen == chosen_) return;
  chosen_ = chosen;
  // Going forward from the current value lets a choice made mid-fade continue from where the card
  // stands.
  if (chosen)
    anim_.forward(anim_.value());
  else
    anim_.reverse();
  // The icon, its colour and the label weight switch at once; only the fill and the border are
  // animated.
  apply();
}

bool OptionCard::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  const double t = anim_.value();
  const Argb card = AppTheme::current().card;
  // The fill blends from the theme's card colour toward a tint that is only 8% of the way to blue,
  // so a fully chosen card (t = 1) is faintly tinted, and at t = 0.5 it is halfway to that tint.
  Argb fill = mix(card, mix(card, palette::kBlue, 0.08), t);
  Argb border = mix(kLine, palette::kBlue, t);
  // The border widens from 1 px to 1.8 px. The rectangle is inset by half the width so the stroke
  // stays inside the allocation, and the radius shrinks by that same half so the outer curve stays
  // 18 px.
  double width = 1.0 + 0.8 * t;
  setSourceColor(cr, fill);
  roundedRect(cr, width / 2, width / 2, w - width, h - width, 18 - width / 2);
  cr->fill_preserve();
  setSourceColor(cr, border);
  cr->set_line_width(width);
  cr->stroke();
  // InkBox's own drawing goes over the background painted above.
  return InkBox::on_draw(cr);
}

bool OptionCard::on_key_press_event(GdkEventKey* ev) {
  // Returning false for every Enter key lets the event go up to the runner, which uses it to move
  // forward. Other keys, Space included, go to the ink box.
  if (ev->keyval == GDK_KEY_Return || ev->keyval == GDK_KEY_KP_Enter || ev->keyval == GDK_KEY_ISO_Enter) return false;
  return InkBox::on_key_press_event(ev);
}

void OptionCard::apply() {
  icon_.set(chosen_ ? "radio_button_checked_rounded" : "radio_button_off_rounded");
  icon_.setColor(chosen_ ? palette::kBlue : palette::kSlate400);
  // The text is escaped before it goes inside the span, so an option containing < or & is shown as
  // written and does not break the markup.
  label_.set_markup("<span weight='" + std::string(chosen_ ? "600" : "500") + "'>" + markupEscaped(text_) + "</span>");
}

}  // namespace contests

// ---- Oral placeholder

Gtk::Widget* makeOralPlaceholder() {
  // Every piece is managed and packed, so the returned card owns the whole tree; the caller must
  // pack the card to give it an owner.
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md));
  column->set_halign(Gtk::ALIGN_FILL);

  auto* circle = Gtk::manage(new Gtk::Box());
  addClass(*circle, "camera-circle");
  circle->set_halign(Gtk::ALIGN_CENTER);
  circle->pack_start(*Gtk::manage(new Icon("videocam_rounded", 36, palette::kBlue)), Gtk::PACK_SHRINK);
  column->pack_start(*circle, Gtk::PACK_SHRINK);

  auto* heading = roleLabel("Og'zaki javob", TextRole::titleMedium, true);
  column->pack_start(*heading, Gtk::PACK_SHRINK);
  auto* text = roleLabel("Video yozib javob bering. (Kamera integratsiyasi backend ulangach qo'shiladi)",
                         TextRole::bodyMedium, true);
  addClass(*text, "muted");
  column->pack_start(*text, Gtk::PACK_SHRINK);

  auto* record = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Yozishni boshlash", "fiber_manual_record"));
  record->set_halign(Gtk::ALIGN_CENTER);
  record->set_margin_top(spacing::xs);
  // The dot is red whatever the button's text colour.
  std::function<void(Gtk::Widget&)> paint = [&paint](Gtk::Widget& w) {
    if (auto* icon = dynamic_cast<Icon*>(&w)) icon->setColor(palette::kRed);
    if (auto* box = dynamic_cast<Gtk::Container*>(&w))
      for (auto* child : box->get_children()) paint(*child);
  };
  paint(*record);
  // The connection belongs to the button's own signal, so the handler's captured pointer is used
  // only while the button exists.
  record->signal_clicked().connect([record] { showMessage(*record, "Video yozish \u2014 demo"); });
  column->pack_start(*record, Gtk::PACK_SHRINK);

  auto* card = Gtk::manage(new AppCard(column, spacing::xxl));
  // show_all is needed because none of the managed children were shown one by one.
  card->show_all();
  return card;
}

}  // namespace vm
