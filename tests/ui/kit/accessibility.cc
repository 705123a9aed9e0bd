/*
 * Walks a shown GTK widget tree and its ATK accessible tree and returns each accessibility problem
 * found as a line of text. Walk::collect goes over the widgets first, gathering the names and
 * ligatures of Icon widgets and checking that icons are undecorated and unfocusable and that no
 * label draws an icon-font word. Walk::check then visits every accessible, checking names, press
 * actions, busy state and whether an icon word is read aloud; it depends on the words collect
 * gathered. checkScrolled finally scrolls each overflowing scrolled window through its range and
 * reports objects that are drawn but not marked as showing. expectAccessible turns each problem
 * into a test failure.
 */
#include "ui/kit/accessibility.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "toolkit/icon.h"

namespace vm::test {

namespace {

// Roles of the things a user operates: each must say what it is for.
bool isControl(AtkRole role) {
  // Every button-like role counts as a control; the roles below are the text and value inputs.
  if (isButtonLike(role)) return true;
  switch (role) {
    case ATK_ROLE_PASSWORD_TEXT:
    case ATK_ROLE_ENTRY:
    case ATK_ROLE_COMBO_BOX:
    case ATK_ROLE_SPIN_BUTTON:
    case ATK_ROLE_SLIDER:
      return true;
    default:
      return false;
  }
}

// Roles that only hold others: taking the focus on the way to a child needs no name.
bool isHolder(AtkRole role) {
  // These roles are exempt from the name rule even when focusable.
  switch (role) {
    case ATK_ROLE_FILLER:
    case ATK_ROLE_PANEL:
    case ATK_ROLE_SCROLL_PANE:
    case ATK_ROLE_VIEWPORT:
    case ATK_ROLE_LAYERED_PANE:
    case ATK_ROLE_FRAME:
    case ATK_ROLE_WINDOW:
    case ATK_ROLE_LIST:
    case ATK_ROLE_LIST_BOX:
    case ATK_ROLE_TABLE:
    case ATK_ROLE_TREE_TABLE:
    case ATK_ROLE_TREE:
    case ATK_ROLE_PAGE_TAB_LIST:
    case ATK_ROLE_SCROLL_BAR:
      return true;
    default:
      return false;
  }
}

std::string trim(const std::string& s) {
  // Only spaces, tabs and newlines are cut; for example "  Ha\n" gives "Ha", and an all-blank
  // string gives "".
  size_t b = s.find_first_not_of(" \t\n"), e = s.find_last_not_of(" \t\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// ATK and GTK getters can return null, and every comparison here needs a string.
std::string str(const char* s) { return s ? s : ""; }

// A widget counts as shown only when it is mapped and its parent lets it be visible.
bool shown(GtkWidget* w) { return gtk_widget_get_mapped(w) && gtk_widget_get_child_visible(w); }

bool hasState(AtkObject* obj, AtkStateType state) {
  // The state set comes back with a new reference, so it is released before returning.
  AtkStateSet* states = atk_object_ref_state_set(obj);
  bool has = atk_state_set_contains_state(states, state);
  g_object_unref(states);
  return has;
}

GtkWidget* widgetOf(AtkObject* obj) {
  // Gives null for accessibles that no GtkWidget stands behind.
  return GTK_IS_ACCESSIBLE(obj) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(obj)) : nullptr;
}

// Whether a ring turns inside `w`: a button showing it is busy.
bool showsActiveSpinner(GtkWidget* w) {
  // A spinner that is not shown does not make the button busy.
  if (!shown(w)) return false;
  if (GTK_IS_SPINNER(w)) {
    gboolean active = FALSE;
    g_object_get(w, "active", &active, nullptr);
    return active;
  }
  if (!GTK_IS_CONTAINER(w)) return false;
  bool found = false;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  // The loop stops at the first active spinner it finds.
  for (GList* c = children; c && !found; c = c->next) found = showsActiveSpinner(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

// The part of `w` the window draws: its box in window coordinates, cut by
// every scrolled window round it; false when nothing of it is drawn.
bool drawnRect(GtkWidget* w, GdkRectangle& out) {
  GtkWidget* top = gtk_widget_get_toplevel(w);
  int x = 0, y = 0;
  // Fails when the widget shares no toplevel with the window or has not been realised.
  if (!gtk_widget_translate_coordinates(w, top, 0, 0, &x, &y)) return false;
  out = {x, y, gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w)};
  // A box one pixel wide or high counts as not drawn.
  if (out.width <= 1 || out.height <= 1) return false;
  for (GtkWidget* p = gtk_widget_get_parent(w); p; p = gtk_widget_get_parent(p)) {
    if (!GTK_IS_SCROLLED_WINDOW(p)) continue;
    int px = 0, py = 0;
    if (!gtk_widget_translate_coordinates(p, top, 0, 0, &px, &py)) return false;
    GdkRectangle area{px, py, gtk_widget_get_allocated_width(p), gtk_widget_get_allocated_height(p)};
    // For example, a widget at y 280 with height 50 inside a scroller spanning y 0 to 300 is cut
    // to y 280 with height 20; at y 400 nothing is left, and the result is false.
    if (!gdk_rectangle_intersect(&out, &area, &out)) return false;
  }
  return true;
}

// Whether a label's text is drawn, at least in part, from the icon font as a word.
bool drawsIconWord(GtkLabel* label) {
  PangoLayout* layout = gtk_label_get_layout(label);
  const char* text = pango_layout_get_text(layout);
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    // Each run is a span of glyphs in one font; only runs in the icon font are looked at.
    for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
      auto* item = static_cast<PangoGlyphItem*>(run->data);
      PangoFontDescription* font = pango_font_describe(item->item->analysis.font);
      bool iconFont = str(pango_font_description_get_family(font)) == "Material Icons";
      pango_font_description_free(font);
      if (!iconFont) continue;
      // offset and length are byte positions into the layout text. Any ASCII letter, digit or
      // underscore in an icon-font run means a word was typed to make a ligature.
      for (int i = item->item->offset; i < item->item->offset + item->item->length; ++i)
        if (g_ascii_isalnum(text[i]) || text[i] == '_') return true;
    }
  }
  return false;
}

struct Walk {
  std::set<std::string> iconWords;
  std::vector<std::string> problems;

