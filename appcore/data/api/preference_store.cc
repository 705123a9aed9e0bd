/*
 * Keeps string preferences as one JSON object in a file. Each getString and update starts from a
 * fresh copy read by readFile. update applies every change to that copy and then makes a single
 * writeFile call, which creates the folder and replaces the file in one step.
 */
#include "data/api/preference_store.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <memory>

#include "data/api/json.h"

namespace vm {

namespace {

// Another instance of the program may have written since we last looked, so
// every operation starts from what is on disk. An unreadable file counts as
// empty: losing a stored language or token beats never starting again.
Json readFile(const std::string& path) {
  gchar* data = nullptr;
  gsize len = 0;
  if (!g_file_get_contents(path.c_str(), &data, &len, nullptr)) return Json::object();
  std::unique_ptr<gchar, decltype(&g_free)> guard(data, g_free);
  // With exceptions off, bad JSON parses to a discarded value. That value fails is_object and
  // reads as empty, and so does a valid top-level array or number.
  Json j = Json::parse(data, data + len, nullptr, false);
  if (!j.is_object()) return Json::object();
  return j;
}

void writeFile(const std::string& path, const Json& j) {
  gchar* dir = g_path_get_dirname(path.c_str());
  std::unique_ptr<gchar, decltype(&g_free)> guard(dir, g_free);
  if (g_mkdir_with_parents(dir, 0700) != 0) throw PreferenceError("cannot create " + std::string(dir));
  std::string text = j.dump();
  GError* err = nullptr;
  // CONSISTENT writes a temporary file and renames it over the old one, so a reader sees either
  // the old text or the new. ONLY_EXISTING limits the extra flush to a file that already existed.
  // Mode 0600 applies to a newly created file.
  if (!g_file_set_contents_full(path.c_str(), text.data(), gssize(text.size()),
                                GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT |
                                                      G_FILE_SET_CONTENTS_ONLY_EXISTING),
                                0600, &err)) {
    std::string msg = err ? err->message : "write failed";
    g_clear_error(&err);
    throw PreferenceError(msg);
  }
  // An older file may predate the owner-only rule.
  g_chmod(path.c_str(), 0600);
}

}  // namespace

std::string PreferenceStore::defaultPath() {
  gchar* p = g_build_filename(g_get_user_data_dir(), "com.velmora.velmora", "preferences.json", nullptr);
  std::string s(p);
  g_free(p);
  return s;
}

PreferenceStore& PreferenceStore::instance() {
  static PreferenceStore store(defaultPath());
  return store;
}

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

std::optional<std::string> PreferenceStore::getString(const std::string& key) const {
  Json j = readFile(path_);
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void PreferenceStore::setString(const std::string& key, const std::string& value) { update({{key, value}}); }

void PreferenceStore::remove(const std::string& key) { update({{key, std::nullopt}}); }

void PreferenceStore::update(const Changes& changes) {
  Json j = readFile(path_);
  bool changed = false;
  for (const auto& [key, value] : changes) {
    if (value) {
      // Setting counts as a change even when the stored value is already the same, so every
      // setString rewrites the file.
      j[key] = *value;
      changed = true;
    } else {
      changed |= j.erase(key) != 0;
    }
  }
  if (changed) writeFile(path_, j);
}

}  // namespace vm
