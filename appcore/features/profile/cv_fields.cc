#include "features/profile/cv_fields.h"

#include <glib.h>

#include <charconv>
#include <stdexcept>

#include "core/utils/text.h"

namespace vm {

namespace {
using K = InputKind;
using C = Collect;
}  // namespace

const std::vector<CvFieldRule>& cvFields() {
  static const std::vector<CvFieldRule> fields = {
      {"name", "F.I.O.", "", K::text, 1, true, C::keptText, &CvProfile::name},
      {"email", "Email", "", K::email, 1, true, C::keptText, &CvProfile::email},
      {"phone", "Telefon", "", K::phone, 1, false, C::optionalText, &CvProfile::phone},
      {"position", "Lavozim", "", K::text, 1, false, C::optionalText, &CvProfile::position},
      {"birthPlace", "Tug'ilgan joy", "", K::text, 1, false, C::optionalText, &CvProfile::birthPlace},
      {"nationality", "Millati", "", K::text, 1, false, C::optionalText, &CvProfile::nationality},
      {"citizenship", "Fuqaroligi", "", K::text, 1, false, C::optionalText, &CvProfile::citizenship},
      {"height", "Bo'y (sm)", "", K::number, 1, false, C::integer, &CvProfile::height},
      {"weight", "Vazn (kg)", "", K::number, 1, false, C::integer, &CvProfile::weight},
      {"pSeries", "Seriya", "AA", K::text, 1, false, C::upperText, &CvProfile::passportSeries},
      {"pNumber", "Raqam", "1234567", K::number, 1, false, C::optionalText, &CvProfile::passportNumber},
      {"jshshir", "JSHSHIR", "14 raqam", K::number, 1, false, C::optionalText, &CvProfile::jshshir},
      {"address", "To'liq manzil", "", K::text, 2, false, C::optionalText, &CvProfile::residenceAddress},
      {"bUni", "Universitet", "", K::text, 1, false, C::optionalText, &CvProfile::eduBachelorUniversity},
      {"bSpec", "Mutaxassislik", "", K::text, 1, false, C::optionalText, &CvProfile::eduBachelorSpecialty},
      {"bYear", "Bitirgan yili", "", K::number, 1, false, C::integer, &CvProfile::eduBachelorGraduationYear},
      {"bDip", "Diplom raqami", "", K::text, 1, false, C::optionalText, &CvProfile::eduBachelorDiplomaNumber},
      {"mUni", "Universitet", "", K::text, 1, false, C::optionalText, &CvProfile::eduMasterUniversity},
      {"mSpec", "Mutaxassislik", "", K::text, 1, false, C::optionalText, &CvProfile::eduMasterSpecialty},
      {"mYear", "Bitirgan yili", "", K::number, 1, false, C::integer, &CvProfile::eduMasterGraduationYear},
      {"mDip", "Diplom raqami", "", K::text, 1, false, C::optionalText, &CvProfile::eduMasterDiplomaNumber},
      {"phdTitle", "Ilmiy unvon / daraja", "", K::text, 1, false, C::optionalText, &CvProfile::eduPhdTitle},
      {"phdUni", "Muassasa", "", K::text, 1, false, C::optionalText, &CvProfile::eduPhdUniversity},
      {"phdSpec", "Yo'nalish", "", K::text, 1, false, C::optionalText, &CvProfile::eduPhdSpecialty},
      {"phdYear", "Yili", "", K::number, 1, false, C::integer, &CvProfile::eduPhdGraduationYear},
      {"achievements", "Yutuqlar", "", K::text, 3, false, C::optionalText, &CvProfile::achievements},
      {"courses", "Kurslar / sertifikatlar", "", K::text, 3, false, C::optionalText, &CvProfile::courses},
  };
  return fields;
}

const CvFieldRule& cvField(std::string_view key) {
  for (const auto& f : cvFields())
    if (key == f.key) return f;
  throw std::out_of_range("no CV field " + std::string(key));
}

std::string initialText(const CvProfile& cv, const CvFieldRule& field) {
  using Text = std::string CvProfile::*;
  using OptText = std::optional<std::string> CvProfile::*;
  using OptInt = std::optional<int64_t> CvProfile::*;
  if (auto* m = std::get_if<Text>(&field.member)) return cv.*(*m);
  if (auto* m = std::get_if<OptText>(&field.member)) return (cv.*(*m)).value_or("");
  const auto& v = cv.*(std::get<OptInt>(field.member));
  return v ? std::to_string(*v) : "";
}

void collectInto(CvProfile& cv, const CvFieldRule& field, const std::string& text) {
  using Text = std::string CvProfile::*;
  using OptText = std::optional<std::string> CvProfile::*;
  using OptInt = std::optional<int64_t> CvProfile::*;
  if (auto* m = std::get_if<Text>(&field.member)) {
    cv.*(*m) = trimmed(text);
  } else if (auto* m = std::get_if<OptText>(&field.member)) {
    auto v = _t(text);
    if (v && field.collect == Collect::upperText) {
      gchar* up = g_utf8_strup(v->c_str(), -1);
      v = std::string(up);
      g_free(up);
    }
    cv.*(*m) = v;
  } else {
    cv.*(std::get<OptInt>(field.member)) = parseWholeNumber(text);
  }
}

std::optional<std::string> _t(const std::string& text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  return t;
}

std::optional<int64_t> parseWholeNumber(const std::string& text) {
  std::string t = trimmed(text);
  const char* p = t.data();
  const char* end = p + t.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || !g_ascii_isdigit(*p)) return std::nullopt;
  int64_t v = 0;
  auto [rest, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || rest != end) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace vm
