#pragma once
// Loads pictures (avatars) from full web addresses, on any host: its own HTTP
// session, GET over http or https only, a cap on the body, decoded as it
// arrives. Decoded pictures are kept in memory (least recently used go first,
// within a byte budget) and callers asking for the same address at once share
// one request.

#include <gdkmm/pixbuf.h>

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/lru_cache.h"

typedef struct _SoupSession SoupSession;

namespace vm {

struct ImageLoaderOptions {
  unsigned timeoutSec = 15;              // connecting, and each silence while reading
  size_t maxBodyBytes = 8 * 1024 * 1024;  // a longer answer is refused
  size_t cacheBytes = 32 * 1024 * 1024;   // decoded pixels kept
  int maxSide = 512;                      // larger pictures are scaled down while decoding
  long long maxPixels = 40'000'000;       // a picture claiming more is refused unread
};

class ImageLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ImageLoader {
 public:
  static ImageLoader& instance();

  explicit ImageLoader(ImageLoaderOptions options = {});
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // The picture at `url`; fails with ImageLoadError.
  Task<Glib::RefPtr<Gdk::Pixbuf>> load(const std::string& url);
  // The picture if it is in memory now.
  Glib::RefPtr<Gdk::Pixbuf> cached(const std::string& url);
  size_t cachedBytes() const { return cache_.used(); }

  // Whether `url` is an address this loader fetches (http or https with a host).
  static bool fetchable(const std::string& url);

 private:
  struct Request;
  void finished(const std::string& url, Glib::RefPtr<Gdk::Pixbuf> image);

  ImageLoaderOptions options_;
  SoupSession* session_;
  LruCache<Glib::RefPtr<Gdk::Pixbuf>> cache_;
  std::map<std::string, Task<Glib::RefPtr<Gdk::Pixbuf>>> inflight_;
  LifetimeOwner life_;
};

}  // namespace vm
