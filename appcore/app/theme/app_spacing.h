#pragma once
// Spacing constants shared by the screens.

namespace vm::spacing {
constexpr int xs = 4;
constexpr int sm = 8;
constexpr int md = 12;
constexpr int lg = 16;
constexpr int xl = 20;
constexpr int xxl = 24;
constexpr int page = 20;  // a page's outer padding
}  // namespace vm::spacing

// Widths of the screens' content columns.
namespace vm::columns {
constexpr int wide = 760;  // forms, the dashboard, attendance, the runner
constexpr int list = 720;  // lists of results and certificates
}  // namespace vm::columns
