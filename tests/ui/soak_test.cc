// A long random walk through every screen of the program, signed in to the
// demo service through a proxy that holds answers back. Screens are left while
// their requests are in flight and the answers are let through later, in any
// order. Nothing may crash, and an answer for a screen that has gone changes nothing.

#include <gtest/gtest.h>

#include <random>

#include "app/app.h"
#include "app/theme/theme_controller.h"
#include "core/widgets/chat_composer.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/certificates/certificate_detail_page.h"
#include "features/contests/test_session_page.h"
#include "features/gallery/gallery_page.h"
#include "features/results/result_detail_page.h"
#include "features/shell/home_shell.h"
#include "support/devserver_process.h"
#include "support/holding_proxy.h"
#include "support/test_paths.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Sign-in and the detail screens' data, read past the proxy before the walk.
struct DemoData {
  std::optional<int64_t> resultId;
  std::optional<Certificate> certificate;
  std::optional<TestSession> session;
};

struct Soak : ::testing::Test {
  DevServerProcess service{::vm::test::devserverProgram(), {"--port", "0"}};
  HoldingProxy proxy{service.origin()};
  // Answers are held for many steps; the client must not give up on them meanwhile.
  ApiClient client{{proxy.baseUrl(), 120000, 120000}, TokenStore::instance()};
  ApiRepository repo{client};
  DemoData demo;

  void SetUp() override {
    waitFor(TokenStore::instance().clear());
    waitFor(repo.login("dilnoza.karimova", "Velmora2026"));
    auto results = waitFor(repo.results());
    if (!results.empty()) demo.resultId = results.front().id;
    auto certificates = waitFor(repo.certificates());
    if (!certificates.empty()) demo.certificate = certificates.front();
    for (const auto& c : waitFor(repo.contests())) {
      try {
        demo.session = waitFor(repo.startContest(c.id));
        break;
      } catch (const ApiException&) {
      }
    }
  }
  void TearDown() override { waitFor(TokenStore::instance().clear()); }
};

// The screens a walk may open: every route, and the screens opened as objects.
std::vector<std::function<Screen*(Navigator&)>> openers(const DemoData& demo, VelmoraRepository& repo) {
  std::vector<std::function<Screen*(Navigator&)>> out;
  for (const char* route : {"/home", "/contests", "/results", "/attendance-history", "/support", "/ai",
                            "/notifications", "/settings", "/sessions", "/profile-edit", "/change-password",
                            "/reset-password", "/record", "/login"})
    out.push_back([route = std::string(route)](Navigator& nav) {
      (void)nav.pushNamed(route);
      return nav.top();
    });
  auto object = [](std::function<Screen*()> make) {
    return [make](Navigator& nav) {
      Screen* s = make();
      (void)nav.push(s);
      return s;
    };
  };
  out.push_back(object([&repo] { return new FaceIdSetupPage(repo); }));
  out.push_back(object([] { return new GalleryPage(ThemeController::instance()); }));
  if (demo.resultId) out.push_back(object([&repo, id = *demo.resultId] { return new ResultDetailPage(repo, id); }));
  if (demo.certificate)
    out.push_back(object([&repo, c = *demo.certificate] { return new certificates::CertDetailPage(repo, c); }));
  if (demo.session) out.push_back(object([&repo, s = *demo.session] { return new TestSessionPage({repo, repo}, s); }));
  return out;
}

// Presses that send a request and leave the stack as it is: no sign-out, no
// page that closes itself, nothing that opens a browser or a file.
const char* const kActions[] = {"Ishni boshlash", "Ishni tugatish", "Ariza berish", "Hammasini o'qilgan",
                                "Natijaga e'tiroz bildirish", "AI tahlili va rivojlanish rejasi", "AI yaxshilash",
                                "Yuborish", "Bekor qilish", "Tushunarli"};

