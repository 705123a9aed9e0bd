#pragma once
// The key-value preference store: one small JSON file of texts in the user's
// data folder, written atomically and readable by the owner only.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vm {

class PreferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PreferenceStore {
 public:
  // The store under $XDG_DATA_HOME/com.velmora.velmora/.
  static PreferenceStore& instance();
  static std::string defaultPath();

  explicit PreferenceStore(std::string path);

  std::optional<std::string> getString(const std::string& key) const;
  // Both throw PreferenceError when the file cannot be written.
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  // Sets (a value) or removes (nullopt) several keys in one write, so that a
  // reader sees all of them changed or none. Removing only absent keys writes nothing.
  using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
  void update(const Changes& changes);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vm
