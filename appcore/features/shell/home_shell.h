#pragma once
// The signed-in user's main screen: five tabs kept alive, and the bottom bar.
// A required update replaces all of it with the update screen.

#include <array>

#include "app/app_services.h"
#include "data/repositories/velmora_repository.h"
#include "features/shell/bottom_nav.h"
#include "toolkit/screen.h"

namespace vm {

class HomeShell : public Screen {
 public:
  HomeShell(VelmoraRepository& repo, const AppServices& services);

  int selectedIndex() const { return _index; }
  void select(int index);
  // The page of a tab (nullptr while the update screen stands in their place).
  Screen* page(int index) const { return pages_[size_t(index)]; }
  static constexpr int kTabs = 5;
  static std::string tabLabel(int index);


 protected:
  void setUp() override;

 private:
  Screen* buildPage(int index);

  VelmoraRepository& repo_;
  AppServices services_;

  int _index = 0;
  Gtk::Stack stack_;
  std::array<Screen*, kTabs> pages_{};
  shell::BottomNav* nav_ = nullptr;
};

}  // namespace vm
