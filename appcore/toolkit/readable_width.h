#pragma once
// Holds its content to a readable width, centred, on wide windows; narrower
// windows get the content at their own width. It takes the whole width given
// to it, so a scrolled window around it still scrolls from anywhere across.

#include <gtkmm.h>

namespace vm {

class ReadableWidth : public Gtk::Bin {
 public:
  // The other screens' 760 px column with its margins.
  static constexpr int kDefaultMax = 800;

  explicit ReadableWidth(int maxWidth = kDefaultMax);
  int maxWidth() const { return max_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
  void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  int childWidth(int given) const;
  int max_;
};

// `content` (managed) inside a managed ReadableWidth.
Gtk::Widget* readableColumn(Gtk::Widget& content, int maxWidth = ReadableWidth::kDefaultMax);

}  // namespace vm
