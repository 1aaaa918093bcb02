/*
 * Owns the particles and takes them from birth to removal. Their objects live in a fixed block of
 * slots with a stack of free indices, and a separate list of pointers keeps the order in which
 * they are updated and drawn. Spawners take a slot, set the particle up and append it; update()
 * first turns queued requests into particles, then steps the list and frees the finished ones.
 * Drawing walks the same list, in batches when ParticleBatch can be used and one by one otherwise,
 * with the same order and depths. Requests are queued under a mutex, while the list and the slots
 * have no lock.
 */
#include "gfx/ParticleManager.h"

#include <allegro5/allegro_opengl.h>

#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Stats.h"
#include "gfx/ArenaQueries.h"
#include "gfx/Atlas.h"
#include "gfx/ShaderManager.h"
#include "platform/Random.h"

ParticleManager particleManager;
// Filled by setup(), which has to run before debris is spawned, since weapons choose their spin
// from it.
ParticleConfig particleConfigs[MAX_PARTICLE_TYPES];

namespace {
float unit() {
    // Takes 32767 as the largest random value, so both 0 and 1 can come up.
    return static_cast<float>(gameRand()) / 32767.0f;
}

// Depth of a particle between the far line (0) and the near line (1).
float depthAt(float y, float nearY, float farY) {
    // The first line gives 0 and the second gives 1, with places beyond them held at the ends.
    // Between lines at 100 and 300, y 150 gives 0.25.
    if (y <= nearY) return 0.0f;
    if (y >= farY) return 1.0f;
    return nearY == farY ? 1.0f : (y - nearY) / (farY - nearY);
}
} // namespace

ParticleManager::ParticleManager() {
    particles.reserve(2500);
    slots = new Slot[MAX_PARTICLES];
    // Filled downwards so that slot 0 lies on top of the stack; release() pushes freed indices on
    // the same end.
    for (int i = 0; i < MAX_PARTICLES; ++i)
        freeList[i] = MAX_PARTICLES - 1 - i;
    freeCount = MAX_PARTICLES;
}

ParticleManager::~ParticleManager() {
    // Only the storage goes: at exit the bitmaps they point at may be gone already.
    delete[] slots;
}

void ParticleManager::release(Particle* p) {
    // The address of the whole object is the start of its slot, even if the Particle part sits
    // further in. It must be taken before the destructor runs, as dynamic_cast needs a living
    // object.
    auto* base = static_cast<unsigned char*>(dynamic_cast<void*>(p));
    p->~Particle();
    // The distance from the first slot divided by the slot size gives the index: 1536 bytes in
    // with slots of 512 is slot 3. The caller still has to drop the pointer from the list and
    // correct liveCount.
    const auto index = static_cast<int>((base - slots[0].bytes) / static_cast<std::ptrdiff_t>(sizeof(Slot)));
    freeList[freeCount++] = index;
}

void ParticleManager::adopt(Particle* p) {
    particles.push_back(p);
    ++liveCount;
}

// For particles that need the ground bitmap or spawn others. Both fields are set after the
// particle's own set-up, so that set-up cannot rely on them.
void ParticleManager::adoptGrounded(Particle* p) {
    p->groundBitmap = groundBitmap;
    p->owner = this;
    adopt(p);
}

bool ParticleManager::smallTextures() const {
    // A low texture limit is taken as the sign of a weak graphics card; the spawners then thin out
    // or skip some effects.
    return displayManager.maxTextureSize <= 4096;
}

