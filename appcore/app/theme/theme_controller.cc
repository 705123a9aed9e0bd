/*
 * Decides whether the program shows a dark theme, from a mode the user picks or, in system mode,
 * from the desktop's preference. The freedesktop Settings portal speaks for the desktop when it
 * reports 1 or 2. Otherwise GTK's settings decide: the prefer-dark flag, or a theme name ending in
 * dark. watchSystem reads GTK's settings at once and listens for their changes, then fetches the
 * session bus asynchronously, subscribes to SettingChanged and reads the colour scheme. Every
 * source writes its own field and calls update(), which funnels into setSystemPrefersDark.
 */
#include "app/theme/theme_controller.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <string>

namespace vm {

namespace {
// The portal's bus name, object path and interface, and the namespace and key that the colour
// scheme is kept under in its settings.
constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsIface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColorScheme = "color-scheme";

// Whether connecting cannot end up spawning a bus (GIO's X11 autolaunch) or
// failing slowly: an address is given, or the per-user bus socket exists.
bool sessionBusAvailable() {
  // A set but empty address counts as no bus, without falling back to the socket in the runtime
  // directory.
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address) return *address != '\0';
  const char* runtime = g_get_user_runtime_dir();
  if (!runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  bool exists = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return exists;
}

// Read wraps the value in one more variant than ReadOne: unwrap them all.
bool colorSchemeOf(GVariant* value, guint32* out) {
  // Takes its own reference so the loop can release each layer it peels off, leaving the caller's
  // reference alone; a value wrapped twice is peeled twice before the uint32 check.
  GVariant* v = g_variant_ref(value);
  while (g_variant_is_of_type(v, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(v);
    g_variant_unref(v);
    v = inner;
  }
  // Anything other than a uint32 at the core leaves *out untouched and returns false, so setPortal
  // keeps the last known scheme.
  bool ok = g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32);
  if (ok) *out = g_variant_get_uint32(v);
  g_variant_unref(v);
  return ok;
}

// The check ignores case, so "Adwaita-Dark" and "name:DARK" both count; the name must be longer
// than the suffix, so "-dark" on its own does not.
bool endsWithDark(const char* name) {
  if (!name) return false;
  std::string s(name);
  for (auto& c : s) c = char(g_ascii_tolower(c));
  auto ends = [&](const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  return ends("-dark") || ends(":dark");
}
}  // namespace

// A friend of ThemeController, so that the GLib callbacks here can write its private fields.
struct SystemWatch {
  static void readToolkit(ThemeController& c, bool preferDarkToo) {
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings) return;
    gchar* theme = nullptr;
    gboolean preferDark = FALSE;
    g_object_get(settings, "gtk-theme-name", &theme, "gtk-application-prefer-dark-theme", &preferDark, nullptr);
    c.themeNameDark_ = endsWithDark(theme);
    if (preferDarkToo) c.toolkitPreferDark_ = preferDark;
    g_free(theme);
  }

  static void onToolkitChanged(GObject*, GParamSpec* pspec, gpointer self) {
    auto& c = *static_cast<ThemeController*>(self);
    // Only a notification about the prefer-dark property re-reads toolkitPreferDark_; a theme-name
    // change refreshes themeNameDark_ alone.
    bool preferDark = g_strcmp0(g_param_spec_get_name(pspec), "gtk-application-prefer-dark-theme") == 0;
    // The program's own write says nothing about the desktop.
    if (preferDark && c.writingToolkit_) return;
    readToolkit(c, preferDark);
    c.update();
  }

  static void setPortal(ThemeController& c, GVariant* value) {
    guint32 scheme = 0;
    if (!colorSchemeOf(value, &scheme)) return;
    c.portalScheme_ = int(scheme);
    c.update();
  }

  static void read(GDBusConnection* bus, const char* method) {
    // The method name, a string literal, travels as the user data so that onRead knows which call
    // failed; the call times out after 3000 ms.
    g_dbus_connection_call(bus, kPortalName, kPortalPath, kSettingsIface, method,
                           g_variant_new("(ss)", kAppearance, kColorScheme), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, onRead, const_cast<char*>(method));
  }

