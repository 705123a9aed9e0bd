// The toolkit's stock dialogs speak the chosen language; the program's own texts stay Uzbek.

#include <gtest/gtest.h>

#include "app/locale_controller.h"
#include "features/profile/cv_pickers.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Checks, for each language code in the table, that after applyToolkitLocale the stock date picker
// shows the expected title and buttons, that cancelling it yields no date, and that the PDF
// chooser carries the matching title and labels; codes other than ru, en and uz must get the Uzbek
// texts.
TEST(StockDialogs, DatePickerAndFileChooserFollowTheLanguage) {
  // One row per language; the cancel label is checked on both the picker and the chooser.
  struct Case {
    const char* code;
    const char* title;
    const char* cancel;
    const char* ok;
    const char* fileTitle;
    const char* choose;
  };
  const Case cases[] = {
      {"ru", "Выберите дату", "Отмена", "ОК", "Выберите файл", "Выбрать"},
      {"en", "Select date", "Cancel", "OK", "Choose a file", "Select"},
      {"uz", "Sanani tanlang", "Bekor qilish", "OK", "Faylni tanlang", "Tanlash"},
      {"de", "Sanani tanlang", "Bekor qilish", "OK", "Faylni tanlang", "Tanlash"},  // anything else is Uzbek
  };
  ScreenHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    applyToolkitLocale(c.code);
    auto picked = CvPickers::system().pickDate(h.frame(), CalendarDate{1990, 3, 5});
    settle();
    EXPECT_NE(findText(h.frame(), c.title), nullptr);
    ASSERT_NE(findButton(h.frame(), c.ok), nullptr);
    // The picker is closed by the cancel button found under its localized label.
    press(*findButton(h.frame(), c.cancel));
    // The picker completes asynchronously, so the harness pumps until it reports done before its
    // value is read.
    ASSERT_TRUE(h.until([&] { return picked.done(); }));
    EXPECT_FALSE(picked.value().has_value());
    settle(250);

    auto chooser = pdfChooser();
    EXPECT_EQ(chooser->get_title(), c.fileTitle);
    EXPECT_EQ(chooser->get_accept_label(), c.choose);
    EXPECT_EQ(chooser->get_cancel_label(), c.cancel);
  }
}

}  // namespace
}  // namespace vm::test
