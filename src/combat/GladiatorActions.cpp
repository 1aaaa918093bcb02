// What a gladiator does with a control sample: facing, movement, running and
// stamina, aim, attacks, defence, rolls, throws and pick-ups; and the animation
// player whose pace follows load, agility, weapon skill, techniques and cards.
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "battle/Battle.h"
#include "shell/Player.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"
#include "ui/UI.h"

namespace {
// Card types whose effects act here.
constexpr int CARD_ATTACK_STANCE = 3;
constexpr int CARD_DEFENSIVE_PRIORITY = 5;
constexpr int CARD_WILD_ANIMAL_1 = 29;
constexpr int CARD_ROLL_MASTER = 30;
constexpr int CARD_RUN_SPEED_BOOST = 37;

// The weapon classes that pick an attack family.
constexpr int WEAPON_CLASS_DUAL = 2;
constexpr int WEAPON_CLASS_TWO_HANDED = 3;
constexpr int WEAPON_CLASS_POLE = 4;

float randFloat(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(gameRand()) / static_cast<float>(GAME_RAND_MAX);
}
float clampf(float v, float lo, float hi) {
    return v < lo ? lo : v > hi ? hi : v;
}
bool inBattle() {
    return gameFlow.state == GS_BATTLE;
}
// Out-of-range directions fall back to DIR_DOWN and out-of-range animations to ANIM_STAND, so the
// table index stays within its bounds whatever a caller passes.
const Animation2& framesOf(int direction, int anim) {
    const int dir = direction >= 0 && direction < MAX_DIRS ? direction : DIR_DOWN;
    const int a = anim >= 0 && anim < MAX_ANIMATIONS ? anim : ANIM_STAND;
    return atlas.gladiatorAnims[dir][a];
}
// Null stands for both an invalid id and EQUIPMENT_NONE, so callers test one pointer for an empty
// hand; weightOf turns that null into a weight of 0.
const Equipment* pieceOf(int equipmentID) {
    return isEquipmentId(equipmentID) && equipmentID != EQUIPMENT_NONE ? &equipment[equipmentID] : nullptr;
}
float weightOf(int equipmentID) {
    const Equipment* piece = pieceOf(equipmentID);
    return piece ? piece->weight : 0.0f;
}

bool isDefence(int anim) {
    return (anim >= ANIM_DEFEND_LEFT_SHIELD && anim <= ANIM_DEFEND_LOW_SHIELD) ||
           (anim >= ANIM_DEFEND_LEFT_SWORD && anim <= ANIM_DEFEND_LOW_SWORD);
}

// The five animations of one family: left, middle and right (facing up or
// down), low and high (facing left or right).
struct AnimFamily {
    int left, mid, right, low, high;
};
// The values are animation indices in member order: left, mid, right, low, high. The middle pose
// comes second here although its index is the third of its five, so a new family must not be
// listed in plain ascending order.
constexpr AnimFamily FAMILY_SWORD{3, 5, 4, 7, 6};
constexpr AnimFamily FAMILY_DUAL{38, 40, 39, 42, 41};
constexpr AnimFamily FAMILY_ZWEI{32, 34, 33, 36, 35};
constexpr AnimFamily FAMILY_POLE{48, 50, 49, 52, 51};
constexpr AnimFamily FAMILY_POLE_DUAL{43, 45, 44, 47, 46};
constexpr AnimFamily FAMILY_DEFEND_SHIELD{8, 10, 9, 12, 11};
constexpr AnimFamily FAMILY_DEFEND_WEAPON{18, 20, 19, 22, 21};

// Up and down facings read only the side, left and right facings only the height; -1 or an unaimed
// blow gives the middle pose. With FAMILY_SWORD, facing DIR_UP with aimSide 1 gives 3, while
// facing DIR_LEFT with aimHeight 2 gives 6.
int pickFromFamily(const AnimFamily& f, int direction, int aimSide, int aimHeight, bool aimed) {
    if (!aimed) return f.mid;
    if (direction == DIR_UP || direction == DIR_DOWN)
        return aimSide == 1 ? f.left : aimSide == 3 ? f.right : f.mid;
    return aimHeight == 0 ? f.low : aimHeight == 2 ? f.high : f.mid;
}

// The facing, aim and cursor of one sector of the aim angle.
struct AimSector {
    bool found;
    int direction, aimHeight, aimSide, cursorAimed, cursorPlain;
};
AimSector aimSectorOf(float a) {
    if (a > 15 && a <= 45) return {true, DIR_LEFT, 2, -1, 63, 58};
    if (a > 45 && a <= 75) return {true, DIR_UP, -1, 1, 65, 59};
    if (a > 75 && a <= 105) return {true, DIR_UP, -1, -1, 59, 59};
    if (a > 105 && a <= 135) return {true, DIR_UP, -1, 3, 66, 59};
    if (a > 135 && a <= 165) return {true, DIR_RIGHT, 2, -1, 61, 57};
    if (a > 165 || a <= -165) return {true, DIR_RIGHT, -1, -1, 57, 57};
    if (a > -165 && a <= -135) return {true, DIR_RIGHT, 0, -1, 62, 57};
    if (a >= -135 && a < -105) return {true, DIR_DOWN, -1, 3, 68, 60};
    if (a >= -105 && a < -75) return {true, DIR_DOWN, -1, -1, 60, 60};
    if (a >= -75 && a < -45) return {true, DIR_DOWN, -1, 1, 67, 60};
    if (a >= -45 && a < -15) return {true, DIR_LEFT, 0, -1, 64, 58};
    if (a >= -15 && a < 15) return {true, DIR_LEFT, -1, -1, 58, 58};
    return {false, 0, -1, -1, 0, 0};
}
} // namespace

