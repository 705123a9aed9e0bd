#pragma once
// The bearer token that proves the user is signed in.

#include <memory>
#include <optional>
#include <string>

#include "async/task.h"
#include "data/api/preference_store.h"
#include "data/api/secret_backend.h"

namespace vm {

class TokenStore {
 public:
  static TokenStore& instance();

  TokenStore(PreferenceStore& prefs, std::unique_ptr<SecretBackend> keyring);

  // Reads the stored token (the keyring first, then the preference file).
  Task<void> load();
  // The token takes effect at once, before anything is written.
  Task<void> save(std::string token, std::optional<std::string> expiresAt = std::nullopt);
  Task<void> clear();

  const std::optional<std::string>& token() const { return token_; }
  bool hasToken() const { return token_ && !token_->empty(); }

  // Tests swap the keyring for a scripted one.
  void setKeyring(std::unique_ptr<SecretBackend> keyring) { keyring_ = std::move(keyring); }

  static constexpr const char* kTokenKey = "vm_token";
  static constexpr const char* kExpiresKey = "vm_token_expires_at";

 private:
  PreferenceStore& prefs_;
  std::unique_ptr<SecretBackend> keyring_;
  std::optional<std::string> token_;
};

}  // namespace vm
