#include <cmath>

#include "png.h"
#include "routes/routes.h"

namespace devserver {

namespace {

constexpr uint32_t kSize = 128;

// A person's outline in white on a blue-to-sky diagonal, drawn in code so the
// demo needs no image files.
std::vector<uint8_t> drawAvatar() {
  const double from[3] = {0x1D, 0x4E, 0xD8}, to[3] = {0x0E, 0xA5, 0xE9};
  auto inFigure = [](double x, double y) {
    double hx = x - 64, hy = y - 50;  // head
    if (hx * hx + hy * hy <= 22.0 * 22.0) return true;
    double bx = (x - 64) / 44, by = (y - 128) / 42;  // shoulders, cut by the bottom edge
    return bx * bx + by * by <= 1.0;
  };
  constexpr int kSamples = 4;  // per side, for smooth edges
  std::vector<uint8_t> rgb;
  rgb.reserve(kSize * kSize * 3);
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      double t = (x + y) / (2.0 * (kSize - 1));
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          covered += inFigure(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
      double ink = 0.92 * covered / (kSamples * kSamples);
      for (int c = 0; c < 3; ++c) {
        double back = from[c] + (to[c] - from[c]) * t;
        rgb.push_back(uint8_t(std::lround(back + (255 - back) * ink)));
      }
    }
  }
  return rgb;
}

}  // namespace

void addDemoAvatarRoutes(Router& router, DemoState&) {
  router.get(std::string(kApi) + kAvatarPath, [](const Request&) {
    static const std::vector<uint8_t> png = encodePng(kSize, kSize, drawAvatar());
    return Response::file(png, "image/png");
  });
}

}  // namespace devserver
