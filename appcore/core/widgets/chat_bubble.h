#pragma once
// Chat lines of the support and assistant conversations: a bubble for the
// user's own lines (right, blue gradient, sharp bottom-right corner), one for
// the other party's (left, card colour and a thin line, sharp bottom-left
// corner), and a centred grey pill for notices about the conversation itself.
// Bubbles are at most a share of the window's width; ChatList keeps that share.

#include <gtkmm.h>

#include <optional>
#include <string>

namespace vm {

enum class BubbleKind { mine, other, notice };

class ChatBubble : public Gtk::Box {
 public:
  // `footer`: a small grey line under the text (name and time), when given.
  ChatBubble(BubbleKind kind, const std::string& text, double lineHeight, double maxShare,
             std::optional<std::string> footer = std::nullopt);

  BubbleKind kind() const { return kind_; }
  std::string text() const { return text_.get_text(); }
  // The window's width, from which the widest a bubble may be follows.
  void setWindowWidth(int width);
  int maxWidth() const { return maxWidth_; }

 protected:
  // A bubble whose window is known is at most its share wide.
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  BubbleKind kind_;
  double maxShare_;
  int maxWidth_ = 0;  // 0 until the window's width is known
  Gtk::Label text_;
};

// Paints a bubble's shape: corners of `radius`, except the sharp one.
void paintBubble(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h, BubbleKind kind);

// The chat's own rules (text colours, the grey line, the composer), added to
// the screen once.
}  // namespace vm
