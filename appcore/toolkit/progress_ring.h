#pragma once
// Material's circular progress indicator. It is a Gtk::Spinner (start/stop,
// "active") drawn as Material draws it, in the text colour of where it stands.

#include <gtkmm.h>

#include <optional>

namespace vm {

class ProgressRing : public Gtk::Spinner {
 public:
  explicit ProgressRing(int diameter = 32, double stroke = 3.5);
  ~ProgressRing() override;

  // While not active, a fixed arc for this share of the circle (a pull in progress).
  void setProgress(std::optional<double> share);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_map() override;
  void on_unmap() override;

 private:
  void sync();
  static gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer self);

  double stroke_;
  std::optional<double> share_;
  guint tick_ = 0;
};

}  // namespace vm
