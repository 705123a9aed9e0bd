#pragma once
// Easing curves: maps linear progress t in [0,1] to eased progress.

#include <functional>

namespace vm {

using Curve = std::function<double(double)>;

// A cubic Bezier from (0,0) to (1,1) with control points (a,b) and (c,d).
Curve cubic(double a, double b, double c, double d);

namespace curves {
Curve linear();
Curve easeOut();        // (0, 0, 0.58, 1)
Curve easeOutCubic();   // (0.33, 1, 0.68, 1)
Curve easeOutBack();    // overshoots 1 slightly before settling
Curve easeInOut();      // (0.42, 0, 0.58, 1)
}  // namespace curves

}  // namespace vm
