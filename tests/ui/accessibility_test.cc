// What a screen reader and a keyboard user meet. The accessibility objects are
// read in process (the tests run with NO_AT_BRIDGE=1: nothing goes to a bus).

#include <gtest/gtest.h>

#include <functional>

#include "app/app_config_store.h"
#include "app/routes.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_card.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/auth/reset_password_page.h"
#include "features/shell/home_shell.h"
#include "support/wait_for.h"
#include "toolkit/app_button.h"
#include "toolkit/accessible.h"
#include "toolkit/icon_button.h"
#include "toolkit/progress_ring.h"
#include "toolkit/text_field.h"
#include "demo_state.h"
#include "routes/routes.h"
#include "server.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/presses.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// The accessible object GTK keeps for the widget; it is returned without a new reference, so none
// of the helpers below unref it.
AtkObject* acc(Gtk::Widget& w) { return gtk_widget_get_accessible(w.gobj()); }
// ATK gives a null name when none is set; it is mapped to an empty string so a std::string is
// never built from a null pointer and tests can compare against "".
std::string nameOf(Gtk::Widget& w) {
  const char* n = atk_object_get_name(acc(w));
  return n ? n : "";
}
// Same null-to-empty rule as nameOf; the tests use it to read a field's error line, which is the
// description while an error is shown and "" otherwise.
std::string descriptionOf(Gtk::Widget& w) {
  const char* d = atk_object_get_description(acc(w));
  return d ? d : "";
}
AtkRole roleOf(Gtk::Widget& w) { return atk_object_get_role(acc(w)); }
bool hasState(Gtk::Widget& w, AtkStateType state) {
  // The state set comes back with its own reference, so it is released before the answer is
  // returned; reading the flag first keeps the bool valid after the unref.
  AtkStateSet* set = atk_object_ref_state_set(acc(w));
  bool has = atk_state_set_contains_state(set, state);
  g_object_unref(set);
  return has;
}

// Names of the shown objects of `role` below `root`, in tree order.
void collectNames(AtkObject* obj, AtkRole role, std::vector<std::string>& out) {
  // Objects backed by a widget are dropped, with their whole subtree, when the widget is gone or
  // not mapped, so hidden stack pages or unshown parts never count. Objects with no widget behind
  // them are still walked.
  if (GTK_IS_ACCESSIBLE(obj)) {
    GtkWidget* w = gtk_accessible_get_widget(GTK_ACCESSIBLE(obj));
    if (!w || !gtk_widget_get_mapped(w)) return;
  }
  // The name is pushed when the role matches, before the children are visited, so the list is in
  // depth-first pre-order. That is the order the tests compare, e.g. the eye button inside the
  // password field comes before the buttons under it.
  if (atk_object_get_role(obj) == role) out.push_back(atk_object_get_name(obj) ? atk_object_get_name(obj) : "");
  // Each child is fetched with a new reference and released after the recursion returns, so a walk
  // leaves no references behind.
  for (int i = 0; i < atk_object_get_n_accessible_children(obj); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(obj, i);
    collectNames(child, role, out);
    g_object_unref(child);
  }
}
// Walks from the root's accessible object; the root itself is counted if it has the role and is
// mapped.
std::vector<std::string> namesOf(Gtk::Widget& root, AtkRole role) {
  std::vector<std::string> out;
  collectNames(acc(root), role, out);
  return out;
}

// Matches substrings, not whole names: a label named "person" or "a person icon" both make the
// check for the word "person" true.
bool contains(const std::vector<std::string>& all, const std::string& part) {
  for (const auto& s : all)
    if (s.find(part) != std::string::npos) return true;
  return false;
}

// A vertical box with 8 px spacing; every child is handed over with Gtk::manage, so it is freed
// with the box. The box itself is not managed here: the caller places it in a TestWindow or
// another box that takes it.
Gtk::Box* boxOf(std::initializer_list<Gtk::Widget*> children) {
  auto* box = new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8);
  for (auto* c : children) box->pack_start(*Gtk::manage(c), Gtk::PACK_SHRINK);
  return box;
}

