#pragma once
// Dialogs and modal bottom sheets, shown over the whole frame. Each answers
// with a typed value, or nothing when it is closed without one.

#include <gtkmm.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/task.h"

namespace vm {

enum class ActionStyle { text, filled, tonal, destructive };

template <typename T = bool>
struct DialogAction {
  using Style = ActionStyle;
  std::string label;
  std::optional<T> result;  // what pressing it answers; nothing is the same as closing
  Style style = Style::text;
  // Runs on press; returning false keeps the dialog open.
  std::function<bool()> onPress;
};

template <typename T = bool>
struct DialogSpec {
  std::string title;
  std::string message;
  Gtk::Widget* content = nullptr;  // managed; placed under the message
  std::vector<DialogAction<T>> actions;
  bool dismissible = true;  // a press outside or Escape closes it with no result
};

// What a modal's content answers with: the content gives a value and closes
// the modal; the opener reads it once the modal has closed.
template <typename T>
class ModalAnswer {
 public:
  // Closes the modal holding `inside`, answering `value`.
  void give(Gtk::Widget& inside, T value) const;
  std::optional<T> take() const { return std::move(*slot_); }

 private:
  std::shared_ptr<std::optional<T>> slot_ = std::make_shared<std::optional<T>>();
};

// Closes the dialog or sheet that holds `inside`, with no answer.
void closeModal(Gtk::Widget& inside);

namespace detail {
struct DialogLook {
  std::string title;
  std::string message;
  Gtk::Widget* content = nullptr;
  struct Action {
    std::string label;
    ActionStyle style;
    std::function<bool()> onPress;
  };
  std::vector<Action> actions;
  bool dismissible = true;
};
// Completes once closed; `pressed` then holds the index of the action that closed it.
Task<void> openDialog(Gtk::Widget& from, DialogLook look, ModalAnswer<size_t> pressed);
Task<void> openBottomSheet(Gtk::Widget& from, Gtk::Widget* content, bool dismissible);
}  // namespace detail

template <typename T>
void ModalAnswer<T>::give(Gtk::Widget& inside, T value) const {
  *slot_ = std::move(value);
  closeModal(inside);
}

// The typed answers below are completed from the modal's closing, not by
// coroutines: a coroutine template in a header gets a frame type per unit,
// which link-time optimisation reports as two definitions.

// Completes with the pressed action's result, or nothing when dismissed.
template <typename T = bool>
Task<std::optional<T>> showDialog(Gtk::Widget& from, DialogSpec<T> dialog) {
  detail::DialogLook look{dialog.title, dialog.message, dialog.content, {}, dialog.dismissible};
  std::vector<std::optional<T>> results;
  for (auto& a : dialog.actions) {
    look.actions.push_back({std::move(a.label), a.style, std::move(a.onPress)});
    results.push_back(std::move(a.result));
  }
  ModalAnswer<size_t> pressed;
  TaskSource<std::optional<T>> answer;
  detail::openDialog(from, std::move(look), pressed).onDone([answer, pressed, results]() mutable {
    auto index = pressed.take();
    answer.setValue(index ? std::move(results[*index]) : std::nullopt);
  });
  return answer.task();
}

// `content` is managed and answers through `answer`. Completes with what it
// answered, or nothing when closed without an answer.
template <typename T>
Task<std::optional<T>> showBottomSheet(Gtk::Widget& from, Gtk::Widget* content, ModalAnswer<T> answer,
                                       bool dismissible = true) {
  TaskSource<std::optional<T>> answered;
  detail::openBottomSheet(from, content, dismissible).onDone([answered, answer]() mutable {
    answered.setValue(answer.take());
  });
  return answered.task();
}

// A sheet that answers nothing: completes when it is closed.
inline Task<void> showBottomSheet(Gtk::Widget& from, Gtk::Widget* content, bool dismissible = true) {
  return detail::openBottomSheet(from, content, dismissible);
}

}  // namespace vm
