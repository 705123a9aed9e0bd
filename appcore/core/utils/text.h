#pragma once
// Small text helpers shared by the screens.

#include <string>

namespace vm {

// Without leading and trailing white space.
std::string trimmed(const std::string& s);

// Length in characters (not bytes) of UTF-8 text.
size_t charCount(const std::string& s);

// Text made safe to put inside Pango markup.
std::string markupEscaped(const std::string& text);

}  // namespace vm
