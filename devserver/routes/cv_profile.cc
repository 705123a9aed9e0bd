// The CV profile: the profile itself, its reference lists, diploma uploads
// and the AI's rewrite of the achievements and courses.

#include <glib.h>
#include <libsoup/soup.h>

#include <optional>

#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// The only type values a diploma upload may name, and each one keys at most one stored document
// per user.
const char* const kDocTypes[] = {"bachelor_diploma", "master_diploma", "phd_diploma"};

// Returns the stored profile together with the user's profile status. On first access operator[]
// leaves a null entry, which is then filled from the user's name and email.
Json profileAnswer(DemoState& state, int64_t user) {
  Json& p = state.cvProfiles.profiles[user];
  if (p.is_null()) p = Json{{"name", state.users.at(user).name}, {"email", state.users.at(user).email}};
  return Json{{"profile", p}, {"profile_status", state.users.at(user).profileStatus}};
}

Json refs(const std::vector<DemoPlace>& places) {
  Json a = Json::array();
  for (const auto& p : places) a.push_back({{"id", p.id}, {"name", p.name}});
  return Json{{"data", a}};
}

// Matches the id's decimal text exactly, so "7" finds place 7 but "07" finds nothing.
const DemoPlace* findPlace(const std::vector<DemoPlace>& places, const std::string& id) {
  for (const auto& p : places)
    if (std::to_string(p.id) == id) return &p;
  return nullptr;
}

// A standard error body plus an errors map that holds one message for one field.
Response fieldError(const std::string& message, const std::string& field, const std::string& error) {
  Response r = Response::error(422, message);
  r.body["errors"] = {{field, {error}}};
  return r;
}

// ---- Multipart uploads

struct UploadPart {
  // The form field name from Content-Disposition, left empty when the part has no disposition.
  std::string name;
  // Set only for parts whose disposition has a filename, which is how file parts are told apart
  // from plain fields.
  std::optional<std::string> fileName;
  std::string data;
};

// The parts of a multipart form body; its boundary is read from the first line.
std::vector<UploadPart> multipartParts(const std::vector<uint8_t>& raw) {
  std::vector<UploadPart> parts;
  std::string body(raw.begin(), raw.end());
  // The body must start with "--" and contain a CRLF, and the boundary is the text between them,
  // so "--xyz\r\n..." gives xyz. Any other body yields no parts.
  if (body.rfind("--", 0) != 0) return parts;
  auto eol = body.find("\r\n");
  if (eol == std::string::npos) return parts;
  std::string boundary = body.substr(2, eol - 2);
  // A Content-Type naming that boundary is built so that libsoup can split the body as if it had
  // arrived with the original request headers.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_MULTIPART);
  soup_message_headers_replace(headers, "Content-Type", ("multipart/form-data; boundary=\"" + boundary + "\"").c_str());
  GBytes* bytes = g_bytes_new(raw.data(), raw.size());
  if (SoupMultipart* mp = soup_multipart_new_from_message(headers, bytes)) {
    for (int i = 0; i < soup_multipart_get_length(mp); ++i) {
      SoupMessageHeaders* ph = nullptr;
      GBytes* pb = nullptr;
      // Parts libsoup cannot return are skipped, and a part without a disposition keeps an empty
      // name, so the upload route ignores it.
      if (!soup_multipart_get_part(mp, i, &ph, &pb)) continue;
      char* disposition = nullptr;
      GHashTable* params = nullptr;
      UploadPart part;
      if (soup_message_headers_get_content_disposition(ph, &disposition, &params)) {
        if (auto* n = static_cast<const char*>(g_hash_table_lookup(params, "name"))) part.name = n;
        if (auto* f = static_cast<const char*>(g_hash_table_lookup(params, "filename"))) part.fileName = f;
        g_free(disposition);
        g_hash_table_destroy(params);
      }
      gsize n = 0;
      auto* d = static_cast<const char*>(g_bytes_get_data(pb, &n));
      part.data.assign(d, n);
      parts.push_back(std::move(part));
    }
    // The part headers and bytes are borrowed from the multipart, so each part's data has already
    // been copied out before it is freed.
    soup_multipart_free(mp);
  }
  g_bytes_unref(bytes);
  soup_message_headers_unref(headers);
  return parts;
}

