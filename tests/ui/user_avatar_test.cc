#include <gtest/gtest.h>

#include "core/widgets/user_avatar.h"
#include "toolkit/image_loader.h"
#include "ui/kit/png_bytes.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// The avatar as drawn, to look at its pixels.
Cairo::RefPtr<Cairo::ImageSurface> render(UserAvatar& a) {
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, a.get_allocated_width(), a.get_allocated_height());
  auto cr = Cairo::Context::create(surface);
  gtk_widget_draw(GTK_WIDGET(a.gobj()), cr->cobj());
  surface->flush();
  return surface;
}

uint32_t pixel(const Cairo::RefPtr<Cairo::ImageSurface>& s, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(s->get_data() + y * s->get_stride() + x * 4);
}

struct UserAvatarTest : ::testing::Test {
  TestServer server;
  ImageLoader loader;  // a cache of its own per test
  std::string url(const char* path) { return server.origin() + path; }
  static bool placeholderShown(Gtk::Widget& root) { return findIcon(root, "person") != nullptr; }
};

TEST_F(UserAvatarTest, NoAddressOrOneThatFailsKeepsThePlaceholder) {
  server.on("GET", "/missing.png", ScriptedResponse::raw(404, "yo'q", "text/plain"));
  server.on("GET", "/page.html", ScriptedResponse::raw(200, "<html></html>", "text/html"));
  struct Case {
    const char* what;
    std::optional<std::string> address;
    UserAvatar::State settled;
  };
  const Case cases[] = {
      {"no address", std::nullopt, UserAvatar::State::placeholder},
      {"empty address", std::string(), UserAvatar::State::placeholder},
      {"not found", url("/missing.png"), UserAvatar::State::failed},
      {"not a picture", url("/page.html"), UserAvatar::State::failed},
      {"not a web address", std::string("file:///etc/hostname"), UserAvatar::State::failed},
  };
  for (const auto& c : cases) {
    auto* avatar = new UserAvatar(c.address, 56, false, loader);
    TestWindow win(avatar);
    ASSERT_TRUE(pumpFor([&] { return avatar->state() == c.settled; }, 3000)) << c.what;
    EXPECT_FALSE(avatar->showsPhoto()) << c.what;
    EXPECT_TRUE(placeholderShown(*win.window)) << c.what;
  }
}

TEST_F(UserAvatarTest, PictureReplacesThePlaceholderInsideTheRoundedSquare) {
  server.on("GET", "/face.png", ScriptedResponse::raw(200, pngBytes(solidPicture(30, 20, 0xE11D48)), "image/png"));
  auto* avatar = new UserAvatar(url("/face.png"), 60, false, loader);
  TestWindow win(avatar);
  EXPECT_TRUE(placeholderShown(*win.window));
  ASSERT_TRUE(pumpFor([&] { return avatar->showsPhoto(); }));
  settle();
  EXPECT_FALSE(placeholderShown(*win.window));
  auto shot = render(*avatar);
  const int cx = avatar->get_allocated_width() / 2, cy = avatar->get_allocated_height() / 2;
  EXPECT_EQ(pixel(shot, cx, cy), 0xFFE11D48u);  // the picture, scaled to cover the square
  const int x0 = cx - 30, y0 = cy - 30;
  EXPECT_EQ(pixel(shot, x0, y0) >> 24, 0u);  // a rounded corner stays clear
  EXPECT_EQ(pixel(shot, x0 + 30, y0 + 1), 0xFFE11D48u);

  // A second avatar of the same address takes it from memory, even after show_all.
  auto* again = new UserAvatar(url("/face.png"), 40, true, loader);
  TestWindow win2(again);
  win2.window->show_all();
  settle();
  EXPECT_TRUE(again->showsPhoto());
  EXPECT_FALSE(placeholderShown(*win2.window));
  EXPECT_EQ(server.requests().size(), 1u);
}

// `png` with a private chunk of `padding` bytes after its header: decoders
// skip such chunks, so only the body's length differs.
std::string paddedPng(const std::string& png, size_t padding) {
  auto crc32 = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  std::string typeAndData = "vmPd" + std::string(padding, '\0');
  std::string chunk = be32(uint32_t(padding)) + typeAndData + be32(crc32(typeAndData));
  const size_t afterHeader = 8 + 4 + 4 + 13 + 4;  // signature, then the IHDR chunk
  return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

// A picture longer than the loader's cap (8 MiB) is not shown, announced or
// not; the same picture a little shorter is.
TEST_F(UserAvatarTest, PictureAboveTheCapKeepsThePlaceholder) {
  const std::string png = pngBytes(solidPicture(8, 8, 0x1D4ED8));
  const size_t cap = 8 * 1024 * 1024;
  const std::string over = paddedPng(png, cap);
  server.on("GET", "/small.png", ScriptedResponse::raw(200, paddedPng(png, 64 * 1024), "image/png"));
  server.on("GET", "/announced.png", ScriptedResponse::raw(200, over, "image/png"));
  std::vector<std::string> pieces;
  for (size_t at = 0; at < over.size(); at += 1024 * 1024) pieces.push_back(over.substr(at, 1024 * 1024));
  server.on("GET", "/streamed.png", ScriptedResponse::trickle(200, pieces, 1, "image/png"));
  struct Case {
    const char* path;
    bool shown;
  };
  for (const Case& c : {Case{"/small.png", true}, Case{"/announced.png", false}, Case{"/streamed.png", false}}) {
    auto* avatar = new UserAvatar(url(c.path), 56, false, loader);
    TestWindow win(avatar);
    auto settledState = c.shown ? UserAvatar::State::photo : UserAvatar::State::failed;
    // 8 MiB through the decoder takes seconds under the sanitizers on a busy machine.
    ASSERT_TRUE(pumpFor([&] { return avatar->state() == settledState; }, 20000)) << c.path;
    EXPECT_EQ(avatar->showsPhoto(), c.shown) << c.path;
    EXPECT_EQ(placeholderShown(*win.window), !c.shown) << c.path;
  }
}

// The picture arrives after the avatar went: nothing may touch it (ASan).
TEST_F(UserAvatarTest, GoneBeforeThePictureArrives) {
  server.on("GET", "/slow.png",
            pngAnswer(pngBytes(solidPicture(8, 8, 0x16A34A)), 200));
  auto late = loader.load(url("/slow.png"));
  { TestWindow win(new UserAvatar(url("/slow.png"), 48, false, loader)); }
  ASSERT_TRUE(pumpFor([&] { return late.done(); }));
  settle();
  EXPECT_FALSE(late.failed());
}

}  // namespace
}  // namespace vm::test
