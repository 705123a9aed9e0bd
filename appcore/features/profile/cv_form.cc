#include "features/profile/cv_form.h"

#include "app/theme/app_spacing.h"
#include "data/api/api_exception.h"
#include "data/repositories/profile_repository.h"
#include "toolkit/app_button.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/screen.h"
#include "toolkit/style.h"
#include "toolkit/discard.h"
#include "toolkit/default_action.h"
#include "toolkit/palette.h"

namespace vm {

namespace {


// A column of the form's width, centred in whatever holds it.
Gtk::Box* centredColumn(int gap) {
  auto* col = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, gap));
  col->set_halign(Gtk::ALIGN_CENTER);
  col->set_size_request(columns::wide, -1);
  return col;
}

void styleTab(Gtk::RadioButton& b, bool selected) {
  addClass(b, "cv-tab");
  if (selected)
    addClass(b, "selected");
  else
    b.get_style_context()->remove_class("selected");
}

// Runs `f` on the next idle turn if `life` still holds: for changes that
// remove the very widget whose signal asked for them.
template <typename L, typename F>
void later(L life, F f) {
  Glib::signal_idle().connect_once([life, f] {
    if (life) f();
  });
}

}  // namespace

CvForm::CvForm(ProfileRepository& repo, const CvProfile& loaded, Screen& screen, CvPickers pickers)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), repo_(repo), screen_(screen), pickers_(std::move(pickers)), _cv(loaded) {
  life_.endWith(screen.scope());
  auto* head = centredColumn(spacing::md);
  head->set_margin_top(spacing::lg);
  head->pack_start(*statusChip(_cv.profileStatus), Gtk::PACK_SHRINK);
  tabBar_.set_homogeneous(true);
  head->pack_start(tabBar_, Gtk::PACK_SHRINK);
  pack_start(*head, Gtk::PACK_SHRINK);
  auto* line = Gtk::manage(new Gtk::Separator());
  pack_start(*line, Gtk::PACK_SHRINK);

  pages_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  pages_.set_transition_duration(150);
  addTab(kTabs[0], buildPersonal());
  addTab(kTabs[1], buildEducation());
  addTab(kTabs[2], buildExperience());
  addTab(kTabs[3], buildExtra());
  pack_start(pages_, Gtk::PACK_EXPAND_WIDGET);
  pack_start(*buildBottom(), Gtk::PACK_SHRINK);
  // A long form: Enter in a line goes on to the next field, Ctrl+S saves.
  markEnterMovesOn(*this);
  show_all();
  showTab(0);
  redrawRefs();
  redrawWork();
  redrawBusy();
  detach(_loadRefs());
}

namespace {
// The draft saved, then submitted when asked: both go out, one after the other.
Task<void> sendProfile(ProfileRepository& repo, CvProfile cv, bool submit) {
  co_await repo.saveProfile(cv);
  if (submit) co_await repo.submitProfile();
}
}  // namespace

// ---- Tabs

void CvForm::addTab(const char* title, Gtk::Widget* content) {
  auto* b = Gtk::manage(new Gtk::RadioButton(title));
  if (!tabButtons_.empty()) {
    auto group = tabButtons_.front()->get_group();
    b->set_group(group);
  }
  b->set_mode(false);
  const int index = int(tabButtons_.size());
  b->signal_toggled().connect([this, b, index] {
    styleTab(*b, b->get_active());
    if (b->get_active()) pages_.set_visible_child(std::to_string(index));
  });
  styleTab(*b, false);
  tabButtons_.push_back(b);
  tabBar_.pack_start(*b, Gtk::PACK_EXPAND_WIDGET);
  pages_.add(*content, std::to_string(index));
  ++buildingTab_;
}

int CvForm::currentTab() const { return std::stoi(pages_.get_visible_child_name().raw()); }

void CvForm::showTab(int index) {
  tabButtons_[size_t(index)]->set_active(true);
  styleTab(*tabButtons_[size_t(index)], true);
  pages_.set_visible_child(std::to_string(index));
}

void CvForm::focusFirst() { _ctrl("name")->focus(); }

Gtk::Widget* CvForm::page(std::vector<Gtk::Widget*> sections) {
  auto* col = centredColumn(spacing::lg);
  col->set_margin_top(spacing::lg);
  col->set_margin_bottom(spacing::xxl);
  for (auto* s : sections) col->pack_start(*s, Gtk::PACK_SHRINK);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*col);
  return scroller;
}

// ---- Text holders

CvTextField* CvForm::_ctrl(std::string_view key) {
  if (auto it = holders_.find(key); it != holders_.end()) return it->second;
  const CvFieldRule& rule = cvField(key);
  auto* f = Gtk::manage(new CvTextField(rule, initialText(_cv, rule)));
  holders_.emplace(std::string(key), f);
  tabOf_.emplace(std::string(key), buildingTab_);
  return f;
}

