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
#include "data/api/window_state.h"
#include "data/repositories/api_repository.h"
#include "features/splash/splash_page.h"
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

// The window's size and state are the program's to keep, for as long as the
// window lives: restored before it is first shown, watched once gtkmm is ready.
constexpr const char* kRestored = "vm-window-restored";
using Restored = std::optional<WindowState>;

void restoreWindow(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  if (!GTK_IS_WINDOW(top) || g_object_get_data(G_OBJECT(top), kRestored)) return;
  auto* restored = new Restored(WindowKeeper::restore(GTK_WINDOW(top), PreferenceStore::instance()));
  g_object_set_data_full(G_OBJECT(top), kRestored, restored, [](gpointer r) { delete static_cast<Restored*>(r); });
}

void keepWindow(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  auto* restored = GTK_IS_WINDOW(top) ? static_cast<Restored*>(g_object_get_data(G_OBJECT(top), kRestored)) : nullptr;
  if (!restored) return;
  auto* keeper = new WindowKeeper(*Glib::wrap(GTK_WINDOW(top)), PreferenceStore::instance(), *restored);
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
}

// The window's first frame: the splash's background, drawn by plain GTK. It
// waits neither for gtkmm's set-up nor for the root's build (some 6 ms); the
// root takes its place right after that frame, and its own first frame is the
// same picture.
GtkWidget* newBackdrop() {
  GtkWidget* area = gtk_drawing_area_new();
  g_signal_connect(area, "draw", G_CALLBACK(+[](GtkWidget* w, cairo_t* cr, gpointer) -> gboolean {
                     SplashPage::paintBackground(Cairo::RefPtr<Cairo::Context>(new Cairo::Context(cr)),
                                                 gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w));
                     return TRUE;
                   }),
                   nullptr);
  return area;
}

constexpr const char* kRoot = "vm-root";

// 7. The root in place of the backdrop; once per view.
void mountRoot(GtkWidget* view) {
  if (g_object_get_data(G_OBJECT(view), kRoot)) return;
  readyToolkit(view);
  auto* root = Gtk::manage(new VelmoraApp(*repositoryHolder(), VelmoraApp::Styling::afterFirstFrame));
  g_object_set_data(G_OBJECT(view), kRoot, root);
  if (GtkWidget* backdrop = gtk_bin_get_child(GTK_BIN(view))) gtk_widget_destroy(backdrop);
  gtk_container_add(GTK_CONTAINER(view), GTK_WIDGET(root->gobj()));
  root->show();
  handPendingLinks(view, *root);
  // Once a font map exists, Pango reads the font configuration on a thread of
  // its own; the splash's first frame shows no text: start it after that
  // frame, when it no longer competes with drawing it.
  afterNextFrame(*root, [] { pango_cairo_font_map_get_default(); });
}

// Calls mountRoot on the view (held weakly) from a GLib source.
gboolean mountLater(gpointer viewRef) {
  if (auto* view = GTK_WIDGET(g_weak_ref_get(static_cast<GWeakRef*>(viewRef)))) {
    mountRoot(view);
    g_object_unref(view);
  }
  return G_SOURCE_REMOVE;
}

GWeakRef* weakly(GtkWidget* widget) {
  auto* ref = new GWeakRef;
  g_weak_ref_init(ref, widget);
  return ref;
}

void dropWeak(gpointer ref) {
  g_weak_ref_clear(static_cast<GWeakRef*>(ref));
  delete static_cast<GWeakRef*>(ref);
}

// Mounts the root once the backdrop's frame is out, or a moment later
// without one, should the desktop not draw the window yet. The backdrop is
// the view's child: while it is there, so is the view.
constexpr unsigned kMountAnywayMs = 250;

void mountAfterFirstFrame(GtkWidget* view, GtkWidget* backdrop) {
  afterNextFrame(backdrop, [view] { mountRoot(view); });
  g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, kMountAnywayMs, mountLater, weakly(view), dropWeak);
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
  // 7. The window's first frame, then the root, if the window is still there.
  GtkWidget* view = GTK_WIDGET(g_weak_ref_get(viewRef));
  dropWeak(viewRef);
  if (!view) co_return;
  restoreWindow(view);
  GtkWidget* backdrop = newBackdrop();
  gtk_container_add(GTK_CONTAINER(view), backdrop);
  gtk_widget_show(backdrop);
  mountAfterFirstFrame(view, backdrop);
  g_object_unref(view);
  firstFrame();
}

}  // namespace

void startModule(GtkWidget* view, const char* assetsPath, std::function<void()> firstFrame) {
  setAssetsRoot(assetsPath);
  // Steps 2 to 6 need no toolkit (the data layer is plain GLib, the window
  // is plain GTK): gtkmm's set-up waits until the window's first frame is out.
  auto task = startUp(weakly(view), std::move(firstFrame));
  (void)task;
}

bool rootMounted(GtkWidget* view) { return g_object_get_data(G_OBJECT(view), kRoot) != nullptr; }

void openLink(GtkWidget* view, const char* uri) {
  if (auto* root = static_cast<VelmoraApp*>(g_object_get_data(G_OBJECT(view), kRoot))) {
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
