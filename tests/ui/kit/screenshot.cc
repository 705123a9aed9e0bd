#include "ui/kit/screenshot.h"

#include <gtest/gtest.h>
#include <glib/gstdio.h>

#include "ui/kit/accessibility.h"
#include "ui/ui_support.h"

namespace vm::test {

bool saveWindowPng(Gtk::Window& window, const std::string& path) {
  auto gdkWindow = window.get_window();
  if (!gdkWindow) return false;
  // Everything drawn so far must reach the display first.
  gdk_display_sync(gdk_window_get_display(gdkWindow->gobj()));
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdkWindow->gobj(), 0, 0, gdkWindow->get_width(),
                                               gdkWindow->get_height());
  if (!shot) return false;
  bool ok = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(shot);
  return ok;
}

std::string shotsDir() {
  const char* dir = g_getenv("VELMORA_SHOTS_DIR");
  if (!dir || !*dir) return "";
  g_mkdir_with_parents(dir, 0755);
  return dir;
}

void lookOver(Gtk::Window& window, const std::string& name, bool dark, unsigned settleMs) {
  settle(settleMs);
  expectAccessible(window, name + (dark ? " (dark)" : " (light)"));
  const std::string dir = shotsDir();
  if (!dir.empty()) {
    EXPECT_TRUE(saveWindowPng(window, dir + "/" + name + (dark ? "-dark" : "-light") + ".png"));
  }
}

}  // namespace vm::test
