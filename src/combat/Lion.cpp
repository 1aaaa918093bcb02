/*
 * Drives an arena lion through its states: idling, running, leaping, chewing, stumbling, dying.
 * processInput turns key flags into facing, velocity and state; update then advances the
 * animation, launches the leap, moves the body with friction and closes states whose animation has
 * run out. setAnimation ties frameAni to currentFrame, so one timed number both triggers the leap
 * in update and picks the picture in renderFrame. hurt and bump switch the state directly and
 * leave update to carry it to its end. Facing should be settled before an animation starts,
 * because frames are looked up by direction.
 */
#include "combat/Lion.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/RopeManager.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"

namespace {
constexpr int LION_SHADOW_LAYER = 3;
constexpr int LION_BODY_LAYER = 259;
constexpr int LION_JAWS_FIRST = 261;
constexpr int LION_JAWS_LAST = 265;
constexpr int LION_NET_LAYER = 45;
constexpr int HALF_CELL = 64;

std::int64_t nowMs() {
    return static_cast<std::int64_t>(gameFlow.gameTime);
}
float unitRand() {
    return static_cast<float>(gameRand()) / GAME_RAND_MAX;
}
// Both indexes are checked here before atlas.lionAnims is read.
bool lionFramesKnown(int dir, int anim) {
    return dir >= 0 && dir < MAX_DIRS && anim >= 0 && anim < MAX_LION_ANIMATIONS;
}
// Animation 13 (the gladiators' attack idle) plays as the lion's idle.
int lionAnim(int anim) {
    return anim == 13 ? ANIM_LION_IDLE : anim;
}
// An unknown facing or animation yields one shared empty Animation, so callers get a valid
// reference either way.
const Animation& lionFrames(int dir, int anim) {
    static const Animation none;
    anim = lionAnim(anim);
    return lionFramesKnown(dir, anim) ? atlas.lionAnims[dir][anim] : none;
}
// Pulls v toward zero by d and stops there instead of crossing over: 160 less 5.6 gives 154.4,
// while -3 with a d of 5 gives 0.
float shrink(float v, float d) {
    if (std::fabs(v) <= d) return 0.0f;
    return v > 0.0f ? v - d : v + d;
}
void crowdRoar(int times) {
    for (int k = 0; k < times; k++)
        soundManager.crowdReaction();
}
const ALLEGRO_COLOR damageRed{0.8f, 0.2f, 0.2f, 1.0f};
} // namespace

// The base setup runs first, so the values below override what it left.
void Lion::setup(int id) {
    Gladiator::setup(id);
    gnawsChain = false;
    nextGnawTime = 0;
    turnTo = turnFrom = -1;
    turnAt = 0;
    // Remainders 0, 1 and 2 out of ten make a gnawer, about three lions in ten. The first bite is
    // due a second from now.
    if (gameRand() % 10 < 3) {
        gnawsChain = true;
        nextGnawTime = nowMs() + 1000;
    }
    creatureType = CREATURE_LION;
    for (bool& on : layerOn)
        on = false;
    for (bool& on : polyOn)
        on = false;
    // The jaw layers 261 to 265 stay off until chew() picks one of them.
    layerOn[LION_SHADOW_LAYER] = layerOn[LION_BODY_LAYER] = layerOn[260] = true;
    polyOn[POLY_TORSO] = polyOn[POLY_LION_ATTACK] = true;
    groundBitmap = nullptr;
    ai_cache_delay = 0;
    attackCount = 0;
    reach = 100;
    chewLayer = -1;
    chewEndTime = 0;
    chained = false;
    rope = nullptr;

    currentState = previousState = GLAD_ATTACK_IDLE;
    animationID = 13;
    aiState = AIS_NONE;
    aiTarget = -1;
    aiTargetX = aiTargetY = 0.0f;
    currentFrame = 0.0f;
    name = randomRomanNomen();

    weight = 700.0f;
    walkSpeed = runSpeed = 160.0f;
    rollSpeed = 240.0f;
    evasion = 0.0f;
    // Replaces the 13 stored above with ANIM_LION_IDLE and starts the looping idle.
    setAnimation(13, true);
    // update() and renderFrame() do nothing until this is set.
    setupDone = true;
    chainMountX = chainMountY = chainMountZ = 0.0f;
    // Both guards start open, so the first blow and the first bump count at once. After one lands,
    // its guard stays shut for the 1000 ms set below.
    knockbackReady = hurtBlinkDone = true;
    knockbackGuardControlled = hitGuardControlled = 1000;
}

