// The notifications feed: every type, some read, ids as numbers and as texts;
// marking one or all read, and the unread count the dashboard's badge reads.
// One more notification arrives a minute after the service starts.

#include <glib.h>

#include <algorithm>

#include "demo_calendar.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// The extra notification is due this long after start. catchUp measures from `messages.started`,
// and the GLib timer set in addNotificationRoutes fires one second later than this, so its catchUp
// call is already past the threshold.
constexpr auto kArrivalDelay = std::chrono::seconds(60);

// Only the demo user gets a seeded feed; every other user starts with an empty one. Ids mix
// strings and JSON numbers, and the read route has to match both forms.
std::vector<DemoNotification> seedFeed(int64_t userId) {
  if (userId != kDemoUserId) return {};
  return {
      {"n-7f3a21", "contest", "Yangi tanlov e'lon qilindi",
       "\"Raqamli boshqaruv bo'yicha bosh mutaxassis\" tanloviga ariza qabul qilish boshlandi. Muddat: 25-dekabr.",
       std::nullopt, "2026-12-14 16:40"},
      {Json(118), "result", "Test natijangiz tayyor",
       "\"Davlat xizmati asoslari\" testidan 86% natija oldingiz. Batafsil natijalar bo'limida.", std::nullopt,
       "2026-12-13 11:05"},
      {Json(117), "support", "Qo'llab-quvvatlash javob berdi",
       "Murojaatingiz bo'yicha operator javob yozdi. Suhbatni ochib ko'ring.", std::nullopt, "2026-12-12 15:22"},
      {"n-6c19e0", "certificate", "Sertifikat berildi",
       "\"Ish yuritish va hujjatlar aylanishi\" kursi bo'yicha sertifikatingiz shaxsiy kabinetga qo'shildi.",
       std::string("2026-12-11 10:00"), "2026-12-10 17:45"},
      {Json(112), "attendance", "Kechikish qayd etildi",
       "10-dekabr kuni ishga 09:14 da kelganingiz qayd etildi. Ish vaqti 09:00 dan boshlanadi.",
       std::string("2026-12-10 12:30"), "2026-12-10 09:15"},
      {Json(104), "system", "Tizim yangilandi",
       "Velmora 1.0.0 versiyasi ishga tushirildi: davomat va tanlovlar bo'limlari qulaylashtirildi.",
       std::string("2026-12-06 09:01"), "2026-12-05 20:00"},
  };
}

// Creates a user's feed from seedFeed the first time it is asked for. After that, every route and
// the timer share and change this one vector through the returned reference.
std::vector<DemoNotification>& feedOf(DemoState& state, int64_t userId) {
  auto& feeds = state.messages.feeds;
  auto it = feeds.find(userId);
  if (it == feeds.end()) it = feeds.emplace(userId, seedFeed(userId)).first;
  return it->second;
}

// The user record carries the same count, so the dashboard's first load agrees with the badge.
void syncUnread(DemoState& state, int64_t userId) {
  // A notification counts as unread when its readAt is empty. If the user is not in `state.users`,
  // the count is worked out but stored nowhere.
  auto& feed = feedOf(state, userId);
  auto unread = std::count_if(feed.begin(), feed.end(), [](const DemoNotification& n) { return !n.readAt; });
  if (auto u = state.users.find(userId); u != state.users.end()) u->second.unreadNotifications = unread;
}

// The notification that comes a minute after start, once its time has come.
void catchUp(DemoState& state) {
  auto& m = state.messages;
  // Does its work at most once. Before the delay has passed nothing happens, and after the first
  // delivery `arrived` stops any repeat. Because every route and the timer call this, whichever
  // comes first delivers the notification.
  if (m.arrived || Clock::now() - m.started < kArrivalDelay) return;
  m.arrived = true;
  auto& feed = feedOf(state, kDemoUserId);
  // Inserted at the front so the feed stays newest first. Its id comes from the shared counter,
  // which then moves on.
  feed.insert(feed.begin(), DemoNotification{Json(m.nextNotificationId++), "contest", "Tanlov muddati yaqin",
                                             "\"Kadrlar siyosati bo'yicha yetakchi mutaxassis\" tanloviga ariza "
                                             "topshirish muddati ertaga tugaydi.",
                                             std::nullopt, nowStamp()});
  // Updates the stored count even when the timer delivers and no request is running, so the user
  // record agrees with the feed.
  syncUnread(state, kDemoUserId);
}

Json notificationJson(const DemoNotification& n) {
  return Json{{"id", n.id},
              {"type", n.type},
              {"title", n.title},
              {"body", n.body},
              {"read_at", n.readAt ? Json(*n.readAt) : Json(nullptr)},
              {"created_at", n.createdAt}};
}

// GLib timeout callback. The stored source id is cleared first because returning G_SOURCE_REMOVE
// destroys the source, and the id would no longer be valid afterwards.
gboolean arriveTick(gpointer data) {
  auto& state = *static_cast<DemoState*>(data);
  state.messages.arrivalTimer = 0;
  catchUp(state);
  return G_SOURCE_REMOVE;
}

}  // namespace

void addNotificationRoutes(Router& router, DemoState& state) {
  const std::string base = std::string(kApi) + "/notifications";
  // Also counted when nobody asks, so that /auth/me sees the new one.
  state.messages.arrivalTimer = g_timeout_add_seconds(guint(kArrivalDelay.count()) + 1, arriveTick, &state);

  // catchUp runs before the feed is read, so a notification that has just come due is part of this
  // listing.
  router.get(base, signedInOnly(state, [&state](const Request&, int64_t user) {
               catchUp(state);
               Json data = Json::array();
               for (const auto& n : feedOf(state, user)) data.push_back(notificationJson(n));
               return Response::json({{"data", data}});
             }));

  router.get(base + "/unread-count", signedInOnly(state, [&state](const Request&, int64_t user) {
               catchUp(state);
               syncUnread(state, user);
               // Reports the value that syncUnread stored on the user record one line earlier.
               return Response::json({{"unread_count", state.users.at(user).unreadNotifications}});
             }));

  router.post(base + "/read-all", signedInOnly(state, [&state](const Request&, int64_t user) {
                catchUp(state);
                // Everything marked in this call shares one timestamp. Notifications that were
                // already read keep their earlier readAt.
                const std::string now = nowStamp();
                for (auto& n : feedOf(state, user))
                  if (!n.readAt) n.readAt = now;
                syncUnread(state, user);
                return Response::json({{"message", "Barcha bildirishnomalar o'qildi."}});
              }));

  router.post(base + "/{id}/read", signedInOnly(state, [&state](const Request& req, int64_t user) {
                catchUp(state);
                const std::string& id = req.param("id");
                auto& feed = feedOf(state, user);
                auto it = std::find_if(feed.begin(), feed.end(), [&](const DemoNotification& n) {
                  // String ids are compared as they are; numeric ids are compared through dump().
                  // Json(118) dumps to "118", so a request for "118" matches it, and "n-7f3a21"
                  // matches the string id directly.
                  return (n.id.is_string() ? n.id.get<std::string>() : n.id.dump()) == id;
                });
                if (it == feed.end()) return Response::error(404, "Bildirishnoma topilmadi.");
                // Marking an already read notification again keeps its first read time and still
                // succeeds.
                if (!it->readAt) it->readAt = nowStamp();
                syncUnread(state, user);
                return Response::json({{"message", "O'qildi."}});
              }));
}

}  // namespace devserver
