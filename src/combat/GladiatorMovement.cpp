// The gladiator's per-frame update, its movement, knock-back, frame effects
// and speech pop-ups.
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "core/SuperClock.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/Gladiator.h"
#include "ui/UIKey.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "gfx/Atlas.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"
#include "ui/HPBlinkerManager.h"

namespace {
// Card types whose effects act here.
constexpr int CARD_HOLD_GROUND = 2;
constexpr int CARD_CURSE_OF_MYSTICAE = 10;
constexpr int CARD_STAMINA_RECOVERY = 13;
constexpr int CARD_AUTO_HEAL = 38;

// A whole number from lo to hi, both included.
int randInt(int lo, int hi) {
    // The remainder runs from 0 to hi - lo, so with randInt(-3, 3) a draw with remainder 5 gives
    // 2. hi must not be below lo: a span of zero would divide by zero.
    return lo + gameRand() % (hi - lo + 1);
}
// A number from lo to hi.
float randFloat(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(gameRand()) / static_cast<float>(GAME_RAND_MAX);
}

bool inBattle() {
    return gameFlow.state == GS_BATTLE;
}
bool inTally() {
    // Relies on the tally states being three consecutive values that start at GS_BATTLE_TALLY;
    // reordering that enum would break this test.
    return gameFlow.state >= GS_BATTLE_TALLY && gameFlow.state <= GS_BATTLE_TALLY + 2;
}

// States in which a gladiator neither picks up gear nor regenerates.
bool busyState(int state) {
    // Rolling and surrendering are not listed, so a gladiator in either state still heals and may
    // still pick up gear.
    switch (state) {
    case GLAD_ATTACKING:
    case GLAD_DEFENDING:
    case GLAD_STUMBLE:
    case GLAD_DYING:
    case GLAD_DEAD:
    case GLAD_THROWING:
    case GLAD_THROWING_NET:
    case GLAD_THROWN:
        return true;
    default:
        return false;
    }
}

// Moves v toward 0 by d, stopping at 0.
float damp(float v, float d) {
    // Without this check a small speed would overshoot zero and flip sign on every call: damp(5,
    // 7) gives 0, while damp(-100, 7) gives -93.
    if (std::fabs(v) < d) return 0.0f;
    return v > 0.0f ? v - d : v + d;
}

// Agility training on a spot of the yard that has a coal pit: the coals smoke under the feet.
bool trainingOverCoals(const Gladiator& g) {
    // The task under way, not the schedule's next entry.
    if (!gameFlow.isLudusState() || g.currentTraining != TASK_AGILITY_TRAINING) return false;
    for (const TrainingSpot& spot : ludus.trainingSpots)
        if (spot.occupied && spot.gladiatorID == g.myID && spot.hasCoalPit) return true;
    return false;
}

bool insideBox(const BBox& b, float px, float py) {
    // The min and max let a box store its corners in either order. Points on the edge count as
    // inside.
    return px >= std::min(b.x1, b.x2) && px <= std::max(b.x1, b.x2) && py >= std::min(b.y1, b.y2) &&
           py <= std::max(b.y1, b.y2);
}

// Whether an offset from a chain's far end lies beyond the chain's reach: an
// ellipse as wide as the chain and half as deep.
bool outsideChainReach(float dx, float dy, float length) {
    // A chain with no length reaches nowhere, and returning here also keeps the division below
    // away from zero. For a length of 100, the offset (0, 50) gives exactly 1 and is still within
    // reach, while (0, 60) gives 1.44 and is outside.
    if (length <= 0.0f) return true;
    const float h = length / 2.0f;
    return dx * dx / (length * length) + dy * dy / (h * h) > 1.0f;
}

bool insideArena(float px, float py) {
    return battle.onFloor(px, py);
}

// The body variant layer that is on: 0, or 4 to 7.
int bodyVariant(const Gladiator& g) {
    // The lowest layer wins if several are on at once.
    for (int layer = 4; layer <= 7; layer++)
        if (g.layerOn[layer]) return layer;
    return 0;
}

int particleOfSlot(const Gladiator& g, int slot) {
    int id = g.getEquipmentIDInSlot(slot);
    return isEquipmentId(id) ? equipment[id].particle : -1;
}
} // namespace