// Turns him without starting an action. The steered gladiator's target is in screen coordinates,
// so the camera offset is taken off his position first; others compare scene positions directly.
// On false the facing and aim keep their old values.
bool Gladiator::faceAimSector(float targetX, float targetY) {
    const bool controlled = myID == controlledGladiatorID;
    const float fromX = controlled ? x - camera.x : x;
    const float fromY = controlled ? y - camera.y : y;
    const AimSector sector = aimSectorOf(std::atan2(fromY - targetY, fromX - targetX) * 180.0f / 3.14f);
    if (!sector.found) return false;
    direction = sector.direction;
    aimHeight = sector.aimHeight;
    aimSide = sector.aimSide;
    return true;
}

// The attack family of the gear in hand; later rules win.
static AnimFamily attackFamilyOf(const Gladiator& g) {
    AnimFamily family = FAMILY_SWORD;
    const Equipment* primary = pieceOf(g.primaryWeaponID);
    const Equipment* second = pieceOf(g.secondWeaponID);
    // Bare hands need the shield hand and the alternate slot empty too, not just a missing
    // primary; they then share the dual family's animations.
    const bool bare = !primary && g.equipmentSlots[SLOT_SHIELD_HAND] == noneInstance &&
                      g.equipmentSlots[SLOT_ALTERNATE] == noneInstance;
    const bool dualSecond = second && second->altWeaponClass == WEAPON_CLASS_DUAL;
    if (bare || dualSecond) family = FAMILY_DUAL;
    // A two-handed primary overrides the dual family even when the second weapon is dual. A pole
    // primary instead combines with it into FAMILY_POLE_DUAL.
    if (primary && primary->weaponClass == WEAPON_CLASS_TWO_HANDED) family = FAMILY_ZWEI;
    if (primary && primary->weaponClass == WEAPON_CLASS_POLE)
        family = dualSecond ? FAMILY_POLE_DUAL : FAMILY_POLE;
    return family;
}

