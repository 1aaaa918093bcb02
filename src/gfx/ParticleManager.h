#pragma once
#include <allegro5/allegro.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "gfx/Particle.h"
#include "gfx/ParticleBatch.h"
#include "gfx/ParticleDebris.h"
#include "gfx/ParticleSpriteNames.h"

// How a particle sprite turns in flight: 6 along the flight, 5 fast spin,
// 4 slow spin; 0 to 3 only group the sprites.
class ParticleConfig {
  public:
    virtual ~ParticleConfig() = default;
    std::int32_t rotationMode = 6;
};

extern ParticleConfig particleConfigs[MAX_PARTICLE_TYPES];

constexpr int MAX_PARTICLES = 2499;
// Dust, dirt and rain splashes are cosmetic and give way early.
constexpr int MAX_COSMETIC_PARTICLES = 500;

// A throw or a spray asked for from another thread (the chat); the main
// thread turns it into particles at its next update.
struct ParticleRequest {
    enum Kind { CROWD_GARBAGE, CROWD_ROSE, CROWD_COIN, BLOOD_BURST, SPARKS };
    Kind kind = CROWD_GARBAGE;
    float x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0;
    int count = 0;
};

// Owner of every live particle: spawns, steps, draws and removes them, and
// keeps the layers that landed particles are stamped into. The particles
// live in a fixed pool, so nothing is allocated while playing.
class ParticleManager {
  public:
    ParticleManager();
    virtual ~ParticleManager();

    void setup();
    void finalCleanup();
    void update();
    void draw(float nearY, float farY);
    void drawWorld();
    void clear();
    int randomFootprintSprite();
    int randomWetMarkSprite();

    void spawnBlood(float x, float y, float z, float vx, float vy, float vz);
    void spawnBloodBurst(int count, int x, int y, int z);
    void spawnBloodSpray(int count, int x, int y, int z, float dx, float dy, float dz);
    void spawnDirt(float x, float y, float z, float vx, float vy, float vz);
    void spawnSpark(float x, float y, float z, float vx, float vy, float vz);
    void spawnSparks(int count, int x, int y, int z);
    void spawnDust(float x, float y, float z, float vx, float vy, float vz, float size);
    void spawnSmoke(float x, float y, float z, float vx, float vy, float vz, float size);
    void spawnAsh(float x, float y, float z, float vx, float vy, float vz, float scale);
    void spawnRain(float x, float y, float z, float vx, float vy, float vz);
    void spawnSplash(float x, float y, float z, float vx, float vy, float vz);
    void spawnRainSplash(int count, int x, int y, int z);
    void spawnWood(float x, float y, float z, float vx, float vy, float vz);
    void spawnWoodChips(int count, int x, int y, int z);
    PartWeapon* spawnWeapon(float x, float y, float z, float vx, float vy, float vz, int equipmentInstance,
                            int gladiatorId);
    void spawnLimb(float x, float y, float z, float vx, float vy, float vz, int sprite, int overlay1,
                   int overlay2);
    int spawnEquipmentChunks(float x, float y, float z, int equipmentInstance, int direction, int animation,
                             int frame, int layer);
    void spawnEquipmentChunk(float x, float y, float z, float vx, float vy, float vz, int maskSprite,
                             ALLEGRO_BITMAP* chunk);
    void spawnCrowdGarbage(float x, float y, float z, float vx, float vy, float vz);
    void spawnCrowdRose(float x, float y, float z, float vx, float vy, float vz);
    void spawnCrowdCoin(float x, float y, float z, float vx, float vy, float vz);

    // Any thread: queues a spawn for the main thread. False when the queue is full.
    bool request(const ParticleRequest& r);

    std::vector<Particle*> particles;
    std::int32_t liveCount = 0;
    ALLEGRO_BITMAP* groundBitmap = nullptr;
    ALLEGRO_BITMAP* wallBitmap = nullptr;
    float wallY = 0.0f;
    ALLEGRO_BITMAP* tempBMP = nullptr;
    std::int32_t groundType = 0;
    // Draw in batches when the scene program is current (the same picture as
    // one draw per sprite, in far fewer calls). Off: one draw per sprite.
    bool batchDrawing = true;
    // Draws issued by the last draw or drawWorld: batches, or particles when
    // drawing one by one (for the benchmark and tests).
    int lastDrawCalls = 0;
    // Sprites the last batched draw left out as unseen (for the benchmark and tests).
    int lastLeftOut = 0;

    // Pool slots not holding a particle (for tests and the benchmark).
    int freeSlots() const { return freeCount; }

  private:
    template <typename T> T* allocate() {
        if (freeCount == 0) return nullptr;
        void* mem = slots[freeList[--freeCount]].bytes;
        return new (mem) T();
    }
    // A pooled particle of type T, set up with args; null when the pool is empty.
    template <typename T, typename... Args> T* make(Args... args) {
        T* p = allocate<T>();
        if (p) p->setup(args...);
        return p;
    }
    void release(Particle* p);
    // Takes a particle, once set up, into the live list.
    void adopt(Particle* p);
    // The same for one that marks the ground it lands on and spawns more through us.
    void adoptGrounded(Particle* p);
    void drainRequests();
    void drawBatched(bool cameraRelative, float nearY, float farY);
    // A small-texture display spawns fewer cosmetic particles.
    bool smallTextures() const;

    static constexpr std::size_t SLOT_SIZE =
        std::max({sizeof(PartDust), sizeof(PartSmoke), sizeof(PartSpark), sizeof(PartBlood), sizeof(PartDirt),
                  sizeof(PartRain), sizeof(PartRainSplash), sizeof(PartAsh), sizeof(PartWeapon),
                  sizeof(PartLimb), sizeof(PartEquipmentChunk), sizeof(PartWood), sizeof(PartCrowdGarbage)});
    struct alignas(std::max_align_t) Slot {
        unsigned char bytes[SLOT_SIZE];
    };
    Slot* slots = nullptr;
    int freeList[MAX_PARTICLES] = {};
    int freeCount = 0;

    static constexpr int REQUEST_CAPACITY = 256;
    std::mutex requestMutex;
    ParticleRequest requests[REQUEST_CAPACITY];
    int requestCount = 0;

    ParticleBatch batch{MAX_PARTICLES * MAX_PARTICLE_SPRITES};
};

// Cuts a random piece in the shape of the mask out of the texture; null when
// either is missing or the texture is too small. Leaves the piece as the drawing target.
ALLEGRO_BITMAP* createChunkBitmap(ALLEGRO_BITMAP* mask, ALLEGRO_BITMAP* texture);

extern ParticleManager particleManager;