void Gladiator::setStateUnlessThrown(int state) {
    // A thrown gladiator has to stay in flight until update() lands it, so ordinary state changes
    // go through here and are dropped in mid-air. The landing code assigns currentState directly
    // for that reason.
    if (currentState != state && currentState != GLAD_THROWN) currentState = state;
}

// Advances one gladiator by a frame. The order matters: effects and timers come first, then
// frameAni moves currentFrame, then rolling, flight and movement use the new frame, and finished
// animations change the state after that. Healing, stamina and the chain's pull come last, so a
// speed set by the chain is applied by the next call's moveBy().
void Gladiator::update() {
    if (!active || !setupDone || !inPlay) return;
    const std::uint32_t now = gameFlow.gameTime;
    const float dt = gameFlow.frameTime;

    if (frameChanged) emitFrameEffects();

    if (inBattle()) {
        // The next tick is timed from now and not from the moment it was due, so a long frame
        // costs one tick of blood and missed ticks are not made up.
        while (bleedTicks > 0 && now > nextBleedTime) {
            nextBleedTime = static_cast<std::int64_t>(now) + bleedInterval;
            bleedTicks--;
            hurt(bleedDamage, -1, myID);
        }
    }

    if (gotoTarget) {
        float dx = walkTargetX - x, dy = walkTargetY - y;
        if (std::sqrt(dx * dx + dy * dy) > 5.0f) {
            // The first two flags ask for movement along x and the next two along y. The 1 px band
            // on either side stops the walker from jittering on an axis that is already lined up:
            // at x = 100 with a target of 100.5, neither x flag is set.
            processInput(walkTargetX<x - 1, walkTargetX> x + 1, walkTargetY<y - 1, walkTargetY> y + 1,
                         walkTargetX, walkTargetY, true, false, false, false, false, false);
        } else {
            gotoTarget = false;
            walkTargetX = walkTargetY = 0.0f;
            if (inBattle()) {
                direction = DIR_DOWN;
                setStateUnlessThrown(GLAD_ATTACK_IDLE);
                setAnimation(ANIM_VICTORY1, true);
            } else {
                direction = DIR_LEFT;
                setStateUnlessThrown(GLAD_STANDING);
                setAnimation(ANIM_STAND, true);
            }
        }
    }

    // Guards the atlas lookup below, since direction and animationID are used directly as array
    // indexes.
    const bool framesKnown =
        direction >= 0 && direction < MAX_DIRS && animationID >= 0 && animationID < MAX_ANIMATIONS;
    const int frame = static_cast<int>(currentFrame);
    if (sprayEnvelope.active && sprayPoly >= 0 && sprayPoly < MAX_POLY_TYPES && polyOn[sprayPoly] &&
        framesKnown) {
        const PolyFrame& p = atlas.gladiatorAnims[direction][animationID].polys[frame][sprayPoly];
        if (sprayPoint >= 0 && p.count > sprayPoint) {
            // The envelope's value times sprayScale is cut to a whole number of drops. Polygon
            // points above the feet have negative y, so the sign is turned to get a height: a
            // point at (4, -30) sprays from 30 px up.
            int count = static_cast<int>(sprayEnvelope.step() * sprayScale);
            particleManager.spawnBloodBurst(count, static_cast<int>(x + p.points[sprayPoint][0]),
                                            static_cast<int>(y), static_cast<int>(-p.points[sprayPoint][1]));
        }
    }

    if (dustEnvelope.active) {
        if (static_cast<std::int64_t>(now) > nextDustTime) {
            particleManager.spawnDust(x + randInt(-3, 3), y + randInt(-1, 1), 0.0f, windX, 0.0f,
                                      static_cast<float>(randInt(0, 5)) + dustEmitterOffset, 1.0f);
            nextDustTime = static_cast<std::int64_t>(now) + 50;
        }
        // Unlike the puffs above, which are spaced by nextDustTime, dirt is thrown on each update
        // while the envelope runs. The loop compares a whole number with a fraction, so a burst of
        // 2.4 throws three clods.
        const float burst = dustEnvelope.step() * dustScale;
        for (int i = 0; i < burst; i++)
            particleManager.spawnDirt(x + randInt(-15, 15), y + randInt(-5, 5), 0.0f,
                                      static_cast<float>(randInt(-25, 25)) + vx / 10.0f,
                                      static_cast<float>(randInt(-5, 5)), static_cast<float>(randInt(5, 40)));
    }

    // Ends the guard time that bump() sets after a push; until then further pushes are refused.
    if (!knockbackReady && static_cast<int>(now) > knockbackReadyAt) knockbackReady = true;
    if (!hurtBlinkDone && static_cast<int>(now) > hurtBlinkUntil) hurtBlinkDone = true;

    if (chained && rope && rope->active) {
        // The anchor follows the body before the rope is stepped, using the mount point that
        // emitFrameEffects() may just have refreshed.
        rope->setAnchor(x + chainMountX, y, chainMountZ);
        rope->update();
    }

    if (currentState == GLAD_DEAD) {
        fadeAni.update();
        if (fadeAni.done) finishDeath();
    }

    // The net still holds at a count of 0; the count has to go below zero to free the gladiator.
    if (netted && escapeCount < 0) breakFreeOfNet();

    frameAni.update();

    // The roll gets its speed when the animation passes frame 1. Just the signs of vx and vy are
    // kept, so repeating this before the next render gives the same result. With s = 150, a
    // diagonal roll moves at 105 across and 80 down (150 * 0.8 / 1.5), a straight downward one at
    // 100.
    if (currentState == GLAD_ROLLING && currentFrame >= 1.0f && lastRenderedFrame < 1.0f) {
        const float s = rollSpeed + evasion;
        vx = vx > 0.0f ? s : vx < 0.0f ? -s : 0.0f;
        vy = vy > 0.0f ? s : vy < 0.0f ? -s : 0.0f;
        if (vx != 0.0f && vy != 0.0f) {
            vx *= 0.7f;
            vy *= 0.8f;
        }
        vy /= 1.5f;
    }

    if (currentState == GLAD_THROWN && z > 0.0f) {
        vz -= dt * 200.0f;
        z += vz * dt;
        if (z < 0.0f) {
            aiTarget = -1;
            vx *= 0.5f;
            // The fall costs half the body weight in damage, so a weight of 90 costs 45. The blow
            // can kill, which is why the state and HP are read again after it to choose between
            // rolling on and counting a kill.
            hurt(static_cast<int>(weight * 0.5f), 0, myID);
            const bool alive = currentState != GLAD_DYING && currentState != GLAD_DEAD && HP > 0.0f;
            if (alive) {
                // Landing is the one way out of flight.
                currentState = GLAD_ROLLING;
                setAnimation(ANIM_ROLL_FORWARD, false, 3.0f, -1.0f);
            } else if (owner != localPlayerID) {
                stats.increment(1.0f, STAT_THROWN_DUDES_KILLED, false);
            }
            rollTime = now;
            startDustBurst(40.0f);
            vz = 0.0f;
            z = 0.0f;
        }
    }

    // The step uses the full speed and the drag is taken off afterwards. Drag depends on the
    // state: with a dt of 0.02, an idle fighter loses 9 from each axis and a thrown one 0.4, so
    // flight carries far.
    if (vx != 0.0f || vy != 0.0f) moveBy(vx * dt, vy * dt);
    float d;
    if (currentState == GLAD_THROWN)
        d = dt * 20.0f;
    else if (currentState == GLAD_ATTACK_IDLE)
        d = dt * 450.0f;
    else if (currentState == GLAD_ROLLING)
        d = dt * 200.0f;
    else
        d = dt * 350.0f;
    vx = damp(vx, d);
    vy = damp(vy, d);

    // An interrupted attack is not cut at once: it plays on until it has passed interruptFrame.
    // Both fields are then reset so that the next attack starts uninterrupted.
    if (currentState == GLAD_ATTACKING && attackInterrupted && interruptFrame >= 0 &&
        currentFrame > static_cast<float>(interruptFrame)) {
        currentState = GLAD_ATTACK_IDLE;
        setAnimation(ANIM_ATTACK_IDLE);
        attackInterrupted = false;
        interruptFrame = -1;
    }

    // One-shot animations hold their state until frameAni is done, then return to the fighting
    // stance. This must follow frameAni.update(), or the change would lag by a frame.
    switch (currentState) {
    case GLAD_ATTACKING:
    case GLAD_ROLLING:
    case GLAD_STUMBLE:
    case GLAD_THROWING:
    case GLAD_PICK_UP:
    case GLAD_THROWING_NET:
        if (frameAni.done) {
            setStateUnlessThrown(GLAD_ATTACK_IDLE);
            setAnimation(ANIM_ATTACK_IDLE, true);
        }
        break;
    case GLAD_DYING:
        if (frameAni.done) die();
        break;
    case GLAD_SURRENDER:
        if (frameAni.done) dropWeaponsOnDeath();
        break;
    default:
        break;
    }

    // A gladiator with any of the three item slots empty checks for gear by itself. With all three
    // filled, just the controlled one can, while action key 7 is down.
    if (inBattle() && !busyState(currentState) && !isPlayerCharacter &&
        (primaryWeaponID == EQUIPMENT_NONE || defenceItemID == EQUIPMENT_NONE ||
         secondWeaponID == EQUIPMENT_NONE || (myID == controlledGladiatorID && actionKeys[7])))
        itemDropManager.checkPickup(myID);

    if ((inBattle() || gameFlow.state == GS_LUDUS) && !busyState(currentState)) {
        if (techniques[TRAIN_DEEP_BREATHING] && HP < maxHP) HP = std::min(maxHP, HP + dt);
        // Extra copies of this card add nothing, but baths double its gain. The three sources of
        // healing stack: with deep breathing, this card with baths and the researched staff skill,
        // a gladiator gains four times dt.
        if (countCards(CARD_AUTO_HEAL) > 0 && HP < maxHP) {
            float gain = stats.slots[STAT_HAS_BATHS].value > 0.0f ? dt * 2.0f : dt;
            HP = std::min(maxHP, HP + gain);
        }
        if (staffResearched(ACTOR_SACERDOS, BTN_SACERDOS_VENUS) && HP < maxHP) HP = std::min(maxHP, HP + dt);
        // Comes after the healing so that the cap has the last word. It also cuts existing health
        // at once: with a maxHP of 80, anything above 40 is lost.
        if (countCards(CARD_CURSE_OF_MYSTICAE) > 0 && HP > maxHP * 0.5f) HP = maxHP * 0.5f;
    }

    if (inBattle() && maxStamina > stamina) {
        float g = staminaRegen * dt;
        int n = countCards(CARD_STAMINA_RECOVERY);
        // Each card adds half of the base gain, and the two multipliers then apply to the sum.
        // With a base of 10 per unit of time, two cards make 20, and both multipliers raise that
        // to 36.45.
        g += n * g * 0.5f;
        if (techniques[TRAIN_WIND_SPRINT]) g *= 1.35f;
        if (staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_GALEN)) g *= 1.35f;
        stamina += g;
    }

    if (chained && rope && rope->active && rope->farEndHeld && rope->count > 0) {
        const RopePoint& far = rope->points.back();
        // Rope points hold y at twice the ground scale, so it is halved before being compared with
        // the gladiator's position.
        const float ax = far.x, ay = far.y / 2.0f;
        const float l = static_cast<float>(rope->count) * rope->segmentLength;
        if (outsideChainReach(x + chainMountX - ax, y + chainMountY - ay, l)) {
            float ux = x - ax, uy = y - ay;
            const float d = std::sqrt(ux * ux + uy * uy);
            if (d > 0.0f) {
                ux /= d;
                uy /= d;
            }
            // Aims at a spot 90% of the chain's length from its far end, with the depth halved to
            // match the reach ellipse. The factor 10 sets a speed that would close the gap in a
            // tenth of a time unit: far end at (0, 0), length 100 and gladiator at (120, 0) give
            // vx = (90 - 120) * 10 = -300.
            const float k = rope->totalLength;
            vx = (k * ux * 0.9f + ax - x) * 10.0f;
            vy = (k * uy * 0.9f * 0.5f + ay - y) * 10.0f;
        }
    }

    prevX = x;
    prevY = y;
    // Compares with the state at the end of the last update, so the attack's start time is cleared
    // once, on leaving the attack. previousState must be overwritten after this test.
    if (previousState == GLAD_ATTACKING && currentState != GLAD_ATTACKING) attackStartTime = 0;
    previousState = currentState;
}

