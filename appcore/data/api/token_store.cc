#include "data/api/token_store.h"

namespace vm {

namespace {
// Start-up waits for the keyring's answer; a keyring that does not answer
// quickly is treated as absent.
constexpr unsigned kKeyringTimeoutMs = 1500;
}  // namespace

TokenStore& TokenStore::instance() {
  static TokenStore store(PreferenceStore::instance(), makeKeyringBackend(kKeyringTimeoutMs));
  return store;
}

TokenStore::TokenStore(PreferenceStore& prefs, std::unique_ptr<SecretBackend> keyring)
    : prefs_(prefs), keyring_(std::move(keyring)) {}

Task<void> TokenStore::load() {
  if (keyring_) {
    try {
      auto secret = co_await keyring_->lookup();
      if (secret) {
        token_ = std::move(secret);
        co_return;
      }
    } catch (const std::exception&) {
      // No keyring answered: the preference file is the store.
    }
  }
  token_ = prefs_.getString(kTokenKey);
}

Task<void> TokenStore::save(std::string token, std::optional<std::string> expiresAt) {
  token_ = token;
  bool inKeyring = false;
  if (keyring_) {
    try {
      co_await keyring_->store(token);
      inKeyring = true;
    } catch (const std::exception&) {
    }
  }
  if (inKeyring)
    prefs_.remove(kTokenKey);  // no clear-text copy next to the keyring's
  else
    prefs_.setString(kTokenKey, token);
  if (expiresAt) prefs_.setString(kExpiresKey, *expiresAt);
}

Task<void> TokenStore::clear() {
  token_.reset();
  if (keyring_) {
    try {
      co_await keyring_->clear();
    } catch (const std::exception&) {
    }
  }
  prefs_.remove(kTokenKey);
  prefs_.remove(kExpiresKey);
}

}  // namespace vm
