#pragma once
// A one-page certificate PDF, drawn by the demo service.

#include <cstdint>
#include <vector>

#include "router.h"

namespace devserver {

// The certificate record (as the service sends it) on an A4 landscape page.
std::vector<uint8_t> certificatePdf(const Json& certificate);

}  // namespace devserver
