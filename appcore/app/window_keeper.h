#pragma once
// Keeps the main window's size and maximised state between starts, and the
// smallest size every screen stays usable in.

#include <gtkmm.h>

#include <optional>

#include "data/api/window_state.h"
#include "toolkit/timer.h"

namespace vm {

class PreferenceStore;

class WindowKeeper {
 public:
  // The widest fixed column (760) with its margins, and room for a title bar,
  // a few rows and the bottom bar.
  static constexpr int kMinWidth = 800;
  static constexpr int kMinHeight = 600;
  // Changes settle this long before they are written.
  static constexpr unsigned kSaveDelayMs = 500;

  // Restores what `store` holds onto `window` (before it is first shown) and
  // writes the window's state back as it changes.
  WindowKeeper(Gtk::Window& window, PreferenceStore& store);
  // Writes back the state of a window that restore() has already restored.
  WindowKeeper(Gtk::Window& window, PreferenceStore& store, std::optional<WindowState> restored);

  // Restores what `store` holds onto `window`, before it is first shown; plain
  // GTK, so that start-up can open the window before gtkmm is set up.
  static std::optional<WindowState> restore(GtkWindow* window, PreferenceStore& store);
  ~WindowKeeper();
  WindowKeeper(const WindowKeeper&) = delete;
  WindowKeeper& operator=(const WindowKeeper&) = delete;

  // Writes now what is waiting to be written.
  void flush();
  std::optional<WindowState> current() const { return state_; }

 private:
  void noteSize();
  bool onState(GdkEventWindowState* ev);
  void schedule();

  Gtk::Window& window_;
  PreferenceStore& store_;
  std::optional<WindowState> state_;
  bool dirty_ = false;
  OneShotTimer save_;
  sigc::connection sizeConn_, stateConn_, hideConn_;
};

}  // namespace vm
