// The module's start-up: each step waits for the one before.

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_config_store.h"
#include "app/locale_controller.h"
#include "app/window_keeper.h"
#include "app/theme/theme_controller.h"
#include "async/task.h"
#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "module.h"
#include "toolkit/accessible.h"
#include "toolkit/assets.h"

namespace vm {

namespace {

// The one repository, alive as long as the module.
std::unique_ptr<ApiRepository>& repositoryHolder() {
  static std::unique_ptr<ApiRepository> repo;
  return repo;
}

// Links that arrive before the root is there wait on the view.
constexpr const char* kPendingLinks = "vm-pending-links";
using PendingLinks = std::vector<std::string>;

void handPendingLinks(GtkWidget* view, VelmoraApp& root) {
  auto* pending = static_cast<PendingLinks*>(g_object_steal_data(G_OBJECT(view), kPendingLinks));
  if (!pending) return;
  for (const auto& uri : *pending) root.openLink(uri);
  delete pending;
}

Task<void> startUp(GWeakRef* viewRef, std::function<void()> firstFrame) {
  // 2. The stored token, then 3. the stored language.
  co_await TokenStore::instance().load();
  LocaleController::instance().load();
  // 4. No status bar to style on a desktop.
  // 5. The client and the one repository over it.
  auto& repo = repositoryHolder();
  if (!repo) repo = std::make_unique<ApiRepository>(ApiClient::instance());
  // 6. The service's configuration; without it the program runs on its defaults.
  try {
    AppConfigStore::instance().setConfig(co_await repo->appConfig());
  } catch (...) {
  }
  // 7. The root, if the window is still there.
  GtkWidget* view = GTK_WIDGET(g_weak_ref_get(viewRef));
  g_weak_ref_clear(viewRef);
  delete viewRef;
  if (!view) co_return;
  auto* root = Gtk::manage(new VelmoraApp(*repo));
  gtk_container_add(GTK_CONTAINER(view), GTK_WIDGET(root->gobj()));
  root->show();
  handPendingLinks(view, *root);
  g_object_unref(view);
  firstFrame();
}

// The window's size and state are the program's to keep, for as long as the window lives.
void keepWindow(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  if (!GTK_IS_WINDOW(top)) return;
  auto* keeper = new WindowKeeper(*Glib::wrap(GTK_WINDOW(top)), PreferenceStore::instance());
  g_signal_connect_swapped(top, "destroy", G_CALLBACK(+[](gpointer k) { delete static_cast<WindowKeeper*>(k); }),
                           keeper);
}

}  // namespace

void startModule(GtkWidget* view, const char* assetsPath, std::function<void()> firstFrame) {
  // 1. The toolkit, ready before the first screen.
  Gtk::Main::init_gtkmm_internals();
  setAssetsRoot(assetsPath);
  readScrolledContentAsShown();
  ThemeController::instance().watchSystem();
  keepWindow(view);

  auto* ref = new GWeakRef;
  g_weak_ref_init(ref, view);
  auto task = startUp(ref, std::move(firstFrame));
  (void)task;
}

void openLink(GtkWidget* view, const char* uri) {
  GtkWidget* child = GTK_IS_BIN(view) ? gtk_bin_get_child(GTK_BIN(view)) : nullptr;
  if (auto* root = child ? dynamic_cast<VelmoraApp*>(Glib::wrap(child)) : nullptr) {
    root->openLink(uri);
    return;
  }
  auto* pending = static_cast<PendingLinks*>(g_object_get_data(G_OBJECT(view), kPendingLinks));
  if (!pending) {
    pending = new PendingLinks();
    g_object_set_data_full(G_OBJECT(view), kPendingLinks, pending,
                           [](gpointer p) { delete static_cast<PendingLinks*>(p); });
  }
  pending->push_back(uri);
}

}  // namespace vm
