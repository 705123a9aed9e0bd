/*
 * Converts the window size to and from its stored text, and reads or writes that text through the
 * preference store. parse rejects text whose sides are not whole decimal numbers within the
 * limits. Rejected or missing text reads as no saved state.
 */
#include "data/api/window_state.h"

#include <charconv>

#include "data/api/preference_store.h"

namespace vm {

namespace {
constexpr const char* kWindowKey = "vm_window";
constexpr std::string_view kMaximized = " maximized";

std::optional<int> side(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole piece must be digits, so "1280 " and "+800" both fail. A minus sign parses, but the
  // range check then rejects the value.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (v < WindowState::kMinSide || v > WindowState::kMaxSide) return std::nullopt;
  return v;
}
}  // namespace

std::string WindowState::text() const {
  return std::to_string(width) + "x" + std::to_string(height) + (maximized ? std::string(kMaximized) : "");
}

std::optional<WindowState> WindowState::parse(const std::string& text) {
  std::string_view s = text;
  WindowState state;
  // For example, "1280x800 maximized" sets maximized and leaves "1280x800", which is split at the
  // first x into 1280 and 800. A text of just " maximized" is too short to match the suffix.
  if (s.size() > kMaximized.size() && s.substr(s.size() - kMaximized.size()) == kMaximized) {
    state.maximized = true;
    s.remove_suffix(kMaximized.size());
  }
  auto x = s.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = side(s.substr(0, x));
  auto h = side(s.substr(x + 1));
  if (!w || !h) return std::nullopt;
  state.width = *w;
  state.height = *h;
  return state;
}

std::optional<WindowState> WindowState::load(const PreferenceStore& store) {
  auto text = store.getString(kWindowKey);
  return text ? parse(*text) : std::nullopt;
}

bool WindowState::save(PreferenceStore& store) const {
  try {
    store.setString(kWindowKey, text());
    return true;
  } catch (const PreferenceError&) {
    return false;
  }
}

}  // namespace vm