// Picks the frames, the frame range and the playing time, then starts frameAni on currentFrame.
// The time depends on currentState and the frames on direction, so callers must set both first. A
// fromFrame or toFrame of 0 or less means the first or last frame.
void Gladiator::setAnimation(int anim, bool loop, float fromFrame, float toFrame) {
    animationID = anim;
    if (isPlayerCharacter) {
        // The player character's sprite set has no standing, training, defence or stumble frames.
        switch (anim) {
        case ANIM_STAND:
        case ANIM_KNEE_RAISES:
        case ANIM_BURPEE:
        case ANIM_STUMBLE_BACKWARD:
        case ANIM_STUMBLE_FORWARD:
            animationID = ANIM_ATTACK_IDLE;
            break;
        case ANIM_WALK:
            animationID = ANIM_RUN;
            break;
        default:
            if (isDefence(anim)) animationID = ANIM_ATTACK_IDLE;
            break;
        }
    }
    const Equipment* primary = pieceOf(primaryWeaponID);
    // Runs after the player character's substitutions, so a standing or defence pose replaced by
    // ANIM_ATTACK_IDLE also gets the two-handed version.
    if (animationID == ANIM_ATTACK_IDLE && primary && primary->weaponClass == WEAPON_CLASS_TWO_HANDED)
        animationID = ANIM_ATTACK_IDLE_ZWEI;

    const Animation2& frames = framesOf(direction, animationID);
    const float D = static_cast<float>(frames.durationMs);
    const int n = frames.frameCount;
    // Ending just below the frame count keeps a whole-number frame index in range: 6 frames end at
    // 5.99, which truncates to 5.
    const float last = static_cast<float>(n) - 0.01f;
    float v = toFrame > 0.0f ? toFrame : last;
    if (v > last) v = last;
    // An animation without frames holds frame 0 for its duration.
    if (v < 0.0f) v = 0.0f;
    float w = fromFrame > 0.0f ? fromFrame : 0.0f;
    // A start past the end falls back to frame 0. Starting at 2 in a one-frame animation would
    // otherwise run backward from 2 to 0.99.
    if (w > v) w = 0.0f;
    currentFrame = w;
    forceRender = true;

    // Load slows him only between 50 and 150: a load of 100 gives 0.5, and beyond 150 nothing more
    // is added.
    const float l = clampf((load - 50.0f) / 100.0f, 0.0f, 1.0f);
    float T;
    if (animationID == ANIM_WALK || animationID == ANIM_RUN) {
        // Walking and running feel load twice as much as other animations, and agility shortens
        // them by up to half. With a 600 ms animation, load 100 and agility 100, and no other
        // bonus, this is 150 + 600 = 750, times 0.75, or about 562 ms.
        float B = l * 300.0f + D;
        if (techniques[TRAIN_WEIGHT_TRAINING]) B *= 0.85f;
        if (techniques[TRAIN_INTERPRETIVE_DANCE]) B *= 0.85f;
        T = (1.0f - clampf(agility / 200.0f, 0.0f, 1.0f) * 0.5f) * (berserk ? B * 0.8f : B);
        if (countCards(CARD_RUN_SPEED_BOOST) > 0) T *= 0.7f;
    } else if ((fromFrame > 0.0f || toFrame > 0.0f) && n > 0) {
        // A partial range gets only its share of the full time, which keeps the pace per frame the
        // same. For 600 ms over 6 frames started at 2, without load, that is 100 * 3.99 = 399 ms.
        T = (l * 150.0f + D) / static_cast<float>(n) * (v - w);
    } else {
        T = l * 150.0f + D;
    }
    if (animationID == ANIM_ROLL_FORWARD) T /= 1.5f;
    if (animationID == ANIM_PICKUP) T *= 0.5f;
    if (isDefence(animationID)) T *= 5.5f;
    if (animationID == ANIM_VICTORY1) T *= randFloat(0.8f, 1.2f);

    if (currentState == GLAD_THROWING_NET) T /= 1.4f;
    // These factors multiply with each other and with the load above. Weapon skill alone removes
    // up to 35 percent: weaponLvl 100 leaves 0.825 of the time, and 200 or more leaves 0.65.
    if (currentState == GLAD_ATTACKING || currentState == GLAD_THROWING) {
        T /= 1.4f;
        if (techniques[TRAIN_WEIGHT_TRAINING]) T *= 0.9f;
        if (techniques[TRAIN_INTERPRETIVE_DANCE]) T *= 0.9f;
        if (berserk) T *= 0.7f;
        if (countCards(CARD_WILD_ANIMAL_1) > 0 && HP < maxHP * 0.5f) T *= 0.65f;
        if (techniques[TRAIN_ATTACK_VECTOR]) T *= 0.8f;
        if (primary) T *= 1.0f - clampf(weaponLvl / 200.0f, 0.0f, 1.0f) * 0.35f;
    }
    if (T < 0.0f) T = 0.0f;

    frameAni.startWithTarget(&currentFrame, w, v, static_cast<std::uint32_t>(T), loop);
    // currentFrame is never negative here, so -1 matches no frame and cannot be mistaken for one
    // already drawn.
    lastRenderedFrame = -1.0f;
}

