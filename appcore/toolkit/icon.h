#pragma once
// Material icons, drawn from the Material Icons font by ligature: an icon is a
// label whose text is the icon's name.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

// The font's name for an icon name ("grid_view_rounded" -> "grid_view").
std::string iconLigature(const std::string& name);

class Icon : public Gtk::Label {
 public:
  // Without a colour the icon takes the text colour of where it stands.
  Icon(const std::string& name, double size, std::optional<Argb> color = std::nullopt);
  void set(const std::string& name);
  void setColor(std::optional<Argb> color);
  void setSize(double size);
  const std::string& name() const { return name_; }

 private:
  void apply();
  std::string name_;
  double size_;
  std::optional<Argb> color_;
};

}  // namespace vm
