#include "app/session_end.h"

#include <optional>
#include <string>

#include "data/api/api_exception.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm {

Task<void> endSessionToSignIn(Screen& from, Task<void> request) {
  std::optional<std::string> failure;
  try {
    co_await from.wait(std::move(request));
  } catch (const ApiException& e) {
    failure = e.firstError();
  } catch (const std::exception&) {
    // Nothing to tell: the token is gone all the same.
  }
  if (failure) showMessage(from, *failure);
  if (auto* nav = from.navigator()) (void)nav->clearAndPushNamed("/login");
}

}  // namespace vm
