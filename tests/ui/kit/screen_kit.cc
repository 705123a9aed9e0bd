/*
 * Lets screen tests search the widget tree, read its text, press and type, and provides a harness
 * that puts the real AppFrame in a 1280x720 window over a scripted server. findAll underlies every
 * finder: a depth-first walk, optionally skipping widgets not on screen, whose order decides which
 * match each finder returns. The harness pushes a placeholder root screen so that screens opened
 * later sit above it.
 */
#include "ui/kit/screen_kit.h"

#include <gtest/gtest.h>

#include "app/keys.h"

namespace vm::test {

namespace {
// A widget counts as shown only when it is mapped and its child-visible flag is set.
bool shown(Gtk::Widget& w) { return w.get_mapped() && w.get_child_visible(); }

void walk(Gtk::Widget& w, const std::function<bool(Gtk::Widget&)>& pred, bool onlyShown,
          std::vector<Gtk::Widget*>& out) {
  // Skipping a widget also skips everything below it.
  if (onlyShown && !shown(w)) return;
  if (pred(w)) out.push_back(&w);
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    // forall: internal children too (a button's label, an overlay's layers).
    std::vector<Gtk::Widget*> children;
    gtk_container_forall(c->gobj(), [](GtkWidget* child, gpointer data) {
      static_cast<std::vector<Gtk::Widget*>*>(data)->push_back(Glib::wrap(child));
    }, &children);
    for (auto* child : children) walk(*child, pred, onlyShown, out);
  }
}
}  // namespace

std::vector<Gtk::Widget*> findAll(Gtk::Widget& root, const std::function<bool(Gtk::Widget&)>& pred,
                                  bool onlyShown) {
  std::vector<Gtk::Widget*> out;
  walk(root, pred, onlyShown, out);
  return out;
}

std::string visibleText(Gtk::Widget& w) {
  // Icons yield no text, so an icon's glyph word never matches a text search.
  if (dynamic_cast<Icon*>(&w)) return "";
  if (auto* l = dynamic_cast<Gtk::Label*>(&w)) return l->get_text();
  if (auto* e = dynamic_cast<Gtk::Entry*>(&w)) return e->get_text();
  return "";
}

Gtk::Widget* findText(Gtk::Widget& root, const std::string& text) {
  auto all = findAll(root, [&](Gtk::Widget& w) { return visibleText(w) == text; });
  return all.empty() ? nullptr : all.front();
}

std::vector<std::string> shownTexts(Gtk::Widget& root) {
  std::vector<std::string> out;
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return !visibleText(w).empty(); }))
    out.push_back(visibleText(*w));
  return out;
}

Icon* findIcon(Gtk::Widget& root, const std::string& name) {
  auto all = findAll(root, [&](Gtk::Widget& w) {
    auto* i = dynamic_cast<Icon*>(&w);
    // Matches the exact name or any name with the same ligature, so two names for one glyph find
    // the same icon.
    return i && (i->name() == name || iconLigature(i->name()) == iconLigature(name));
  });
  return all.empty() ? nullptr : static_cast<Icon*>(all.front());
}

Gtk::Button* findButton(Gtk::Widget& root, const std::string& text) {
  auto all = findAll(root, [&](Gtk::Widget& w) {
    auto* b = dynamic_cast<Gtk::Button*>(&w);
    return b && !findAll(*b, [&](Gtk::Widget& x) { return visibleText(x) == text; }).empty();
  });
  // The last match in depth-first order, so of nested buttons that both hold the text, the
  // innermost is returned.
  return all.empty() ? nullptr : static_cast<Gtk::Button*>(all.back());
}