void ParticleManager::setup() {
    if (!tempBMP) tempBMP = al_create_bitmap(128, 128);
    batch.allocate();
    std::cout << "particleManager::setup() - tempBMP: " << static_cast<void*>(tempBMP) << "\n";
    auto set = [](int mode, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // A name without a sprite gives a negative id and is skipped, so a misspelt one
            // silently leaves its sprite at mode 0.
            int id = particleSpriteFromName(n);
            if (id >= 0) particleConfigs[id].rotationMode = mode;
        }
    };
    // Clearing first lets setup() run again without old modes staying behind. For weapons and
    // chunks, modes 4 and 5 spin on a tween and the rest point along their flight.
    for (ParticleConfig& c : particleConfigs)
        c.rotationMode = 0;
    set(6, {"guisarme", "halberd", "partisan", "spetum", "trident", "woodentrident", "spear"});
    set(5, {"gladius", "pugio", "qama", "woodengladius", "chunk1", "chunk4", "chunk5", "chunk6", "chainlink4",
            "chaingroundanchor", "chainlink8"});
    set(4, {"shield01", "shield02", "shield01shadow", "shield02shadow", "torso01", "zwei", "zwei02", "chunk2",
            "chunk3", "net01", "rainsplash1", "rainsplash2"});
    for (int id = 61; id <= 78; ++id)
        particleConfigs[id].rotationMode = 4; // "shield03" to "shield20"
    set(3, {"dust1", "dust2", "dust3", "dust4", "dust5", "dust6", "smoke1", "smoke2"});
    set(2, {"arm1", "arm2", "arm3", "arm4", "arm5", "head1", "head2", "head3", "head4", "head5", "leg1",
            "leg2", "leg3", "leg4", "leg5", "guisarmeshadow"});
    set(1, {"blood1", "blood2", "blood3", "blood4", "blood5", "blood6", "blood7", "wood1", "wood2",
            "crowdrose1", "crowdrose2", "crowdrose3", "crowdrose4", "crowdcoin"});
    for (int id = 152; id <= 162; ++id)
        particleConfigs[id].rotationMode = 1; // "crowdgarbage1" to 11
}

// Weapons in flight hold this same bitmap for their shadow, so clear() should come first. Setting
// the pointer to null lets setup() make a new one.
void ParticleManager::finalCleanup() {
    if (tempBMP) al_destroy_bitmap(tempBMP);
    tempBMP = nullptr;
    std::cout << "particleManager.finalCleanup()\n";
}

bool ParticleManager::request(const ParticleRequest& r) {
    std::lock_guard<std::mutex> lock(requestMutex);
    // A full queue drops the request and tells the caller; nothing waits for room.
    if (requestCount >= REQUEST_CAPACITY) return false;
    requests[requestCount++] = r;
    return true;
}

// The queue is copied out under the lock and the spawning happens after it is released, so a
// posting thread waits no longer than the copy takes. Requests that arrive meanwhile stay for the
// next update.
void ParticleManager::drainRequests() {
    ParticleRequest batch[REQUEST_CAPACITY];
    int n;
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        n = requestCount;
        for (int i = 0; i < n; ++i)
            batch[i] = requests[i];
        requestCount = 0;
    }
    for (int i = 0; i < n; ++i) {
        const ParticleRequest& r = batch[i];
        switch (r.kind) {
        case ParticleRequest::CROWD_GARBAGE:
            spawnCrowdGarbage(r.x, r.y, r.z, r.vx, r.vy, r.vz);
            break;
        case ParticleRequest::CROWD_ROSE:
            spawnCrowdRose(r.x, r.y, r.z, r.vx, r.vy, r.vz);
            break;
        case ParticleRequest::CROWD_COIN:
            spawnCrowdCoin(r.x, r.y, r.z, r.vx, r.vy, r.vz);
            break;
        case ParticleRequest::BLOOD_BURST:
            spawnBloodBurst(r.count, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z));
            break;
        case ParticleRequest::SPARKS:
            spawnSparks(r.count, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z));
            break;
        }
    }
}

