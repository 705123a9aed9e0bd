#pragma once
// The line where a conversation's next message is written: a field that grows
// from one to four lines (Enter sends, Shift+Enter breaks the line) and a
// square blue send button. The field stays editable while a message is on its
// way; the button can show a small ring meanwhile.

#include <gtkmm.h>

#include <functional>
#include <string>

#include "toolkit/icon.h"
#include "toolkit/progress_ring.h"

namespace vm {

class ChatComposer : public Gtk::Box {
 public:
  enum class BusyLook { ring, icon };  // what the disabled button shows while busy

  ChatComposer(const std::string& hint, BusyLook busyLook, std::function<void()> onSend);

  std::string text() const;
  void setText(const std::string& text);
  void clear() { setText(""); }
  void setBusy(bool busy);
  bool busy() const { return busy_; }

  Gtk::TextView& field() { return view_; }
  Gtk::Button& sendButton() { return send_; }
  // Lines the field shows before it scrolls.
  static constexpr int kMaxLines = 4;

 private:
  bool onKey(GdkEventKey* ev);
  void updateHint();
  void fitHeight();

  std::function<void()> onSend_;
  BusyLook busyLook_;
  bool busy_ = false;
  Gtk::Box field_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Overlay overlay_;
  Gtk::ScrolledWindow scroller_;
  Gtk::TextView view_;
  Gtk::Label hint_;
  Gtk::Button send_;
  Gtk::Overlay sendContent_;
  Icon sendIcon_{"send", 22};
  ProgressRing ring_{20, 2.4};
};

}  // namespace vm
