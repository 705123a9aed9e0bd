#pragma once
// The main window's size and maximised state, kept between starts in the
// preference file under "vm_window" as "<width>x<height>" with " maximized"
// after it when it was.

#include <optional>
#include <string>

namespace vm {

class PreferenceStore;

struct WindowState {
  int width = 0;
  int height = 0;
  bool maximized = false;

  // Sizes outside these are not a window anyone had: a damaged file.
  static constexpr int kMinSide = 200;
  static constexpr int kMaxSide = 16384;

  std::string text() const;
  static std::optional<WindowState> parse(const std::string& text);

  static std::optional<WindowState> load(const PreferenceStore& store);
  // False when the file could not be written; the window carries on regardless.
  bool save(PreferenceStore& store) const;

  bool operator==(const WindowState&) const = default;
};

}  // namespace vm
