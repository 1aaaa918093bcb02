/*
 * Runs a boss gladiator: held inputs become states, animations and velocities, and each tick moves
 * and redraws it. Input handling picks a state and setAnimation starts a tween that writes
 * currentFrame; update advances that tween, applies movement and friction, and drops finished
 * actions back to idle. renderFrame composes the layers when the whole frame number changes and
 * then fires that frame's effects, including the steps of a throw. These paths share currentState,
 * direction, animationID and currentFrame, so direction must be set before an animation starts.
 * Nothing updates or draws until setup has run.
 */
#include "combat/Boss.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "battle/Battle.h"
#include "battle/RopeManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "combat/GladiatorManager.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"

namespace {
constexpr int BOSS_SHADOW_LAYER = 44;
constexpr int BOSS_NET_LAYER = 45;
// Subtracted from the screen position to reach the cell's upper left corner, which puts x and y at
// the middle of the cell.
constexpr int HALF_CELL = 64;

std::int64_t nowMs() {
    return static_cast<std::int64_t>(gameFlow.gameTime);
}
float unitRand() {
    return static_cast<float>(gameRand()) / GAME_RAND_MAX;
}
bool bossFramesKnown(int dir, int anim) {
    return dir >= 0 && dir < MAX_DIRS && anim >= 0 && anim < MAX_BOSS_ANIMATIONS;
}
// Out-of-range indices yield a shared empty animation, static so that the returned reference
// outlives the call.
const Animation2& bossFrames(int dir, int anim) {
    static const Animation2 none;
    return bossFramesKnown(dir, anim) ? atlas.bossAnims[dir][anim] : none;
}
// Moves v toward zero by d without crossing it: 10 by 3 gives 7, and -2 by 3 gives 0. Friction in
// update relies on this to stop the boss instead of reversing it.
float shrink(float v, float d) {
    if (std::fabs(v) <= d) return 0.0f;
    return v > 0.0f ? v - d : v + d;
}
void crowdRoar(int times) {
    for (int k = 0; k < times; k++)
        soundManager.crowdReaction();
}
const ALLEGRO_COLOR bossVoice{0.9f, 0.1f, 0.1f, 1.0f};
const ALLEGRO_COLOR damageRed{0.8f, 0.2f, 0.2f, 1.0f};
const char* const surrenderLines[10] = {"You have bested me.",
                                        "You are my better.",
                                        "You are superior.",
                                        "I am inferior.",
                                        "I humbly submit my life.",
                                        "In Jupiter's Name, I submit",
                                        "Spare me!",
                                        "You have won!",
                                        "I Surrender",
                                        "I am ashamed - I submit"};
} // namespace

// The base setup runs first because the lines below replace part of what it may have set, such as
// reach, creature type and speeds.
void Boss::setup(int id) {
    Gladiator::setup(id);
    reach = 150;
    for (Rope*& r : bossRopes)
        r = nullptr;
    nextTauntTime = 0;
    heldGladiator = -1;
    creatureType = CREATURE_BOSS;
    std::cout << "Boss::setup() (just finished gladiator::setup())\n ";

    for (bool& on : layerOn)
        on = false;
    for (bool& on : polyOn)
        on = false;
    // A roll of 0 to 2 shows layer 0, 3 to 6 layer 2 and 7 to 9 layer 3, so the odds are 30, 40
    // and 30 percent.
    const int look = gameRand() % 10;
    layerOn[look < 3 ? 0 : look < 7 ? 2 : 3] = true;
    layerOn[BOSS_SHADOW_LAYER] = true;
    for (int p = POLY_TORSO; p <= POLY_HEAD; p++)
        polyOn[p] = true;
    polyOn[POLY_DEFENSE_ZONE] = true;

    chained = false;
    rope = nullptr;
    direction = DIR_DOWN;
    previousState = currentState;
    currentState = GLAD_STANDING;
    animationID = ANIM_BOSS_STAND;
    cardCapacity = extraCardPlaces = 0;
    currentFrame = 0.0f;
    walkSpeed = runSpeed = 160.0f;
    rollSpeed = 240.0f;
    std::cout << "startAnim from setup...\n ";
    // Direction is already set here, since the frame count and duration are looked up by facing.
    setAnimation(ANIM_BOSS_STAND, true);

    setupDone = true;
    forceRender = true;
    knockbackReady = hurtBlinkDone = true;
    // Milliseconds of immunity after a push or a hit. bump and hurt use the controlled values
    // whoever steers the boss.
    knockbackGuardControlled = hitGuardControlled = 500;
    knockbackGuardOther = hitGuardOther = 150;
    chainMountX = chainMountY = chainMountZ = 0.0f;
}

