#include "ui/kit/screenshot.h"

#include <gtest/gtest.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/theme/app_theme.h"
#include "toolkit/animation.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/screen_kit.h"
#include "ui/ui_support.h"

namespace vm::test {

namespace {
// A channel may differ this much where glyph edges are blended afresh.
constexpr int kChannelSlack = 24;
// Long enough for the restyled frame to be drawn; stillShot waits out the
// stylesheet's 150 ms transitions.
constexpr unsigned kSwitchSettleMs = 120;

GdkPixbuf* grab(Gtk::Window& window) {
  auto gdkWindow = window.get_window();
  if (!gdkWindow) return nullptr;
  // Everything drawn so far must reach the display first.
  gdk_display_sync(gdk_window_get_display(gdkWindow->gobj()));
  return gdk_pixbuf_get_from_window(gdkWindow->gobj(), 0, 0, gdkWindow->get_width(), gdkWindow->get_height());
}

// Fresh light pictures of the screens looked over so far, by name.
std::map<std::string, Shot>& freshLight() {
  static std::map<std::string, Shot> pictures;
  return pictures;
}

}  // namespace

Shot stillShot(Gtk::Window& window) {
  // A screen pushed a moment ago may not have started sliding in yet.
  pumpFor(
      [&] {
        return findAll(window, [](Gtk::Widget& w) {
                 auto* stack = dynamic_cast<Gtk::Stack*>(&w);
                 return stack && stack->get_transition_running();
               }).empty();
      },
      2000);
  // Under load two pictures can match mid-animation: a stalled frame clock draws
  // nothing new between them. Let the window's own animations end first.
  pumpFor([&] { return !AnimationController::anyRunningWithin(window); }, 2000);
  Shot last = windowShot(window);
  for (int i = 0; i < 12; ++i) {
    settle(60);
    Shot next = windowShot(window);
    if (compareShots(last, next).pixels == 0) return next;
    last = std::move(next);
  }
  return last;
}

Shot windowShot(Gtk::Window& window) {
  Shot p;
  if (!window.get_realized()) return p;
  // Drawn into a picture of its own rather than read from the display, where
  // another window (a test running beside this one) may lie on top of it.
  p.width = window.get_allocated_width();
  p.height = window.get_allocated_height();
  p.active = window.is_active();
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, p.width, p.height);
  gtk_widget_draw(GTK_WIDGET(window.gobj()), Cairo::Context::create(surface)->cobj());
  surface->flush();
  const unsigned char* data = surface->get_data();
  const int stride = surface->get_stride();
  p.rgb.resize(size_t(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      uint8_t* out = &p.rgb[(size_t(y) * p.width + x) * 3];
      out[0] = uint8_t(px >> 16);
      out[1] = uint8_t(px >> 8);
      out[2] = uint8_t(px);
    }
  return p;
}

ShotDifference compareShots(const Shot& a, const Shot& b) {
  ShotDifference d;
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) {
    d.pixels = long(std::max(a.width * a.height, b.width * b.height)) + 1;
    d.right = std::max(a.width, b.width);
    d.bottom = std::max(a.height, b.height);
    return d;
  }
  d.left = a.width;
  d.top = a.height;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      size_t i = (size_t(y) * a.width + x) * 3;
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs |= std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > kChannelSlack;
      if (!differs) continue;
      ++d.pixels;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  if (d.pixels == 0) d.left = d.top = 0;
  return d;
}

void expectShows(Gtk::Window& window, const Shot& expected, const std::string& what) {
  settle(kSwitchSettleMs);
  const Shot now = stillShot(window);
  // The focus went to or came from another window meanwhile: the pictures differ
  // in their focus rings and carets, whatever else happened.
  if (now.active != expected.active) return;
  ShotDifference d = compareShots(now, expected);
  EXPECT_LE(d.pixels, kShotSlack) << what << ": " << d.pixels << " pixels differ, within x " << d.left << ".."
                                   << d.right << ", y " << d.top << ".." << d.bottom;
  const std::string dir = shotsDir();
  if (d.pixels > kShotSlack && !dir.empty()) {
    std::string file = what;
    for (char& c : file) c = c == ' ' ? '-' : c;
    saveWindowPng(window, dir + "/" + file + ".png");
  }
}

bool saveWindowPng(Gtk::Window& window, const std::string& path) {
  GdkPixbuf* shot = grab(window);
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

static void switchAgainstFresh(Gtk::Window& window, const std::string& name, bool dark, const Shot& fresh,
                               bool holdToSwitch) {
  if (!holdToSwitch) return;
  if (!dark) {
    freshLight()[name] = fresh;
    return;
  }
  auto light = freshLight().find(name);
  if (light == freshLight().end()) return;
  for (bool to : {false, true, false}) {
    applyTheme(to);
    expectShows(window, to ? fresh : light->second,
                name + " switched to " + (to ? "dark" : "light") + " against it built afresh");
  }
  // Back to the dark the suite goes on in.
  applyTheme(true);
  freshLight().erase(light);
}

// A field's selected text is drawn in the window's focus colours, focused or
// not, and a window of a case running beside this one on the display takes
// the window's focus at any moment: pictures that are compared show none.
static void clearSelections(Gtk::Window& window) {
  for (Gtk::Widget* w : findAll(window, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w) != nullptr; }))
    static_cast<Gtk::Entry*>(w)->select_region(0, 0);
}

void lookOver(Gtk::Window& window, const std::string& name, bool dark, unsigned settleMs, bool holdToSwitch) {
  settle(settleMs);
  clearSelections(window);
  const Shot fresh = stillShot(window);
  const std::string dir = shotsDir();
  if (!dir.empty()) {
    EXPECT_TRUE(saveWindowPng(window, dir + "/" + name + (dark ? "-dark" : "-light") + ".png"));
  }
  switchAgainstFresh(window, name, dark, fresh, holdToSwitch);
  // Last: the check scrolls every scroller, and the scroll indicators it leaves
  // showing for a while are no part of the theme.
  expectAccessible(window, name + (dark ? " (dark)" : " (light)"));
}

}  // namespace vm::test
