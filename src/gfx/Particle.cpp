/*
 * Moves, fades and draws the short-lived sprites of dust, smoke, sparks, blood, dirt, rain and
 * ash. A type's setup chooses a sprite id, runs the common setup and starts its tweens; each
 * update then steps the tweens and the motion, and clears alive when the particle is done. Drawing
 * has two halves: sprites fills in descriptions and drawAt draws them. Blood, dirt and rain also
 * paint themselves into ground or wall bitmaps where these are set, so their marks outlast them.
 */
#include "gfx/Particle.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "gfx/ArenaQueries.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"

float windX = 10.0f;
float dustAlpha = 1.0f;
float dustEmitterOffset = 10.0f;

// Scales a draw of 0..32767 onto the range: for (-20, 20), 0 gives -20 and 32767 gives 20.
float urand(float a, float b) {
    return a + (b - a) * (static_cast<float>(gameRand()) / 32767.0f);
}

// Linear between the two limits, so y = 300 gives 0.5.
float rainDepthFactor(float y) {
    if (y <= 100.0f) return 0.0f;
    if (y >= 500.0f) return 1.0f;
    return (y - 100.0f) / 400.0f;
}

namespace {

std::uint32_t nowMs() {
    return gameFlow.gameTime;
}
float dtSec() {
    return gameFlow.frameTime;
}

// Depth writes are only touched while a GL context is current (never in headless runs).
void depthWrites(bool on) {
    if (al_get_current_display()) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// All four channels carry the alpha because the blending here is premultiplied: colour has to fade
// together with opacity.
ALLEGRO_COLOR tint(float a) {
    return al_map_rgba_f(a, a, a, a);
}

} // namespace

// ---------------------------------------------------------------- base

ALLEGRO_BITMAP* Particle::sprite() const {
    return (spriteId >= 0 && spriteId < MAX_PARTICLE_TYPES) ? atlas.particles[spriteId] : nullptr;
}

ALLEGRO_BITMAP* Particle::spriteOrSay(const char* what) const {
    ALLEGRO_BITMAP* bmp = sprite();
    if (!bmp) std::cout << " cannot draw " << what << " - no atlas type loaded.\n";
    return bmp;
}

// Half sizes are integer divisions, so a width of 15 gives a half width of 7.
void Particle::measure(ALLEGRO_BITMAP* bmp) {
    width = bmp ? al_get_bitmap_width(bmp) : 0;
    height = bmp ? al_get_bitmap_height(bmp) : 0;
    halfWidth = width / 2;
    halfHeight = height / 2;
}

void Particle::drift(float dt) {
    x += vx * dt;
    y += vy * dt;
    z += vz * dt;
}

// Gravity changes vz before z moves, and height changes at three times vz. With vz = 20 and dt =
// 0.1, vz becomes 10 and z rises by 3.
void Particle::fall(float dt) {
    x += vx * dt;
    y += vy * dt;
    vz -= 100.0f * dt;
    z += 3.0f * vz * dt;
}

// Height lifts the sprite up the screen, so y = 300 with z = 50 is drawn at 250 before the camera
// is taken off.
void Particle::screenPos(bool cameraRelative, float& sx, float& sy) const {
    sx = x;
    sy = y - z;
    if (cameraRelative) {
        sx -= camera.x;
        sy -= camera.y;
    }
}

void Particle::draw() {
    drawAt(true);
}

// An override of sprites may fill at most MAX_PARTICLE_SPRITES entries, the size of this array.
void Particle::drawAt(bool cameraRelative) {
    ParticleSprite s[MAX_PARTICLE_SPRITES];
    const int n = sprites(cameraRelative, s);
    for (int i = 0; i < n; ++i)
        drawParticleSprite(s[i]);
}

// Reads the bitmap's size, so bmp must not be null; the sprites methods return 0 before they get
// here without one.
ParticleSprite wholeSprite(ALLEGRO_BITMAP* bmp, ALLEGRO_COLOR tint, float cx, float cy, float dx, float dy,
                           float xscale, float yscale, float angle, bool depthOff) {
    ParticleSprite s;
    s.bitmap = bmp;
    s.tint = tint;
    s.sw = static_cast<float>(al_get_bitmap_width(bmp));
    s.sh = static_cast<float>(al_get_bitmap_height(bmp));
    s.cx = cx;
    s.cy = cy;
    s.dx = dx;
    s.dy = dy;
    s.xscale = xscale;
    s.yscale = yscale;
    s.angle = angle;
    s.depthOff = depthOff;
    return s;
}

void drawParticleSprite(const ParticleSprite& s) {
    if (!s.bitmap) return;
    if (s.depthOff) depthWrites(false);
    al_draw_tinted_scaled_rotated_bitmap_region(s.bitmap, s.sx, s.sy, s.sw, s.sh, s.tint, s.cx, s.cy, s.dx,
                                                s.dy, s.xscale, s.yscale, s.angle, 0);
    // Writes are turned on whatever they were before, and ParticleBatch mirrors this in its own
    // record of the state.
    if (s.depthOff) depthWrites(true);
}

// Resets scale, alpha, angle and lifeMs, so a type sets its own values after this call. Ground
// bitmap and owner are left as they are.
void Particle::setup(float px, float py, float pz, float pvx, float pvy, float pvz, bool pfalls) {
    x = px;
    y = py;
    z = pz;
    vx = pvx;
    vy = pvy;
    vz = pvz;
    for (auto& c : corners) {
        c[0] = px;
        c[1] = py;
    }
    spawnTime = nowMs();
    lifeMs = 0;
    scale = alpha = 1.0f;
    angle = 0.0f;
    falls = pfalls;
    alive = true;
    // Measures the sprite of the current spriteId, which therefore has to be chosen before this
    // call.
    measure(sprite());
}

void Particle::stepTweens() {
    alphaTween.update();
    angleTween.update();
    scaleTween.update();
}

void Particle::update() {
    stepTweens();
}

void Particle::reset() {
    alive = false;
    x = y = z = vx = vy = vz = 0.0f;
}

// Draws in world coordinates, since the ground layer does not move with the camera, then puts the
// previous target back.
void Particle::stamp() {
    if (!groundBitmap) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(groundBitmap);
    drawAt(false);
    restoreTarget(previous);
}

// Swaps the streak for a random mark sprite and paints it faintly at the landing point. The
// particle dies even when there is no ground bitmap or owner to paint with.
void Particle::wetMark() {
    if (groundBitmap && owner) {
        spriteId = owner->randomWetMarkSprite();
        alpha = 0.2f;
        if (ALLEGRO_BITMAP* bmp = sprite()) {
            ALLEGRO_BITMAP* previous = al_get_target_bitmap();
            al_set_target_bitmap(groundBitmap);
            al_draw_tinted_scaled_rotated_bitmap(bmp, tint(0.2f), 1, 1, x, y - z, 1, 1, angle, 0);
            restoreTarget(previous);
        }
    }
    alive = false;
}

// ---------------------------------------------------------------- dust and smoke

void PartDust::setup(float px, float py, float pz, float pvx, float pvy, float pvz, float size) {
    spriteId = 4 + gameRand() % 6; // "dust1" to "dust6"
    Particle::setup(px, py, pz, pvx, pvy, pvz, false);
    lifeMs = 10000;
    alphaTween.startWithTarget(&alpha, 0.27f, 0.0f, 10000, false);
    // Starts the puff 4 lower than asked; this has to follow the common setup, which assigns z.
    z -= 4.0f;
    // Size 1 grows from 0.7 to 3, while other sizes are added on: size 2 grows from 2.7 to 5.
    if (size == 1.0f)
        scaleTween.startWithTarget(&scale, 0.7f, 3.0f, 10000, false);
    else
        scaleTween.startWithTarget(&scale, size + 0.7f, size + 3.0f, 10000, false);
}

void PartDust::update() {
    stepTweens();
    drift(dtSec());
    // The fade ends the puff; lifeMs is not consulted.
    if (alpha <= 0.0f) alive = false;
}

int PartDust::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = sprite();
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // The shared dustAlpha scales only what is drawn. Putting it into alpha would feed it back
    // into the test that ends the puff.
    const float v = std::clamp(alpha * dustAlpha, 0.0f, 1.0f);
    // Stretched from its top-left corner, standing on the point.
    out[0] =
        wholeSprite(bmp, tint(v), 0, 0, sx - width * scale / 2, sy - height * scale, scale, scale, 0, true);
    out[0].sw = static_cast<float>(width);
    out[0].sh = static_cast<float>(height);
    return 1;
}

