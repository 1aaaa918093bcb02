#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

#include "app/BBox.h"
#include "gfx/Ani.h"

constexpr int MAX_FRAMES = 30;

// One sprite image: a sub-bitmap of its sheet and where it sits in its
// untrimmed source frame.
class AnimFrame {
public:
    virtual ~AnimFrame() = default;

    ALLEGRO_BITMAP* bitmap = nullptr;
    BBox box;
    float cellW = 0.0f, cellH = 0.0f;
    float halfCellW = 0.0f, halfCellH = 0.0f;
    std::int32_t w = 0, h = 0;
    std::int32_t halfW = 0, halfH = 0;
    float anchorX = 0.0f, anchorY = 0.0f;
    bool loaded = false;
};

// Up to 30 frames of one image, played by its tween.
class AnimationSingleLayer {
public:
    virtual ~AnimationSingleLayer() = default;

    std::int32_t durationMs = 0;
    std::int32_t frameCount = 0;
    AnimFrame frames[MAX_FRAMES];
    float currentFrame = 0.0f;
    Ani ani;
    bool loaded = false;
};
