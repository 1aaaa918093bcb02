#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

#include "core/BBox.h"
#include "core/Ani.h"

// Particle sprites of the yard furniture.
constexpr int SPRITE_PALUS = 131;      // "palus1"
constexpr int SPRITE_PALUS_HIT = 134;  // "palus1hit"
constexpr int SPRITE_COALS = 135;      // "burningcoals1"
constexpr int SPRITE_COALS_GLOW = 137; // "burningcoals3"
constexpr int SPRITE_ROCKS = 138;      // "rocks1"

// How long a struck post shows its splintered picture, in ms.
constexpr std::uint32_t PALUS_HIT_MS = 250;

// A training post: weapon training on its spot goes faster, and it splinters
// under the blows.
class Palus {
  public:
    virtual ~Palus() = default;

    // The picture in use: splintered while a hit is showing.
    int currentSprite(std::uint32_t now) const { return now < hitUntil ? SPRITE_PALUS_HIT : SPRITE_PALUS; }
    // A blow landed by the gladiator on its spot; false when a hit is still showing.
    bool hit(std::uint32_t now);
    // Pixel-exact: only the post's own pixels hover it. Sets or clears hovered.
    bool isMouseOver(float mx, float my);
    // Shows the splintered picture while a hit is showing.
    void draw(float camX, float camY, std::uint32_t now);

    int sprite = SPRITE_PALUS;
    bool hovered = false;
    bool placed = false;
    std::uint32_t hitUntil = 0;
    int x = 0, y = 0;
    int drawOffset = 36;
    BBox hoverBox;
    bool hoverBoxSet = false;
};

// A rock pile: strength training on its spot goes faster.
class RockPile {
  public:
    virtual ~RockPile() = default;
    void draw(float camX, float camY);

    int sprite = SPRITE_ROCKS;
    bool hovered = false;
    bool placed = false;
    int x = 0, y = 0;
    int drawOffset = 20;
    BBox hoverBox;
    bool hoverBoxSet = false;
};

// A bed of coals: agility training on its spot goes faster; it flickers while
// a gladiator trains on it and glows bright while he runs over it.
class CoalPit {
  public:
    CoalPit();
    virtual ~CoalPit() = default;

    // One flicker step; called each frame while its spot is occupied.
    void update();
    // The coals, then (second pass, drawn a little nearer) the glow over them.
    void drawBase(float camX, float camY);
    void drawGlow(float camX, float camY);

    int sprite = SPRITE_COALS;
    bool hovered = false;
    bool placed = false;
    float glow = 0.0f;
    Ani glowAni;
    float glowMax = 1.0f;
    int glowSprite = SPRITE_COALS_GLOW;
    int currentSprite = SPRITE_COALS;
    bool lit = true;
    int x = 0, y = 0;
    int drawOffset = 0;
    BBox hoverBox;
    bool hoverBoxSet = false;

  private:
    // Top-left corner of the coals for the camera; false without a picture.
    bool placeAt(float camX, float camY, float& px, float& py);
};

// The glow picture for a roll of 0 to 5.
int coalGlowSprite(int roll);
