#include <gtest/gtest.h>

#include "toolkit/image_loader.h"
#include "toolkit/lru_cache.h"
#include "ui/kit/png_bytes.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

using Picture = Glib::RefPtr<Gdk::Pixbuf>;

// A picture whose PNG does not compress: its bytes are about its pixels.
std::string noisyPng(int side) {
  auto p = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, side, side);
  guint32 seed = 1;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side * 3; ++x) p->get_pixels()[y * p->get_rowstride() + x] = guint8((seed = seed * 1103515245 + 12345) >> 16);
  return pngBytes(p);
}

struct ImageLoaderTest : ::testing::Test {
  TestServer server;
  std::string url(const char* path) { return server.origin() + path; }
  static bool settled(const Task<Picture>& t) { return pumpFor([&] { return t.done(); }); }
};

TEST_F(ImageLoaderTest, RefusesWhatIsNotAPictureFromTheWeb) {
  ImageLoader loader({.maxBodyBytes = 16 * 1024});
  const std::string big = noisyPng(100);  // about 30 KB
  ASSERT_GT(big.size(), 24u * 1024);
  server.on("GET", "/missing.png", ScriptedResponse::raw(404, "", "text/plain"));
  server.on("GET", "/text", ScriptedResponse::raw(200, "salom", "text/plain"));
  server.on("GET", "/cut.png", ScriptedResponse::raw(200, big.substr(0, 8000), "image/png"));
  server.on("GET", "/empty.png", ScriptedResponse::raw(200, "", "image/png"));
  server.on("GET", "/fake.png", ScriptedResponse::raw(200, big.substr(0, 8) + "salom, dunyo", "image/png"));
  server.on("GET", "/huge.png", ScriptedResponse::raw(200, big, "image/png"));
  // No length announced: the cap holds while reading.
  server.on("GET", "/stream.png",
            ScriptedResponse::trickle(200, {big.substr(0, 8000), big.substr(8000, 8000), big.substr(16000)}, 10,
                                      "image/png"));
  struct Case {
    const char* what;
    std::string address;
    bool asked;  // whether a request went out
  };
  const Case cases[] = {
      {"not found", url("/missing.png"), true},
      {"not a picture", url("/text"), true},
      {"cut short", url("/cut.png"), true},
      {"empty", url("/empty.png"), true},
      {"a picture's signature only", url("/fake.png"), true},
      {"longer than the cap", url("/huge.png"), true},
      {"longer than the cap, unannounced", url("/stream.png"), true},
      {"file address", "file:///etc/hostname", false},
      {"no host", "http:///x.png", false},
      {"not an address", "rasm.png", false},
  };
  for (const auto& c : cases) {
    server.clearRequests();
    auto t = loader.load(c.address);
    ASSERT_TRUE(settled(t)) << c.what;
    EXPECT_TRUE(t.failed()) << c.what;
    bool thrownAsImageError = false;
    try {
      if (t.error()) std::rethrow_exception(t.error());
    } catch (const ImageLoadError&) {
      thrownAsImageError = true;
    } catch (...) {
    }
    EXPECT_TRUE(thrownAsImageError) << c.what;
    EXPECT_EQ(!server.requests().empty(), c.asked) << c.what;
    EXPECT_FALSE(loader.cached(c.address)) << c.what;
  }
}

TEST_F(ImageLoaderTest, OneRequestForCallersAtOnceThenMemory) {
  ImageLoader loader;
  server.on("GET", "/a.png",
            pngAnswer(pngBytes(solidPicture(12, 10, 0xFF0000)), 100));
  auto first = loader.load(url("/a.png"));
  auto second = loader.load(url("/a.png"));
  ASSERT_TRUE(settled(first) && settled(second));
  ASSERT_FALSE(first.failed());
  EXPECT_EQ(first.value()->get_width(), 12);
  EXPECT_EQ(first.value().get(), second.value().get());
  auto third = loader.load(url("/a.png"));
  EXPECT_TRUE(third.done());
  EXPECT_EQ(server.requests().size(), 1u);

  // A failure is not remembered: the next call asks again.
  server.on("GET", "/b.png", ScriptedResponse::raw(500, "", "text/plain"));
  EXPECT_TRUE(settled(loader.load(url("/b.png"))));
  EXPECT_TRUE(settled(loader.load(url("/b.png"))));
  EXPECT_EQ(server.requests().size(), 3u);
}

