#pragma once
// A screen: a title bar (back arrow, title, actions) above a body. Screens are
// pushed on a Navigator, or shown as tabs of the home shell.

#include <gtkmm.h>

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/icon_button.h"

namespace vm {

class Navigator;

class Screen : public Gtk::Box {
 public:
  explicit Screen(const std::string& title = "");
  ~Screen() override;

  void setTitle(const std::string& title);
  const std::string& title() const { return title_; }
  void setTitleBarVisible(bool visible);
  // Replaces the title text with a widget (a logo beside the title, say).
  void setTitleWidget(Gtk::Widget& w);
  // Managed widgets placed at the end of the title bar.
  void addAction(Gtk::Widget& w);
  // The body fills the rest; managed.
  void setBody(Gtk::Widget& w);
  Gtk::Widget* body() const { return body_; }
  // Shows or hides the back arrow; by default it shows when there is a screen below.
  void setBackVisible(std::optional<bool> visible);

  // Whether the back action (arrow, Escape, Alt+Left) may close this screen.
  virtual bool canPop() { return true; }
  // What the title bar's back arrow does: the navigator's back action. A
  // screen that asks before it goes asks here.
  virtual void goBack();
  // Whether what is opened from outside the program (a desktop notice's
  // click, a link) must wait while this screen is on the stack, rather than
  // cover it: a timed test, say.
  virtual bool holdsOffOutside() const { return false; }
  // A key of this screen's: the action "screen.<name>", which the frame's key
  // map binds, reached while the screen shows and no dialog is over it.
  void addKeyAction(const std::string& name, std::function<void()> run);
  // The same for a row of keys told apart by a number: "screen.<name>(3)".
  void addNumberedKeyAction(const std::string& name, std::function<void(int)> run);

  // Waits for `t` while the screen is shown: once it has gone, the waiting
  // coroutine is never resumed, and the work is dropped unless someone else
  // waits for it.
  template <typename T>
  auto wait(Task<T> t) const {
    return life_.wait(std::move(t));
  }
  const LifetimeOwner& scope() const { return life_; }
  // Valid while the screen is shown, for callbacks that are not coroutines.
  Lifetime lifetime() const { return life_.token(); }
  bool isShown() const { return !life_.ended(); }
  // The screen a widget sits on, or null.
  static Screen* containing(Gtk::Widget& w);

  // Puts the keyboard focus on the first field that takes text, in layout
  // order; false when the screen shows none. The navigator calls it when the
  // screen opens.
  bool focusFirstField();

  // Runs setUp() once, when the screen is first shown.
  void ensureSetUp();
  Navigator* navigator() const;

 protected:
  virtual void setUp() {}

 private:
  friend class Navigator;
  void retire(std::any result);
  void updateBack();
  Task<std::any> resultTask() const { return result_.task(); }

  std::string title_;
  Gtk::Box titleBar_{Gtk::ORIENTATION_HORIZONTAL};
  IconButton back_{"arrow_back", "Orqaga"};
  Gtk::Label titleLabel_;
  Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Widget* titleWidget_ = nullptr;
  Gtk::Widget* body_ = nullptr;
  std::optional<bool> backVisible_;
  bool setUpDone_ = false;
  LifetimeOwner life_;
  TaskSource<std::any> result_;
  Glib::RefPtr<Gio::SimpleActionGroup> keyActions_;
  const Glib::RefPtr<Gio::SimpleActionGroup>& keyActions();
};

}  // namespace vm
