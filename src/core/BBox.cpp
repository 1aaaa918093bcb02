/*
 * Keeps a rectangle as integers and floats. Corners are set first, then recalc() orders them and
 * derives size and centre, working from the floats when floatMode is on.
 */
#include "core/BBox.h"

#include <utility>

void BBox::clear() {
    x1 = y1 = x2 = y2 = w = h = cx = cy = 0;
    fx1 = fy1 = fx2 = fy2 = fw = fh = fcx = fcy = 0.0f;
    overlap = false;
}

void BBox::syncInts() {
    if (!floatMode) return;
    // Casts cut toward zero, so 3.9 becomes 3 and -3.9 becomes -3.
    x1 = static_cast<int>(fx1);
    y1 = static_cast<int>(fy1);
    x2 = static_cast<int>(fx2);
    y2 = static_cast<int>(fy2);
    w = static_cast<int>(fw);
    h = static_cast<int>(fh);
    cx = static_cast<int>(fcx);
    cy = static_cast<int>(fcy);
}

void BBox::recalc() {
    if (floatMode) {
        if (fx1 > fx2) std::swap(fx1, fx2);
        if (fy1 > fy2) std::swap(fy1, fy2);
        fw = fx2 - fx1;
        fh = fy2 - fy1;
        fcx = fw * 0.5f + fx1;
        fcy = fh * 0.5f + fy1;
        syncInts();
        return;
    }
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    w = x2 - x1;
    h = y2 - y1;
    cx = w / 2 + x1;
    cy = h / 2 + y1;
}
