// Contests with applications, and the test sessions started from them.

#include <glib.h>

#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// Local time shifted by addMinutes, formatted as "YYYY-MM-DD HH:MM", and each GLib object made
// here is freed before returning.
std::string nowText(int addMinutes = 0) {
  GDateTime* now = g_date_time_new_now_local();
  GDateTime* at = g_date_time_add_minutes(now, addMinutes);
  gchar* text = g_date_time_format(at, "%Y-%m-%d %H:%M");
  std::string out(text);
  g_free(text);
  g_date_time_unref(at);
  g_date_time_unref(now);
  return out;
}

// Accepts only 1 to 18 decimal digits so that stoll cannot overflow, and "-3", "12a" or an empty
// value give nullopt, which the routes answer with 404.
std::optional<int64_t> idParam(const Request& req, const char* name) {
  const std::string& text = req.param(name);
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(text);
}

// Only JSON integers count, so a missing key, the string "5" or the float 5.5 all give nullopt.
std::optional<int64_t> bodyInteger(const Request& req, const char* key) {
  if (!req.body.is_object()) return std::nullopt;
  auto it = req.body.find(key);
  if (it == req.body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

DemoApplication* applicationOf(ContestsState& s, int64_t userId, int64_t contestId) {
  return s.application(userId, contestId);
}

std::optional<int64_t> completedSessionOf(const ContestsState& s, int64_t userId, int64_t contestId) {
  return s.completedSession(userId, contestId);
}

// Scans every session and returns the first one for this user and contest that is not completed.
DemoSession* openSessionOf(ContestsState& s, int64_t userId, int64_t contestId) {
  for (auto& [id, session] : s.sessions)
    if (session.userId == userId && session.contestId == contestId && session.status != "completed") return &session;
  return nullptr;
}

Json contestJson(ContestsState& s, const DemoContest& c, int64_t userId) {
  Json j = {{"id", c.id},         {"title", c.title},   {"status", c.status}, {"status_label", c.statusLabel},
            {"start_at", c.startAt}, {"end_at", c.endAt}};
  if (!c.description.empty()) j["description"] = c.description;
  // The service writes these loosely; the demo does too.
  if (c.id % 2)
    j["question_count"] = std::to_string(c.questions.size());
  else
    j["question_count"] = c.questions.size();
  // Contest 11 reports accepts_applications as the string "1", and every other contest sends the
  // boolean.
  j["accepts_applications"] = c.id == 11 ? Json("1") : Json(c.acceptsApplications);
  j["is_running"] = c.isRunning;
  // With applicationAsObject the contest always carries application, either as {status} or as
  // null; otherwise application_status appears only once the user has applied.
  const DemoApplication* a = applicationOf(s, userId, c.id);
  if (c.applicationAsObject)
    j["application"] = a ? Json{{"status", a->status}} : Json(nullptr);
  else if (a)
    j["application_status"] = a->status;
  // completed_session_id appears only when the user has a completed session for this contest.
  if (auto done = completedSessionOf(s, userId, c.id)) j["completed_session_id"] = *done;
  return j;
}

Json sessionJson(const DemoSession& session, const DemoContest& contest) {
  Json j = {{"id", session.id},
            {"contest_id", session.contestId},
            {"status", session.status},
            {"started_at", session.startedAt},
            {"expires_at", session.expiresAt},
            {"seconds_per_question", contest.secondsPerQuestion}};
  // finished_at is left out until the session is finished.
  if (!session.finishedAt.empty()) j["finished_at"] = session.finishedAt;
  return j;
}

Json questionJson(const DemoQuestion& q) {
  Json options = Json::array();
  for (const auto& o : q.options) options.push_back({{"id", o.id}, {"text", o.text}});
  // Each option is sent as its id and text only, and indicator is added only when the question has
  // one.
  Json j = {{"id", q.id}, {"text", q.text}, {"type", q.oral ? "oral" : "single"}, {"options", options}};
  if (q.indicator) j["indicator"] = *q.indicator;
  return j;
}

// Every business-rule refusal in these routes is a 422 with the given message.
Response refused(const std::string& message) { return Response::error(422, message); }

}  // namespace

void addContestRoutes(Router& router, DemoState& state) {
  ContestsState& s = state.contests;
  const std::string api = kApi;

  router.get(api + "/contests", signedInOnly(state, [&s](const Request&, int64_t userId) {
               Json list = Json::array();
               for (const auto& c : s.contests) list.push_back(contestJson(s, c, userId));
               return Response::json({{"contests", list}});
             }));

  router.post(api + "/contests/{id}/apply", signedInOnly(state, [&s](const Request& req, int64_t userId) {
                auto id = idParam(req, "id");
                // A malformed id and an unknown id both give 404.
                DemoContest* c = id ? s.contest(*id) : nullptr;
                if (!c) return Response::error(404, "Tanlov topilmadi.");
                // A repeat application is refused before acceptsApplications is checked, so
                // applying twice to a closed contest still reports that the user already applied.
                if (applicationOf(s, userId, c->id)) return refused("Siz bu tanlovga allaqachon ariza bergansiz.");
                if (!c->acceptsApplications) return refused("Bu tanlovga ariza qabul qilinmaydi.");
                // A new application starts pending and is stamped with the wall-clock time in
                // microseconds from g_get_real_time.
                s.applications[{userId, c->id}] = {"pending", g_get_real_time(), true};
                return Response::json({{"message", "Ariza qabul qilindi."}}, 201);
              }));

  router.post(api + "/contests/{id}/start", signedInOnly(state, [&s](const Request& req, int64_t userId) {
                auto id = idParam(req, "id");
                DemoContest* c = id ? s.contest(*id) : nullptr;
                if (!c) return Response::error(404, "Tanlov topilmadi.");
                const DemoApplication* a = applicationOf(s, userId, c->id);
                // Checks run in order: an approved application, a running contest, then no
                // completed test. The first check that fails decides the message.
                if (!a || a->status != "approved") return refused("Arizangiz hali tasdiqlanmagan.");
                if (!c->isRunning) return refused("Tanlov hozir o'tkazilmayapti.");
                if (completedSessionOf(s, userId, c->id)) return refused("Siz bu testni allaqachon topshirgansiz.");
                // An unfinished session is reused, so repeating start returns the same session,
                // still with 201.
                DemoSession* session = openSessionOf(s, userId, c->id);
                if (!session) {
                  // The pre-increment keeps session ids unique, and a new session expires 60
                  // minutes after it starts.
                  int64_t sid = ++s.sessionSerial;
                  s.sessions[sid] = DemoSession{sid, c->id, userId, "in_progress", nowText(), nowText(60), "", {}};
                  session = &s.sessions[sid];
                }
                return Response::json({{"session", sessionJson(*session, *c)}}, 201);
              }));

  router.get(api + "/sessions/{id}", signedInOnly(state, [&s](const Request& req, int64_t userId) {
               auto id = idParam(req, "id");
               auto it = id ? s.sessions.find(*id) : s.sessions.end();
               // Another user's session answers 404, exactly like a missing one.
               if (it == s.sessions.end() || it->second.userId != userId)
                 return Response::error(404, "Sessiya topilmadi.");
               const DemoContest& c = *s.contest(it->second.contestId);
               Json questions = Json::array();
               for (const auto& q : c.questions) questions.push_back(questionJson(q));
               return Response::json({{"session", sessionJson(it->second, c)}, {"questions", questions}});
             }));

  // With the flaky option the counter counts every answer request, valid or not, so the 2nd, 4th
  // and 6th fail with 503 before any checks run.
  router.post(api + "/sessions/{id}/answer", signedInOnly(state, [&state, &s](const Request& req, int64_t userId) {
                // With --flaky-answers every second answer request fails, to show the client retrying.
                if (state.options.flakyAnswers && ++s.answerRequests % 2 == 0)
                  return Response::error(503, "Xizmat vaqtincha ishlamayapti. Birozdan so'ng urinib ko'ring.");
                auto id = idParam(req, "id");
                auto it = id ? s.sessions.find(*id) : s.sessions.end();
                if (it == s.sessions.end() || it->second.userId != userId)
                  return Response::error(404, "Sessiya topilmadi.");
                DemoSession& session = it->second;
                if (session.status == "completed") return refused("Sessiya yakunlangan.");
                auto questionId = bodyInteger(req, "question_id");
                auto optionId = bodyInteger(req, "option_id");
                const DemoQuestion* question = nullptr;
                int position = 0;
                const auto& questions = s.contest(session.contestId)->questions;
                // position is the 1-based index of the matching question, so the third question
                // has position 3. The loop does not stop early, so if ids repeat the last match
                // wins.
                for (size_t i = 0; i < questions.size(); ++i)
                  if (questionId && questions[i].id == *questionId) {
                    question = &questions[i];
                    position = int(i) + 1;
                  }
                if (!question) return refused("Savol bu sessiyaga tegishli emas.");
                // With --refuse-answer N the answers to question N never count, to show the client going on without them.
                if (position == state.options.refusedQuestion)
                  return Response::error(409, "Bu savolga javob qabul qilinmaydi.");
                // A missing or non-integer option_id never matches, so it is refused here just
                // like an unknown option.
                bool known = false;
                for (const auto& o : question->options) known = known || (optionId && o.id == *optionId);
                if (!known) return refused("Javob varianti noto'g'ri.");
                // A later answer to the same question replaces the earlier one.
                session.answers[question->id] = *optionId;
                return Response::json({{"message", "Javob saqlandi."}});
              }));

  router.post(api + "/sessions/{id}/finish", signedInOnly(state, [&s, &state](const Request& req, int64_t userId) {
                auto id = idParam(req, "id");
                auto it = id ? s.sessions.find(*id) : s.sessions.end();
                if (it == s.sessions.end() || it->second.userId != userId)
                  return Response::error(404, "Sessiya topilmadi.");
                DemoSession& session = it->second;
                const DemoContest& c = *s.contest(session.contestId);
                // Finishing twice gives the same finished session.
                if (session.status != "completed") {
                  // Scoring and addSessionResult run only on the first finish, so a result is
                  // recorded once per session.
                  session.status = "completed";
                  session.finishedAt = nowText();
                  s.finished[session.id] = scoreSession(c, session);
                  addSessionResult(state, resultSeed(c, session));
                }
                return Response::json({{"session", sessionJson(session, c)}});
              }));
}

}  // namespace devserver