void ParticleManager::update() {
    if (!tempBMP) std::cout << "ERROR: ParticleManager::update() particleManager.tempBMP is now NULL.\n";
    drainRequests();
    // Counted afresh because spawnWeapon() appends without raising liveCount.
    liveCount = static_cast<std::int32_t>(particles.size());
    // One pass that keeps the order: survivors move down over the finished ones.
    // Spawners may append while we walk; the bound is re-read each step so those
    // are reached (and compacted) in the same pass.
    std::size_t write = 0;
    for (std::size_t read = 0; read < particles.size(); ++read) {
        // The pointer is copied out because a spawn inside update() may move the list's storage.
        // The particle itself stays in its slot, so p remains good.
        Particle* p = particles[read];
        if (p->alive) p->update();
        // Tested again because the update may have ended it. With five particles where the second
        // dies and another spawns one, six are visited and five are kept.
        if (p->alive) {
            particles[write++] = p;
        } else {
            release(p);
            --liveCount;
        }
    }
    // Cuts off the leftover pointers behind the survivors, some of which refer to freed slots.
    particles.resize(write);
}

void ParticleManager::draw(float nearY, float farY) {
    liveCount = static_cast<std::int32_t>(particles.size());
    if (batchDrawing && ParticleBatch::usable()) {
        drawBatched(true, nearY, farY);
        return;
    }
    lastDrawCalls = 0;
    for (Particle* p : particles) {
        if (!p->alive) continue;
        // The depth uniform must be set before each draw here, whereas a batch carries the depth
        // in its vertices.
        shaderManager.setDrawDepth(depthAt(p->y, nearY, farY));
        p->draw();
        ++lastDrawCalls;
    }
}

void ParticleManager::drawWorld() {
    // With depth writes off, sprites at the same depth blend in list order without hiding one
    // another. The OpenGL call needs a current display, hence the test. This comes before
    // drawBatched(), which reads the state back.
    if (al_get_current_display()) glDepthMask(GL_FALSE);
    if (batchDrawing && ParticleBatch::usable()) {
        drawBatched(false, 0.0f, 0.0f);
    } else {
        lastDrawCalls = 0;
        shaderManager.setDrawDepth(1.0f);
        for (Particle* p : particles)
            if (p->alive) {
                p->drawAt(false);
                ++lastDrawCalls;
            }
    }
    // Writes are turned on whatever they were before, so a caller that had them off must set that
    // again.
    if (al_get_current_display()) glDepthMask(GL_TRUE);
}

// The batched form of draw (camera-relative, depth by y) and of drawWorld
// (world places, every particle at the front).
void ParticleManager::drawBatched(bool cameraRelative, float nearY, float farY) {
    GLboolean writes = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    batch.begin(writes == GL_TRUE, frameShortcuts);
    // Stays negative when no live particle is met, and the depth uniform is then left untouched.
    float lastDepth = -1.0f;
    ParticleSprite sprites[MAX_PARTICLE_SPRITES];
    for (Particle* p : particles) {
        if (!p->alive) continue;
        const float d = cameraRelative ? depthAt(p->y, nearY, farY) : 1.0f;
        lastDepth = d;
        // Such a particle draws itself and may change the target, so what is pending goes out
        // first to keep the order. In world places it goes through sprites() like the others.
        if (cameraRelative && !p->batches()) {
            batch.flush();
            shaderManager.setDrawDepth(d);
            p->draw();
            ++batch.drawCalls;
            continue;
        }
        const int n = p->sprites(cameraRelative, sprites);
        // A refused sprite is drawn on its own after the pending ones, so it keeps its place in
        // the order.
        for (int i = 0; i < n; ++i)
            if (!batch.add(sprites[i], d)) batch.drawNow(sprites[i], d);
    }
    // Needed before the counters are read, since it can add calls, and it also restores the depth
    // write state.
    batch.flush();
    lastDrawCalls = batch.drawCalls;
    lastLeftOut = batch.leftOut;
    // Leave the depth uniform as drawing one by one would.
    if (!cameraRelative)
        shaderManager.setDrawDepth(1.0f);
    else if (lastDepth >= 0.0f)
        shaderManager.setDrawDepth(lastDepth);
}

