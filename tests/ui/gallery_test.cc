// The gallery in both themes. With VELMORA_SHOTS_DIR set, each screenful is
// saved as gallery-<theme>-<n>.png there, for looking the design over.

#include <gtest/gtest.h>

#include <cmath>

#include "app/theme/app_theme.h"
#include "core/widgets/user_avatar.h"
#include "features/gallery/gallery_page.h"
#include "toolkit/pull_to_refresh.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/png_bytes.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// A soft portrait-like picture: a warm background with a head and shoulders.
std::string portraitPng() {
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, 160, 160);
  auto cr = Cairo::Context::create(surface);
  auto bg = Cairo::LinearGradient::create(0, 0, 160, 160);
  bg->add_color_stop_rgb(0, 0.99, 0.83, 0.62);
  bg->add_color_stop_rgb(1, 0.93, 0.55, 0.45);
  cr->set_source(bg);
  cr->paint();
  cr->set_source_rgb(0.36, 0.25, 0.22);
  cr->arc(80, 150, 58, M_PI, 2 * M_PI);
  cr->fill();
  cr->set_source_rgb(0.96, 0.80, 0.68);
  cr->arc(80, 68, 30, 0, 2 * M_PI);
  cr->fill();
  auto pixbuf = Gdk::Pixbuf::create(surface, 0, 0, 160, 160);
  return pngBytes(pixbuf);
}

TEST(Gallery, Screenshots) {
  ScreenHarness h;
  h.server.on("GET", "/photo.png", ScriptedResponse::raw(200, portraitPng(), "image/png"));
  const std::string dir = shotsDir();
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* page = h.open(new GalleryPage(h.services.theme, h.server.origin() + "/photo.png"));
    // Every status word, on screen or further down.
    for (const char* word : {"Qoralama", "Tekshiruvda", "Tasdiqlangan", "Rad etilgan"})
      EXPECT_NE(findText(*page, word), nullptr) << word;
    auto photos = [&] {
      return findAll(*page, [](Gtk::Widget& w) {
               auto* a = dynamic_cast<UserAvatar*>(&w);
               return a && a->showsPhoto();
             }, false).size();
    };
    h.until([&] { return photos() == 2; });
    expectAccessible(h.window(), dark ? "gallery, dark" : "gallery, light");
    if (!dir.empty()) {
      // The list's refresh runs a moment: its indicator shows in the first screenfuls.
      auto lists = findAll(*page, [](Gtk::Widget& w) { return dynamic_cast<PullToRefresh*>(&w) != nullptr; });
      ASSERT_EQ(lists.size(), 1u);
      static_cast<PullToRefresh*>(lists.front())->refresh();
      auto* scroller = static_cast<Gtk::ScrolledWindow*>(page->body());
      auto adj = scroller->get_vadjustment();
      int shot = 0;
      for (double y = 0;; y += adj->get_page_size() - 80) {
        adj->set_value(std::min(y, adj->get_upper() - adj->get_page_size()));
        settle(400);
        std::string path = dir + "/gallery-" + (dark ? "dark" : "light") + "-" + std::to_string(++shot) + ".png";
        EXPECT_TRUE(saveWindowPng(h.window(), path)) << path;
        if (y + adj->get_page_size() >= adj->get_upper()) break;
      }
    }
    h.navigator().pop();
    settle(300);
  }
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