// The order matters: a roll is tried first, then throw, attack and defence, and only then
// movement, which reads the state those actions left behind. The animation for plain movement
// comes after that, since it depends on the state chosen, and the net struggle is counted last.
void Gladiator::processInput(bool left, bool right, bool up, bool down, float targetX, float targetY,
                             bool run, bool attackHeld, bool defendHeld, bool throwHeld, bool roll,
                             bool surrender) {
    // Comes before the state check, so giving up is still passed on while he stumbles, throws or
    // picks something up.
    if (surrender) surender();
    bool running = run || techniques[TRAIN_NIMBLE];

    switch (currentState) {
    case GLAD_STUMBLE:
    case GLAD_DYING:
    case GLAD_DEAD:
    case GLAD_SURRENDER:
    case GLAD_VICTORY:
    case GLAD_THROWING:
    case GLAD_PICK_UP:
    case GLAD_THROWING_NET:
    case GLAD_THROWN:
        return;
    case GLAD_ROLLING:
        // Only the last three frames of a roll let input through: with 8 frames, nothing below
        // frame 5. Returning here also leaves vx and vy as the roll set them. In those last frames
        // attack() and defend() still refuse, but a throw can start.
        if (currentFrame < static_cast<float>(framesOf(direction, ANIM_ROLL_FORWARD).frameCount - 3)) return;
        break;
    default:
        break;
    }

    const std::uint32_t now = gameFlow.gameTime;
    const bool controlled = myID == controlledGladiatorID;
    // Clearing the aim for each accepted sample means attack() and defend() use the middle pose
    // unless the sector branch below sets a new aim.
    aimHeight = aimSide = -1;

    // The steered gladiator aims with the mouse on the screen; others aim at a scene point.
    const float fromX = controlled ? x - camera.x : x;
    const float fromY = controlled ? y - camera.y : y;
    const AimSector sector = aimSectorOf(std::atan2(fromY - targetY, fromX - targetX) * 180.0f / 3.14f);

    // Set only when tryRoll() succeeds, so a refused roll does not block an attack or defence held
    // in the same sample.
    bool rolled = false;
    if (roll) {
        const float s = rollSpeed + evasion;
        float rx = 0.0f, ry = 0.0f;
        // The facing is set before tryRoll() because setAnimation() picks the roll's frames by
        // direction. Later keys win the facing, so up with right rolls diagonally while facing
        // right, and left beats right.
        if (up) {
            direction = DIR_UP;
            ry = -s;
        }
        if (down) {
            direction = DIR_DOWN;
            ry = s;
        }
        if (right) {
            direction = DIR_RIGHT;
            rx = s;
        }
        if (left) {
            direction = DIR_LEFT;
            rx = -s;
        }
        // Without a direction key he rolls the way he already faces.
        if (!up && !down && !left && !right) {
            if (direction == DIR_UP)
                ry = -s;
            else if (direction == DIR_DOWN)
                ry = s;
            else if (direction == DIR_RIGHT)
                rx = s;
            else
                rx = -s;
        }
        if (tryRoll()) {
            rolled = true;
            // Uses the same divisors as steer below. At s = 150 a sideways roll moves at 150, a
            // vertical one at 100, and a diagonal one at 120 across and 100 up or down.
            if (ry == 0.0f) {
                vx = rx;
                vy = 0.0f;
            } else {
                vx = rx / 1.25f;
                vy = ry / 1.5f;
            }
        }
    } else if ((attackHeld || defendHeld) && currentState != GLAD_ATTACKING && sector.found) {
        // The facing follows the aim only before a swing begins; during GLAD_ATTACKING it stays
        // put, so the frames being played keep their direction.
        direction = sector.direction;
        aimHeight = sector.aimHeight;
        aimSide = sector.aimSide;
    }

    if (controlled && sector.found)
        ui.cursorSprite = techniques[TRAIN_AIMED_ATTACK] ? sector.cursorAimed : sector.cursorPlain;

    // The target is stored in scene coordinates because doThrow() measures it against x and y; the
    // steered gladiator's mouse position needs the camera added. Starting the throw before
    // attack() lets the throwing state refuse a swing held in the same sample.
    if (throwHeld) {
        throwTargetX = controlled ? targetX + camera.x : targetX;
        throwTargetY = controlled ? targetY + camera.y : targetY;
        startThrow();
    }

    if (attackHeld && !rolled) attack();

    const bool moving = up || down || left || right;

    if (defendHeld && !rolled) {
        defend();
        // While he moves, the guard alternates between frames 0 and 1, at most once per 100 ms.
        // The shuffleFrame test keeps this going after the keys are released until he is back on
        // frame 0, so he does not stop in mid-step.
        if (currentState == GLAD_DEFENDING && (moving || shuffleFrame)) {
            if (lastFrameChange + 100 < static_cast<std::int64_t>(now)) {
                shuffleFrame = !shuffleFrame;
                lastFrameChange = static_cast<int>(now);
            }
            currentFrame = shuffleFrame ? 1.0f : 0.0f;
        }
    } else {
        // Reached when defence is released or a roll has just begun. Dropping to GLAD_ATTACK_IDLE
        // here lets the movement code below start a walk or run in this same sample.
        shuffleFrame = false;
        if (currentState == GLAD_DEFENDING) setStateUnlessThrown(GLAD_ATTACK_IDLE);
    }

    const float netFactor = owner == localPlayerID ? 0.65f : 0.35f;
    // Applies a velocity from the controls: sideways whole, diagonals and vertical slowed.
    auto steer = [&](float speed, bool turn) {
        // Opposite keys do not cancel: down beats up and left beats right. A speed of 100 gives 80
        // across and about 67 down on a diagonal. With turn false the velocity changes but the
        // facing is kept.
        float mx = 0.0f, my = 0.0f;
        if (up) {
            my = -speed;
            if (turn) direction = DIR_UP;
        }
        if (down) {
            my = speed;
            if (turn) direction = DIR_DOWN;
        }
        if (right) {
            mx = speed;
            if (turn) direction = DIR_RIGHT;
        }
        if (left) {
            mx = -speed;
            if (turn) direction = DIR_LEFT;
        }
        if (mx != 0.0f) {
            vx = my != 0.0f ? mx / 1.25f : mx;
            vy = my / 1.5f;
        } else {
            vx = 0.0f;
            vy = my / 1.5f;
        }
    };

    switch (currentState) {
    case GLAD_ATTACKING:
    case GLAD_DEFENDING:
        // Steering works only up to frame 2, so a swing past that point no longer answers the
        // keys. A guard stays on frame 0 or 1 and can be steered throughout. Without the attack
        // shuffle p stays 0, which stops a swinging gladiator when a direction key is held.
        if (currentFrame <= 2.0f && moving) {
            float p = 0.0f;
            if (currentState == GLAD_DEFENDING) {
                p = techniques[TRAIN_DEFENSE_SHUFFLE] ? walkSpeed : walkSpeed * 0.5f;
            } else if (techniques[TRAIN_ATTACK_SHUFFLE]) {
                // Stepping the way he faces uses the run speed; retreating or sidestepping uses
                // the walk speed.
                const bool towardFacing = (direction == DIR_UP && up) || (direction == DIR_DOWN && down) ||
                                          (direction == DIR_LEFT && left) ||
                                          (direction == DIR_RIGHT && right);
                p = evasion + (towardFacing ? runSpeed : walkSpeed);
            }
            if (netted) p *= netFactor;
            steer(p, false);
        }
        break;
    // These states keep the velocity they began with; the keys must not bend a roll or slide a
    // throw.
    case GLAD_ROLLING:
    case GLAD_THROWING:
    case GLAD_PICK_UP:
    case GLAD_THROWING_NET:
        break;
    default:
        if (moving) {
            float bonus = 0.0f;
            if (berserk || (countCards(CARD_WILD_ANIMAL_1) > 0 && HP < maxHP * 0.5f)) bonus = 60.0f;
            float runningSpeed = runSpeed;
            // Halfway between the two speeds: walking at 100 and running at 200 give 150. It
            // applies only with TRAIN_NIMBLE, which keeps him running when stamina is low.
            const float reduced = (runSpeed - walkSpeed) * 0.5f + walkSpeed;
            auto slowRun = [&]() {
                std::cout << "TRAIN_NIMBLE effective - running speed was:" << runningSpeed << " but now "
                          << reduced << " because we're low on stamina but down want to stop running..\n";
                runningSpeed = reduced;
            };
            // Running out at 1 or less restarts a one-second penalty. Until more than 1000 ms have
            // passed since the last exhausted moving sample, he walks, or runs at the reduced
            // speed with TRAIN_NIMBLE, even if stamina has already risen. This prevents flickering
            // between walk and run around the limit.
            if (stamina <= 1.0f) {
                if (techniques[TRAIN_NIMBLE])
                    slowRun();
                else
                    running = false;
                exhaustedAt = now;
            } else if (running) {
                // Stamina drains only in a full-speed run and in proportion to frame time, so the
                // rate does not depend on the frame rate. TRAIN_NIMBLE costs three quarters as
                // much.
                if (static_cast<std::int64_t>(now) - exhaustedAt > 1000)
                    stamina -= gameFlow.frameTime * (techniques[TRAIN_NIMBLE] ? 12.75f : 17.0f);
                else if (techniques[TRAIN_NIMBLE])
                    slowRun();
                else
                    running = false;
            }
            float speed;
            if (running) {
                setStateUnlessThrown(GLAD_RUNNING);
                speed = bonus + runningSpeed + evasion;
            } else {
                setStateUnlessThrown(GLAD_WALKING);
                speed = bonus + evasion + walkSpeed;
            }
            if (netted) speed *= netFactor;
            steer(speed, true);
            moveSpeed = speed;
        } else if (currentState != GLAD_ATTACK_IDLE) {
            setStateUnlessThrown(GLAD_ATTACK_IDLE);
        }
        break;
    }

    // Starts an animation only on a change of state; restarting it on each sample would hold it at
    // its first frame. Attack, defence, roll and throw have already set their own pose, so they
    // are not listed.
    if (currentState != previousState) {
        switch (currentState) {
        case GLAD_ATTACK_IDLE:
            setAnimation(ANIM_ATTACK_IDLE, true);
            break;
        case GLAD_STANDING:
            setAnimation(ANIM_STAND, true);
            break;
        case GLAD_RUNNING:
            setAnimation(ANIM_RUN, true);
            break;
        case GLAD_WALKING:
            setAnimation(ANIM_WALK, true);
            break;
        default:
            break;
        }
    }

    if (netted) {
        // Only changes count, so holding a key does nothing, while a press and its release take
        // off 2, or 6 with TRAIN_NET_DEFENSE.
        const int struggle = techniques[TRAIN_NET_DEFENSE] ? 3 : 1;
        if (up != prevUp) escapeCount -= struggle;
        if (right != prevRight) escapeCount -= struggle;
        if (left != prevLeft) escapeCount -= struggle;
        if (down != prevDown) escapeCount -= struggle;
    }
    // Remembered without a net too, so a key held since before the net landed does not count as a
    // struggle.
    prevUp = up;
    prevRight = right;
    prevLeft = left;
    prevDown = down;
}

