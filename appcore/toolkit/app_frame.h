#pragma once
// The application frame: the navigator, with dialogs, bottom sheets and the
// message bar layered above it, and the keyboard. Its own keys are the actions
// of the group "frame": "back" (a modal, else the top screen's back), "close"
// (a modal), "submit" (the default action), "reload" (the innermost reloadable
// view of the top screen) and "shortcuts". The key map says which keys they
// are; a key is offered to the shown screen's actions first.

#include <gtkmm.h>

#include <functional>
#include <vector>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/key_map.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm {

class AppFrame : public Gtk::Overlay {
 public:
  AppFrame();
  ~AppFrame() override;

  Navigator& navigator() { return navigator_; }
  MessageBar& messageBar() { return messageBar_; }

  // A modal layer over everything: `content` is placed by `align` over a scrim.
  // Completes when it is closed (what it answers is kept by its content).
  Task<void> openModal(Gtk::Widget* content, Gtk::Align valign, bool dismissible);
  // Closes the modal holding `inside`.
  void closeModal(Gtk::Widget& inside);
  // Closes the topmost modal if it may be dismissed. Returns whether one was closed.
  bool dismissTopModal();
  size_t modalCount() const { return modals_.size(); }

  // The back action from the keyboard: a modal first, then the navigator.
  bool back();

  // What "frame.shortcuts" opens.
  void setShortcutsAction(std::function<void()> action) { shortcuts_ = std::move(action); }

  // The accelerators of the frame's and the screens' actions.
  KeyMap& keys() { return keys_; }
  const KeyMap& keys() const { return keys_; }

  static AppFrame* of(Gtk::Widget& w);

 private:
  struct Modal;
  void closeModalAt(size_t index);
  void addFrameActions();
  void updateFrameActions();
  bool activateDefault();
  bool onKey(GdkEventKey* ev);
  bool reloadTop();

  Navigator navigator_;
  MessageBar messageBar_;
  std::vector<Modal*> modals_;
  sigc::connection keyConn_;
  std::function<void()> shortcuts_;
  KeyMap keys_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  LifetimeOwner life_;
};

}  // namespace vm
