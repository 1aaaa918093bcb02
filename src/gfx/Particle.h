#pragma once
#include <allegro5/allegro.h>

#include <cstdint>

#include "gfx/Drawable.h"
#include "core/Ani.h"

class ParticleManager;

// One sprite of a particle as it reaches the target: the region (sx, sy, sw,
// sh) of the bitmap, the pivot (cx, cy) inside it, where the pivot lands
// (dx, dy), the scales and the turn, and the tint. `depthOff` sprites draw
// with depth writes off and turn them back on after; the others draw with
// whatever writes are on.
struct ParticleSprite {
    ALLEGRO_BITMAP* bitmap = nullptr;
    ALLEGRO_COLOR tint = {1, 1, 1, 1};
    float sx = 0, sy = 0, sw = 0, sh = 0;
    float cx = 0, cy = 0, dx = 0, dy = 0;
    float xscale = 1, yscale = 1, angle = 0;
    bool depthOff = false;
};

// The most sprites one particle draws (a limb: itself, two overlays, a shadow).
constexpr int MAX_PARTICLE_SPRITES = 4;

// Draws one sprite at once, as a single bitmap draw.
void drawParticleSprite(const ParticleSprite& s);
// The whole of a bitmap as a sprite.
ParticleSprite wholeSprite(ALLEGRO_BITMAP* bmp, ALLEGRO_COLOR tint, float cx, float cy, float dx, float dy,
                           float xscale, float yscale, float angle, bool depthOff);

// Horizontal wind of dust puffs and rain, and the opacity of dust and smoke.
extern float windX;
extern float dustAlpha;
// Height above the feet at which combatants raise their dust: the arena and the yard differ.
extern float dustEmitterOffset;

// A short-lived loose sprite of the battle or the ludus: x and y lie on the
// ground plane (y grows down the screen), z is the height above it. Made only
// by the particle manager's spawners, which own it.
class Particle : public Drawable {
  public:
    Particle() = default;
    ~Particle() override = default;

    void draw() override;
    // The common start: position, velocity, whether gravity and the ground apply.
    virtual void setup(float x, float y, float z, float vx, float vy, float vz, bool falls);
    virtual void update();
    virtual void reset();
    virtual void updateCorners() {}
    // Draws the particle's sprites one by one, in order.
    virtual void drawAt(bool cameraRelative);
    // What drawAt draws, in order, into out (room for MAX_PARTICLE_SPRITES);
    // returns how many. May change the particle as drawing it would.
    virtual int sprites(bool /*cameraRelative*/, ParticleSprite* /*out*/) { return 0; }
    // False for a particle whose draw() does more than draw its sprites
    // (it renders into another bitmap first), so it cannot join a batch.
    virtual bool batches() const { return true; }

    bool alive = false;
    float vx = 0, vy = 0, vz = 0;
    float prevX = 0, prevY = 0, prevZ = 0;
    std::uint32_t spawnTime = 0;
    std::int32_t lifeMs = 0;
    float scale = 1.0f;
    float alpha = 1.0f;
    float angle = 0.0f;
    bool falls = false;
    ALLEGRO_BITMAP* groundBitmap = nullptr;
    ParticleManager* owner = nullptr;
    std::int32_t spriteId = -1;
    std::int32_t width = 0, height = 0, halfWidth = 0, halfHeight = 0;
    float corners[4][2] = {};
    float prevCorners[4][2] = {};
    Ani alphaTween, scaleTween, angleTween;
    std::int32_t trailCount = 0;
    std::uint32_t nextTrailTime = 0;
    std::int32_t trailIntervalMs = 0;

  protected:
    // The loaded bitmap of spriteId, or null.
    ALLEGRO_BITMAP* sprite() const;
    // The same, saying in the log that `what` cannot be drawn when it is not loaded.
    ALLEGRO_BITMAP* spriteOrSay(const char* what) const;
    // Takes the size and half size from bmp (0 without one).
    void measure(ALLEGRO_BITMAP* bmp);
    // Moves along the velocity for dt seconds, with no gravity.
    void drift(float dt);
    // Moves for dt seconds under the light gravity of drops and splashes.
    void fall(float dt);
    // Screen position: camera-relative or world.
    void screenPos(bool cameraRelative, float& sx, float& sy) const;
    // Leaves a copy of the particle on its ground layer.
    void stamp();
    // Rain and splashes darken the ground where they land, then die.
    void wetMark();
    void stepTweens();
};

class PartDust : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, float size);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;
};

class PartSmoke : public PartDust {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, float size);
    int sprites(bool cameraRelative, ParticleSprite* out) override;
};

class PartSpark : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;
};

class PartBlood : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    bool landed = false;
    bool canLand = true;
    ALLEGRO_BITMAP* wallBitmap = nullptr;
    float wallY = 0.0f;
};

class PartDirt : public PartBlood {
  public:
    using Particle::setup;
    // The footprint sprite comes from the manager's ground type.
    void setup(float x, float y, float z, float vx, float vy, float vz, int sprite);
    void update() override;
};

class PartRain : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;
};

class PartRainSplash : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;
};

class PartAsh : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, float scale);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    std::uint64_t nextGust = 0;
    float baseVelocity[3] = {};
};

// Rain's opacity factor by depth: 0 at the back (y 100), 1 at the front (y 500).
float rainDepthFactor(float y);
// A uniform float in [a, b] from the game's generator.
float urand(float a, float b);