void Gladiator::moveBy(float dx, float dy) {
    // A walk to a set target skips the arena edge, the collision boxes and the chain, so it can
    // pass through all of them.
    if (!gotoTarget) {
        // At the arena's edge the step is reduced to whichever axis is still allowed, x first, so
        // a gladiator slides along the wall instead of sticking to it.
        if (!insideArena(x + dx, y + dy)) {
            if (insideArena(x + dx, y))
                dy = 0.0f;
            else if (insideArena(x, y + dy))
                dx = 0.0f;
            else
                return;
        }
        // Slides along a box by dropping the axis that leads into it. From (98, 20) with a step of
        // (5, 3) and a box covering x 100 to 150 and y 0 to 50, moving along x alone enters it and
        // along y alone does not, so dx becomes 0 and the step goes down.
        for (int i = 0; i < battle.numCollisionBoxes && i < MAX_COLLISION_BOXES; ++i) {
            const BBox& b = battle.collisionBoxes[i];
            if (!insideBox(b, x + dx, y + dy)) continue;
            if (insideBox(b, x + dx, y)) {
                if (insideBox(b, x, y + dy)) return;
                dx = 0.0f;
            } else {
                dy = 0.0f;
            }
            break;
        }
        if (chained && rope && rope->active && rope->farEndHeld && rope->count > 0) {
            const RopePoint& far = rope->points.back();
            const float ax = far.x, ay = far.y / 2.0f;
            const float l = static_cast<float>(rope->count) * rope->segmentLength;
            const float ox = x + chainMountX - ax, oy = y + chainMountY - ay;
            const float nx = ox + dx, ny = oy + dy;
            // Refuses a step just when it ends out of reach and also leads further from the
            // chain's end. A gladiator already beyond the reach can therefore still walk back.
            if (outsideChainReach(nx, ny, l) && nx * nx + ny * ny > ox * ox + oy * oy) return;
        }
    }
    x += dx;
    y += dy;
    // The box's edges take the same trimmed step as the position, which keeps the two aligned.
    box.fx1 += dx;
    box.fx2 += dx;
    box.fy1 += dy;
    box.fy2 += dy;
    if (box.floatMode) box.recalc();
}

