// The keyboard over the frame: Ctrl+W and Escape close dialogs and sheets,
// Enter presses the default action of a form or dialog, F5 and Ctrl+R reload
// a loaded view, and F1 or Ctrl+? lists the shortcuts. Every accelerator of the
// key map does its action on the screen that owns it, and the list shows
// exactly the accelerators the map holds.

#include <gtest/gtest.h>

#include "app/keys.h"
#include "app/theme/app_theme.h"
#include "core/widgets/async_view.h"
#include "features/contests/runner.h"
#include "features/contests/test_session_page.h"
#include "features/profile/profile_edit_page.h"
#include "features/shell/home_shell.h"
#include "features/shell/shortcuts_dialog.h"
#include "support/temp_dir.h"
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
  for (const auto& g : shortcutGroups(h.frame().keys()))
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

// ---- Every accelerator of the map, on the screen that owns it

// A test of nine choices, then a second question: every digit has an option.
Json nineOptions() {
  Json options = Json::array();
  for (int i = 1; i <= 9; ++i) options.push_back({{"id", 500 + i}, {"text", "Variant " + std::to_string(i)}});
  return Json{{"session", {{"id", 9}, {"seconds_per_question", 60}}},
              {"questions", {{{"id", 50}, {"text", "Savol"}, {"options", options}},
                             {{"id", 51}, {"text", "Keyingi savol matni"}, {"options", options}}}}};
}

// The number in "screen.tab(3)"; 0 without one.
int targetOf(const std::string& action) {
  const auto open = action.find('(');
  return open == std::string::npos ? 0 : std::stoi(action.substr(open + 1));
}

std::string actionName(const std::string& action) { return action.substr(0, action.find('(')); }

// Builds the scene an action shows its effect in, and returns what holds once it ran.
using Scene = std::function<std::function<bool()>(ScreenHarness&, int target)>;

TestSessionPage* openTest(ScreenHarness& h, const std::string& journals) {
  h.server.on("GET", "/api/v1/sessions/9", ScriptedResponse::json(200, nineOptions()));
  h.server.on("POST", "/api/v1/sessions/9/answer", ScriptedResponse::json(200, Json::object()));
  TestSession session;
  session.id = 9;
  auto* page = h.open(new TestSessionPage({h.repository, h.repository}, session, RetryPolicy{1, 20}, journals));
  EXPECT_TRUE(h.until([&] { return page->runner() != nullptr; }));
  return page;
}

TEST(Shortcuts, EveryAcceleratorDoesItsActionOnTheScreenThatOwnsIt) {
  TempDir state;
  const std::string journals = state.file("answers");
  const std::map<std::string, Scene> scenes = {
      {"frame.back",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         (void)h.navigator().push(new Screen("Ikkinchi"));
         settle(300);
         return [&h] { return h.navigator().depth() == 1u; };
       }},
      {"frame.close",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         (void)showDialog(h.frame(), {"Savol", "Davom etasizmi?", nullptr, {{"Ha", true}}});
         settle();
         return [&h] { return h.frame().modalCount() == 0u && h.navigator().depth() == 1u; };
       }},
      {"frame.reload",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         auto* screen = h.open(new LoadScreen(true));
         screen->answer.setValue(1);
         settle();
         return [screen] { return screen->loads == 2; };
       }},
      {"frame.shortcuts",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         installShortcutsList(h.frame());
         return [&h] { return findText(h.frame(), "Klaviatura yorliqlari") != nullptr; };
       }},
      {"frame.submit",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         auto* form = h.open(new FormScreen());
         h.window().unset_focus();
         return [form] { return form->sent == 1; };
       }},
      {"screen.tab",
       [](ScreenHarness& h, int target) -> std::function<bool()> {
         auto* shell = h.open(new HomeShell(h.repository, h.services));
         // Start from another tab than the one the key asks for.
         press(*findButton(*shell, target == 2 ? "Asosiy" : "Davomat"));
         return [shell, target] { return shell->selectedIndex() == target - 1; };
       }},
      {"screen.save",
       [](ScreenHarness& h, int) -> std::function<bool()> {
         h.server.on("GET", "/api/v1/profile",
                     ScriptedResponse::json(200, {{"profile", {{"name", "Dilnoza Karimova"}, {"email", "d@velmora.uz"}}}}));
         h.server.on("PATCH", "/api/v1/profile", ScriptedResponse::raw(200, "", "application/json"));
         auto* page = h.open(new ProfileEditPage(h.repository));
         EXPECT_TRUE(h.until([page] { return page->form() != nullptr; }));
         return [&h] { return h.message() == "Saqlandi (qoralama)"; };
       }},
      {"screen.choose",
       [&journals](ScreenHarness& h, int target) -> std::function<bool()> {
         auto* page = openTest(h, journals);
         return [page, target] {
           auto it = page->runner()->chosen().find(50);
           return it != page->runner()->chosen().end() && it->second == 500 + target;
         };
       }},
      {"screen.next",
       [&journals](ScreenHarness& h, int) -> std::function<bool()> {
         auto* page = openTest(h, journals);
         press(*findText(*page, "Variant 3"));
         return [page] { return page->runner()->position() == 1u; };
       }},
  };
  ScreenHarness probe;
  for (const KeyBinding& b : probe.frame().keys().bindings()) {
    auto scene = scenes.find(actionName(b.action));
    if (scene == scenes.end()) {
      ADD_FAILURE() << b.action << " has no scene in this table";
      continue;
    }
    for (const std::string& accel : b.accels) {
      ScreenHarness h;
      auto done = scene->second(h, targetOf(b.action));
      EXPECT_FALSE(done()) << b.action << " " << accel << ": holds before the key";
      guint key = 0;
      GdkModifierType mods = GdkModifierType(0);
      gtk_accelerator_parse(accel.c_str(), &key, &mods);
      pressKey(h.window(), key, mods);
      EXPECT_TRUE(h.until(done, 3000)) << b.action << " " << accel;
    }
  }
}

