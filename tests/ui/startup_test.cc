#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/app_config_store.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_controller.h"
#include "data/api/token_store.h"
#include "module.h"
#include "support/wait_for.h"
#include "toolkit/assets.h"
#include "ui/kit/screenshot.h"
#include "ui/ui_support.h"
#include "velmora/embedding.h"

namespace vm::test {
namespace {

std::string topRoute(VelmoraApp& app) {
  auto& nav = app.frame().navigator();
  return nav.top() ? nav.routeOf(nav.top()) : "";
}

TEST(StartUp, SplashHandsOverByTheStoredToken) {
  struct Case {
    std::optional<std::string> token;
    const char* route;
  };
  for (const Case& c : {Case{std::nullopt, "/login"}, Case{std::string(), "/login"}, Case{std::string("t0k"), "/home"}}) {
    if (c.token)
      waitFor(TokenStore::instance().save(*c.token));
    else
      waitFor(TokenStore::instance().clear());
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo);
    TestWindow win(app);
    EXPECT_EQ(topRoute(*app), "/");
    ASSERT_TRUE(pumpFor([&] { return topRoute(*app) != "/"; }, 5000));
    EXPECT_EQ(topRoute(*app), c.route) << (c.token ? "token \"" + *c.token + "\"" : "no token");
    // The splash is gone for good: back leads nowhere.
    EXPECT_EQ(app->frame().navigator().depth(), 1u);
  }
  waitFor(TokenStore::instance().clear());
}

// The program follows the theme controller: a choice in the settings, and in
// "Tizim bo'yicha" mode the desktop's preference, restyle the open screen in
// place as the same screen built afresh in that theme shows it.
TEST(StartUp, ThemeChoiceAndDesktopPreferenceRestyleTheOpenScreen) {
  waitFor(TokenStore::instance().clear());
  auto& themes = ThemeController::instance();
  themes.set(ThemeMode::system);
  themes.setSystemPrefersDark(false);
  auto signIn = [](TestWindow& win, VelmoraApp& app) {
    EXPECT_TRUE(pumpFor([&] { return topRoute(app) == "/login"; }, 5000));
    settle(300);
    return stillShot(*win.window);
  };
  Shot switchedDark;
  {
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo);
    TestWindow win(app);
    const Shot freshLight = signIn(win, *app);
    themes.set(ThemeMode::dark);
    switchedDark = stillShot(*win.window);
    EXPECT_GT(compareShots(switchedDark, freshLight).pixels, kShotSlack);  // it did change
    themes.set(ThemeMode::light);
    expectShows(*win.window, freshLight, "chosen light");
    themes.set(ThemeMode::system);
    themes.setSystemPrefersDark(true);
    expectShows(*win.window, switchedDark, "the desktop turned dark");
  }
  {
    // Built afresh while the desktop prefers dark.
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo);
    TestWindow win(app);
    signIn(win, *app);
    expectShows(*win.window, switchedDark, "built in dark against the switched screen");
  }
  themes.setSystemPrefersDark(false);
  applyTheme(false);
}

// At start the root is drawn once before its stylesheet is parsed (its first
// frame is the splash's own drawing); the stylesheet goes in right after, once.
TEST(StartUp, StylesheetGoesInJustAfterTheFirstFrame) {
  auto& themes = ThemeController::instance();
  themes.set(ThemeMode::light);
  std::vector<std::string> events;
  sigc::connection applied = themes.signalApplied().connect([&] { events.push_back("styled"); });
  {
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo, VelmoraApp::Styling::afterFirstFrame);
    EXPECT_TRUE(events.empty()) << "styled while being built";
    TestWindow win(app);
    auto* clock = win.window->get_frame_clock()->gobj();
    auto onPaint = +[](GdkFrameClock*, gpointer data) { static_cast<std::vector<std::string>*>(data)->push_back("drawn"); };
    g_signal_connect(clock, "after-paint", G_CALLBACK(onPaint), &events);
    ASSERT_TRUE(pumpFor([&] { return std::count(events.begin(), events.end(), "styled") > 0; }, 5000));
    settle(200);
    g_signal_handlers_disconnect_by_data(clock, &events);
    EXPECT_EQ(events.front(), "drawn");
    EXPECT_EQ(std::count(events.begin(), events.end(), "styled"), 1);
  }
  {
    // A theme switched before the first frame styles it then, and only then.
    events.clear();
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo, VelmoraApp::Styling::afterFirstFrame);
    TestWindow win(app);
    themes.set(ThemeMode::dark);
    EXPECT_EQ(events, std::vector<std::string>{"styled"});
    settle(300);
    EXPECT_EQ(events, std::vector<std::string>{"styled"});
    EXPECT_TRUE(AppTheme::current().dark);
  }
  {
    // Gone before its first frame: nothing is styled later.
    events.clear();
    ScriptedRepository repo;
    { TestWindow win(new VelmoraApp(repo, VelmoraApp::Styling::afterFirstFrame)); }
    settle(300);
    EXPECT_TRUE(events.empty());
  }
  applied.disconnect();
  themes.set(ThemeMode::light);
}

VelmoraApp* rootIn(Gtk::Bin& view) { return dynamic_cast<VelmoraApp*>(view.get_child()); }

