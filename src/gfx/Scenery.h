#pragma once
#include <cstdint>

#include "gfx/Drawable.h"
#include "core/Ani.h"
#include "gfx/FrameTables.h"

// An animated prop of an arena map (torch, flag, door, column...), playing its own animation.
// Position, depth (y) and the active flag come from Drawable.
class Scenery : public Drawable {
  public:
    Scenery() { randomLoop = true; }
    void draw() override;
    ~Scenery() override = default;

    void setup(std::int32_t x, std::int32_t y, std::int32_t yOffset, AnimationSingleLayer* anim,
               std::int32_t centre);
    void playReverse();

    bool inFront = false;
    AnimationSingleLayer* anim = nullptr;
    Ani ani;
    float currentFrame = 0;
    std::int32_t halfW = 0, halfH = 0;
    bool alphaBlend = false;
    bool randomLoop = true;
    float yOffset = 0;
    bool flipped = false;
};
