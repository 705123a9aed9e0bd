#pragma once
// Downloads a certificate's PDF and saves it in the user's download folder.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "core/utils/file_saver.h"
#include "data/models/certificate.h"
#include "data/repositories/certificates_repository.h"
#include "toolkit/icon.h"
#include "toolkit/progress_ring.h"

namespace vm {

// Where the bytes go: the saved file's path, or nothing when it could not be written.
using SaveFile = std::function<std::optional<std::string>(const Bytes&, const std::string&)>;
// Opens a saved file outside the program.
using OpenFile = std::function<bool(const std::string&)>;

namespace certificates {
class DownloadButton : public Gtk::Button {
 public:
  DownloadButton(CertificatesRepository& repo, Certificate certificate, SaveFile save, OpenFile open);
  ~DownloadButton() override;

  bool busy() const { return _busy; }

 private:
  Task<void> _download();
  void setBusy(bool busy);

  CertificatesRepository& repo_;
  Certificate certificate_;
  SaveFile save_;
  OpenFile open_;
  bool _busy = false;
  Gtk::Box content_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Icon icon_{"download_rounded", 20};
  ProgressRing ring_{18, 2.5};
  Gtk::Label label_;
  LifetimeOwner life_;
};
}  // namespace certificates

}  // namespace vm
