#pragma once
// The scrolling column of a conversation. It keeps each bubble within its
// share of the window's width and scrolls to the newest line on request.

#include <gtkmm.h>

#include <vector>

#include "toolkit/animation.h"
#include "toolkit/curves.h"
#include "toolkit/readable_width.h"

namespace vm {

class ChatList : public Gtk::ScrolledWindow {
 public:
  ChatList();
  ~ChatList() override;

  // Adds a managed line at the end.
  void append(Gtk::Widget& line);
  // Takes a managed line out again and destroys it.
  void removeLine(Gtk::Widget& line);
  Gtk::Box& column() { return column_; }
  std::vector<Gtk::Widget*> lines() { return column_.get_children(); }

  // After the next frame, when on screen: runs the view to the end of the
  // content over 250 ms, easing out.
  void toBottom();
  bool scrolling() const { return scroll_.running(); }

  static constexpr unsigned kScrollMs = 250;

 private:
  void fitWidth(Gtk::Widget& line);
  void onAllocate(Gtk::Allocation& a);

  ReadableWidth cap_;
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 8};
  int windowWidth_ = 0;
  double from_ = 0;
  Curve ease_ = curves::easeOut();
  AnimationController scroll_{*this, kScrollMs};
  sigc::connection pending_;
  sigc::connection fitting_;
};

}  // namespace vm