void Lion::calculateStats() {
    std::cout << " Lion::calculateStats();\n";
    cardCapacity = extraCardPlaces = laurelCount = 0;
}

// The two range arguments are ignored; the range comes from the animation itself. The frames
// belong to the current facing, so callers set direction first.
void Lion::setAnimation(int anim, bool loop, float, float) {
    animationID = lionAnim(anim);
    const Animation& a = lionFrames(direction, animationID);
    // Stopping just short of the count keeps the truncated frame in range: 8 frames end at 7.99,
    // which draws frame 7.
    const float last = std::max(0.0f, static_cast<float>(a.frameCount) - 0.01f);
    // A leap skips its first two frames, unless the animation is too short to have a frame 2.
    float from = animationID == ANIM_LION_ATTACK ? 2.0f : 0.0f;
    if (from > last) from = 0.0f;
    currentFrame = from;
    forceRender = true;
    // Plays in 80 percent of the stored duration, so 1000 ms takes 800.
    frameAni.startWithTarget(&currentFrame, from, last, static_cast<std::uint32_t>(a.durationMs * 0.8f),
                             loop);
    // Makes renderFrame() treat the first frame as new, so its sounds and particles are not
    // skipped.
    lastRenderedFrame = -1.0f;
}

void Lion::processInput(bool left, bool right, bool up, bool down, float targetX, float targetY, bool,
                        bool attackHeld, bool, bool, bool, bool) {
    // In these states the lion can't be steered, and the remembered keys below stay as they were.
    switch (currentState) {
    case GLAD_STUMBLE:
    case GLAD_DYING:
    case GLAD_DEAD:
    case GLAD_LION_CHEWING:
        return;
    default:
        break;
    }
    aimHeight = aimSide = -1;
    // previousState is the state at the end of the last update, so the aim is taken as a leap
    // begins and not while it is running. Holding attack therefore aims afresh for each leap.
    if (attackHeld && previousState != GLAD_ATTACKING) {
        // A leap faces its prey at once.
        turnTo = -1;
        faceAimSector(targetX, targetY);
        // The leap follows the new facing.
        if (direction == DIR_LEFT)
            left = true;
        else if (direction == DIR_UP)
            up = true;
        else if (direction == DIR_RIGHT)
            right = true;
        else
            down = true;
    }

    // A leap in progress keeps its velocity, which update() alone slows down.
    if (currentState != GLAD_ATTACKING) {
        if (left || right || up || down) {
            moveSpeed = runSpeed + evasion;
            if (netted) moveSpeed *= 0.5f;
            float mx = 0.0f, my = 0.0f;
            int want = direction;
            // Later lines win: left beats right, up beats down, and a vertical key decides the
            // facing on a diagonal.
            if (right) mx = moveSpeed, want = DIR_RIGHT;
            if (left) mx = -moveSpeed, want = DIR_LEFT;
            if (down) my = moveSpeed, want = DIR_DOWN;
            if (up) my = -moveSpeed, want = DIR_UP;
            turnToward(want);
            // Vertical speed is cut for the flattened view, and a diagonal also trims the sideways
            // part: 160 each way becomes 128 across and about 107 up or down.
            my /= 1.5f;
            if (mx != 0.0f && my != 0.0f) mx /= 1.25f;
            vx = mx;
            vy = my;
            // Starting the run just on entry lets its loop play on; a restart each frame would
            // hold it at frame 0.
            if (currentState != GLAD_RUNNING) {
                setStateUnlessThrown(GLAD_RUNNING);
                setAnimation(ANIM_LION_RUN, true);
            }
        } else if (currentState != GLAD_ATTACK_IDLE) {
            setStateUnlessThrown(GLAD_ATTACK_IDLE);
            setAnimation(ANIM_LION_IDLE, true);
        }
    }

    // Comes after the movement block, so the leap inherits the velocity and facing just set.
    if (attackHeld) attack();

    if (netted) {
        // Each change of a key counts, so a press and its release take two off. update() frees the
        // lion once the count drops below zero.
        if (left != prevLeft) escapeCount--;
        if (right != prevRight) escapeCount--;
        if (up != prevUp) escapeCount--;
        if (down != prevDown) escapeCount--;
    }
    prevLeft = left;
    prevRight = right;
    prevUp = up;
    prevDown = down;
}