// The kit's check: each fault a reader would meet is found, and the toolkit's
// own widgets pass it as they are built.
TEST(AccessibilityCheck, FindsWhatAReaderWouldMissAndPassesTheToolkit) {
  // `build` makes a new widget each time so no case shares widgets with another; `problem` is
  // looked for only inside the first problem reported.
  struct Case {
    const char* what;
    std::function<Gtk::Widget*()> build;
    const char* problem;  // a part of the first problem found; nullptr: none
  };
  // Cases with a problem must be caught with that wording; cases with nullptr, built from the
  // toolkit's own widgets, must raise no problem at all.
  const Case cases[] = {
      {"an icon alone in a plain button",
       [] {
         // A plain Gtk::Button that holds only an icon gets no text to be read by, which the check
         // must report as an unnamed control.
         auto* b = new Gtk::Button();
         b->add(*Gtk::manage(new Icon("close", 24)));
         return b;
       },
       "a control without a name"},
      {"an entry with no name", [] { return new Gtk::Entry(); }, "a control without a name"},
      {"an icon's word shown as a label", [] { return boxOf({new Icon("person", 22), new Gtk::Label("person")}); },
       "the icon word 'person' read as its name"},
      {"an icon's word as a tooltip",
       [] {
         // The button has its own label; the tooltip then makes an icon word its description,
         // which is what the check must flag.
         auto* b = new AppButton(AppButton::Kind::text, "Yopish", "close_rounded");
         b->set_tooltip_text("close");
         return b;
       },
       "the icon word 'close' read as its description"},
      {"a label drawn in the icon font",
       [] {
         auto* l = new Gtk::Label();
         // The label's text is an ordinary word, but the markup draws it in the icon font, so a
         // reader would hear the word while the eye sees an icon.
         l->set_markup("<span font_family=\"Material Icons\">home</span>");
         return l;
       },
       "draws an icon word"},
      {"buttons with an icon and a label", [] {
         return boxOf({new AppButton(AppButton::Kind::filled, "Saqlash", "check_circle"),
                       new AppButton(AppButton::Kind::outlined, "OneID orqali kirish", "badge")});
       }, nullptr},
      {"an icon button", [] { return new IconButton("close", "Yopish"); }, nullptr},
      {"text fields", [] {
         // One field is put into its error state so that the error line is checked too, not only a
         // fresh field.
         auto* failing = new TextField("Email", {.icon = "mail"});
         failing->setError(std::string("Email manzili noto'g'ri"));
         return boxOf({new TextField("Parol", {.icon = "lock", .password = true}), failing,
                       new TextField("Izlash", {.icon = "search", .hintOnly = true})});
       }, nullptr},
      {"a box read as a button, with nothing to press it",
       [] {
         // An event box given the push-button role and a name, but no action to press it; the role
         // alone is what the check must see through.
         auto* box = new Gtk::EventBox();
         box->add(*Gtk::manage(new Gtk::Label("Batafsil")));
         setAccessibleRole(*box, ATK_ROLE_PUSH_BUTTON);
         setAccessibleName(*box, "Batafsil");
         return box;
       },
       "a button without the action that presses it"},
      {"a busy plain button that still takes presses",
       [] {
         // remove() drops the plain button's own label, and a box with a running ring is put in
         // its place, while the button stays sensitive and pressable.
         auto* b = new Gtk::Button("Kirish");
         auto* ring = new ProgressRing(18, 2);
         ring->start();
         auto* box = boxOf({new Gtk::Label("Kirish"), ring});
         b->remove();
         b->add(*Gtk::manage(box));
         setAccessibleName(*b, "Kirish");
         return b;
       },
       "a busy button still takes presses"},
      {"a pressable card", [] {
         // A card built with a press handler; it is expected to pass, and a later test shows it is
         // read as a button named by its title label.
         return new AppCard(boxOf({new Gtk::Label("Davomat tarixi"), new Icon("chevron_right", 24)}), 16, [] {});
       }, nullptr},
      {"a busy button", [] {
         // The toolkit's button marked busy must pass, unlike the plain button above that was made
         // to look busy by hand.
         auto* b = new AppButton(AppButton::Kind::filled, "Kirish");
         b->setBusy(true);
         return b;
       }, nullptr},
      {"a long scrolled column of fields and cards", [] {
         // Thirty fields and thirty cards in a scroller that scrolls only vertically; the whole
         // column must raise no problem.
         auto* column = new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8);
         for (int i = 0; i < 30; ++i) {
           column->pack_start(*Gtk::manage(new TextField("Maydon " + std::to_string(i + 1), {.icon = "mail"})),
                              Gtk::PACK_SHRINK);
           column->pack_start(*Gtk::manage(new AppCard(new Gtk::Label("Karta " + std::to_string(i + 1)), 16, [] {})),
                              Gtk::PACK_SHRINK);
         }
         auto* scroller = new Gtk::ScrolledWindow();
         scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
         scroller->add(*Gtk::manage(column));
         return scroller;
       }, nullptr},
  };
  for (const Case& c : cases) {
    // Each case gets its own TestWindow, so widgets from one case cannot affect the next; settle()
    // runs before the check reads the tree.
    TestWindow win(c.build());
    settle();
    auto problems = accessibilityProblems(*win.window);
    if (!c.problem) {
      // A failure names the case and quotes the first problem found.
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
      continue;
    }
    // ASSERT_FALSE ends the test here, because the next line reads front(), which would be
    // undefined on an empty list.
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.what << ": " << problems.front();
  }
}