  static void onRead(GObject* source, GAsyncResult* res, gpointer methodName) {
    auto* bus = G_DBUS_CONNECTION(source);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(bus, res, &error);
    if (!reply) {
      // Portals older than version 2 have Read only.
      bool unknownMethod = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
      // Only a ReadOne that the portal does not know is retried, once, with Read; any other error
      // leaves GTK's settings in charge.
      if (unknownMethod && g_strcmp0(static_cast<const char*>(methodName), "ReadOne") == 0) read(bus, "Read");
      g_error_free(error);
      return;
    }
    // The reply's single child is the variant that colorSchemeOf unwraps; onRead reaches the
    // controller through instance() because its user data carries the method name.
    GVariant* value = g_variant_get_child_value(reply, 0);
    setPortal(ThemeController::instance(), value);
    g_variant_unref(value);
    g_variant_unref(reply);
  }

  static void onChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
                        gpointer self) {
    const gchar* ns = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // &s borrows the strings from params; value is a new reference and is released below.
    g_variant_get(params, "(&s&sv)", &ns, &key, &value);
    if (g_strcmp0(ns, kAppearance) == 0 && g_strcmp0(key, kColorScheme) == 0)
      setPortal(*static_cast<ThemeController*>(self), value);
    g_variant_unref(value);
  }

  static void onBus(GObject*, GAsyncResult* res, gpointer self) {
    GDBusConnection* bus = g_bus_get_finish(res, nullptr);
    if (!bus) return;  // no portal: GTK's settings stand alone
    // The subscription holds the connection for the life of the program.
    g_dbus_connection_signal_subscribe(bus, kPortalName, kSettingsIface, "SettingChanged", kPortalPath, kAppearance,
                                       G_DBUS_SIGNAL_FLAGS_NONE, onChanged, self, nullptr);
    read(bus, "ReadOne");
  }
};

ThemeController& ThemeController::instance() {
  static ThemeController c;
  return c;
}

void ThemeController::set(ThemeMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  changed_.emit();
}

bool ThemeController::isDark() const {
  switch (mode_) {
    case ThemeMode::light: return false;
    case ThemeMode::dark: return true;
    case ThemeMode::system: break;
  }
  return systemDark_;
}

void ThemeController::setSystemPrefersDark(bool dark) {
  // While a fixed mode is set, isDark does not depend on the desktop, so the stored value changes
  // silently.
  if (dark == systemDark_) return;
  systemDark_ = dark;
  if (mode_ == ThemeMode::system) changed_.emit();
}

// For example, portal 0 with the theme "Adwaita-dark" falls through to GTK's settings and gives
// dark; portal 2 gives light whatever GTK says.
void ThemeController::update() {
  // The portal speaks for the desktop when it has a preference; otherwise GTK's settings.
  if (portalScheme_ == 1 || portalScheme_ == 2)
    setSystemPrefersDark(portalScheme_ == 1);
  else
    setSystemPrefersDark(toolkitPreferDark_ || themeNameDark_);
}

void ThemeController::watchSystem() {
  // Repeated calls connect the handlers only once.
  if (watching_) return;
  watching_ = true;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    SystemWatch::readToolkit(*this, true);
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(SystemWatch::onToolkitChanged), this);
    g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(SystemWatch::onToolkitChanged),
                     this);
  }
  // Applies GTK's view at once, before any portal reply can come.
  update();
  // Asynchronous, so a slow or missing portal never holds up start-up.
  if (sessionBusAvailable()) g_bus_get(G_BUS_TYPE_SESSION, nullptr, SystemWatch::onBus, this);
}

void ThemeController::setToolkitPreferDark(bool dark) {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return;
  // Setting it, even to the value it has, makes GTK parse its whole theme again:
  // a fifth of the start-up.
  gboolean current = FALSE;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &current, nullptr);
  if (bool(current) == dark) return;
  // GObject sends the notification inside g_object_set, so the flag is already up when
  // onToolkitChanged runs.
  writingToolkit_ = true;
  g_object_set(settings, "gtk-application-prefer-dark-theme", gboolean(dark), nullptr);
  writingToolkit_ = false;
}

}  // namespace vm