// Handing back `to` unchanged is how turnToward() recognises a neighbouring facing. Left and right
// pass through down in both directions, while down to up passes through right and up to down
// through left.
int Lion::inBetweenFacing(int from, int to) {
    if (from == DIR_DOWN && to == DIR_UP) return DIR_RIGHT;
    if (from == DIR_LEFT && to == DIR_RIGHT) return DIR_DOWN;
    if (from == DIR_UP && to == DIR_DOWN) return DIR_LEFT;
    if (from == DIR_RIGHT && to == DIR_LEFT) return DIR_DOWN;
    return to; // neighbours turn directly
}

// From left to right, direction becomes down at once, turnTo holds right, and update() shows right
// 120 ms later. A held key calls this every frame, so the early return keeps the timer from
// starting over.
void Lion::turnToward(int want) {
    if (turnTo >= 0) {
        if (want == turnTo) return; // already on its way round
        // A new wish halfway: it turns from the facing it shows now.
        turnTo = -1;
    }
    // Wanting the facing already shown needs no turn, and an out-of-range value is dropped before
    // it can become an index.
    if (want == direction || want < 0 || want >= MAX_DIRS) return;
    if (inBetweenFacing(direction, want) == want) {
        direction = want;
        return;
    }
    turnFrom = direction;
    turnTo = want;
    turnAt = nowMs() + TURN_MS;
    direction = inBetweenFacing(turnFrom, turnTo);
}

void Lion::attack() {
    // A held button can't restart a leap before its animation is done.
    if (currentState == GLAD_ATTACKING && !frameAni.done) return;
    attackCount++;
    // Lunging wears the net down far faster than wriggling: a count of 100 is at -20 after three
    // leaps.
    if (netted) escapeCount -= 40;
    soundManager.lion(myID, SND_SWING_LARGE);
    currentState = GLAD_ATTACKING;
    setAnimation(ANIM_LION_ATTACK, false);
    attackStartTime = static_cast<int>(nowMs());
    attackDamageDealt = 0;
    if (myID == controlledGladiatorID) battle.lastAttackTime = gameFlow.gameTime;
}

