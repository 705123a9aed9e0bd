#include "toolkit/dialogs.h"

#include <stdexcept>

#include "toolkit/app_frame.h"
#include "toolkit/default_action.h"
#include "toolkit/style.h"
#include "toolkit/widget_walk.h"

namespace vm {

namespace {
AppFrame& frameOf(Gtk::Widget& from) {
  auto* frame = AppFrame::of(from);
  // A widget outside any frame has nowhere to layer a modal, so this throws rather than returning
  // null.
  if (!frame) throw std::logic_error("no frame above this widget");
  return *frame;
}

const char* styleClass(ActionStyle s) {
  switch (s) {
    case ActionStyle::filled: return "filled";
    case ActionStyle::tonal: return "tonal";
    case ActionStyle::destructive: return "destructive";
    case ActionStyle::text: break;
  }
  return "text";
}
}  // namespace

namespace detail {

// Builds a card of title, message, optional content and an action row, then opens it centred as a
// modal. Each action's index goes out through `pressed` unless its onPress refuses.
Task<void> openDialog(Gtk::Widget& from, DialogLook dialog, ModalAnswer<size_t> pressed) {
  AppFrame& frame = frameOf(from);
  // Left unmanaged here: openModal manages the content when it adds it to its holder.
  auto* card = new Gtk::Box(Gtk::ORIENTATION_VERTICAL);
  addClass(*card, "vm-dialog");
  card->set_size_request(400, -1);
  card->set_margin_start(24);
  card->set_margin_end(24);
  if (!dialog.title.empty()) {
    auto* title = Gtk::manage(new Gtk::Label(dialog.title));
    addClass(*title, "headline-small");
    title->set_xalign(0);
    title->set_line_wrap(true);
    title->set_max_width_chars(40);
    title->set_margin_bottom(12);
    card->pack_start(*title, Gtk::PACK_SHRINK);
  }
  if (!dialog.message.empty()) {
    auto* msg = Gtk::manage(new Gtk::Label(dialog.message));
    addClass(*msg, "body-medium");
    msg->set_xalign(0);
    msg->set_line_wrap(true);
    msg->set_max_width_chars(48);
    card->pack_start(*msg, Gtk::PACK_SHRINK);
  }
  if (dialog.content) {
    // The gap is only wanted between a message and the content.
    dialog.content->set_margin_top(dialog.message.empty() ? 0 : 12);
    card->pack_start(*Gtk::manage(dialog.content), Gtk::PACK_SHRINK);
  }
  Gtk::Button* primaryButton = nullptr;
  if (!dialog.actions.empty()) {
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    row->set_halign(Gtk::ALIGN_END);
    row->set_margin_top(24);
    // Enter presses the last emphasised action, the one that goes ahead;
    // where going ahead cannot be undone, the one that holds back.
    const DialogLook::Action* primary = nullptr;
    bool irreversible = false;
    for (auto& a : dialog.actions) {
      irreversible = irreversible || a.style == ActionStyle::destructive;
      if (a.style != ActionStyle::text && a.style != ActionStyle::destructive) primary = &a;
    }
    // Example: Cancel (text) and Delete (destructive) leave no primary from the first loop, so
    // this picks Cancel, the last non-destructive. Cancel (text) and Save (filled) give Save from
    // the first loop.
    if (irreversible && !primary)
      for (auto& a : dialog.actions)
        if (a.style != ActionStyle::destructive) primary = &a;
    for (size_t i = 0; i < dialog.actions.size(); ++i) {
      auto& a = dialog.actions[i];
      auto* b = Gtk::manage(new Gtk::Button(a.label));
      addClass(*b, "dialog-action");
      addClass(*b, styleClass(a.style));
      if (a.style == ActionStyle::destructive) markDestructiveAction(*b);
      if (&a == primary) {
        markDefaultAction(*b);
        primaryButton = b;
      }
      // Each handler holds its own copy of `pressed` and its index; an onPress that returns false
      // keeps the dialog open and gives no answer.
      b->signal_clicked().connect([b, i, onPress = a.onPress, pressed] {
        if (onPress && !onPress()) return;
        pressed.give(*b, i);
      });
      row->pack_start(*b, Gtk::PACK_SHRINK);
    }
    card->pack_start(*row, Gtk::PACK_SHRINK);
  }
  card->show_all();
  auto closed = frame.openModal(card, Gtk::ALIGN_CENTER, dialog.dismissible);
  // With no field to type in, the focus starts on the action Enter presses.
  if (primaryButton && !dialog.content) primaryButton->grab_focus();
  return closed;
}

Task<void> openBottomSheet(Gtk::Widget& from, Gtk::Widget* content, bool dismissible) {
  AppFrame& frame = frameOf(from);
  // Unmanaged for the same reason as the card: openModal manages it.
  auto* reveal = new Gtk::Revealer();
  reveal->set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_SLIDE_UP);
  reveal->set_transition_duration(240);
  auto* sheet = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  addClass(*sheet, "vm-sheet");
  sheet->set_size_request(560, -1);
  auto* handle = Gtk::manage(new Gtk::Box());
  addClass(*handle, "vm-sheet-handle");
  handle->set_size_request(32, 4);
  handle->set_halign(Gtk::ALIGN_CENTER);
  handle->set_margin_top(10);
  handle->set_margin_bottom(10);
  sheet->pack_start(*handle, Gtk::PACK_SHRINK);
  sheet->pack_start(*Gtk::manage(content), Gtk::PACK_EXPAND_WIDGET);
  reveal->add(*sheet);
  reveal->show_all();
  // Hidden before the revealer is in the overlay and revealed after, so the slide-up transition
  // plays.
  reveal->set_reveal_child(false);
  auto task = frame.openModal(reveal, Gtk::ALIGN_END, dismissible);
  reveal->set_reveal_child(true);
  // A sheet with no field to type in starts on the action Enter presses
  // (its content is on show, though the sheet has not slid in yet).
  GtkWidget* inside = GTK_WIDGET(content->gobj());
  if (!firstShown(inside, [](GtkWidget* w) { return GTK_IS_ENTRY(w) || GTK_IS_TEXT_VIEW(w); }))
    if (GtkWidget* action = firstShown(inside, [](GtkWidget* w) { return isDefaultAction(*Glib::wrap(w)); }))
      gtk_widget_grab_focus(action);
  return task;
}

}  // namespace detail

void closeModal(Gtk::Widget& inside) {
  // With no frame above, there is nothing to close; unlike opening, this does not throw.
  if (auto* frame = AppFrame::of(inside)) frame->closeModal(inside);
}

}  // namespace vm