Gtk::Widget* CvForm::fields(std::initializer_list<const char*> keys) {
  std::vector<Gtk::Widget*> ws;
  for (const char* k : keys) ws.push_back(_ctrl(k));
  return equalRow(ws);
}

DateField* CvForm::dateFor(const std::string& label, std::optional<std::string> CvProfile::*member) {
  auto* f = Gtk::manage(new DateField(label, {}));
  f->button().signal_clicked().connect([this, member, f] { detach(_pickDate(member, f)); });
  f->setHeld(_cv.*member);
  dates_.emplace(label, f);
  return f;
}

// ---- The four tabs

Gtk::Widget* CvForm::buildPersonal() {
  auto dropdown = [this](const char* label, auto onChoose) {
    auto* d = Gtk::manage(new RefDropdown(label, onChoose));
    dropdowns_.emplace(label, d);
    return d;
  };
  auto* org = dropdown("Tashkilot", [this](int64_t id) {
    _cv.organizationId = id;
    redrawRefs();
  });
  gender_ = Gtk::manage(new GenderSelector([this](const std::string& v) {
    _cv.gender = v;
    gender_->setHeld(_cv.gender);
  }));
  gender_->setHeld(_cv.gender);

  auto* personal = formSection("person_outline", "Shaxsiy ma'lumotlar",
                               {_ctrl("name"), _ctrl("email"), _ctrl("phone"), _ctrl("position"), org,
                                dateFor("Tug'ilgan sana", &CvProfile::birthDate), gender_, _ctrl("birthPlace"),
                                fields({"nationality", "citizenship"}), fields({"height", "weight"})});
  auto* document = formSection("badge", "Hujjat",
                               {partsRow({{_ctrl("pSeries"), 2}, {_ctrl("pNumber"), 3}}), _ctrl("jshshir"),
                                dateFor("Berilgan sana", &CvProfile::passportIssueDate),
                                dateFor("Amal qilish muddati", &CvProfile::passportExpireDate)});
  auto* region = dropdown("Viloyat", [this](int64_t id) { _onRegion(id); });
  auto* district = dropdown("Tuman", [this](int64_t id) { _onDistrict(id); });
  auto* quarter = dropdown("Mahalla", [this](int64_t id) {
    _cv.residenceQuarterId = id;
    redrawRefs();
  });
  auto* address = formSection("home", "Yashash manzili", {region, district, quarter, _ctrl("address")});
  return page({personal, document, address});
}

Gtk::Widget* CvForm::buildEducation() {
  auto* bachelor = formSection("school", "Ta'lim \u2014 bakalavr",
                               {_ctrl("bUni"), _ctrl("bSpec"), fields({"bYear", "bDip"})});
  auto* master = formSection("school", "Ta'lim \u2014 magistratura",
                             {_ctrl("mUni"), _ctrl("mSpec"), fields({"mYear", "mDip"})});
  auto* phd = formSection("workspace_premium", "Ilmiy daraja (PhD)",
                          {_ctrl("phdTitle"), _ctrl("phdUni"), _ctrl("phdSpec"), _ctrl("phdYear")});
  std::vector<Gtk::Widget*> rows;
  for (const auto& d : kDocTypes) {
    const std::string type = d.type;
    auto* row = Gtk::manage(new profile::DocRow(d.label, [this, type] { detach(_uploadDoc(type)); }));
    docs_.emplace(type, row);
    rows.push_back(row);
  }
  auto* diplomas = formSection("picture_as_pdf", "Diplomlar (PDF)", rows);
  return page({bachelor, master, phd, diplomas});
}

Gtk::Widget* CvForm::buildExperience() {
  workList_ = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md));
  auto* add = Gtk::manage(new AppButton(AppButton::Kind::text, "Qo'shish", "add", [this] { addWork(); }));
  auto* work = formSection("work_outline", "Ish tajribasi", {workList_}, add);
  languages_ = Gtk::manage(new profile::LanguagesField(_cv.languages, [] {}));
  auto* langs = formSection("translate", "Tillar", {languages_});
  return page({work, langs});
}

Gtk::Widget* CvForm::buildExtra() {
  enhance_ = Gtk::manage(new AppButton(AppButton::Kind::text, "AI yaxshilash", "auto_awesome", [this] {
    if (!_enhancing) detach(_enhance());
  }));
  auto* extra = formSection("star_outline", "Qo'shimcha", {_ctrl("achievements"), _ctrl("courses")}, enhance_);
  return page({extra});
}

