#pragma once
// What a screen shows when its data could not be loaded: the reason (the
// service's own words for an API failure) and, when given, a retry button.

#include <exception>
#include <functional>
#include <string>

#include "core/widgets/notice_view.h"

namespace vm {

class ErrorView : public NoticeView {
 public:
  explicit ErrorView(std::exception_ptr error, std::function<void()> onRetry = {});

  // The line shown for a failure: firstError() of an ApiException, else a fixed text.
  static std::string describe(std::exception_ptr error);
};

}  // namespace vm