// Starts one swing. With the button held it is called again on later samples, and the
// frameAni.done test makes the next swing wait for the current one to finish.
void Gladiator::attack() {
    if (currentState == GLAD_ROLLING || currentState == GLAD_THROWING || currentState == GLAD_THROWING_NET)
        return;
    if (currentState == GLAD_ATTACKING && !frameAni.done) return;

    const Equipment* primary = pieceOf(primaryWeaponID);
    if (inBattle()) {
        float cost = weightOf(primaryWeaponID);
        // A piece held in both hands fills both slots with the same instance; comparing the slots
        // keeps its weight from being charged twice.
        if (secondWeaponID != EQUIPMENT_NONE &&
            equipmentSlots[SLOT_SHIELD_HAND] != equipmentSlots[SLOT_WEAPON_HAND])
            cost += weightOf(secondWeaponID);
        if (stamina < cost) {
            // Too little stamina does not stop the swing or cost anything, but it halves the
            // potency, and again with each further tired swing: 1, 0.5, 0.25. The first swing he
            // can pay for restores it to 1.
            attackPotency *= 0.5f;
        } else {
            attackPotency = 1.0f;
            stamina -= cost;
        }
    }

    attackInterrupted = false;
    interruptFrame = -1;
    // Swinging also cuts at the net. The potency is truncated before it is tripled, so 4.7 with
    // TRAIN_NET_DEFENSE takes off 12, not 14.
    if (netted)
        escapeCount -=
            static_cast<int>(getAttackPotency(primaryWeaponID)) * (techniques[TRAIN_NET_DEFENSE] ? 3 : 1);

    // Must come before setAnimation(), which applies the attack speed bonuses only in this state.
    setStateUnlessThrown(GLAD_ATTACKING);
    int anim = isPlayerCharacter ? ANIM_ATTACK_MID_SWORD
                                 : pickFromFamily(attackFamilyOf(*this), direction, aimSide, aimHeight,
                                                  techniques[TRAIN_AIMED_ATTACK]);

    // Skill skips the opening frames of the swing: TRAIN_ATTACK_VECTOR with weaponLvl 100 starts
    // at 1.5, and both at full reach 2. The stance card sets 2 outright instead of adding to it.
    float start = techniques[TRAIN_ATTACK_VECTOR] ? 1.0f : 0.0f;
    if (primary) start += clampf(weaponLvl / 200.0f, 0.0f, 1.0f);
    if (countCards(CARD_ATTACK_STANCE) > 0) start = 2.0f;
    setAnimation(anim, false, start, -1.0f);

    if (inBattle()) {
        if (primary) {
            const float w = primary->weight;
            soundManager.glad(myID, w <= 7.0f    ? SND_SWING_SMALL
                                    : w >= 18.0f ? SND_SWING_LARGE
                                                 : SND_SWING_MEDIUM);
            soundManager.equip(myID, static_cast<SoundKind>(primary->soundMaterial), SND_SWING);
        }
    } else if (util.randomRange(0, 10) > 5) {
        soundManager.glad(myID, weightOf(primaryWeaponID) <= 15.0f ? SND_SWING_SMALL : SND_SWING_MEDIUM);
    }

    attackStartTime = static_cast<int>(gameFlow.gameTime);
    attackDamageDealt = 0;
    if (myID == controlledGladiatorID) battle.lastAttackTime = gameFlow.gameTime;
    attackCount++;
}