Gtk::Entry* findEntry(Gtk::Widget& root, const std::string& label) {
  auto all = findAll(root, [&](Gtk::Widget& w) {
    auto* e = dynamic_cast<Gtk::Entry*>(&w);
    if (!e) return false;
    if (e->get_placeholder_text() == label) return true;
    // A floating label sits in the same field box as the entry.
    for (auto* p = e->get_parent(); p; p = p->get_parent()) {
      // Only the nearest vm-field ancestor decides. Its subtree is searched including hidden
      // widgets, leaving out the entry itself, whose typed text could equal the label.
      if (p->get_style_context()->has_class("vm-field"))
        return !findAll(*p, [&](Gtk::Widget& x) { return visibleText(x) == label && &x != e; }, false).empty();
    }
    return false;
  });
  return all.empty() ? nullptr : static_cast<Gtk::Entry*>(all.front());
}

void press(Gtk::Widget& w) {
  for (Gtk::Widget* p = &w; p; p = p->get_parent()) {
    if (auto* b = dynamic_cast<Gtk::Button*>(p)) {
      // Emits the button's clicked signal directly; no pointer event is made.
      b->clicked();
      return;
    }
    if (auto* box = dynamic_cast<Gtk::EventBox*>(p)) {
      // An EventBox gets a synthetic left-button press and then a release, using the same event
      // with its type changed. The window is referenced because freeing the event releases it.
      GdkEvent* ev = gdk_event_new(GDK_BUTTON_PRESS);
      ev->button.button = 1;
      ev->button.window = box->get_window() ? GDK_WINDOW(g_object_ref(box->get_window()->gobj())) : nullptr;
      gboolean handled = FALSE;
      g_signal_emit_by_name(box->gobj(), "button-press-event", ev, &handled);
      ev->type = GDK_BUTTON_RELEASE;
      g_signal_emit_by_name(box->gobj(), "button-release-event", ev, &handled);
      gdk_event_free(ev);
      return;
    }
  }
  // Reached only when no widget from `w` up to the top is a Button or EventBox.
  ADD_FAILURE() << "nothing to press around the widget";
}

void type(Gtk::Entry& entry, const std::string& text) {
  entry.grab_focus();
  // set_text replaces the whole text in one change rather than one change per key.
  entry.set_text(text);
}

void submit(Gtk::Entry& entry) { entry.activate(); }

ScreenHarness::ScreenHarness()
    : client({server.baseUrl(), 2000, 3000}, TokenStore::instance()), repository(client), services(AppServices::installed()) {
  // The frame is managed and owned by the window once added; window_ owns the window itself.
  frame_ = Gtk::manage(new AppFrame());
  installKeys(*frame_);
  window_ = std::make_unique<Gtk::Window>();
  window_->set_default_size(1280, 720);
  window_->add(*frame_);
  window_->show_all();
  navigator().setRoutes({{"/test-root", [] { return new Screen("Test"); }}});
  (void)navigator().pushNamed("/test-root");
  settle();
}

ScreenHarness::~ScreenHarness() {
  // The window is destroyed and events pumped for 20 ms before the members (server, client,
  // services) are destroyed after this body.
  window_.reset();
  settle(20);
}

bool ScreenHarness::until(const std::function<bool()>& cond, unsigned ms) {
  bool ok = pumpUntil(cond, ms);
  if (!ok) {
    std::string texts;
    // On timeout, the failure lists every shown text in the frame, each in brackets, as a picture
    // of the screen in words.
    for (auto& t : shownTexts(*frame_)) texts += " [" + t + "]";
    ADD_FAILURE() << "condition not met in " << ms << " ms; on screen:" << texts;
  }
  return ok;
}

std::string ScreenHarness::message() { return frame_->messageBar().currentText(); }

std::vector<std::string> ScreenHarness::stackTitles() {
  std::vector<std::string> out;
  for (auto* s : navigator().screens()) out.push_back(s->title());
  return out;
}

std::vector<std::string> ScreenHarness::stackRoutes() {
  std::vector<std::string> out;
  for (auto* s : navigator().screens()) out.push_back(navigator().routeOf(s));
  return out;
}

}  // namespace vm::test
