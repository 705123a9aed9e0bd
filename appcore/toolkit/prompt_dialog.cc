#include "toolkit/prompt_dialog.h"

#include <any>
#include <functional>
#include <memory>

#include "core/utils/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/text_field.h"

namespace vm {

Task<std::optional<std::string>> askForText(Gtk::Widget& from, PromptSpec prompt) {
  auto* field = new TextField(prompt.hint, {.icon = prompt.icon, .hintOnly = true});
  field->setText(prompt.initial);
  field->set_margin_top(16);
  auto text = std::make_shared<std::string>();
  // A std::function, not a lambda: a coroutine frame may not hold a type without linkage.
  std::function<bool()> confirm = [field, text] {
    *text = trimmed(field->text());
    return true;
  };
  // Enter confirms, as the button does.
  field->signalActivate().connect([field, confirm] {
    confirm();
    closeModal(*field, std::any(true));
  });
  DialogSpec dialog;
  dialog.title = prompt.title;
  dialog.message = prompt.message;
  dialog.content = field;
  dialog.actions.push_back({prompt.cancel, std::any()});
  dialog.actions.push_back({prompt.confirm, std::any(true), DialogAction::Style::filled, confirm});
  std::any result = co_await showDialog(from, std::move(dialog));
  if (!result.has_value()) co_return std::nullopt;
  co_return *text;
}

}  // namespace vm
