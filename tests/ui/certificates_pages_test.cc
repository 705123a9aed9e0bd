// The certificates tab, a certificate's detail and its download.

#include <gtest/gtest.h>

#include <deque>
#include <type_traits>

#include "features/certificates/certificate_detail_page.h"
#include "features/certificates/certificates_page.h"
#include "toolkit/pull_to_refresh.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

const char* kList = "/api/v1/certificates";
// The download path carries id 14, the id of fullCertificate.
const char* kDownload = "/api/v1/certificates/14/download";

// A certificate with every field filled, including the verify address the detail page needs for
// its QR card.
Json fullCertificate() {
  return Json{{"id", 14},
              {"certificate_number", "VM-2026-001456"},
              {"issued_at", "2026-12-09"},
              {"user_name", "Dilnoza Karimova"},
              {"position", "Bosh mutaxassis"},
              {"organization", "Toshkent shahar hokimligi"},
              {"grade", "A+"},
              {"grade_label", "A'lo"},
              {"percentage", 92.5},
              {"contest_title", "Bosh mutaxassis tanlovi"},
              {"verify_url", "https://velmora.uz/verify/VM-2026-001456"}};
}

// The second certificate has only id, number, date and a grade. The percentage 92.5 is shown
// rounded as 93%.
TEST(CertificatesPageTest, CardsWithAndWithoutGradeAndTitle) {
  ScreenHarness h;
  h.server.on("GET", kList,
              ScriptedResponse::json(200, {{"data",
                                            {fullCertificate(),
                                             {{"id", 11}, {"certificate_number", "VM-2026-001102"},
                                              {"issued_at", "2026-11-22"}, {"grade", "A-"}}}}}));
  auto* page = h.open(new CertificatesPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "VM-2026-001102") != nullptr; }));
  for (const char* text : {"Bosh mutaxassis tanlovi", "VM-2026-001456", "A+", "2026-12-09", "93%", "Sertifikat",
                           "2026-11-22"})
    EXPECT_TRUE(findText(*page, text)) << text;
  EXPECT_FALSE(findText(*page, "A-"));  // not a grade: no pill

  press(*findText(*page, "VM-2026-001102"));
  // Pressing a card pushes a detail page for that certificate; the wait checks the page type, and
  // the id below confirms it is the second one.
  ASSERT_TRUE(h.until([&] { return dynamic_cast<certificates::CertDetailPage*>(h.navigator().top()) != nullptr; }));
  auto* detail = h.navigator().top();
  settle();
  EXPECT_EQ(detail->title(), "Sertifikat");
  // No contest: a dash in its row; no verify address: no QR card.
  EXPECT_EQ(static_cast<certificates::CertDetailPage*>(detail)->certificate().id, 11);
  EXPECT_TRUE(findText(*detail, "\u2014"));
  EXPECT_FALSE(findText(*detail, "QR kod orqali tekshirish"));
}

