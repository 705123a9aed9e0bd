/*
 * Shared frame for the new-password screens. The constructor builds the scrolling column and the
 * button. Subclasses add their fields with addRow and then call finishForm. Their _submit
 * overrides call startSubmit and then pass the request to finishSubmit. setError needs error_,
 * which exists only after finishForm.
 */
#include "features/auth/password_form.h"

#include "core/utils/text.h"
#include "data/api/api_exception.h"
#include "features/auth/auth_widgets.h"
#include "toolkit/default_action.h"

namespace vm {

std::optional<std::string> PasswordFormScreen::checkNewPassword(const std::string& password,
                                                                const std::string& confirmation,
                                                                const std::string& tooShortMessage) {
  // Length is counted with charCount and checked before the match. So "abc" against "abd" gets the
  // too-short message, while eight matching characters return nullopt.
  if (charCount(password) < 8) return tooShortMessage;
  if (password != confirmation) return std::string("Parollar mos kelmadi");
  return std::nullopt;
}

PasswordFormScreen::PasswordFormScreen(AuthRepository& repo, const std::string& title, const std::string& buttonLabel)
    : Screen(title), _repo(&repo), button_(AppButton::Kind::filled, buttonLabel, "", [this] {
        // Button presses are ignored while a request is running.
        if (!_loading) detach(_submit());
      }) {
  column_.set_margin_start(16);
  column_.set_margin_end(16);
  column_.set_margin_top(16);
  column_.set_margin_bottom(24);
  column_.set_halign(Gtk::ALIGN_CENTER);
  column_.set_size_request(520, -1);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(column_);
  setBody(*scroller);
  scroller->show_all();
}

void PasswordFormScreen::addRow(Gtk::Widget& w, int gap) {
  w.set_margin_top(gap);
  column_.pack_start(w, Gtk::PACK_SHRINK);
  // Each row is shown here because the column's show_all ran in the constructor, before any row
  // existed.
  w.show();
}

void PasswordFormScreen::finishForm() {
  error_ = errorLine();
  addRow(*error_, 12);
  // addRow showed the error line, so it is hidden again until setError gives it text.
  error_->hide();
  markDefaultAction(button_);
  addRow(button_, 20);
}

bool PasswordFormScreen::startSubmit(const std::string& password, const std::string& confirmation,
                                     const std::string& tooShort) {
  // The focus moves even when the checks fail.
  focusButton();
  if (auto problem = checkNewPassword(password, confirmation, tooShort)) {
    setError(problem);
    return false;
  }
  setLoading(true);
  setError(std::nullopt);
  return true;
}

Task<void> PasswordFormScreen::finishSubmit(Task<void> request, std::function<void()> onSuccess) {
  try {
    co_await wait(std::move(request));
    onSuccess();
  } catch (const ApiException& e) {
    setError(e.firstError());
  } catch (const std::exception&) {
    // An unreadable answer is not shown.
  }
  // Runs after success and after a handled failure alike.
  setLoading(false);
}

void PasswordFormScreen::setLoading(bool loading) {
  _loading = loading;
  button_.setBusy(loading);
}

void PasswordFormScreen::setError(std::optional<std::string> message) {
  if (message) {
    error_->set_text(*message);
    error_->show();
  } else {
    error_->hide();
  }
}

void PasswordFormScreen::focusButton() { button_.grab_focus(); }

}  // namespace vm
