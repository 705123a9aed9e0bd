// velmora-screen-bench: how fast screens show what they are given, measured
// in-process on the current DISPLAY (bench/run provides a virtual one):
// - a long list (1,000 notifications, 1,000 results): from the moment its
//   answer arrives (the bytes, before they are read into records) until the
//   first frame that shows its rows has been painted;
// - tab switching in the home shell, signed in to the demo service with every
//   tab loaded: from the switch until the frame that shows it has been painted,
//   and the work of that frame itself.

#include <gtkmm.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/theme/app_theme.h"
#include "async/main_loop.h"
#include "async/task.h"
#include "data/api/api_client.h"
#include "data/api/json.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "demo_service.h"
#include "features/notifications/notification_tile.h"
#include "features/notifications/notifications_page.h"
#include "features/results/results_page.h"
#include "features/shell/home_shell.h"
#include "signed_in.h"
#include "support.h"
#include "toolkit/app_frame.h"
#include "toolkit/assets.h"

namespace {

using namespace vm;

constexpr int kRows = 1000;

double msSince(gint64 fromUs) { return double(g_get_monotonic_time() - fromUs) / 1000.0; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void pumpMs(unsigned ms) {
  gint64 end = g_get_monotonic_time() + gint64(ms) * 1000;
  while (g_get_monotonic_time() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(500);
}

// The frames a window paints: when each began and when it was done.
class FrameWatch {
 public:
  explicit FrameWatch(Gtk::Window& window) : clock_(gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()))) {
    before_ = g_signal_connect(clock_, "before-paint", G_CALLBACK(+[](GdkFrameClock*, FrameWatch* self) {
                                 self->begunUs_ = g_get_monotonic_time();
                               }),
                               this);
    after_ = g_signal_connect(clock_, "after-paint", G_CALLBACK(+[](GdkFrameClock*, FrameWatch* self) {
                                self->doneUs_ = g_get_monotonic_time();
                                ++self->painted_;
                              }),
                              this);
  }
  ~FrameWatch() {
    g_signal_handler_disconnect(clock_, before_);
    g_signal_handler_disconnect(clock_, after_);
  }

  // Waits for the next painted frame; false after 5 s.
  bool nextPainted() {
    const int seen = painted_;
    return pumpUntil([&] { return painted_ > seen; }, 5000);
  }
  gint64 begunUs() const { return begunUs_; }
  gint64 doneUs() const { return doneUs_; }

 private:
  GdkFrameClock* clock_;
  gulong before_ = 0, after_ = 0;
  gint64 begunUs_ = 0, doneUs_ = 0;
  int painted_ = 0;
};

// A window of the program's size with the frame and its navigator.
struct Stage {
  Stage() {
    frame = Gtk::manage(new AppFrame());
    window.set_default_size(1280, 720);
    window.add(*frame);
    window.show_all();
    frame->navigator().setRoutes({{"/root", [] { return new Screen("Velmora"); }}});
    (void)frame->navigator().pushNamed("/root");
    pumpMs(100);
  }
  Gtk::Window window;
  AppFrame* frame = nullptr;
};

// Lists answered when the benchmark says so; nothing else is asked.
class HeldRepository : public NotificationsRepository, public ResultsRepository {
 public:
  TaskSource<NotificationFeed> feed;
  TaskSource<std::vector<SessionSummary>> summaries;
  Task<NotificationFeed> notifications() override { return feed.task(); }
  Task<std::vector<SessionSummary>> results() override { return summaries.task(); }
  // Not asked by the two lists.
  Task<void> markNotificationRead(std::string) override { return readyTask(); }
  Task<void> markAllNotificationsRead() override { return readyTask(); }
  Task<ResultDetail> result(int64_t) override { return TaskSource<ResultDetail>().task(); }
  Task<void> submitObjection(int64_t, std::string) override { return readyTask(); }
  Task<AiAnalysis> aiAnalyze(int64_t) override { return TaskSource<AiAnalysis>().task(); }
};

std::string notificationsAnswer() {
  Json items = Json::array();
  for (int i = 0; i < kRows; ++i)
    items.push_back({{"id", i + 1},
                     {"type", i % 3 ? "result" : "contest"},
                     {"title", "Bildirishnoma " + std::to_string(i + 1)},
                     {"body", "Tanlov natijalari e'lon qilindi. Batafsil ma'lumot uchun natijalar bo'limini oching."},
                     {"read_at", i % 4 ? Json("2026-12-10 09:00") : Json(nullptr)},
                     {"created_at", "2026-12-14 16:40"}});
  return Json{{"data", items}}.dump();
}

std::string resultsAnswer() {
  Json items = Json::array();
  for (int i = 0; i < kRows; ++i)
    items.push_back({{"id", i + 1},
                     {"finished_at", "2026-12-14 16:40"},
                     {"percentage", 40 + i % 60},
                     {"grade", i % 2 ? "good" : "excellent"},
                     {"answers_count", 20},
                     {"correct_answers_count", 8 + i % 12},
                     {"camera_violations", i % 5 == 0 ? 1 : 0}});
  return Json{{"data", items}}.dump();
}

struct ListCase {
  const char* name;
  std::function<Screen*(HeldRepository&)> open;
  std::function<void(HeldRepository&, const std::string&)> answer;
  std::string bytes;
};

// Milliseconds from the answer's bytes to the painted frame showing its rows.
double listRun(const ListCase& c, std::string& error) {
  HeldRepository repository;
  Stage stage;
  FrameWatch frames(stage.window);
  (void)stage.frame->navigator().push(c.open(repository));
  pumpMs(300);
  const gint64 answeredUs = g_get_monotonic_time();
  c.answer(repository, c.bytes);
  if (g_getenv("VELMORA_BENCH_DEBUG")) std::fprintf(stderr, "handed over in %.1f ms\n", msSince(answeredUs));
  // The rows are built when the answer is handed over; the next frame shows them.
  if (!frames.nextPainted()) {
    error = "no frame was painted after the answer";
    return 0;
  }
  if (g_getenv("VELMORA_BENCH_DEBUG"))
    std::fprintf(stderr, "frame begun %.1f ms, done %.1f ms\n", double(frames.begunUs() - answeredUs) / 1000.0,
                 double(frames.doneUs() - answeredUs) / 1000.0);
  return double(frames.doneUs() - answeredUs) / 1000.0;
}

void listScenario(int runs) {
  const ListCase cases[] = {
      {"1,000 notifications", [](HeldRepository& r) { return new NotificationsPage(r); },
       [](HeldRepository& r, const std::string& bytes) {
         r.feed.setValue(NotificationFeed::fromJson(Json::parse(bytes)));
       },
       notificationsAnswer()},
      {"1,000 results", [](HeldRepository& r) { return new ResultsPage(r); },
       [](HeldRepository& r, const std::string& bytes) {
         std::vector<SessionSummary> list;
         for (const auto& item : Json::parse(bytes).at("data")) list.push_back(SessionSummary::fromJson(item));
         r.summaries.setValue(std::move(list));
       },
       resultsAnswer()},
  };
  std::printf("\nA long list, from its answer to the painted frame (median of %d; budget 200 ms)\n", runs);
  for (const auto& c : cases) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      std::string error;
      double t = listRun(c, error);
      if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", c.name, error.c_str());
        std::exit(1);
      }
      ms.push_back(t);
    }
    std::printf("%-22s %8.1f ms   (min %.1f, max %.1f)\n", c.name, median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
  }
}

