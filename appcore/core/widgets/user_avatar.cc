/*
 * Shows a square avatar that paints either a cropped photo or a tinted placeholder under a person
 * icon. setPhotoUrl resets to the placeholder, then uses a cached image at once or starts an
 * asynchronous load. load and setPhoto end in the failed or photo state. Each call replaces
 * request_, and load awaits through it. on_draw paints the rounded square beneath the box's own
 * children.
 */
#include "core/widgets/user_avatar.h"

#include <algorithm>
#include <cmath>

#include "toolkit/image_loader.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
constexpr Argb kBrand = 0xFF1D4ED8;
}  // namespace

UserAvatar::UserAvatar(std::optional<std::string> photoUrl, int size, bool onDark)
    : UserAvatar(std::move(photoUrl), size, onDark, ImageLoader::instance()) {}

UserAvatar::UserAvatar(std::optional<std::string> photoUrl, int size, bool onDark, ImageLoader& loader)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL),
      size_(size),
      onDark_(onDark),
      loader_(loader),
      icon_("person", size * 0.6, onDark ? palette::kWhite : kBrand) {
  set_size_request(size, size);
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_CENTER);
  set_app_paintable(true);
  pack_start(icon_, Gtk::PACK_EXPAND_WIDGET);
  icon_.set_no_show_all(true);  // a parent's show_all must not bring it back over a photo
  icon_.show();
  setPhotoUrl(std::move(photoUrl));
}

UserAvatar::~UserAvatar() { request_.reset(); }

void UserAvatar::setPhotoUrl(std::optional<std::string> photoUrl) {
  request_ = std::make_unique<LifetimeOwner>();  // an answer for an older address changes nothing
  photo_.reset();
  icon_.show();
  state_ = State::placeholder;
  // An empty address counts as none, so the placeholder stays and no load starts.
  if (photoUrl && !photoUrl->empty()) {
    if (auto hit = loader_.cached(*photoUrl)) {
      setPhoto(hit);
    } else {
      state_ = State::loading;
      (void)load(*photoUrl);
    }
  }
  queue_draw();
}

Task<void> UserAvatar::load(std::string url) {
  Glib::RefPtr<Gdk::Pixbuf> image;
  try {
    image = co_await request_->wait(loader_.load(url));
  } catch (const std::exception&) {
  }
  if (image) {
    setPhoto(image);
  } else {
    state_ = State::failed;  // the placeholder stays
  }
  queue_draw();
}

void UserAvatar::setPhoto(const Glib::RefPtr<Gdk::Pixbuf>& image) {
  // Cover: the shorter side fills the square, the middle of the longer one is kept.
  const int side = std::max(1, size_ * std::max(1, get_scale_factor()));
  const int w = image->get_width(), h = image->get_height();
  const int crop = std::min(w, h);
  // For example, a 300 × 200 image gives crop 200 and offset (50, 0), which keeps the middle 200 ×
  // 200.
  auto square = Gdk::Pixbuf::create_subpixbuf(image, (w - crop) / 2, (h - crop) / 2, crop, crop);
  photo_ = crop == side ? square : square->scale_simple(side, side, Gdk::INTERP_HYPER);
  state_ = State::photo;
  icon_.hide();
  queue_draw();
}

bool UserAvatar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  const double x = (w - size_) / 2, y = (h - size_) / 2;
  cr->save();
  roundedRect(cr, x, y, size_, size_, radius());
  if (photo_) {
    cr->clip();
    // photo_ is in device pixels, so it is scaled by size_ over its width: 80 pixels into a size
    // of 40 gives 0.5.
    const double scale = double(size_) / photo_->get_width();
    cr->translate(x, y);
    cr->scale(scale, scale);
    Gdk::Cairo::set_source_pixbuf(cr, photo_, 0, 0);
    cr->paint();
  } else {
    setSourceColor(cr, onDark_ ? palette::kWhite.withOpacity(0.20) : kBrand.withOpacity(0.12));
    cr->fill();
  }
  cr->restore();
  // The box draws its children after the fill, so the icon, when shown, lies over it.
  return Gtk::Box::on_draw(cr);
}

}  // namespace vm