// The login page over the scripted service, opened signed out. Its entries are found by text, and
// focus is read from the harness window.
struct LoginReadTest : ::testing::Test {
  ScreenHarness h;
  LoginPage* page = nullptr;
  void SetUp() override {
    // The token store is a shared instance: it is cleared before the page opens so the page starts
    // signed out, and cleared again in TearDown so later tests start the same way.
    waitFor(TokenStore::instance().clear());
    AppConfigData config;
    // A configuration with a OneID address is set; the button list below expects the OneID button.
    config.oneidUrl = "https://id.egov.uz/oauth";
    AppConfigStore::instance().setConfig(config);
    // Only /test-root and /home are routed: a successful sign-in must land on /home, which the
    // keyboard test waits for.
    h.navigator().setRoutes({{"/test-root", [] { return new Screen("Test"); }},
                             {"/home", [] { return new Screen("Uy"); }}});
    page = h.open(new LoginPage(h.repository, h.services));
  }
  void TearDown() override {
    // Config goes back to none so that later tests see the unconfigured state.
    AppConfigStore::instance().setConfig(std::nullopt);
    waitFor(TokenStore::instance().clear());
  }
  // Entries are found by the text passed to findEntry, which differs from their accessible names
  // "Login yoki email" and "Parol" checked below.
  Gtk::Entry& loginEntry() { return *findEntry(*page, std::string("familiya.ism yoki ") + LoginPage::kExampleEmail); }
  Gtk::Entry& passwordEntry() { return *findEntry(*page, "Parolingiz"); }
  // Null when nothing in the window holds the focus.
  Gtk::Widget* focused() { return h.window().get_focus(); }
};

TEST_F(LoginReadTest, ControlsAreReadByTheirTextsAndIconsNotAtAll) {
  // The order comes from collectNames' tree walk: the eye toggle inside the password field comes
  // first, then the link, the sign-in button and the OneID button.
  auto buttons = namesOf(*page, ATK_ROLE_PUSH_BUTTON);
  EXPECT_EQ(buttons, (std::vector<std::string>{"Parolni ko'rsatish", "Parolni unutdingizmi?", "Kirish",
                                               "OneID orqali kirish"}));
  // Fields by the captions above them, not by their hints.
  EXPECT_EQ(namesOf(*page, ATK_ROLE_TEXT), std::vector<std::string>{"Login yoki email"});
  EXPECT_EQ(namesOf(*page, ATK_ROLE_PASSWORD_TEXT), std::vector<std::string>{"Parol"});
  // No label may be read as an icon word; since contains matches substrings, a label that merely
  // includes one of these words also fails.
  auto labels = namesOf(*page, ATK_ROLE_LABEL);
  for (const char* word : {"badge", "person", "lock", "cloud_done", "visibility"})
    EXPECT_FALSE(contains(labels, word)) << word;
  // expectAccessible returns the problems found over the whole window; an empty list means none.
  EXPECT_TRUE(expectAccessible(h.window()).empty());
}

