/*
 * Builds the objection text field and the dialog that reads it. `ObjectionField` is a text view in
 * a scroller, with a hint label laid over it while the buffer is empty. `askObjectionText` puts
 * the field into a two-action dialog. Pressing "Yuborish" copies the trimmed text into a shared
 * string, and the string is returned after the dialog closes with a result.
 */
#include "features/results/objection_dialog.h"

#include <memory>

#include "core/utils/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/style.h"

namespace vm {

namespace {
constexpr int kLines = 4;
constexpr int kTextLineHeight = 21;
constexpr const char* kHint = "E'tirozingiz sababini yozing (kamida 10 belgi)\u2026";
}  // namespace

// A text area of up to four visible lines, with its hint while empty. Not
// file-local: the coroutine below holds one, and its frame has linkage.
struct ObjectionField {
  Gtk::Overlay* root = Gtk::manage(new Gtk::Overlay());
  Gtk::TextView* view = Gtk::manage(new Gtk::TextView());

  ObjectionField() {
    auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
    scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    // 4 lines × 21 px + 24 = 108 px: four text lines plus the 12 px top and bottom margins set on
    // the view.
    scroller->set_size_request(-1, kLines * kTextLineHeight + 24);
    addClass(*scroller, "text-area");
    view->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    view->set_left_margin(16);
    view->set_right_margin(16);
    view->set_top_margin(12);
    view->set_bottom_margin(12);
    view->set_accepts_tab(false);  // Tab moves on to the buttons
    view->get_accessible()->set_name(kHint);
    scroller->add(*view);
    root->add(*scroller);
    auto* hint = Gtk::manage(new Gtk::Label(kHint));
    hint->set_halign(Gtk::ALIGN_START);
    hint->set_valign(Gtk::ALIGN_START);
    hint->set_margin_start(16);
    hint->set_margin_top(12);
    hint->set_line_wrap(true);
    hint->set_xalign(0);
    addClass(*hint, "text-area-hint");
    root->add_overlay(*hint);
    // Pass-through lets clicks on the hint reach the text view beneath it.
    root->set_overlay_pass_through(*hint, true);
    view->get_buffer()->signal_changed().connect(
        [hint, buffer = view->get_buffer()] { hint->set_visible(buffer->size() == 0); });
  }
};

Task<std::optional<std::string>> askObjectionText(Gtk::Widget& from) {
  ObjectionField field;
  field.root->set_margin_top(16);
  // The string is shared because the action callback is stored in the dialog spec and runs before
  // `showDialog` returns; both the callback and the coroutine read the same string.
  auto text = std::make_shared<std::string>();
  auto buffer = field.view->get_buffer();
  DialogSpec<bool> dialog;
  dialog.title = "Natijaga e'tiroz";
  dialog.content = field.root;
  // The cancel action carries no result, so choosing it ends like closing the dialog.
  dialog.actions.push_back({"Bekor qilish", std::nullopt});
  dialog.actions.push_back({"Yuborish", true, ActionStyle::filled, [text, buffer] {
                              *text = trimmed(buffer->get_text());
                              return true;
                            }});
  std::optional<bool> sent = co_await showDialog(from, std::move(dialog));
  if (!sent) co_return std::nullopt;
  // The returned text may be empty or short; the caller checks the minimum length.
  co_return *text;
}

}  // namespace vm
