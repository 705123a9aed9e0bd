// When the unread count tells the desktop: a rise while the window is in the
// background sends one notice with the feed's newest unread item; nothing
// else does.

#include <gtest/gtest.h>

#include "features/notifications/unread_watch.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

AppNotification item(const std::string& id, const std::string& title, bool unread) {
  AppNotification n;
  n.id = id;
  n.title = title;
  n.body = title + " matni";
  if (!unread) n.readAt = "2026-12-10 12:30";
  return n;
}

TEST(UnreadWatchTest, RiseInTheBackgroundSendsTheNewestUnreadOnce) {
  const NotificationFeed feed{{item("9", "Eski o'qilgan", false), item("12", "Tanlov muddati yaqin", true),
                               item("11", "Test natijangiz tayyor", true)}};
  struct Case {
    const char* what;
    int64_t before, now;
    bool focused;
    bool feedFails;
    std::optional<std::string> sent;  // the title sent, if any
  };
  const Case cases[] = {
      {"rise, unfocused", 2, 3, false, false, "Tanlov muddati yaqin"},
      {"rise by several, unfocused", 0, 4, false, false, "Tanlov muddati yaqin"},
      {"rise, focused", 2, 3, true, false, std::nullopt},
      {"fall, unfocused", 3, 2, false, false, std::nullopt},
      {"same, unfocused", 3, 3, false, false, std::nullopt},
      {"rise, feed fails", 2, 3, false, true, std::nullopt},
  };
  for (const auto& c : cases) {
    int feedCalls = 0;
    std::vector<AppNotification> sent;
    UnreadWatch watch(
        [&]() -> Task<NotificationFeed> {
          ++feedCalls;
          if (c.feedFails) return failedTask<NotificationFeed>(std::make_exception_ptr(std::runtime_error("503")));
          return readyTask(feed);
        },
        [&] { return c.focused; }, [&](const AppNotification& n) { sent.push_back(n); });
    (void)watch.countRead(c.before);
    auto done = watch.countRead(c.now);
    ASSERT_TRUE(done.done()) << c.what;
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u) << c.what;
      EXPECT_EQ(sent[0].title, *c.sent) << c.what;
      EXPECT_EQ(sent[0].body, *c.sent + " matni") << c.what;
    } else {
      EXPECT_TRUE(sent.empty()) << c.what;
    }
    // The feed is asked only when there is something to tell.
    EXPECT_EQ(feedCalls, (c.now > c.before && !c.focused) ? 1 : 0) << c.what;
    // The same count read again sends nothing more.
    (void)watch.countRead(c.now);
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.what;
  }
}

TEST(UnreadWatchTest, FirstCountOnlySetsTheStart) {
  int sent = 0;
  UnreadWatch watch([] { return readyTask(NotificationFeed{{item("1", "Yangi", true)}}); }, [] { return false; },
                    [&](const AppNotification&) { ++sent; });
  (void)watch.countRead(5);
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(watch.lastCount(), 5);
}

TEST(UnreadWatchTest, NothingToSendWithoutAnUnreadItemOrOnceFocused) {
  struct Case {
    const char* what;
    NotificationFeed feed;
    bool focusedOnAnswer;  // the window came forward while the feed was read
  };
  const Case cases[] = {
      {"feed all read", {{item("1", "Eski", false)}}, false},
      {"feed empty", {}, false},
      {"focused meanwhile", {{item("2", "Yangi", true)}}, true},
  };
  for (const auto& c : cases) {
    TaskSource<NotificationFeed> answer;
    bool focused = false;
    int sent = 0;
    UnreadWatch watch([&] { return answer.task(); }, [&] { return focused; }, [&](const AppNotification&) { ++sent; });
    (void)watch.countRead(1);
    auto done = watch.countRead(2);
    focused = c.focusedOnAnswer;
    answer.setValue(c.feed);
    EXPECT_TRUE(done.done()) << c.what;
    EXPECT_EQ(sent, 0) << c.what;
  }
}

TEST(UnreadWatchTest, FeedAnsweringAfterTheWatchWentSendsNothing) {
  TaskSource<NotificationFeed> answer;
  int sent = 0;
  Task<void> done;
  {
    UnreadWatch watch([&] { return answer.task(); }, [] { return false; }, [&](const AppNotification&) { ++sent; });
    (void)watch.countRead(1);
    done = watch.countRead(2);
  }
  answer.setValue(NotificationFeed{{item("2", "Yangi", true)}});
  EXPECT_TRUE(done.done());
  EXPECT_EQ(sent, 0);
}

}  // namespace
}  // namespace vm::test
