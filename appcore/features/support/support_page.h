#pragma once
// The user's conversation with support staff: loaded once when opened, shown
// as bubbles, and a composer that sends what the user writes.

#include <exception>
#include <vector>

#include "core/widgets/chat_composer.h"
#include "core/widgets/chat_list.h"
#include "data/repositories/support_repository.h"
#include "toolkit/screen.h"

namespace vm {

class SupportPage : public Screen {
 public:
  explicit SupportPage(SupportRepository& repo);

  ChatComposer& composer() { return composer_; }
  ChatList& list() { return list_; }
  bool loading() const { return _loading; }
  bool sending() const { return _sending; }

 protected:
  void setUp() override;

 private:
  Task<void> _load();
  Task<void> _send();
  void _toBottom();
  // Which of the loading ring, the failure, the empty notice and the list shows.
  void showArea();
  void appendBubble(const SupportMessage& message);

  SupportRepository* _repo;
  std::vector<SupportMessage> messages_;
  std::exception_ptr loadError_;
  bool _loading = true;
  bool _sending = false;

  Gtk::Box page_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Stack area_;
  Gtk::Box ringBox_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Widget* errorView_ = nullptr;
  Gtk::Widget* empty_ = nullptr;
  ChatList list_;
  ChatComposer composer_;
};

}  // namespace vm
