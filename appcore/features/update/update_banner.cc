/*
 * Builds a horizontal strip that offers an optional update. It holds an amber icon, a title, the
 * running and the latest version, and a text button that opens the platform's download address.
 * When the stored configuration does not call for an optional update, the constructor hides the
 * box and adds nothing to it, so it takes no space.
 */
#include "features/update/update_banner.h"

#include "app/version.h"
#include "toolkit/app_button.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm {

UpdateBanner::UpdateBanner(const AppConfigStore& store) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12) {
  // No-show-all keeps a parent's show_all from revealing a hidden banner; only the show() at the
  // end makes it visible.
  set_no_show_all(true);
  if (updateStatusFor(store.config()) != UpdateStatus::optional) {
    hide();
    return;
  }
  set_margin_bottom(16);
  addClass(*this, "update-banner");

  auto* icon = Gtk::manage(new Icon("update", 24, palette::kAmber));
  pack_start(*icon, Gtk::PACK_SHRINK);

  auto* texts = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
  texts->set_valign(Gtk::ALIGN_CENTER);
  auto* title = Gtk::manage(new Gtk::Label("Yangi versiya mavjud"));
  addClass(*title, "title-small");
  setTone(*title, palette::kAmber);
  title->set_xalign(0);
  texts->pack_start(*title, Gtk::PACK_SHRINK);
  const auto& config = store.config();
  auto* versions = Gtk::manage(new Gtk::Label(std::string(kAppVersion) + " \u2192 " + config->latestVersion));
  addClass(*versions, "body-small");
  versions->set_xalign(0);
  texts->pack_start(*versions, Gtk::PACK_SHRINK);
  pack_start(*texts, Gtk::PACK_EXPAND_WIDGET);

  // The lambda holds the store by reference and reads its configuration again on each press, so
  // the store must outlive the banner.
  auto* update = Gtk::manage(new AppButton(AppButton::Kind::text, "Yangilash", "", [&store] {
    (void)openServiceAddress(platformDownloadUrlFor(store.config()));
  }));
  update->set_valign(Gtk::ALIGN_CENTER);
  pack_start(*update, Gtk::PACK_SHRINK);

  show_all_children();
  show();
}

}  // namespace vm