// Pushes the gladiator away from a point, optionally making it stumble. A defender's shuffle and
// the loss of the AI target happen even when the push itself is then refused; the refusals cover
// dying, dead, surrendered and victorious gladiators, the guard time after an earlier push, and a
// second stumble during the first.
void Gladiator::bump(float fromX, float fromY, float force, bool stumble) {
    const std::uint32_t now = gameFlow.gameTime;
    if (currentState == GLAD_DEFENDING) {
        shuffleFrame = true;
        lastFrameChange = static_cast<int>(now);
    }
    aiTarget = -1;
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD || currentState == GLAD_SURRENDER ||
        currentState == GLAD_VICTORY || !knockbackReady || (stumble && currentState == GLAD_STUMBLE))
        return;

    if (techniques[TRAIN_LOW_MASS_STANCE]) force *= 0.5f;
    int holds = countCards(CARD_HOLD_GROUND);
    // Each card takes off 75% of the force left after the stance. A force of 200 becomes 100 with
    // the stance and 25 with one card; a second card brings it to -50, and the push is cancelled
    // below.
    if (holds > 0) force -= holds * 0.75f * force;
    if (force <= 0.0f) return;

    if (stumble) setStateUnlessThrown(GLAD_STUMBLE);

    // A push from the gladiator's own spot has no direction: it stumbles but is not moved.
    float ux = x - fromX, uy = y - fromY;
    float length = std::sqrt(ux * ux + uy * uy);
    if (length > 0.0f) {
        ux /= length;
        uy /= length;
    } else {
        ux = uy = 0.0f;
    }
    const bool controlled = myID == controlledGladiatorID;
    if (controlled) camera.shake(force, 500.0f, ux, uy);
    // The push replaces the current speed instead of adding to it.
    vx = ux * force;
    vy = uy * force;

    if (stumble) {
        // Just the axis the gladiator faces along counts. Facing right with the push coming from a
        // larger x is a push from the front, so it stumbles backward.
        const bool fromFront = (direction == DIR_UP && fromY < y) || (direction == DIR_DOWN && fromY > y) ||
                               (direction == DIR_LEFT && fromX < x) || (direction == DIR_RIGHT && fromX > x);
        const int anim = fromFront ? ANIM_STUMBLE_BACKWARD : ANIM_STUMBLE_FORWARD;
        setAnimation(anim, false);
        forceRender = true;
        currentFrame = 0.0f;
        // Others stumble three times as strongly as the controlled gladiator for the same force,
        // and the clamp keeps the share played between 5% and 100%.
        float c = controlled ? force : force * 3.0f;
        c = std::min(100.0f, std::max(5.0f, c));
        const int dir = direction >= 0 && direction < MAX_DIRS ? direction : DIR_DOWN;
        // The player character plays the stumble on other frames: the count is the shown animation's.
        const int frames = atlas.gladiatorAnims[dir][animationID].frameCount;
        if (frames > 0) {
            // The small deduction keeps the end value on the last frame when it is cut to a whole
            // number: 10 frames give 9.99, which is frame 9. With c = 60 the stumble starts at
            // about frame 4 and lasts 150.
            const float n = static_cast<float>(frames) - 0.01f;
            // A harder push plays more of the stumble.
            frameAni.startWithTarget(&currentFrame, (1.0f - c / 100.0f) * n, n,
                                     static_cast<std::uint32_t>(c / 100.0f * 250.0f), false);
        }
    }

    knockbackReady = false;
    knockbackReadyAt = static_cast<int>(now) + (controlled ? knockbackGuardControlled : knockbackGuardOther);
}

