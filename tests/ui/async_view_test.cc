/*
 * Checks how AsyncView follows one load. It shows a spinner while the load is pending and content
 * once a value arrives. On a failure it shows an ErrorView with a retry that hands over a new
 * load. A load replaced by setFuture has no effect when it completes later, and neither does one
 * that completes after the view is gone.
 */
#include <gtest/gtest.h>

#include "core/widgets/async_view.h"
#include "core/widgets/error_view.h"
#include "data/api/api_client.h"
#include "data/api/token_store.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

using View = AsyncView<std::string>;

// Builds the content widget for a loaded string. The tests find it again by its text.
Gtk::Widget* textOf(const std::string& v) { return new Gtk::Label(v); }

TEST(AsyncView, FollowsTheLoadFromRingToContent) {
  TaskSource<std::string> load;
  auto* view = new View(load.task(), textOf);
  TestWindow win(view);
  EXPECT_EQ(view->state(), View::State::pending);
  // While pending, the current child is the spinner.
  EXPECT_NE(dynamic_cast<Gtk::Spinner*>(view->current()), nullptr);
  load.setValue("Tayyor");
  EXPECT_EQ(view->state(), View::State::completed);
  settle();
  EXPECT_NE(findText(*win.window, "Tayyor"), nullptr);
  // Once content shows, no spinner is left anywhere in the window.
  EXPECT_TRUE(findAll(*win.window, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Spinner*>(&w) != nullptr; }).empty());
}

// A real request to a port nobody listens on fails as the network does.
TEST(AsyncView, NetworkFailureShowsErrorViewWithTheMessage) {
  // Port 9 on localhost has nothing listening, and the two 2000 values bound the wait.
  ApiClient client({"http://127.0.0.1:9/api/v1", 2000, 2000}, TokenStore::instance());
  auto load = [&]() -> Task<std::string> {
    Json j = co_await client.getJson("/app/config");
    co_return j.dump();
  };
  auto* view = new View(load(), textOf);
  TestWindow win(view);
  // The failure arrives asynchronously, so the test pumps the loop until the state turns failed.
  ASSERT_TRUE(pumpFor([&] { return view->state() == View::State::failed; }));
  settle();
  EXPECT_NE(dynamic_cast<ErrorView*>(view->current()), nullptr);
  EXPECT_NE(findText(*win.window, "Internet aloqasi yo'q yoki server javob bermadi."), nullptr);
}

TEST(AsyncView, RetryHandsOverANewLoad) {
  View* view = nullptr;
  TaskSource<std::string> second;
  int retries = 0;
  // The view starts from an already failed task. Its retry callback hands it a new, still pending
  // load.
  view = new View(failedTask<std::string>(std::make_exception_ptr(ApiClient::networkError())), textOf, [&] {
    ++retries;
    view->setFuture(second.task());
  });
  TestWindow win(view);
  settle();
  Gtk::Button* retry = findButton(*win.window, "Qayta urinish");
  ASSERT_NE(retry, nullptr);
  press(*retry);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(view->state(), View::State::pending);
  second.setValue("Ikkinchi urinish");
  settle();
  EXPECT_NE(findText(*win.window, "Ikkinchi urinish"), nullptr);
  EXPECT_EQ(findText(*win.window, "Qayta urinish"), nullptr);
}

TEST(AsyncView, StaleLoadChangesNothing) {
  struct Case {
    const char* what;
    bool staleFails;
  };
  // Each case completes the fresh load first and the old one after it, once with a value and once
  // with an error.
  for (Case c : {Case{"stale value", false}, Case{"stale failure", true}}) {
    TaskSource<std::string> old, fresh;
    auto* view = new View(old.task(), textOf);
    TestWindow win(view);
    // The fresh load replaces the old one before either has completed.
    view->setFuture(fresh.task());
    fresh.setValue("Yangi");
    if (c.staleFails)
      old.setError(std::make_exception_ptr(ApiClient::networkError()));
    else
      old.setValue("Eski");
    settle();
    EXPECT_EQ(view->state(), View::State::completed) << c.what;
    EXPECT_NE(findText(*win.window, "Yangi"), nullptr) << c.what;
    EXPECT_EQ(findText(*win.window, "Eski"), nullptr) << c.what;
    EXPECT_EQ(findText(*win.window, "Ma'lumotni yuklab bo'lmadi"), nullptr) << c.what;
  }
}

// The load outlives the view: completing it afterwards must not touch the view (ASan).
TEST(AsyncView, GoneBeforeTheLoadCompletes) {
  TaskSource<std::string> load;
  int builds = 0;
  {
    // The window and view are destroyed at the end of this block, while the load is still pending.
    TestWindow win(new View(load.task(), [&](const std::string& v) -> Gtk::Widget* {
      ++builds;
      return new Gtk::Label(v);
    }));
  }
  load.setValue("Kech");
  settle();
  // The builder never ran, so the late value reached no view.
  EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace vm::test
