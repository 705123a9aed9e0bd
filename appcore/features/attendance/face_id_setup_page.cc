/*
 * The page shows a gradient circle with a face icon, a heading, an explanation, three tips and one
 * busy button that starts registration. _register sets _scanning, shows the ring with a busy text
 * and awaits the repository. On success it shows a message and pops the page with true, which the
 * attendance page takes as a reason to reload. An API error opens a dialog with the first error
 * and keeps the page open. _scanning also guards the click handler, so a second registration
 * cannot start while one runs.
 */
#include "features/attendance/face_id_setup_page.h"

#include "data/api/api_exception.h"
#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "core/widgets/tinted_square.h"
#include "toolkit/dialogs.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

Gtk::Widget* faceCircle() {
  auto* circle = Gtk::manage(new GradientPanel(
      std::vector<GradientStop>{{0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1, 0xFF0FB5A6}}, GradientAxis::diagonal(), 100));
  circle->set_size_request(200, 200);
  circle->set_halign(Gtk::ALIGN_CENTER);
  auto* icon = Gtk::manage(new Icon("face_retouching_natural", 96, Argb(0xFFFFFFFF)));
  icon->set_valign(Gtk::ALIGN_CENTER);
  icon->set_halign(Gtk::ALIGN_CENTER);
  circle->pack_start(*icon, Gtk::PACK_EXPAND_WIDGET);
  return circle;
}

// An icon in a light-blue square, then its text.
Gtk::Widget* Tip(const std::string& icon, const std::string& text) {
  auto* row = hbox(14);
  row->pack_start(*tintedIcon(icon, palette::kBlue, 40, 22, Tint::soft), Gtk::PACK_SHRINK);
  auto* label = roleLabel(text, TextRole::bodyLarge);
  label->set_valign(Gtk::ALIGN_CENTER);
  row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
  return row;
}
}  // namespace

FaceIdSetupPage::FaceIdSetupPage(AttendanceRepository& repo) : Screen("Face ID sozlash"), repo_(repo) {
  auto* column = vbox(0);
  // The content column is 480 wide and centered on the page.
  column->set_size_request(480, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  padded(column, 24);
  column->pack_start(*faceCircle(), Gtk::PACK_SHRINK);

  auto* heading = roleLabel("Yuzingizni ro'yxatdan o'tkazing", TextRole::titleLarge, true);
  heading->set_margin_top(24);
  column->pack_start(*heading, Gtk::PACK_SHRINK);
  auto* explain = roleLabel(
      "Davomat uchun yuz tasdiqlash yoqilgan. Kameraga qarab, ko'rsatmalarga amal qiling. Yuzingiz faqat shu "
      "qurilmada tasdiqlash uchun ishlatiladi.",
      TextRole::bodyMedium, true);
  explain->set_margin_top(8);
  column->pack_start(*explain, Gtk::PACK_SHRINK);

  auto* tips = vbox(12);
  tips->set_margin_top(24);
  tips->pack_start(*Tip("light_mode", "Yorug' joyda turing"), Gtk::PACK_SHRINK);
  tips->pack_start(*Tip("center_focus_strong", "Yuzni doira markaziga joylang"), Gtk::PACK_SHRINK);
  tips->pack_start(*Tip("visibility", "To'g'ridan-to'g'ri kameraga qarang"), Gtk::PACK_SHRINK);
  column->pack_start(*tips, Gtk::PACK_SHRINK);

  button_.set_margin_top(28);
  button_.signal_clicked().connect([this] {
    // Clicks while a registration is running do nothing.
    if (!_scanning) detach(_register());
  });
  column->pack_start(button_, Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  setBody(*scroller);
  scroller->show_all();
}

Task<void> FaceIdSetupPage::_register() {
  _scanning = true;
  button_.setBusy(true, std::string("Skanerlanmoqda\u2026"));
  try {
    co_await wait(repo_.registerFace());
    showMessage(*this, "Face ID ro'yxatdan o'tkazildi");
    // The flag is cleared before pop, and the coroutine returns right after pop, so nothing on the
    // page is touched once it is closed.
    _scanning = false;
    navigator()->pop(true);
    co_return;
  } catch (const ApiException& e) {
    // The dialog shows the exception's first error and has a single action. It is detached, so the
    // coroutine resets the button without waiting for the dialog to close.
    DialogSpec<bool> dialog{.title = "Kamera skaneri kerak",
                            .message = e.firstError(),
                            .actions = {DialogAction<bool>{.label = "Tushunarli"}}};
    detach(showDialog(*this, std::move(dialog)));
  } catch (...) {
    // Not handled here.
  }
  // Reached after either error: the button returns to its normal text and can start another
  // attempt.
  _scanning = false;
  button_.setBusy(false);
}

}  // namespace vm
