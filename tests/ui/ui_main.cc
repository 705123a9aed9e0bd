// Runs the view tests with GTK up, on a private data folder and no keyring.

#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "support/test_paths.h"
#include "toolkit/accessible.h"
#include "toolkit/assets.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gchar* dir = g_dir_make_tmp("velmora-ui-XXXXXX", nullptr);
  g_setenv("XDG_DATA_HOME", dir, TRUE);
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // Nothing listens here: start-up must carry on without a configuration.
  g_setenv("VELMORA_API_BASE", "http://127.0.0.1:9/api/v1", TRUE);
  g_setenv("GTK_THEME", "Adwaita", TRUE);
  gtk_init(&argc, &argv);
  Gtk::Main::init_gtkmm_internals();
  vm::setAssetsRoot(::vm::test::bundleDataDir());
  vm::readScrolledContentAsShown();
  int rc = RUN_ALL_TESTS();
  g_free(dir);
  return rc;
}