// Nothing called in this loop may spawn a particle, because appending to the list would break the
// walk over it.
void ParticleManager::clear() {
    for (Particle* p : particles) {
        // A weapon still in the air lands where it is, so its piece and its
        // thrower's pointer are not lost with it.
        if (auto* w = dynamic_cast<PartWeapon*>(p); w && w->alive) w->finalize();
        p->reset();
        // The destructor frees what a particle owns, such as a chunk's bitmap.
        release(p);
    }
    particles.clear();
    liveCount = 0;
    // The ground and wall bitmaps are borrowed: they are forgotten here, not destroyed, and have
    // to be set again before new blood can use them.
    groundBitmap = nullptr;
    wallBitmap = nullptr;
}

int ParticleManager::randomFootprintSprite() {
    static const int arena[6] = {1, 2, 3, 112, 113, 114};
    const int i = gameRand() % 6;
    // Ground 0 picks from the table, ground 1 from 115 to 120 and ground 2 from 121 to 126,
    // counting down. Unknown ground falls back to sprite 1. Thrown dirt uses these sprites too.
    switch (groundType) {
    case 0:
        return arena[i];
    case 1:
        return 115 + i;
    case 2:
        return 126 - i;
    default:
        return 1;
    }
}

int ParticleManager::randomWetMarkSprite() {
    // Picks among the first three entries of each footprint set, so ground 2 gives 126, 125 or
    // 124. The random number is drawn even for unknown ground.
    const int i = gameRand() % 3;
    switch (groundType) {
    case 0:
        return 1 + i;
    case 1:
        return 115 + i;
    case 2:
        return 126 - i;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------- spawners

void ParticleManager::spawnBlood(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    auto* p = make<PartBlood>(x, y, z, vx, vy, vz);
    // Can happen below the limit too, because liveCount lags behind the slots in use after a
    // weapon is thrown.
    if (!p) return;
    p->groundBitmap = groundBitmap;
    p->wallBitmap = wallBitmap;
    p->wallY = wallY;
    // Blood that starts at a smaller y than the wall line must not land on the ground.
    if (wallY > y) p->canLand = false;
    adopt(p);
    stats.increment(1.0f, STAT_BLOOD_SPILLED, false);
    *arenaQueries.lastBloodTime = gameFlow.gameTime;
}

void ParticleManager::spawnBloodBurst(int count, int x, int y, int z) {
    // Speeds spread evenly around zero: up to 50 either way in x and up to 35 in y and z.
    for (int i = 0; i < count; ++i)
        spawnBlood(x, y, z, -50.0f + 100.0f * unit(), -35.0f + 70.0f * unit(), -35.0f + 70.0f * unit());
}

void ParticleManager::spawnBloodSpray(int count, int x, int y, int z, float dx, float dy, float dz) {
    // Weak cards get 60% of the drops, rounded down: 10 become 6 and 1 becomes none.
    if (smallTextures()) count = static_cast<int>(count * 0.6f);
    for (int i = 0; i < count; ++i) {
        // The random factor scales the whole sideways speed, so drops range from nearly still to
        // full speed and form a streak. The upward speed keeps its full value.
        const float vx = unit() * (dx + urand(-5, 5));
        const float vy = unit() * (dy + urand(-10, 10));
        const float vz = dz + urand(-5, 5);
        spawnBlood(x, y, z, vx, vy, vz);
    }
}

void ParticleManager::spawnDirt(float x, float y, float z, float vx, float vy, float vz) {
    // Dirt is decoration, so it stops at the cosmetic limit while blood can go on to the general
    // one.
    if (liveCount >= MAX_COSMETIC_PARTICLES || smallTextures() || liveCount >= MAX_PARTICLES) return;
    auto* p = allocate<PartDirt>();
    if (!p) return;
    p->setup(x, y, z, vx, vy, vz, randomFootprintSprite());
    p->groundBitmap = groundBitmap;
    adopt(p);
}

void ParticleManager::spawnSpark(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    if (auto* p = make<PartSpark>(x, y, z, vx, vy, vz)) adopt(p);
}

void ParticleManager::spawnSparks(int count, int x, int y, int z) {
    // The upward range starts above zero, so sparks leave the ground at first.
    for (int i = 0; i < count; ++i)
        spawnSpark(x, y, z, urand(-400, 400), urand(-160, 160), urand(5, 120));
}

void ParticleManager::spawnDust(float x, float y, float z, float vx, float vy, float vz, float size) {
    if (liveCount >= MAX_COSMETIC_PARTICLES || liveCount >= MAX_PARTICLES) return;
    // On weak cards the values 7, 8 and 9 are refused, which drops about three puffs in ten.
    if (smallTextures() && gameRand() % 10 > 6) return;
    if (auto* p = make<PartDust>(x, y, z, vx, vy, vz, size)) adopt(p);
}

void ParticleManager::spawnSmoke(float x, float y, float z, float vx, float vy, float vz, float size) {
    if (liveCount >= MAX_PARTICLES) return;
    if (auto* p = make<PartSmoke>(x, y, z, vx, vy, vz, size)) adopt(p);
}

void ParticleManager::spawnAsh(float x, float y, float z, float vx, float vy, float vz, float scale) {
    if (liveCount >= MAX_PARTICLES) return;
    if (auto* p = make<PartAsh>(x, y, z, vx, vy, vz, scale)) adopt(p);
}

void ParticleManager::spawnRain(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    if (auto* p = make<PartRain>(x, y, z, vx, vy, vz)) adoptGrounded(p);
}

void ParticleManager::spawnSplash(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES || smallTextures()) return;
    if (auto* p = make<PartRainSplash>(x, y, z, vx, vy, vz)) adoptGrounded(p);
}

void ParticleManager::spawnRainSplash(int count, int x, int y, int z) {
    if (liveCount >= MAX_COSMETIC_PARTICLES || smallTextures()) return;
    for (int i = 0; i < 2; ++i)
        spawnSplash(x, y, z, urand(-20, 20), 0.0f, urand(10, 15));
}

void ParticleManager::spawnWood(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES || smallTextures()) return;
    if (auto* p = make<PartWood>(x, y, z, vx, vy, vz)) adoptGrounded(p);
}

