#pragma once
// One certificate: the panel with the grade label, holder and number, the
// five detail rows, the QR tile when it can be verified, and the download.

#include "data/models/certificate.h"
#include "features/certificates/download_button.h"
#include "toolkit/screen.h"

namespace vm::certificates {

// A label on the left and its value right-aligned on the right.
class Row : public Gtk::Box {
 public:
  Row(const std::string& label, const std::string& value);
};

// A divider inset by 16 on both sides.
class Div : public Gtk::Separator {
 public:
  Div();
};

class CertDetailPage : public Screen {
 public:
  CertDetailPage(CertificatesRepository& repo, Certificate certificate, SaveFile save = saveDownload,
                 OpenFile open = openSavedFile);

  const Certificate& certificate() const { return certificate_; }

 private:
  Certificate certificate_;
};

}  // namespace vm::certificates
