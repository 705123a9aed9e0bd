#include "features/shell/home_shell.h"

#include "app/placeholder_screen.h"
#include "app/version.h"
#include "features/attendance/attendance_page.h"
#include "features/certificates/certificates_page.h"
#include "features/contests/contests_page.h"
#include "features/dashboard/dashboard_page.h"
#include "features/profile/profile_page.h"
#include "features/update/update_required_screen.h"

namespace vm {

namespace {
const std::array<shell::NavItem, HomeShell::kTabs> kTabItems = {{
    {"grid_view_rounded", "Asosiy"},
    {"fingerprint_rounded", "Davomat"},
    {"emoji_events_rounded", "Tanlovlar"},
    {"workspace_premium_rounded", "Sertifikat"},
    {"person_rounded", "Profil"},
}};
}  // namespace

std::string HomeShell::tabLabel(int index) { return kTabItems[size_t(index)].label; }

Screen* HomeShell::buildPage(int index) {
  switch (index) {
    case 0: return new DashboardPage({repo_, repo_, repo_, repo_, services_.config});
    case 1: return new AttendancePage(repo_);
    case 2: return new ContestsPage({repo_, repo_});
    case 3: return new CertificatesPage(repo_);
    case 4: return new ProfilePage(repo_);
    default: return new PlaceholderScreen(kTabItems[size_t(index)].label);
  }
}

HomeShell::HomeShell(VelmoraRepository& repo, const AppServices& services) : repo_(repo), services_(services) {
  setTitleBarVisible(false);
  if (updateStatusFor(services_.config.config()) == UpdateStatus::required) {
    // Nothing else is built: no tabs, no bar, no way around it.
    setBody(*Gtk::manage(new UpdateRequiredScreen(services_.config)));
    return;
  }
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  // The chosen tab shows in the next frame, whole: no cross-fade of two pages.
  stack_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
  for (int i = 0; i < kTabs; ++i) {
    Screen* page = Gtk::manage(buildPage(i));
    page->setBackVisible(false);
    pages_[size_t(i)] = page;
    stack_.add(*page, "tab" + std::to_string(i));
    page->show();
  }
  column->pack_start(stack_, Gtk::PACK_EXPAND_WIDGET);
  nav_ = Gtk::manage(new shell::BottomNav({kTabItems.begin(), kTabItems.end()}, _index, [this](int i) { select(i); }));
  // "screen.tab(1)" to "screen.tab(5)": the tabs by their place in the bar.
  addNumberedKeyAction("tab", [this](int place) { select(place - 1); });
  column->pack_start(*nav_, Gtk::PACK_SHRINK);
  setBody(*column);
  column->show_all();
}

void HomeShell::setUp() {
  // All five pages start their first loads together, so switching never reloads.
  for (auto* page : pages_)
    if (page) page->ensureSetUp();
}

void HomeShell::select(int index) {
  if (!nav_ || index < 0 || index >= kTabs || index == _index) return;
  _index = index;
  stack_.set_visible_child(*pages_[size_t(index)]);
  nav_->setSelected(index);
}

}  // namespace vm
