#pragma once
// Attendance: the history, checking in and out, the face scan.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/attendance.h"

namespace vm {

class AttendanceRepository {
 public:
  virtual ~AttendanceRepository() = default;

  virtual Task<AttendanceData> attendance() = 0;
  virtual Task<AttendanceDay> checkIn() = 0;
  virtual Task<AttendanceDay> checkOut() = 0;
  // Needs a camera face scanner: this client always refuses (validation).
  virtual Task<FaceId> registerFace() = 0;
};

}  // namespace vm