void ParticleManager::spawnWoodChips(int count, int x, int y, int z) {
    for (int i = 0; i < count; ++i)
        spawnWood(x, y, 20.0f, urand(-50, 50), urand(-35, 35), urand(-35, 35));
}

// Returns null when refused; otherwise the thrower may keep the pointer until
// PartWeapon::finalize() makes it let go. The checks come before the slot is taken, so a refusal
// leaves nothing to undo.
PartWeapon* ParticleManager::spawnWeapon(float x, float y, float z, float vx, float vy, float vz,
                                         int instance, int gladiatorId) {
    // Uses the list's real length, as liveCount may not include earlier weapons yet.
    if (particles.size() >= static_cast<std::size_t>(MAX_PARTICLES)) return nullptr;
    PieceLook piece;
    if (!arenaQueries.lookUpPiece(instance, piece) || !piece.inUse) return nullptr;
    const int sprite = piece.particle;
    if (sprite < 0 || sprite >= MAX_PARTICLE_TYPES || !atlas.particles[sprite]) return nullptr;
    if (!arenaQueries.throwerActive(gladiatorId)) return nullptr;
    auto* p = allocate<PartWeapon>();
    if (!p) return nullptr;
    p->owner = this;
    p->setup(x, y, z, vx, vy, vz, instance, gladiatorId);
    // One scratch bitmap serves all weapons, since each draws its shadow completely before the
    // next one starts.
    p->shadowBitmap = tempBMP;
    // Not counted in liveCount until the next update() or draw().
    particles.push_back(p);
    return p;
}

