#include "toolkit/icon.h"

#include <algorithm>
#include <cmath>

namespace vm {

std::string iconLigature(const std::string& name) {
  static const char* kSuffixes[] = {"_rounded", "_outlined", "_sharp"};
  for (const char* suffix : kSuffixes) {
    std::string s(suffix);
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return name.substr(0, name.size() - s.size());
  }
  return name;
}

// A type of its own, so that assistive technology can be told once, for every
// icon, that it is decoration (a redundant object: readers pass over it).
Icon::Icon(const std::string& name, double size, std::optional<Argb> color)
    : Glib::ObjectBase("VmIcon"), name_(name), size_(size), color_(color) {
  static bool classDone = false;
  if (!classDone) {
    classDone = true;
    gtk_widget_class_set_accessible_role(GTK_WIDGET_GET_CLASS(gobj()), ATK_ROLE_REDUNDANT_OBJECT);
  }
  addClass(*this, "icon");
  set_can_focus(false);
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_CENTER);
  changed(true);
}

void Icon::set(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  changed(true);
}

void Icon::setColor(std::optional<Argb> color) {
  color_ = color;
  queue_draw();
}

void Icon::setSize(double size) {
  size_ = size;
  changed(true);
}

void Icon::changed(bool resize) {
  layout_.reset();
  // The glyph is square; keep the box square even before the font is measured.
  const int side = int(size_ + 0.5);
  set_size_request(side, side);
  if (resize) queue_resize();
  queue_draw();
}

void Icon::on_style_updated() {
  Gtk::DrawingArea::on_style_updated();
  layout_.reset();
}

void Icon::on_screen_changed(const Glib::RefPtr<Gdk::Screen>& previous) {
  Gtk::DrawingArea::on_screen_changed(previous);
  layout_.reset();
}

Glib::RefPtr<Pango::Layout> Icon::layout() const {
  if (!layout_) {
    layout_ = const_cast<Icon*>(this)->create_pango_layout(iconLigature(name_));
    Pango::FontDescription font("Material Icons");
    font.set_absolute_size(size_ * PANGO_SCALE);
    layout_->set_font_description(font);
  }
  return layout_;
}

void Icon::get_preferred_width_vfunc(int& minimum, int& natural) const {
  int w, h;
  layout()->get_pixel_size(w, h);
  minimum = natural = std::max(w, int(size_ + 0.5));
}

void Icon::get_preferred_height_vfunc(int& minimum, int& natural) const {
  int w, h;
  layout()->get_pixel_size(w, h);
  minimum = natural = std::max(h, int(size_ + 0.5));
}

bool Icon::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  auto text = layout();
  int w, h;
  text->get_pixel_size(w, h);
  if (color_) {
    setSourceColor(cr, *color_);
  } else {
    auto ctx = get_style_context();
    Gdk::RGBA c = ctx->get_color(ctx->get_state());
    cr->set_source_rgba(c.get_red(), c.get_green(), c.get_blue(), c.get_alpha());
  }
  // Centred, as a label centres its text.
  cr->move_to(std::floor((get_allocated_width() - w) / 2.0), std::floor((get_allocated_height() - h) / 2.0));
  text->show_in_cairo_context(cr);
  return true;
}

}  // namespace vm
