// The keyboard over the frame: Ctrl+W and Escape close dialogs and sheets,
// Enter presses the default action of a form or dialog, F5 and Ctrl+R reload
// a loaded view, and F1 or Ctrl+? lists the shortcuts.

#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "core/widgets/async_view.h"
#include "features/shell/shortcuts_dialog.h"
#include "toolkit/app_button.h"
#include "toolkit/default_action.h"
#include "toolkit/dialogs.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/text_field.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

struct KeyCase {
  const char* what;
  guint key;
  GdkModifierType state;
};
const GdkModifierType kNone = GdkModifierType(0);

// A small form: two fields, the second with an Enter of its own, and a send button.
class FormScreen : public Screen {
 public:
  FormScreen() : Screen("Shakl") {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
    name = Gtk::manage(new TextField("Ism"));
    code = Gtk::manage(new TextField("Kod"));
    code->signalActivate().connect([this] { ++codeEnters; });
    send = Gtk::manage(new AppButton(AppButton::Kind::filled, "Yuborish", "", [this] { ++sent; }));
    markDefaultAction(*send);
    box->pack_start(*name, Gtk::PACK_SHRINK);
    box->pack_start(*code, Gtk::PACK_SHRINK);
    box->pack_start(*send, Gtk::PACK_SHRINK);
    setBody(*box);
    box->show_all();
  }
  TextField* name;
  TextField* code;
  AppButton* send;
  int sent = 0, codeEnters = 0;
};

TEST(KeyboardTest, CtrlWAndEscapeCloseDialogsAndSheets) {
  ScreenHarness h;
  (void)h.navigator().push(new Screen("Ikkinchi"));
  settle(300);
  const KeyCase keys[] = {{"Ctrl+W", GDK_KEY_w, GDK_CONTROL_MASK}, {"Escape", GDK_KEY_Escape, kNone}};
  for (const auto& k : keys) {
    for (bool sheet : {false, true}) {
      auto* label = Gtk::manage(new Gtk::Label("Tarkib"));
      auto closed = sheet ? showBottomSheet(h.frame(), label, ModalAnswer<bool>())
                          : showDialog(h.frame(), {"Savol", "Davom etasizmi?", nullptr, {{"Ha", true}}});
      settle();
      ASSERT_EQ(h.frame().modalCount(), 1u) << k.what;
      pressKey(h.window(), k.key, k.state);
      EXPECT_EQ(h.frame().modalCount(), 0u) << k.what << (sheet ? " sheet" : " dialog");
      ASSERT_TRUE(pumpFor([&] { return closed.done(); }));
      EXPECT_FALSE(closed.value().has_value()) << k.what;
      // Only the modal went; the screen under it stays.
      EXPECT_EQ(h.navigator().depth(), 2u) << k.what;
    }
  }
  // A dialog that may not be dismissed stays, whatever is pressed.
  DialogSpec locked{"Kuting", "", nullptr, {{"Yaxshi", true}}, false};
  (void)showDialog(h.frame(), locked);
  settle();
  for (const auto& k : keys) pressKey(h.window(), k.key, k.state);
  EXPECT_EQ(h.frame().modalCount(), 1u);
  EXPECT_EQ(h.navigator().depth(), 2u);
}

TEST(KeyboardTest, CtrlWWithNothingOpenLeavesTheScreen) {
  ScreenHarness h;
  (void)h.navigator().push(new Screen("Ikkinchi"));
  settle(300);
  pressKey(h.window(), GDK_KEY_w, GDK_CONTROL_MASK);
  EXPECT_EQ(h.navigator().depth(), 2u);
}

