#pragma once
// Where a change to the personnel record is proposed: only the fields the
// service allows, each left empty unless the user wants to change it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"
#include "toolkit/app_button.h"
#include "toolkit/screen.h"
#include "toolkit/text_field.h"

namespace vm {

class RecordRepository;

namespace record {
class ProposePage : public Screen {
 public:
  ProposePage(RecordRepository& repo, std::vector<std::string> editable);

  // Field names shown as text fields, with their labels, in lookup order.
  static const std::vector<std::pair<std::string, std::string>>& textFieldTable();
  // Education levels: the value sent and the text shown.
  static const std::vector<std::pair<std::string, std::string>>& educationLevels();

  // The editable names that have a text field, in the editable list's order.
  static std::vector<std::string> _textFields(const std::vector<std::string>& editable);
  static bool _hasEducation(const std::vector<std::string>& editable);
  // The body sent: trimmed non-empty texts in field order, then the education level.
  static Json changesFrom(const std::vector<std::pair<std::string, std::string>>& texts,
                          const std::optional<std::string>& education);

 protected:
  void setUp() override;

 private:
  std::string textOf(const std::string& field) const;
  Task<void> _submit();
  void setSending(bool sending);

  RecordRepository& _repo;
  std::vector<std::string> fields_;
  std::map<std::string, TextField*> entries_;
  Gtk::TextView* graduated_ = nullptr;
  Gtk::ComboBoxText* educationBox_ = nullptr;
  Gtk::Widget* firstField_ = nullptr;
  std::optional<std::string> _education;
  bool _sending = false;
  AppButton send_;
};
}  // namespace record

}  // namespace vm