// A bare JSON array instead of an object with data still ends in the empty state.
TEST(CertificatesPageTest, EmptyList) {
  ScreenHarness h;
  h.server.on("GET", kList, ScriptedResponse::json(200, Json::array()));
  auto* page = h.open(new CertificatesPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Sertifikatlar yo'q") != nullptr; }));
  EXPECT_TRUE(findText(*page, "Testdan muvaffaqiyatli o'tganingizdan so'ng beriladi."));
}

// What the tab takes and nothing more: a page that asked the service for
// anything else would not compile against it.
struct CertificatesOnly final : CertificatesRepository {
  // Each list request adds a pending source that the test resolves by hand; a deque keeps
  // references to earlier sources valid while new ones are added at the back.
  std::deque<TaskSource<std::vector<Certificate>>> lists;
  Task<std::vector<Certificate>> certificates() override {
    lists.emplace_back();
    return lists.back().task();
  }
  // The list page must never ask for a PDF; a call records a test failure and still returns empty
  // bytes so the page can go on.
  Task<std::vector<uint8_t>> certificatePdf(int64_t) override {
    ADD_FAILURE() << "the list downloads nothing";
    return readyTask(std::vector<uint8_t>());
  }
};
// Checks at compile time that the fake stays out of that other repository's hierarchy, so the
// page's constructor has to accept a plain CertificatesRepository.
static_assert(!std::is_base_of_v<VelmoraRepository, CertificatesOnly>);

TEST(CertificatesPageTest, PullKeepsTheCardsUntilTheNewListArrives) {
  CertificatesOnly repo;  // outlives the page
  ScreenHarness h;
  auto* page = h.open(new CertificatesPage(repo));
  // Opening makes exactly one request, answered here by setting its source.
  ASSERT_EQ(repo.lists.size(), 1u);
  repo.lists.back().setValue(std::vector<Certificate>{Certificate::fromJson(fullCertificate())});
  ASSERT_TRUE(h.until([&] { return findText(*page, "VM-2026-001456") != nullptr; }));

  // The page must hold exactly one PullToRefresh; refresh() is called directly instead of
  // simulating a drag.
  auto lists = findAll(*page, [](Gtk::Widget& w) { return dynamic_cast<PullToRefresh*>(&w) != nullptr; });
  ASSERT_EQ(lists.size(), 1u);
  static_cast<PullToRefresh*>(lists.front())->refresh();
  settle();
  // The refresh asked for a second list, and the first cards stay on screen while it is pending.
  ASSERT_EQ(repo.lists.size(), 2u);
  EXPECT_NE(findText(*page, "VM-2026-001456"), nullptr);  // no ring in its place

  Json next = fullCertificate();
  next["certificate_number"] = "VM-2026-001999";
  repo.lists.back().setValue(std::vector<Certificate>{Certificate::fromJson(next)});
  ASSERT_TRUE(h.until([&] { return findText(*page, "VM-2026-001999") != nullptr; }));
  // Once the second list arrives it replaces the first, leaving no old card behind.
  EXPECT_EQ(findText(*page, "VM-2026-001456"), nullptr);
}

struct DownloadTest : ::testing::Test {
  ScreenHarness h;
  // Each call of the page's save callback is recorded with its bytes and file name; saveAnswer is
  // what the callback returns, a path on success or nullopt for a failed write.
  std::vector<std::pair<Bytes, std::string>> saved;
  std::vector<std::string> opened;
  std::optional<std::string> saveAnswer = std::string("/tmp/yuklamalar/VM-2026-001456.pdf");
  certificates::CertDetailPage* page = nullptr;

  void open(Json certificate = fullCertificate()) {
    // The page gets two callbacks instead of touching the disk or launching a viewer; the opener
    // records the path and reports success.
    page = h.open(new certificates::CertDetailPage(
        h.repository, Certificate::fromJson(certificate),
        [this](const Bytes& b, const std::string& name) {
          saved.emplace_back(b, name);
          return saveAnswer;
        },
        [this](const std::string& path) {
          opened.push_back(path);
          return true;
        }));
  }
  void download() { press(*findButton(*page, "PDF yuklab olish")); }
};

TEST_F(DownloadTest, DetailShowsPanelRowsAndQr) {
  open();
  for (const char* text : {"A'lo", "Dilnoza Karimova", "VM-2026-001456", "Tanlov", "Bosh mutaxassis tanlovi",
                           "Tashkilot", "Toshkent shahar hokimligi", "Lavozim", "Bosh mutaxassis", "Ball", "93%",
                           "Berilgan sana", "2026-12-09", "QR kod orqali tekshirish", "PDF yuklab olish"})
    EXPECT_TRUE(findText(*page, text)) << text;
  EXPECT_FALSE(findText(*page, "https://velmora.uz/verify/VM-2026-001456"));  // the address is never shown
}

TEST_F(DownloadTest, SavedFileOffersToOpenIt) {
  h.server.on("GET", kDownload,
              ScriptedResponse{200, "%PDF-1.5 demo", "application/pdf", /*delayMs=*/200});
  open();
  download();
  ASSERT_TRUE(h.until([&] { return findText(*page, "Yuklanmoqda\u2026") != nullptr; }));
  EXPECT_FALSE(findButton(*page, "Yuklanmoqda\u2026")->get_sensitive());
  ASSERT_TRUE(h.until([&] { return h.message() == "Sertifikat yuklab olindi"; }));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(std::string(saved[0].first.begin(), saved[0].first.end()), "%PDF-1.5 demo");
  // The file is named after the certificate number with .pdf added.
  EXPECT_EQ(saved[0].second, "VM-2026-001456.pdf");
  EXPECT_TRUE(h.until([&] { return findButton(*page, "PDF yuklab olish") != nullptr; }));
  EXPECT_TRUE(findButton(*page, "PDF yuklab olish")->get_sensitive());

  // The success message carries an Ochish action; clicking it opens the path the save callback
  // returned and clears the message.
  Gtk::Button* action = h.frame().messageBar().actionButton();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->get_label(), "Ochish");
  action->clicked();
  EXPECT_EQ(opened, std::vector<std::string>{"/tmp/yuklamalar/VM-2026-001456.pdf"});
  EXPECT_EQ(h.message(), "");
}

TEST_F(DownloadTest, OutcomesOfADownload) {
  struct Case {
    const char* name;
    ScriptedResponse answer;
    bool writes;
    const char* message;
  };
  std::vector<Case> cases = {
      {"empty body", ScriptedResponse::noBody(200), true, "PDF hozircha mavjud emas"},
      {"write failed", ScriptedResponse::raw(200, "%PDF", "application/pdf"), false,
       "Sertifikatni diskka saqlab bo'lmadi"},
      {"refused", ScriptedResponse::json(403, {{"message", "Ruxsat yo'q."}}), true, "Ruxsat yo'q."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the write failed case reaches the saver, so only its nullopt answer has any effect.
    saveAnswer = c.writes ? std::optional<std::string>("/tmp/x.pdf") : std::nullopt;
    // Dismissing the previous case's message makes the wait below match this case's own message
    // and action button.
    h.frame().messageBar().dismiss();
    h.server.on("GET", kDownload, c.answer);
    open();
    download();
    ASSERT_TRUE(h.until([&] { return h.message() == c.message; }));
    EXPECT_EQ(h.frame().messageBar().actionButton(), nullptr);
    EXPECT_TRUE(h.until([&] { return findButton(*page, "PDF yuklab olish") != nullptr; }));
    // Each case closes its page and lets the loop run, so the next case starts with a fresh detail
    // page.
    h.navigator().pop();
    settle();
  }
  EXPECT_EQ(saved.size(), 1u);  // only the non-empty answer reached the saver
}

// The page is closed while the 200 ms answer is still on its way; 400 ms later that answer has
// arrived, yet no message appears and nothing is saved.
TEST_F(DownloadTest, AnswerAfterTheButtonWentShowsNothing) {
  h.server.on("GET", kDownload, ScriptedResponse{200, "%PDF", "application/pdf", /*delayMs=*/200});
  open();
  download();
  h.navigator().pop();
  settle(400);
  EXPECT_EQ(h.message(), "");
  EXPECT_TRUE(saved.empty());
}

}  // namespace
}  // namespace vm::test
