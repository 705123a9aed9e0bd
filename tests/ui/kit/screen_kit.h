#pragma once
// The screen-test kit: a real frame over a scripted service, and ways to find,
// press and type into what the user sees.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "data/api/api_client.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/test_server.h"
#include "toolkit/app_frame.h"
#include "toolkit/icon.h"
#include "ui/ui_support.h"

namespace vm::test {

// Every widget below `root` (depth first) that `pred` accepts. With
// `onlyShown`, widgets that are not on screen (hidden tabs, popped screens) are skipped.
std::vector<Gtk::Widget*> findAll(Gtk::Widget& root, const std::function<bool(Gtk::Widget&)>& pred,
                                  bool onlyShown = true);

// The text a widget shows: a label's text, a button's label, an entry's text.
std::string visibleText(Gtk::Widget& w);

// The first shown widget whose visible text is exactly `text`; nullptr when none.
Gtk::Widget* findText(Gtk::Widget& root, const std::string& text);
// Every shown text below `root`, in order (for failure messages and screenshots in words).
std::vector<std::string> shownTexts(Gtk::Widget& root);
// The first shown icon of that name.
Icon* findIcon(Gtk::Widget& root, const std::string& name);
// The first shown button that holds `text` (its label, or a label inside it).
Gtk::Button* findButton(Gtk::Widget& root, const std::string& text);
// The first shown entry whose placeholder or surrounding field label is `label`.
Gtk::Entry* findEntry(Gtk::Widget& root, const std::string& label);

// Presses a button, or the nearest button or clickable box around `w`, as a user would.
void press(Gtk::Widget& w);
// Replaces an entry's text as typing would (changed signals fire).
void type(Gtk::Entry& entry, const std::string& text);
// Enter in an entry.
void submit(Gtk::Entry& entry);

// A window holding the real frame, with the repository over a scripted service.
class ScreenHarness {
 public:
  ScreenHarness();
  ~ScreenHarness();

  TestServer server;
  ApiClient client;
  ApiRepository repository;
  // The program's own stores and controllers.
  AppServices services;

  AppFrame& frame() { return *frame_; }
  Navigator& navigator() { return frame_->navigator(); }
  Gtk::Window& window() { return *window_; }

  // Opens `screen` on top of an empty first screen and lets it set up.
  template <typename S>
  S* open(S* screen) {
    (void)navigator().push(screen);
    settle();
    return screen;
  }

  // Waits until `cond` holds; fails the test after `ms`.
  bool until(const std::function<bool()>& cond, unsigned ms = 5000);
  // What the message bar shows now ("" when hidden).
  std::string message();
  // Titles and routes of the navigator's screens, bottom first.
  std::vector<std::string> stackTitles();
  std::vector<std::string> stackRoutes();

 private:
  std::unique_ptr<Gtk::Window> window_;
  AppFrame* frame_ = nullptr;
};

}  // namespace vm::test
