#pragma once
// Shared pieces of the view tests.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>

#include "async/main_loop.h"
#include "async/task.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "toolkit/style.h"

namespace vm::test {

// A repository whose answers the test hands out when it likes. Operations not
// scripted here go to a service address where nothing listens.
class ScriptedRepository : public ApiRepository {
 public:
  ScriptedRepository() : ApiRepository(deadClient()) {}

  TaskSource<AppConfigData> config;
  int configCalls = 0;
  Task<AppConfigData> appConfig() override {
    ++configCalls;
    return config.task();
  }

  TaskSource<AuthUser> user;
  int meCalls = 0;
  Task<AuthUser> me() override {
    ++meCalls;
    return user.task();
  }

  TaskSource<void> loggedOut;
  int logoutCalls = 0;
  Task<void> logout() override {
    ++logoutCalls;
    return loggedOut.task();
  }

 private:
  static ApiClient& deadClient() {
    static ApiClient* client = new ApiClient({"http://127.0.0.1:9/api/v1"}, TokenStore::instance());
    return *client;
  }
};

// Pumps the main loop until `cond` holds; false after `ms`.
inline bool pumpFor(const std::function<bool()>& cond, unsigned ms = 5000) { return pumpUntil(cond, ms); }

// Lets pending idle work and a few frames run.
inline void settle(unsigned ms = 50) {
  gint64 end = g_get_monotonic_time() + gint64(ms) * 1000;
  while (g_get_monotonic_time() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
}

// A shown toplevel window of the program's size holding `child`.
struct TestWindow {
  std::unique_ptr<Gtk::Window> window = std::make_unique<Gtk::Window>();
  explicit TestWindow(Gtk::Widget* child) {
    window->set_default_size(1280, 720);
    window->add(*Gtk::manage(child));
    window->show_all();
  }
  ~TestWindow() {
    window.reset();
    settle(20);
  }
};

// The tone a colour is ("success"), else its stylesheet text: a screen's test
// checks which tone a status takes, the theme's test what colour each tone is.
std::string toneOf(Argb color);

// Sends a key press to the window as the keyboard would.
void pressKey(Gtk::Window& w, guint keyval, GdkModifierType state = GdkModifierType(0));
// Types `text` (characters with a key of their own) into whatever has the focus.
void typeKeys(Gtk::Window& w, const std::string& text);

}  // namespace vm::test
