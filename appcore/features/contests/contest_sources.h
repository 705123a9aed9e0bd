#pragma once
// What the contest screens ask of the service: the contests and their test
// sessions, and a finished session's result to open.

#include "data/repositories/contests_repository.h"
#include "data/repositories/results_repository.h"

namespace vm {

struct ContestSources {
  ContestsRepository& contests;
  ResultsRepository& results;
};

}  // namespace vm
