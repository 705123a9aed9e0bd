/*
 * Builds the password-change form on the shared PasswordFormScreen frame and sends the current,
 * new and repeated password to the repository. In forced mode the back button is hidden and an
 * amber notice leads the form. Success then clears the navigation stack down to the home route.
 * Otherwise success shows a message and pops back.
 */
#include "features/auth/change_password_page.h"

#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

Gtk::Widget* forcedNotice() {
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
  addClass(*box, "forced-notice");
  auto* icon = Gtk::manage(new Icon("info_outline", 18, palette::kAmber));
  icon->set_valign(Gtk::ALIGN_START);
  box->pack_start(*icon, Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label("Davom etishdan oldin vaqtinchalik parolni yangisiga almashtiring."));
  addClass(*text, "body-small");
  setTone(*text, palette::kAmber);
  text->set_xalign(0);
  text->set_line_wrap(true);
  box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  box->show_all();
  return box;
}
}  // namespace

ChangePasswordPage::ChangePasswordPage(AuthRepository& repo, bool forced)
    : PasswordFormScreen(repo, "Parolni o'zgartirish", "Saqlash"),
      forced_(forced),
      current_("Joriy parol", {.icon = "lock", .password = true}),
      password_("Yangi parol", {.icon = "lock", .password = true}),
      confirmation_("Yangi parolni tasdiqlang", {.icon = "lock", .password = true}) {
  // The notice is added before the fields so that it heads the column.
  if (forced) {
    setBackVisible(false);
    auto* notice = forcedNotice();
    addRow(*notice, 0);
    notice->set_margin_bottom(16);
  }
  addRow(current_, 0);
  addRow(password_, 12);
  addRow(confirmation_, 12);
  finishForm();
  // Enter in the last field submits like the button does, but not while a request is running.
  confirmation_.signalActivate().connect([this] {
    if (!loading()) detach(_submit());
  });
}

Task<void> ChangePasswordPage::_submit() {
  // If the length or match check fails, the error is shown and readyTask() is returned without
  // calling the service.
  if (!startSubmit(password_.text(), confirmation_.text(), "Yangi parol kamida 8 belgi bo'lsin")) return readyTask();
  // The returned user is not needed here.
  return finishSubmit(discardValue(_repo->changePassword(current_.text(), password_.text(), confirmation_.text())),
                      [this] {
                        // clearAndPushNamed leaves nothing beneath home, so going back cannot
                        // reach the sign-in page that pushed this screen.
                        if (forced_) {
                          navigator()->clearAndPushNamed("/home");
                        } else {
                          showMessage(*this, "Parol o'zgartirildi");
                          navigator()->pop();
                        }
                      });
}

}  // namespace vm