Gtk::Widget* CvForm::buildBottom() {
  auto* bar = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  addClass(*bar, "form-bottom-bar");
  auto* grid = Gtk::manage(new Gtk::Grid());
  grid->set_column_homogeneous(true);
  grid->set_column_spacing(spacing::md);
  save_ = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Saqlash", "", [this] { detach(_save(false)); }));
  submit_ = Gtk::manage(
      new AppButton(AppButton::Kind::filled, "Tasdiqlashga yuborish", "", [this] { detach(_save(true)); }));
  grid->attach(*save_, 0, 0, 1, 1);
  grid->attach(*submit_, 1, 0, 2, 1);
  grid->set_size_request(columns::wide, 54);
  grid->set_halign(Gtk::ALIGN_CENTER);
  grid->set_margin_top(spacing::md);
  grid->set_margin_bottom(spacing::md);
  bar->pack_start(*grid, Gtk::PACK_SHRINK);
  return bar;
}

// ---- Redraws

void CvForm::redrawRefs() {
  auto set = [this](const char* label, const std::vector<NamedRef>& items, std::optional<int64_t> held, bool on) {
    RefDropdown& d = *dropdowns_.at(label);
    d.setItems(items);
    d.setHeld(held);
    d.setEnabled(on);
  };
  set("Tashkilot", _orgs, _cv.organizationId, true);
  set("Viloyat", _regions, _cv.residenceRegionId, true);
  set("Tuman", _districts, _cv.residenceDistrictId, _cv.residenceRegionId.has_value());
  set("Mahalla", _quarters, _cv.residenceQuarterId, _cv.residenceDistrictId.has_value());
}

void CvForm::redrawWork() {
  discardChildren(*workList_);
  if (_cv.workExperiences.empty()) {
    auto* none = Gtk::manage(new Gtk::Label("Ish joyi qo'shilmagan"));
    none->set_xalign(0);
    addClass(*none, "muted");
    setTextLook(*none, 14, 400);
    workList_->pack_start(*none, Gtk::PACK_SHRINK);
  }
  // Cards refer to entries by place, so they are made again after a change to the list.
  for (size_t i = 0; i < _cv.workExperiences.size(); ++i) {
    auto* card = Gtk::manage(new profile::WorkCard(_cv.workExperiences[i], [this, i] {
      later(life_.token(), [this, i] { removeWork(i); });
    }));
    workList_->pack_start(*card, Gtk::PACK_SHRINK);
  }
  workList_->show_all();
}

void CvForm::redrawBusy() {
  // The pressed one turns busy, the other waits with it.
  save_->setBusy(_saving && !_submitting);
  submit_->setBusy(_saving && _submitting);
  for (AppButton* b : {save_, submit_})
    if (!b->busy()) b->set_sensitive(!_saving);
  for (auto& [type, row] : docs_) row->setBusy(_uploading == type);
  enhance_->setBusy(_enhancing);
}

// ---- Accessors for what the form shows

RefDropdown& CvForm::dropdown(std::string_view label) { return *dropdowns_.find(label)->second; }
DateField& CvForm::dateField(std::string_view label) { return *dates_.find(label)->second; }
profile::DocRow& CvForm::docRow(std::string_view type) { return *docs_.find(type)->second; }

std::vector<profile::WorkCard*> CvForm::workCards() const {
  std::vector<profile::WorkCard*> out;
  for (auto* c : workList_->get_children())
    if (auto* card = dynamic_cast<profile::WorkCard*>(c)) out.push_back(card);
  return out;
}

// ---- Reference lists

Task<void> CvForm::_loadRefs() {
  try {
    auto regions = co_await wait(repo_.regions());
    auto orgs = co_await wait(repo_.organizations());
    _regions = std::move(regions);
    _orgs = std::move(orgs);
    redrawRefs();
    if (_cv.residenceRegionId) co_await wait(loadDistricts(*_cv.residenceRegionId));
    // Read now: a district cleared meanwhile is not loaded.
    if (_cv.residenceDistrictId) co_await wait(loadQuarters(*_cv.residenceDistrictId));
  } catch (...) {
    // The lists not stored yet stay empty; nothing is shown.
  }
}

Task<void> CvForm::loadDistricts(int64_t regionId) {
  const int asked = ++districtsAsked_;
  auto list = co_await wait(repo_.districts(regionId));
  if (asked != districtsAsked_) co_return;
  _districts = std::move(list);
  redrawRefs();
}

Task<void> CvForm::loadQuarters(int64_t districtId) {
  const int asked = ++quartersAsked_;
  auto list = co_await wait(repo_.quarters(districtId));
  if (asked != quartersAsked_) co_return;
  _quarters = std::move(list);
  redrawRefs();
}

