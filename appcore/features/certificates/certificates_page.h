#pragma once
// The certificates tab: the user's certificates; a card opens its detail.

#include <vector>

#include "core/widgets/app_card.h"
#include "core/widgets/async_view.h"
#include "data/repositories/velmora_repository.h"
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
  CertificatesPage();

 protected:
  void setUp() override;

 private:
  Task<void> _reload();
  Gtk::Widget* build(const std::vector<Certificate>& certificates);

  VelmoraRepository* _repo = nullptr;
  Task<std::vector<Certificate>> _future;
  AsyncView<std::vector<Certificate>>* view_ = nullptr;
};

}  // namespace vm
