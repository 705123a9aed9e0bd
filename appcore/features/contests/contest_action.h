#pragma once
// Which control a contest card offers: the first rule that matches wins.

#include "data/models/contest.h"

namespace vm {

enum class ContestAction {
  busy,    // a request of the card is in flight: a small spinner
  result,  // "Natija"
  start,   // "Boshlash"
  apply,   // "Ariza berish"
  none,
};

ContestAction contestAction(const Contest& contest, bool busy);

}  // namespace vm
