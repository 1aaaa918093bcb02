// The computer's hands for every combatant the player does not steer: each
// step looks at the arena and queues one control sample, which reaches the
// combatant's processInput only after its reaction delay.
#include "combat/GladiatorAI.h"

#include "battle/ItemDropManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "core/Utility.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "platform/Random.h"

namespace {
// The primaryWeaponID that stands for bare hands; the unarmed and attack modes hand over to each
// other by testing for it.
constexpr int EQUIP_NOTHING = 38;
// How long an unarmed combatant may still run and roll, counted from the moment the avoiding mode
// is chosen.
constexpr int UNARMED_GRACE_MS = 35000;

// Every deadline in these handlers is an absolute value of this game clock, so a test such as
// reactionTime < t means that the wait is over.
std::int64_t now() {
    return static_cast<std::int64_t>(gameFlow.gameTime);
}

int rnd(int a, int b) {
    return util.randomRange(a, b);
}

float unitRand() {
    return static_cast<float>(gameRand()) / GAME_RAND_MAX;
}

// The sample a handler builds; flags false and the target point (0, 0) to begin with.
struct Sample {
    bool left = false, right = false, up = false, down = false;
    float tx = 0.0f, ty = 0.0f;
    bool run = false, attack = false, defend = false, throwHeld = false, roll = false, surrender = false;

