/*
 * Moves and draws the solid pieces of a fight: thrown weapons, severed limbs, armour chunks, wood
 * chips and things thrown by the crowd. Each piece is set up once with a place, a velocity and a
 * spin; its update then steps it, tests the arena edge where that applies, and handles the floor
 * until the piece settles and clears alive, after which ParticleManager frees it. x and y lie on
 * the ground and z is height, so a piece shows at y - z. Limbs, chips and crowd throws share one
 * fall-and-land routine, while weapons and chunks have their own with half the gravity. Dust,
 * dirt, blood and sparks go back through owner, which may append to the particle list during the
 * walk.
 */
#include "gfx/ParticleDebris.h"

#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "audio/SoundManager.h"
#include "gfx/ArenaQueries.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"

namespace {

constexpr int SPRITE_CHUNKSHADOW = 105;
constexpr ALLEGRO_COLOR WHITE = {1, 1, 1, 1};
constexpr int SPRITE_FIRST_GARBAGE = 152;
constexpr int SPRITE_LAST_GARBAGE = 162;

std::uint32_t nowMs() {
    return gameFlow.gameTime;
}
float dtSec() {
    return gameFlow.frameTime;
}

ALLEGRO_BITMAP* particleBitmap(int id) {
    return (id >= 0 && id < MAX_PARTICLE_TYPES) ? atlas.particles[id] : nullptr;
}

// Points on the box's edge count as inside.
bool insideBox(const BBox& b, float px, float py) {
    return px >= b.x1 && px <= b.x2 && py >= b.y1 && py <= b.y2;
}

// Bounces off the arena edge, tested on the position before this frame's step.
// At most one bounce per 100 ms, so an object still outside does not rattle.
bool wallBounce(float px, float py, float& vx, float& vy, std::uint32_t& lastBounce) {
    const std::uint32_t now = nowMs();
    // lastBounce belongs to the piece and is written here, so callers must pass the stored field,
    // not a copy.
    if (!outsideArena(px, py) || now <= lastBounce + 100) return false;
    // On the ellipse both parts of the velocity turn back at 30%: (100, 40) becomes (-30, -12).
    if (*arenaQueries.ellipseArena) {
        vx = -0.3f * vx;
        vy = -0.3f * vy;
    } else {
        const BBox& b = *arenaQueries.bounds;
        // A box turns back one axis at a time, y first. Past a corner vy is reversed now, and vx
        // has to wait for a later bounce at least 100 ms on.
        if (py < b.y1 || py > b.y2)
            vy = -0.3f * vy;
        else
            vx = -0.3f * vx;
    }
    lastBounce = now;
    return true;
}

// A piece without an owner lands with no puff. The wind sets the dust's sideways speed.
void landingPuff(ParticleManager* owner, float x, float y, float z, float size) {
    if (owner) owner->spawnDust(x, y, z, windX, 0.0f, 0.0f, size);
}

void groundDirt(ParticleManager* owner, int count, float x, float y, float z) {
    if (!owner) return;
    for (int i = 0; i < count; ++i)
        owner->spawnDirt(x, y, z, 5.0f * urand(-3, 3), 2.5f * urand(-3, 3), 5.0f * urand(-3, 3));
}

int rotationModeOf(int sprite) {
    // Sprite ids out of range, such as -1, count as mode 0.
    return (sprite >= 0 && sprite < MAX_PARTICLE_TYPES) ? particleConfigs[sprite].rotationMode : 0;
}

struct Step {
    float x, y, z;
};

// Where a tumbling piece (limb, chip, crowd throw) would be after dt seconds; the heavy
// gravity these fall under is applied to its vz on the way.
Step tumbleStep(Particle& p, float dt) {
    const float nx = p.x + p.vx * dt;
    const float ny = p.y + p.vy * dt;
    // Gravity changes vz before the height uses it, and height moves at three times vz. With dt
    // 0.02 and vz 10, vz drops to 6 and the piece rises 3 * 6 * 0.02 = 0.36.
    p.vz -= 200.0f * dt;
    return {nx, ny, p.z + 3.0f * p.vz * dt};
}

// Moves a tumbling piece to its next step. While it is in the air that is all, and the answer is false.
// On reaching the floor it lands there, kicking up dirt and a puff unless it bounced in the last 250 ms,
// and the answer is true: the caller then bounces it or lets it settle.
bool landsThisStep(Particle& p, const Step& next, std::uint32_t now, std::uint32_t lastBounce) {
    if (next.z > 0.0f) {
        p.x = next.x;
        p.y = next.y;
        p.z = next.z;
        return false;
    }
    // For limbs and chips lastBounce is shared with wallBounce, so hitting the edge also silences
    // the dirt and puff for 250 ms. Both start from the place before the step, because p has not
    // been moved yet.
    if (now > lastBounce + 250) {
        if (std::fabs(p.vz) > 5.0f) groundDirt(p.owner, 5, p.x, p.y, p.z);
        landingPuff(p.owner, p.x, p.y, p.z, 1.0f);
    }
    p.x = next.x;
    p.y = next.y;
    // The step may end below the floor; the height is set to 0 so the next bounce starts from
    // ground level.
    p.z = 0.0f;
    return true;
}

// Throws a landed piece back up, slowed by (kx, ky), if it still falls fast enough; false when it is
// too slow to bounce and should settle.
bool bouncesOffFloor(Particle& p, float kx, float ky) {
    // vz already includes this frame's gravity. A landing at -10 leaves upwards at 5.5, while one
    // at -3 settles. Each bounce keeps 55% of the speed, so the piece comes to rest after a few.
    if (std::fabs(p.vz) > 3.0f) {
        p.vx *= kx;
        p.vy *= ky;
        p.vz *= -0.55f;
        return true;
    }
    return false;
}

// Adds the debris shadow, its top-left corner at (dx, dy), when its sprite is loaded.
void addShadow(ParticleSprite* out, int& n, float dx, float dy) {
    // A missing sprite adds nothing and leaves n alone. The caller's array needs room for it: a
    // limb can fill four entries, three pictures and this shadow.
    if (ALLEGRO_BITMAP* shadow = particleBitmap(SPRITE_CHUNKSHADOW))
        out[n++] = wholeSprite(shadow, WHITE, 0, 0, dx, dy, 1, 1, 0, false);
}

} // namespace

