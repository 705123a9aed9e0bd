/*
 * Checks that the section header always shows its title, but shows a button only when given an
 * action label, and that pressing the button runs the action.
 */
#include <gtest/gtest.h>

#include "core/widgets/section_header.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

TEST(SectionHeader, ButtonOnlyWithAnActionLabel) {
  int actions = 0;
  {
    // An action without a label to press has no button.
    TestWindow win(new SectionHeader("Natijalar", std::nullopt, [&] { ++actions; }));
    EXPECT_NE(findText(*win.window, "Natijalar"), nullptr);
    EXPECT_TRUE(findAll(*win.window, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Button*>(&w) != nullptr; }).empty());
  }
  // The counter is shared, so a count of exactly 1 after a single press also shows that the first
  // header's action never ran.
  TestWindow win(new SectionHeader("Natijalar", std::string("Barchasi"), [&] { ++actions; }));
  Gtk::Button* all = findButton(*win.window, "Barchasi");
  ASSERT_NE(all, nullptr);
  press(*all);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace vm::test