// Widgets in the tree under `root`, the containers' own inner parts included.
long widgetCount(GtkWidget* root) {
  long n = 1;
  if (GTK_IS_CONTAINER(root))
    gtk_container_forall(
        GTK_CONTAINER(root), [](GtkWidget* child, gpointer count) { *static_cast<long*>(count) += widgetCount(child); },
        &n);
  return n;
}

// The home shell's pages: the children of the stack that holds all of them.
void findTabs(GtkWidget* root, std::vector<GtkWidget*>& tabs) {
  if (!tabs.empty() || !GTK_IS_CONTAINER(root)) return;
  if (GTK_IS_STACK(root)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    if (g_list_length(children) == guint(HomeShell::kTabs))
      for (GList* l = children; l; l = l->next) tabs.push_back(GTK_WIDGET(l->data));
    g_list_free(children);
    if (!tabs.empty()) return;
  }
  gtk_container_forall(
      GTK_CONTAINER(root), [](GtkWidget* child, gpointer out) { findTabs(child, *static_cast<std::vector<GtkWidget*>*>(out)); },
      &tabs);
}

// Bytes the allocator has handed out and not had back.
size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void tabScenario(int switches, const std::string& devserver) {
  bench::DemoService service;
  std::string error;
  if (!service.start(devserver, error)) {
    std::fprintf(stderr, "demo service: %s\n", error.c_str());
    std::exit(1);
  }
  // The stored demo token, read as the program reads it at start: without it
  // every tab would show the service's refusal instead of its content.
  auto loaded = TokenStore::instance().load();
  if (!pumpUntil([&] { return loaded.done(); }, 5000) || !TokenStore::instance().hasToken()) {
    std::fprintf(stderr, "tabs: the stored token was not read\n");
    std::exit(1);
  }
  ApiClient client({service.apiBase()}, TokenStore::instance());
  ApiRepository repository(client);
  Stage stage;
  auto* shell = new HomeShell(repository, AppServices::installed());
  (void)stage.frame->navigator().push(shell);
  pumpMs(500);
  // Every tab opened once, with time for its answers.
  for (int i = 0; i < HomeShell::kTabs; ++i) {
    shell->select(i);
    pumpMs(1200);
  }
  // What the tabs hold: widgets (each a style node with its computed style)
  // per tab, and the heap of the whole program.
  std::vector<GtkWidget*> tabs;
  findTabs(GTK_WIDGET(stage.window.gobj()), tabs);
  std::printf("\nThe loaded tabs: %ld widgets in the window, %.1f MiB of heap in use\n",
              widgetCount(GTK_WIDGET(stage.window.gobj())), double(heapInUse()) / (1024.0 * 1024.0));
  for (size_t i = 0; i < tabs.size() && int(i) < HomeShell::kTabs; ++i)
    std::printf("%-22s %8ld widgets\n", HomeShell::tabLabel(int(i)).c_str(), widgetCount(tabs[i]));
  FrameWatch frames(stage.window);
  std::vector<double> latency, work;
  int late = 0;
  for (int n = 0; n < switches; ++n) {
    pumpMs(60);
    const int to = (shell->selectedIndex() + 1 + n % 3) % HomeShell::kTabs;
    const gint64 switchedUs = g_get_monotonic_time();
    shell->select(to);
    const double selectMs = msSince(switchedUs);
    if (!frames.nextPainted()) {
      std::fprintf(stderr, "tabs: no frame was painted after a switch\n");
      std::exit(1);
    }
    latency.push_back(double(frames.doneUs() - switchedUs) / 1000.0);
    const double frameMs = selectMs + double(frames.doneUs() - frames.begunUs()) / 1000.0;
    work.push_back(frameMs);
    if (frameMs > 1000.0 / 60) ++late;
  }
  std::printf("\nTab switching, signed in, every tab loaded (%d switches; budget one frame, 16.7 ms)\n", switches);
  std::printf("%-22s %8.1f ms   (max %.1f)\n", "switch to painted", median(latency),
              *std::max_element(latency.begin(), latency.end()));
  std::printf("%-22s %8.1f ms   (max %.1f; %d of %d over 16.7 ms)\n", "work of that frame", median(work),
              *std::max_element(work.begin(), work.end()), late, switches);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7, switches = 40;
  std::string devserver = VELMORA_BENCH_DEVSERVER;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (arg == "--switches") switches = std::max(1, std::atoi(argv[i + 1]));
    if (arg == "--devserver") devserver = argv[i + 1];
  }
  // A private data folder holding the demo token, and no keyring.
  bench::TempDir dir;
  std::string error;
  if (!dir.create(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  g_setenv("XDG_DATA_HOME", dir.path().c_str(), TRUE);
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  if (!bench::storeToken(dir.path(), bench::DemoService::kToken, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  gtk_init(&argc, &argv);
  Gtk::Main::init_gtkmm_internals();
  setAssetsRoot(VELMORA_BENCH_ASSETS);
  applyTheme(false);

  listScenario(runs);
  tabScenario(switches, devserver);
  return 0;
}