void PartSmoke::setup(float px, float py, float pz, float pvx, float pvy, float pvz, float size) {
    PartDust::setup(px, py, pz, pvx, pvy, pvz, size);
    spriteId = (gameRand() % 2) ? 140 : 139; // "smoke1" or "smoke2"
    // The dust setup measured a dust sprite, so the size is taken again for the smoke one. Its
    // fade is restarted too, from 0.7 instead of 0.27.
    measure(sprite());
    alphaTween.startWithTarget(&alpha, 0.7f, 0.0f, 10000, false);
    angleTween.startWithTarget(&angle, 0.0f, urand(-20.0f, 20.0f), 18000, false);
}

int PartSmoke::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = sprite();
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const float v = std::clamp(alpha * dustAlpha, 0.0f, 1.0f);
    out[0] = wholeSprite(bmp, tint(v), halfWidth, halfHeight, sx - width * scale / 2, sy - height * scale,
                         scale, scale, angle, true);
    return 1;
}

// ---------------------------------------------------------------- sparks

void PartSpark::setup(float px, float py, float pz, float pvx, float pvy, float pvz) {
    spriteId = 111; // "spark1"
    Particle::setup(px, py, pz, pvx, pvy, pvz, false);
    lifeMs = 125;
    // Points the spark along its path on screen, where height counts upwards: vx = 10, vy = 0, vz
    // = 10 gives -45 degrees, up and to the right.
    angle = std::atan2(pvy - pvz, pvx);
    alphaTween.startWithTarget(&alpha, 1.0f, 0.0f, 125, false);
}

