// A screen's load through LoadView: the first load, retry after a failure,
// the empty state, a pull that keeps what is shown, and answers that come late.

#include <gtest/gtest.h>

#include <deque>

#include "core/widgets/error_view.h"
#include "core/widgets/load_view.h"
#include "data/api/api_client.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

using Words = std::vector<std::string>;
using View = LoadView<Words>;

// Hands out one scripted answer per load, in order.
struct Loads {
  // One TaskSource per started load, kept in a deque. Appending at the end never moves existing
  // elements, so references to earlier sources stay valid.
  std::deque<TaskSource<Words>> answers;
  int started = 0;
  // Each call of the returned loader counts a start, appends a fresh source and hands its task to
  // the view. The test answers that load through last().
  View::Loader loader() {
    return [this] {
      ++started;
      answers.emplace_back();
      return answers.back().task();
    };
  }
  // Needs at least one started load, since it reads the deque's back.
  TaskSource<Words>& last() { return answers.back(); }
};

// Joins the words with single spaces, so {"Bir", "Ikki"} becomes the label "Bir Ikki" that the
// first test looks for.
Gtk::Widget* wordsLabel(const Words& words) {
  std::string text;
  for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
  return new Gtk::Label(text);
}

// An answer with no words shows this inbox icon, title and hint in place of built content.
const View::Options kNoWords{
    .empty = View::Empty{[](const Words& w) { return w.empty(); }, "inbox", "Hech narsa yo'q", "Keyinroq qarang."}};

std::exception_ptr networkFailure() { return std::make_exception_ptr(ApiClient::networkError()); }

// The loading ring is detected as any Gtk::Spinner in the tree.
bool ringShown(Gtk::Widget& root) {
  return !findAll(root, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Spinner*>(&w) != nullptr; }).empty();
}

// Building the view starts exactly one load at once, with the ring shown. After the answer the
// ring goes and the content, the empty state or the retry button appears, and no second load
// starts.
TEST(LoadView, FirstLoadStartsAtOnceAndShowsWhatItGives) {
  struct Case {
    const char* what;
    Words answer;  // empty with `fails`: the load fails
    bool fails;
    const char* shown;
  };
  const Case cases[] = {
      {"content", {"Bir", "Ikki"}, false, "Bir Ikki"},
      {"empty answer", {}, false, "Hech narsa yo'q"},
      {"failure", {}, true, "Qayta urinish"},
  };
  for (const auto& c : cases) {
    Loads loads;
    auto* view = new View(loads.loader(), wordsLabel, kNoWords);
    TestWindow win(view);
    EXPECT_EQ(loads.started, 1) << c.what;
    EXPECT_TRUE(ringShown(*win.window)) << c.what;
    if (c.fails)
      loads.last().setError(networkFailure());
    else
      loads.last().setValue(c.answer);
    settle();
    EXPECT_FALSE(ringShown(*win.window)) << c.what;
    EXPECT_NE(findText(*win.window, c.shown), nullptr) << c.what;
    EXPECT_EQ(loads.started, 1) << c.what;
  }
}

// With no empty state in the options, an empty answer goes to the builder like any other and the
// state is completed.
TEST(LoadView, EmptyAnswerWithoutAnEmptyStateIsBuiltAsContent) {
  Loads loads;
  int builds = 0;
  auto* view = new View(loads.loader(), [&](const Words& w) {
    ++builds;
    return wordsLabel(w);
  });
  TestWindow win(view);
  loads.last().setValue(Words{});
  settle();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(view->state(), View::State::completed);
}

// Retry starts a second load and the view goes back to pending. After the success the retry button
// is gone.
TEST(LoadView, RetryAfterAFailureLoadsAgainWithTheRing) {
  Loads loads;
  auto* view = new View(loads.loader(), wordsLabel);
  TestWindow win(view);
  loads.last().setError(networkFailure());
  settle();
  Gtk::Button* retry = findButton(*win.window, "Qayta urinish");
  ASSERT_NE(retry, nullptr);
  press(*retry);
  EXPECT_EQ(loads.started, 2);
  EXPECT_EQ(view->state(), View::State::pending);
  loads.last().setValue(Words{"Tayyor"});
  settle();
  EXPECT_NE(findText(*win.window, "Tayyor"), nullptr);
  EXPECT_EQ(findButton(*win.window, "Qayta urinish"), nullptr);
  // F5 loads again too, now that something is shown.
  EXPECT_TRUE(view->reloadFromKey());
  EXPECT_EQ(loads.started, 3);
}

