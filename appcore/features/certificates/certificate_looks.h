#pragma once
// How a certificate reads: its colour, title and detail rows.

#include <string>
#include <utility>
#include <vector>

#include "data/models/certificate.h"
#include "toolkit/style.h"

namespace vm {

// The grade's colour, or the primary blue without a grade.
Argb certificateColor(const Certificate& c);
// The contest's title, or "Sertifikat".
std::string certificateTitle(const Certificate& c);
// The file name the PDF is saved under: the number and ".pdf".
std::string certificateFileName(const Certificate& c);
// The detail card's five labelled values, in order.
std::vector<std::pair<std::string, std::string>> certificateRows(const Certificate& c);

}  // namespace vm
