#include "toolkit/app_frame.h"

#include <algorithm>

#include "toolkit/animation.h"
#include "toolkit/default_action.h"
#include "toolkit/key_reload.h"
#include "toolkit/style.h"
#include "toolkit/discard.h"

namespace vm {

namespace {
using EnterAction = std::function<bool()>;
constexpr const char* kEnterHook = "vm-frame-enter";

void onActivateDefault(GtkWindow* window, gpointer action) {
  // Used: the window's own default (the focused control again) must not run too.
  if ((*static_cast<EnterAction*>(action))()) g_signal_stop_emission_by_name(window, "activate-default");
}
}  // namespace

struct AppFrame::Modal {
  Gtk::EventBox* scrim = nullptr;
  Gtk::EventBox* holder = nullptr;
  bool dismissible = true;
  TaskSource<void> closed;
  std::unique_ptr<AnimationController> fade;
};

AppFrame::AppFrame() {
  addClass(*this, "vm-root");
  addFrameActions();
  add(navigator_);
  navigator_.show();
  add_overlay(messageBar_);
  set_overlay_pass_through(messageBar_, true);

  signal_hierarchy_changed().connect([this](Gtk::Widget*) {
    keyConn_.disconnect();
    auto* win = dynamic_cast<Gtk::Window*>(get_toplevel());
    if (!win) return;
    keyConn_ = win->signal_key_press_event().connect(sigc::mem_fun(*this, &AppFrame::onKey), true);
    // Enter that no control used reaches the window as its "activate-default":
    // the open dialog's leading action, else the screen's default, takes it.
    GObject* window = G_OBJECT(win->gobj());
    if (g_object_get_data(window, kEnterHook) == this) return;
    g_object_set_data(window, kEnterHook, this);
    auto* enter = new EnterAction([this, life = life_.token()] { return life && activateDefault(); });
    g_signal_connect_data(window, "activate-default", G_CALLBACK(onActivateDefault), enter,
                          [](gpointer data, GClosure*) { delete static_cast<EnterAction*>(data); }, GConnectFlags(0));
  });
}

AppFrame::~AppFrame() {
  keyConn_.disconnect();
  for (auto* m : modals_) {
    m->closed.setValue();
    delete m;
  }
}

AppFrame* AppFrame::of(Gtk::Widget& w) {
  for (Gtk::Widget* p = &w; p; p = p->get_parent())
    if (auto* f = dynamic_cast<AppFrame*>(p)) return f;
  return nullptr;
}

namespace {
// Innermost first: a list inside a loaded view reloads before the view.
KeyReloadable* innermostReloadable(GtkWidget* w) {
  if (!gtk_widget_get_visible(w) || !gtk_widget_get_child_visible(w)) return nullptr;
  if (GTK_IS_CONTAINER(w)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    KeyReloadable* found = nullptr;
    for (GList* c = children; c && !found; c = c->next) found = innermostReloadable(GTK_WIDGET(c->data));
    g_list_free(children);
    if (found) return found;
  }
  return dynamic_cast<KeyReloadable*>(Glib::wrap(w));
}
}  // namespace

void AppFrame::addFrameActions() {
  actions_ = Gio::SimpleActionGroup::create();
  actions_->add_action("back", [this] { back(); });
  actions_->add_action("close", [this] { back(); });
  actions_->add_action("submit", [this] { activateDefault(); });
  actions_->add_action("reload", [this] { reloadTop(); });
  actions_->add_action("shortcuts", [this] {
    if (shortcuts_ && modals_.empty()) shortcuts_();
  });
  insert_action_group("frame", actions_);
  updateFrameActions();
}

// Ctrl+W closes only a modal; a reload and the screen's own keys wait while one is open.
void AppFrame::updateFrameActions() {
  auto enable = [this](const char* name, bool on) {
    if (auto a = Glib::RefPtr<Gio::SimpleAction>::cast_dynamic(actions_->lookup_action(name))) a->set_enabled(on);
  };
  enable("close", !modals_.empty());
  enable("reload", modals_.empty());
}

bool AppFrame::activateDefault() {
  // A focused button is what Enter presses, as the user chose it.
  auto* win = dynamic_cast<Gtk::Window*>(get_toplevel());
  GtkWidget* focus = win ? gtk_window_get_focus(win->gobj()) : nullptr;
  if (focus && GTK_IS_BUTTON(focus) && gtk_widget_is_sensitive(focus)) return false;
  if (!modals_.empty()) return activateDefaultActionIn(*modals_.back()->holder);
  Screen* top = navigator_.top();
  return top && activateDefaultActionIn(*top);
}

// After the focused widget has had the key, so typing goes to a text field first.
bool AppFrame::onKey(GdkEventKey* ev) {
  const auto found = keys_.matching(ev);
  auto inGroup = [](const KeyBinding* b, const char* prefix) { return b->action.rfind(prefix, 0) == 0; };
  if (modals_.empty())
    if (Screen* top = navigator_.top())
      for (const KeyBinding* b : found)
        if (inGroup(b, "screen.") && activateShownAction(*top, b->action)) return true;
  for (const KeyBinding* b : found)
    if (inGroup(b, "frame.") && activateActionOn(*this, b->action)) return true;
  return false;
}

bool AppFrame::reloadTop() {
  Screen* top = navigator_.top();
  KeyReloadable* r = top ? innermostReloadable(GTK_WIDGET(top->gobj())) : nullptr;
  return r && r->reloadFromKey();
}

bool AppFrame::back() {
  if (!modals_.empty()) return dismissTopModal() || true;  // a modal that refuses still swallows it
  // The top screen's own back: one that asks before it goes asks here too.
  Screen* top = navigator_.top();
  if (!top) return false;
  top->goBack();
  return true;
}

Task<void> AppFrame::openModal(Gtk::Widget* content, Gtk::Align valign, bool dismissible) {
  auto* m = new Modal();
  m->dismissible = dismissible;
  m->scrim = Gtk::manage(new Gtk::EventBox());
  addClass(*m->scrim, "vm-scrim");
  m->holder = Gtk::manage(new Gtk::EventBox());
  m->holder->set_visible_window(false);
  m->holder->set_halign(Gtk::ALIGN_CENTER);
  m->holder->set_valign(valign);
  markDefaultScope(*m->holder);
  m->holder->add(*Gtk::manage(content));
  // Presses inside the content stay there; presses on the scrim dismiss.
  m->holder->signal_button_press_event().connect([](GdkEventButton*) { return true; }, false);
  m->scrim->signal_button_press_event().connect([this, m](GdkEventButton*) {
    if (m->dismissible) {
      auto it = std::find(modals_.begin(), modals_.end(), m);
      if (it != modals_.end()) closeModalAt(size_t(it - modals_.begin()));
    }
    return true;
  });
  m->scrim->add(*m->holder);
  add_overlay(*m->scrim);
  // The message bar stays above every modal.
  reorder_overlay(messageBar_, -1);
  m->scrim->show_all();
  m->scrim->set_opacity(0);
  m->fade = std::make_unique<AnimationController>(*m->scrim, 160);
  m->fade->onTick = [m] { m->scrim->set_opacity(m->fade->value()); };
  m->fade->forward();
  modals_.push_back(m);
  updateFrameActions();
  content->child_focus(Gtk::DIR_TAB_FORWARD);
  return m->closed.task();
}

void AppFrame::closeModalAt(size_t index) {
  Modal* m = modals_[index];
  modals_.erase(modals_.begin() + long(index));
  updateFrameActions();
  Gtk::EventBox* scrim = m->scrim;
  auto src = m->closed;
  delete m;  // stops the fade before its widget goes
  scrim->hide();
  // Closing is often asked from a handler inside the modal: take it apart on
  // the next turn, not under the handler's feet.
  Glib::signal_idle().connect_once([this, life = life_.token(), scrim, src]() mutable {
    if (life) discard(*scrim);
    src.setValue();
  });
}

void AppFrame::closeModal(Gtk::Widget& inside) {
  for (size_t i = modals_.size(); i-- > 0;) {
    for (Gtk::Widget* p = &inside; p; p = p->get_parent()) {
      if (p == modals_[i]->scrim) {
        closeModalAt(i);
        return;
      }
    }
  }
}

bool AppFrame::dismissTopModal() {
  if (modals_.empty() || !modals_.back()->dismissible) return false;
  closeModalAt(modals_.size() - 1);
  return true;
}

}  // namespace vm
