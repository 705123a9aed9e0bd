#include "toolkit/prompt_dialog.h"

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
  auto entered = std::make_shared<bool>(false);
  // A std::function, not a lambda: a coroutine frame may not hold a type without linkage.
  std::function<bool()> confirm = [field, text] {
    *text = trimmed(field->text());
    return true;
  };
  DialogSpec<bool> dialog;
  dialog.title = prompt.title;
  dialog.message = prompt.message;
  dialog.content = field;
  dialog.actions.push_back({prompt.cancel, std::nullopt});
  dialog.actions.push_back({prompt.confirm, true, ActionStyle::filled, confirm});
  // Enter confirms, as the button does.
  field->signalActivate().connect([field, confirm, entered] {
    confirm();
    *entered = true;
    closeModal(*field);
  });
  auto pressed = co_await showDialog(from, std::move(dialog));
  if (!pressed && !*entered) co_return std::nullopt;
  co_return *text;
}

}  // namespace vm
