/*
 * Builds the full-screen notice that an update is required, as a centred column: the brand mark, a
 * title, a body naming the latest version, a filled button that opens the platform's download
 * address, and the running version. The button is the only control, and nothing on the screen
 * leads anywhere else.
 */
#include "features/update/update_required_screen.h"

#include "app/version.h"
#include "core/widgets/velmora_logo.h"
#include "toolkit/app_button.h"
#include "toolkit/style.h"

namespace vm {

namespace {
// Makes a managed label with the given style class that is centred, wraps, and asks for a width of
// at most 44 characters, so long sentences break into several lines.
Gtk::Label* centredLabel(const std::string& text, const char* role) {
  auto* l = Gtk::manage(new Gtk::Label(text));
  addClass(*l, role);
  l->set_justify(Gtk::JUSTIFY_CENTER);
  l->set_line_wrap(true);
  l->set_max_width_chars(44);
  return l;
}
}  // namespace

UpdateRequiredScreen::UpdateRequiredScreen(const AppConfigStore& store) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  addClass(*this, "vm-screen");
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_valign(Gtk::ALIGN_CENTER);
  column->set_vexpand(true);
  column->set_border_width(24);
  // The column is at least 420 pixels wide, and -1 leaves its height to the content.
  column->set_size_request(420, -1);

  auto* mark = Gtk::manage(new VelmoraMark(72, LogoVariant::brand));
  mark->set_halign(Gtk::ALIGN_CENTER);
  column->pack_start(*mark, Gtk::PACK_SHRINK);

  auto* title = centredLabel("Yangilanish talab qilinadi", "headline-small");
  title->set_margin_top(20);
  column->pack_start(*title, Gtk::PACK_SHRINK);

  const auto& config = store.config();
  // With no configuration loaded, the body shows empty parentheses instead of a version.
  std::string latest = config ? config->latestVersion : "";
  auto* body = centredLabel("Ilovaning yangi versiyasi (" + latest + ") mavjud. Davom etish uchun ilovani yangilang.",
                            "body-medium");
  body->set_margin_top(8);
  column->pack_start(*body, Gtk::PACK_SHRINK);

  // The lambda holds the store by reference and reads its configuration when pressed, so the store
  // must outlive this screen.
  auto* update = Gtk::manage(new AppButton(AppButton::Kind::filled, "Yangilash", "update", [&store] {
    (void)openServiceAddress(platformDownloadUrlFor(store.config()));
  }));
  update->set_margin_top(20);
  column->pack_start(*update, Gtk::PACK_SHRINK);

  auto* current = centredLabel(std::string("Joriy versiya: ") + kAppVersion, "body-small");
  current->set_margin_top(12);
  column->pack_start(*current, Gtk::PACK_SHRINK);

  pack_start(*column, Gtk::PACK_EXPAND_WIDGET);
  show_all();
}

}  // namespace vm