bool outsideArena(float px, float py) {
    if (*arenaQueries.ellipseArena) {
        const PEllipse& e = *arenaQueries.ellipse;
        // A radius of 0 drops that axis from the sum instead of dividing by zero. A point exactly
        // on the ellipse gives 1 and counts as outside, unlike the edge of the box.
        const float dy = e.vr > 0 ? (py - e.cy) / e.vr : 0.0f;
        const float dx = e.hr > 0 ? (px - e.cx) / e.hr : 0.0f;
        return dy * dy + dx * dx >= 1.0f;
    }
    return !insideBox(*arenaQueries.bounds, px, py);
}

// ---------------------------------------------------------------- weapon

void PartWeapon::setup(float px, float py, float pz, float pvx, float pvy, float pvz, int instance,
                       int thrower) {
    equipmentInstance = instance;
    throwerId = thrower;
    PieceLook piece;
    // No known piece, or one without a sprite, gives a negative id. The weapon is then marked dead
    // before the base set-up runs, and the manager's next update pass removes it.
    spriteId = arenaQueries.lookUpPiece(instance, piece) ? piece.particle : -1;
    if (spriteId <= -1) {
        std::cout << "PartWeapon::setup() ERROR:  type=" << spriteId
                  << "   equipmentInstance[eInstance].equipmentID=" << piece.equipmentId << "  eInstance=" << instance
                  << "\n";
        alive = false;
        return;
    }
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    prevX = px;
    prevY = py;
    prevZ = pz;
    spinSign = 1.0f;
    lastBounce = 0;
    const int mode = rotationModeOf(spriteId);
    // Modes 5 and 4 spin on a tween that starts along the flight direction and goes 550 or 250
    // radians further, backwards when the weapon flies left. Angles are in radians, as they go
    // straight to cos and to Allegro's rotation.
    if (mode == 5 || mode == 4) {
        const float turn = mode == 5 ? 550.0f : 250.0f;
        baseAngle = std::atan2(pvy, pvx);
        angleTween.startWithTarget(&angle, baseAngle, pvx < 0 ? baseAngle - turn : baseAngle + turn, 18000,
                                   false);
    } else if (mode == 6) {
        // Height is subtracted from y on screen, so vz is subtracted from vy to get the slope the
        // eye sees.
        angle = std::atan2(pvy - pvz, pvx);
    }
    if (instance != -1 && spriteId > 0 && spriteId < MAX_PARTICLE_TYPES && !atlas.particles[spriteId]) {
        std::cout << "error setting bitmap stuff - atlas.particles[" << spriteId << "] is null.\n";
        // With no bitmap to measure, zero sizes make the four corners fall together on the centre.
        width = height = halfWidth = halfHeight = 0;
    }
    shadowSprite = piece.shadowParticle;
}