void Gladiator::startDustBurst(float scale) {
    dustEnvelope.start(1.0f, static_cast<std::uint32_t>(effectClock.getElapsed()), 50, 150, 550);
    dustScale = scale;
    // Zero lets the first puff appear on the next update instead of waiting out an earlier delay.
    nextDustTime = 0;
}

// Keeps the pointer even if it is null or the rope is inactive, with chained set either way, which
// is why the users of rope in this code test all three conditions.
void Gladiator::attachRope(Rope* newRope) {
    chained = true;
    rope = newRope;
    if (!rope || !rope->active) return;
    rope->update();
    if (!rope->taut) return;
    const float dx = x - rope->anchor.x, dy = y - rope->anchor.y;
    const float a = rope->totalLength, b = rope->halfLength;
    if (a > 0.0f && b > 0.0f && dx * dx / (a * a) + dy * dy / (b * b) > 1.0f) {
        // Yanked back to the chain's end.
        const float oldX = x, oldY = y;
        const RopePoint& end = rope->drawPoints.back();
        x = end.x;
        y = end.y;
        // The push is measured from the old spot, so it carries on in the direction of the yank.
        bump(oldX, oldY, 130.0f);
    }
}

void Gladiator::detachRope() {
    chained = false;
    // Drops the pointer without deleting the rope, which stays with whoever holds it.
    rope = nullptr;
}

