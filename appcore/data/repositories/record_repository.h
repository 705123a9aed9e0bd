#pragma once
// The personnel record and change proposals to it.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/record_data.h"

namespace vm {

class RecordRepository {
 public:
  virtual ~RecordRepository() = default;

  virtual Task<RecordData> record() = 0;
  // `changes` (field name to value) is the whole body.
  virtual Task<PendingChange> proposeRecordChange(Json changes) = 0;
  virtual Task<void> cancelRecordChange() = 0;
};

}  // namespace vm
