#include "toolkit/curves.h"

#include <cmath>

namespace vm {

Curve cubic(double a, double b, double c, double d) {
  return [a, b, c, d](double t) {
    if (t <= 0) return 0.0;
    if (t >= 1) return 1.0;
    auto eval = [](double p1, double p2, double m) {
      return 3 * p1 * (1 - m) * (1 - m) * m + 3 * p2 * (1 - m) * m * m + m * m * m;
    };
    // Find the curve parameter whose x is t by bisection: x is monotonic in it.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
      double mid = (lo + hi) / 2;
      if (eval(a, c, mid) < t)
        lo = mid;
      else
        hi = mid;
    }
    return eval(b, d, (lo + hi) / 2);
  };
}

namespace curves {
Curve linear() {
  return [](double t) { return t < 0 ? 0.0 : t > 1 ? 1.0 : t; };
}
Curve easeOut() { return cubic(0.0, 0.0, 0.58, 1.0); }
Curve easeOutCubic() { return cubic(0.33, 1.0, 0.68, 1.0); }
Curve easeOutBack() { return cubic(0.175, 0.885, 0.32, 1.275); }
Curve easeInOut() { return cubic(0.42, 0.0, 0.58, 1.0); }
}  // namespace curves

}  // namespace vm
