#pragma once

// Axis-aligned box kept both as integers and as floats. Users write the
// corners and call recalc(); width, height and centre are derived.
class BBox {
  public:
    // Constant: the game's big static tables of boxes need no code at start-up.
    constexpr BBox() = default;
    BBox(const BBox&) = default;
    BBox& operator=(const BBox&) = default;

    void clear();
    void recalc();
    void syncInts();

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int w = 0, h = 0;
    int cx = 0, cy = 0;
    float fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0, fw = 0, fh = 0, fcx = 0, fcy = 0;
    bool floatMode = false;
    bool overlap = false;
};
