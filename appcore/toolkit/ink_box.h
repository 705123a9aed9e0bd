#pragma once
// A surface that draws its own box from the stylesheet (background, border,
// radius) and, once it has a tap action, reacts like Material's ink: a state
// layer on hover and focus, a ripple from the press point, both clipped to its
// corner radius. Enter and Space activate it from the keyboard. A box with an
// action is read as a button named by its title: the first text it shows,
// unless one is given; assistive technology presses it through the button's
// "click" action.

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

namespace vm {

class InkBox : public Gtk::EventBox {
 public:
  explicit InkBox(double radius = 0);
  ~InkBox() override;

  // Without an action the box is inert: no focus, no hover, no ripple.
  void setOnTap(std::function<void()> onTap);
  bool tappable() const { return static_cast<bool>(onTap_); }
  // The name readers hear for a tappable box; "" takes the first text it shows.
  void setTitle(const std::string& title);
  void setRadius(double radius);
  double radius() const { return radius_; }
  // A tap from code or the keyboard: the ripple starts in the middle.
  void tap();

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* ev) override;
  bool on_button_release_event(GdkEventButton* ev) override;
  bool on_enter_notify_event(GdkEventCrossing* ev) override;
  bool on_leave_notify_event(GdkEventCrossing* ev) override;
  bool on_key_press_event(GdkEventKey* ev) override;
  void on_map() override;
  void on_unmap() override;
  Glib::RefPtr<Atk::Object> get_accessible_vfunc() override;

 private:
  struct Ripple {
    double x, y;
    gint64 start;
    gint64 release = -1;
  };
  void startRipple(double x, double y);
  void releaseRipples();
  void fire();
  void updateAccessible();
  void animate();
  static gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer self);

  double radius_;
  std::function<void()> onTap_;
  std::string title_;
  Glib::RefPtr<Atk::Object> accessible_;
  std::vector<Ripple> ripples_;
  bool hover_ = false;
  bool pressed_ = false;
  bool readAsButton_ = false;
  guint tick_ = 0;
};

}  // namespace vm