void Lion::update() {
    if (!active || !setupDone || !inPlay) return;
    const std::int64_t now = nowMs();
    const float dt = gameFlow.frameTime;
    stamina = maxStamina = 100.0f;

    // Bites wait for the intro to end, then follow at random gaps of one to three seconds.
    if (!battle.introRunning && chained && gnawsChain && nextGnawTime < now) {
        ropeManager.damageRope(rope);
        nextGnawTime = now + util.randomRange(1000, 3000);
    }

    if (gotoTarget) {
        const float dx = walkTargetX - x, dy = walkTargetY - y;
        // Within 5 units counts as arrived. The one-unit slack on each axis stops the lion from
        // jittering across a line it has already reached.
        if (std::sqrt(dx * dx + dy * dy) > 5.0f) {
            processInput(walkTargetX<x - 1, walkTargetX> x + 1, walkTargetY<y - 1, walkTargetY> y + 1,
                         walkTargetX, walkTargetY, true, false, false, false, false, false);
        } else {
            gotoTarget = false;
            // Drops a turn still under way, which would otherwise overwrite the facing chosen
            // next.
            turnTo = -1;
            direction = gameFlow.state == GS_BATTLE ? DIR_DOWN : DIR_LEFT;
            setStateUnlessThrown(GLAD_ATTACK_IDLE);
            setAnimation(ANIM_LION_IDLE, true);
        }
    }
    if (!knockbackReady && static_cast<int>(now) > knockbackReadyAt) knockbackReady = true;
    if (!hurtBlinkDone && static_cast<int>(now) > hurtBlinkUntil) hurtBlinkDone = true;

    if (chained && rope && rope->active) {
        // The rope end is moved to the lion before the rope is stepped, so it follows the position
        // from before this update's move.
        rope->setAnchor(x + chainMountX, y, chainMountZ);
        rope->update();
    }

    if (currentState == GLAD_DEAD) {
        fadeAni.update();
        if (fadeAni.done) finishDeath();
    }
    if (netted && escapeCount < 0) breakFreeOfNet();
    // Taken before the tween advances, so that the leap test below can see the frame number cross
    // 3.
    const float before = currentFrame;
    frameAni.update();
    if (currentState == GLAD_STUMBLE && frameAni.done) {
        currentState = GLAD_ATTACK_IDLE;
        setAnimation(ANIM_LION_IDLE, true);
    }

    finishChewing();

    // True in the one update where the frame passes 3, say from 2.9 to 3.1, so the launch happens
    // once per leap.
    if (currentState == GLAD_ATTACKING && before < 3.0f && currentFrame >= 3.0f) {
        const float s = rollSpeed + evasion;
        // An axis already moving keeps its sign at leap speed; a still axis moves only if the lion
        // faces along it. Running right gives 240 across and 0 down, before evasion is added.
        auto leap = [&](float v, int plus, int minus) {
            if (v > 0.0f) return s;
            if (v < 0.0f) return -s;
            return direction == plus ? s : direction == minus ? -s : 0.0f;
        };
        vx = leap(vx, DIR_RIGHT, DIR_LEFT);
        vy = leap(vy, DIR_DOWN, DIR_UP);
        // A diagonal leap is scaled down per axis: 240 becomes 168 across and, after the division
        // below, 128 up or down.
        if (vx != 0.0f && vy != 0.0f) {
            vx *= 0.7f;
            vy *= 0.8f;
        }
        vy /= 1.5f;
    }

    if (vx != 0.0f || vy != 0.0f) {
        moveBy(vx * dt, vy * dt);
        // Friction in speed units per second. It is light until frame 6 of a leap so the lion
        // carries, then heavy so it lands short.
        float f = 350.0f;
        if (currentState == GLAD_ATTACKING)
            f = currentFrame <= 6.0f ? 200.0f : 500.0f;
        else if (currentState == GLAD_ATTACK_IDLE)
            f = 500.0f;
        vx = shrink(vx, f * dt);
        vy = shrink(vy, f * dt);
    }

    // A turn about shows the facing in between until its time is up. Chewing, yielding and the
    // victory pose take their own facing and end the turn.
    if (turnTo >= 0) {
        if (currentState == GLAD_LION_CHEWING || currentState == GLAD_SURRENDER ||
            currentState == GLAD_VICTORY || currentState == GLAD_DYING || currentState == GLAD_DEAD) {
            turnTo = -1;
        } else if (turnAt <= now) {
            direction = turnTo;
            turnTo = -1;
        } else {
            // Set again on each update, so the halfway facing holds until the timer runs out.
            direction = inBetweenFacing(turnFrom, turnTo);
        }
    }

    if (currentState == GLAD_ATTACKING && frameAni.done) {
        currentState = GLAD_ATTACK_IDLE;
        setAnimation(ANIM_LION_IDLE, true);
    } else if (currentState == GLAD_DYING && frameAni.done) {
        die();
    }
    prevX = x;
    prevY = y;
    // Saved last, because processInput() compares against it to spot the start of a leap.
    previousState = currentState;
}

