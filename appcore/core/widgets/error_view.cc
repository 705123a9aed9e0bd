/*
 * Error notice: a NoticeView in red whose line comes from describe, with an outlined retry button
 * added to its column only when a retry callback is given.
 */
#include "core/widgets/error_view.h"

#include "data/api/api_exception.h"
#include "toolkit/app_button.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
}

std::string ErrorView::describe(std::exception_ptr error) {
  try {
    // A null pointer skips the rethrow and falls through to the fixed text, as does any exception
    // that is not an ApiException.
    if (error) std::rethrow_exception(error);
  } catch (const ApiException& e) {
    return e.firstError();
  } catch (...) {
  }
  return "Xatolik yuz berdi";
}

ErrorView::ErrorView(std::exception_ptr error, std::function<void()> onRetry)
    : NoticeView("cloud_off", palette::kRed, "Ma'lumotni yuklab bo'lmadi", describe(error)) {
  // An empty onRetry adds no button.
  if (onRetry) {
    auto* retry = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Qayta urinish", "refresh", std::move(onRetry)));
    retry->set_margin_top(16);
    retry->set_size_request(220, -1);  // under a short line the button keeps a comfortable width
    column().pack_start(*retry, Gtk::PACK_SHRINK);
    retry->show();
  }
}

}  // namespace vm