void Gladiator::say(const std::string& text, ALLEGRO_COLOR colour) {
    sayStyled(20, text, colour);
}

void Gladiator::sayStyled(int size, const std::string& text, ALLEGRO_COLOR colour) {
    // The same words are not shown twice in a row; another text has to come between them.
    if (text == lastSaid) return;
    const std::uint32_t now = gameFlow.gameTime;
    // Lines spoken within 1000 of each other outside battle are placed 11 px apart, at y - 50, y -
    // 39 and so on. In battle each one starts at y - 50.
    if (static_cast<std::int64_t>(now) - lastSayTime > 1000 || inBattle()) sayStackOffset = 0;
    // The size is how far the words rise: the bigger, the higher and the sooner gone.
    hpBlinkerManager.addRising(text, colour, x, y - 50.0f + static_cast<float>(sayStackOffset),
                               static_cast<float>(size));
    lastSaid = text;
    sayStackOffset += 11;
    lastSayTime = now;
}

// Plays the effects that the atlas ties to the current animation frame through typed polygons.
// lastEventFrame keeps a frame that stays on screen for several updates from firing twice. Each
// block checks the polygon's point count before reading its points, as a frame may lack that
// polygon.
void Gladiator::emitFrameEffects() {
    if (inTally()) return;
    const int frame = static_cast<int>(currentFrame);
    if (frame == lastEventFrame) return;
    lastEventFrame = frame;
    frameChanged = false;
    if (direction < 0 || direction >= MAX_DIRS || animationID < 0 || animationID >= MAX_ANIMATIONS) return;
    const Animation2& anim = atlas.gladiatorAnims[direction][animationID];
    auto poly = [&](int type) -> const PolyFrame& { return anim.polys[frame][type]; };

    // The first point is the source and the second gives the direction, with five times their
    // distance as speed. Points (10, -40) and (16, -46) start the blood 40 px up, moving 30 across
    // and 30 upward before the scatter.
    if (const PolyFrame& p = poly(POLY_BLOOD_EMITTER); p.count >= 2) {
        const float* p0 = p.points[0];
        const float* p1 = p.points[1];
        for (int i = 0; i < 5; i++)
            particleManager.spawnBlood(
                x + p0[0] + randInt(-3, 3), y, -p0[1], (p1[0] - p0[0] + randInt(-3, 3)) * 5.0f,
                static_cast<float>(randInt(-6, 6)), (p0[1] - p1[1] + randInt(-3, 3)) * 5.0f);
    }

    if (const PolyFrame& p = poly(POLY_DUST_EMITTER); p.count >= 2) {
        const float* p0 = p.points[0];
        const float* p1 = p.points[1];
        // The spacing of the two points sets the puff's size: 30 px apart across and 10 px in
        // height makes 2.
        const float size = (std::fabs(p0[0] - p1[0]) + std::fabs(p0[1] - p1[1])) / 20.0f;
        const bool fallen = currentState == GLAD_DYING || currentState == GLAD_DEAD;
        // Dust from a fallen body is kept at a slightly larger y than the body, while for others
        // it falls up to 1 px to either side.
        const float py = fallen ? y + randFloat(0.1f, 2.0f) : y + randInt(-1, 1);
        // The scene's dust value is how fast its puffs rise (the yard's sink back onto the sand).
        particleManager.spawnDust(x + p0[0] + randInt(0, 7) - 4, py, 0.0f, windX, 0.0f,
                                  static_cast<float>(randInt(0, 5)) + dustEmitterOffset, size);
        if (trainingOverCoals(*this)) {
            // Smoke and ash rise from the glowing coals, 15 px over the sand, at the puff's size.
            constexpr float coalSmokeHeight = 15.0f;
            particleManager.spawnSmoke(x + p0[0] + util.randomRange(-4, 4), y - 1.0f, coalSmokeHeight, windX,
                                       0.0f, static_cast<float>(randInt(0, 5)) + dustEmitterOffset, size);
            if (util.randomRange(0, 3) == 2)
                particleManager.spawnAsh(x + p0[0] + util.randomRange(-4, 4), y - 1.0f, coalSmokeHeight,
                                         windX, 0.0f, static_cast<float>(randInt(0, 5)) + dustEmitterOffset,
                                         randFloat(0.3f, 1.0f));
        }
    }

    if (const PolyFrame& p = poly(POLY_DIRT_KICK); p.count >= 2) {
        const float* p0 = p.points[0];
        const float* p1 = p.points[1];
        for (int i = 0; i < 3; i++)
            particleManager.spawnDirt(x + p0[0], y, 1.0f - p0[1], (p1[0] - p0[0]) * 5.0f,
                                      static_cast<float>(randInt(-25, 15)), p0[1] - p1[1] + randInt(0, 10));
    }

    if (const PolyFrame& p = poly(POLY_CHAIN_MOUNT); p.count >= 1) {
        // Frames without this polygon leave the last mount point in force, so the chain stays
        // attached between them.
        chainMountX = p.points[0][0];
        chainMountZ = p.points[0][1];
    }

    // A net leaves the hand once: after the release below, netReleased and the cleared slot and
    // particle make this false for later frames.
    const bool throwing =
        currentState == GLAD_THROWING ||
        (currentState == GLAD_THROWING_NET && !netReleased && throwParticle != -1 && throwSlot != -1);
    if (const PolyFrame& p = poly(POLY_THROW_POINT); throwing && p.count >= 2) {
        releaseX = x + p.points[0][0] + randInt(-3, 3);
        releaseY = y;
        releaseZ = -p.points[0][1];
        // The release point has to be set before this call, and the slot, particle and speed are
        // cleared after it so that they are still set while it runs.
        doThrow();
        netReleased = true;
        throwSlot = -1;
        throwParticle = -1;
        throwSpeed = 0.0f;
    }

    if (const PolyFrame& p = poly(POLY_HEAD_EMITTER); p.count >= 2) {
        std::cout << "LAUNCHING BODY PART - currentFrame:" << currentFrame
                  << "   lastFrame:" << lastRenderedFrame << " \n";
        soundManager.gladGeneric(myID, SND_HIT_LARGE);
        const int variant = bodyVariant(*this);
        // Turns layers 4 to 7 into 1 to 4 for picking the sprite. Layer 6 gives v = 3, hence head
        // 43, leg 48 or arm 27; with no variant they are 40, 45 and 29. The overlays stay at -1
        // when there is nothing to draw on top, such as an empty helmet slot.
        const int v = variant == 0 ? 0 : variant - 3; // 0, or 1 to 4
        int sprite = -1, overlay1 = -1, overlay2 = -1;
        switch (animationID) {
        case ANIM_DECAPITATE:
            sprite = v == 0 ? 40 : 40 + v;
            overlay1 = layerOn[1] ? 0 : -1;
            overlay2 = particleOfSlot(*this, SLOT_HELM);
            break;
        case ANIM_LOSE_LEG_RIGHT:
        case ANIM_LOSE_LEG_LEFT:
            sprite = v == 0 ? 45 : 45 + v;
            overlay2 =
                particleOfSlot(*this, animationID == ANIM_LOSE_LEG_RIGHT ? SLOT_RIGHT_LEG : SLOT_LEFT_LEG);
            break;
        case ANIM_LOSE_ARM_RIGHT:
        case ANIM_LOSE_ARM_LEFT:
            sprite = v == 0 ? 29 : 24 + v;
            overlay2 =
                particleOfSlot(*this, animationID == ANIM_LOSE_ARM_RIGHT ? SLOT_RIGHT_ARM : SLOT_LEFT_ARM);
            break;
        default:
            break;
        }
        const float* p0 = p.points[0];
        const float* p1 = p.points[1];
        particleManager.spawnLimb(x + p0[0] + randInt(-3, 3), y, -p0[1],
                                  (p1[0] - p0[0] + randInt(-25, 25)) * 5.0f,
                                  static_cast<float>(randInt(-25, 25)),
                                  (p0[1] - p1[1] + randInt(3, 6)) * 5.0f, sprite, overlay1, overlay2);
    }
}