void Lion::renderFrame() {
    if (!active || !setupDone) return;
    // The picture changes only with the whole frame number, so fractions in between are skipped
    // unless a redraw is forced.
    if (static_cast<int>(currentFrame) == static_cast<int>(lastRenderedFrame) && !forceRender) return;
    forceRender = false;
    const int anim = lionAnim(animationID);
    if (!lionFramesKnown(direction, anim)) return;
    const Animation& a = atlas.lionAnims[direction][anim];
    const int n = a.frameCount;
    if (static_cast<int>(currentFrame) >= n || currentFrame < 0.0f) {
        std::cout << "LION ERROR: " << name << "  ID: " << myID << " currentFrame=" << currentFrame
                  << " IS BIGGER THAN numframes: " << n << "  direction:" << directionName(direction)
                  << "   animation:" << anim << " - " << lionAnimationName(anim) << "\n";
        currentFrame = 0.0f;
        // Stops the tween from writing the bad frame number again, and marking it done lets
        // update() close the state.
        frameAni.running = false;
        frameAni.done = true;
    }
    const int frame = static_cast<int>(currentFrame);

    if (renderBMP) {
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(renderBMP);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        // The lion stands at the middle of its cell, so the corner lies 64 up and left: x 500.7
        // with the camera at 100 gives 336. Height z lifts it further.
        const float cellX = std::floor(x) - camera.x - HALF_CELL;
        const float cellY = std::floor(y) - camera.y - HALF_CELL - z;
        // overlap serves as the "something drawn" flag here: the first layer sets the box and
        // later ones widen it.
        box.overlap = false;
        auto drawLayer = [&](int layer, bool force) {
            if (layer < 0 || layer >= MAX_LAYERS || (!force && !layerOn[layer])) return;
            const AnimFrame& f = a.frames[frame][layer];
            if (!f.loaded || !f.bitmap) return;
            const float px = f.box.x1 - f.anchorX, py = f.box.y1 - f.anchorY;
            al_draw_bitmap(f.bitmap, px, py, 0);
            const float x1 = std::floor(cellX + px), y1 = std::floor(cellY + py);
            if (!box.overlap) {
                box.fx1 = x1;
                box.fy1 = y1;
                box.fx2 = x1 + f.w;
                box.fy2 = y1 + f.h;
                box.overlap = true;
            } else {
                box.fx1 = std::min(box.fx1, x1);
                box.fy1 = std::min(box.fy1, y1);
                box.fx2 = std::max(box.fx2, x1 + f.w);
                box.fy2 = std::max(box.fy2, y1 + f.h);
            }
        };
        // Layers go from back to front: shadow, body, jaws, then the net, which is forced because
        // it does not depend on layerOn.
        drawLayer(LION_SHADOW_LAYER, false);
        for (int layer = LION_BODY_LAYER; layer <= LION_JAWS_LAST; layer++)
            drawLayer(layer, false);
        if (netted) drawLayer(netLayer >= 0 ? netLayer : LION_NET_LAYER, true);
        if (box.overlap) {
            box.recalc();
            box.overlap = true;
        }
        restoreTarget(previous);
    }

    // Footsteps and particles fire once per new frame; a forced redraw of the same frame does not
    // repeat them. The yielding and victory poses give off none.
    if (frame != static_cast<int>(lastRenderedFrame) && currentState != GLAD_VICTORY &&
        currentState != GLAD_SURRENDER) {
        auto poly = [&](int type) -> const PolyFrame& { return a.polys[frame][type]; };
        const PolyFrame& step = poly(POLY_FOOTPRINT_EMITTER);
        if (step.count >= 1) {
            soundManager.gladGeneric(myID, chained ? SND_FOOT_FALL_CHAINED : SND_FOOT_FALL);
            const int sprite = particleManager.randomFootprintSprite();
            ALLEGRO_BITMAP* print =
                sprite >= 0 && sprite < MAX_PARTICLE_TYPES ? atlas.particles[sprite] : nullptr;
            if (groundBitmap && print)
                for (int k = 0; k < step.count; k++)
                    leaveFootprint(groundBitmap, print, x + step.points[k][0], y + step.points[k][1]);
        }
        emitBodyEmitters(poly(POLY_BLOOD_EMITTER), poly(POLY_DUST_EMITTER), poly(POLY_DIRT_KICK),
                         poly(POLY_CHAIN_MOUNT));
    }
    lastRenderedFrame = static_cast<float>(frame);
}

