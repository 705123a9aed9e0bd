// Long lists are packed a batch at a time: in order, all of them in the end
// outside a scrolled window, only what is near the view inside one, and
// nothing after their column is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/widgets/lazy_rows.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

std::vector<std::string> labels(Gtk::Box& column) {
  std::vector<std::string> out;
  for (auto* w : column.get_children()) out.push_back(static_cast<Gtk::Label*>(w)->get_text());
  return out;
}

TEST(PackRows, FirstRowsAtOnceTheRestInOrderFrameByFrame) {
  struct Case {
    size_t count, first, batch;
  } cases[] = {{0, 24, 40}, {5, 24, 40}, {24, 24, 40}, {25, 24, 40}, {100, 10, 30}, {7, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " rows, " + std::to_string(c.first) + " first");
    auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
    TestWindow w(column);
    int built = 0;
    packRows(*column, c.count, [&](size_t i) {
      ++built;
      return Gtk::manage(new Gtk::Label(std::to_string(i)));
    }, c.first, c.batch);
    EXPECT_EQ(column->get_children().size(), std::min(c.count, c.first));
    ASSERT_TRUE(pumpFor([&] { return column->get_children().size() == c.count; }));
    settle(20);
    EXPECT_EQ(size_t(built), c.count);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.count; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(labels(*column), expected);
    for (auto* row : column->get_children()) EXPECT_TRUE(row->get_visible());
  }
}

// In a scrolled window, rows are added while the end is within a page of the
// view: scrolling down brings more, and the list is whole at the bottom.
TEST(PackRows, InAScrollerFollowsTheView) {
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  packRows(*column, 1000, [](size_t i) {
    auto* label = Gtk::manage(new Gtk::Label(std::to_string(i)));
    label->set_size_request(-1, 40);
    return label;
  });
  scroller->add(*column);
  TestWindow w(scroller);
  settle(300);
  const size_t first = column->get_children().size();
  EXPECT_GT(first, 12u);
  EXPECT_LT(first, 200u) << "rows far below the view were built";
  auto adjustment = scroller->get_vadjustment();
  for (int i = 0; i < 200 && column->get_children().size() < 1000; ++i) {
    adjustment->set_value(adjustment->get_upper());
    settle(20);
  }
  EXPECT_EQ(column->get_children().size(), 1000u);
  EXPECT_EQ(labels(*column).back(), "999");
}

TEST(PackRows, StopsWhenItsColumnIsGone) {
  auto* holder = Gtk::manage(new Gtk::Box());
  TestWindow w(holder);
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  holder->add(*column);
  column->show();
  ASSERT_TRUE(column->get_mapped());
  int built = 0;
  packRows(*column, 1000, [&](size_t i) {
    ++built;
    return Gtk::manage(new Gtk::Label(std::to_string(i)));
  }, 10, 10);
  holder->remove(*column);
  delete column;
  settle(100);
  EXPECT_EQ(built, 10);
}

}  // namespace
}  // namespace vm::test
