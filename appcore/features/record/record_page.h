#pragma once
// The personnel record, read-only, with the last change proposal and the way
// to propose a new one.

#include <string>
#include <vector>

#include "core/widgets/async_view.h"
#include "data/models/record_data.h"
#include "toolkit/screen.h"

namespace vm {

class VelmoraRepository;

class RecordPage : public Screen {
 public:
  RecordPage();

 protected:
  void setUp() override;

 private:
  void _reload();
  Gtk::Widget* content(const RecordData& data);
  Task<void> _propose(std::vector<std::string> editable);
  Task<void> _cancelPending();

  VelmoraRepository* _repo = nullptr;
  AsyncView<RecordData>* view_ = nullptr;
};

namespace record {
// The banner of the last proposal: its state, what it changes, why it was refused.
Gtk::Widget* PendingBanner(const PendingChange& change, std::function<void()> onCancel);
// The record's rows, then when it was last updated.
Gtk::Widget* RecordCard(const PersonnelRecord& record);
}  // namespace record

}  // namespace vm