  // The icons below `w` give the words that must not be read; icons and
  // labels drawn in the icon font are checked on the way.
  void collect(GtkWidget* w, const std::string& where) {
    if (!shown(w)) return;
    // The C++ wrapper is fetched so that Icon widgets can be picked out by type.
    if (auto* icon = dynamic_cast<Icon*>(Glib::wrap(w))) {
      iconWords.insert(icon->name());
      // Both the name and its ligature go in, since either one could end up being read out.
      iconWords.insert(iconLigature(icon->name()));
      if (gtk_widget_get_can_focus(w)) problems.push_back(where + ": the icon '" + icon->name() + "' takes the focus");
      AtkObject* acc = gtk_widget_get_accessible(w);
      // An icon must have the redundant-object role and an empty name to pass as decoration.
      if (atk_object_get_role(acc) != ATK_ROLE_REDUNDANT_OBJECT || !trim(str(atk_object_get_name(acc))).empty())
        problems.push_back(where + ": the icon '" + icon->name() + "' is read as more than decoration");
    } else if (GTK_IS_LABEL(w) && drawsIconWord(GTK_LABEL(w))) {
      problems.push_back(where + ": the label '" + str(gtk_label_get_text(GTK_LABEL(w))) +
                         "' draws an icon word; use an Icon");
    }
    if (!GTK_IS_CONTAINER(w)) return;
    std::vector<GtkWidget*> children;
    // forall also visits internal children, which get_children leaves out.
    gtk_container_forall(GTK_CONTAINER(w), [](GtkWidget* c, gpointer d) {
      static_cast<std::vector<GtkWidget*>*>(d)->push_back(c);
    }, &children);
    // Problems carry the root's label and not the exact widget.
    for (GtkWidget* c : children) collect(c, where);
  }

  // Whether `text` reads an icon word: all of it, or one of its words.
  bool readsIconWord(const std::string& text, std::string& word) const {
    std::string t = trim(text);
    if (t.empty()) return false;
    if (iconWords.count(t)) {
      word = t;
      return true;
    }
    // Within a longer text only a word with an underscore gives it away ("grid_view Asosiy").
    std::istringstream in(t);
    for (std::string w; in >> w;)
      if (w.find('_') != std::string::npos && iconWords.count(w)) {
        word = w;
        return true;
      }
    return false;
  }