    void queue(Gladiator& g) const {
        g.queueInput(left, right, up, down, tx, ty, run, attack, defend, throwHeld, roll, surrender);
    }
    void aimAt(float x, float y) {
        tx = x;
        ty = y;
    }
};

// The id is checked before the array is indexed, so callers test the returned pointer and need no
// range check of their own.
Gladiator* fighter(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

// Sets direction flags toward the target point, with a tolerance of 1 on each axis so that the
// combatant does not jitter around it. With deadZone, a vertical gap of 5 or less is ignored as
// well: a target 4 below gives no vertical flag with it and down without it.
void moveToward(const Gladiator& g, Sample& s, bool deadZone) {
    const float tx = g.aiTargetX, ty = g.aiTargetY;
    s.left = g.x - 1.0f > tx;
    s.right = tx > g.x + 1.0f;
    const bool vertical = !deadZone || std::fabs(ty - g.y) > 5.0f;
    s.up = vertical && g.y - 1.0f > ty;
    s.down = vertical && ty > g.y + 1.0f;
}

// Mirror of moveToward without any tolerance; on an axis where both positions are equal neither
// flag is set.
void moveAway(const Gladiator& g, Sample& s) {
    s.left = g.x < g.aiTargetX;
    s.right = g.aiTargetX < g.x;
    s.up = g.y < g.aiTargetY;
    s.down = g.aiTargetY < g.y;
}

// Tests the target point against an ellipse twice as wide as it is high, centred on the gladiator.
// With reach 40 the loose test uses half-axes 44 and 22, so a target 20 straight below gives
// 400/484 and is in reach; the tight test uses 40 and 20, gives exactly 1 and fails.
bool inReach(const Gladiator& g, bool tight) {
    const int r = tight ? g.reach : g.reach + 4;
    const int r2 = r / 2;
    // The halving is done in integers, so a reach of 1 gives r2 = 0; without this test the
    // division below would be by zero.
    if (r <= 0 || r2 <= 0) return false;
    const float ex = (g.aiTargetX - g.x) / static_cast<float>(r);
    const float ey = (g.aiTargetY - g.y) / static_cast<float>(r2);
    return ex * ex + ey * ey < 1.0f;
}

// The target's position into the target point; (0, 0) when the target is gone.
void readTarget(Gladiator& g) {
    const Gladiator* t = fighter(g.aiTarget);
    g.aiTargetX = t ? t->x : 0.0f;
    g.aiTargetY = t ? t->y : 0.0f;
}

// Keeps a target that can still be fought, or picks the nearest enemy. True on a new target.
bool checkTarget(Gladiator& g) {
    const Gladiator* t = fighter(g.aiTarget);
    const bool valid = t && t->active && t->currentState != GLAD_DYING && t->currentState != GLAD_DEAD &&
                       t->currentState != GLAD_SURRENDER && t->HP > 0.0f;
    if (valid) return false;
    // False covers two outcomes: the old target was kept, or no enemy was found. In the second
    // case aiTarget is negative and aiState keeps its earlier value.
    g.aiTarget = findClosestEnemy(g.myID);
    if (g.aiTarget < 0) return false;
    g.aiState = AIS_APPROACH;
    readTarget(g);
    return true;
}

// Whether the target point lies in the gladiator's box; the box is kept on the
// screen, so the point is taken to the screen first.
bool targetInOwnBox(const Gladiator& g) {
    return util.pointInRect(g.aiTargetX - camera.x, g.aiTargetY - camera.y, g.box);
}

// A roll that circles the target, added to the movement flags already set.
void rollAround(Gladiator& g, Sample& s) {
    readTarget(g);
    const float tx = g.aiTargetX, ty = g.aiTargetY;
    // Nearly in line vertically: a random side plus the vertical direction toward the target gives
    // a diagonal past it. For a target 5 to the right and 60 below, the roll goes down-left or
    // down-right. This test comes first, so it also decides when both gaps are 15 or less.
    if (std::fabs(tx - g.x) <= 15.0f) {
        const bool left = rnd(0, 10) < 5;
        s.left = left;
        s.right = !left;
        if (g.y > ty) s.up = true;
        if (ty > g.y) s.down = true;
    } else if (std::fabs(ty - g.y) <= 15.0f) {
        const bool up = rnd(0, 10) < 5;
        s.up = up;
        s.down = !up;
        if (g.x > tx) s.left = true;
        if (tx > g.x) s.right = true;
    } else if (rnd(0, 10) < 5) {
        if (g.y > ty) s.up = true;
        if (ty > g.y) s.down = true;
    } else {
        if (g.x > tx) s.left = true;
        if (tx > g.x) s.right = true;
    }
}

// An enemy counts as a threat while attacking, or while rolling if it has learned the roll attack;
// a plain roll is ignored.
bool isThreat(int e) {
    const Gladiator* enemy = fighter(e);
    if (!enemy || !enemy->active) return false;
    return enemy->currentState == GLAD_ATTACKING ||
           (enemy->currentState == GLAD_ROLLING && enemy->techniques[TRAIN_ROLL_ATTACK]);
}

bool holdsNet(const Gladiator& g) {
    const int id = g.getEquipmentIDInSlot(SLOT_ALTERNATE);
    return id >= 0 && id < MAX_EQUIPMENT && equipment[id].type == EQTYPE_NET;
}

// Random flags to wriggle with, replacing the attack and left flags of the step. With attackFirst,
// left and right are drawn independently and may both be set; otherwise right is drawn only when
// left came out false, and keeps its earlier value if not.
void struggleInNet(Sample& s, bool attackFirst) {
    if (attackFirst) {
        s.attack = rnd(0, 2) != 0;
        s.left = rnd(0, 2) != 0;
        s.right = rnd(0, 2) != 0;
    } else {
        s.attack = rnd(0, 2) != 0;
        s.left = rnd(0, 2) != 0;
        if (!s.left) s.right = rnd(0, 2) != 0;
    }
}

// Overrides what the step had decided: guard and roll are dropped for a strike at counterTarget.
// The request is used up here, so one counter is made for each time counterTarget is set. aiTarget
// is left alone, so the next step aims at the regular target again.
void counterAttack(Gladiator& g, Sample& s) {
    const Gladiator* t = fighter(g.counterTarget);
    g.aiTargetX = t ? t->x : 0.0f;
    g.aiTargetY = t ? t->y : 0.0f;
    s.aimAt(g.aiTargetX, g.aiTargetY);
    g.attackCount = 0;
    g.aiState = AIS_ENGAGE;
    s.attack = true;
    s.defend = false;
    s.roll = false;
    g.counterTarget = -1;
}
} // namespace

void Gladiator::queueInput(bool left, bool right, bool up, bool down, float targetX, float targetY, bool run,
                           bool attackHeld, bool defendHeld, bool throwHeld, bool roll, bool surrender) {
    ControlSample s;
    s.time = now();
    s.left = left;
    s.right = right;
    s.up = up;
    s.down = down;
    s.targetX = targetX;
    s.targetY = targetY;
    s.run = run;
    s.attack = attackHeld;
    s.defend = defendHeld;
    s.throwHeld = throwHeld;
    s.roll = roll;
    s.surrender = surrender;
    // The comparison is with the front, the oldest sample still waiting. While that one is
    // pending, repeats of it are dropped and it keeps its original time, so holding the same
    // controls does not postpone them.
    if (!inputQueue.empty() && inputQueue.front().sameControls(s)) return;
    inputQueue.push(s);
}

void Gladiator::processInputQueue() {
    if (inputQueue.empty()) return;
    // Copied, not referenced, because the pop below destroys the front element before its values
    // are used.
    const ControlSample s = inputQueue.front();
    // Samples run in the order they were queued, at most one per call. With a delay of 200, a
    // sample queued at 1000 is handed on at 1201 at the earliest.
    if (s.time + ai_cache_delay >= now()) return;
    inputQueue.pop();
    processInput(s.left, s.right, s.up, s.down, s.targetX, s.targetY, s.run, s.attack, s.defend, s.throwHeld,
                 s.roll, s.surrender);
}

void updateGladiatorAI(Gladiator& g) {
    // AI_NONE asks for a fresh choice of mode. Handlers set it when their weapon situation changes
    // and return; the next call clears the timers and the target here, then runs the new mode's
    // handler in the same call. Dropping aiTarget makes checkTarget pick anew and start from
    // AIS_APPROACH.
    if (g.aiMode == AI_NONE) {
        g.safeSpotTime = 0;
        g.defendUntil = 0;
        g.unarmedDeadline = 0;
        g.attackCount = 0;
        g.aiTargetX = g.aiTargetY = 0.0f;
        g.aiTarget = -1;
        if (g.creatureType == CREATURE_LION) {
            g.aiMode = AI_LION;
        } else if (g.creatureType == CREATURE_BOSS) {
            g.aiMode = AI_BOSS;
        } else if (g.primaryWeaponID == EQUIP_NOTHING) {
            g.aiMode = AI_AVOIDING_ENEMY;
            g.unarmedDeadline = now() + UNARMED_GRACE_MS;
        } else {
            g.aiMode = AI_ATTACKING_ENEMY;
        }
    }
    switch (g.aiMode) {
    case AI_AVOIDING_ENEMY:
        updateUnarmedAI(g);
        break;
    case AI_ATTACKING_ENEMY:
        updateAttackAI(g);
        break;
    case AI_LION:
        updateLionAI(g);
        break;
    case AI_BOSS:
        updateBossAI(g);
        break;
    default:
        break;
    }
}

void updateUnarmedAI(Gladiator& g) {
    const std::int64_t t = now();
    Sample s;
    // Plans are renewed every 1000 to 1999 units of game time, with the spread keeping combatants
    // from replanning in step. Between plans the combatant follows the last point, even if the
    // situation has changed.
    if (g.replanTime < t) {
        g.replanTime = t + 1500 + (gameRand() % 1000 - 500);
        if (g.primaryWeaponID != EQUIP_NOTHING) {
            g.aiMode = AI_NONE;
            return;
        }
        float dropX, dropY;
        itemDropManager.findNearestDrop(g.myID, dropX, dropY);
        // The search reports that there is no drop by leaving both coordinates negative; one
        // non-negative coordinate is enough to accept it.
        if (dropX >= 0.0f || dropY >= 0.0f) {
            g.aiState = AIS_SEEK_WEAPON;
            g.aiTargetX = dropX;
            g.aiTargetY = dropY;
        } else {
            g.aiState = AIS_SAFE_SPOT;
            const SafeLocation safe = findSafeLocation(g.myID);
            g.aiTargetX = safe.x;
            g.aiTargetY = safe.y;
            std::cout << g.name << " found no Weapon:  avoid enemy by finding safe loc: " << g.aiTargetX
                      << " " << g.aiTargetY << "\n";
        }
    }

    if (g.aiState == AIS_SEEK_WEAPON) {
        // At the drop the mode is chosen again: with a weapon now in hand the next call starts the
        // attack mode, while a combatant still unarmed comes back here with a new grace period.
        if (std::fabs(g.x - g.aiTargetX) < 15.0f && std::fabs(g.y - g.aiTargetY) < 15.0f) {
            g.aiMode = AI_NONE;
            return;
        }
        moveToward(g, s, false);
        s.run = true;
    } else if (g.aiState == AIS_SAFE_SPOT) {
        if (std::fabs(g.x - g.aiTargetX) < 15.0f && std::fabs(g.y - g.aiTargetY) < 15.0f) {
            if (g.safeSpotTime < t) {
                const SafeLocation safe = findSafeLocation(g.myID);
                g.aiTargetX = safe.x;
                g.aiTargetY = safe.y;
                // If the new search gives practically the same place, the combatant stays put and
                // the next search waits about a second. The return queues nothing, so this step
                // also skips the dodge below.
                if (std::fabs(g.x - g.aiTargetX) < 15.0f && std::fabs(g.y - g.aiTargetY) < 15.0f) {
                    g.safeSpotTime = t + 1000 + rnd(-500, 500);
                    return;
                }
            }
        } else {
            moveToward(g, s, false);
            s.run = true;
        }
    }

    if (g.currentState != GLAD_ROLLING && g.currentState != GLAD_ATTACKING && g.reactionTime < t) {
        // The wait is set before the search, so an empty result also holds off the next look for
        // 1500.
        g.reactionTime = t + 1500;
        const Gladiator* e = fighter(findEnemyInReach(g.myID));
        if (e) {
            s.run = s.roll = true;
            if (e->x > g.x) s.left = true;
            if (g.x > e->x) s.right = true;
            if (e->y > g.y) s.up = true;
            if (g.y > e->y) s.down = true;
        }
    }

    if (g.netted) struggleInNet(s, false);

    // Once the grace period is over the combatant can only walk, which ends an endless flight.
    // This has to follow the dodge and the net struggle, since the dodge sets both flags.
    if (g.unarmedDeadline != 0 && g.unarmedDeadline < t) s.run = s.roll = false;
    s.tx = s.ty = 0.0f;
    s.queue(g);
}

void updateAttackAI(Gladiator& g) {
    const std::int64_t t = now();
    if (g.primaryWeaponID == EQUIP_NOTHING) {
        g.aiMode = AI_NONE;
        return;
    }
    // Must come before the switch, because a new target resets aiState to AIS_APPROACH and so
    // decides which case runs.
    checkTarget(g);
    Sample s;

    switch (g.aiState) {
    case AIS_APPROACH:
        readTarget(g);
        if (inReach(g, false)) {
            g.aiState = AIS_ENGAGE;
        } else {
            moveToward(g, s, true);
            s.run = true;
        }
        break;
    case AIS_ENGAGE:
        readTarget(g);
        s.aimAt(g.aiTargetX, g.aiTargetY);
        if (!inReach(g, false)) {
            g.aiState = AIS_APPROACH;
            break;
        }
        // The strongest temperament sets the footwork. An aggressive fighter keeps closing in, a
        // defensive one moves only when outside the tight reach, and an evasive one stands. A tie
        // for the lead, such as aggro 0.4 and turtle 0.4, also stands.
        if (g.aggro > g.turtle && g.aggro > g.evasive) {
            moveToward(g, s, false);
        } else if (g.turtle > g.aggro && g.turtle > g.evasive) {
            if (!inReach(g, true)) moveToward(g, s, false);
        }
        // Attack is held until two attacks have been counted; then the count restarts and the
        // fighter breaks off with a roll, a net throw or a pause before recovering.
        if (g.attackCount < 2) {
            s.attack = true;
            break;
        }
        g.attackCount = 0;
        if (rnd(0, 10) <= 6 && g.techniques[TRAIN_EVASIVE_ROLL]) {
            std::cout << "AI_ATTACKING_ENEMY: diagonal roll instead of another attack\n";
            rollAround(g, s);
            s.roll = true;
            s.attack = false;
        } else {
            s.attack = s.defend = s.roll = false;
            if (g.fightingStyle == STYLE_RETIARIUS && holdsNet(g)) {
                readTarget(g);
                s.throwHeld = s.attack = true;
            }
        }
        g.aiState = AIS_RECOVER;
        break;
    case AIS_RECOVER:
        // The guard lasts only while both conditions hold: the target's attack state toward this
        // gladiator is non-zero and defendUntil has not passed. Coming from AIS_ENGAGE,
        // defendUntil is not renewed, so an old value ends the recovery on the next step.
        if (getAttackHitState(g.aiTarget, g.myID) == 0 || g.defendUntil < t) {
            g.aiState = AIS_APPROACH;
        } else {
            readTarget(g);
            s.defend = true;
            s.aimAt(g.aiTargetX, g.aiTargetY);
        }
        break;
    case AIS_SAFE_SPOT:
        if (targetInOwnBox(g)) {
            if (g.safeSpotTime < t) {
                const SafeLocation safe = findSafeLocation(g.myID);
                g.aiTargetX = safe.x;
                g.aiTargetY = safe.y;
                if (targetInOwnBox(g)) {
                    g.safeSpotTime = t + rnd(400, 600);
                    return;
                }
            }
        } else {
            moveToward(g, s, false);
            s.run = true;
        }
        break;
    default:
        break;
    }

    // Reactions run after the state's own choice and may overwrite it. A fighter already rolling
    // or defending is left to finish.
    if (g.currentState != GLAD_ROLLING && g.currentState != GLAD_DEFENDING && g.reactionTime < t) {
        int e = findEnemyInReach(g.myID);
        bool threat = isThreat(e);
        float counterWeight = g.aggro, defenceWeight = g.turtle;
        // Enough hits taken force a reaction against the current target, whether or not it is
        // attacking. Both weights drop to 0.1, so about four draws in five fall through to the
        // evasive roll. The count is cleared even if the chance below then fails.
        if (g.hitsTaken >= g.hitsBeforeReaction) {
            counterWeight = defenceWeight = 0.1f;
            e = g.aiTarget;
            threat = true;
            g.hitsTaken = 0;
        }
        if (e >= 0 && threat) {
            // Set before the chance is drawn, so a failed draw is not retried on the very next
            // step but after 100. The successful branches lengthen the wait.
            g.reactionTime = t + 100;
            // Meditation raises the chance to react from a floor of 50 percent to a ceiling of
            // 100: 0.2 gives 70, and 0.5 or more gives 100.
            const float chance = std::clamp(g.meditation + 0.5f, 0.5f, 1.0f) * 100.0f;
            if (static_cast<float>(rnd(0, 100)) < chance) {
                const Gladiator* enemy = fighter(e);
                g.aiTargetX = enemy ? enemy->x : 0.0f;
                g.aiTargetY = enemy ? enemy->y : 0.0f;
                const float u = unitRand();
                // One draw is split by the weights. With aggro 0.5 and turtle 0.3, 0.4 counters,
                // 0.7 guards and 0.9 rolls. Without the roll technique the last share does
                // nothing.
                if (u <= counterWeight) {
                    g.counterTarget = e;
                    g.reactionTime = t + 500;
                } else if (u <= counterWeight + defenceWeight) {
                    g.aiState = AIS_RECOVER;
                    // The attacker becomes the target, because AIS_RECOVER watches aiTarget's
                    // attack to decide when to lower the guard.
                    g.aiTarget = e;
                    g.defendUntil = t + 500;
                    s.defend = true;
                    s.aimAt(g.aiTargetX, g.aiTargetY);
                    s.roll = s.attack = false;
                    g.reactionTime = t + 500;
                } else if (g.techniques[TRAIN_EVASIVE_ROLL]) {
                    if (rnd(0, 10) < 5)
                        s.right = true;
                    else
                        s.left = true;
                    if (rnd(0, 10) < 5)
                        s.up = true;
                    else
                        s.down = true;
                    s.run = s.roll = true;
                    s.defend = s.attack = false;
                    g.aiState = AIS_RECOVER;
                    g.reactionTime = t + 1000;
                }
            }
        }
    }

    // Runs in the same step in which the reaction above chose to counter, after all other choices,
    // so that the strike wins over them.
    if (g.counterTarget >= 0) counterAttack(g, s);
    if (g.willYield && g.maxHP * 0.1f > g.HP) s.surrender = true;
    // Comes last so that a netted fighter struggles whatever was decided above. The aim point
    // jumps within 10 of its own position on each axis.
    if (g.netted) {
        struggleInNet(s, true);
        s.aimAt(g.x + unitRand() * 20.0f - 10.0f, g.y + unitRand() * 20.0f - 10.0f);
    }
    s.queue(g);
}

void updateLionAI(Gladiator& g) {
    const std::int64_t t = now();
    // The lion drops its target after 3500 and takes the nearest enemy again, so it can switch
    // between opponents. The new pick also sets AIS_APPROACH, which cuts short a retreat in
    // progress.
    if (g.retargetTime != 0 && g.retargetTime < t) g.aiTarget = -1;
    if (checkTarget(g)) g.retargetTime = t + 3500;
    Sample s;

    switch (g.aiState) {
    case AIS_APPROACH:
        readTarget(g);
        if (inReach(g, false)) {
            g.aiState = AIS_ENGAGE;
        } else {
            moveToward(g, s, true);
            s.run = true;
        }
        break;
    case AIS_ENGAGE:
        readTarget(g);
        s.aimAt(g.aiTargetX, g.aiTargetY);
        // The threshold is drawn anew each step, so the retreat grows likelier with the count:
        // never at 3 or fewer attacks, certain from 8. A chained lion does not retreat.
        if (rnd(3, 7) < g.attackCount && !g.chained) {
            g.aiState = AIS_SAFE_SPOT;
            const SafeLocation safe = findSafeLocation(g.myID);
            g.aiTargetX = safe.x;
            g.aiTargetY = safe.y;
            g.attackCount = 0;
            return;
        }
        if (!inReach(g, false)) {
            g.aiState = AIS_APPROACH;
            break;
        }
        s.left = g.x - 1.0f > g.aiTargetX;
        s.right = g.aiTargetX > g.x + 1.0f;
        // Vertical steps are allowed only on some draws, so the lion closes in mostly sideways.
        if (rnd(0, 10) > 5 && std::fabs(g.aiTargetY - g.y) > 5.0f) {
            s.up = g.y - 1.0f > g.aiTargetY;
            s.down = g.aiTargetY > g.y + 1.0f;
        }
        s.attack = true;
        break;
    case AIS_SAFE_SPOT:
        // Until here the target point holds the safe place, which is why this case does not call
        // readTarget. On arrival the target is dropped and the next step hunts the nearest enemy.
        if (targetInOwnBox(g)) {
            g.aiState = AIS_APPROACH;
            g.aiTarget = -1;
        } else {
            moveToward(g, s, true);
            s.run = true;
        }
        break;
    default:
        break;
    }
    g.queueInput(s.left, s.right, s.up, s.down, s.tx, s.ty, s.run, s.attack, false, false, false, false);
}

void updateBossAI(Gladiator& g) {
    const std::int64_t t = now();
    checkTarget(g);
    Sample s;

    switch (g.aiState) {
    case AIS_APPROACH:
        readTarget(g);
        if (inReach(g, false)) {
            g.aiState = AIS_ENGAGE;
        } else {
            moveToward(g, s, true);
            s.run = true;
        }
        break;
    case AIS_ENGAGE: {
        readTarget(g);
        s.aimAt(g.aiTargetX, g.aiTargetY);
        if (!inReach(g, false)) {
            g.aiState = AIS_APPROACH;
            break;
        }
        moveToward(g, s, false);
        // The limit is drawn again each step: up to 3 attacks always continue, 8 or more always
        // stop. The draw after that picks a guard for 4 to 7, a pause or throw from 8, and a roll
        // below 4.
        if (g.attackCount < rnd(4, 8)) {
            s.attack = true;
            break;
        }
        g.attackCount = 0;
        const int r = rnd(0, 10);
        if (r >= 4 && r <= 7) {
            g.aiState = AIS_RECOVER;
            s.defend = true;
            s.attack = s.roll = false;
        } else if (r >= 8) {
            s.attack = s.roll = s.defend = false;
            readTarget(g);
            s.throwHeld = rnd(0, 10) > 5;
        } else {
            rollAround(g, s);
            s.roll = true;
            s.attack = false;
            if (rnd(0, 10) > 5) g.aiState = AIS_RECOVER;
        }
        break;
    }
    case AIS_RECOVER:
        if (getAttackHitState(g.aiTarget, g.myID) == 0 || g.defendUntil < t) {
            // When the guard ends the boss either runs away from its target and approaches again,
            // or guards on. The longer defendUntil counts only while the target's attack state is
            // non-zero; at zero this choice is drawn again on the next step.
            if (rnd(0, 10) < 5) {
                readTarget(g);
                s.run = true;
                moveAway(g, s);
                g.aiState = AIS_APPROACH;
                if (rnd(0, 10) > 7) s.roll = true;
            } else {
                g.defendUntil = t + 500;
                readTarget(g);
                s.defend = true;
                s.aimAt(g.aiTargetX, g.aiTargetY);
            }
        } else {
            readTarget(g);
            s.defend = true;
            s.aimAt(g.aiTargetX, g.aiTargetY);
        }
        break;
    case AIS_SAFE_SPOT:
        if (targetInOwnBox(g)) {
            if (g.safeSpotTime < t) {
                const SafeLocation safe = findSafeLocation(g.myID);
                g.aiTargetX = safe.x;
                g.aiTargetY = safe.y;
                if (targetInOwnBox(g)) {
                    g.safeSpotTime = t + 1000 + rnd(-500, 500);
                    return;
                }
            }
        } else {
            moveToward(g, s, false);
            s.run = true;
        }
        break;
    default:
        break;
    }

    if (g.currentState != GLAD_ROLLING && g.currentState != GLAD_DEFENDING && g.reactionTime < t) {
        const int e = findEnemyInReach(g.myID);
        // Unlike in updateAttackAI, the chance has no floor: meditation 0.3 gives about 30 percent
        // and 0 gives none. The wait is set only on success, so a failed draw is repeated on the
        // next step while the threat lasts.
        if (isThreat(e) && static_cast<float>(rnd(0, 100)) < g.meditation * 100.0f) {
            g.reactionTime = t + 1550;
            const Gladiator* enemy = fighter(e);
            g.aiTargetX = enemy ? enemy->x : 0.0f;
            g.aiTargetY = enemy ? enemy->y : 0.0f;
            if (rnd(0, 10) < 3) {
                if (rnd(0, 10) < 5)
                    s.right = true;
                else
                    s.left = true;
                if (rnd(0, 10) < 5)
                    s.up = true;
                else
                    s.down = true;
                s.run = s.roll = true;
            } else {
                s.defend = true;
                s.aimAt(g.aiTargetX, g.aiTargetY);
                g.aiState = AIS_RECOVER;
                g.aiTarget = e;
                g.defendUntil = t + 500;
            }
        }
    }

    // With meditation of 0.5 or less the boss does not answer, and counterTarget stays set.
    if (g.counterTarget >= 0 && g.meditation > 0.5f) counterAttack(g, s);
    if (g.willYield && g.HP < g.maxHP * 0.1f) s.surrender = true;
    s.queue(g);
}
