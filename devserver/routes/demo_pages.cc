// Pages the demo serves in place of outside sites: the OneID sign-in, the
// download of a newer client and a certificate's check. Nothing in the demo
// points away from this machine.

#include <glib.h>

#include "routes/routes.h"

namespace devserver {

namespace {

// Runs the text through GLib's markup escaping, so &, <, >, and both quote marks become entities.
// It then copies the GLib buffer into a std::string and frees it, so the caller owns the result.
std::string htmlEscaped(const std::string& text) {
  gchar* e = g_markup_escape_text(text.c_str(), -1);
  std::string out(e);
  g_free(e);
  return out;
}

// Builds a full HTML page around `body`. The title is escaped for both the title tag and the
// heading, but `body` goes in exactly as given. Any request data placed in a body must therefore
// be escaped by the caller first.
Response demoPage(const std::string& title, const std::string& body) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"uz\"><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title) +
                     "</title><style>body{font-family:Roboto,sans-serif;max-width:34em;margin:3em auto;padding:0 1em;"
                     "color:#0f172a}h1{color:#1d4ed8;font-size:1.5em}.code{font-size:2.4em;font-weight:700;"
                     "letter-spacing:.15em;color:#16a34a}</style></head><body><h1>" +
                     htmlEscaped(title) + "</h1>" + body + "</body></html>\n";
  return Response::file(std::vector<uint8_t>(html.begin(), html.end()), "text/html; charset=utf-8");
}

}  // namespace

Json certificateForOrigin(Json record, const std::string& origin) {
  for (const char* key : {"verify_url", "qr"}) {
    auto it = record.find(key);
    if (it != record.end() && it->is_string() && it->get<std::string>().rfind('/', 0) == 0)
      *it = origin + it->get<std::string>();
  }
  return record;
}

void addDemoPageRoutes(Router& router, DemoState&) {
  router.get(kOneIdPagePath, [](const Request&) {
    return demoPage(
        "OneID \u2014 demo",
        "<p>Bu sahifa demo xizmatining OneID o'rnini bosadi. Tasdiqlash kodi:</p><p class=\"code\">" +
            std::string(kOneIdDemoCode) +
            "</p><p>Kodni nusxalab, Velmora oynasidagi \u201cOneID tasdiqlash kodi\u201d maydoniga joylang va "
            "\u201cKirish\u201d tugmasini bosing. Kod Dilnoza Karimova hisobiga kiritadi.</p>");
  });
  router.get(kDownloadPagePath, [](const Request&) {
    return demoPage(
        "Velmora yangi versiyasi \u2014 demo",
        "<p>Demo xizmati yangi versiyani faqat ko'rsatish uchun taklif qiladi: yuklab olinadigan fayl yo'q. "
        "Velmorani manba kodidan qayta yig'ing (<code>scripts/run</code>).</p>");
  });
  // The {number} path parameter is escaped here because demoPage inserts the body unescaped.
  router.get(std::string(kVerifyPagePath) + "/{number}", [](const Request& req) {
    return demoPage("Sertifikatni tekshirish \u2014 demo",
                    "<p><b>" + htmlEscaped(req.param("number")) +
                        "</b> raqamli sertifikat demo xizmatida berilgan. Haqiqiy tekshiruv xizmatning o'zida "
                        "bo'ladi.</p>");
  });
}

}  // namespace devserver
