#include "core/widgets/velmora_logo.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <map>
#include <string>

#include "toolkit/assets.h"

namespace vm {

namespace {
// Parsed once per file for the life of the program; a file that failed is
// not retried (nor warned about) on every frame.
RsvgHandle* handleFor(LogoVariant variant) {
  static std::map<std::string, RsvgHandle*> cache;
  std::string path = assetPath(VelmoraMark::asset(variant));
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) {
    g_warning("logo %s: %s", path.c_str(), error ? error->message : "unreadable");
    if (error) g_error_free(error);
  }
  cache.emplace(path, handle);
  return handle;
}
}  // namespace

const char* VelmoraMark::asset(LogoVariant variant) {
  return variant == LogoVariant::dark ? "assets/brand/vm-icon-reversed.svg" : "assets/brand/vm-icon-primary.svg";
}

VelmoraMark::VelmoraMark(double size, LogoVariant variant) : size_(size), variant_(variant) {
  int px = int(size + 0.5);
  set_size_request(px, px);
  get_accessible()->set_name("Velmora logotipi");
}

void VelmoraMark::setVariant(LogoVariant variant) {
  if (variant == variant_) return;
  variant_ = variant;
  queue_draw();
}

void VelmoraMark::paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double size,
                        LogoVariant variant) {
  RsvgHandle* handle = handleFor(variant);
  if (!handle || size <= 0) return;
  // The document's own viewBox is fitted and centred in the viewport.
  RsvgRectangle viewport{x, y, size, size};
  cr->save();
  if (!rsvg_handle_render_document(handle, cr->cobj(), &viewport, nullptr)) g_warning("logo: render failed");
  cr->restore();
}

bool VelmoraMark::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  double w = get_allocated_width(), h = get_allocated_height();
  double side = std::min({size_, w, h});
  paint(cr, (w - side) / 2, (h - side) / 2, side, variant_);
  return true;
}

}  // namespace vm
