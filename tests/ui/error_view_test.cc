/*
 * Checks which words an ErrorView shows for each kind of error. A fixed title and the cloud_off
 * icon appear every time, followed by the service's "general" message, a network message, or a
 * fixed line when nothing readable is given. A second test checks two things: the retry button,
 * with its refresh icon, appears only when an action is passed, and each press calls that action
 * once.
 */
#include <gtest/gtest.h>

#include "core/widgets/error_view.h"
#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

constexpr const char* kTitle = "Ma'lumotni yuklab bo'lmadi";

// The fixed line "Xatolik yuz berdi" is shown only when the error carries no words meant for the
// user, so a ReadError's own text never appears. For a validation error, the "general" field wins
// over the exception message and over the other field's message.
TEST(ErrorView, ShowsTheServicesWordsOrAFixedLine) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    std::string shown;
    std::vector<std::string> notShown;
  };
  const Case cases[] = {
      {"field error under general",
       std::make_exception_ptr(ApiException(ApiErrorKind::validation, "Ma'lumotlar noto'g'ri.", 422,
                                            {{"email", {"Email band"}}, {"general", {"Profil topilmadi"}}})),
       "Profil topilmadi",
       {"Ma'lumotlar noto'g'ri.", "Email band", "Xatolik yuz berdi"}},
      {"message only", std::make_exception_ptr(ApiClient::networkError()),
       "Internet aloqasi yo'q yoki server javob bermadi.", {"Xatolik yuz berdi"}},
      {"unreadable answer", std::make_exception_ptr(ReadError("expected an object at data")), "Xatolik yuz berdi",
       {"expected an object at data"}},
      {"no error at all", nullptr, "Xatolik yuz berdi", {}},
  };
  for (const auto& c : cases) {
    // Each case builds its own TestWindow, so a text left over from an earlier case cannot match.
    TestWindow win(new ErrorView(c.error));
    EXPECT_NE(findText(*win.window, kTitle), nullptr) << c.what;
    EXPECT_NE(findText(*win.window, c.shown), nullptr) << c.what;
    for (const auto& text : c.notShown) EXPECT_EQ(findText(*win.window, text), nullptr) << c.what << ": " << text;
    EXPECT_NE(findIcon(*win.window, "cloud_off"), nullptr) << c.what;
  }
}

// The first window is built without an action and sits in its own block, so it is gone before the
// second window is built with one.
TEST(ErrorView, RetryButtonOnlyWithAnAction) {
  auto error = std::make_exception_ptr(ApiClient::networkError());
  {
    TestWindow win(new ErrorView(error));
    EXPECT_EQ(findButton(*win.window, "Qayta urinish"), nullptr);
    EXPECT_EQ(findIcon(*win.window, "refresh"), nullptr);
  }
  int retries = 0;
  // The action is captured by reference so the test can count calls; one press must give exactly
  // one call.
  TestWindow win(new ErrorView(error, [&] { ++retries; }));
  Gtk::Button* retry = findButton(*win.window, "Qayta urinish");
  ASSERT_NE(retry, nullptr);
  EXPECT_NE(findIcon(*retry, "refresh"), nullptr);
  press(*retry);
  EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace vm::test