// With pullToRefresh on, refresh starts a new load but keeps the old words and the completed state
// until the answer. The answer then replaces them with the new words or with the retry view.
TEST(LoadView, RefreshKeepsTheContentUntilTheNewAnswer) {
  struct Case {
    const char* what;
    bool fails;
    const char* shownAfter;
  };
  for (Case c : {Case{"new content", false, "Yangi"}, Case{"failure", true, "Qayta urinish"}}) {
    Loads loads;
    auto* view = new View(loads.loader(), wordsLabel, {.pullToRefresh = true});
    TestWindow win(view);
    loads.last().setValue(Words{"Eski"});
    settle();
    auto lists = findAll(*win.window, [](Gtk::Widget& w) { return dynamic_cast<PullToRefresh*>(&w) != nullptr; });
    ASSERT_EQ(lists.size(), 1u) << c.what;
    static_cast<PullToRefresh*>(lists.front())->refresh();
    settle();
    EXPECT_EQ(loads.started, 2) << c.what;
    EXPECT_NE(findText(*win.window, "Eski"), nullptr) << c.what;
    EXPECT_EQ(view->state(), View::State::completed) << c.what;
    if (c.fails)
      loads.last().setError(networkFailure());
    else
      loads.last().setValue(Words{"Yangi"});
    settle();
    EXPECT_EQ(findText(*win.window, "Eski"), nullptr) << c.what;
    EXPECT_NE(findText(*win.window, c.shownAfter), nullptr) << c.what;
  }
}

// After a failure nothing is shown, so refresh acts like a first load. The state becomes pending,
// and the returned task finishes once the answer arrives.
TEST(LoadView, RefreshBeforeAnythingIsShownIsAnOrdinaryLoad) {
  Loads loads;
  auto* view = new View(loads.loader(), wordsLabel);
  TestWindow win(view);
  loads.last().setError(networkFailure());
  settle();
  Task<void> refreshed = view->refresh();
  EXPECT_EQ(view->state(), View::State::pending);
  loads.last().setValue(Words{"Bor"});
  settle();
  EXPECT_TRUE(refreshed.done());
  EXPECT_NE(findText(*win.window, "Bor"), nullptr);
}

// A refresh overtaken by a reload: its answer, coming last, changes nothing.
TEST(LoadView, RefreshOvertakenByAReloadChangesNothing) {
  Loads loads;
  auto* view = new View(loads.loader(), wordsLabel);
  TestWindow win(view);
  loads.last().setValue(Words{"Birinchi"});
  settle();
  Task<void> refreshed = view->refresh();
  // Taken before reload appends load 3's source; the deque keeps this reference valid.
  TaskSource<Words>& slow = loads.last();
  view->reload();
  loads.last().setValue(Words{"Uchinchi"});
  slow.setValue(Words{"Ikkinchi"});
  settle();
  EXPECT_TRUE(refreshed.done());
  EXPECT_NE(findText(*win.window, "Uchinchi"), nullptr);
  EXPECT_EQ(findText(*win.window, "Ikkinchi"), nullptr);
}

// The answers outlive the view: they must not touch it (ASan).
TEST(LoadView, AnswerAfterTheViewHasGoneChangesNothing) {
  struct Case {
    const char* what;
    bool refreshing;
    bool fails;
  };
  const Case cases[] = {
      {"first load", false, false},
      {"first load failing", false, true},
      {"refresh", true, false},
      {"refresh failing", true, true},
  };
  for (const auto& c : cases) {
    Loads loads;
    int builds = 0;
    Task<void> refreshed;
    {
      auto* view = new View(loads.loader(), [&](const Words& w) {
        ++builds;
        return wordsLabel(w);
      });
      TestWindow win(view);
      if (c.refreshing) {
        loads.last().setValue(Words{"Bor"});
        settle();
        refreshed = view->refresh();
      }
    }
    // Counted after the view is gone, so any build caused by the late answer shows up as a
    // difference.
    const int before = builds;
    if (c.fails)
      loads.last().setError(networkFailure());
    else
      loads.last().setValue(Words{"Kech"});
    settle();
    // The answer must build nothing, and a pending refresh task must still finish.
    EXPECT_EQ(builds, before) << c.what;
    if (c.refreshing) {
      EXPECT_TRUE(refreshed.done()) << c.what;
    }
  }
}

}  // namespace
}  // namespace vm::test
