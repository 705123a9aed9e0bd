#pragma once
// The pieces of the test runner: timer chip, progress line, blinking camera
// dot, option card and the oral-answer placeholder.

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/animation.h"
#include "toolkit/icon.h"
#include "toolkit/ink_box.h"
#include "toolkit/style.h"

namespace vm {

// "mm:ss"; a minute count above 99 is shown in full.
std::string timerText(int64_t seconds);
// Blue while more than 10 seconds are left, red from 10 down.
Argb timerColor(int64_t seconds);

namespace contests {
class TimerChip : public Gtk::Box {
 public:
  explicit TimerChip(int64_t seconds);
  void setSeconds(int64_t seconds);
  std::string text() const { return label_.get_text(); }
  Argb color() const { return color_; }

 private:
  Icon icon_{"timer_outlined", 18};
  Gtk::Label label_;
  Argb color_;
  bool first_ = true;
};

// A thin rounded bar filled to a share of its width.
class ProgressLine : public Gtk::DrawingArea {
 public:
  ProgressLine();
  void setShare(double share);
  double share() const { return share_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  double share_ = 0;
};

// A red dot fading in and out, 800 ms each way, for as long as it is on screen.
class BlinkDot : public Gtk::DrawingArea {
 public:
  BlinkDot();
  ~BlinkDot() override;

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_map() override;
  void on_unmap() override;

 private:
  static gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer self);
  guint tick_ = 0;
  double opacity_ = 0;
};

// One answer option; the whole card is the press target. A change of choice
// is animated over 150 ms.
class OptionCard : public InkBox {
 public:
  OptionCard(const std::string& text, bool chosen, std::function<void()> onPress);

  void setChosen(bool chosen);
  bool chosen() const { return chosen_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  // Enter is left to the runner (it goes forward); Space chooses.
  bool on_key_press_event(GdkEventKey* ev) override;

 private:
  void apply();

  std::string text_;
  bool chosen_;
  Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 12};
  Icon icon_{"radio_button_off_rounded", 22};
  Gtk::Label label_;
  AnimationController anim_{*this, 150};
};
}  // namespace contests

// What an oral question shows instead of options: recording is not built in.
Gtk::Widget* makeOralPlaceholder();

}  // namespace vm