void ParticleManager::spawnLimb(float x, float y, float z, float vx, float vy, float vz, int sprite,
                                int overlay1, int overlay2) {
    if (liveCount >= MAX_PARTICLES) return;
    auto* p = make<PartLimb>(x, y, z, vx, vy, vz, sprite, overlay1, overlay2);
    if (!p) return;
    adoptGrounded(p);
    std::cout << " STARTED LIMB\n";
}

// Takes over the bitmap in each case: it is given to the particle, or destroyed when there is no
// room.
void ParticleManager::spawnEquipmentChunk(float x, float y, float z, float vx, float vy, float vz,
                                          int maskSprite, ALLEGRO_BITMAP* chunk) {
    if (!chunk) return;
    PartEquipmentChunk* p = liveCount < MAX_PARTICLES ? allocate<PartEquipmentChunk>() : nullptr;
    if (!p) {
        // Refused: the piece would otherwise be lost.
        al_destroy_bitmap(chunk);
        return;
    }
    p->setup(x, y, z, vx, vy, vz, maskSprite, chunk);
    adoptGrounded(p);
}

// Breaks a piece into as many as ten fragments cut from its own picture. -1 means it was refused
// and the piece is untouched; 0 means the piece has been freed, even when no picture was found and
// no fragment made.
int ParticleManager::spawnEquipmentChunks(float x, float y, float z, int instance, int direction,
                                          int animation, int frame, int layer) {
    PieceLook piece;
    if (!arenaQueries.lookUpPiece(instance, piece) || piece.nothing || !piece.inUse) return -1;
    std::cout << "A";
    // createChunkBitmap() leaves the target on the chunk it made, so the caller's target is kept
    // here and put back at the end.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();

    ALLEGRO_BITMAP* texture = nullptr;
    ALLEGRO_BITMAP* subTexture = nullptr; // ours to destroy
    bool haveTexture = false;
    // A piece with a sprite of its own is cut from that. Otherwise the picture is the wearer's
    // current animation frame, taken from its sheet.
    if (piece.particle >= 0 && piece.particle < MAX_PARTICLE_TYPES) {
        texture = atlas.particles[piece.particle];
        haveTexture = texture != nullptr;
        std::cout << "B";
    } else if (piece.wearer != Wearer::Missing) {
        const Animation2* anim = nullptr;
        const bool dirOk = direction >= 0 && direction < MAX_DIRS;
        if (piece.wearer == Wearer::Gladiator) {
            if (dirOk && animation >= 0 && animation < MAX_ANIMATIONS)
                anim = &atlas.gladiatorAnims[direction][animation];
        } else if (piece.wearer == Wearer::Boss) {
            if (dirOk && animation >= 0 && animation < MAX_BOSS_ANIMATIONS)
                anim = &atlas.bossAnims[direction][animation];
        } else {
            return -1;
        }
        std::cout << "C";
        if (anim) {
            // Direction and animation were checked above; frame and layer are used as they come,
            // so the caller must pass valid ones.
            const AnimFrame2& f = anim->frames[frame][layer];
            if (f.loaded && f.sheet >= 0 && f.sheet < MAX_SHEETS && atlas.sheets[f.sheet].bmp) {
                // A sub-bitmap shares the sheet's pixels, so nothing is copied, but it must be
                // destroyed before the sheet is.
                subTexture = al_create_sub_bitmap(atlas.sheets[f.sheet].bmp, f.srcBox.x1, f.srcBox.y1,
                                                  f.srcBox.w, f.srcBox.h);
                texture = subTexture;
                haveTexture = texture != nullptr;
            }
        }
    }
    if (haveTexture) {
        std::cout << "D";
        for (int i = 0; i < 10; ++i) {
            const int mask = 99 + gameRand() % 6; // "chunk1" to "chunk6"
            ALLEGRO_BITMAP* chunk = createChunkBitmap(atlas.particles[mask], texture);
            // Null when the picture is too small for this mask; the other tries may still succeed
            // with a smaller one.
            if (chunk)
                spawnEquipmentChunk(x, y, z, urand(-50, 50), urand(-50, 50), urand(0, 50), mask, chunk);
        }
    }
    // The chunks hold their own copy of the pixels, so the view on the sheet can go.
    if (subTexture) al_destroy_bitmap(subTexture);
    arenaQueries.freePiece(instance);
    if (previous) al_set_target_bitmap(previous);
    std::cout << " ZZ:" << instance << " ";
    return 0;
}

