/*
 * Fetches pictures over http or https through one libsoup session and decodes them with gdk-pixbuf
 * as the bytes stream in. load answers first from a cache bounded by pixel bytes, then from a task
 * already in flight for the same address, and otherwise starts a Request owning the message,
 * stream and decoder. The Request reads in 64 KiB chunks, picks a decoder from the first chunk and
 * enforces limits on body bytes, pixel count and shorter side. On the way out it reports to
 * finished, which drops the in-flight entry and caches successes, then deletes itself.
 */
#include "toolkit/image_loader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vm {

namespace {
size_t pixelBytes(const Glib::RefPtr<Gdk::Pixbuf>& p) {
  // A picture's cache weight is stride times rows, which counts row padding; an empty handle
  // weighs nothing.
  return p ? size_t(p->get_rowstride()) * size_t(p->get_height()) : 0;
}

// A decoder for the format the first bytes announce. The common formats are
// told by their signature here: left to guess, the decoder maps the system's
// whole file-type database for the rest of the run.
GdkPixbufLoader* decoderFor(const guchar* head, gsize n) {
  struct Signature {
    std::string_view bytes;
    const char* format;
  };
  // Each entry pairs a leading byte sequence with the format name handed to gdk-pixbuf.
  static constexpr Signature kSignatures[] = {
      {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpeg"}, {"GIF87a", "gif"}, {"GIF89a", "gif"}};
  const std::string_view start(reinterpret_cast<const char*>(head), n);
  for (const auto& sig : kSignatures) {
    if (!start.starts_with(sig.bytes)) continue;
    // If a typed decoder cannot be made, the search goes on and ends at the decoder that guesses.
    if (GdkPixbufLoader* typed = gdk_pixbuf_loader_new_with_type(sig.format, nullptr)) return typed;
  }
  return gdk_pixbuf_loader_new();
}
}  // namespace

// One request in flight: the message, the stream and the decoder fed as bytes arrive.
struct ImageLoader::Request {
  ImageLoader* owner;
  // False once the loader's lifetime has ended; fail and succeed then skip finished but still
  // complete the task.
  Lifetime ownerLife;
  std::string url;
  ImageLoaderOptions options;
  TaskSource<Glib::RefPtr<Gdk::Pixbuf>> source;
  SoupMessage* msg = nullptr;
  GCancellable* cancellable = g_cancellable_new();
  GInputStream* stream = nullptr;
  GdkPixbufLoader* decoder = nullptr;  // made for the first bytes
  size_t received = 0;
  bool closed = false;
  int rowsDone = 0;  // how far down the decoder has filled the picture

  Request(ImageLoader* o, std::string u)
      : owner(o), ownerLife(o->life_.token()), url(std::move(u)), options(o->options_) {}

  ~Request() {
    if (decoder) {
      g_signal_handlers_disconnect_by_data(decoder, this);
      if (!closed) gdk_pixbuf_loader_close(decoder, nullptr);  // a decoder must be closed, even half fed
      g_object_unref(decoder);
    }
    if (stream) g_object_unref(stream);
    if (msg) g_object_unref(msg);
    g_object_unref(cancellable);
  }

  void fail(const std::string& why) {
    // The loader's in-flight entry and cache are updated before the task completes, so whatever
    // the completion triggers sees them settled for this address.
    if (ownerLife) owner->finished(url, {});
    source.setError(std::make_exception_ptr(ImageLoadError(why + ": " + url)));
    // The request is gone after this, so each callback returns straight after calling fail or
    // succeed.
    delete this;
  }

  void succeed(Glib::RefPtr<Gdk::Pixbuf> image) {
    if (ownerLife) owner->finished(url, image);
    source.setValue(std::move(image));
    delete this;
  }

  // Big pictures are decoded straight to a smaller size; absurd ones not at all.
  static void onSizePrepared(GdkPixbufLoader* loader, int w, int h, gpointer data) {
    auto* self = static_cast<Request*>(data);
    // The product in long long keeps, say, 50000 x 50000 from overflowing int before it is
    // compared with maxPixels.
    if (w <= 0 || h <= 0 || (long long)w * h > self->options.maxPixels) {
      gdk_pixbuf_loader_set_size(loader, 0, 0);  // the decoders stop on a zero size
      return;
    }
    int shorter = std::min(w, h);
    if (shorter > self->options.maxSide) {
      double s = double(self->options.maxSide) / shorter;
      // Scales the shorter side down to maxSide: with maxSide 1000, a 4000 x 3000 picture gets s =
      // 1000/3000 and decodes at 1333 x 1000.
      gdk_pixbuf_loader_set_size(loader, std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s))));
    }
  }

  static void onAreaUpdated(GdkPixbufLoader*, int, int y, int, int h, gpointer data) {
    auto* self = static_cast<Request*>(data);
    // Only the furthest row reached is kept, so an update for earlier rows cannot lower it.
    self->rowsDone = std::max(self->rowsDone, y + h);
  }

  static void onSent(GObject* session, GAsyncResult* res, gpointer data) {
    auto* self = static_cast<Request*>(data);
    GError* err = nullptr;
    self->stream = soup_session_send_finish(SOUP_SESSION(session), res, &err);
    if (!self->stream) {
      g_clear_error(&err);
      self->fail("no answer");
      return;
    }
    guint status = soup_message_get_status(self->msg);
    if (status < 200 || status > 299) {
      self->fail("status " + std::to_string(status));
      return;
    }
    SoupMessageHeaders* headers = soup_message_get_response_headers(self->msg);
    // Only a declared length is checked here; a body of unknown length is held to the limit by the
    // running count in onRead.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        size_t(soup_message_headers_get_content_length(headers)) > self->options.maxBodyBytes) {
      self->fail("too large");
      return;
    }
    self->readMore();
  }

  void readMore() {
    // Passing the cancellable lets the session's abort or a cancel stop a read still waiting.
    g_input_stream_read_bytes_async(stream, 64 * 1024, G_PRIORITY_LOW, cancellable, onRead, this);
  }

  static void onRead(GObject* stream, GAsyncResult* res, gpointer data) {
    auto* self = static_cast<Request*>(data);
    GError* err = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), res, &err);
    if (!chunk) {
      g_clear_error(&err);
      self->fail("broken answer");
      return;
    }
    gsize n = 0;
    auto* p = static_cast<const guchar*>(g_bytes_get_data(chunk, &n));
    // An empty chunk marks the end of the body.
    if (n == 0) {
      g_bytes_unref(chunk);
      self->decode();
      return;
    }
    self->received += n;
    if (!self->decoder) {
      // The decoder is chosen from the first chunk alone; a chunk shorter than a signature falls
      // to the guessing decoder.
      self->decoder = decoderFor(p, n);
      g_signal_connect(self->decoder, "size-prepared", G_CALLBACK(onSizePrepared), self);
      g_signal_connect(self->decoder, "area-updated", G_CALLBACK(onAreaUpdated), self);
    }
    // The size check comes first, so bytes past the limit are never fed; the same test picks the
    // reason below.
    bool ok = self->received <= self->options.maxBodyBytes && gdk_pixbuf_loader_write(self->decoder, p, n, &err);
    g_bytes_unref(chunk);
    if (!ok) {
      g_clear_error(&err);
      self->fail(self->received > self->options.maxBodyBytes ? "too large" : "not a picture");
      return;
    }
    self->readMore();
  }

  void decode() {
    GError* err = nullptr;
    // Set before closing, whether or not the close succeeds, so the destructor never closes the
    // decoder a second time.
    closed = true;
    // No decoder means the body ended before any byte arrived.
    if (!decoder || !gdk_pixbuf_loader_close(decoder, &err)) {
      g_clear_error(&err);
      fail("not a picture");
      return;
    }
    GdkPixbuf* raw = gdk_pixbuf_loader_get_pixbuf(decoder);
    if (!raw) {
      fail("not a picture");
      return;
    }
    // Decoders hand over a half-filled picture when the file stops early.
    if (rowsDone < gdk_pixbuf_get_height(raw)) {
      // Rows never reported through area-updated were never filled in.
      fail("cut short");
      return;
    }
    // Photos from cameras carry their rotation beside the pixels.
    succeed(Glib::wrap(gdk_pixbuf_apply_embedded_orientation(raw), false));
  }
};

