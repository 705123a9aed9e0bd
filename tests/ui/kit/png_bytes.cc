/*
 * Makes one-colour test pictures, encodes them as PNG and wraps the bytes in a scripted 200
 * image/png answer with an optional delay.
 */
#include "ui/kit/png_bytes.h"

namespace vm::test {

Glib::RefPtr<Gdk::Pixbuf> solidPicture(int w, int h, uint32_t rgb) {
  auto p = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, w, h);
  // fill wants 0xRRGGBBAA, so 0x336699 becomes 0x336699FF, fully opaque.
  p->fill((rgb << 8) | 0xFF);
  return p;
}

std::string pngBytes(const Glib::RefPtr<Gdk::Pixbuf>& picture) {
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(picture->gobj(), &buffer, &size, "png", nullptr, nullptr);
  std::string bytes(buffer, size);
  g_free(buffer);
  return bytes;
}

ScriptedResponse pngAnswer(std::string png, unsigned delayMs) {
  ScriptedResponse r = ScriptedResponse::raw(200, std::move(png), "image/png");
  r.delayMs = delayMs;
  return r;
}

}  // namespace vm::test
