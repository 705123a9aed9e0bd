#include "data/api/token_store.h"

#include <glib.h>

#include <exception>

namespace vm {

namespace {
// Start-up waits for the keyring's answer; a keyring that does not answer
// quickly is treated as absent.
constexpr unsigned kKeyringTimeoutMs = 1500;

std::string nowIso8601() {
  GDateTime* now = g_date_time_new_now_utc();
  gchar* text = g_date_time_format_iso8601(now);
  std::string s(text);
  g_free(text);
  g_date_time_unref(now);
  return s;
}
}  // namespace

TokenStore& TokenStore::instance() {
  static TokenStore store(PreferenceStore::instance(), makeKeyringBackend(kKeyringTimeoutMs));
  return store;
}

TokenStore::TokenStore(PreferenceStore& prefs, std::unique_ptr<SecretBackend> keyring)
    : prefs_(prefs), keyring_(std::move(keyring)) {}

Task<void> TokenStore::load() {
  const bool keyringStale = prefs_.getString(kKeyringStaleKey).has_value();
  if (keyring_ && !keyringStale) {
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
  if (keyring_ && keyringStale) detach(forgetKeyringCopy());
}

Task<void> TokenStore::save(std::string token, std::optional<std::string> expiresAt) {
  token_ = token;
  bool inKeyring = false;
  if (keyring_ && !forgetting_) {
    try {
      co_await life_.wait(keyring_->store(token));
      inKeyring = true;
    } catch (const std::exception&) {
    }
  }
  PreferenceStore::Changes changes;
  if (inKeyring) {
    // No clear-text copy next to the keyring's, which is current again.
    changes = {{kTokenKey, std::nullopt}, {kKeyringStaleKey, std::nullopt}};
  } else {
    changes = {{kTokenKey, token}};
    // Whatever a keyring holds now is not this token, even one this run has
    // no bus to reach: a later start may reach it.
    if (!prefs_.getString(kKeyringStaleKey)) changes.emplace_back(kKeyringStaleKey, nowIso8601());
  }
  if (expiresAt) changes.emplace_back(kExpiresKey, *expiresAt);
  prefs_.update(changes);
}

Task<void> TokenStore::clear() {
  token_.reset();
  // Recorded first and in one write, where nothing can hang: from now on the
  // keyring's copy counts for nothing, whatever the keyring answers.
  PreferenceStore::Changes changes{{kTokenKey, std::nullopt}, {kExpiresKey, std::nullopt}};
  if (!prefs_.getString(kKeyringStaleKey)) changes.emplace_back(kKeyringStaleKey, nowIso8601());
  std::exception_ptr failure;
  try {
    prefs_.update(changes);
  } catch (const PreferenceError&) {
    failure = std::current_exception();
  }
  if (keyring_) detach(forgetKeyringCopy());
  if (failure) std::rethrow_exception(failure);
  co_return;
}

Task<void> TokenStore::forgetKeyringCopy() {
  if (forgetting_) co_return;  // the one under way does it
  forgetting_ = true;
  bool removed = false;
  try {
    co_await life_.wait(keyring_->clear());
    removed = true;
  } catch (const std::exception&) {
    // Still stale; the record stays until a later call succeeds.
  }
  forgetting_ = false;
  if (!removed) co_return;
  try {
    prefs_.remove(kKeyringStaleKey);
  } catch (const PreferenceError&) {
    // The record outlives the secret: the keyring is ignored once more at start.
  }
}

}  // namespace vm
