#pragma once
// A person's picture in a rounded square, or a placeholder (a person icon on a
// tint) when there is no photo, while it loads and when it cannot be loaded.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/icon.h"

namespace vm {

class ImageLoader;

class UserAvatar : public Gtk::Box {
 public:
  enum class State { placeholder, loading, photo, failed };

  // `onDark`: for coloured or dark backgrounds (a white placeholder).
  UserAvatar(std::optional<std::string> photoUrl, int size, bool onDark = false);
  UserAvatar(std::optional<std::string> photoUrl, int size, bool onDark, ImageLoader& loader);
  ~UserAvatar() override;

  void setPhotoUrl(std::optional<std::string> photoUrl);
  State state() const { return state_; }
  bool showsPhoto() const { return state_ == State::photo; }
  int size() const { return size_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Task<void> load(std::string url);
  void setPhoto(const Glib::RefPtr<Gdk::Pixbuf>& image);
  double radius() const { return size_ * 0.34; }

  int size_;
  bool onDark_;
  ImageLoader& loader_;
  Icon icon_;
  State state_ = State::placeholder;
  Glib::RefPtr<Gdk::Pixbuf> photo_;  // already cropped and scaled to the square
  std::unique_ptr<LifetimeOwner> request_;  // the photo asked for last: an older one's answer changes nothing
};

}  // namespace vm
