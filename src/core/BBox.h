#pragma once

// Axis-aligned box kept both as integers and as floats. Users write the
// corners and call recalc(); width, height and centre are derived.
class BBox {
  public:
    BBox() { clear(); }
    BBox(const BBox&) = default;
    BBox& operator=(const BBox&) = default;
    virtual ~BBox() = default;

    void clear();
    void recalc();
    void syncInts();

    int x1, y1, x2, y2;
    int w, h;
    int cx, cy;
    float fx1, fy1, fx2, fy2, fw, fh, fcx, fcy;
    bool floatMode = false;
    bool overlap;
};
