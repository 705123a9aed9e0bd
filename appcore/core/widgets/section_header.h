#pragma once
// A section's heading row: the title on the left, and an optional text
// button ("Barchasi", say) at the right end.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/app_button.h"

namespace vm {

class SectionHeader : public Gtk::Box {
 public:
  // Without `actionLabel` there is no button, even when `onAction` is given.
  explicit SectionHeader(const std::string& title, std::optional<std::string> actionLabel = std::nullopt,
                         std::function<void()> onAction = {});

  Gtk::Label& titleLabel() { return *title_; }
  // The action button; nullptr when there is none.
  AppButton* action() const { return action_; }

 private:
  Gtk::Label* title_;
  AppButton* action_ = nullptr;
};

}  // namespace vm
