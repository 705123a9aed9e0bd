#pragma once
// Dialogs and modal bottom sheets, shown over the whole frame.

#include <gtkmm.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "async/task.h"

namespace vm {

struct DialogAction {
  enum class Style { text, filled, tonal, destructive };
  std::string label;
  std::any result;
  Style style = Style::text;
  // Runs on press; returning false keeps the dialog open.
  std::function<bool()> onPress;
};

struct DialogSpec {
  std::string title;
  std::string message;
  Gtk::Widget* content = nullptr;  // managed; placed under the message
  std::vector<DialogAction> actions;
  bool dismissible = true;  // a press outside or Escape closes it with no result
};

// Completes with the pressed action's result, or empty when dismissed.
Task<std::any> showDialog(Gtk::Widget& from, DialogSpec dialog);

// `content` is managed. Completes with what it is closed with, or empty.
Task<std::any> showBottomSheet(Gtk::Widget& from, Gtk::Widget* content, bool dismissible = true);

// Closes the dialog or sheet that holds `inside`.
void closeModal(Gtk::Widget& inside, std::any result = {});

}  // namespace vm