ImageLoader& ImageLoader::instance() {
  // Never destroyed: requests may still be in flight when the process ends.
  static ImageLoader* loader = new ImageLoader();
  return *loader;
}

// The cache weighs entries with pixelBytes against cacheBytes; idle connections close after 60
// seconds.
ImageLoader::ImageLoader(ImageLoaderOptions options)
    : options_(options),
      session_(soup_session_new_with_options("timeout", options.timeoutSec, "idle-timeout", 60u, "user-agent",
                                             "Velmora/1.0.0", nullptr)),
      cache_(options.cacheBytes, pixelBytes) {}

ImageLoader::~ImageLoader() {
  life_.end();
  // Requests in flight fail on their own turn; none touches the loader any more.
  soup_session_abort(session_);
  g_object_unref(session_);
}

// Only absolute http or https addresses with a non-empty host pass; anything g_uri_parse rejects
// fails.
bool ImageLoader::fetchable(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  bool ok = scheme && (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0) && host &&
            *host;
  g_uri_unref(uri);
  return ok;
}

// A miss answers an empty handle, which load tests as false.
Glib::RefPtr<Gdk::Pixbuf> ImageLoader::cached(const std::string& url) { return cache_.get(url).value_or(Glib::RefPtr<Gdk::Pixbuf>()); }

Task<Glib::RefPtr<Gdk::Pixbuf>> ImageLoader::load(const std::string& url) {
  if (!fetchable(url))
    return failedTask<Glib::RefPtr<Gdk::Pixbuf>>(std::make_exception_ptr(ImageLoadError("not a web address: " + url)));
  // A hit completes at once with no network work.
  if (auto hit = cached(url)) return readyTask(hit);
  // A second load of an address being fetched shares that fetch's task instead of starting
  // another.
  if (auto it = inflight_.find(url); it != inflight_.end()) return it->second;

  SoupMessage* msg = soup_message_new("GET", url.c_str());
  if (!msg)
    return failedTask<Glib::RefPtr<Gdk::Pixbuf>>(std::make_exception_ptr(ImageLoadError("bad address: " + url)));
  // From here the Request owns itself and travels as the callbacks' user data until fail or
  // succeed deletes it.
  auto* req = new Request(this, url);
  req->msg = msg;
  auto task = req->source.task();
  // Recorded before sending, so a load of the same address meanwhile joins this task.
  inflight_[url] = task;
  soup_session_send_async(session_, msg, G_PRIORITY_LOW, req->cancellable, Request::onSent, req);
  return task;
}

void ImageLoader::finished(const std::string& url, Glib::RefPtr<Gdk::Pixbuf> image) {
  inflight_.erase(url);
  // Failures are not cached, so a later load of the same address tries the network again.
  if (image) cache_.put(url, std::move(image));
}

}  // namespace vm
