// The results and certificates screens in both themes. With
// VELMORA_SHOTS_DIR set, each is saved there as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "features/certificates/certificate_detail_page.h"
#include "features/certificates/certificates_page.h"
#include "features/results/result_detail_page.h"
#include "features/results/results_page.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// Five rows whose score fields thin out towards the end: the fourth has no correct_answers_count,
// and the fifth has only its id, finish time and answers_count, so the list is shot with rows that
// lack some or all of their grade data.
Json results() {
  return Json{{"data",
               {{{"id", 1056}, {"finished_at", "2026-12-08 11:40"}, {"percentage", 92.5}, {"grade", "A+"},
                 {"grade_label", "A'lo"}, {"answers_count", 40}, {"correct_answers_count", 37}},
                {{"id", 1037}, {"finished_at", "2026-10-30 10:15"}, {"percentage", 81.5}, {"grade", "B"},
                 {"grade_label", "Yaxshi"}, {"answers_count", 20}, {"correct_answers_count", 16}},
                {{"id", 1029}, {"finished_at", "2026-10-02 09:30"}, {"percentage", 72.5}, {"grade", "C"},
                 {"grade_label", "Qoniqarli"}, {"answers_count", 30}, {"correct_answers_count", 21}},
                {{"id", 1017}, {"finished_at", "2026-09-12 14:00"}, {"percentage", 48}, {"grade", "D"},
                 {"grade_label", "Qoniqarsiz"}, {"answers_count", 20}},
                {{"id", 1008}, {"finished_at", "2026-08-27 16:20"}, {"answers_count", 15}}}}};
}

// The detail answered for id 1056, the list's first row, which the test opens. One indicator is
// scored 104.5, above a hundred, and the session also carries one oral answer, a benchmark and an
// objection with status "pending".
Json shotDetail() {
  return Json{
      {"session",
       {{"id", 1056}, {"finished_at", "2026-12-08 11:40"}, {"percentage", 92.5}, {"grade", "A+"},
        {"grade_label", "A'lo"}, {"answers_count", 40}, {"correct_answers_count", 37}, {"interview_score", 88.4},
        {"camera_violations", 0}}},
      {"indicatorScores",
       {{{"indicator", "Kasbiy bilim"}, {"percentage", 96}}, {{"indicator", "Tahliliy fikrlash"}, {"percentage", 104.5}},
        {{"indicator", "Qaror qabul qilish"}, {"percentage", 72}}, {{"indicator", "Moliyaviy savodxonlik"}, {"percentage", 58.5}}}},
      {"oralAnswers",
       {{{"question_text", "O'zingiz rahbarlik qilgan eng murakkab loyiha haqida gapirib bering."},
         {"indicator", "Boshqaruv ko'nikmasi"}, {"score", 9}, {"max_score", 10},
         {"content_feedback", "Javob aniq tuzilgan: vazifa, harakat va natija ketma-ket bayon qilingan."}}}},
      {"benchmark", {{"participants", 46}, {"percentile", 91}, {"average", 71.4}}},
      {"objection", {{"status", "pending"}}}};
}

// Body answered to the POST to the ai-analyze route, which is sent when the analysis button is
// pressed on the detail page.
Json analysis() {
  return Json{{"strategy", "Natijangiz nomzodlarning 91 foizidan yuqori. Boshqaruv qarorlarini asoslashga e'tibor qarating."},
              {"strengths", {"Tahliliy fikrlash: murakkab vaziyatlarda to'g'ri xulosa chiqarasiz", "Kasbiy bilim"}},
              {"focus_areas", {{{"indicator", "Muloqot madaniyati"}, {"action", "Haftada bir marta taqdimot qiling"}}}},
              {"monthly_plan", {"1-hafta: Mehnat kodeksi o'zgarishlari", "2-hafta: bo'lim yig'ilishida taqdimot"}},
              {"resources", {"Coursera: Leading People and Teams"}}};
}

