// The CV profile form's operations of the repository.

#include <glib.h>

#include "data/api/endpoints.h"
#include "data/api/profile_paths.h"
#include "data/repositories/api_repository.h"

namespace vm {

namespace {

// Awaits the request and hands the whole answer to _refs to build the list; the four reference
// lists below all go through it.
Task<std::vector<NamedRef>> refList(Task<Json> request) {
  Json answer = co_await std::move(request);
  co_return _refs(answer);
}

// Looked up from the name's extension, in any letter case.
std::string uploadMediaType(const std::string& fileName) {
  // Worked cases: "report.PDF" matches ".pdf" without regard to case and gives "application/pdf";
  // "notes", which has no dot, and "a.pdf.zip", whose last dot starts ".zip", both give
  // "application/octet-stream".
  auto dot = fileName.rfind('.');
  if (dot != std::string::npos && g_ascii_strcasecmp(fileName.c_str() + dot, ".pdf") == 0) return "application/pdf";
  return "application/octet-stream";
}

}  // namespace

Task<CvProfile> ApiRepository::profile() { return wholeRecord<CvProfile>(client_.getJson(profile_paths::profile)); }

Task<CvProfile> ApiRepository::saveProfile(CvProfile profile) {
  // The body is read again below when the service's answer is empty.
  Json body = profile.toJson();
  Json answer = co_await client_.patchJson(profile_paths::profile, body);
  // Some services answer a save with nothing: what was sent is what is stored.
  co_return CvProfile::fromJson(answer.empty() ? body : answer);
}

Task<void> ApiRepository::submitProfile() { return noResult(client_.postJson(profile_paths::submit)); }

Task<std::vector<NamedRef>> ApiRepository::organizations() {
  return refList(client_.getJson(profile_paths::organizations));
}

Task<std::vector<NamedRef>> ApiRepository::regions() { return refList(client_.getJson(profile_paths::regions)); }

// Districts belong to a region and quarters to a district: the chosen parent's id goes into the
// path.
Task<std::vector<NamedRef>> ApiRepository::districts(int64_t regionId) {
  return refList(client_.getJson(Api::districts(regionId)));
}

Task<std::vector<NamedRef>> ApiRepository::quarters(int64_t districtId) {
  return refList(client_.getJson(Api::quarters(districtId)));
}

// Sends a multipart form with a "type" text field and one part named "file", which carries the
// file's name, media type and bytes.
Task<void> ApiRepository::uploadDocument(std::string type, std::vector<uint8_t> bytes, std::string fileName) {
  MultipartForm form;
  form.fields.emplace_back("type", std::move(type));
  // Computed before the file name is moved into the form part, after which the name could no
  // longer be read.
  std::string mediaType = uploadMediaType(fileName);
  form.files.push_back({"file", std::move(fileName), std::move(mediaType), std::move(bytes)});
  return client_.postMultipart(profile_paths::documents, std::move(form));
}

Task<CvEnhancement> ApiRepository::enhanceCv(CvEnhanceInput input) {
  return wholeRecord<CvEnhancement>(client_.postJson(profile_paths::enhanceCv, input.toJson()));
}

}  // namespace vm
