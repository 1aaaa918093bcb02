#pragma once
#include <cstdint>

constexpr int MAX_POLY_POINTS = 20;

// One hit or emitter polygon of up to 20 points, in cell pixels.
class PolyFrame {
  public:
    virtual ~PolyFrame() = default;
    std::int32_t count = 0;
    float points[MAX_POLY_POINTS][2] = {};
};
