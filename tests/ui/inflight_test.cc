/*
 * Checks that a screen popped while its request is still open is destroyed without its load
 * touching it, and that an identical screen left in place shows the answer. ConfigScreen starts
 * its load from setUp and checks the token from lifetime() after the await before writing to its
 * label. The test server holds the reply for 300 ms, so the pop happens while the request is open.
 */
#include <gtest/gtest.h>

#include "data/api/api_client.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/test_server.h"
#include "toolkit/app_frame.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

// Asks the service on set-up and shows the answer, the way feature screens do.
class ConfigScreen : public Screen {
 public:
  explicit ConfigScreen(AuthRepository& repo) : Screen("Sozlama"), repo_(repo) { setBody(label_); }
  Gtk::Label label_{"..."};
  bool answered = false;

 protected:
  // detach starts the coroutine without waiting for it, so setUp returns at once and the answer
  // arrives later through the main loop.
  void setUp() override { detach(load()); }

 private:
  Task<void> load() {
    // The token is taken before the await, because after the await the screen may already be gone.
    auto life = lifetime();
    try {
      auto config = co_await repo_.appConfig();
      // Returning here keeps a destroyed screen's label_ and flag from being written.
      if (!life) co_return;
      answered = true;
      label_.set_text(config.latestVersion);
    } catch (const ApiException& e) {
      if (!life) co_return;
      label_.set_text(e.firstError());
    }
  }

  AuthRepository& repo_;
};

TEST(InFlight, ScreenPoppedBeforeTheAnswerArrivesStaysUntouched) {
  TestServer server;
  server.on("GET", "/api/v1/app/config",
            ScriptedResponse::json(200, Json{{"version", {{"latest", "2.0.0"}}}}, /*delayMs=*/300));
  ApiClient client({server.baseUrl()}, TokenStore::instance());
  ApiRepository repo(client);
  auto* frame = new AppFrame();
  TestWindow win(frame);
  auto& nav = frame->navigator();
  nav.setRoutes({{"/", [] { return new Screen("Bosh"); }}});
  (void)nav.pushNamed("/");

  auto* screen = new ConfigScreen(repo);
  (void)nav.push(screen);
  // The pop must come only once the request has reached the server, or the test would not cover an
  // answer arriving late.
  ASSERT_TRUE(pumpFor([&] { return server.requests().size() == 1; }));
  nav.pop();
  // Only the root screen is left, so the popped screen has been destroyed.
  ASSERT_TRUE(pumpFor([&] { return nav.get_children().size() == 1; }));  // destroyed
  ASSERT_TRUE(pumpFor([&] { return server.openRequests() == 0; }));
  // The delayed reply is delivered during this wait, after the screen is gone.
  settle(100);  // the answer is read and dropped
  EXPECT_EQ(nav.depth(), 1u);

  // The same screen left in place shows the answer.
  auto* kept = new ConfigScreen(repo);
  (void)nav.push(kept);
  ASSERT_TRUE(pumpFor([&] { return kept->answered; }));
  EXPECT_EQ(kept->label_.get_text(), "2.0.0");
}

}  // namespace
}  // namespace vm::test