  static std::string describe(AtkObject* obj) {
    std::string out = atk_role_get_name(atk_object_get_role(obj));
    std::string name = trim(str(atk_object_get_name(obj)));
    // Names longer than 40 characters are cut so that paths stay readable.
    if (!name.empty()) out += " '" + (name.size() > 40 ? name.substr(0, 40) + "..." : name) + "'";
    return out;
  }

  void check(AtkObject* obj, const std::string& parentPath) {
    GtkWidget* widget = GTK_IS_ACCESSIBLE(obj) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(obj)) : nullptr;
    // Accessibles of hidden or destroyed widgets are skipped along with their whole subtree;
    // accessibles with no widget behind them are still checked.
    if (GTK_IS_ACCESSIBLE(obj) && (!widget || !shown(widget))) return;
    const AtkRole role = atk_object_get_role(obj);
    const std::string path = parentPath.empty() ? describe(obj) : parentPath + " > " + describe(obj);
    std::string what = path;
    if (widget) {
      // The widget's type and style classes make the reported object easier to find.
      what += " [" + std::string(G_OBJECT_TYPE_NAME(widget));
      GList* classes = gtk_style_context_list_classes(gtk_widget_get_style_context(widget));
      for (GList* c = classes; c; c = c->next) what += " ." + str(static_cast<const char*>(c->data));
      g_list_free(classes);
      what += "]";
    }

    AtkStateSet* states = atk_object_ref_state_set(obj);
    const bool focusable = atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE);
    const bool editable = atk_state_set_contains_state(states, ATK_STATE_EDITABLE);
    g_object_unref(states);

    const std::string name = trim(str(atk_object_get_name(obj)));
    // Besides control roles, editable text and anything focusable that is neither a holder nor
    // decoration must have a name.
    const bool control = isControl(role) || (role == ATK_ROLE_TEXT && editable) ||
                         (focusable && !isHolder(role) && role != ATK_ROLE_REDUNDANT_OBJECT);
    if (control && name.empty()) problems.push_back(what + ": a control without a name");
    if (role == ATK_ROLE_REDUNDANT_OBJECT && focusable) problems.push_back(what + ": decoration that takes the focus");
    // A button needs at least one ATK action, or assistive tools cannot press it.
    if (isButtonLike(role) && (!ATK_IS_ACTION(obj) || atk_action_get_n_actions(ATK_ACTION(obj)) < 1))
      problems.push_back(what + ": a button without the action that presses it");
    // A button is busy if ATK says so or if a visible spinner turns inside it; it must then refuse
    // presses and report the BUSY state.
    if (isButtonLike(role) && widget && (hasState(obj, ATK_STATE_BUSY) || showsActiveSpinner(widget))) {
      if (gtk_widget_is_sensitive(widget)) problems.push_back(what + ": a busy button still takes presses");
      if (!hasState(obj, ATK_STATE_BUSY)) problems.push_back(what + ": a busy button that does not say so");
    }

    std::string word;
    if (readsIconWord(name, word)) problems.push_back(what + ": the icon word '" + word + "' read as its name");
    if (readsIconWord(str(atk_object_get_description(obj)), word))
      problems.push_back(what + ": the icon word '" + word + "' read as its description");
    // The text content is checked as well, for example a label whose whole text is an icon name.
    if (ATK_IS_TEXT(obj)) {
      gchar* text = atk_text_get_text(ATK_TEXT(obj), 0, -1);
      if (readsIconWord(str(text), word)) problems.push_back(what + ": the icon word '" + word + "' read as its text");
      g_free(text);
    }

    const int n = atk_object_get_n_accessible_children(obj);
    for (int i = 0; i < n; ++i) {
      // Each child comes back with a reference, which is dropped after the recursion.
      AtkObject* child = atk_object_ref_accessible_child(obj, i);
      if (!child) continue;
      check(child, path);
      g_object_unref(child);
    }
  }
};

// The objects below `obj` that are drawn, yet not reported as showing.
void findHidden(AtkObject* obj, std::vector<std::string>& out) {
  GtkWidget* w = widgetOf(obj);
  // The same skipping rule as in check applies, so a hidden subtree reports nothing.
  if (GTK_IS_ACCESSIBLE(obj) && (!w || !shown(w))) return;
  GdkRectangle rect;
  // Flags only objects whose drawn rectangle is not empty and that lack SHOWING.
  if (w && drawnRect(w, rect) && !hasState(obj, ATK_STATE_SHOWING)) {
    std::string name = trim(str(atk_object_get_name(obj)));
    out.push_back(std::string(G_OBJECT_TYPE_NAME(w)) + (name.empty() ? "" : " '" + name + "'"));
  }
  const int n = atk_object_get_n_accessible_children(obj);
  for (int i = 0; i < n; ++i) {
    AtkObject* child = atk_object_ref_accessible_child(obj, i);
    if (!child) continue;
    findHidden(child, out);
    g_object_unref(child);
  }
}

