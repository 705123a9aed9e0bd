/*
 * Compares pressing a screen's button-like objects through their ATK action with clicking them.
 * The accessible tree is walked for shown, sensitive, named pressable objects. A spread sample of
 * them, plus one InkBox when any exists, is described by role and name. Each sampled object is
 * then pressed by action on a freshly opened screen, and clicked on another fresh one. The two
 * settled outcomes must match.
 */
#include "ui/kit/presses.h"

#include <algorithm>

#include "toolkit/ink_box.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {

namespace {

GtkWidget* pressWidget(AtkObject* obj) {
  return GTK_IS_ACCESSIBLE(obj) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(obj)) : nullptr;
}

bool onScreenNow(GtkWidget* w) { return gtk_widget_get_mapped(w) && gtk_widget_get_child_visible(w); }

void collectPressable(AtkObject* obj, std::vector<AtkObject*>& out) {
  GtkWidget* w = pressWidget(obj);
  // An object backed by a widget is pruned with its whole subtree when the widget is gone or off
  // screen; objects that are not GtkAccessible are still descended into.
  if (GTK_IS_ACCESSIBLE(obj) && (!w || !onScreenNow(w))) return;
  const char* name = atk_object_get_name(obj);
  if (w && isButtonLike(atk_object_get_role(obj)) && gtk_widget_is_sensitive(w) && name && *name) out.push_back(obj);
  for (int i = 0; i < atk_object_get_n_accessible_children(obj); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(obj, i);
    if (!child) continue;
    collectPressable(child, out);
    g_object_unref(child);  // the widget holds its own object
  }
}

bool isPressableBox(AtkObject* obj) { return dynamic_cast<InkBox*>(Glib::wrap(pressWidget(obj))) != nullptr; }

std::string describePress(AtkObject* obj) {
  return std::string(atk_role_get_name(atk_object_get_role(obj))) + " '" + atk_object_get_name(obj) + "'";
}

// How things stand once they stopped changing (a press may load, navigate, animate).
std::string settledOutcome(const PressProbe& probe) {
  std::string now = probe.outcome();
  // Reads again every 100 ms until two reads agree, at most 20 times (about two seconds); if it
  // never settles, the last read is returned.
  for (int i = 0; i < 20; ++i) {
    settle(100);
    std::string next = probe.outcome();
    if (next == now) break;
    now = next;
  }
  return now;
}

// The screen opened afresh, once it has loaded.
Gtk::Window& openSettled(const PressProbe& probe) {
  Gtk::Window& window = probe.open();
  (void)settledOutcome(probe);
  return window;
}

// The sampled object, found again on the screen opened afresh.
AtkObject* findAgain(const PressProbe& probe, size_t index, const std::string& described) {
  auto all = pressableObjects(openSettled(probe));
  // Each open builds a new tree, so the index is trusted only while role and name still match;
  // otherwise nothing is pressed.
  if (index >= all.size() || describePress(all[index]) != described) return nullptr;
  return all[index];
}

std::vector<size_t> sampleOf(const std::vector<AtkObject*>& all, size_t samples) {
  std::vector<size_t> picked;
  if (all.empty() || samples == 0) return picked;
  const size_t n = std::min(samples, all.size());
  // Spreads n picks evenly from first to last: 5 objects and 3 samples give 0, 2, 4; one sample
  // gives 0.
  for (size_t i = 0; i < n; ++i) picked.push_back(n == 1 ? 0 : i * (all.size() - 1) / (n - 1));
  auto box = std::find_if(all.begin(), all.end(), isPressableBox);
  const bool hasBox = std::any_of(picked.begin(), picked.end(), [&](size_t i) { return isPressableBox(all[i]); });
  // The first InkBox is added when no pick is one, so a pressable card is exercised whenever the
  // screen has one.
  if (box != all.end() && !hasBox) picked.push_back(size_t(box - all.begin()));
  // Sorted so the objects are pressed in tree order.
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  return picked;
}

}  // namespace

std::vector<AtkObject*> pressableObjects(Gtk::Widget& root) {
  std::vector<AtkObject*> out;
  collectPressable(gtk_widget_get_accessible(root.gobj()), out);
  return out;
}

std::vector<std::string> pressProblems(const PressProbe& probe, size_t samples) {
  std::vector<std::string> problems;
  std::vector<std::string> described;
  std::vector<size_t> picked;
  {
    // This open only picks and describes; its AtkObject pointers are not used after it, since
    // every later open builds a new screen.
    auto all = pressableObjects(openSettled(probe));
    picked = sampleOf(all, samples);
    for (size_t i : picked) described.push_back(describePress(all[i]));
  }
  for (size_t k = 0; k < picked.size(); ++k) {
    const std::string& what = described[k];
    AtkObject* obj = findAgain(probe, picked[k], what);
    if (!obj) {
      problems.push_back(what + ": not found again on the screen opened afresh");
      continue;
    }
    if (!ATK_IS_ACTION(obj) || atk_action_get_n_actions(ATK_ACTION(obj)) < 1) {
      problems.push_back(what + ": no action presses it");
      continue;
    }
    if (!atk_action_do_action(ATK_ACTION(obj), 0)) {
      problems.push_back(what + ": its action did not press it");
      continue;
    }
    const std::string byAction = settledOutcome(probe);

    // Reopened so the click starts from the same fresh state the action did; the object from the
    // earlier open is not reused.
    obj = findAgain(probe, picked[k], what);
    if (!obj) {
      problems.push_back(what + ": not found again on the screen opened afresh");
      continue;
    }
    // press climbs to the nearest Button or EventBox around the widget.
    press(*Glib::wrap(pressWidget(obj)));
    const std::string byClick = settledOutcome(probe);
    if (byAction != byClick)
      problems.push_back(what + ": pressed through its action, it ended\n  " + byAction + "\nclicked, it ended\n  " +
                         byClick);
  }
  return problems;
}

}  // namespace vm::test
