/*
 * Tests TextField, a labelled entry widget, inside a test window holding a column with a plain
 * Familiya field above a password field that has a lock icon. The fixture constructor packs and
 * shows the column and settles before each test runs. Tests then drive the fields through entry(),
 * the eye toggle, focus changes, setError and the activate signal, checking lookup by label,
 * password reveal, where the floating label sits, the error line with its style class, and that
 * Enter is reported.
 */
#include <gtest/gtest.h>

#include "toolkit/text_field.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// The first button under root in findAll's order, or null; in the password field that is the eye
// toggle.
Gtk::Button* firstButton(Gtk::Widget& root) {
  auto all = findAll(root, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Button*>(&w) != nullptr; });
  return all.empty() ? nullptr : static_cast<Gtk::Button*>(all.front());
}

// The label under field whose text matches; the callers pass each field's own label.
Gtk::Widget* labelOf(Gtk::Widget& field, const std::string& text) {
  return findAll(field, [&](Gtk::Widget& w) {
           auto* l = dynamic_cast<Gtk::Label*>(&w);
           return l && l->get_text() == text;
         }).front();
}

struct TextFieldTest : ::testing::Test {
  // Members are initialized top to bottom, so both fields and the column exist before win is built
  // around the column.
  Gtk::Box* column = new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12);
  TextField* password = Gtk::manage(new TextField("Parol", {.icon = "lock", .password = true}));
  TextField* name = Gtk::manage(new TextField("Familiya"));
  TestWindow win{column};
  TextFieldTest() {
    column->pack_start(*name, Gtk::PACK_SHRINK);
    column->pack_start(*password, Gtk::PACK_SHRINK);
    column->show_all();
    // Lets the window show and lay out before any test reads focus or coordinates.
    settle();
  }
};

TEST_F(TextFieldTest, FoundByItsLabel) {
  EXPECT_EQ(findEntry(*win.window, "Parol"), &password->entry());
  EXPECT_EQ(findEntry(*win.window, "Familiya"), &name->entry());
  EXPECT_NE(findIcon(*password, "lock"), nullptr);
}

TEST_F(TextFieldTest, EyeToggleRevealsAndHidesThePassword) {
  type(password->entry(), "maxfiy");
  EXPECT_FALSE(password->textRevealed());
  EXPECT_NE(findIcon(*password, "visibility"), nullptr);
  Gtk::Button* eye = firstButton(*password);
  ASSERT_NE(eye, nullptr);
  press(*eye);
  EXPECT_TRUE(password->textRevealed());
  EXPECT_TRUE(password->entry().get_visibility());
  EXPECT_NE(findIcon(*password, "visibility_off"), nullptr);
  EXPECT_EQ(password->text(), "maxfiy");
  press(*eye);
  EXPECT_FALSE(password->entry().get_visibility());
  // Fields that are not passwords have no toggle.
  EXPECT_EQ(firstButton(*name), nullptr);
}

TEST_F(TextFieldTest, LabelFloatsWithFocusOrText) {
  name->entry().grab_focus();  // the window gave the first field the focus on show; move it away first
  password->entry().grab_focus();
  settle();
  EXPECT_FALSE(name->labelFloating());
  EXPECT_TRUE(password->labelFloating());
  type(name->entry(), "Karimova");
  password->entry().grab_focus();
  settle();
  EXPECT_TRUE(name->labelFloating()) << "text keeps it up without focus";
  name->setText("");
  EXPECT_FALSE(name->labelFloating());
  // Once the animation has run, the label sits higher than at rest.
  settle(300);
  // Finds each label's top-left corner relative to its own entry, so a floating label ends up with
  // a smaller y than one at rest.
  int upY = 0, restY = 0, x;
  labelOf(*password, "Parol")->translate_coordinates(password->entry(), 0, 0, x, upY);
  labelOf(*name, "Familiya")->translate_coordinates(name->entry(), 0, 0, x, restY);
  EXPECT_LT(upY, restY);
}

TEST_F(TextFieldTest, ErrorLineUnderTheField) {
  name->setError(std::string("Familiya kiritilmagan"));
  settle();
  EXPECT_NE(findText(*win.window, "Familiya kiritilmagan"), nullptr);
  // The error also puts the vm-field-error style class on the entry, and clearing the error
  // removes it.
  EXPECT_TRUE(name->entry().get_style_context()->has_class("vm-field-error"));
  name->setError(std::nullopt);
  settle();
  EXPECT_EQ(findText(*win.window, "Familiya kiritilmagan"), nullptr);
  EXPECT_FALSE(name->entry().get_style_context()->has_class("vm-field-error"));
}

TEST_F(TextFieldTest, EnterIsReported) {
  int submitted = 0;
  password->signalActivate().connect([&] { ++submitted; });
  // Submitting the entry found by its label must reach signalActivate exactly once.
  submit(*findEntry(*win.window, "Parol"));
  EXPECT_EQ(submitted, 1);
}

}  // namespace
}  // namespace vm::test