// processInput() calls this on each accepted sample with defence held, so the pose is set again
// each time and a netted defender loses 1 from escapeCount per call. processInput() then puts the
// shuffle frame back over the 0 set here.
void Gladiator::defend() {
    if (isPlayerCharacter || currentState == GLAD_ROLLING) return;
    if (currentState == GLAD_ATTACKING) {
        if (countCards(CARD_DEFENSIVE_PRIORITY) > 0) {
            // With the card, the guard may cut off a swing in its closing frames: for 8 frames,
            // once past frame 5. Without it the swing must finish.
            if (currentFrame <= static_cast<float>(framesOf(direction, animationID).frameCount - 3)) return;
        } else if (!frameAni.done) {
            return;
        }
    }
    if (netted) escapeCount -= 1;
    setStateUnlessThrown(GLAD_DEFENDING);
    const Equipment* guard = pieceOf(defenceItemID);
    const AnimFamily& family =
        guard && guard->type == EQTYPE_SHIELD ? FAMILY_DEFEND_SHIELD : FAMILY_DEFEND_WEAPON;
    animationID = pickFromFamily(family, direction, aimSide, aimHeight, techniques[TRAIN_AIMED_DEFENSE]);
    currentFrame = 0.0f;
    forceRender = true;
    // The pose holds; the shuffle flips between its two frames.
    frameAni.running = false;
}