// Turns the weapon's rectangle about its drawn centre (x, y - z), in world places without the
// camera. It steps the tweens as well, which is why update() does not do so itself.
void PartWeapon::updateCorners() {
    stepTweens();
    const float cx = x, cy = y - z;
    const float c = std::cos(angle), s = std::sin(angle);
    const float hw = width / 2.0f, hh = height / 2.0f;
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = cx + local[i][0] * c - local[i][1] * s;
        corners[i][1] = cy + local[i][0] * s + local[i][1] * c;
    }
}

void PartWeapon::update() {
    // The old corners are saved before updateCorners() overwrites them. The new ones belong to the
    // position before this frame's move.
    for (int i = 0; i < 4; ++i) {
        prevCorners[i][0] = corners[i][0];
        prevCorners[i][1] = corners[i][1];
    }
    updateCorners();
    const float dt = dtSec();
    // The step is worked out before the edge test, so a bounce below first shows in the next
    // frame's movement.
    const float nx = x + vx * dt;
    const float ny = y + vy * dt;
    float nz;
    // A weapon that falls uses the tripled height step; one that does not keeps its vz and moves
    // by it plainly.
    if (falls) {
        vz -= 100.0f * dt;
        nz = z + 3.0f * vz * dt;
    } else {
        nz = z + vz * dt;
    }

    if (wallBounce(x, y, vx, vy, lastBounce)) {
        // The reversed spin lasts for modes 4 and 5; for the others the sign is set back to 1
        // further down.
        spinSign = -spinSign;
        PieceLook piece;
        if (equipmentInstance >= 1 && owner && arenaQueries.lookUpPiece(equipmentInstance, piece) && piece.metal)
            owner->spawnSparks(5, static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
    }

    // Flying into the stands hurts whoever sits there.
    if (!*arenaQueries.ellipseArena && insideBox(*arenaQueries.bounds, x, y) &&
        !insideBox(*arenaQueries.sand, x, y) && owner) {
        // Each search starts after the last match, and a negative answer ends the loop. It runs
        // again on each frame spent over the stands, so one spectator can be struck repeatedly.
        for (int i = arenaQueries.spectatorNear(0, x, y); i >= 0; i = arenaQueries.spectatorNear(i + 1, x, y)) {
            for (int k = 0; k < 5; ++k)
                owner->spawnBlood(x + urand(-5, 5), y + urand(-5, 5), z + urand(-5, 5), 15.0f * urand(-3, 3),
                                  7.5f * urand(-3, 3), 15.0f * urand(-3, 3));
            const float dx = urand(-5, 5);
            const float dy = urand(-5, 5);
            arenaQueries.jostleSpectator(i, dx, dy);
        }
    }

    const int mode = rotationModeOf(spriteId);
    // Weapons without a spin tween point along their flight, so the angle follows vz as gravity
    // bends the path.
    if (mode != 4 && mode != 5) {
        angle = std::atan2(vy - 2.0f * vz, vx);
        spinSign = 1.0f;
    }

    prevX = x;
    prevY = y;
    prevZ = z;
    x = nx;
    y = ny;
    z = nz;

    // A long piece can touch down before its centre does. At z 4 the centre is drawn at y - 4, and
    // a tested corner 10 lower sits at y + 6, past the limit of y + 5, so the flight ends.
    bool landedNow = z < 0.0f;
    for (int i = 0; i < 3 && !landedNow; ++i)
        landedNow = corners[i][1] > y + z + 1.0f;
    if (landedNow) {
        std::cout << " particle: " << spriteId << " hit the ground.\n";
        landingPuff(owner, x, y, z, 1.0f);
        if (owner)
            for (int i = 0; i < 10; ++i)
                owner->spawnDirt(x, y, z, 25.0f * urand(-3, 3), 12.5f * urand(-3, 3), 25.0f * urand(-3, 3));
        // Comes after the move, because finalize() puts the item down at the current x and y - z.
        finalize();
    }
}

// ParticleManager::clear() calls this too, for weapons still in the air. The thrower must let go
// of its pointer here, since the slot is freed and reused once alive is false.
void PartWeapon::finalize() {
    std::cout << "PartWeapon::finalize()...";
    arenaQueries.landThrownPiece(equipmentInstance, x, y - z, angle * spinSign);
    arenaQueries.releaseThrownWeapon(throwerId, this);
    std::cout << "done.\n";
    equipmentInstance = -1;
    alive = false;
}

void PartWeapon::draw() {
    const float sx = x - camera.x, sy = y - z - camera.y;
    // The shadow is turned on a 128 by 128 scratch bitmap first and then squashed to half height,
    // so it lies flat whatever the angle. The bitmap is shared between weapons and borrowed from
    // the manager, so it is cleared each time and not destroyed here. Changing the target is also
    // why a weapon cannot join a batch.
    if (shadowBitmap) {
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(shadowBitmap);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        if (ALLEGRO_BITMAP* shadow = particleBitmap(shadowSprite))
            al_draw_rotated_bitmap(shadow, halfWidth, halfHeight, 64, 64, angle * spinSign, 0);
        if (previous) al_set_target_bitmap(previous);
        // Placed at y without z, so the shadow stays on the ground while the weapon flies above
        // it.
        al_draw_tinted_scaled_bitmap(shadowBitmap, al_map_rgba_f(1, 1, 1, 0.6f), 0, 0, 128, 128,
                                     x - camera.x - 64, y - camera.y - 30, 128, 64, 0);
    }
    if (ALLEGRO_BITMAP* bmp = particleBitmap(spriteId))
        al_draw_rotated_bitmap(bmp, halfWidth, halfHeight, sx, sy, angle * spinSign, 0);
}

// ---------------------------------------------------------------- limb

void PartLimb::setup(float px, float py, float pz, float pvx, float pvy, float pvz, int sprite, int o1,
                     int o2) {
    spriteId = sprite;
    overlay1 = o1;
    overlay2 = o2;
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    spinSign = 1.0f;
    lastBounce = 0;
    angleTween.startWithTarget(&angle, 0.0f, 30.0f, 2000, false);
    trailCount = 7;
    trailIntervalMs = 50;
    // Zero makes the blood trail start with the first update instead of 50 ms later.
    nextTrailTime = 0;
}

void PartLimb::update() {
    stepTweens();
    const std::uint32_t now = nowMs();
    const Step next = tumbleStep(*this, dtSec());

    if (wallBounce(x, y, vx, vy, lastBounce) && *arenaQueries.ellipseArena) spinSign = -spinSign;

    // At most one burst of seven drops per frame. After a slow frame the missed bursts are not
    // made up, because the next time counts from now.
    if (now > nextTrailTime && owner) {
        for (int i = 0; i < trailCount; ++i)
            owner->spawnBlood(x, y, z, 5.0f * urand(-3, 3), 2.5f * urand(-3, 3), 5.0f * urand(-3, 3));
        nextTrailTime = now + static_cast<std::uint32_t>(trailIntervalMs);
    }

    if (!landsThisStep(*this, next, now, lastBounce)) return;
    spinSign = -spinSign;
    if (bouncesOffFloor(*this, 0.4f, 0.4f)) {
        // The first bounce freezes the angle. Later landings just flip its sign, so 1.2 shows as
        // -1.2 and back.
        angleTween.running = false;
        lastBounce = now;
    } else {
        stamp();
        alive = false;
    }
}

int PartLimb::sprites(bool cameraRelative, ParticleSprite* out) {
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    const float a = angle * spinSign;
    int n = 0;
    // Drawn in this order, so the overlays cover the limb. They share its pivot, place and angle
    // to stay lined up, and an id of -1 is skipped.
    for (int id : {spriteId, overlay1, overlay2})
        if (ALLEGRO_BITMAP* bmp = particleBitmap(id))
            out[n++] = wholeSprite(bmp, WHITE, halfWidth, halfHeight, sx, sy, 1, 1, a, false);
    // Adding z back undoes the lift in sy and keeps the shadow on the ground.
    addShadow(out, n, sx - halfWidth, sy - halfHeight + z + 2);
    return n;
}

// ---------------------------------------------------------------- armour chunk

void PartEquipmentChunk::setup(float px, float py, float pz, float pvx, float pvy, float pvz, int maskSprite,
                               ALLEGRO_BITMAP* chunk) {
    spriteId = maskSprite;
    chunkBitmap = chunk;
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    spinSign = 1.0f;
    lastBounce = 0;
    baseAngle = std::atan2(pvy, pvx);
    angleTween.startWithTarget(&angle, baseAngle, pvx < 0 ? baseAngle - 150.0f : baseAngle + 150.0f, 18000,
                               false);
    // The pivot comes from the chunk's own bitmap, which is what gets drawn.
    measure(chunk);
}

PartEquipmentChunk::~PartEquipmentChunk() {
    // Covers chunks removed before they settle, for example by clear(). A settled chunk has
    // already destroyed its bitmap and set the pointer to null, so it is not destroyed twice.
    if (chunkBitmap) al_destroy_bitmap(chunkBitmap);
}

void PartEquipmentChunk::update() {
    stepTweens();
    const float dt = dtSec();
    float nx = x, ny = y, nz = z;
    // A chunk that does not fall hangs where it is, whatever its velocity.
    if (falls) {
        nx = x + vx * dt;
        ny = y + vy * dt;
        vz -= 100.0f * dt;
        nz = z + 3.0f * vz * dt;
    }
    if (wallBounce(x, y, vx, vy, lastBounce)) spinSign = -spinSign;
    const int mode = rotationModeOf(spriteId);
    if (mode != 4 && mode != 5) {
        angle = std::atan2(vy - 2.0f * vz, vx);
        spinSign = 1.0f;
    }
    x = nx;
    y = ny;
    z = nz;
    if (z < 0.0f) {
        // Chunks bounce down to a speed of 1, where the other pieces settle at 3. Landing at vz
        // -20 with vx 50 leaves 11 upwards and 20 sideways.
        if (std::fabs(vz) > 1.0f) {
            vx *= 0.4f;
            vy *= 0.4f;
            vz *= -0.55f;
            if (owner)
                for (int i = 0; i < 3; ++i)
                    owner->spawnDirt(x, y, z, urand(-50, 50), urand(-30, 30), urand(-20, 20));
        } else {
            landingPuff(owner, x, y, z, 0.0f);
            // The chunk is put on the floor and stamped while its bitmap still exists; the bitmap
            // goes afterwards.
            z = 0.0f;
            stamp();
            if (chunkBitmap) al_destroy_bitmap(chunkBitmap);
            chunkBitmap = nullptr;
            alive = false;
        }
    }
}

int PartEquipmentChunk::sprites(bool cameraRelative, ParticleSprite* out) {
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    int n = 0;
    if (chunkBitmap)
        out[n++] =
            wholeSprite(chunkBitmap, WHITE, halfWidth, halfHeight, sx, sy, 1, 1, angle * spinSign, false);
    addShadow(out, n, sx - halfWidth - 2, sy - halfHeight + z);
    return n;
}

// ---------------------------------------------------------------- wood chip

void PartWood::setup(float px, float py, float pz, float pvx, float pvy, float pvz) {
    spriteId = (gameRand() % 2) ? 133 : 132; // "wood1" or "wood2"
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    spinSign = 1.0f;
    lastBounce = 0;
    angleTween.startWithTarget(&angle, 0.0f, 30.0f, 2000, false);
}

void PartWood::update() {
    stepTweens();
    const std::uint32_t now = nowMs();
    const Step next = tumbleStep(*this, dtSec());
    if (wallBounce(x, y, vx, vy, lastBounce)) spinSign = -spinSign;
    if (!landsThisStep(*this, next, now, lastBounce)) return;
    spinSign = -spinSign;
    if (bouncesOffFloor(*this, 0.4f, 0.4f)) {
        // A sign of 0 makes the drawn angle 0, and flipping it on later landings changes nothing.
        spinSign = 0.0f; // the chip lies flat from now on
        angleTween.running = false;
        lastBounce = now;
    } else {
        // About half the settled chips leave a mark; the rest vanish.
        if (gameRand() % 2 == 0) stamp();
        alive = false;
    }
}

int PartWood::sprites(bool cameraRelative, ParticleSprite* out) {
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    ALLEGRO_BITMAP* bmp = particleBitmap(spriteId);
    if (!bmp) return 0;
    out[0] = wholeSprite(bmp, WHITE, halfWidth, halfHeight, sx, sy, 1, 1, angle * spinSign, false);
    return 1;
}

// ---------------------------------------------------------------- crowd throws

void PartCrowdGarbage::setup(float px, float py, float pz, float pvx, float pvy, float pvz, int sprite) {
    spriteId = sprite;
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    spinSign = 1.0f;
    lastBounce = 0;
    angleTween.startWithTarget(&angle, 0.0f, 30.0f, 2000, false);
}

// There is no edge test here, so a throw that starts outside the arena is not turned back on its
// way in.
void PartCrowdGarbage::update() {
    stepTweens();
    const std::uint32_t now = nowMs();
    const Step next = tumbleStep(*this, dtSec());
    if (!landsThisStep(*this, next, now, lastBounce)) return;
    // Speed along y is cut twice as hard as along x. The spin tween keeps running through the
    // bounce, unlike a limb's.
    if (bouncesOffFloor(*this, 0.3f, 0.15f)) {
        spinSign = -spinSign;
        // Roses and the coin have ids outside this range and land without the rolling sound.
        if (spriteId >= SPRITE_FIRST_GARBAGE && spriteId <= SPRITE_LAST_GARBAGE)
            soundManager.gladGeneric(-1, SND_ROLL);
        lastBounce = now;
    } else {
        stamp();
        alive = false;
    }
}

int PartCrowdGarbage::sprites(bool cameraRelative, ParticleSprite* out) {
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    int n = 0;
    if (ALLEGRO_BITMAP* bmp = particleBitmap(spriteId))
        out[n++] = wholeSprite(bmp, WHITE, halfWidth, halfHeight, sx, sy, 1, 1, angle * spinSign, false);
    addShadow(out, n, sx - halfWidth, sy - halfHeight + z + 2);
    return n;
}