// Starts a meal on a gladiator who is active, in play and not a player character; other victims
// are refused.
void Lion::chew(int victimID) {
    for (int layer = LION_JAWS_FIRST; layer <= LION_JAWS_LAST; layer++)
        layerOn[layer] = false;
    Gladiator* victim = isGladiatorId(victimID) ? gladiators[victimID] : nullptr;
    if (currentState == GLAD_LION_CHEWING || !victim || !victim->active || !victim->inPlay ||
        victim->isPlayerCharacter || victim->creatureType != CREATURE_GLADIATOR)
        return;
    std::cout << victim->name << " is chewing some poor MFer\n";
    // The meal is shown from the side, so vertical facings are swapped before the animation is
    // looked up.
    if (direction == DIR_UP)
        direction = DIR_LEFT;
    else if (direction == DIR_DOWN)
        direction = DIR_RIGHT;
    currentState = GLAD_LION_CHEWING;
    setAnimation(ANIM_LION_ATTACK_KILL, true);
    // The meal lasts from 500 to 4000 ms; a roll of 0.5 gives 2250.
    chewEndTime = static_cast<int>(nowMs() + 500 + static_cast<std::int64_t>(unitRand() * 3500.0f));
    particleManager.spawnBloodBurst(40, static_cast<int>(x), static_cast<int>(y), 0);

    // The first of victim layers 4 to 7 that is on picks the morsel: layer 6 gives 261 + 3 = 264.
    // With none on, it stays 261.
    chewLayer = LION_JAWS_FIRST;
    for (int k = 4; k <= 7; k++)
        if (victim->layerOn[k]) {
            chewLayer = LION_JAWS_FIRST + (k - 3);
            break;
        }
    layerOn[chewLayer] = true;

    const PolyFrame& emitter =
        lionFrames(direction, animationID).polys[static_cast<int>(currentFrame)][POLY_HEAD_EMITTER];
    // Two points are needed: the limb starts at the first and flies along the line to the second,
    // at five times the gap. A v of 2 picks sprites 26 and 47.
    if (emitter.count > 1) {
        // The victim's body kind picks the limb sprites: 0 for the plain body, else 1 to 4.
        const int v = chewLayer - LION_JAWS_FIRST;
        const float* p0 = emitter.points[0];
        const float* p1 = emitter.points[1];
        particleManager.spawnLimb(x + p0[0], y, -p0[1], (p1[0] - p0[0]) * 5.0f, unitRand() * 50.0f - 25.0f,
                                  (p0[1] - p1[1]) * 5.0f, v == 0 ? 29 : 24 + v, -1, -1);
        particleManager.spawnLimb(x + p0[0], y, -p0[1], (p1[0] - p0[0]) * 5.0f, unitRand() * 50.0f - 25.0f,
                                  (p0[1] - p1[1]) * 5.0f, v == 0 ? 45 : 45 + v, -1, -1);
    }
    soundManager.lion(myID, SND_CHEW);
    victim->explodeEquipment();
    // The victim goes straight to dead and out of play, without a dying animation.
    victim->currentState = GLAD_DEAD;
    victim->aiState = AIS_DEAD;
    victim->HP = 0.0f;
    victim->inPlay = false;
    victim->canBeGarbageCollected = true;
    std::cout << "lion::chew() done.\n";
}

// Called on every update, and by hurt() to cut a meal short.
void Lion::finishChewing() {
    if (currentState != GLAD_LION_CHEWING || chewEndTime >= static_cast<int>(nowMs())) return;
    currentState = GLAD_ATTACK_IDLE;
    chewEndTime = 0;
    const Animation& a = lionFrames(direction, animationID);
    const int frame = static_cast<int>(currentFrame);
    if (a.polys[frame][POLY_HEAD_EMITTER].count >= 1 && chewLayer >= 0) {
        const AnimFrame& f = a.frames[frame][chewLayer];
        // The particle keeps the picture it is given, so it gets a copy of the shared cell.
        ALLEGRO_BITMAP* remains = f.loaded && f.bitmap ? al_clone_bitmap(f.bitmap) : nullptr;
        const float* p = a.polys[frame][POLY_HEAD_EMITTER].points[0];
        if (remains)
            particleManager.spawnEquipmentChunk(x + p[0], y, -p[1], unitRand() * 100.0f - 50.0f,
                                                unitRand() * 100.0f - 50.0f, unitRand() * 50.0f,
                                                99 + gameRand() % 6, remains);
    }
    // The remains are read from the chewing frame above, so the jaws are cleared and the animation
    // changed only now.
    for (int layer = LION_JAWS_FIRST; layer <= LION_JAWS_LAST; layer++)
        layerOn[layer] = false;
    chewLayer = -1;
    setAnimation(ANIM_LION_IDLE, true);
}

