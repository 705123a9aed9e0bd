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
#include "toolkit/after_frame.h"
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

// The window's size and state are the program's to keep, for as long as the window lives.
void keepWindow(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  if (!GTK_IS_WINDOW(top)) return;
  auto* keeper = new WindowKeeper(*Glib::wrap(GTK_WINDOW(top)), PreferenceStore::instance());
  g_signal_connect_swapped(top, "destroy", G_CALLBACK(+[](gpointer k) { delete static_cast<WindowKeeper*>(k); }),
                           keeper);
}

// 1. The toolkit, ready before the first screen; once per view.
void readyToolkit(GtkWidget* view) {
  static constexpr const char* kReady = "vm-toolkit-ready";
  if (g_object_get_data(G_OBJECT(view), kReady)) return;
  g_object_set_data(G_OBJECT(view), kReady, GINT_TO_POINTER(1));
  Gtk::Main::init_gtkmm_internals();
  readScrolledContentAsShown();
  ThemeController::instance().watchSystem();
  keepWindow(view);
  // Once a font map exists, Pango reads the font configuration on a thread of
  // its own. The first frame (the splash's background) shows no text: start it
  // after that frame, when it no longer competes with drawing it.
  afterNextFrame(*Glib::wrap(view), [] { pango_cairo_font_map_get_default(); });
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
  readyToolkit(view);  // already, unless the answer came at once
  auto* root = Gtk::manage(new VelmoraApp(*repo, VelmoraApp::Styling::afterFirstFrame));
  gtk_container_add(GTK_CONTAINER(view), GTK_WIDGET(root->gobj()));
  root->show();
  handPendingLinks(view, *root);
  g_object_unref(view);
  firstFrame();
}

}  // namespace

void startModule(GtkWidget* view, const char* assetsPath, std::function<void()> firstFrame) {
  setAssetsRoot(assetsPath);
  auto* ref = new GWeakRef;
  g_weak_ref_init(ref, view);
  // Steps 2 to 6 need no toolkit (the data layer is plain GLib): they run
  // first, and the toolkit gets ready once the configuration request is out,
  // while the service answers. The root (step 7) waits for that answer.
  auto task = startUp(ref, std::move(firstFrame));
  (void)task;
  auto* later = new GWeakRef;
  g_weak_ref_init(later, view);
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        if (auto* v = GTK_WIDGET(g_weak_ref_get(static_cast<GWeakRef*>(data)))) {
          readyToolkit(v);
          g_object_unref(v);
        }
        return G_SOURCE_REMOVE;
      },
      later,
      [](gpointer data) {
        g_weak_ref_clear(static_cast<GWeakRef*>(data));
        delete static_cast<GWeakRef*>(data);
      });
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
