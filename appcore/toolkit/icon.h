#pragma once
// Material icons, drawn from the Material Icons font by ligature: the icon's
// name, set in that font, is its glyph. An icon is decoration: it is not a
// label, shows no text and no name to assistive technology and never takes
// the focus. A control made of an icon alone is an IconButton, which carries
// the name.

#include <gtkmm.h>

#include <memory>
#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

// The font's name for an icon name ("grid_view_rounded" -> "grid_view").
std::string iconLigature(const std::string& name);

class Icon : public Gtk::DrawingArea {
 public:
  // Without a colour the icon takes the text colour of where it stands.
  Icon(const std::string& name, double size, std::optional<Argb> color = std::nullopt);
  void set(const std::string& name);
  void setColor(std::optional<Argb> color);
  void setSize(double size);
  const std::string& name() const { return name_; }
  double size() const { return size_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_style_updated() override;
  void on_screen_changed(const Glib::RefPtr<Gdk::Screen>& previous) override;

 private:
  struct Shaped;
  void changed(bool resize);
  const Shaped& shaped() const;

  std::string name_;
  double size_;
  std::optional<Argb> color_;
  mutable std::shared_ptr<const Shaped> shaped_;
};

}  // namespace vm
