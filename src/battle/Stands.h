#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

#include "gfx/Drawable.h"
#include "core/Ani.h"
#include "gfx/Atlas.h"
#include "gfx/SpriteNames.h"

// One member of the crowd, dressed and tinted at random. It composes its picture
// into its own 50 x 60 cell of the crowd sheet only when its frame changes, so
// drawing a full stand is one copy per seat.
class Spectator : public Drawable {
  public:
    ~Spectator() override = default;
    void draw() override;

    // Dresses the seat and places it at (x, y) as the crowd's index-th member.
    void setup(int x, int y, int index);
    void setAnimation(int animation);
    // Moves the seat on; with render false its cell is left for the battle to
    // compose together with the other changed seats.
    void update(bool render = true);
    void renderFrame();

    int t = 0;
    int dir = DIR_DOWN;
    bool placed = false;
    int animationID = 0;
    Ani frameAni;
    float currentFrame = 0.0f;
    int lastRenderedFrame = -1;
    // Set by the crowd placement: the whole cell is drawn mirrored.
    bool flipped = false;
    int jitterX = 0, jitterY = 0;
    std::int64_t nextJitter = 0;
    std::int64_t nextStep = 0;
    int sheet = SHEET_CROWD;
    int cellX = 0, cellY = 0;
    // What the last compose drew in the cell, in cell pixels ([x1, x2), [y1, y2));
    // unknown until the cell is first composed. Beyond it the cell is clear.
    bool usedKnown = false;
    int usedX1 = 0, usedY1 = 0, usedX2 = 0, usedY2 = 0;
    void clearUsed();
    void growUsed(int x1, int y1, int x2, int y2);
    ALLEGRO_BITMAP* cellBitmap = nullptr;
    int index = 0;
    ALLEGRO_COLOR tints[3] = {};
    int timeOffset = 0;
    bool layerOn[MAX_CROWD_LAYERS] = {};
    int halfWidth = 25;
    int heightOffset = 30;
};