void ParticleManager::spawnCrowdGarbage(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    auto* p = allocate<PartCrowdGarbage>();
    if (!p) return;
    // Twelve choices; "crowdgarbage5" is the most common throw.
    int choice = gameRand() % 12;
    // Choices 0 to 10 map to 152 to 162, and 11 goes to 156 as well, which gives that sprite two
    // chances in twelve.
    const int sprite = choice == 11 ? 156 : 152 + choice;
    p->setup(x, y, z, vx, vy, vz, sprite);
    adoptGrounded(p);
}

void ParticleManager::spawnCrowdRose(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    auto* p = allocate<PartCrowdGarbage>();
    if (!p) return;
    static const int roses[5] = {163, 148, 149, 150, 150}; // rose1, rose2, rose3, rose4 twice
    p->setup(x, y, z, vx, vy, vz, roses[gameRand() % 5]);
    adoptGrounded(p);
}

void ParticleManager::spawnCrowdCoin(float x, float y, float z, float vx, float vy, float vz) {
    if (liveCount >= MAX_PARTICLES) return;
    if (auto* p = make<PartCrowdGarbage>(x, y, z, vx, vy, vz, 151)) adoptGrounded(p);
}

// Cuts a random patch out of the texture in the shape of the mask and returns a new bitmap that
// the caller owns. On success the target is left on that bitmap and the blender is changed, so the
// caller restores its target.
ALLEGRO_BITMAP* createChunkBitmap(ALLEGRO_BITMAP* mask, ALLEGRO_BITMAP* texture) {
    if (!mask || !texture) return nullptr;
    const int mw = al_get_bitmap_width(mask), mh = al_get_bitmap_height(mask);
    const int tw = al_get_bitmap_width(texture), th = al_get_bitmap_height(texture);
    const int dx = tw - mw, dy = th - mh;
    // The margin is a tenth of the texture's width and is used for both axes, to keep the patch
    // away from the often empty border.
    const int m = tw / 10;
    // Checked before making the piece, so a refusal leaves nothing behind.
    if (dx < 0 || dy < 0 || dx - m < 0 || dy - m < 0) return nullptr;
    ALLEGRO_BITMAP* chunk = al_create_bitmap(mw, mh);
    if (!chunk) return nullptr;
    al_set_target_bitmap(chunk);
    // A new bitmap's contents are undefined, so it is cleared before drawing.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // Width 100 with a mask of 20 gives offsets from 10 to 70, so the patch ends by 90. With a
    // mask of 85 the span turns negative and the offsets run from 10 down to 5, which still stays
    // within the texture.
    const float ox = m + unit() * (dx - 2 * m);
    const float oy = m + unit() * (dy - 2 * m);
    al_draw_bitmap(texture, -ox, -oy, 0);
    // Multiplies the colour and alpha already drawn by the mask's alpha; the mask's own colour
    // plays no part. Alpha 0 clears a pixel, 1 keeps it and 0.5 halves it.
    al_set_separate_blender(ALLEGRO_ADD, ALLEGRO_ZERO, ALLEGRO_ALPHA, ALLEGRO_DEST_MINUS_SRC, ALLEGRO_ZERO,
                            ALLEGRO_ALPHA);
    al_draw_bitmap(mask, 0, 0, 0);
    // Sets Allegro's usual premultiplied blending, not whatever the caller had. Without it, later
    // drawing would go on multiplying the target.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    return chunk;
}