// A key the screen owns waits for the field with the focus: a digit typed there is text.
TEST(Shortcuts, AFocusedFieldTakesItsKeysFirst) {
  ScreenHarness h;
  auto* form = h.open(new FormScreen());
  std::vector<int> chosen;
  form->addNumberedKeyAction("choose", [&](int place) { chosen.push_back(place); });
  form->name->entry().grab_focus();
  typeKeys(h.window(), "37");
  EXPECT_EQ(form->name->text(), "37");
  EXPECT_TRUE(chosen.empty());
  h.window().unset_focus();
  pressKey(h.window(), GDK_KEY_3);
  EXPECT_EQ(chosen, std::vector<int>{3});
  // Nor while a dialog is over the screen.
  (void)showDialog(h.frame(), {"Savol", "", nullptr, {{"Ha", true}}});
  settle();
  pressKey(h.window(), GDK_KEY_4);
  EXPECT_EQ(chosen, std::vector<int>{3});
}

// The rows of the open list: each row's text and its key caps, and the headings.
struct ListedKeys {
  std::vector<std::string> headings;
  std::map<std::string, std::vector<std::string>> rows;
};

ListedKeys listedKeys(Gtk::Widget& list) {
  ListedKeys out;
  auto hasClass = [](Gtk::Widget& w, const char* c) { return w.get_style_context()->has_class(c); };
  for (Gtk::Widget* w : findAll(list, [&](Gtk::Widget& w) { return hasClass(w, "shortcut-heading"); }))
    out.headings.push_back(static_cast<Gtk::Label*>(w)->get_text());
  for (Gtk::Widget* w : findAll(list, [&](Gtk::Widget& w) { return hasClass(w, "shortcut-row"); })) {
    auto children = static_cast<Gtk::Box*>(w)->get_children();
    auto& caps = out.rows[static_cast<Gtk::Label*>(children.front())->get_text()];
    for (Gtk::Widget* c : children)
      if (hasClass(*c, "key-cap")) caps.push_back(static_cast<Gtk::Label*>(c)->get_text());
  }
  return out;
}