TEST_F(LoginReadTest, EyeToggleSaysWhatItWillDo) {
  // The eye is the IconButton whose name starts with "Parolni"; find(...) == 0 is a prefix test.
  auto* eye = dynamic_cast<IconButton*>(findAll(*page, [](Gtk::Widget& w) {
                                          return dynamic_cast<IconButton*>(&w) && nameOf(w).find("Parolni") == 0;
                                        }).front());
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(nameOf(*eye), "Parolni ko'rsatish");
  // Each press flips both the accessible name and the tooltip between the show and hide wording; a
  // second press brings back the first name.
  press(*eye);
  EXPECT_EQ(nameOf(*eye), "Parolni yashirish");
  EXPECT_EQ(eye->get_tooltip_text(), "Parolni yashirish");
  press(*eye);
  EXPECT_EQ(nameOf(*eye), "Parolni ko'rsatish");
  // It cannot take focus, so Tab goes past it; the tab-order test below depends on that.
  EXPECT_FALSE(eye->get_can_focus());  // a part of the field
}

TEST_F(LoginReadTest, OpensOnTheLoginFieldAndSignsInWithTheKeyboardAlone) {
  // The sign-in answer is scripted before any key is typed; a 200 with a token is what lets the
  // page move on to /home.
  h.server.on("POST", "/api/v1/auth/login",
              ScriptedResponse::json(200, Json{{"token", "tok-1"},
                                               {"expires_at", "2027-01-01 00:00:00"},
                                               {"user", {{"id", 7}, {"name", "Dilnoza"}}}}));
  // The login field holds the focus as soon as the page opens, with no click.
  EXPECT_EQ(focused(), &loginEntry());
  typeKeys(h.window(), "dilnoza.karimova");
  // One Tab goes straight to the password field, which shows the eye toggle is outside the focus
  // chain.
  pressKey(h.window(), GDK_KEY_Tab);
  EXPECT_EQ(focused(), &passwordEntry());
  typeKeys(h.window(), "Velmora2026");
  // Enter in the password field submits the form; the test then waits for /home to be on top of
  // the stack.
  pressKey(h.window(), GDK_KEY_Return);
  ASSERT_TRUE(h.until([&] { return h.navigator().routeOf(h.navigator().top()) == "/home"; }));
  // The body carries the typed texts unchanged, plus a fixed device name.
  EXPECT_EQ(h.server.last().bodyJson(),
            (Json{{"login", "dilnoza.karimova"}, {"password", "Velmora2026"}, {"device_name", "Velmora mobil"}}));
}

TEST_F(LoginReadTest, KirishIsHeardBusyWhileItRunsAndKeepsTheFocus) {
  // A refusal with a field error for "login"; while it is pending, the button must read as busy.
  h.server.on("POST", "/api/v1/auth/login",
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"login", {"Login yoki parol noto'g'ri."}}}}},
                                     200));
  type(loginEntry(), "dilnoza.karimova");
  type(passwordEntry(), "noto'g'ri");
  auto* kirish = findButton(*page, "Kirish");
  // The focus is put on the button and the space key presses it, as a keyboard user would.
  kirish->grab_focus();
  pressKey(h.window(), GDK_KEY_space);
  // Busy is read through the ATK state set; the button is also insensitive meanwhile, so a second
  // press cannot start another request.
  ASSERT_TRUE(h.until([&] { return hasState(*kirish, ATK_STATE_BUSY); }));
  EXPECT_FALSE(kirish->is_sensitive());
  EXPECT_TRUE(expectAccessible(h.window()).empty());
  // Once the field error is shown, the busy state is gone, the button is usable again and keeps
  // the focus, so a keyboard user stays where they were.
  ASSERT_TRUE(h.until([&] { return findText(*page, "Login yoki parol noto'g'ri.") != nullptr; }));
  EXPECT_FALSE(hasState(*kirish, ATK_STATE_BUSY));
  EXPECT_TRUE(kirish->is_sensitive());
  EXPECT_EQ(focused(), kirish);
}

TEST_F(LoginReadTest, TabFollowsTheLayoutPastTheFieldsParts) {
  std::vector<std::string> order;
  // Six Tab stops are recorded, "(none)" when nothing has focus. The sixth is the login field
  // again: the chain wraps after five controls and skips the eye toggle.
  for (int i = 0; i < 6; ++i) {
    Gtk::Widget* f = focused();
    order.push_back(f ? nameOf(*f) : "(none)");
    pressKey(h.window(), GDK_KEY_Tab);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Login yoki email", "Parol", "Parolni unutdingizmi?", "Kirish",
                                             "OneID orqali kirish", "Login yoki email"}));
}

