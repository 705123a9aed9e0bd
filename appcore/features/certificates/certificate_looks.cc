/*
 * Turns a certificate into display values, with a fallback wherever an optional field is empty.
 */
#include "features/certificates/certificate_looks.h"

#include "core/utils/numbers.h"

namespace vm {

Argb certificateColor(const Certificate& c) { return c.grade ? Argb(gradeColor(*c.grade)) : Argb(0xFF1D4ED8); }

std::string certificateTitle(const Certificate& c) { return c.contestTitle.value_or("Sertifikat"); }

std::string certificateFileName(const Certificate& c) { return c.certificateNumber + ".pdf"; }

std::vector<std::pair<std::string, std::string>> certificateRows(const Certificate& c) {
  // Each missing text field shows kDash. The percentage goes through percentText, and the issue
  // date is shown as stored.
  return {
      {"Tanlov", c.contestTitle.value_or(kDash)},
      {"Tashkilot", c.organization.value_or(kDash)},
      {"Lavozim", c.position.value_or(kDash)},
      {"Ball", percentText(c.percentage)},
      {"Berilgan sana", c.issuedAt},
  };
}

}  // namespace vm