void Lion::hurt(int amount, int, int attackerID) {
    // A wound of its own (a hard landing) names no enemy to turn on.
    if (attackerID != myID) aiTarget = attackerID;
    // A blow inside the guard time does no damage, though it has already redirected aiTarget.
    if (!hurtBlinkDone) return;
    hurtBlinkDone = false;
    hurtBlinkUntil = static_cast<int>(nowMs()) + hitGuardControlled;
    const Gladiator* attacker = isGladiatorId(attackerID) ? gladiators[attackerID] : nullptr;
    const int attackerOwner = attacker ? attacker->owner : -1;
    // Damage is doubled when neither side belongs to the local player, so a 12 becomes 24. An
    // unknown attacker counts as not local.
    if (attackerOwner != localPlayerID && owner != localPlayerID) amount *= 2;
    HP -= static_cast<float>(amount);
    if (currentState == GLAD_LION_CHEWING) {
        // A zero end time makes finishChewing() act now. It must run before the death check, since
        // it sets the state to idle and would undo GLAD_DYING.
        chewEndTime = 0;
        finishChewing();
    }
    soundManager.lion(myID, SND_HURT_LARGE);
    crowdRoar(5);
    lastSaid.clear();
    sayStyled(20, "-" + std::to_string(amount), damageRed);
    // Exactly 0 HP is still alive; death starts below zero, and update() calls die() when the
    // animation ends.
    if (HP < 0.0f) {
        crowdRoar(25);
        if (owner != localPlayerID) stats.increment(1.0f, STAT_LIONS_KILLED, false);
        HP = 0.0f;
        currentState = GLAD_DYING;
        aiState = AIS_DYING;
        setAnimation(ANIM_LION_DIE, false);
        std::cout << "LION DYING.\n";
    }
}

void Lion::bump(float fromX, float fromY, float force, bool) {
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD) {
        std::cout << "lion is dying - no bump.\n";
        return;
    }
    if (!knockbackReady || currentState == GLAD_STUMBLE) return;
    float dx = x - fromX, dy = y - fromY;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A push from the lion's own position has no direction: it stumbles without moving.
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
    currentState = GLAD_STUMBLE;
    if (myID == controlledGladiatorID) camera.shake(force, 500.0f, dx, dy);
    vx = dx * force;
    vy = dy * force;
    const float f = std::clamp(force, 5.0f, 100.0f);
    animationID = ANIM_LION_RUN;
    const Animation& a = lionFrames(direction, ANIM_LION_RUN);
    currentFrame = 0.0f;
    forceRender = true;
    // Started by hand because the stumble's length comes from the force: 40 lasts 100 ms, and 100
    // or more lasts 250. The speed above uses the unclamped force.
    frameAni.startWithTarget(&currentFrame, 0.0f, std::max(0.0f, a.frameCount - 0.01f),
                             static_cast<std::uint32_t>(f / 100.0f * 250.0f), false);
    lastRenderedFrame = -1.0f;
    knockbackReady = false;
    knockbackReadyAt = static_cast<int>(nowMs()) + knockbackGuardControlled;
}

void Lion::surender() {
    direction = DIR_LEFT;
    setAnimation(ANIM_LION_ATTACK_KILL, true);
    currentState = GLAD_SURRENDER;
    aiState = AIS_SURRENDERED;
}

void Lion::victory() {
    // Refusing GLAD_VICTORY as well keeps a repeated call from counting the win twice.
    switch (currentState) {
    case GLAD_ATTACKING:
    case GLAD_ROLLING:
    case GLAD_DYING:
    case GLAD_DEAD:
    case GLAD_SURRENDER:
    case GLAD_VICTORY:
    case GLAD_THROWING:
    case GLAD_THROWING_NET:
        return;
    default:
        break;
    }
    battlesWon++;
    // A lion caught mid-meal keeps its morsel and facing; once the state changes, finishChewing()
    // no longer clears them.
    if (currentState != GLAD_LION_CHEWING) {
        for (int layer = LION_JAWS_FIRST; layer <= LION_JAWS_LAST; layer++)
            layerOn[layer] = false;
        if (direction == DIR_UP)
            direction = DIR_LEFT;
        else if (direction == DIR_DOWN)
            direction = DIR_RIGHT;
    }
    currentState = GLAD_VICTORY;
    aiState = AIS_VICTORY;
    setAnimation(ANIM_LION_ATTACK_KILL, true);
    std::cout << "lion victory.\n";
    soundManager.lion(myID, SND_CHEW);
}

void Lion::onClick() {
    soundManager.lion(myID, SND_CHEW);
}

// Lets go of the rope pointer without freeing it, and ends gnawing so that update() stops damaging
// a rope it no longer holds.
void Lion::detachRope() {
    chained = false;
    rope = nullptr;
    gnawsChain = false;
    nextGnawTime = 0;
}

// A net halves the blow, whatever equipment id is passed.
float Lion::getAttackPotency(int) {
    return netted ? 25.0f : 50.0f;
}

float Lion::getDefense(int) {
    return 0.0f;
}