void PartSpark::update() {
    stepTweens();
    // Lives 125 ms of game time, the same length as its fade.
    if (nowMs() > spawnTime + 125) alive = false;
    drift(dtSec());
}

int PartSpark::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = sprite();
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    out[0] = wholeSprite(bmp, tint(alpha), halfWidth, halfHeight, sx, sy, 1, 1, angle, true);
    return 1;
}

// ---------------------------------------------------------------- blood and dirt

void PartBlood::setup(float px, float py, float pz, float pvx, float pvy, float pvz) {
    spriteId = 30 + gameRand() % 7; // "blood1" to "blood7"
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    angleTween.startWithTarget(&angle, 0.0f, 10.0f, 18000, false);
    landed = false;
    // Set again at each setup, so a spawner that wants no wall contact has to clear it afterwards.
    // wallBitmap and wallY are not reset here.
    canLand = true;
    alpha = 1.0f;
}

namespace {
// Whether a drop at (x, y) has reached the back wall.
bool touchesWall(float px, float py, float wallY) {
    bool contact;
    if (*arenaQueries.ellipseArena) {
        const PEllipse& e = *arenaQueries.ellipse;
        const float dx = e.hr > 0 ? (px - e.cx) / e.hr : 0.0f;
        const float dy = e.vr > 0 ? (py - e.cy) / e.vr : 0.0f;
        contact = py < e.cy && dx * dx + dy * dy >= 1.0f;
    } else {
        contact = py < static_cast<float>(arenaQueries.bounds->y1);
    }
    return contact || (wallY > 0.0f && py < wallY);
}
} // namespace

