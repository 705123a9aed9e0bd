#pragma once
// The dashboard's figures and the unread count its bell shows.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/dashboard_data.h"

namespace vm {

class DashboardRepository {
 public:
  virtual ~DashboardRepository() = default;

  virtual Task<DashboardData> dashboard() = 0;
  virtual Task<int64_t> unreadCount() = 0;
};

}  // namespace vm