// Either rolls and returns true, or returns false before changing stamina, state or animation. A
// pick-up can be broken off by a roll even without the technique.
bool Gladiator::tryRoll() {
    if (!techniques[TRAIN_EVASIVE_ROLL] && currentState != GLAD_PICK_UP) return false;
    if (currentState == GLAD_ROLLING) return false;
    // Only the steered gladiator needs the card to roll out of a swing; for others a roll may cut
    // the attack short.
    if (currentState == GLAD_ATTACKING && myID == controlledGladiatorID && countCards(CARD_ROLL_MASTER) == 0)
        return false;
    // The heavier the load, the dearer the roll: a load of 100 costs 2 stamina.
    const float cost = load / 50.0f;
    if (stamina < cost) return false;
    stamina -= cost;
    if (netted) escapeCount -= 10;
    currentState = GLAD_ROLLING;
    setAnimation(ANIM_ROLL_FORWARD, false);
    rollTime = gameFlow.gameTime;
    soundManager.gladGeneric(myID, load - weight > 20.0f ? SND_ROLL_HEAVY : SND_ROLL);
    if (techniques[TRAIN_ROLL_ATTACK]) {
        // The roll strikes like an attack.
        attackStartTime = static_cast<int>(gameFlow.gameTime);
        attackDamageDealt = 0;
    }
    return true;
}

void Gladiator::startThrow() {
    if (isPlayerCharacter || netted) return;
    // A net in the alternate slot comes first and needs no technique. Any other piece there is
    // only logged, and the throw goes on with the weapon in hand.
    const int alternate = equipmentSlots[SLOT_ALTERNATE];
    if (alternate != noneInstance && isEquipmentInstance(alternate)) {
        const int id = equipmentInstance[alternate].equipmentID;
        if (isEquipmentId(id) && equipment[id].type == EQTYPE_NET) {
            tossNet();
            return;
        }
        std::cout << "equipmentSlots[SLOT_ALTERNATE]=" << alternate << "\n";
        std::cout << "equipment[equipmentInstance[equipmentSlots[SLOT_ALTERNATE]].equipmentID].name="
                  << (isEquipmentId(id) ? equipment[id].name : std::string()) << "\n";
    }
    if (!techniques[TRAIN_THROW_WEAPONS]) {
        std::cout << "TRAIN_THROW_WEAPONS is false\n";
        return;
    }
    if (currentState == GLAD_THROWING && !frameAni.done) return;
    const Equipment* primary = pieceOf(primaryWeaponID);
    if (!primary && !pieceOf(secondWeaponID)) return;

    throwSpeed = 100.0f;
    if (primary) {
        throwSlot = SLOT_WEAPON_HAND;
        throwParticle = primary->particle;
        netReleased = false;
        // Heavier weapons fly slower: a weight of 10 gives 280. tossNet() uses the same formula
        // for nets.
        throwSpeed = 300.0f - primary->weight * 2.0f;
    }
    setStateUnlessThrown(GLAD_THROWING);
    const AnimFamily family = attackFamilyOf(*this);
    setAnimation(direction == DIR_UP || direction == DIR_DOWN ? family.mid : family.high, false);
}

// Repeats the slot checks of startThrow(), so it does not rely on having been called from there.
// Like a weapon throw, it only records what will fly and starts the animation; doThrow() makes the
// release.
void Gladiator::tossNet() {
    if (currentState == GLAD_THROWING_NET) return;
    const int instance = equipmentSlots[SLOT_ALTERNATE];
    if (instance == noneInstance || !isEquipmentInstance(instance)) return;
    const int id = equipmentInstance[instance].equipmentID;
    if (!isEquipmentId(id) || equipment[id].type != EQTYPE_NET) return;
    throwSlot = SLOT_ALTERNATE;
    throwParticle = equipment[id].particle;
    netReleased = false;
    throwSpeed = 300.0f - equipment[id].weight * 2.0f;
    setStateUnlessThrown(GLAD_THROWING_NET);
    setAnimation(ANIM_TOSS_NET, false);
    soundManager.glad(myID, SND_SWING_SMALL);
}