void collectScrollers(GtkWidget* w, std::vector<GtkScrolledWindow*>& out) {
  if (!shown(w)) return;
  if (GTK_IS_SCROLLED_WINDOW(w)) out.push_back(GTK_SCROLLED_WINDOW(w));
  if (!GTK_IS_CONTAINER(w)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* c = children; c; c = c->next) collectScrollers(GTK_WIDGET(c->data), out);
  g_list_free(children);
}

// Each scrolled window that has more than it shows goes to its end and back
// (each way it scrolls); what it draws on the way must be showing.
void checkScrolled(GtkWidget* root, std::vector<std::string>& problems) {
  std::vector<GtkScrolledWindow*> scrollers;
  collectScrollers(root, scrollers);
  for (GtkScrolledWindow* sw : scrollers) {
    for (GtkAdjustment* adj : {gtk_scrolled_window_get_vadjustment(sw), gtk_scrolled_window_get_hadjustment(sw)}) {
      const double start = gtk_adjustment_get_value(adj), lower = gtk_adjustment_get_lower(adj);
      const double end = gtk_adjustment_get_upper(adj) - gtk_adjustment_get_page_size(adj);
      // Axes with less than one pixel of scroll range are skipped.
      if (end - lower < 1) continue;
      const bool vertical = adj == gtk_scrolled_window_get_vadjustment(sw);
      // For example, lower 0, upper 900 and page 300 give end 600, so the visits are 600, 300 and
      // 0.
      for (double to : {end, (lower + end) / 2, lower}) {
        gtk_adjustment_set_value(adj, to);
        std::vector<std::string> hidden;
        findHidden(gtk_widget_get_accessible(GTK_WIDGET(sw)), hidden);
        if (hidden.empty()) continue;
        std::string list;
        // At most four names are listed, followed by "..." when there are more.
        for (size_t i = 0; i < hidden.size() && i < 4; ++i) list += (i ? ", " : "") + hidden[i];
        if (hidden.size() > 4) list += ", ...";
        problems.push_back(std::string(vertical ? "scrolled down" : "scrolled across") + " to " +
                           std::to_string(int(to)) + " of " + std::to_string(int(end)) + ", " +
                           std::to_string(hidden.size()) + " drawn objects are not showing: " + list);
      }
      // The original scroll position is restored, so the check leaves the view as it found it.
      gtk_adjustment_set_value(adj, start);
    }
  }
}

}  // namespace

bool isButtonLike(AtkRole role) {
  switch (role) {
    case ATK_ROLE_PUSH_BUTTON:
    case ATK_ROLE_TOGGLE_BUTTON:
    case ATK_ROLE_CHECK_BOX:
    case ATK_ROLE_RADIO_BUTTON:
    case ATK_ROLE_PAGE_TAB:
    case ATK_ROLE_LINK:
    case ATK_ROLE_MENU_ITEM:
    case ATK_ROLE_CHECK_MENU_ITEM:
    case ATK_ROLE_RADIO_MENU_ITEM:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> accessibilityProblems(Gtk::Widget& root) {
  Walk walk;
  // A root that is not shown yields one problem, not an empty list that would pass.
  if (!shown(root.gobj())) return {"the widget to check is not on screen"};
  // collect must run before check, because check reads iconWords.
  walk.collect(root.gobj(), "below " + std::string(G_OBJECT_TYPE_NAME(root.gobj())));
  walk.check(gtk_widget_get_accessible(root.gobj()), "");
  checkScrolled(root.gobj(), walk.problems);
  return walk.problems;
}

std::vector<std::string> expectAccessible(Gtk::Widget& root, const std::string& what) {
  auto problems = accessibilityProblems(root);
  // Each problem is its own failure that does not stop the test, prefixed with `what` when one is
  // given; the list is also returned to the caller.
  for (const auto& p : problems) ADD_FAILURE() << (what.empty() ? "" : what + ": ") << p;
  return problems;
}

}  // namespace vm::test