TEST(Shortcuts, TheListShowsEveryAcceleratorOfTheMapAndNoOtherKey) {
  ScreenHarness h;
  installShortcutsList(h.frame());
  pressKey(h.window(), GDK_KEY_F1);
  settle();
  ASSERT_EQ(h.frame().modalCount(), 1u);
  ListedKeys listed = listedKeys(h.frame());
  ListedKeys registered;
  for (const KeyBinding& b : h.frame().keys().bindings()) {
    if (std::find(registered.headings.begin(), registered.headings.end(), b.section) == registered.headings.end())
      registered.headings.push_back(b.section);
    for (const auto& accel : b.accels) registered.rows[b.label].push_back(keyCapText(accel));
  }
  EXPECT_EQ(listed.headings, registered.headings);
  EXPECT_EQ(listed.rows, registered.rows);
  // The caps read as the keyboard's own: these are the ones users look for.
  EXPECT_EQ(listed.rows["Orqaga qaytish"], (std::vector<std::string>{"Esc", "Alt+←"}));
  EXPECT_EQ(listed.rows["Klaviatura yorliqlari"], (std::vector<std::string>{"F1", "Ctrl+?"}));
  EXPECT_EQ(listed.rows["Yuborish"], (std::vector<std::string>{"Enter"}));
}

// The list is taller than some windows: there it scrolls, and "Yopish" stays in reach.
TEST(Shortcuts, InALowWindowTheListScrollsAndItsCloseButtonStaysInView) {
  ScreenHarness h;
  installShortcutsList(h.frame());
  h.window().resize(1280, 480);
  settle(200);
  ASSERT_LT(h.frame().get_allocated_height(), 500);
  pressKey(h.window(), GDK_KEY_F1);
  settle();
  auto* close = findButton(h.frame(), "Yopish");
  ASSERT_NE(close, nullptr);
  int x = 0, y = 0;
  ASSERT_TRUE(close->translate_coordinates(h.frame(), 0, 0, x, y));
  EXPECT_GE(y, 0);
  EXPECT_LE(y + close->get_allocated_height(), h.frame().get_allocated_height());
  // The last row can be scrolled to.
  auto* last = findText(h.frame(), "Keyingi savol");
  ASSERT_NE(last, nullptr);
  auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(last->get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  ASSERT_NE(scroller, nullptr);
  auto adj = scroller->get_vadjustment();
  EXPECT_GT(adj->get_upper(), adj->get_page_size());
}

TEST(Shortcuts, KeyMapMatchesByTheKeyAndItsModifiers) {
  KeyMap keys;
  keys.set({{"frame.reload", {"F5", "<Control>r"}, "Yangilash", "Umumiy"},
            {"screen.choose(3)", {"3"}, "Tanlash", "Test"},
            {"frame.submit", {"Return"}, "Yuborish", "Umumiy"},
            {"screen.shifted", {"<Control><Shift>z"}, "Qaytarish", "Umumiy"}});
  struct Case {
    const char* what;
    guint key;
    guint state;
    const char* action;  // null: no binding
  };
  const Case cases[] = {
      {"F5", GDK_KEY_F5, 0, "frame.reload"},
      {"Ctrl+R", GDK_KEY_r, GDK_CONTROL_MASK, "frame.reload"},
      {"Ctrl+Shift+R: Shift is free", GDK_KEY_R, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "frame.reload"},
      {"R alone", GDK_KEY_r, 0, nullptr},
      {"Ctrl+Alt+R", GDK_KEY_r, GDK_CONTROL_MASK | GDK_MOD1_MASK, nullptr},
      {"3", GDK_KEY_3, 0, "screen.choose(3)"},
      {"3 on the number pad", GDK_KEY_KP_3, 0, "screen.choose(3)"},
      {"Ctrl+3", GDK_KEY_3, GDK_CONTROL_MASK, nullptr},
      {"Enter on the number pad", GDK_KEY_KP_Enter, 0, "frame.submit"},
      {"Ctrl+Shift+Z needs its Shift", GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "screen.shifted"},
      {"Ctrl+Z", GDK_KEY_z, GDK_CONTROL_MASK, nullptr},
      {"Num Lock is no modifier", GDK_KEY_F5, GDK_MOD2_MASK, "frame.reload"},
  };
  // A copy answers from its own bindings.
  const KeyMap copied = keys;
  keys.set({});
  for (const auto& c : cases) {
    GdkEventKey ev{};
    ev.type = GDK_KEY_PRESS;
    ev.keyval = c.key;
    ev.state = c.state;
    auto found = copied.matching(&ev);
    if (!c.action) {
      EXPECT_TRUE(found.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0]->action, c.action) << c.what;
  }
}

}  // namespace
}  // namespace vm::test