// Releases what startThrow(), tossNet() or launchSlotItem() prepared, using their slot, speed and
// target. An empty or invalid slot spawns nothing.
void Gladiator::doThrow() {
    if (isPlayerCharacter) return;
    const int slot = throwSlot;
    if (isEquipmentSlot(slot) && equipmentSlots[slot] != noneInstance) {
        const int instance = equipmentSlots[slot];
        float ux = throwTargetX - x, uy = throwTargetY - y;
        const float length = std::sqrt(ux * ux + uy * uy);
        // Scales the offset to length 1, so the distance to the target does not change the speed.
        // A target 30 right and 40 down at speed 280 gives 168 and 224. With the target on his own
        // position both stay 0, avoiding a division by zero.
        if (length != 0.0f) {
            ux /= length;
            uy /= length;
        }
        // The piece leaves the hand only when it can fly; otherwise it stays worn
        // rather than vanish from the fight.
        thrownWeapon = particleManager.spawnWeapon(releaseX, releaseY, releaseZ, throwSpeed * ux,
                                                   throwSpeed * uy, 20.0f, instance, myID);
        if (!thrownWeapon) {
            std::cout << "Gladiator::doThrow()  could not throw equipment instance:" << instance
                      << " - it stays in slot:" << slot << "\n";
        } else {
            unequip(instance);
            std::cout << "Gladiator::doThrow()  thrown throwWeapon_particle: " << throwParticle
                      << "   equipment instance:" << instance << "\n";
            std::cout << "unequipped weapon from slot:" << slot << "\n";
            // Read after unequip(), so it shows what the shield hand holds once the thrown piece
            // is gone. If that piece also fits the weapon hand, it is taken off and equipped again
            // to refill the hand.
            const int other = equipmentSlots[SLOT_SHIELD_HAND];
            if (slot == SLOT_WEAPON_HAND && other != noneInstance && isEquipmentInstance(other)) {
                const int id = equipmentInstance[other].equipmentID;
                if (isEquipmentId(id) && (equipment[id].choiceSlots[0] == SLOT_WEAPON_HAND ||
                                          equipment[id].choiceSlots[1] == SLOT_WEAPON_HAND)) {
                    std::cout << "swapping item in shield hand to weapon hand\n";
                    unequip(other);
                    equip(other, -1);
                }
            }
        }
    }
    std::cout << "done.";
}

// Sends a worn piece flying without a throwing animation. It fills in the fields startThrow()
// would set, aims at a random point within 20 units on either axis, and calls doThrow() at once.
// The speed is lower too: a weight of 10 gives 130.
void Gladiator::launchSlotItem(int slot) {
    if (!isEquipmentSlot(slot) || equipmentSlots[slot] == noneInstance) return;
    const int id = getEquipmentIDInSlot(slot);
    if (!isEquipmentId(id) || id == EQUIPMENT_NONE) return;
    if (equipment[id].particle < 0) {
        std::cout << "no particle to launch for equipmentID: " << id << " (" << equipment[id].name << ")\n";
        return;
    }
    releaseX = x;
    releaseY = y;
    releaseZ = 15.0f;
    throwTargetX = x + randFloat(-20.0f, 20.0f);
    throwTargetY = y + randFloat(-20.0f, 20.0f);
    throwSlot = slot;
    throwParticle = equipment[id].particle;
    netReleased = false;
    throwSpeed = 150.0f - equipment[id].weight * 2.0f;
    doThrow();
    // Clears the prepared throw so its slot and speed do not linger after the launch. This happens
    // even when nothing could be spawned and the piece stayed worn.
    netReleased = true;
    throwSlot = -1;
    throwParticle = -1;
    throwSpeed = 0.0f;
}

// Only enters the pick-up state and plays its animation; no item changes hands here.
void Gladiator::pickup() {
    if (isPlayerCharacter) {
        std::cout << "Gladiator::pickup() velmor cannot pickup things.\n";
        return;
    }
    const bool earlyRoll =
        currentState == GLAD_ROLLING &&
        currentFrame < static_cast<float>(framesOf(direction, ANIM_ROLL_FORWARD).frameCount - 3);
    // The range test relies on the order of the state enum: a state placed between GLAD_DYING and
    // GLAD_THROWING_NET is refused as well. The last three frames of a roll are let through, as in
    // processInput().
    if (currentState == GLAD_STUMBLE || earlyRoll || currentState == GLAD_ATTACKING ||
        (currentState >= GLAD_DYING && currentState <= GLAD_THROWING_NET)) {
        std::cout << "Gladiator::pickup() not picking up currentState=" << gladiatorStateName(currentState)
                  << ".\n";
        return;
    }
    setStateUnlessThrown(GLAD_PICK_UP);
    setAnimation(ANIM_PICKUP, false);
}

// Picks high, low or middle with about equal chance. The side stays -1, so the choice shows only
// when he faces left or right; facing up or down gives the middle blow.
void Gladiator::randomizeAim() {
    aimSide = -1;
    const int r = gameRand() % 3;
    aimHeight = r == 1 ? 2 : r == 2 ? 0 : -1;
}
