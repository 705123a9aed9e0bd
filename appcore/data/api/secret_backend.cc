/*
 * Reaches the desktop keyring through libsecret's asynchronous password calls, all keyed by the
 * schema attribute "key" set to "vm_token". Each call allocates a Call on the heap that owns a
 * cancellable and a timeout. The libsecret callback completes the Call's task and then deletes it,
 * and deleting it removes a timer that is still pending. When the timer fires first it cancels the
 * operation, whose callback then reports the cancellation as an error, so a keyring that hangs
 * still ends the task.
 */
#include "data/api/secret_backend.h"

#include <libsecret/secret.h>

#include <stdexcept>

namespace vm {

namespace {

const SecretSchema* tokenSchema() {
  static const SecretSchema schema = {
      "com.velmora.velmora.Token",
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

constexpr const char* kKey = "vm_token";

// One keyring call: a cancellable that a timer cancels, and the task it completes.
template <typename T>
struct Call {
  TaskSource<T> source;
  GCancellable* cancellable = g_cancellable_new();
  guint timer = 0;

  explicit Call(unsigned timeoutMs) {
    timer = g_timeout_add(timeoutMs, [](gpointer c) -> gboolean {
      auto* self = static_cast<Call*>(c);
      // The timer is zeroed before returning G_SOURCE_REMOVE, so the destructor does not try to
      // remove a source that GLib has already dropped.
      self->timer = 0;
      g_cancellable_cancel(self->cancellable);
      return G_SOURCE_REMOVE;
    }, this);
  }
  ~Call() {
    if (timer) g_source_remove(timer);
    g_object_unref(cancellable);
  }
  void fail(GError* err) {
    // A failure can arrive without a GError, as when a store returns FALSE alone, so a fallback
    // text is used.
    std::string msg = err ? err->message : "keyring unavailable";
    g_clear_error(&err);
    source.setError(std::make_exception_ptr(std::runtime_error(msg)));
  }
};

class KeyringBackend : public SecretBackend {
 public:
  explicit KeyringBackend(unsigned timeoutMs) : timeoutMs_(timeoutMs) {}

  Task<std::optional<std::string>> lookup() override {
    auto* call = new Call<std::optional<std::string>>(timeoutMs_);
    auto task = call->source.task();
    secret_password_lookup(tokenSchema(), call->cancellable,
        [](GObject*, GAsyncResult* res, gpointer data) {
          auto* c = static_cast<Call<std::optional<std::string>>*>(data);
          GError* err = nullptr;
          gchar* pw = secret_password_lookup_finish(res, &err);
          if (err) {
            c->fail(err);
          } else if (pw) {
            std::string v(pw);
            // secret_password_free clears the password memory before it frees it.
            secret_password_free(pw);
            c->source.setValue(std::optional<std::string>(std::move(v)));
          } else {
            c->source.setValue(std::optional<std::string>());
          }
          // The Call is deleted only after its task has a value or an error, and nothing touches
          // it afterwards.
          delete c;
        },
        call, "key", kKey, nullptr);
    return task;
  }

  Task<void> store(const std::string& secret) override {
    auto* call = new Call<void>(timeoutMs_);
    auto task = call->source.task();
    secret_password_store(tokenSchema(), SECRET_COLLECTION_DEFAULT, "Velmora", secret.c_str(),
        call->cancellable,
        [](GObject*, GAsyncResult* res, gpointer data) {
          auto* c = static_cast<Call<void>*>(data);
          GError* err = nullptr;
          if (!secret_password_store_finish(res, &err) || err)
            c->fail(err);
          else
            c->source.setValue();
          delete c;
        },
        call, "key", kKey, nullptr);
    return task;
  }

  Task<void> clear() override {
    auto* call = new Call<void>(timeoutMs_);
    auto task = call->source.task();
    secret_password_clear(tokenSchema(), call->cancellable,
        [](GObject*, GAsyncResult* res, gpointer data) {
          auto* c = static_cast<Call<void>*>(data);
          GError* err = nullptr;
          secret_password_clear_finish(res, &err);  // FALSE with no error: nothing was stored
          if (err)
            c->fail(err);
          else
            c->source.setValue();
          delete c;
        },
        call, "key", kKey, nullptr);
    return task;
  }

 private:
  unsigned timeoutMs_;
};

}  // namespace

std::unique_ptr<SecretBackend> makeKeyringBackend(unsigned timeoutMs) {
  // Without a session bus libsecret would try to start one; there is no keyring to ask.
  const char* bus = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  // An unset address and an empty address both mean no backend. The caller then gets nullptr and
  // keeps the token in the preference file.
  if (!bus || !*bus) return nullptr;
  return std::make_unique<KeyringBackend>(timeoutMs);
}

}  // namespace vm
