#pragma once
// The personnel record, read-only, with the last change proposal and the way
// to propose a new one.

#include <string>
#include <vector>

#include "core/widgets/load_view.h"
#include "data/repositories/record_repository.h"
#include "toolkit/screen.h"

namespace vm {

class RecordPage : public Screen {
 public:
  explicit RecordPage(RecordRepository& repo);

 private:
  void _reload();
  Gtk::Widget* content(const RecordData& data);
  Task<void> _propose(std::vector<std::string> editable);
  Task<void> _cancelPending();

  RecordRepository* _repo;
  LoadView<RecordData>* view_ = nullptr;
};

namespace record {
// The banner of the last proposal: its state, what it changes, why it was refused.
Gtk::Widget* PendingBanner(const PendingChange& change, std::function<void()> onCancel);
// The record's rows, then when it was last updated.
Gtk::Widget* RecordCard(const PersonnelRecord& record);
}  // namespace record

}  // namespace vm