// Three certificates with fewer fields on each: the first is complete, the second has no person,
// position or contest, and the third has no percentage or grade_label. The test waits for the
// third's number and opens the first.
Json certificates() {
  return Json{{"data",
               {{{"id", 14}, {"certificate_number", "VM-2026-001456"}, {"issued_at", "2026-12-09"},
                 {"user_name", "Dilnoza Karimova"}, {"position", "Bosh mutaxassis"},
                 {"organization", "Toshkent shahar hokimligi"}, {"grade", "A+"}, {"grade_label", "A'lo"},
                 {"percentage", 92.5}, {"contest_title", "Bosh mutaxassis (kadrlar siyosati) lavozimiga tanlov"},
                 {"verify_url", "https://velmora.uz/verify/VM-2026-001456"}},
                {{"id", 11}, {"certificate_number", "VM-2026-001102"}, {"issued_at", "2026-11-22"}, {"grade", "A-"},
                 {"percentage", 88}},
                {{"id", 9}, {"certificate_number", "VM-2026-000874"}, {"issued_at", "2026-10-31"}, {"grade", "B"},
                 {"contest_title", "Boshqaruv kadrlari zaxirasi tanlovi"}}}}};
}

// Each theme pass walks the same path (results list, detail, detail scrolled to its end, analysis,
// certificates list, certificate detail) and unwinds the stack before the next pass.
TEST(ResultsShots, ResultsDetailSheetAndCertificates) {
  ScreenHarness h;
  // The routes are set once, before the loop, so the light and dark passes get the same scripted
  // answers.
  h.server.on("GET", "/api/v1/results", ScriptedResponse::json(200, results()));
  h.server.on("GET", "/api/v1/results/1056", ScriptedResponse::json(200, shotDetail()));
  h.server.on("POST", "/api/v1/results/1056/ai-analyze", ScriptedResponse::json(200, analysis()));
  h.server.on("GET", "/api/v1/certificates", ScriptedResponse::json(200, certificates()));
  // Every shot goes through lookOver with this window and the same 400 argument, so the screens
  // differ only by name and theme.
  auto save = [&](const std::string& name, bool dark) { lookOver(h.window(), name, dark, 400); };
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* list = h.open(new ResultsPage(h.repository));
    // The fourth row's grade label is awaited, so the shot shows the list after it has loaded, not
    // while it is loading.
    ASSERT_TRUE(h.until([&] { return findText(*list, "Qoniqarsiz") != nullptr; }));
    save("results", dark);

    // The first row's grade label is pressed, which opens the detail for id 1056. That detail then
    // becomes the navigator's top.
    press(*findText(*list, "A'lo"));
    ASSERT_TRUE(h.until([&] { return findText(*h.navigator().top(), "Kompetensiyalar bo'yicha") != nullptr; }));
    auto* detailPage = h.navigator().top();
    save("result-detail", dark);
    // When the page has no scrolled window, the "-end" shot shows the same view as the shot before
    // it.
    auto scrollers =
        findAll(*detailPage, [](Gtk::Widget& w) { return dynamic_cast<Gtk::ScrolledWindow*>(&w) != nullptr; });
    if (!scrollers.empty()) {
      auto adj = static_cast<Gtk::ScrolledWindow*>(scrollers.front())->get_vadjustment();
      // The value is set to the upper bound; a GTK adjustment clamps it to upper minus the page
      // size, which scrolls to the very bottom.
      adj->set_value(adj->get_upper());
    }
    save("result-detail-end", dark);

    press(*findButton(*detailPage, "AI tahlili va rivojlanish rejasi"));
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Kuchli tomonlar") != nullptr; }));
    save("ai-analysis", dark);
    // The modal is closed first, then the detail and the list are popped, so the certificates page
    // opens on the stack as it was before the pass.
    h.frame().dismissTopModal();
    h.navigator().pop();
    h.navigator().pop();

    auto* certs = h.open(new CertificatesPage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*certs, "VM-2026-000874") != nullptr; }));
    save("certificates", dark);
    press(*findText(*certs, "VM-2026-001456"));
    ASSERT_TRUE(h.until([&] { return findText(*h.navigator().top(), "QR kod orqali tekshirish") != nullptr; }));
    save("certificate-detail", dark);
    // The certificate detail and its list are popped. settle lets any pending work finish before
    // the next pass switches the theme.
    h.navigator().pop();
    h.navigator().pop();
    settle();
  }
  // The light theme is put back so that tests run later start from it.
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