TEST(Accessibility, FieldReadsItsErrorLineAsDescription) {
  // The name and description sit on the inner entry, not on the field widget.
  auto* field = new TextField("Email", {.icon = "mail"});
  TestWindow win(field);
  EXPECT_EQ(nameOf(field->entry()), "Email");
  EXPECT_EQ(descriptionOf(field->entry()), "");
  field->setError(std::string("Email manzili noto'g'ri"));
  EXPECT_EQ(descriptionOf(field->entry()), "Email manzili noto'g'ri");
  // nullopt clears the error, and the description goes back to "".
  field->setError(std::nullopt);
  EXPECT_EQ(descriptionOf(field->entry()), "");
}

TEST(Accessibility, BottomBarReadsAsTabsWithTheSelectedOne) {
  ScreenHarness h;
  // The home shell's five tabs are read as page tabs, in bar order.
  auto* shell = h.open(new HomeShell(h.repository, h.services));
  EXPECT_EQ(namesOf(*shell, ATK_ROLE_PAGE_TAB),
            (std::vector<std::string>{"Asosiy", "Davomat", "Tanlovlar", "Sertifikat", "Profil"}));
  // Each tab must be selectable; the function lists those marked selected, and exactly one is
  // expected each time.
  auto selected = [&] {
    std::vector<std::string> out;
    for (const char* label : {"Asosiy", "Davomat", "Tanlovlar", "Sertifikat", "Profil"}) {
      auto* tab = findButton(*shell, label);
      EXPECT_TRUE(hasState(*tab, ATK_STATE_SELECTABLE)) << label;
      if (hasState(*tab, ATK_STATE_SELECTED)) out.push_back(label);
    }
    return out;
  };
  EXPECT_EQ(selected(), std::vector<std::string>{"Asosiy"});
  // Pressing a tab moves the selected state to it and away from the first tab.
  press(*findButton(*shell, "Tanlovlar"));
  EXPECT_EQ(selected(), std::vector<std::string>{"Tanlovlar"});
  EXPECT_TRUE(expectAccessible(h.window()).empty());
}

TEST(Accessibility, PressableCardIsAButtonNamedByItsTitle) {
  auto* title = new Gtk::Label("Davomat tarixi");
  // A card with a handler whose content holds an icon, a title and a second label; it is named by
  // the title, not by the icon word or the other label.
  auto* tapped = new AppCard(boxOf({new Icon("history", 22), title, new Gtk::Label("30 kun")}), 16, [] {});
  auto* given = new AppCard(new Gtk::Label("Batafsil"), 16, [] {});
  // An explicit title names the card instead of its content's text.
  given->setTitle("Natijalar");
  // Without a press handler the card is not read as a button.
  auto* still = new AppCard(new Gtk::Label("Ma'lumot"), 16);
  TestWindow win(boxOf({tapped, given, still}));
  EXPECT_EQ(roleOf(*tapped), ATK_ROLE_PUSH_BUTTON);
  EXPECT_EQ(nameOf(*tapped), "Davomat tarixi");
  EXPECT_EQ(nameOf(*given), "Natijalar");
  EXPECT_NE(roleOf(*still), ATK_ROLE_PUSH_BUTTON);
  // Its title read again once it changes and the card is shown anew.
  title->set_text("Davomat");
  // The name follows the title only after the card is hidden and shown again; a text change alone
  // is not what this checks.
  tapped->hide();
  tapped->show();
  EXPECT_EQ(nameOf(*tapped), "Davomat");
}

TEST(Accessibility, BackArrowIsNamed) {
  ScreenHarness h;
  // A bare Screen has exactly one button, the back arrow, and it carries a name.
  auto* page = h.open(new Screen("Sozlamalar"));
  EXPECT_EQ(namesOf(*page, ATK_ROLE_PUSH_BUTTON), std::vector<std::string>{"Orqaga"});
}

TEST(Accessibility, EachScreenFocusesItsFirstFieldWhenItOpens) {
  ScreenHarness h;
  struct Case {
    std::function<Screen*()> build;
    const char* field;
  };
  // ChangePasswordPage is opened with both values of its bool argument; either way its first field
  // must take the focus.
  const Case cases[] = {
      {[&] { return new LoginPage(h.repository, h.services); }, "Login yoki email"},
      {[&] { return new ChangePasswordPage(h.repository, false); }, "Joriy parol"},
      {[&] { return new ChangePasswordPage(h.repository, true); }, "Joriy parol"},
      {[&] { return new ResetPasswordPage(h.repository); }, "Email"},
  };
  for (const Case& c : cases) {
    // Each screen is opened on top of the previous one's place, and the focus is read at once,
    // with no settle in between.
    h.open(c.build());
    Gtk::Widget* f = h.window().get_focus();
    EXPECT_EQ(f ? nameOf(*f) : "(none)", c.field);
    // The screen is popped so that the next case opens from the same stack.
    h.navigator().pop();
  }
}