// Flies under gravity until it meets the ground or a wall. On a wall it slides down, shrinking and
// painting a trail each frame, until the shrink is over. The next position is worked out before
// the contact test, so the changed velocity first counts in the next frame.
void PartBlood::update() {
    stepTweens();
    const float dt = dtSec();
    float nx = x + vx * dt;
    float ny = y + vy * dt;
    if (!landed) {
        vz -= 100.0f * dt;
    } else {
        // On the wall the downward slide eases towards 0 and sideways speed drops by 100 a second;
        // the min and max stop both from passing 0 and reversing.
        vz = std::min(vz + 5.0f * dt, 0.0f);
        const float step = 100.0f * dt;
        vx = vx > 0 ? std::max(vx - step, 0.0f) : std::min(vx + step, 0.0f);
    }
    float nz = z + 3.0f * vz * dt;

    if (touchesWall(x, y, wallY) && !landed && canLand) {
        landed = true;
        // The slide starts at a speed taken from the frame time: 0.016 s gives vz = -7.2, about
        // 21.6 units down a second after the factor of 3.
        vz = -450.0f * dt;
        vy = 0.0f;
        vx = std::clamp(vx, -40.0f, 40.0f);
        scale = 1.0f;
        scaleTween.startWithTarget(&scale, 1.0f, 0.0f, 1300, false);
    }

    if (landed) {
        angleTween.update();
        scaleTween.update();
        if (wallBitmap) {
            ALLEGRO_BITMAP* previous = al_get_target_bitmap();
            al_set_target_bitmap(wallBitmap);
            // The wall keeps its own alpha under the drop.
            al_set_separate_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA, ALLEGRO_ADD,
                                    ALLEGRO_ZERO, ALLEGRO_ONE);
            drawAt(false);
            // Sets premultiplied blending rather than the blender found on entry, so later draws
            // in the frame start from this one.
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
            restoreTarget(previous);
        }
        stamp();
        if (scaleTween.done) {
            alive = false;
            landed = false;
            return;
        }
    }

    x = nx;
    y = ny;
    z = nz;
    if (z < 0.0f) {
        // A short smear that darkens along its length.
        const int k = 3 + gameRand() % 5;
        // Equal alpha steps that stay below 1: with k = 3 the stamps are drawn at 0.25, 0.5 and
        // 0.75.
        const float a = 1.0f / static_cast<float>(k + 1);
        alpha = a;
        for (int i = 0; i < k; ++i) {
            stamp();
            // The clamps keep the stamps within half a pixel of each other, so a fast drop still
            // leaves a joined smear.
            x += std::clamp(2.0f * vx * dt, -0.5f, 0.5f);
            y += std::clamp(vy * dt, -0.25f, 0.25f);
            alpha += a;
        }
        alive = false;
    }
}

int PartBlood::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = sprite();
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    out[0] = wholeSprite(bmp, tint(alpha), 2, 2, sx, sy, scale, scale, angle, false);
    return 1;
}

// Goes straight to the common setup, not to the blood one; dirt shares only the way blood is
// drawn.
void PartDirt::setup(float px, float py, float pz, float pvx, float pvy, float pvz, int footprint) {
    spriteId = footprint;
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    angleTween.startWithTarget(&angle, 0.0f, 10.0f, 18000, false);
    alpha = 0.5f + urand(0.0f, 0.4f);
}

// Has no wall contact: it falls, leaves a single stamp on the ground and dies.
void PartDirt::update() {
    stepTweens();
    fall(dtSec());
    if (z < 0.0f) {
        stamp();
        alive = false;
    }
}

// ---------------------------------------------------------------- rain

void PartRain::setup(float px, float py, float pz, float pvx, float pvy, float pvz) {
    spriteId = 129; // "rain"
    Particle::setup(px, py, pz, pvx, pvy, pvz, false);
    // The product is at most 0.5, so streaks lie between 0.3 and 0.5. Up to y = 300 it cannot pass
    // 0.25, and each streak there gets 0.3.
    alpha = std::clamp(urand(0.0f, 0.5f) * rainDepthFactor(py), 0.3f, 0.6f);
    vx *= 5.0f;
}

