#pragma once
#include "gfx/Particle.h"

// Solid debris that flies, bounces off the arena edge and the floor, and settles.

class PartWeapon : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, int equipmentInstance, int throwerId);
    void update() override;
    void draw() override;
    bool batches() const override { return false; }
    void updateCorners() override;
    // Becomes an item drop where it lies and lets go of its thrower.
    void finalize();

    int equipmentInstance = -1;
    int throwerId = -1;
    float baseAngle = 0.0f;
    float spinSign = 1.0f;
    ALLEGRO_BITMAP* shadowBitmap = nullptr;
    int shadowSprite = -1;
    std::uint32_t lastBounce = 0;
};

class PartLimb : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, int sprite, int overlay1,
               int overlay2);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    int overlay1 = -1, overlay2 = -1;
    float spinSign = 1.0f;
    std::uint32_t lastBounce = 0;
};

class PartEquipmentChunk : public Particle {
  public:
    using Particle::setup;
    // Takes ownership of the chunk bitmap.
    void setup(float x, float y, float z, float vx, float vy, float vz, int maskSprite,
               ALLEGRO_BITMAP* chunk);
    ~PartEquipmentChunk() override;
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    float baseAngle = 0.0f;
    float spinSign = 1.0f;
    ALLEGRO_BITMAP* chunkBitmap = nullptr;
    std::uint32_t lastBounce = 0;
};

class PartWood : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    float spinSign = 1.0f;
    std::uint32_t lastBounce = 0;
};

class PartCrowdGarbage : public Particle {
  public:
    using Particle::setup;
    void setup(float x, float y, float z, float vx, float vy, float vz, int sprite);
    void update() override;
    int sprites(bool cameraRelative, ParticleSprite* out) override;

    float spinSign = 1.0f;
    std::uint32_t lastBounce = 0;
};

// Whether a position lies outside the battle's edge (ellipse, or outer bounds box, edges inside).
bool outsideArena(float x, float y);