// The demo service in process, fresh each time.
struct DemoService {
  // The data the demo routes read and change; it is new for each DemoService.
  devserver::DemoState state;
  devserver::Router router;
  // Declared after the router, so the router is already built when http is constructed over it.
  devserver::HttpServer http{router};

  // The log is silenced, every route is registered, and port 0 lets the system pick a free port. A
  // failed listen throws with the server's error text. The result is held by pointer, so the
  // object is never moved after http is built over its router.
  static std::unique_ptr<DemoService> start() {
    auto s = std::make_unique<DemoService>();
    s->state.log = [](const std::string&) {};
    devserver::addAllRoutes(s->router, s->state);
    std::string error;
    if (!s->http.listen(0, error)) throw std::runtime_error(error);
    return s;
  }
  // The port is the one actually bound, read after listen.
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(http.port()) + "/api/v1"; }
};

// The real frame over a fresh demo service, signed in as Dilnoza.
struct DemoWorld {
  // The members are built in order: the service starts first because the client reads its base
  // URL.
  std::unique_ptr<DemoService> service = DemoService::start();
  ApiClient client{{service->baseUrl(), 5000, 5000}, TokenStore::instance()};
  ApiRepository repo{client};
  AppServices services = AppServices::installed();
  std::unique_ptr<Gtk::Window> window = std::make_unique<Gtk::Window>();
  // The frame is managed; it belongs to the window once added.
  AppFrame* frame = Gtk::manage(new AppFrame());

  DemoWorld() {
    // The demo token is saved before any screen loads, so every screen opens signed in.
    waitFor(TokenStore::instance().save(devserver::kDemoToken));
    window->set_default_size(1280, 720);
    window->add(*frame);
    window->show_all();
    // The app's own routes, plus /test-root pushed first, so each screen opened later has a screen
    // under it to go back to.
    auto routes = appRoutes(repo, services);
    routes["/test-root"] = [] { return new Screen("Test"); };
    frame->navigator().setRoutes(routes);
    (void)frame->navigator().pushNamed("/test-root");
  }
  ~DemoWorld() {
    // The window is destroyed first and the loop is run, so pending work for its widgets finishes
    // before the remaining members, client and service among them, are destroyed in reverse order.
    window.reset();
    settle(20);
  }
};

// Where things stand, in words: the screens, dialogs, the message and every
// text shown (digits left out: clocks move between two openings).
std::string standing(DemoWorld& w) {
  // The route and title of every screen on the stack, bottom first, each followed by " > ".
  std::string out;
  for (auto* s : w.frame->navigator().screens()) out += w.frame->navigator().routeOf(s) + " " + s->title() + " > ";
  // A screen or tab still sliding in shows both sides of it for a moment.
  if (!findAll(*w.window, [](Gtk::Widget& x) {
         auto* stack = dynamic_cast<Gtk::Stack*>(&x);
         return stack && stack->get_transition_running();
       }).empty())
    out += "(moving) ";
  // Then the number of open dialogs and the message bar's text.
  out += "dialogs " + std::to_string(w.frame->modalCount()) + "; message '" + w.frame->messageBar().currentText() +
         "'; shows";
  for (auto& t : shownTexts(*w.window)) {
    // Every digit becomes '#', e.g. "14:05" becomes "##:##", so two openings a minute apart give
    // the same words.
    std::replace_if(t.begin(), t.end(), [](char c) { return g_ascii_isdigit(c); }, '#');
    out += " [" + t + "]";
  }
  return out;
}

