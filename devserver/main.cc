// velmora-devserver: a demo of the personnel service on 127.0.0.1, for
// running the client without the real service.

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "demo_state.h"
#include "demo_state_file.h"
#include "routes/routes.h"
#include "server.h"

namespace {

// Returning G_SOURCE_CONTINUE keeps the handler installed; main removes it by id once the loop
// ends.
gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_CONTINUE;
}

// Parses into GLib-typed locals and copies them into options only after every check passes, so a
// rejected command line leaves options and reset untouched.
bool parseOptions(int& argc, char**& argv, devserver::DemoOptions& options, bool& reset) {
  // Starts from the default port (8787), so leaving out --port keeps it.
  gint port = options.port;
  gboolean updateRequired = FALSE, updateOptional = FALSE, flakyAnswers = FALSE, resetState = FALSE;
  gint refusedQuestion = 0;
  GOptionEntry entries[] = {
      {"port", 'p', 0, G_OPTION_ARG_INT, &port, "Port on 127.0.0.1 (0: any free port)", "N"},
      {"update-required", 0, 0, G_OPTION_ARG_NONE, &updateRequired, "The configuration demands an update",
       nullptr},
      {"update-optional", 0, 0, G_OPTION_ARG_NONE, &updateOptional, "The configuration offers an update",
       nullptr},
      {"flaky-answers", 0, 0, G_OPTION_ARG_NONE, &flakyAnswers, "Every second answer request fails with 503",
       nullptr},
      {"refuse-answer", 0, 0, G_OPTION_ARG_INT, &refusedQuestion,
       "Answers to question N of every test are refused for good (409)", "N"},
      {"reset", 0, 0, G_OPTION_ARG_NONE, &resetState, "Forget the saved state and start from the seeded one",
       nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  GOptionContext* ctx = g_option_context_new("- demo Velmora service");
  g_option_context_add_main_entries(ctx, entries, nullptr);
  GError* err = nullptr;
  // Parsing removes the options it recognises from argc and argv, so anything left after argv[0]
  // is a stray argument.
  bool ok = g_option_context_parse(ctx, &argc, &argv, &err);
  g_option_context_free(ctx);
  if (!ok) {
    std::fprintf(stderr, "velmora-devserver: %s\n", err->message);
    g_clear_error(&err);
    return false;
  }
  if (argc > 1) {
    std::fprintf(stderr, "velmora-devserver: unexpected argument %s\n", argv[1]);
    return false;
  }
  if (refusedQuestion < 0) {
    std::fprintf(stderr, "velmora-devserver: no such question %d\n", refusedQuestion);
    return false;
  }
  // GLib accepts any int here, so the 16-bit port range is checked by hand; 0 is allowed.
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "velmora-devserver: no such port %d\n", port);
    return false;
  }
  options.port = uint16_t(port);
  options.updateRequired = updateRequired;
  options.updateOptional = updateOptional;
  options.flakyAnswers = flakyAnswers;
  options.refusedQuestion = refusedQuestion;
  reset = resetState;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The state is seeded before options are parsed, and load then replaces only its saved parts.
  // Options are not saved, so each run's command line applies.
  devserver::DemoState state;
  bool reset = false;
  // Exit status 2 marks a bad command line; 1 marks a failed listen.
  if (!parseOptions(argc, argv, state.options, reset)) return 2;
  devserver::DemoStateFile saved(devserver::DemoStateFile::defaultPath());
  saved.load(state, reset);

  devserver::Router router;
  devserver::addAllRoutes(router, state);
  devserver::HttpServer server(router);
  // The after-each hook saves the state; save skips the write when nothing changed.
  server.setAfterEach([&] { saved.save(state); });
  std::string error;
  if (!server.listen(state.options.port, error)) {
    std::fprintf(stderr, "velmora-devserver: cannot listen on port %u: %s\n", unsigned(state.options.port),
                 error.c_str());
    return 1;
  }

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  guint sigint = g_unix_signal_add(SIGINT, quit, loop);
  guint sigterm = g_unix_signal_add(SIGTERM, quit, loop);

  // Prints server.port() rather than the option, since port 0 leaves the choice to the system.
  // stdout is flushed so that a process reading it sees the line at once.
  std::printf("velmora-devserver listening on http://127.0.0.1:%u\n", unsigned(server.port()));
  std::fflush(stdout);
  std::fprintf(stderr, "velmora-devserver: state kept in %s\n", saved.path().c_str());
  g_main_loop_run(loop);

  g_source_remove(sigint);
  g_source_remove(sigterm);
  g_main_loop_unref(loop);
  // A last save after SIGINT or SIGTERM has ended the loop.
  saved.save(state);
  return 0;
}