void PartRain::update() {
    stepTweens();
    drift(dtSec());
    if (z < 0.0f) {
        // About one streak in three throws up a splash. That comes before wetMark, which ends the
        // streak.
        if (owner && gameRand() % 3 == 0)
            owner->spawnRainSplash(1, static_cast<int>(x), static_cast<int>(y), 1);
        wetMark();
    }
}

int PartRain::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = spriteOrSay("rain streak");
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    out[0] = wholeSprite(bmp, tint(alpha), 1, 1, sx, sy, 1, 1, angle, true);
    return 1;
}

void PartRainSplash::setup(float px, float py, float pz, float pvx, float pvy, float pvz) {
    spriteId = (gameRand() % 2) ? 128 : 127; // "rainsplash1" or "rainsplash2"
    Particle::setup(px, py, pz, pvx, pvy, pvz, true);
    angleTween.startWithTarget(&angle, 0.0f, 10.0f, 18000, false);
    // The lower clamp rules at the back: at y = 200 the factor 0.25 gives at most 0.175, so the
    // splash gets 0.3.
    alpha = std::clamp((0.2f + urand(0.0f, 0.5f)) * rainDepthFactor(py), 0.3f, 0.5f);
}

void PartRainSplash::update() {
    stepTweens();
    fall(dtSec());
    if (z < 0.0f) wetMark();
}

int PartRainSplash::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = spriteOrSay("rain splash");
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    out[0] = wholeSprite(bmp, tint(alpha), 1, 1, sx, sy, 1, 1, angle, false);
    return 1;
}

// ---------------------------------------------------------------- ash

void PartAsh::setup(float px, float py, float pz, float pvx, float pvy, float pvz, float pscale) {
    spriteId = 145; // "ash"
    Particle::setup(px, py, pz, pvx, pvy, pvz, false);
    lifeMs = 10000;
    baseVelocity[0] = pvx;
    baseVelocity[1] = pvy;
    baseVelocity[2] = pvz;
    alphaTween.startWithTarget(&alpha, 0.7f, 0.0f, 10000, false);
    // Follows the common setup, which puts scale back to 1.
    scale = pscale;
    // Zero makes the first update choose a gust at once.
    nextGust = 0;
    angleTween.startWithTarget(&angle, 0.0f, 15.0f, static_cast<std::uint32_t>(lifeMs), false);
}

void PartAsh::update() {
    stepTweens();
    const std::uint32_t now = nowMs();
    // Each gust scales the three base components separately by 0.5 to 1.5 and holds for 400 to 799
    // ms. Working from baseVelocity keeps the changes from piling up.
    if (now > nextGust) {
        vx = baseVelocity[0] * (0.5f + urand(0.0f, 1.0f));
        vy = baseVelocity[1] * (0.5f + urand(0.0f, 1.0f));
        vz = baseVelocity[2] * (0.5f + urand(0.0f, 1.0f));
        nextGust = now + 400 + gameRand() % 400;
    }
    drift(dtSec());
    if (alpha <= 0.0f) alive = false;
}

int PartAsh::sprites(bool cameraRelative, ParticleSprite* out) {
    ALLEGRO_BITMAP* bmp = spriteOrSay("ash");
    if (!bmp) return 0;
    float sx, sy;
    screenPos(cameraRelative, sx, sy);
    float hs = scale, vs = scale;
    // Small flakes flutter: each axis shrinks to 0.6 to 1 of its scale, anew on each call. This
    // draws from the game's generator, so calling it changes the numbers that follow.
    if (scale < 1.0f) {
        hs *= 0.6f + urand(0.0f, 0.4f);
        vs *= 0.6f + urand(0.0f, 0.4f);
    }
    out[0] = wholeSprite(bmp, tint(alpha), 1, 1, sx, sy, hs, vs, angle, false);
    return 1;
}
