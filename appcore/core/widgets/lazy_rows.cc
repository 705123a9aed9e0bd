#include "core/widgets/lazy_rows.h"

#include <algorithm>
#include <memory>

namespace vm {

namespace {

// Owned by the column (destroyed with it); everything it connects is tracked
// to the column too.
class Filler {
 public:
  Filler(Gtk::Box& column, size_t count, std::function<Gtk::Widget*(size_t)> row, size_t batch)
      : column_(column), count_(count), row_(std::move(row)), batch_(std::max<size_t>(batch, 1)) {}

  void pack(size_t upTo) {
    upTo = std::min(upTo, count_);
    for (; next_ < upTo; ++next_) {
      Gtk::Widget* w = row_(next_);
      column_.pack_start(*w, Gtk::PACK_SHRINK);
      w->show_all();
    }
  }
  bool filled() const { return next_ >= count_; }

  // Once the column is in its window: follow the scroller, and start filling.
  void onMapped() {
    if (!watching_) {
      watching_ = true;
      if (auto* s = scroller()) {
        auto adjustment = s->get_vadjustment();
        adjustment->signal_value_changed().connect(sigc::track_obj([this] { arm(); }, column_));
        adjustment->signal_changed().connect(sigc::track_obj([this] { arm(); }, column_));
      }
    }
    arm();
  }

 private:
  Gtk::ScrolledWindow* scroller() {
    GtkWidget* s = gtk_widget_get_ancestor(GTK_WIDGET(column_.gobj()), GTK_TYPE_SCROLLED_WINDOW);
    return s ? Glib::wrap(GTK_SCROLLED_WINDOW(s)) : nullptr;
  }

  // More rows are wanted while the end of the list is less than a page below the view.
  bool wanted() {
    auto* s = scroller();
    if (!s) return true;
    auto a = s->get_vadjustment();
    return a->get_value() + 2 * a->get_page_size() >= a->get_upper();
  }

  void arm() {
    if (ticking_ || filled() || !column_.get_mapped()) return;
    ticking_ = true;
    // One batch per frame: the scroller learns the new height before the next.
    column_.add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
      if (filled() || !wanted()) {
        ticking_ = false;
        return false;
      }
      pack(next_ + batch_);
      if (filled()) ticking_ = false;
      return !filled();
    });
  }

  Gtk::Box& column_;
  size_t count_;
  std::function<Gtk::Widget*(size_t)> row_;
  size_t batch_;
  size_t next_ = 0;
  bool ticking_ = false;
  bool watching_ = false;
};

}  // namespace

void packRows(Gtk::Box& column, size_t count, std::function<Gtk::Widget*(size_t)> row, size_t first, size_t batch) {
  auto* filler = new Filler(column, count, std::move(row), batch);
  filler->pack(first);
  if (filler->filled()) {
    delete filler;
    return;
  }
  column.set_data(Glib::Quark("vm-row-filler"), filler, +[](gpointer f) { delete static_cast<Filler*>(f); });
  column.signal_map().connect(sigc::track_obj([filler] { filler->onMapped(); }, column));
  if (column.get_mapped()) filler->onMapped();
}

}  // namespace vm
