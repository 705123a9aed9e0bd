/*
 * Builds a vertical box with a title bar (back arrow, title text or widget, end actions) above one
 * body, and finds its Navigator by walking up the parents. setUp runs once, on the first map, and
 * the back arrow is re-evaluated whenever the screen moves in the widget tree. The lifetime ends
 * when the screen retires or is destroyed, and the result task is settled from an idle callback,
 * with an empty std::any if nothing set it first.
 */
#include "toolkit/screen.h"

#include "toolkit/navigator.h"
#include "toolkit/style.h"
#include "toolkit/widget_walk.h"

namespace vm {

Screen::Screen(const std::string& title) : Gtk::Box(Gtk::ORIENTATION_VERTICAL), title_(title) {
  addClass(*this, "vm-screen");
  addClass(titleBar_, "vm-titlebar");
  titleBar_.set_size_request(-1, 64);
  titleBar_.set_spacing(4);

  addClass(back_, "vm-back");
  back_.signal_clicked().connect([this] { goBack(); });
  // With no_show_all, the show_all below leaves the arrow hidden and only updateBack decides
  // whether it shows.
  back_.set_no_show_all(true);
  titleBar_.pack_start(back_, Gtk::PACK_SHRINK);

  titleLabel_.set_text(title);
  titleLabel_.set_xalign(0);
  titleLabel_.set_ellipsize(Pango::ELLIPSIZE_END);
  titleLabel_.set_valign(Gtk::ALIGN_CENTER);
  addClass(titleLabel_, "vm-titlebar-title");
  titleBar_.pack_start(titleLabel_, Gtk::PACK_EXPAND_WIDGET);

  actions_.set_spacing(4);
  actions_.set_valign(Gtk::ALIGN_CENTER);
  titleBar_.pack_end(actions_, Gtk::PACK_SHRINK);

  pack_start(titleBar_, Gtk::PACK_SHRINK);
  show_all();

  signal_map().connect([this] { ensureSetUp(); });
  signal_hierarchy_changed().connect([this](Gtk::Widget*) { updateBack(); });
}

Screen::~Screen() {
  life_.end();
  if (!result_.done()) {
    // The opener resumes later, never inside a widget's destruction.
    Glib::signal_idle().connect_once([src = result_]() mutable { src.setValue(std::any()); });
  }
}

const Glib::RefPtr<Gio::SimpleActionGroup>& Screen::keyActions() {
  // Created and inserted under the "screen" prefix on first use only, so a screen without keys
  // adds no action group.
  if (!keyActions_) {
    keyActions_ = Gio::SimpleActionGroup::create();
    insert_action_group("screen", keyActions_);
  }
  return keyActions_;
}

void Screen::addKeyAction(const std::string& name, std::function<void()> run) {
  keyActions()->add_action(name, [run = std::move(run)] { run(); });
}

void Screen::addNumberedKeyAction(const std::string& name, std::function<void(int)> run) {
  keyActions()->add_action_with_parameter(name, Glib::VARIANT_TYPE_INT32, [run = std::move(run)](const Glib::VariantBase& v) {
    run(Glib::VariantBase::cast_dynamic<Glib::Variant<gint32>>(v).get());
  });
}

void Screen::goBack() {
  if (auto* nav = navigator()) nav->maybePop();
}

void Screen::setTitle(const std::string& title) {
  title_ = title;
  titleLabel_.set_text(title);
}

void Screen::setTitleBarVisible(bool visible) {
  // A hidden bar stays hidden when a container shows everything in it (the home shell does).
  titleBar_.set_no_show_all(!visible);
  titleBar_.set_visible(visible);
}

void Screen::setTitleWidget(Gtk::Widget& w) {
  if (titleWidget_) titleBar_.remove(*titleWidget_);
  titleLabel_.hide();
  titleWidget_ = &w;
  titleBar_.pack_start(w, Gtk::PACK_EXPAND_WIDGET);
  // Position 2 in the bar's child list follows the back arrow and the now hidden label.
  titleBar_.reorder_child(w, 2);
  w.show();
}

void Screen::addAction(Gtk::Widget& w) {
  actions_.pack_start(w, Gtk::PACK_SHRINK);
  w.show();
}

void Screen::setBody(Gtk::Widget& w) {
  if (body_) remove(*body_);
  body_ = &w;
  pack_start(w, Gtk::PACK_EXPAND_WIDGET);
  w.show();
}

void Screen::setBackVisible(std::optional<bool> visible) {
  backVisible_ = visible;
  updateBack();
}

void Screen::updateBack() {
  bool show = false;
  // An explicit setting wins; otherwise the arrow shows only when this is not the front of its
  // navigator's screens, and with no navigator it stays hidden.
  if (backVisible_) {
    show = *backVisible_;
  } else if (auto* nav = navigator()) {
    auto stack = nav->screens();
    show = !stack.empty() && stack.front() != this;
  }
  back_.set_visible(show);
}

namespace {
// An editable text field.
bool isField(GtkWidget* w) {
  // Only focusable widgets count, and entries and text views only while editable.
  if (!gtk_widget_get_can_focus(w)) return false;
  if (GTK_IS_ENTRY(w)) return gtk_editable_get_editable(GTK_EDITABLE(w));
  return GTK_IS_TEXT_VIEW(w) && gtk_text_view_get_editable(GTK_TEXT_VIEW(w));
}
}  // namespace

bool Screen::focusFirstField() {
  // Only the body is searched, so controls in the title bar are never chosen.
  GtkWidget* field = body_ ? firstShown(body_->gobj(), isField, true) : nullptr;
  if (!field) return false;
  gtk_widget_grab_focus(field);
  return true;
}

void Screen::ensureSetUp() {
  if (setUpDone_) return;
  // The flag is set before setUp runs, so a map signal raised during setUp does not run it again.
  setUpDone_ = true;
  setUp();
}

Screen* Screen::containing(Gtk::Widget& w) {
  for (Gtk::Widget* p = &w; p; p = p->get_parent())
    if (auto* screen = dynamic_cast<Screen*>(p)) return screen;
  return nullptr;
}

Navigator* Screen::navigator() const {
  for (auto* p = const_cast<Screen*>(this)->get_parent(); p; p = p->get_parent())
    if (auto* nav = dynamic_cast<Navigator*>(p)) return nav;
  return nullptr;
}

void Screen::retire(std::any result) {
  // The lifetime ends first, so coroutines waiting through this screen stop; a result already set
  // is left as it is.
  life_.end();
  if (result_.done()) return;
  // The opener resumes on the next turn, never in the middle of a navigation.
  Glib::signal_idle().connect_once([src = result_, r = std::move(result)]() mutable { src.setValue(std::move(r)); });
}

}  // namespace vm
