#pragma once
// The certificates tab: the user's certificates; a card opens its detail.

#include <vector>

#include "core/widgets/app_card.h"
#include "core/widgets/load_view.h"
#include "data/repositories/certificates_repository.h"
#include "toolkit/screen.h"

namespace vm {

namespace certificates {
class CertCard : public AppCard {
 public:
  CertCard(const Certificate& certificate, std::function<void()> onTap);
};
}  // namespace certificates

class CertificatesPage : public Screen {
 public:
  explicit CertificatesPage(CertificatesRepository& repo);

 private:
  Gtk::Widget* build(const std::vector<Certificate>& certificates);

  CertificatesRepository& repo_;
  LoadView<std::vector<Certificate>>* view_ = nullptr;
};

}  // namespace vm