void CvForm::_onRegion(int64_t id) {
  _cv.residenceRegionId = id;
  _cv.residenceDistrictId.reset();
  _cv.residenceQuarterId.reset();
  _districts.clear();
  _quarters.clear();
  ++quartersAsked_;  // a quarters answer still on its way belongs to the old district
  redrawRefs();
  detach([](CvForm* self, int64_t region) -> Task<void> {
    try {
      co_await self->wait(self->loadDistricts(region));
    } catch (...) {
    }
  }(this, id));
}

void CvForm::_onDistrict(int64_t id) {
  _cv.residenceDistrictId = id;
  _cv.residenceQuarterId.reset();
  _quarters.clear();
  redrawRefs();
  detach([](CvForm* self, int64_t district) -> Task<void> {
    try {
      co_await self->wait(self->loadQuarters(district));
    } catch (...) {
    }
  }(this, id));
}

// ---- Dates

Task<void> CvForm::_pickDate(std::optional<std::string> CvProfile::*member, DateField* field) {
  auto chosen = co_await wait(pickers_.pickDate(*this, pickerStart(_cv.*member)));
  if (!chosen) co_return;
  _cv.*member = storedDate(*chosen);
  field->setHeld(_cv.*member);
}

// ---- Work experience

void CvForm::addWork() {
  _cv.workExperiences.push_back(WorkExperience{});
  redrawWork();
}

void CvForm::removeWork(size_t index) {
  if (index >= _cv.workExperiences.size()) return;
  _cv.workExperiences.erase(_cv.workExperiences.begin() + std::ptrdiff_t(index));
  redrawWork();
}

// ---- Saving

bool CvForm::_validate() {
  std::optional<std::string> firstBad;
  for (const auto& rule : cvFields()) {
    if (!rule.required) continue;
    if (!_ctrl(rule.key)->validate() && !firstBad) firstBad = rule.key;
  }
  if (!firstBad) return true;
  // A blank required field on another tab is brought into view.
  showTab(tabOf_.find(*firstBad)->second);
  _ctrl(*firstBad)->focus();
  return false;
}

void CvForm::_collect() {
  for (auto& [key, holder] : holders_) collectInto(_cv, holder->rule(), holder->text());
}

void CvForm::saveDraft() { detach(_save(false)); }

Task<void> CvForm::_save(bool submit) {
  if (_saving || !_validate()) co_return;
  _saving = true;
  _submitting = submit;
  redrawBusy();
  try {
    _collect();
    // The submit goes out even if the form has gone meanwhile.
    co_await wait(runToEnd(sendProfile(repo_, _cv, submit)));
    showMessage(screen_, submit ? "Profil tasdiqlashga yuborildi" : "Saqlandi (qoralama)");
    _saving = false;
    // The message bar stays over the screen shown next.
    if (auto* nav = screen_.navigator(); nav && nav->top() == &screen_) nav->pop();
    co_return;
  } catch (const ApiException& e) {
    showMessage(screen_, e.firstError());
  } catch (const std::exception&) {
    // Other failures show nothing.
  }
  _saving = false;
  redrawBusy();
}

// ---- Diplomas

Task<void> CvForm::_uploadDoc(std::string type) {
  std::optional<PickedFile> file;
  try {
    file = co_await wait(pickers_.pickPdf(*this));
  } catch (...) {
    co_return;
  }
  if (!file) co_return;
  _uploading = type;
  redrawBusy();
  try {
    co_await wait(repo_.uploadDocument(type, std::move(file->bytes), file->name));
    showMessage(screen_, "Diplom yuklandi");
  } catch (const ApiException& e) {
    showMessage(screen_, e.firstError());
  } catch (const std::exception&) {
  }
  _uploading.reset();
  redrawBusy();
}

// ---- AI enhancement

Task<void> CvForm::_enhance() {
  _enhancing = true;
  redrawBusy();
  CvEnhanceInput in;
  in.achievements = _t(_ctrl("achievements")->text());
  in.courses = _t(_ctrl("courses")->text());
  in.bachelorUniversity = _t(_ctrl("bUni")->text());
  in.bachelorSpecialty = _t(_ctrl("bSpec")->text());
  in.masterUniversity = _t(_ctrl("mUni")->text());
  in.masterSpecialty = _t(_ctrl("mSpec")->text());
  for (const auto& w : _cv.workExperiences)
    if (!w.org.empty()) in.workExperiences.push_back(w.position + ", " + w.org);
  try {
    CvEnhancement answer = co_await wait(repo_.enhanceCv(std::move(in)));
    _ctrl("achievements")->setText(answer.achievements);
    _ctrl("courses")->setText(answer.courses);
    showMessage(screen_, "AI matnni yangiladi");
  } catch (const ApiException& e) {
    showMessage(screen_, e.firstError());
  } catch (const std::exception&) {
  }
  _enhancing = false;
  redrawBusy();
}

}  // namespace vm
