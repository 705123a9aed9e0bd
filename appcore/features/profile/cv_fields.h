#pragma once
// The CV form's text fields: which profile value each edits, how it is
// labelled, and how its text goes back into the profile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/models/cv_profile.h"

namespace vm {

enum class InputKind { text, email, phone, number };

// How a field's text is stored back.
enum class Collect {
  keptText,      // trimmed, kept even when empty
  optionalText,  // trimmed, empty gives no value
  upperText,     // as optionalText, then upper-cased
  integer,       // a whole decimal number, else no value
};

struct CvFieldRule {
  const char* key;    // the form's key ("pSeries")
  const char* label;  // what the user reads ("Seriya")
  const char* hint;   // "" when none
  InputKind kind;
  int lines;
  bool required;
  Collect collect;
  std::variant<std::string CvProfile::*, std::optional<std::string> CvProfile::*, std::optional<int64_t> CvProfile::*>
      member;
};

// Every text field of the form, in the order they are laid out.
const std::vector<CvFieldRule>& cvFields();
// The field of a form key; the key must be one of cvFields().
const CvFieldRule& cvField(std::string_view key);

// The text a field starts with: the value, an integer in decimal, or "" for none.
std::string initialText(const CvProfile& cv, const CvFieldRule& field);
// Stores a field's text into the profile by the field's rule.
void collectInto(CvProfile& cv, const CvFieldRule& field, const std::string& text);

// Trimmed text; an empty result gives no value.
std::optional<std::string> _t(const std::string& text);
// An optional sign then digits, blanks around ignored; anything else gives no value.
std::optional<int64_t> parseWholeNumber(const std::string& text);

}  // namespace vm
