#pragma once
// The bearer token that proves the user is signed in.
//
// The keyring can refuse or hang, so it is never what decides whether a
// session has ended. The preference file records when the keyring may hold a
// secret that is not the current token (a sign-out it did not confirm, or a
// token kept in the file instead); while that record stands, start-up ignores
// the keyring, and the next keyring call that succeeds removes the stale secret
// and the record with it.

#include <memory>
#include <optional>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "data/api/preference_store.h"
#include "data/api/secret_backend.h"

namespace vm {

class TokenStore {
 public:
  static TokenStore& instance();

  TokenStore(PreferenceStore& prefs, std::unique_ptr<SecretBackend> keyring);

  // Reads the stored token: the keyring first, unless its copy is stale, then
  // the preference file.
  Task<void> load();
  // The token takes effect at once, before anything is written.
  Task<void> save(std::string token, std::optional<std::string> expiresAt = std::nullopt);
  // Forgets the token at once and in the preference file; completes without
  // waiting for the keyring, whose copy is removed in the background.
  Task<void> clear();

  const std::optional<std::string>& token() const { return token_; }
  bool hasToken() const { return token_ && !token_->empty(); }

  // Tests swap the keyring for a scripted one.
  void setKeyring(std::unique_ptr<SecretBackend> keyring) { keyring_ = std::move(keyring); }

  static constexpr const char* kTokenKey = "vm_token";
  static constexpr const char* kExpiresKey = "vm_token_expires_at";
  // When the keyring's copy stopped being the current token (an ISO 8601 time).
  static constexpr const char* kKeyringStaleKey = "vm_keyring_stale_since";

 private:
  // Removes the keyring's copy; on success the stale record goes too.
  Task<void> forgetKeyringCopy();

  PreferenceStore& prefs_;
  std::unique_ptr<SecretBackend> keyring_;
  std::optional<std::string> token_;
  // While a removal is pending nothing new goes to the keyring, so the removal
  // cannot land after (and take away) a newer token.
  bool forgetting_ = false;
  LifetimeOwner life_;
};

}  // namespace vm
