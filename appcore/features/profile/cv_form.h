#pragma once
// The CV form: a working copy of the loaded profile edited in four tabs, the
// reference lists it picks from, and saving, uploads and AI help.

#include <gtkmm.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "async/lifetime.h"
#include "async/task.h"
#include "data/models/cv_profile.h"
#include "features/profile/cv_pickers.h"
#include "features/profile/doc_row.h"
#include "features/profile/form_widgets.h"
#include "features/profile/languages_field.h"
#include "features/profile/work_card.h"

namespace vm {

class Screen;
class ProfileRepository;

class CvForm : public Gtk::Box {
 public:
  static constexpr const char* kTabs[] = {"Shaxsiy", "Ta'lim", "Tajriba", "Qo'shimcha"};

  // `screen` is the screen the form fills; it closes it after a save.
  CvForm(ProfileRepository& repo, const CvProfile& loaded, Screen& screen, CvPickers pickers);

  const CvProfile& workingCopy() const { return _cv; }
  int currentTab() const;
  void showTab(int index);
  void focusFirst();
  // What "Saqlash" does: keeps the form as a draft.
  void saveDraft();

  // The text field of a form key ("pSeries").
  CvTextField& field(std::string_view key) { return *_ctrl(key); }
  RefDropdown& dropdown(std::string_view label);
  DateField& dateField(std::string_view label);
  GenderSelector& gender() { return *gender_; }
  profile::LanguagesField& languages() { return *languages_; }
  std::vector<profile::WorkCard*> workCards() const;
  profile::DocRow& docRow(std::string_view type);

  bool saving() const { return _saving; }
  const std::optional<std::string>& uploading() const { return _uploading; }
  bool enhancing() const { return _enhancing; }
  const std::vector<NamedRef>& districtList() const { return _districts; }
  const std::vector<NamedRef>& quarterList() const { return _quarters; }

 private:
  // Waits while both the screen and the form are shown.
  template <typename T>
  auto wait(Task<T> t) const {
    return life_.wait(std::move(t));
  }

  CvTextField* _ctrl(std::string_view key);
  Gtk::Widget* fields(std::initializer_list<const char*> keys);
  Gtk::Widget* buildPersonal();
  Gtk::Widget* buildEducation();
  Gtk::Widget* buildExperience();
  Gtk::Widget* buildExtra();
  Gtk::Widget* buildBottom();
  Gtk::Widget* page(std::vector<Gtk::Widget*> sections);
  void addTab(const char* title, Gtk::Widget* content);
  DateField* dateFor(const std::string& label, std::optional<std::string> CvProfile::*member);

  Task<void> _loadRefs();
  void _onRegion(int64_t id);
  void _onDistrict(int64_t id);
  Task<void> loadDistricts(int64_t regionId);
  Task<void> loadQuarters(int64_t districtId);
  Task<void> _pickDate(std::optional<std::string> CvProfile::*member, DateField* field);
  bool _validate();
  void _collect();
  Task<void> _save(bool submit);
  Task<void> _uploadDoc(std::string type);
  Task<void> _enhance();
  void addWork();
  void removeWork(size_t index);

  // Cheap redraws of what a change touches.
  void redrawRefs();
  void redrawWork();
  void redrawBusy();

  ProfileRepository& repo_;
  Screen& screen_;
  CvPickers pickers_;

  CvProfile _cv;
  std::map<std::string, CvTextField*, std::less<>> holders_;
  std::map<std::string, int, std::less<>> tabOf_;  // form key -> its tab
  std::vector<NamedRef> _orgs, _regions, _districts, _quarters;
  bool _saving = false;
  bool _submitting = false;  // the save sends for approval too
  std::optional<std::string> _uploading;
  bool _enhancing = false;
  // Bumped whenever a districts or quarters list is asked again or cleared:
  // an answer for an older choice is dropped.
  int districtsAsked_ = 0, quartersAsked_ = 0;

  int buildingTab_ = 0;
  Gtk::Box tabBar_{Gtk::ORIENTATION_HORIZONTAL};
  std::vector<Gtk::RadioButton*> tabButtons_;
  Gtk::Stack pages_;
  std::map<std::string, RefDropdown*, std::less<>> dropdowns_;
  std::map<std::string, DateField*, std::less<>> dates_;
  std::map<std::string, profile::DocRow*, std::less<>> docs_;
  GenderSelector* gender_ = nullptr;
  profile::LanguagesField* languages_ = nullptr;
  Gtk::Box* workList_ = nullptr;
  AppButton* enhance_ = nullptr;
  AppButton* save_ = nullptr;
  AppButton* submit_ = nullptr;
  LifetimeOwner life_;
};

}  // namespace vm