TEST(StartUp, WindowOpensWithoutAServiceAndWithoutConfiguration) {
  auto* holder = new Gtk::EventBox();
  TestWindow win(holder);
  bool firstFrame = false;
  startModule(GTK_WIDGET(holder->gobj()), assetsRoot().c_str(), [&] { firstFrame = true; });
  ASSERT_TRUE(pumpFor([&] { return firstFrame; }, 25000));
  EXPECT_FALSE(AppConfigStore::instance().config().has_value());
  EXPECT_FALSE(AppConfigStore::instance().oneidEnabled());
  EXPECT_TRUE(pumpFor([&] { return rootIn(*holder) != nullptr; }, 2000));
}

// The window opens on the splash's background, drawn before gtkmm is set up;
// the root takes its place after that frame, or a moment later when the
// window draws no frame. A view gone before then gets nothing.
TEST(StartUp, RootTakesThePlaceOfTheFirstFramesBackground) {
  waitFor(TokenStore::instance().clear());
  {
    auto* holder = new Gtk::EventBox();
    TestWindow win(holder);
    std::optional<bool> rootAtFirstFrame;
    startModule(GTK_WIDGET(holder->gobj()), assetsRoot().c_str(), [&] {
      rootAtFirstFrame = holder->get_child() && rootIn(*holder);
      // A link from the desktop while the background is up waits for the root.
      openLink(GTK_WIDGET(holder->gobj()), "velmora:reset-password?email=a%40b.uz&token=t1");
    });
    ASSERT_TRUE(pumpFor([&] { return rootAtFirstFrame.has_value(); }, 25000));
    EXPECT_FALSE(*rootAtFirstFrame) << "the first frame waits for the root";
    ASSERT_TRUE(pumpFor([&] { return rootIn(*holder) != nullptr; }, 2000));
    EXPECT_EQ(topRoute(*rootIn(*holder)), "/");
    settle(300);
    EXPECT_EQ(holder->get_children().size(), 1u) << "the background is gone";
    EXPECT_TRUE(pumpFor([&] { return topRoute(*rootIn(*holder)) == "/reset-password"; }, 5000));
  }
  {
    // A window the desktop has not drawn yet (never shown here).
    auto* holder = Gtk::manage(new Gtk::EventBox());
    Gtk::Window hidden;
    hidden.add(*holder);
    holder->show();
    gtk_widget_realize(GTK_WIDGET(holder->gobj()));
    bool firstFrame = false;
    startModule(GTK_WIDGET(holder->gobj()), assetsRoot().c_str(), [&] { firstFrame = true; });
    ASSERT_TRUE(pumpFor([&] { return firstFrame; }, 25000));
    EXPECT_TRUE(pumpFor([&] { return rootIn(*holder) != nullptr; }, 2000));
  }
  {
    auto win = std::make_unique<TestWindow>(new Gtk::EventBox());
    auto* holder = static_cast<Gtk::EventBox*>(win->window->get_child());
    bool firstFrame = false;
    startModule(GTK_WIDGET(holder->gobj()), assetsRoot().c_str(), [&] { firstFrame = true; });
    ASSERT_TRUE(pumpFor([&] { return firstFrame; }, 25000));
    win.reset();
    settle(400);  // past the frame and the fallback alike
  }
}

// The host gives its view the keyboard focus; Tab must go on into the
// program's fields, not stay on the view.
TEST(StartUp, KeyboardFocusGoesThroughTheViewIntoTheFields) {
  waitFor(TokenStore::instance().clear());
  // The view takes its assets from beside the module; the other tests keep theirs.
  struct RestoreAssets {
    std::string root = assetsRoot();
    ~RestoreAssets() { setAssetsRoot(root); }
  } restore;
  VmProject* project = vm_project_new();
  GtkWidget* view = GTK_WIDGET(vm_view_new(project));
  g_object_unref(project);
  auto* holder = Gtk::manage(new Gtk::Box());
  gtk_box_pack_start(holder->gobj(), view, TRUE, TRUE, 0);
  TestWindow win(holder);
  gtk_widget_grab_focus(view);
  auto app = [&] { return dynamic_cast<VelmoraApp*>(Glib::wrap(GTK_BIN(view))->get_child()); };
  ASSERT_TRUE(pumpFor([&] { return app() && topRoute(*app()) == "/login"; }, 10000));
  settle();
  auto focusedName = [&] {
    Gtk::Widget* f = win.window->get_focus();
    const char* name = f ? atk_object_get_name(f->get_accessible()->gobj()) : nullptr;
    return std::string(name ? name : "(none)");
  };
  EXPECT_EQ(focusedName(), "Login yoki email");
  pressKey(*win.window, GDK_KEY_Tab);
  EXPECT_EQ(focusedName(), "Parol");
  // Round the whole screen and back to the first field: the view is no stop on the way.
  std::vector<std::string> seen;
  for (int i = 0; i < 8 && (seen.empty() || seen.back() != "Login yoki email"); ++i) {
    pressKey(*win.window, GDK_KEY_Tab);
    seen.push_back(focusedName());
  }
  EXPECT_EQ(seen.back(), "Login yoki email") << ::testing::PrintToString(seen);
  for (const auto& name : seen) EXPECT_NE(name, "(none)");
}

}  // namespace
}  // namespace vm::test
