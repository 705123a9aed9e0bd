/*
 * A button that fetches a certificate's PDF from the repository, hands the bytes to the injected
 * save function, and reports the outcome in a message bar. After a save it offers to open the file
 * through the injected open function. A click starts one download coroutine unless one is already
 * running. setBusy swaps the icon for a spinning ring, changes the label and marks the button busy
 * for the whole wait. The destructor ends life_, the lifetime that the download's wait is tied to.
 */
#include "features/certificates/download_button.h"

#include "data/api/api_exception.h"
#include "features/certificates/certificate_looks.h"
#include "toolkit/busy_state.h"
#include "toolkit/message_bar.h"
#include "toolkit/screen.h"
#include "toolkit/style.h"

namespace vm::certificates {

namespace {
constexpr const char* kIdle = "PDF yuklab olish";
constexpr const char* kBusy = "Yuklanmoqda\u2026";
}  // namespace

DownloadButton::DownloadButton(CertificatesRepository& repo, Certificate certificate, SaveFile save, OpenFile open)
    : repo_(repo), certificate_(std::move(certificate)), save_(std::move(save)), open_(std::move(open)) {
  addClass(*this, "filled");
  content_.set_halign(Gtk::ALIGN_CENTER);
  content_.pack_start(icon_, Gtk::PACK_SHRINK);
  ring_.set_valign(Gtk::ALIGN_CENTER);
  content_.pack_start(ring_, Gtk::PACK_SHRINK);
  label_.set_text(kIdle);
  content_.pack_start(label_, Gtk::PACK_SHRINK);
  add(content_);
  content_.show_all();
  // set_no_show_all stops a later show_all on a parent from revealing the ring; only setBusy makes
  // it visible.
  ring_.set_no_show_all(true);
  ring_.hide();
  // The _busy check drops clicks while a download runs, so each button runs at most one download
  // at a time.
  signal_clicked().connect([this] {
    if (!_busy) detach(_download());
  });
}

DownloadButton::~DownloadButton() { life_.end(); }

void DownloadButton::setBusy(bool busy) {
  _busy = busy;
  markBusy(*this, busy);
  icon_.set_visible(!busy);
  ring_.set_visible(busy);
  if (busy)
    ring_.start();
  else
    ring_.stop();
  label_.set_text(busy ? kBusy : kIdle);
  // Disabled, yet still the blue button with white content it was.
  if (busy)
    addClass(*this, "download-busy");
  else
    get_style_context()->remove_class("download-busy");
}

Task<void> DownloadButton::_download() {
  // The page may leave while the bytes come; then nothing is saved or said.
  Screen* screen = Screen::containing(*this);
  // When the button is not inside a Screen, shown falls back to the button's own lifetime, so the
  // check below then follows only the button.
  Lifetime shown = screen ? screen->lifetime() : life_.token();
  setBusy(true);
  try {
    Bytes bytes = co_await life_.wait(repo_.certificatePdf(certificate_.id));
    if (!shown) {
      setBusy(false);
      co_return;
    }
    // An empty answer means there is no PDF yet, not an error: nothing is written to disk.
    if (bytes.empty()) {
      showMessage(*this, "PDF hozircha mavjud emas");
    } else if (auto path = save_(bytes, certificateFileName(certificate_))) {
      // The action captures copies of open_ and the saved path, so pressing it later does not
      // reach back into the button.
      showMessage(*this, "Sertifikat yuklab olindi", MessageAction{"Ochish", [open = open_, file = *path] {
                                                                      if (open) open(file);
                                                                    }});
    } else {
      showMessage(*this, "Sertifikatni diskka saqlab bo'lmadi");
    }
  } catch (const ApiException& e) {
    // A failure is shown only while the page is still there; the busy state is reset below either
    // way.
    if (shown) showMessage(*this, e.firstError());
  } catch (const std::exception&) {
    // Nothing to show for an answer that is not a failure of the request.
  }
  // Every path resets busy: the early return does it itself, and both catch blocks fall through to
  // here.
  setBusy(false);
}

}  // namespace vm::certificates