// Every screen with a route, and each tab of the home shell, over the demo's data.
struct PressEveryScreen : ::testing::TestWithParam<std::string> {
  // Rebuilt on each call to open(), so each press starts from a fresh demo service and frame.
  std::unique_ptr<DemoWorld> world;
  // Screens switch at once: what is compared is where a press ends, not a slide half way.
  void SetUp() override { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr); }
  void TearDown() override {
    // The world is freed before the shared token store is cleared, and animations are turned back
    // on for later tests.
    world.reset();
    waitFor(TokenStore::instance().clear());
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", TRUE, nullptr);
  }
  // The parameter is a route, or "route#tab": for "/home#2", /home is pushed, the loop runs for
  // settle(100), and tab 2 is selected. Any earlier world is freed first.
  Gtk::Window& open() {
    world.reset();
    world = std::make_unique<DemoWorld>();
    std::string route = GetParam();
    int tab = -1;
    if (auto hash = route.find('#'); hash != std::string::npos) {
      tab = std::stoi(route.substr(hash + 1));
      route = route.substr(0, hash);
    }
    (void)world->frame->navigator().pushNamed(route);
    // A tab is selected only when the pushed screen is the home shell and the parameter carried
    // one.
    if (auto* shell = dynamic_cast<HomeShell*>(world->frame->navigator().top()); shell && tab >= 0) {
      settle(100);
      shell->select(tab);
    }
    return *world->window;
  }
};

TEST_P(PressEveryScreen, ItsActionDoesWhatAClickDoes) {
  // pressProblems gets a way to open the screen afresh and a way to describe where things stand;
  // each problem it returns becomes a failure prefixed with the parameter.
  for (const auto& p : pressProblems({[this]() -> Gtk::Window& { return open(); }, [this] { return standing(*world); }}))
    ADD_FAILURE() << GetParam() << ": " << p;
}

std::vector<std::string> screensToPress() {
  std::vector<std::string> out;
  // Only the routes' names are read: no screen is built.
  ScriptedRepository unused;
  for (const auto& [route, build] : appRoutes(unused, AppServices::installed())) {
    // /home becomes one entry per tab, "/home#0" to "/home#" followed by kTabs - 1; every other
    // route is one entry.
    if (route == "/home")
      for (int i = 0; i < HomeShell::kTabs; ++i) out.push_back(route + "#" + std::to_string(i));
    else
      out.push_back(route);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, PressEveryScreen, ::testing::ValuesIn(screensToPress()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and '_', so every other
                           // character becomes '_': "/home#2" gives "_home_2", and "/" gives "_",
                           // which is renamed "splash".
                           for (char c : info.param) name += g_ascii_isalnum(c) ? c : '_';
                           return name == "_" ? std::string("splash") : name;
                         });

// Light and dark: the ring round the focused control is drawn, in a colour
// that stands out from the page (3:1, as for any part of a control).
TEST(FocusRing, VisibleInBothThemes) {
  // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted.
  auto luminance = [](Argb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r()) + 0.7152 * lin(c.g()) + 0.0722 * lin(c.b());
  };
  for (bool dark : {false, true}) {
    applyTheme(dark);
    const ThemeData& t = AppTheme::current();
    double a = luminance(t.focusRing), b = luminance(t.pageBackground);
    // The WCAG contrast ratio, lighter over darker: luminances 1.0 and 0.2 give 1.05 / 0.25 = 4.2,
    // which passes the 3.0 floor.
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << (dark ? "dark" : "light");
    auto* button = new AppButton(AppButton::Kind::outlined, "Saqlash");
    TestWindow win(button);
    // Focus is given first and the loop settled; the Shift press below is what makes that focus
    // visible.
    button->grab_focus();
    settle();
    // A key makes the focus visible, as for a keyboard user. Read at once: another
    // program on the display may take the keyboard back at the next turn.
    pressKey(*win.window, GDK_KEY_Shift_L);
    ASSERT_TRUE(button->has_visible_focus());
    auto ctx = button->get_style_context();
    int width = 0;
    GdkRGBA* color = nullptr;
    // Reads the outline for the button's current state; the colour comes back newly allocated and
    // is freed after the checks.
    gtk_style_context_get(ctx->gobj(), gtk_style_context_get_state(ctx->gobj()), "outline-width", &width,
                          "outline-color", &color, nullptr);
    EXPECT_GE(width, 2);
    EXPECT_NEAR(color->red, t.focusRing.r(), 0.01);
    EXPECT_NEAR(color->blue, t.focusRing.b(), 0.01);
    EXPECT_NEAR(color->alpha, 1.0, 0.01);
    gdk_rgba_free(color);
  }
  // The light theme is put back so later tests start from it.
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