// Writes into every empty field on show, then presses one of the actions on
// show; false when there was none.
bool act(Gtk::Widget& root, const std::function<size_t(size_t)>& pick) {
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return dynamic_cast<Gtk::TextView*>(&w) != nullptr; })) {
    auto buffer = static_cast<Gtk::TextView*>(w)->get_buffer();
    if (buffer->size() == 0 && static_cast<Gtk::TextView*>(w)->get_editable()) buffer->set_text("Ish jadvali qanday?");
  }
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w) != nullptr; })) {
    auto* entry = static_cast<Gtk::Entry*>(w);
    if (entry->get_text().empty() && entry->get_editable()) type(*entry, "Tekshirib bering");
  }
  std::vector<Gtk::Button*> buttons;
  for (const char* label : kActions)
    if (auto* b = findButton(root, label)) buttons.push_back(b);
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return dynamic_cast<ChatComposer*>(&w) != nullptr; }))
    buttons.push_back(&static_cast<ChatComposer*>(w)->sendButton());
  if (buttons.empty()) return false;
  press(*buttons[pick(buttons.size())]);
  return true;
}

// Runs what is ready, then lets the service and the proxy answer for `ms`.
void step(unsigned ms) {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  settle(ms);
}

TEST_F(Soak, RandomWalkWithAnswersHeldAndReleasedOutOfOrder) {
  auto* app = new VelmoraApp(repo);
  TestWindow win(app);
  auto& nav = app->frame().navigator();
  ASSERT_TRUE(pumpFor([&] { return dynamic_cast<HomeShell*>(nav.top()) != nullptr; }, 10000));
  proxy.setHolding(true);

  const auto open = openers(demo, repo);
  std::mt19937 rng(20261215);
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
  constexpr int kSteps = 300;
  constexpr size_t kMaxDepth = 7;
  size_t expectedDepth = nav.depth();
  int opened = 0, released = 0, acted = 0;

  for (int i = 0; i < kSteps; ++i) {
    const size_t roll = pick(100);
    if (roll < 30 && expectedDepth < kMaxDepth) {
      open[pick(open.size())](nav);
      ++expectedDepth;
      ++opened;
    } else if (roll < 45) {
      // Back as the user asks for it; a running test asks first, so it may stay.
      if (expectedDepth > 1) {
        if (pick(2) == 0)
          nav.pop();
        else if (!nav.maybePop())
          nav.pop();
        --expectedDepth;
      }
    } else if (roll < 55) {
      if (auto* shell = dynamic_cast<HomeShell*>(nav.top())) shell->select(int(pick(HomeShell::kTabs)));
    } else if (roll < 62) {
      pressKey(*win.window, GDK_KEY_F5);
    } else if (roll < 66) {
      if (auto* retry = findButton(*nav.top(), "Qayta urinish")) press(*retry);
    } else if (roll < 76) {
      acted += act(app->frame(), pick);
    } else if (roll < 95) {
      for (size_t n = pick(4); n > 0 && proxy.held() > 0; --n, ++released) proxy.release(pick(proxy.held()));
    }
    step(unsigned(pick(15)));
    ASSERT_EQ(nav.depth(), expectedDepth) << "step " << i << ": the stack changed by itself";
  }

  // Every answer goes through; nothing waits any more, and the walk ends at the tabs.
  proxy.setHolding(false);
  ASSERT_TRUE(pumpFor([&] { return proxy.open() == 0; }, 30000)) << proxy.open() << " requests still open";
  step(100);
  while (nav.depth() > 1) nav.pop();
  step(100);
  auto* shell = dynamic_cast<HomeShell*>(nav.top());
  ASSERT_NE(shell, nullptr);
  for (int tab = 0; tab < HomeShell::kTabs; ++tab) {
    shell->select(tab);
    step(20);
    EXPECT_EQ(findButton(*shell->page(tab), "Qayta urinish"), nullptr) << "tab " << tab << " shows an error";
  }
  EXPECT_GT(opened, 40);
  EXPECT_GT(released, 40);
  EXPECT_GT(acted, 5);
  RecordProperty("requests", int(proxy.paths().size()));
}

}  // namespace
}  // namespace vm::test
