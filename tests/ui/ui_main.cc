// Runs the view tests with GTK up, on private data and state folders and no keyring.

#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "support/detach_failures.h"
#include "support/test_paths.h"
#include "toolkit/accessible.h"
#include "toolkit/assets.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gchar* dir = g_dir_make_tmp("velmora-ui-XXXXXX", nullptr);
  g_setenv("XDG_DATA_HOME", dir, TRUE);
  // The test runner's answer journal and anything else kept as state; a copy
  // of this program started by a test may be handed its parent's.
  gchar* state = g_build_filename(dir, "state", nullptr);
  const char* shared = g_getenv("VELMORA_TEST_STATE_HOME");
  g_setenv("XDG_STATE_HOME", shared ? shared : state, TRUE);
  g_free(state);
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // Nothing listens here: start-up must carry on without a configuration.
  g_setenv("VELMORA_API_BASE", "http://127.0.0.1:9/api/v1", TRUE);
  g_setenv("GTK_THEME", "Adwaita", TRUE);
  gtk_init(&argc, &argv);
  Gtk::Main::init_gtkmm_internals();
  vm::setAssetsRoot(::vm::test::bundleDataDir());
  vm::readScrolledContentAsShown();
  vm::test::failCasesOnDetachedErrors();
  int rc = RUN_ALL_TESTS();
  g_free(dir);
  return rc;
}