std::string saved(const Picture& p, const char* format) {
  gchar* buffer = nullptr;
  gsize size = 0;
  p->save_to_buffer(buffer, size, format);
  std::string bytes(buffer, size);
  g_free(buffer);
  return bytes;
}

// Formats told by their first bytes, and the one left for the decoder to
// guess; what the answer says it holds does not matter.
TEST_F(ImageLoaderTest, EachFormatDecodesWhateverItIsCalled) {
  ImageLoader loader;
  const Picture red = solidPicture(6, 4, 0xFF0000);
  // A one-pixel red GIF, as the format's own examples draw it.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                        35);
  struct Case {
    const char* path;
    std::string bytes;
    const char* announced;
    int width;
  };
  const Case cases[] = {
      {"/a.png", pngBytes(red), "image/png", 6},
      {"/a.jpg", saved(red, "jpeg"), "image/png", 6},
      {"/a.gif", gif, "application/octet-stream", 1},
      {"/a.bmp", saved(red, "bmp"), "image/bmp", 6},  // no signature of ours: guessed
  };
  for (const auto& c : cases) {
    server.on("GET", c.path, ScriptedResponse::raw(200, c.bytes, c.announced));
    auto t = loader.load(url(c.path));
    ASSERT_TRUE(settled(t)) << c.path;
    ASSERT_FALSE(t.failed()) << c.path;
    EXPECT_EQ(t.value()->get_width(), c.width) << c.path;
    const guint8* px = t.value()->get_pixels();
    EXPECT_GT(px[0], 200) << c.path;  // red
    EXPECT_LT(px[1], 60) << c.path;
  }
}

TEST_F(ImageLoaderTest, LargePicturesAreDecodedSmaller) {
  ImageLoader loader({.maxSide = 64});
  server.on("GET", "/wide.png", ScriptedResponse::raw(200, pngBytes(solidPicture(400, 200, 0x00FF00)), "image/png"));
  auto t = loader.load(url("/wide.png"));
  ASSERT_TRUE(settled(t));
  ASSERT_FALSE(t.failed());
  EXPECT_EQ(t.value()->get_height(), 64);  // the shorter side, for a square cover crop
  EXPECT_EQ(t.value()->get_width(), 128);
}

TEST_F(ImageLoaderTest, LoaderGoneWhileLoading) {
  server.on("GET", "/slow.png",
            pngAnswer(pngBytes(solidPicture(4, 4, 0)), 150));
  Task<Picture> t;
  {
    ImageLoader loader;
    t = loader.load(url("/slow.png"));
  }
  // The request ends without its loader (ASan), one way or the other.
  ASSERT_TRUE(settled(t));
}

TEST(LruCache, DropsTheLeastRecentlyUsedPastTheBudget) {
  LruCache<std::string> cache(10, [](const std::string& v) { return v.size(); });
  cache.put("a", "aaaa");
  cache.put("b", "bbbb");
  ASSERT_TRUE(cache.get("a"));  // a is now the most recent
  cache.put("c", "cccc");
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("c"));
  EXPECT_EQ(cache.used(), 8u);
  // Replacing counts the new cost only; an entry above the budget is not kept.
  cache.put("a", "aa");
  EXPECT_EQ(cache.used(), 6u);
  cache.put("d", std::string(11, 'd'));
  EXPECT_FALSE(cache.contains("d"));
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
}  // namespace vm::test
