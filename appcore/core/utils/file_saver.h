#pragma once
// Saves downloaded bytes as a file in the user's download folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

using Bytes = std::vector<uint8_t>;

// The XDG download folder when there is one, else the home folder.
std::string downloadDirectory();

// A plain file name that cannot point outside its folder: only the part after
// the last slash or backslash, no control characters, no leading dots or
// spaces. A name left with nothing before its extension is "sertifikat".
std::string safeFileName(const std::string& name);

// Writes `bytes` as a new file in `dir` under the safe form of `fileName`,
// never replacing a file: "a.pdf" is taken, so "a (2).pdf", "a (3).pdf"...
// The file appears whole or not at all. Answers its path, or nothing when
// it could not be written.
std::optional<std::string> saveBytesIn(const std::string& dir, const Bytes& bytes, const std::string& fileName);

// The same into downloadDirectory().
std::optional<std::string> saveDownload(const Bytes& bytes, const std::string& fileName);

// True when the whole file is on disk in the download folder.
bool saveBytes(const Bytes& bytes, const std::string& fileName);

// Opens a saved file in the desktop's application for it (a PDF viewer).
bool openSavedFile(const std::string& path);

}  // namespace vm
