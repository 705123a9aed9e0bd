#pragma once
// The application frame: the navigator, with dialogs, bottom sheets and the
// message bar layered above it, and the keyboard: back (Escape, Alt+Left),
// closing a modal (Ctrl+W), Enter for the default action, F5 and Ctrl+R for a
// reload, F1 and Ctrl+? for the list of shortcuts.

#include <gtkmm.h>

#include <functional>
#include <vector>

#include "async/lifetime.h"
#include "async/task.h"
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

  // What F1 and Ctrl+? open.
  void setShortcutsAction(std::function<void()> action) { shortcuts_ = std::move(action); }

  static AppFrame* of(Gtk::Widget& w);

 private:
  struct Modal;
  void closeModalAt(size_t index);
  bool onKey(GdkEventKey* ev);
  bool reloadTop();

  Navigator navigator_;
  MessageBar messageBar_;
  std::vector<Modal*> modals_;
  sigc::connection keyConn_;
  std::function<void()> shortcuts_;
  LifetimeOwner life_;
};

}  // namespace vm