// Meditation turns into evasion, which processInput adds to the speed: 0.4 gives 20, so running
// becomes 130 and rolling starts at 260.
void Boss::calculateStats() {
    walkSpeed = runSpeed = 110.0f;
    rollSpeed = 240.0f;
    evasion = std::max(0.0f, meditation * 50.0f);
    cardCapacity = extraCardPlaces = 0;
    temperament = 0.0f;
}

// Applies one pass of held inputs in order of priority: locked states ignore everything, then
// surrender, then a roll, then movement with attack, guard and throw on top. Swings are not in the
// locked list because attack and defend refuse to interrupt them themselves.
void Boss::processInput(bool left, bool right, bool up, bool down, float targetX, float targetY, bool run,
                        bool attackHeld, bool defendHeld, bool throwHeld, bool rollHeld, bool surrender) {
    switch (currentState) {
    case GLAD_ROLLING:
    case GLAD_STUMBLE:
    case GLAD_DYING:
    case GLAD_DEAD:
    case GLAD_SURRENDER:
    case GLAD_BOSS_THROWING:
        return;
    default:
        break;
    }
    if (surrender) {
        surender();
        return;
    }
    // The velocity and facing of the pressed directions at a speed.
    auto steer = [&](float speed) {
        float mx = 0.0f, my = 0.0f;
        // Later tests win: left overrides right, up overrides down, and a diagonal ends up facing
        // vertically.
        if (right) {
            mx = speed;
            direction = DIR_RIGHT;
        }
        if (left) {
            mx = -speed;
            direction = DIR_LEFT;
        }
        if (down) {
            my = speed;
            direction = DIR_DOWN;
        }
        if (up) {
            my = -speed;
            direction = DIR_UP;
        }
        // With no direction pressed the boss goes where it faces, so a roll from standing still
        // moves.
        if (!left && !right && !up && !down) {
            if (direction == DIR_RIGHT)
                mx = speed;
            else if (direction == DIR_LEFT)
                mx = -speed;
            else if (direction == DIR_DOWN)
                my = speed;
            else
                my = -speed;
        }
        // Vertical motion is slower than sideways motion, and diagonals trim the sideways part
        // too. A speed of 150 to the lower right gives vx 120 and vy 100.
        my /= 1.5f;
        if (mx != 0.0f && my != 0.0f) mx /= 1.25f;
        vx = mx;
        vy = my;
    };

    const bool attacking = currentState == GLAD_ATTACKING;
    if (rollHeld && !attacking) {
        steer(rollSpeed + evasion);
        roll();
        return;
    }

    aimHeight = aimSide = -1;
    if ((attackHeld || defendHeld) && !attacking) {
        faceAimSector(targetX, targetY);
    }

    if (!attacking) {
        const bool moving = left || right || up || down;
        // Direction keys do not move a guarding boss. Once the guard is released, this pass drops
        // it to idle and the next one can start the run.
        if (!moving || currentState == GLAD_DEFENDING) {
            // A held guard stays up (defend below renews it); a released one drops to idle.
            const bool guarding = currentState == GLAD_DEFENDING && defendHeld;
            if (currentState != GLAD_ATTACK_IDLE && !guarding) {
                setStateUnlessThrown(GLAD_ATTACK_IDLE);
                setAnimation(ANIM_BOSS_ATTACK_IDLE, true);
            }
        } else {
            moveSpeed = runSpeed + evasion;
            // An evasion of 20 gives 130, or 65 inside a net.
            if (netted) moveSpeed *= 0.5f;
            steer(moveSpeed);
            // The run starts only on entering the state; restarting it on each pass would hold it
            // at its first frame.
            if (currentState != GLAD_RUNNING) {
                setStateUnlessThrown(GLAD_RUNNING);
                setAnimation(ANIM_BOSS_RUN, true);
            }
        }
    }

    // These follow the movement step so that an action replaces the running state just set, while
    // the velocity from steer carries on. The throw comes last and can replace a swing or a guard.
    if (attackHeld) attack();
    if (defendHeld) defend();
    if (throwHeld) grabAndThrow();

    // Each change of a key, press or release, counts as struggling, so one tap takes 2 off the
    // count. Holding a key takes off nothing after the first pass. update frees the boss once the
    // count is below zero.
    if (netted) {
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

// Only starts the animation. The caller has set the velocity, and update replaces it with the
// launch speed when the frame reaches 1.
void Boss::roll() {
    if (currentState == GLAD_ROLLING) return;
    if (netted) escapeCount -= 10;
    currentState = GLAD_ROLLING;
    setAnimation(ANIM_BOSS_ROLL, false);
    rollTime = nowMs();
    soundManager.gladGeneric(myID, SND_ROLL_HEAVY);
}

void Boss::defend() {
    if (currentState == GLAD_ROLLING) return;
    if (currentState == GLAD_ATTACKING && !frameAni.done) return;
    // Charged on each call, so a held guard wears the net down pass by pass.
    if (netted) escapeCount -= 1;
    currentState = GLAD_DEFENDING;
    animationID = ANIM_BOSS_DEFEND;
    currentFrame = 0.0f;
    // Stopping the tween freezes the guard on frame 0. The forced render is needed because frame 0
    // may also be the number drawn last.
    frameAni.running = false;
    forceRender = true;
}

// Begins a throw at stage 1; emitBossFrameEffects passes stages 2 and 3 as the animation advances.
// The boss faces its victim and the victim is given the opposite direction. Without a victim
// nothing changes.
void Boss::grabAndThrow() {
    if (currentState == GLAD_ROLLING || currentState == GLAD_STUMBLE || currentState == GLAD_BOSS_THROWING)
        return;
    const int v = findThrowableGladiator(myID);
    if (v < 0) return;
    const bool toRight = gladiators[v]->x > x;
    direction = toRight ? DIR_RIGHT : DIR_LEFT;
    heldGladiator = v;
    setGladiatorThrown(v, toRight ? DIR_LEFT : DIR_RIGHT, 1);
    currentState = GLAD_BOSS_THROWING;
    setAnimation(ANIM_BOSS_THROW_DUDE, false);
}

void Boss::attack() {
    const bool attackAnim = animationID >= ANIM_BOSS_ATTACK_1 && animationID <= ANIM_BOSS_ATTACK_3;
    // A swing must finish before the next one starts, so holding the button chains swings instead
    // of restarting one.
    if (currentState == GLAD_ATTACKING && attackAnim && !frameAni.done) return;
    attackStartTime = static_cast<int>(nowMs());
    if (netted) escapeCount -= 40;
    currentState = GLAD_ATTACKING;
    const int anim = ANIM_BOSS_ATTACK_1 + gameRand() % 3;
    soundManager.boss(myID, SND_SWING_LARGE);
    const int weapon = getEquipmentIDInSlot(SLOT_WEAPON_HAND);
    // The weapon's material sound joins the general swing sound only for a valid weapon that has
    // one.
    if (weapon > EQUIPMENT_NONE && weapon < MAX_EQUIPMENT && equipment[weapon].soundMaterial >= 0)
        soundManager.equip(myID, static_cast<SoundKind>(equipment[weapon].soundMaterial), SND_SWING);
    setAnimation(anim, false);
    if (myID == controlledGladiatorID) battle.lastAttackTime = gameFlow.gameTime;
    // Each swing counts its damage from zero.
    attackDamageDealt = 0;
    attackCount++;
}

// Starts an animation for the current facing, optionally over part of its frames, where zero or
// less means the natural start or end. Direction and the controlling player both affect the
// result.
void Boss::setAnimation(int anim, bool loop, float fromFrame, float toFrame) {
    animationID = anim;
    const Animation2& a = bossFrames(direction, anim);
    const int n = a.frameCount;
    // Stopping just short of the count keeps truncation inside the frames: 8 frames end at 7.99,
    // which draws frame 7.
    const float last = std::max(0.0f, static_cast<float>(n) - 0.01f);
    float to = toFrame > 0.0f ? std::min(toFrame, last) : last;
    float from = fromFrame > 0.0f ? fromFrame : 0.0f;
    float T = static_cast<float>(a.durationMs);
    if (anim == ANIM_BOSS_THROW_DUDE) T *= 0.75f;
    // The controlled boss swings faster, in three quarters of the time, and starts somewhere
    // between frame 0.5 and 2.
    if (myID == controlledGladiatorID && anim >= ANIM_BOSS_ATTACK_1 && anim <= ANIM_BOSS_ATTACK_3) {
        from = unitRand() * 1.5f + 0.5f;
        T *= 0.75f;
    }
    // A partial range takes a proportional share of the time: frames 2 to 6 of 8 at 800 ms last
    // 400 ms.
    if ((fromFrame > 0.0f || toFrame > 0.0f) && n > 0) T *= (to - from) / static_cast<float>(n);
    if (anim == ANIM_BOSS_ROLL) T *= 0.8f;
    if (anim == ANIM_BOSS_VICTORY) T *= 1.4f;
    if (from > to) from = 0.0f;
    // A start beyond the end makes the scaled time negative, which must not reach the unsigned
    // conversion below.
    if (T < 0.0f) T = 0.0f;
    currentFrame = from;
    forceRender = true;
    frameAni.startWithTarget(&currentFrame, from, to, static_cast<std::uint32_t>(T), loop);
    // No real frame is -1, so the first frame's effects fire even when its number equals the one
    // drawn last.
    lastRenderedFrame = -1.0f;
}

// Runs one tick. Walking orders and timers come first, then ropes and net, then the animation,
// movement and the end of finished states. The animation must advance before the roll launch and
// the state endings that test it.
void Boss::update() {
    if (!active || !setupDone || !inPlay) return;
    const std::int64_t now = nowMs();
    const float dt = gameFlow.frameTime;
    const bool inBattle = gameFlow.state == GS_BATTLE;

    // The local player's boss heals in the ludus on low difficulty, one point per unit of frame
    // time, up to half its maximum.
    if (owner == localPlayerID && gameFlow.state == GS_LUDUS && userState.difficulty < 0.4f &&
        HP < maxHP * 0.5f)
        HP += dt;

    // Set again on each tick past frame 4, so friction does not slow the lunge.
    if (currentState == GLAD_ATTACKING && animationID == ANIM_BOSS_ATTACK_3 && direction == DIR_LEFT &&
        currentFrame > 4.0f)
        vx = -120.0f;

    if (gotoTarget) {
        const float dx = walkTargetX - x, dy = walkTargetY - y;
        if (std::sqrt(dx * dx + dy * dy) > 5.0f) {
            // A walking order is played as pressed keys, so locked states delay it without
            // cancelling it. The margin of 1 stops the boss from flickering between opposite keys
            // when it is nearly level with the target.
            processInput(walkTargetX<x - 1, walkTargetX> x + 1, walkTargetY<y - 1, walkTargetY> y + 1,
                         walkTargetX, walkTargetY, true, false, false, false, false, false);
        } else {
            gotoTarget = false;
            if (inBattle) {
                direction = DIR_DOWN;
                // The victory pose runs under the idle state, so input can take over at once,
                // unlike after victory().
                setStateUnlessThrown(GLAD_ATTACK_IDLE);
                setAnimation(ANIM_BOSS_VICTORY, true);
            } else {
                direction = DIR_LEFT;
                setStateUnlessThrown(GLAD_STANDING);
                setAnimation(ANIM_BOSS_STAND, true);
            }
        }
    }

    // Taunts come 6 to 20 seconds apart and stop at a fifth of full health. setup zeroes the time,
    // so the first is due on the first battle tick.
    if (inBattle && nextTauntTime < now && HP > maxHP * 0.2f) {
        nextTauntTime = now + util.randomRange(6000, 20000);
        soundManager.boss(myID, SND_TAUNT);
    }

    if (!knockbackReady && static_cast<int>(now) > knockbackReadyAt) knockbackReady = true;
    if (!hurtBlinkDone && static_cast<int>(now) > hurtBlinkUntil) hurtBlinkDone = true;

    if (chained && rope && rope->active) {
        rope->setAnchor(x + chainMountX, y, chainMountZ);
        rope->update();
    }
    for (Rope* held : bossRopes) {
        if (!held || held->count <= 0) continue;
        // Pins the rope's last point to the mount before stepping it, so the rope follows the
        // boss. The mount offsets come from the last frame whose effects were emitted.
        held->points.back() = {x + chainMountX, 2.0f * y, chainMountZ};
        held->update();
    }

    if (netted && escapeCount < 0) breakFreeOfNet();

    const float before = currentFrame;
    frameAni.update();
    if (frameAni.done) {
        if (currentState == GLAD_STUMBLE) {
            currentState = GLAD_ATTACK_IDLE;
            setAnimation(ANIM_BOSS_ATTACK_IDLE, true);
        } else if (currentState == GLAD_BOSS_THROWING) {
            // The victim is flung behind the boss, so it turns around to face where the victim
            // went.
            direction = direction == DIR_LEFT ? DIR_RIGHT : direction == DIR_RIGHT ? DIR_LEFT : direction;
            currentState = GLAD_ATTACK_IDLE;
            setAnimation(ANIM_BOSS_ATTACK_IDLE, true);
        } else if (animationID == ANIM_BOSS_VICTORY && gameFlow.isLudusState()) {
            setAnimation(ANIM_BOSS_STAND, true);
        }
    }

    // True on the single tick when the roll crosses frame 1. The boss then gets a fixed launch
    // speed, along its motion or, if friction has stopped it, along its facing. A diagonal becomes
    // 140 sideways and 160 / 1.5, about 107, vertically; straight up or down is about 133.
    if (currentState == GLAD_ROLLING && before < 1.0f && currentFrame >= 1.0f) {
        if (vx == 0.0f && vy == 0.0f) {
            if (direction == DIR_LEFT)
                vx = -200.0f;
            else if (direction == DIR_RIGHT)
                vx = 200.0f;
            else if (direction == DIR_DOWN)
                vy = 200.0f;
            else
                vy = -200.0f;
        } else {
            vx = vx > 0.0f ? 200.0f : vx < 0.0f ? -200.0f : 0.0f;
            vy = vy > 0.0f ? 200.0f : vy < 0.0f ? -200.0f : 0.0f;
            if (vx != 0.0f && vy != 0.0f) {
                vx *= 0.7f;
                vy *= 0.8f;
            }
        }
        vy /= 1.5f;
    }

    if (vx != 0.0f || vy != 0.0f) {
        moveBy(vx * dt, vy * dt);
        // Idle brakes hardest and rolls and swings glide longest. At 200 an idle boss stops in 0.4
        // seconds of game time.
        const float f = currentState == GLAD_ROLLING || currentState == GLAD_ATTACKING ? 200.0f
                        : currentState == GLAD_ATTACK_IDLE                             ? 500.0f
                                                                                       : 350.0f;
        vx = shrink(vx, f * dt);
        vy = shrink(vy, f * dt);
    }

    switch (currentState) {
    case GLAD_ATTACKING:
    case GLAD_ROLLING:
    case GLAD_STUMBLE:
    case GLAD_THROWING:
    case GLAD_PICK_UP:
    case GLAD_THROWING_NET:
        if (frameAni.done) {
            std::cout
                << "boss::update() setting currentState=ATTACK_IDLE because we were attacking, stumbling, "
                   "rolling, throwing, throwing net, or picking something up\n";
            currentState = GLAD_ATTACK_IDLE;
            setAnimation(ANIM_BOSS_ATTACK_IDLE, true);
        }
        break;
    // Death has two stages: the end of the dying animation calls die, and in the dead state the
    // end of the fade calls finishDeath.
    case GLAD_DYING:
        if (frameAni.done) die();
        break;
    case GLAD_DEAD:
        fadeAni.update();
        if (fadeAni.done) finishDeath();
        break;
    default:
        break;
    }
    prevX = x;
    prevY = y;
    previousState = currentState;
}

void Boss::renderFrame() {
    if (!active || !setupDone) return;
    // Compares whole frame numbers, since the tween moves in fractions. Changes that keep the
    // number, such as a new pose, need forceRender.
    if (static_cast<int>(currentFrame) == static_cast<int>(lastRenderedFrame) && !forceRender) return;
    forceRender = false;
    if (!bossFramesKnown(direction, animationID)) return;
    const Animation2& a = atlas.bossAnims[direction][animationID];
    const int n = a.frameCount;
    // Facing can change without restarting the tween, so the frame may exceed the new animation's
    // count. Marking the tween done lets update return an action to idle.
    if (static_cast<int>(currentFrame) >= n || currentFrame < 0.0f) {
        std::cout << "Boss ERRORRRRRR:  myID: " << myID << " currentFrame=" << currentFrame
                  << " numframes: " << n << "\n";
        std::cout << "  direction:" << directionName(direction)
                  << "   animationID:" << bossAnimationName(animationID) << "\n";
        currentFrame = 0.0f;
        frameAni.running = false;
        frameAni.done = true;
    }
    const int frame = static_cast<int>(currentFrame);

    if (renderBMP) {
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(renderBMP);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        const float cellX = std::floor(x) - camera.x - HALF_CELL;
        const float cellY = std::floor(y) - camera.y - HALF_CELL - z;
        // Here the flag means that the box holds something: the first drawn layer sets its corners
        // and later ones widen it.
        box.overlap = false;
        auto drawLayer = [&](int layer) {
            if (layer < 0 || layer >= MAX_LAYERS || !layerOn[layer]) return;
            const AnimFrame2& f = a.frames[frame][layer];
            ALLEGRO_BITMAP* sheet =
                f.sheet >= 0 && f.sheet < MAX_SHEETS ? atlas.sheets[f.sheet].bmp : nullptr;
            if (!f.loaded || !sheet) return;
            const float px = f.placeBox.x1 - f.anchorX, py = f.placeBox.y1 - f.anchorY;
            al_draw_bitmap_region(sheet, f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h, px, py, 0);
            const float x1 = std::floor(cellX + px), y1 = std::floor(cellY + py);
            if (!box.overlap) {
                box.fx1 = x1;
                box.fy1 = y1;
                box.fx2 = x1 + f.srcBox.w;
                box.fy2 = y1 + f.srcBox.h;
                box.overlap = true;
            } else {
                box.fx1 = std::min(box.fx1, x1);
                box.fy1 = std::min(box.fy1, y1);
                box.fx2 = std::max(box.fx2, x1 + f.srcBox.w);
                box.fy2 = std::max(box.fy2, y1 + f.srcBox.h);
            }
        };
        const int net = netLayer >= 0 ? netLayer : BOSS_NET_LAYER;
        // The shadow goes at the bottom and layer 0 above it, then the animation's own order
        // without those two, and the net over everything.
        drawLayer(BOSS_SHADOW_LAYER);
        drawLayer(0);
        for (int i = 0; i < a.drawOrderCount && i < MAX_LAYERS; i++) {
            const int layer = a.drawOrder[i];
            if (layer == BOSS_SHADOW_LAYER || layer == 0 || layer == net) continue;
            drawLayer(layer);
        }
        if (netted) {
            const bool wasOn = layerOn[net];
            // drawLayer skips layers that are off, so the net is switched on just for this draw.
            layerOn[net] = true;
            drawLayer(net);
            layerOn[net] = wasOn;
        }
        if (box.overlap) {
            box.recalc();
            box.overlap = true;
        }
        restoreTarget(previous);
    }

    // Effects fire once per frame number, so a forced redraw does not spawn particles or
    // footprints again.
    if (frame != static_cast<int>(lastRenderedFrame) && currentState != GLAD_VICTORY &&
        currentState != GLAD_SURRENDER)
        emitBossFrameEffects(frame);
    lastRenderedFrame = static_cast<float>(frame);
}

// Indexes the atlas without checks of its own, so direction, animationID and frame must already be
// in range, as renderFrame ensures.
void Boss::emitBossFrameEffects(int frame) {
    const Animation2& a = atlas.bossAnims[direction][animationID];
    auto poly = [&](int type) -> const PolyFrame& { return a.polys[frame][type]; };

    const PolyFrame& step = poly(POLY_FOOTPRINT_EMITTER);
    // Each footprint point gives one footfall sound and one print, and both depend on this test.
    if (groundBitmap && displayManager.maxTextureSize > 4096) {
        for (int k = 0; k < step.count; k++) {
            soundManager.gladGeneric(myID, SND_FOOT_FALL_HEAVY);
            const int sprite = particleManager.randomFootprintSprite();
            ALLEGRO_BITMAP* print =
                sprite >= 0 && sprite < MAX_PARTICLE_TYPES ? atlas.particles[sprite] : nullptr;
            if (!print) continue;
            leaveFootprint(groundBitmap, print, x + step.points[k][0], y + step.points[k][1]);
        }
    }
    emitBodyEmitters(poly(POLY_BLOOD_EMITTER), poly(POLY_DUST_EMITTER), poly(POLY_DIRT_KICK),
                     poly(POLY_CHAIN_MOUNT));
    Gladiator* held = isGladiatorId(heldGladiator) ? gladiators[heldGladiator] : nullptr;
    if (!held) {
        heldGladiator = -1;
        return;
    }
    if (const PolyFrame& p = poly(POLY_THROW_POINT); p.count >= 1) {
        // While frames carry a throw point, the victim is pinned to it with no velocity of its
        // own. Past frame 3 the throw enters stage 2.
        held->x = x + p.points[0][0];
        held->y = y;
        held->z = -p.points[0][1];
        setGladiatorVelocity(0.0f, 0.0f, heldGladiator, 0.0f);
        if (currentFrame > 3.0f) setGladiatorThrown(heldGladiator, -1, 2);
    } else if (currentFrame > 4.0f) {
        std::cout << "actually release dude: \n";
        // The release goes against the facing: a boss facing left throws to the right at 250.
        // Forgetting the victim afterwards keeps later frames from releasing it again.
        if (direction == DIR_LEFT)
            setGladiatorVelocity(250.0f, 0.0f, heldGladiator, 1.0f);
        else if (direction == DIR_RIGHT)
            setGladiatorVelocity(-250.0f, 0.0f, heldGladiator, 1.0f);
        setGladiatorThrown(heldGladiator, -1, 3);
        heldGladiator = -1;
    }
}

// Pushes the boss away from a point and makes it stumble, unless it is already stumbling, dying or
// still immune from the last push.
void Boss::bump(float fromX, float fromY, float force, bool) {
    if (currentState == GLAD_DEAD || currentState == GLAD_DYING || currentState == GLAD_STUMBLE) return;
    if (!knockbackReady) return;
    float dx = x - fromX, dy = y - fromY;
    const float len = std::sqrt(dx * dx + dy * dy);
    // At the same spot there is no direction to normalize, so the boss stumbles in place.
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
    currentState = GLAD_STUMBLE;
    animationID = ANIM_BOSS_RUN;
    currentFrame = 0.0f;
    forceRender = true;
    // The stumble borrows the first frames of the run for 250 ms; update then returns it to idle.
    frameAni.startWithTarget(&currentFrame, 0.0f, 2.0f, 250, false);
    lastRenderedFrame = -1.0f;
    if (myID == controlledGladiatorID) camera.shake(force, 500.0f, dx, dy);
    // A push of 300 from 3 left and 4 above gives vx 180 and vy 240.
    vx = dx * force;
    vy = dy * force;
    knockbackReady = false;
    knockbackReadyAt = static_cast<int>(nowMs()) + knockbackGuardControlled;
}

// Hits within the immunity time are dropped entirely, with no damage, sound or change of target.
void Boss::hurt(int amount, int, int attackerID) {
    if (!hurtBlinkDone) return;
    hurtBlinkDone = false;
    hurtBlinkUntil = static_cast<int>(nowMs()) + hitGuardControlled;
    // A wound of its own (a hard landing) names no enemy to turn on.
    if (attackerID != myID) aiTarget = counterTarget = attackerID;
    HP -= static_cast<float>(amount);
    // Up to 10 is a small hurt, 11 to 25 a medium one, and from 26 the crowd reacts 15 times.
    if (amount <= 10) {
        soundManager.boss(myID, SND_HURT_SMALL);
        crowdRoar(1);
    } else if (amount < 26) {
        soundManager.boss(myID, SND_HURT_MEDIUM);
        crowdRoar(5);
    } else {
        soundManager.boss(myID, SND_HURT_MEDIUM);
        crowdRoar(15);
    }
    lastSaid.clear();
    sayStyled(20, "-" + std::to_string(amount), damageRed);
    // Only a value below zero kills, so a hit equal to the remaining health leaves the boss at 0.
    // A killing blow adds 15 crowd reactions, and die waits for the animation in update.
    if (HP < 0.0f) {
        crowdRoar(15);
        soundManager.boss(myID, SND_HURT_MEDIUM);
        if (getCreatureTypeOf(attackerID) == CREATURE_BOSS)
            stats.increment(1.0f, STAT_BOSS_ON_BOSS_VICTORIES, false);
        HP = 0.0f;
        currentState = GLAD_DYING;
        aiState = AIS_DYING;
        direction = DIR_DOWN;
        setAnimation(ANIM_BOSS_DIE, false);
    }
}

void Boss::surender() {
    std::cout << "Boss::surender() called\n";
    // The local player's boss refuses until it has learned humility; other owners' bosses need no
    // training.
    if (owner == localPlayerID && !techniques[TRAIN_HUMILITY]) {
        say("I am invincible!", bossVoice);
        return;
    }
    // Keeps a repeated request from counting the same surrender twice.
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD || currentState == GLAD_SURRENDER) return;
    direction = DIR_DOWN;
    say(surrenderLines[util.randomRange(0, 10)], bossVoice);
    currentState = GLAD_SURRENDER;
    aiState = AIS_SURRENDERED;
    setAnimation(ANIM_BOSS_KNEEL, false);
    stats.increment(1.0f, STAT_SURRENDERED_BOSSES, false);
}

// The victory state is itself in the list, so repeated calls count one battle won.
void Boss::victory() {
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
    direction = DIR_DOWN;
    currentState = GLAD_VICTORY;
    aiState = AIS_VICTORY;
    setAnimation(ANIM_BOSS_VICTORY, true);
    if (netted) {
        escapeCount = 0;
        // Called directly because update frees the boss only below zero, and the count here is
        // exactly 0.
        breakFreeOfNet();
    }
    soundManager.boss(myID, SND_HURT_MEDIUM);
}

void Boss::onClick() {
    soundManager.boss(myID, SND_TAUNT);
    // Plays once without changing the state; in the ludus update then returns to standing.
    setAnimation(ANIM_BOSS_VICTORY, false);
}

// Meditation 0.3 gives 80 to 95, and half of that inside a net. The argument has no effect.
float Boss::getAttackPotency(int) {
    const float potency = meditation * 100.0f + 50.0f + unitRand() * 15.0f;
    return netted ? potency * 0.5f : potency;
}

// A flat value, whatever the argument or the equipment worn.
float Boss::getDefense(int) {
    return 10.0f;
}
