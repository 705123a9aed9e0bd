#include "toolkit/icon.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
  shaped_.reset();
  // The glyph is square; keep the box square even before the font is measured.
  const int side = int(size_ + 0.5);
  set_size_request(side, side);
  if (resize) queue_resize();
  queue_draw();
}

void Icon::on_style_updated() {
  Gtk::DrawingArea::on_style_updated();
  shaped_.reset();
}

void Icon::on_screen_changed(const Glib::RefPtr<Gdk::Screen>& previous) {
  Gtk::DrawingArea::on_screen_changed(previous);
  shaped_.reset();
}

// The ligature shaped by hand rather than through a Pango layout: measuring a
// layout asks each of its fonts for metrics, which Pango takes by laying out a
// sample sentence in that font. The icon font has no capitals, spaces or
// punctuation, so that sentence alone pulled a whole fallback text font into
// memory. Glyph extents need no metrics; the result is the same box and ink.
struct Icon::Shaped {
  struct Run {
    PangoFont* font;
    PangoGlyphString* glyphs;
    int width;  // Pango units
  };
  std::vector<Run> runs;
  int ascent = 0, descent = 0, width = 0;  // Pango units
  int pixelWidth = 0, pixelHeight = 0;

  Shaped() = default;
  Shaped(const Shaped&) = delete;
  Shaped& operator=(const Shaped&) = delete;
  ~Shaped() {
    for (auto& run : runs) {
      pango_glyph_string_free(run.glyphs);
      g_object_unref(run.font);
    }
  }
};

const Icon::Shaped& Icon::shaped() const {
  if (shaped_) return *shaped_;
  auto shaped = std::make_shared<Shaped>();
  // The widget's font, with the icon family and size over it, as a layout
  // of this widget would resolve it.
  PangoContext* context = const_cast<Icon*>(this)->get_pango_context()->gobj();
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family_static(font, "Material Icons");
  pango_font_description_set_absolute_size(font, size_ * PANGO_SCALE);
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_font_desc_new(font));
  pango_font_description_free(font);

  const std::string text = iconLigature(name_);
  const auto flags = pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
  GList* items = pango_itemize(context, text.c_str(), 0, int(text.size()), attrs, nullptr);
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(text.c_str() + item->offset, item->length, text.c_str(), int(text.size()), &item->analysis,
                           glyphs, flags);
    PangoRectangle logical;
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
    shaped->runs.push_back({PANGO_FONT(g_object_ref(item->analysis.font)), glyphs, logical.width});
    shaped->width += logical.width;
    shaped->ascent = std::max(shaped->ascent, -logical.y);
    shaped->descent = std::max(shaped->descent, logical.y + logical.height);
    pango_item_free(item);
  }
  g_list_free(items);
  pango_attr_list_unref(attrs);

  // Whole pixels, rounded outwards as a layout's pixel size is.
  PangoRectangle box{0, 0, shaped->width, shaped->ascent + shaped->descent};
  pango_extents_to_pixels(&box, nullptr);
  shaped->pixelWidth = box.width;
  shaped->pixelHeight = box.height;
  shaped_ = std::move(shaped);
  return *shaped_;
}

void Icon::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = std::max(shaped().pixelWidth, int(size_ + 0.5));
}

void Icon::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = std::max(shaped().pixelHeight, int(size_ + 0.5));
}

bool Icon::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  shaped();
  const auto glyph = shaped_;  // held: a style change while drawing cannot free it
  if (color_) {
    setSourceColor(cr, *color_);
  } else {
    auto ctx = get_style_context();
    Gdk::RGBA c = ctx->get_color(ctx->get_state());
    cr->set_source_rgba(c.get_red(), c.get_green(), c.get_blue(), c.get_alpha());
  }
  // Centred, as a label centres its text; the glyphs stand on the baseline.
  double x = std::floor((get_allocated_width() - glyph->pixelWidth) / 2.0);
  const double y = std::floor((get_allocated_height() - glyph->pixelHeight) / 2.0) + double(glyph->ascent) / PANGO_SCALE;
  for (const auto& run : glyph->runs) {
    cr->move_to(x, y);
    pango_cairo_show_glyph_string(cr->cobj(), run.font, run.glyphs);
    x += double(run.width) / PANGO_SCALE;
  }
  return true;
}

}  // namespace vm
