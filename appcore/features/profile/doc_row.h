#pragma once
// One diploma type: its label and an upload button, busy while its upload runs.

#include <gtkmm.h>

#include <functional>
#include <string>

#include "toolkit/app_button.h"

namespace vm {

// The three diploma types, in the order the rows are shown.
struct DocType {
  const char* label;
  const char* type;
};
inline constexpr DocType kDocTypes[] = {
    {"Bakalavr diplomi", "bachelor_diploma"},
    {"Magistr diplomi", "master_diploma"},
    {"PhD diplomi", "phd_diploma"},
};

namespace profile {
class DocRow : public Gtk::Box {
 public:
  DocRow(const std::string& label, std::function<void()> onUpload);

  void setBusy(bool busy);
  bool busy() const { return upload_.busy(); }
  AppButton& uploadButton() { return upload_; }

 private:
  AppButton upload_;
};
}  // namespace profile

}  // namespace vm
