#include "toolkit/prompt_dialog.h"

#include <any>
#include <memory>

#include "core/utils/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/text_field.h"

namespace vm {

Task<std::optional<std::string>> askForText(Gtk::Widget& from, PromptSpec spec) {
  auto* field = new TextField(spec.hint, {.icon = spec.icon, .hintOnly = true});
  field->setText(spec.initial);
  field->set_margin_top(16);
  auto text = std::make_shared<std::string>();
  auto confirm = [field, text] {
    *text = trimmed(field->text());
    return true;
  };
  // Enter confirms, as the button does.
  field->signalActivate().connect([field, confirm] {
    confirm();
    closeModal(*field, std::any(true));
  });
  DialogSpec dialog;
  dialog.title = spec.title;
  dialog.message = spec.message;
  dialog.content = field;
  dialog.actions.push_back({spec.cancel, std::any()});
  dialog.actions.push_back({spec.confirm, std::any(true), DialogAction::Style::filled, confirm});
  std::any result = co_await showDialog(from, std::move(dialog));
  if (!result.has_value()) co_return std::nullopt;
  co_return *text;
}

}  // namespace vm