TEST(KeyboardTest, EnterPressesTheDialogsLeadingAction) {
  ScreenHarness h;
  struct Case {
    const char* what;
    std::vector<DialogAction<std::string>> actions;
    bool focusElsewhere;  // the focus moved off the buttons before Enter
    std::string want;     // the result Enter closes it with
  };
  const DialogAction<std::string> cancel{"Bekor qilish", std::string("no")};
  const std::vector<Case> cases = {
      {"filled last", {cancel, {"Ha", std::string("yes"), ActionStyle::filled}}, false, "yes"},
      {"filled, focus elsewhere", {cancel, {"Ha", std::string("yes"), ActionStyle::filled}}, true, "yes"},
      // Going ahead cannot be undone: Enter holds back.
      {"destructive", {cancel, {"O'chirish", std::string("del"), ActionStyle::destructive}}, false, "no"},
      {"destructive, focus elsewhere",
       {cancel, {"O'chirish", std::string("del"), ActionStyle::destructive}}, true, "no"},
      // With no leading action the first button has the focus, and Enter is its press.
      {"only text actions", {cancel, {"Yopish", std::string("close")}}, false, "no"},
  };
  for (const auto& c : cases) {
    auto closed = showDialog(h.frame(), DialogSpec<std::string>{"Savol", "Davom etasizmi?", nullptr, c.actions});
    settle();
    if (c.focusElsewhere) h.window().unset_focus();
    pressKey(h.window(), GDK_KEY_Return);
    ASSERT_TRUE(pumpFor([&] { return closed.done(); })) << c.what;
    EXPECT_EQ(closed.value(), c.want) << c.what;
    settle(250);
  }
  // The irreversible action is reached by Tab, then pressed on purpose.
  auto deliberate = showDialog(h.frame(), DialogSpec<std::string>{"Savol", "", nullptr,
                                           {cancel, {"O'chirish", std::string("del"), ActionStyle::destructive}}});
  settle();
  pressKey(h.window(), GDK_KEY_Tab);
  pressKey(h.window(), GDK_KEY_Return);
  ASSERT_TRUE(pumpFor([&] { return deliberate.done(); }));
  EXPECT_EQ(deliberate.value(), "del");
  settle(250);
  // With only text actions and the focus off them, Enter does nothing.
  auto open = showDialog(h.frame(), DialogSpec<std::string>{"Savol", "", nullptr, {cancel}});
  settle();
  h.window().unset_focus();
  pressKey(h.window(), GDK_KEY_Return);
  settle(300);
  EXPECT_FALSE(open.done());
}

TEST(KeyboardTest, EnterInAFieldSubmitsTheFormUnlessTheFieldTakesIt) {
  ScreenHarness h;
  auto* form = h.open(new FormScreen());
  submit(form->name->entry());
  EXPECT_EQ(form->sent, 1);
  // A field with an Enter of its own keeps it.
  submit(form->code->entry());
  EXPECT_EQ(form->codeEnters, 1);
  EXPECT_EQ(form->sent, 1);
  // A busy or disabled action is not pressed again.
  form->send->setBusy(true);
  submit(form->name->entry());
  form->send->setBusy(false);
  form->send->set_sensitive(false);
  submit(form->name->entry());
  EXPECT_EQ(form->sent, 1);
  form->send->set_sensitive(true);
  // Enter with the focus nowhere in particular submits too, and only while no dialog is over the form.
  h.window().unset_focus();
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_EQ(form->sent, 2);
  (void)showBottomSheet(h.frame(), Gtk::manage(new Gtk::Label("Tarkib")));
  settle();
  h.window().unset_focus();
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_EQ(form->sent, 2);
}

// A screen over a load it counts; each load runs until the test settles it.
class LoadScreen : public Screen {
 public:
  explicit LoadScreen(bool reloadsShown) : Screen("Yuklash") {
    view = Gtk::manage(new AsyncView<int>(
        Task<int>(), [](const int& n) { return Gtk::manage(new Gtk::Label("Qiymat " + std::to_string(n))); },
        [this] { load(); }));
    view->setReloadsShownOnKey(reloadsShown);
    setBody(*view);
    load();
  }
  void load() {
    ++loads;
    answer = TaskSource<int>();
    view->setFuture(answer.task());
  }
  AsyncView<int>* view;
  TaskSource<int> answer;
  int loads = 0;
};

TEST(KeyboardTest, ReloadKeysReloadALoadedView) {
  const KeyCase keys[] = {{"F5", GDK_KEY_F5, kNone}, {"Ctrl+R", GDK_KEY_r, GDK_CONTROL_MASK}};
  for (const auto& k : keys) {
    ScreenHarness h;
    auto* screen = h.open(new LoadScreen(true));
    // While the first load runs, the key starts no second one.
    pressKey(h.window(), k.key, k.state);
    EXPECT_EQ(screen->loads, 1) << k.what;
    screen->answer.setError(std::make_exception_ptr(std::runtime_error("tarmoq")));
    settle();
    ASSERT_EQ(screen->view->state(), AsyncViewBase::State::failed) << k.what;
    pressKey(h.window(), k.key, k.state);
    EXPECT_EQ(screen->loads, 2) << k.what << " after a failure";
    screen->answer.setValue(7);
    settle();
    pressKey(h.window(), k.key, k.state);
    EXPECT_EQ(screen->loads, 3) << k.what << " over shown content";
    // Not while a dialog is over it, nor from a screen below.
    screen->answer.setValue(8);
    (void)showDialog(h.frame(), {"Savol", "", nullptr, {{"Ha", true}}});
    settle();
    pressKey(h.window(), k.key, k.state);
    h.frame().dismissTopModal();
    settle(250);
    (void)h.navigator().push(new Screen("Boshqa"));
    settle(300);
    pressKey(h.window(), k.key, k.state);
    EXPECT_EQ(screen->loads, 3) << k.what;
  }
}

