#pragma once
// One job of the CV's work history, edited in place.

#include <gtkmm.h>

#include <functional>

#include "data/models/cv_profile.h"
#include "toolkit/text_field.h"

namespace vm::profile {

class WorkCard : public Gtk::Box {
 public:
  // `entry` must outlive the card; `onRemove` takes it out of the list.
  WorkCard(WorkExperience& entry, std::function<void()> onRemove);

  TextField& org() { return org_; }
  TextField& position() { return position_; }
  TextField& fromYear() { return from_; }
  TextField& toYear() { return to_; }
  Gtk::CheckButton& leadership() { return leadership_; }
  Gtk::Button& removeButton() { return remove_; }

 private:
  WorkExperience& entry_;
  TextField org_;
  TextField position_;
  TextField from_;
  TextField to_;
  Gtk::CheckButton leadership_;
  Gtk::Button remove_;
};

}  // namespace vm::profile