bool isPdf(const UploadPart& file) {
  // Dereferences fileName, so callers must pass only file parts. The name must be longer than four
  // characters and end in .pdf in any case, and the content must start with %PDF, so "cv.PDF" can
  // pass but ".pdf" alone cannot.
  const std::string& name = *file.fileName;
  return name.size() > 4 && g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".pdf") == 0 &&
         file.data.rfind("%PDF", 0) == 0;
}

// ---- The AI's rewrite

std::string trimmedText(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Each non-blank line as a sentence: a capital first letter and a closing stop.
std::vector<std::string> sentences(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  // Splits on newlines, and the <= lets a final line without a newline be read. A trailing newline
  // just yields one empty line, which is skipped.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    std::string line = trimmedText(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (!line.empty() && line.rfind("\xE2\x80\xA2", 0) == 0) line = trimmedText(line.substr(3));  // an old bullet
    if (!line.empty()) {
      // Only an ASCII first byte is uppercased, so a line starting with a multibyte character is
      // left as it is.
      line[0] = g_ascii_toupper(line[0]);
      char last = line.back();
      // A stop is added unless the line already ends in ".", "!" or "?", so "won prize" becomes
      // "Won prize." and "won prize!" keeps its mark.
      if (last != '.' && last != '!' && last != '?') line += '.';
      out.push_back(line);
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Puts one bullet on each line and joins them with newlines, with none at the end, so an empty
// list gives an empty string.
std::string bullets(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "\n") + std::string("\xE2\x80\xA2 ") + l;
  return out;
}

// A missing key or a non-string value reads as empty text.
std::string bodyText(const Json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

Json enhance(const Json& body) {
  std::vector<std::string> achievements = sentences(bodyText(body, "achievements"));
  // Each work entry is read as "position, organization", split at the first ", ". Without that
  // separator the whole entry is taken as the organization and no position is written.
  if (auto it = body.find("work_experiences"); it != body.end() && it->is_array()) {
    for (const auto& w : *it) {
      if (!w.is_string()) continue;
      std::string job = w.get<std::string>();
      auto comma = job.find(", ");
      std::string position = comma == std::string::npos ? "" : trimmedText(job.substr(0, comma));
      std::string org = trimmedText(comma == std::string::npos ? job : job.substr(comma + 2));
      // Entries with no organization, like non-string entries, add no sentence.
      if (org.empty()) continue;
      achievements.push_back(org + "da " + (position.empty() ? "" : position + " lavozimida ") +
                             "mas'uliyatli va natijador faoliyat yuritgan.");
    }
  }
  std::string masterUni = trimmedText(bodyText(body, "edu_master_university"));
  std::string masterSpec = trimmedText(bodyText(body, "edu_master_specialty"));
  // A master's sentence is added only when its university is given, and the specialty is optional.
  if (!masterUni.empty())
    achievements.push_back(masterUni + "da " + (masterSpec.empty() ? "" : masterSpec + " mutaxassisligi bo'yicha ") +
                           "magistr darajasini olgan.");
  std::vector<std::string> courses = sentences(bodyText(body, "courses"));
  std::string bachelorUni = trimmedText(bodyText(body, "edu_bachelor_university"));
  std::string bachelorSpec = trimmedText(bodyText(body, "edu_bachelor_specialty"));
  // The bachelor line is appended only to a non-empty course list, so with no courses text there
  // is no courses output even when a bachelor's university is given.
  if (!courses.empty() && !bachelorUni.empty())
    courses.push_back("Asosiy ta'lim: " + bachelorUni + (bachelorSpec.empty() ? "" : ", " + bachelorSpec) + ".");
  return Json{{"achievements", bullets(achievements)}, {"courses", bullets(courses)}};
}

}  // namespace

void addCvProfileRoutes(Router& router, DemoState& state) {
  const std::string api = kApi;
  router.get(api + "/profile",
             signedInOnly(state, [&state](const Request&, int64_t user) { return Response::json(profileAnswer(state, user)); }));

  router.patch(api + "/profile", signedInOnly(state, [&state](const Request& req, int64_t user) {
                 // The name must be a non-blank string, and everything else in the body is stored
                 // as sent.
                 if (!req.body.is_object()) return Response::error(422, "Ma'lumotlar noto'g'ri.");
                 auto name = req.body.find("name");
                 if (name == req.body.end() || !name->is_string() || trimmedText(name->get<std::string>()).empty())
                   return fieldError("Ma'lumotlar noto'g'ri.", "name", "F.I.O. kiritilishi shart.");
                 // The whole body replaces the stored profile, minus profile_status, so a client
                 // cannot set its own status.
                 Json stored = req.body;
                 stored.erase("profile_status");
                 state.cvProfiles.profiles[user] = stored;
                 // Saved changes wait for the next submission.
                 DemoUser& u = state.users.at(user);
                 u.profileStatus = "draft";
                 // The name, and also the phone and position when they are strings, are mirrored
                 // onto the user record.
                 u.name = stored["name"].get<std::string>();
                 if (auto p = stored.find("phone"); p != stored.end() && p->is_string()) u.phone = p->get<std::string>();
                 if (auto p = stored.find("position"); p != stored.end() && p->is_string())
                   u.position = p->get<std::string>();
                 return Response::json(profileAnswer(state, user));
               }));

  router.post(api + "/profile/submit", signedInOnly(state, [&state](const Request&, int64_t user) {
                // Submission sets the status to pending whatever the current status is.
                state.users.at(user).profileStatus = "pending";
                return Response::json({{"message", "Profil tasdiqlashga yuborildi."}, {"profile_status", "pending"}});
              }));

  router.post(api + "/profile/documents", signedInOnly(state, [&state](const Request& req, int64_t user) {
                const UploadPart* type = nullptr;
                const UploadPart* file = nullptr;
                auto parts = multipartParts(req.rawBody);
                // Only a non-file part named type and a file part named file are used, and if
                // either one repeats, the last one wins.
                for (const auto& p : parts) {
                  if (p.name == "type" && !p.fileName) type = &p;
                  if (p.name == "file" && p.fileName) file = &p;
                }
                bool knownType = false;
                for (const char* t : kDocTypes) knownType = knownType || (type && type->data == t);
                // The type is checked before the file, so a request missing both is refused for
                // the type.
                if (!knownType) return fieldError("Hujjat turi noto'g'ri.", "type", "Hujjat turini tanlang.");
                if (!file) return fieldError("Fayl yuborilmadi.", "file", "Faylni tanlang.");
                if (!isPdf(*file))
                  return fieldError("Fayl PDF formatida bo'lishi kerak.", "file", "Faqat PDF fayl yuklash mumkin.");
                // A new upload of the same type replaces the earlier one for that user.
                state.cvProfiles.documents[user][type->data] =
                    DemoDocument{*file->fileName, std::vector<uint8_t>(file->data.begin(), file->data.end())};
                return Response::json({{"message", "Hujjat yuklandi."},
                                       {"document",
                                        {{"type", type->data},
                                         {"file_name", *file->fileName},
                                         {"size", file->data.size()}}}},
                                      201);
              }));

  router.get(api + "/organizations", signedInOnly(state, [&state](const Request&, int64_t) {
               Json a = Json::array();
               for (const auto& [id, name] : state.cvProfiles.organizations) a.push_back({{"id", id}, {"name", name}});
               return Response::json({{"data", a}});
             }));
  router.get(api + "/regions", signedInOnly(state, [&state](const Request&, int64_t) {
               return Response::json(refs(state.cvProfiles.regions));
             }));
  router.get(api + "/regions/{id}/districts", signedInOnly(state, [&state](const Request& req, int64_t) {
               const DemoPlace* region = findPlace(state.cvProfiles.regions, req.param("id"));
               if (!region) return Response::error(404, "Viloyat topilmadi.");
               return Response::json(refs(region->children));
             }));
  router.get(api + "/districts/{id}/quarters", signedInOnly(state, [&state](const Request& req, int64_t) {
               // Searches the districts of every region and answers with the first district whose
               // id matches.
               for (const auto& region : state.cvProfiles.regions)
                 if (const DemoPlace* district = findPlace(region.children, req.param("id")))
                   return Response::json(refs(district->children));
               return Response::error(404, "Tuman topilmadi.");
             }));

  router.post(api + "/ai/enhance-cv", signedInOnly(state, [](const Request& req, int64_t) {
                if (!req.body.is_object()) return Response::error(422, "Ma'lumotlar noto'g'ri.");
                return Response::json(enhance(req.body));
              }));
}

}  // namespace devserver