TEST(KeyboardTest, ReloadKeysLeaveAFormAsTypedButRetryItsFailedLoad) {
  ScreenHarness h;
  auto* screen = h.open(new LoadScreen(false));
  screen->answer.setValue(1);
  settle();
  pressKey(h.window(), GDK_KEY_F5);
  EXPECT_EQ(screen->loads, 1);
  screen->load();
  screen->answer.setError(std::make_exception_ptr(std::runtime_error("tarmoq")));
  settle();
  pressKey(h.window(), GDK_KEY_F5);
  EXPECT_EQ(screen->loads, 3);
}

// A list on a tab: the screen on top is the one holding the tabs, not the list's own.
TEST(KeyboardTest, ReloadKeysReachAListInsideATab) {
  ScreenHarness h;
  int refreshes = 0;
  auto* tabs = Gtk::manage(new Gtk::Stack());
  auto* other = Gtk::manage(new Screen("Boshqa"));
  auto* page = Gtk::manage(new Screen("Ro'yxat"));
  auto* list = Gtk::manage(new PullToRefresh([&]() -> Task<void> {
    ++refreshes;
    return readyTask();
  }));
  list->setContent(*Gtk::manage(new Gtk::Label("Qator")));
  page->setBody(*list);
  tabs->add(*page, "list");
  tabs->add(*other, "other");
  auto* shell = new Screen("Qobiq");
  shell->setBody(*tabs);
  tabs->show_all();
  h.open(shell);
  tabs->set_visible_child("list");
  settle();
  pressKey(h.window(), GDK_KEY_F5);
  EXPECT_EQ(refreshes, 1);
  // On another tab the list is not reloaded.
  tabs->set_visible_child("other");
  settle(300);
  pressKey(h.window(), GDK_KEY_r, GDK_CONTROL_MASK);
  EXPECT_EQ(refreshes, 1);
}

TEST(KeyboardTest, F1AndCtrlQuestionListTheShortcuts) {
  ScreenHarness h;
  installShortcutsList(h.frame());
  const KeyCase keys[] = {{"F1", GDK_KEY_F1, kNone},
                          {"Ctrl+?", GDK_KEY_question, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)}};
  for (const auto& k : keys) {
    pressKey(h.window(), k.key, k.state);
    settle();
    EXPECT_NE(findText(h.frame(), "Klaviatura yorliqlari"), nullptr) << k.what;
    // Asked again while it shows: still one.
    pressKey(h.window(), k.key, k.state);
    EXPECT_EQ(h.frame().modalCount(), 1u) << k.what;
    pressKey(h.window(), GDK_KEY_w, GDK_CONTROL_MASK);
    settle(250);
    EXPECT_EQ(h.frame().modalCount(), 0u) << k.what;
  }
  // Every shortcut the frame and the shell answer is on the list.
  std::vector<std::string> keysShown;
  for (const auto& g : shortcutGroups())
    for (const auto& r : g.rows) keysShown.insert(keysShown.end(), r.keys.begin(), r.keys.end());
  for (const char* key : {"Esc", "Alt+←", "F5", "Ctrl+R", "F1", "Ctrl+?", "Ctrl+1", "Ctrl+5", "Enter", "Ctrl+W"})
    EXPECT_NE(std::find(keysShown.begin(), keysShown.end(), key), keysShown.end()) << key;
}

TEST(KeyboardTest, ShortcutsListInBothThemes) {
  ScreenHarness h;
  installShortcutsList(h.frame());
  for (bool dark : {false, true}) {
    applyTheme(dark);
    pressKey(h.window(), GDK_KEY_F1);
    lookOver(h.window(), "shortcuts", dark);
    pressKey(h.window(), GDK_KEY_Escape);
    settle(250);
  }
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
