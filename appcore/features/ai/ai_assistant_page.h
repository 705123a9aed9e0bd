#pragma once
// A chat with the service's AI assistant. The conversation lives only on the
// screen: each question is sent on its own and leaving the page forgets it.

#include <string>
#include <vector>

#include "core/widgets/chat_composer.h"
#include "core/widgets/chat_list.h"
#include "toolkit/screen.h"

namespace vm {

class AssistantRepository;

class AiAssistantPage : public Screen {
 public:
  struct Line {
    std::string text;
    bool mine;
  };

  static constexpr const char* kGreeting = "Assalomu alaykum! Men Velmora AI yordamchisiman. Savolingizni yozing.";
  static const std::vector<std::string>& suggestions();

  explicit AiAssistantPage(AssistantRepository& repo);

  const std::vector<Line>& lines() const { return lines_; }
  bool busy() const { return _busy; }
  ChatComposer& composer() { return composer_; }
  ChatList& list() { return list_; }
  // The typing indicator while a question is on its way, else nullptr.
  Gtk::Widget* typingIndicator() const { return typing_; }

 protected:
  void setUp() override;

 private:
  Task<void> _send(std::string text);
  void _toBottom();
  void appendLine(Line line);
  void setBusy(bool busy);

  AssistantRepository* _repo;
  std::vector<Line> lines_;
  bool _busy = false;

  Gtk::Box titleBox_{Gtk::ORIENTATION_HORIZONTAL, 10};
  Gtk::Label status_;
  Gtk::Box page_{Gtk::ORIENTATION_VERTICAL};
  ChatList list_;
  Gtk::ScrolledWindow chipsScroller_;
  Gtk::Box chips_{Gtk::ORIENTATION_HORIZONTAL, 8};
  ChatComposer composer_;
  Gtk::Widget* typing_ = nullptr;
};

}  // namespace vm
