// Blows and their ends: weapon damage, armour that absorbs, wears, breaks or
// is knocked away, bleeding, berserk and yielding, dismemberment and death,
// surrender and victory.
#include <cmath>
#include <iostream>
#include <string>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/CollisionReturn.h"
#include "battle/ItemDropManager.h"
#include "combat/Gladiator.h"
#include "ui/UIKey.h"
#include "combat/GladiatorAI.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "ludus/Actor.h"
#include "platform/Random.h"

namespace {
// Card types whose effects act here.
constexpr int CARD_WEAPON_STEWARD = 0;
constexpr int CARD_BALANCE = 1;
constexpr int CARD_ARMOR_STEWARDSHIP = 7;
constexpr int CARD_CURSE_OF_MYSTICAE = 10;
constexpr int CARD_SERRATED_POISON_BLADE = 21;
constexpr int CARD_POISON_BLADE = 22;
constexpr int CARD_BLEED_RESIST = 23;
constexpr int CARD_HELM_BREAKER = 27;
constexpr int CARD_WILD_ANIMAL_1 = 29;
constexpr int CARD_RIPOSTE = 33;
constexpr int CARD_WEAPON_MASTER = 34;
constexpr int CARD_DUAL_WIELD_MASTER = 35;
constexpr int CARD_SHIELD_STEWARD = 40;
constexpr int CARD_EQUIPMENT_STEWARD = 41;

// The pointed sticks, whose kills the ledger counts.
constexpr int WOODEN_SWORD = 99;
constexpr int WOODEN_STAFF = 132;
constexpr int WEAPON_CLASS_POLE = 4;

const ALLEGRO_COLOR SPEECH_RED{0.9f, 0.1f, 0.1f, 1.0f};
const ALLEGRO_COLOR DAMAGE_RED{0.8f, 0.2f, 0.2f, 1.0f};

const char* const SURRENDER_LINES[10] = {
    "You have bested me.",
    "You are my better.",
    "You are superior.",
    "I am inferior.",
    "I humbly submit my life.",
    "In Jupiter's Name, I submit",
    "Spare me!",
    "You have won!",
    "I Surrender",
    "I am ashamed - I submit",
};

bool inBattle() {
    return gameFlow.state == GS_BATTLE;
}
bool isPoly(int poly) {
    return poly >= 0 && poly < MAX_POLY_TYPES;
}
bool isLayer(int layer) {
    return layer >= 0 && layer < MAX_LAYERS;
}
int clampi(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}
// An id outside the valid range gives null, so callers test the result before they read through
// it.
Gladiator* gladiatorAt(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}
// The count stands for the strength of the reaction: hurt() asks for 1, 5 or 15 calls as blows
// grow heavier, and a count of zero or less does nothing.
void crowdRoar(int times) {
    for (int k = 0; k < times; k++)
        soundManager.crowdReaction();
}
void countStat(int slot) {
    stats.increment(1.0f, slot, false);
}
// Shields and weapons are left out on purpose here, because damageEquipment() gives them steward
// cards of their own.
bool isArmourType(int type) {
    return type == EQTYPE_ARMOUR || type == EQTYPE_HELM || type == EQTYPE_PAULDRON || type == EQTYPE_GREAVES;
}
} // namespace

// Builds the strength of a blow in steps that compound: flat sums first, then card, staff and
// state factors, each working on the result so far. Moving a flat bonus below a factor would
// change the balance. An id of -1 means a blow without a weapon and gives only the two bonuses,
// with no factor applied, while EQUIPMENT_NONE or an invalid id gives 0.
float Gladiator::getAttackPotency(int equipmentID) {
    if (equipmentID == -1) return temperamentAttackBonus + attackBonus;
    if (!isEquipmentId(equipmentID) || equipmentID == EQUIPMENT_NONE) return 0.0f;
    const int p = equipment[equipmentID].potency;
    float c = static_cast<float>(p) + attackBonus;
    if (myID == controlledGladiatorID && fightingStyle == STYLE_THRAEX) c += p * 0.25f;
    float r = weaponLvl + c + temperamentAttackBonus;
    // The division is done on integers before the cast, so a potency of 22 adds 5, not 5.5.
    if (techniques[TRAIN_BLADE_CONTROL]) r += static_cast<float>(p / 4);

    const std::int64_t now = gameFlow.gameTime;
    // Counts only in battle and for less than 500 ms after rollTime. One card adds five times r,
    // which makes the blow six times as strong; two cards make it eleven times as strong.
    if (int n = countCards(CARD_BALANCE); n > 0 && inBattle() && now - rollTime < 500) r += n * 5 * r;
    // This one multiplies instead of adding, so one card gives five times r and two give ten. The
    // count test matters, since a factor of zero cards would wipe out the blow.
    if (int n = countCards(CARD_CURSE_OF_MYSTICAE); n > 0) r *= n * 5;
    if (int n = countCards(CARD_WILD_ANIMAL_1); n > 0 && HP < maxHP * 0.5f) r += n * r * 0.5f;
    if (int n = countCards(CARD_RIPOSTE); n > 0 && now < riposteUntil) r += n * r * 0.5f;
    if (int n = countCards(CARD_WEAPON_MASTER); n > 0) r += n * r * 0.35f;
    if (owner == localPlayerID && staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_ANATOMY)) r *= 1.25f;
    if (int n = countCards(CARD_DUAL_WIELD_MASTER);
        n > 0 && primaryWeaponID != EQUIPMENT_NONE && secondWeaponID != EQUIPMENT_NONE)
        r += n * r * 0.5f;

    // The two halvings are independent, so a netted gladiator that is also rolling strikes at a
    // quarter.
    if (netted) r *= 0.5f;
    if (currentState == GLAD_ROLLING) r *= 0.5f;
    // This is where a critical hit takes effect: checkCrit() sets attackPotency to 10, and outside
    // battle the factor is ignored.
    if (inBattle()) r *= attackPotency;
    return r;
}

// Gives the defence of one slot, not of the whole body. An empty slot is valid input: a hand still
// yields defenseLvl, and the shield hand also yields the temperament and defence bonuses, while an
// empty body slot yields 0. An invalid slot yields 0 as well.
float Gladiator::getDefense(int slot) {
    if (!isEquipmentSlot(slot)) return 0.0f;
    float r = slot == SLOT_SHIELD_HAND ? temperamentDefenceBonus + defenceBonus : 0.0f;
    const int id = getEquipmentIDInSlot(slot);
    const bool held = id != EQUIPMENT_NONE && isEquipmentId(id);
    if (held) r += static_cast<float>(equipment[id].defense);

    // Applied before the hand bonuses below, so the card raises the piece and the shield-hand
    // bonuses but not defenseLvl. With r at 20 and one card the result is 30.
    if (int n = countCards(CARD_WILD_ANIMAL_1); n > 0 && HP < maxHP * 0.5f) {
        std::cout << "CID_WILD_ANIMAL_1 EFFECTIVE:  defense (incoming):" << r << " ";
        r += n * r * 0.5f;
        std::cout << " defense (outgoing):" << r << "\n";
    }
    if (slot == SLOT_WEAPON_HAND || slot == SLOT_SHIELD_HAND) {
        r += defenseLvl;
        // The held test has to come before the table is read, because id may not be a valid index
        // when the hand is empty. A shield with defence 22 adds 5, the quarter being cut to a
        // whole number.
        if (techniques[TRAIN_SHEILD_CONTROL] && held && equipment[id].type == EQTYPE_SHIELD)
            r += static_cast<float>(equipment[id].defense / 4);
    }
    return r;
}

// Criticals come from a countdown and not from a roll per blow. Each call uses up one step, so
// callers should ask once per blow; with the counter at 10, ten calls fail and the eleventh
// succeeds. Success draws a new countdown, whose upper bound is 75 instead of 100 once anatomy is
// researched, and leaves its effect in attackPotency for getAttackPotency().
bool Gladiator::checkCrit() {
    if (!techniques[TRAIN_CRIT]) return false;
    criticalCountDown--;
    if (criticalCountDown >= 0) return false;
    const int bound = clampi(staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_ANATOMY) ? 75 : 100, 15, 100);
    criticalCountDown = util.randomRange(10, bound);
    attackPotency = 10.0f;
    std::cout << name << " ::checkCrit() SUCCESS::: criticalCountDown=" << criticalCountDown
              << "  attackPotency: " << 10 << "\n";
    return true;
}

// Splits a body blow into equal shares, sends one to each of the three slots through
// damageEquipment(), and adds up what the slots let through.
int Gladiator::absorbBodyHit(const CollisionReturn& hit, int damage, int slotA, int slotB, int slotC) {
    const int slots[3] = {slotA, slotB, slotC};
    // Starting at one keeps the divisor above zero. Each filled slot makes the shares smaller: 30
    // damage with two pieces worn gives k = 3 and a share of 10.
    int k = 1;
    for (int slot : slots) {
        // An invalid slot hands back the whole damage before any piece has been worn down, which
        // is why the counting loop is finished before the damage loop starts.
        if (!isEquipmentSlot(slot)) return damage;
        if (equipmentSlots[slot] != noneInstance) k++;
    }
    int through = 0;
    for (int slot : slots)
        through += damageEquipment(hit, damage / k, slot);
    return through;
}

// With both hands filled each piece takes half, rounded down, so 25 damage becomes 12 and 12. A
// single held piece faces the full amount, and with both hands empty nothing is passed on.
int Gladiator::absorbHandsHit(const CollisionReturn& hit, int damage) {
    const bool weaponHand = equipmentSlots[SLOT_WEAPON_HAND] != noneInstance;
    const bool shieldHand = equipmentSlots[SLOT_SHIELD_HAND] != noneInstance;
    if (weaponHand && shieldHand)
        return damageEquipment(hit, damage / 2, SLOT_WEAPON_HAND) +
               damageEquipment(hit, damage / 2, SLOT_SHIELD_HAND);
    int through = 0;
    if (weaponHand) through += damageEquipment(hit, damage, SLOT_WEAPON_HAND);
    if (shieldHand) through += damageEquipment(hit, damage, SLOT_SHIELD_HAND);
    return through;
}

// Runs one blow against the piece in a slot and returns the damage that gets past it. The steps
// are sparks, a chance to lose a held piece, wear, and breaking. An empty slot, or one still
// inside its hit guard, absorbs nothing and returns the damage unchanged; an instance with an
// invalid equipment id returns 0.
int Gladiator::damageEquipment(const CollisionReturn& hit, int damage, int slot) {
    const std::uint32_t now = gameFlow.gameTime;
    if (!isEquipmentSlot(slot) || equipmentSlots[slot] == noneInstance ||
        static_cast<std::int64_t>(now) < slotHitGuardUntil[slot])
        return damage;
    const int instance = equipmentSlots[slot];
    const int id = isEquipmentInstance(instance) ? equipmentInstance[instance].equipmentID : -1;
    if (!isEquipmentId(id)) {
        std::cout << "ERROR:   eID=" << id << " \n";
        return 0;
    }
    // The shared table entry describes the kind of piece; the wear belongs to the instance, so
    // only equipmentInstance is written to below.
    const Equipment& piece = equipment[id];
    const bool mainTouched = isPoly(piece.hitPoly) && hit.polyHit[piece.hitPoly];
    const bool altTouched = isPoly(piece.altHitPoly) && hit.polyHit[piece.altHitPoly];

    // When both zones were touched the alternative one wins, and -1 means that neither was, so
    // hitPoint is not read.
    const int sparkPoly = altTouched ? piece.altHitPoly : mainTouched ? piece.hitPoly : -1;
    if (sparkPoly != -1 && polyOn[sparkPoly] && (piece.material == 1 || piece.material == 3)) {
        // One spark for each ten points of damage, held between 2 and 10: a blow of 45 gives 4, a
        // blow of 5 still gives 2.
        const float* at = hit.hitPoint[sparkPoly];
        particleManager.spawnSparks(clampi(damage / 10, 2, 10), static_cast<int>(at[0]),
                                    static_cast<int>(at[1]), static_cast<int>(at[2]));
    }

    // The pointer in the hit is preferred and the id is the fallback. Both can fail, so attacker
    // is tested again at each later use.
    Gladiator* attacker = hit.attacker ? hit.attacker : gladiatorAt(hit.attackerID);
    const bool inHand = id == primaryWeaponID || id == secondWeaponID || id == defenceItemID;
    // Only a piece in use in the hands that was itself touched can be knocked away. Bosses, and
    // gladiators whose meditation has reached 0.7, keep their grip.
    if (attacker && creatureType != CREATURE_BOSS && meditation < 0.7f && inHand &&
        (mainTouched || altTouched)) {
        // The chance of losing the piece falls as defenseLvl rises: level 5 gives 12, and from
        // level 15 on it stays at 2. A matching disarm technique of the attacker adds 10, the
        // strap and being the controlled gladiator each take 10 away. Level 5 against a disarmer
        // is 22, or 12 when controlled.
        int e = defenseLvl < 15.0f ? static_cast<int>(15.0f - defenseLvl + 2.0f) : 2;
        if (piece.type == EQTYPE_WEAPON && attacker->techniques[TRAIN_DISARM_WEAPON]) e += 10;
        if (piece.type == EQTYPE_SHIELD && attacker->techniques[TRAIN_DISARM_SHEILD]) e += 10;
        if (techniques[TRAIN_STRAP]) e -= 10;
        if (myID == controlledGladiatorID) e -= 10;
        // The floor of 1 keeps a small chance alive when the deductions would take the value to
        // zero or below.
        e = clampi(e, 1, 100);
        if (e >= util.randomRange(0, 100)) {
            crowdRoar(15);
            // Mirrors the attacker's position through this gladiator, so the piece flies away from
            // the attacker: standing at 100 with the attacker at 80 gives a target of 120. These
            // throw fields are filled in before doThrow() is called.
            throwTargetX = 2.0f * x - attacker->x;
            throwTargetY = 2.0f * y - attacker->y;
            throwSlot = slot;
            throwParticle = piece.particle;
            netReleased = false;
            releaseX = x;
            releaseY = y;
            releaseZ = 20.0f;
            // Heavier pieces fly slower; a weight of 30 gives a speed of 140.
            throwSpeed = 200.0f - piece.weight * 2.0f;
            doThrow();
        }
    }

    const int d = static_cast<int>(getDefense(slot));
    // The part of the wear that steward cards hold back. The general equipment card comes last and
    // replaces the value of a specific card instead of adding to it. With d at 12, one card gives
    // 6 and halves the wear, and two cards cancel it.
    int h = 0;
    if (int n = countCards(CARD_ARMOR_STEWARDSHIP); n > 0 && isArmourType(piece.type))
        h = static_cast<int>(n * d * 0.5f);
    if (int n = countCards(CARD_SHIELD_STEWARD); n > 0 && piece.type == EQTYPE_SHIELD)
        h = static_cast<int>(n * d * 0.5f);
    if (int n = countCards(CARD_WEAPON_STEWARD); n > 0 && piece.type == EQTYPE_WEAPON)
        h = static_cast<int>(n * d * 0.5f);
    if (int n = countCards(CARD_EQUIPMENT_STEWARD); n > 0) h = static_cast<int>(n * d * 0.5f);
    int& durability = equipmentInstance[instance].durability;
    // The helm breaker card wears the helm in addition to the normal wear below: 10 damage with
    // one card costs 300 durability. It does not change the damage that reaches the wearer.
    if (piece.type == EQTYPE_HELM && attacker)
        if (int n = attacker->countCards(CARD_HELM_BREAKER); n > 0) durability -= damage * n * 30;
    // Damage and wear are separate sums. With d at 12, a blow of 30 lets 18 through and a blow of
    // 8 lets none through, but both cost the piece d - h durability, whatever the force of the
    // blow.
    const int result = damage > d ? damage - d : 0;
    durability -= d - h;

    // The chunks and the sound go first, while the instance still belongs to the slot; after that
    // it is taken off and given back to the pool.
    if (durability < 1) {
        particleManager.spawnEquipmentChunks(x, y, 0.0f, instance, direction, animationID,
                                             static_cast<int>(currentFrame), piece.layers[0]);
        soundManager.equip(myID, static_cast<SoundKind>(piece.soundMaterial), SND_BREAK);
        freeEquipmentInstance(unequipSlot(slot));
    }

    // Set after each blow that reached the piece, so one swing touching it over several frames
    // does not wear it each time. The controlled gladiator has a guard length of its own.
    slotHitGuardUntil[slot] =
        static_cast<int>(now) + (myID == controlledGladiatorID ? hitGuardControlled : hitGuardOther);
    return result;
}

// A new bleeding replaces the one under way; ticks and damage do not add up. A single bleed resist
// card both refuses the new bleeding and clears the old one.
void Gladiator::setBleeding(int ticks, int damage, int interval) {
    if (countCards(CARD_BLEED_RESIST) > 0) {
        nextBleedTime = 0;
        bleedTicks = 0;
        bleedDamage = 0;
    } else {
        nextBleedTime = static_cast<std::int64_t>(gameFlow.gameTime) + interval;
        bleedTicks = ticks;
        bleedDamage = damage;
    }
    bleedInterval = interval;
}

// Takes a blow that has already passed the armour. It reacts with sounds and text, may turn the
// blow into a surrender, then subtracts health and ends in kill() or in possible bleeding. Dead,
// dying and rolling gladiators ignore it, which also keeps one death from being counted twice. The
// attacker id has to be valid even for self-inflicted harm, where the gladiator's own id is
// passed.
void Gladiator::hurt(int amount, int bodyPart, int attackerID) {
    if (currentState == GLAD_DEAD || currentState == GLAD_DYING || currentState == GLAD_ROLLING) return;
    if (!isGladiatorId(attackerID)) return;
    // In battle, the blink after a blow is a span in which further blows are dropped; outside
    // battle this guard does not apply.
    if (inBattle() && !hurtBlinkDone) return;
    const std::uint32_t now = gameFlow.gameTime;
    const bool controlled = myID == controlledGladiatorID;

    hitsTaken++;
    // Bleeding and hard landings hurt the gladiator by its own hand: that names
    // no enemy, and a gladiator must never make itself its own target.
    if (attackerID != myID) aiTarget = counterTarget = attackerID;

    if (amount <= 10) {
        soundManager.glad(myID, SND_HURT_SMALL);
        if (inBattle()) crowdRoar(1);
        soundManager.gladGeneric(myID, SND_HIT_SMALL);
    } else if (amount <= 25) {
        soundManager.glad(myID, SND_HURT_MEDIUM);
        if (inBattle()) crowdRoar(5);
        soundManager.gladGeneric(myID, SND_HIT_MEDIUM);
    } else {
        soundManager.glad(myID, SND_HURT_LARGE);
        if (inBattle()) crowdRoar(15);
        soundManager.gladGeneric(myID, SND_HIT_MEDIUM);
    }

    lastSaid.clear();
    say("-" + std::to_string(amount), DAMAGE_RED);

    // Looks for the blow that would carry health from above a tenth to below it without killing.
    // With maxHP 200 and HP 50, a blow of 35 leaves 15 and qualifies, while one of 60 kills and
    // does not. Berserk is tried first, and a gladiator already berserk can go on to the yield
    // branch.
    if (!gameFlow.isLudusState()) {
        const float tenth = maxHP * 0.1f;
        const float after = HP - static_cast<float>(amount);
        if (HP > tenth && after > 0.0f && after < tenth) {
            if (techniques[TRAIN_BERSERK] && !berserk) {
                say("BERSERK!", SPEECH_RED);
                berserk = true;
            } else if (techniques[TRAIN_YEILD]) {
                // The blow is replaced: health stops at exactly a tenth and the method returns
                // before anything is subtracted. Since the test above needs HP strictly above a
                // tenth, the next blow from this level cannot trigger it again.
                HP = tenth;
                surender();
                return;
            }
        }
        // Opens the span that the guard at the top checks. Clearing nextBlinkToggle lets draw()
        // change the blink phase on its next pass.
        hurtBlinkDone = false;
        hurtBlinkUntil = static_cast<int>(now) + (controlled ? hitGuardControlled : hitGuardOther);
        nextBlinkToggle = 0;
    }

    Gladiator* attacker = gladiatorAt(attackerID);
    const bool otherAttacker = attacker && attackerID != myID;
    // Takes 35 percent off a blow from an attacker with a pole weapon in the weapon hand, so 40
    // becomes 26. The sounds, the floating number and the yield test above have already used the
    // full amount; the health loss and the bleeding below use the reduced one.
    if (techniques[TRAIN_SPEAR_DEFENSE] && otherAttacker) {
        const int weapon = attacker->getEquipmentIDInSlot(SLOT_WEAPON_HAND);
        if (isEquipmentId(weapon) && equipment[weapon].weaponClass == WEAPON_CLASS_POLE)
            amount = static_cast<int>(amount - amount * 0.35f);
    }
    // The curse card is paid for here: the first blow cuts health down to half before its own
    // damage is taken off. With maxHP 200 and HP 180, a blow of 20 leaves 80.
    if (countCards(CARD_CURSE_OF_MYSTICAE) > 0 && HP > maxHP * 0.5f) HP = maxHP * 0.5f;

    HP -= static_cast<float>(amount);

    if (HP <= 0.0f) {
        crowdRoar(15);
        HP = 0.0f;
        // The kill statistics below are for enemies of the local player only; the lion count just
        // after this does not ask who owned the victim.
        const bool theirs = owner != localPlayerID;
        if (attacker && attacker->creatureType == CREATURE_LION && attacker->owner == localPlayerID)
            countStat(STAT_MEN_KILLED_BY_YOUR_LION);
        if (theirs) {
            if (netted) {
                std::cout << " DUDe KILLED IN A NET. YAY.\n";
                countStat(STAT_MEN_KILLED_IN_NETS);
            }
            if (chained) {
                std::cout << " DUDe KILLED IN A CHAIN. YAY.\n";
                countStat(STAT_MEN_KILLED_IN_CHAINS);
            }
            // Only an attacker still in play is credited, because the killing blow can land after
            // its attacker has gone inactive.
            if (attacker && attacker->active) attacker->killsThisBattle++;
            if (attacker) {
                const int a = attacker->getEquipmentIDInSlot(SLOT_WEAPON_HAND);
                const int b = attacker->getEquipmentIDInSlot(SLOT_SHIELD_HAND);
                if (a == WOODEN_SWORD || a == WOODEN_STAFF || b == WOODEN_SWORD || b == WOODEN_STAFF) {
                    countStat(STAT_WOOD_KILLS);
                    std::cout << " DUDe KILLED WITH A FUCKING POINTED STICK. YAY.\n\n\n\n\n";
                }
            }
        }
        if (techniques[TRAIN_DISMEMBERMENT] || util.randomRange(0, 10) <= 2) {
            if (theirs) countStat(STAT_DISMEMBERMENTS);
            // The struck zone chooses the limb that is lost. A zone without a limb of its own,
            // such as the torso, rolls for one instead: below 2 the head, below 4 the left leg,
            // and so on, with 8 and above giving the right arm.
            switch (bodyPart) {
            case POLY_LEFT_LEG:
                kill(ANIM_LOSE_LEG_LEFT);
                break;
            case POLY_RIGHT_LEG:
                kill(ANIM_LOSE_LEG_RIGHT);
                break;
            case POLY_LEFT_ARM:
                kill(ANIM_LOSE_ARM_LEFT);
                break;
            case POLY_RIGHT_ARM:
                kill(ANIM_LOSE_ARM_RIGHT);
                break;
            case POLY_HEAD:
                kill(ANIM_DECAPITATE);
                if (theirs) countStat(STAT_DECAPITATIONS);
                break;
            default: {
                const int r = util.randomRange(0, 10);
                kill(r < 2   ? ANIM_DECAPITATE
                     : r < 4 ? ANIM_LOSE_LEG_LEFT
                     : r < 6 ? ANIM_LOSE_LEG_RIGHT
                     : r < 8 ? ANIM_LOSE_ARM_LEFT
                             : ANIM_LOSE_ARM_RIGHT);
                break;
            }
            }
        } else {
            kill(ANIM_DIE_GENERIC);
        }
        // Death ends the method here, so no bleeding is started on a gladiator that is already
        // dying.
        return;
    }

    // Bleeding scales with the card count in both ticks and damage: a blow of 20 with two poison
    // cards gives 6 ticks of 10, one each 500 ms. If the attacker has both kinds of card, the
    // serrated one stands, since setBleeding() overwrites.
    if (otherAttacker) {
        if (int n = attacker->countCards(CARD_POISON_BLADE); n > 0)
            setBleeding(3 * n, static_cast<int>(amount * 0.25f * n), 500);
        if (int n = attacker->countCards(CARD_SERRATED_POISON_BLADE); n > 0)
            setBleeding(7 * n, static_cast<int>(amount * 0.25f * n), 1750);
    }
}

// Starts the dying and plays its animation; die() and finishDeath() hold the later stages. The
// training, healing and blink fields are cleared even when the gladiator is already dying, and
// only the part after the state test is limited to the first call.
void Gladiator::kill(int deathAnimation) {
    highlighted = false;
    currentTraining = TASK_NONE;
    trainingElapsed = trainingDuration = 0;
    currentHealing = TASK_NONE;
    healingElapsed = healingDuration = 0;
    healCost = 0;
    hurtBlinkDone = true;
    hurtBlinkUntil = 0;
    alpha = 1.0f;
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD) return;

    int anim = deathAnimation;
    float startFrame = 0.0f;
    // A body already off its feet skips the opening of the generic death and starts at frame 4,
    // whatever animation was asked for.
    if (currentState == GLAD_ROLLING || currentState == GLAD_THROWN) {
        anim = ANIM_DIE_GENERIC;
        startFrame = 4.0f;
    }
    detachRope();
    // The lost-limb animations exist only facing down.
    if (anim >= ANIM_LOSE_LEG_RIGHT && anim <= ANIM_LOSE_ARM_LEFT) direction = DIR_DOWN;
    // Comes last so that it overrides the choices above: the player character has only the generic
    // death, facing down.
    if (isPlayerCharacter) {
        direction = DIR_DOWN;
        anim = ANIM_DIE_GENERIC;
    }

    currentState = GLAD_DYING;
    aiState = AIS_DYING;
    setAnimation(anim, false, startFrame, -1.0f);
    std::cout << name << " kill() - animation: " << gladiatorAnimationName(animationID)
              << "   state: " << gladiatorStateName(currentState) << "   (should be glad_dying)!\n";
    soundManager.glad(myID, SND_DIE);
}

// Turns a dying gladiator into a corpse: the hand pieces fall, the cards are settled, the body is
// printed into the ground and the live sprite begins to fade. The weapons have to go first, or
// they would be printed into the ground along with the body.
void Gladiator::die() {
    highlighted = false;
    if (currentState == GLAD_DEAD) return;
    dropWeaponsOnDeath();
    if (owner == localPlayerID) {
        // On the easier settings a fallen man's cards go back to the deck; from 0.6 on they are lost.
        if (userState.difficulty < 0.6f)
            gameFlow.discardGladiatorCards(myID);
        else
            gameFlow.unmountGladiatorCards(myID);
    }

    if (groundBitmap && !gameFlow.isLudusState()) {
        // The hand pieces have just been taken off, so the cell must be composed again although
        // the frame number is the same; without the flag renderFrame() would return early.
        forceRender = true;
        renderFrame();
        if (renderBMP) {
            drawPendingFootprints(); // the ground takes its marks in the order they came
            ALLEGRO_BITMAP* previous = al_get_target_bitmap();
            al_set_target_bitmap(groundBitmap);
            al_draw_bitmap(renderBMP, static_cast<float>(static_cast<int>(x) - 64),
                           static_cast<float>(static_cast<int>(y) - 64), 0);
            restoreTarget(previous);
        }
        // The corpse now lies in the ground; the live sprite stops showing layer 3.
        layerOn[3] = false;
        // Composes the cell once more without layer 3, so that the fading sprite does not show it
        // on top of the printed corpse.
        forceRender = true;
        renderFrame();
    }

    // draw() multiplies the sprite by alpha while the state is dying or dead, so the live copy
    // fades over 3.5 seconds and leaves only the print in the ground.
    fadeAni.startWithTarget(&alpha, 1.0f, 0.0f, 3500, false);
    setStateUnlessThrown(GLAD_DEAD);
    aiState = AIS_DEAD;

    // The bond is held on both sides, so the actor's link is cleared together with the gladiator's
    // own. For the legate and the magistrate the statistic is set to -1 too.
    if (isActorId(patron)) {
        if (actors[patron] && actors[patron]->active) actors[patron]->patronGladiator = -1;
        if (patron == ACTOR_LEGATE) stats.set(-1.0f, STAT_LEGATE_PATRONAGE);
        if (patron == ACTOR_MAGISTRATE) stats.set(-1.0f, STAT_MAGISTRATE_PATRONAGE);
    }
    patron = -1;
}

// Takes off what is still worn before the gladiator leaves play and is marked for collection.
void Gladiator::finishDeath() {
    unequipAll();
    HP = 0.0f;
    active = false;
    inPlay = false;
    canBeGarbageCollected = true;
}

// A request that can be refused: the player character refuses, and so does a gladiator without the
// humility technique. Callers cannot tell from a return value and have to look at the state. The
// test for an existing surrender keeps the statistic and the temperament loss from being applied
// twice.
void Gladiator::surender() {
    const bool controlled = myID == controlledGladiatorID;
    if (isPlayerCharacter) {
        if (controlled) say("Fuck You!", SPEECH_RED);
        return;
    }
    if (!techniques[TRAIN_HUMILITY]) {
        if (controlled) say("I am invincible!", SPEECH_RED);
        return;
    }
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD || currentState == GLAD_SURRENDER) return;

    direction = DIR_DOWN;
    // The clamp keeps the index inside the ten lines should the random range include its upper
    // end.
    say(SURRENDER_LINES[clampi(util.randomRange(0, 10), 0, 9)], SPEECH_RED);
    // Giving up costs three steps of temperament unless the educator has researched psychology.
    if (!staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_PSYCHOLOGY))
        for (int k = 0; k < 3; k++)
            changeTemperament(-1.0f);

    setStateUnlessThrown(GLAD_SURRENDER);
    aiState = AIS_SURRENDERED;
    setAnimation(ANIM_SURRENDER1, false);
    if (owner == localPlayerID) countStat(STAT_SURRENDERS);
}

void Gladiator::victory() {
    // Leaves gladiators that are busy, falling or flying as they are, and then no win is counted.
    // The middle test relies on the order of the state values from GLAD_DYING to GLAD_THROWING, so
    // a state inserted there is excluded too.
    if (currentState == GLAD_ATTACKING || currentState == GLAD_ROLLING ||
        (currentState >= GLAD_DYING && currentState <= GLAD_THROWING) || currentState == GLAD_THROWING_NET)
        return;
    battlesWon++;
    direction = DIR_DOWN;
    setStateUnlessThrown(GLAD_VICTORY);
    aiState = AIS_VICTORY;
    if (netted) {
        escapeCount = 0;
        breakFreeOfNet();
    }
    setAnimation(ANIM_VICTORY1, true);
}

void Gladiator::dropWeaponsOnDeath() {
    // Both hands are judged before either is emptied: emptying the weapon hand
    // changes which piece counts as the defence item.
    const bool dropWeapon =
        primaryWeaponID != EQUIPMENT_NONE && equipmentSlots[SLOT_WEAPON_HAND] != noneInstance;
    const bool dropShield =
        defenceItemID != EQUIPMENT_NONE && equipmentSlots[SLOT_SHIELD_HAND] != noneInstance;
    const int hands[2] = {dropWeapon ? SLOT_WEAPON_HAND : -1, dropShield ? SLOT_SHIELD_HAND : -1};
    // The rendered frame can lie outside the table, so it is brought into range before it is used
    // as an index.
    const int frame = clampi(static_cast<int>(lastRenderedFrame), 0, MAX_FRAMES - 1);
    const bool framesKnown =
        direction >= 0 && direction < MAX_DIRS && animationID >= 0 && animationID < MAX_ANIMATIONS;
    for (int slot : hands) {
        if (slot < 0) continue;
        const int instance = equipmentSlots[slot];
        if (instance == noneInstance || !isEquipmentInstance(instance)) continue;
        const int id = equipmentInstance[instance].equipmentID;
        bool dropped = false;
        if (isEquipmentId(id) && framesKnown) {
            const Equipment& piece = equipment[id];
            // A piece held in its second choice slot shows through its second layer set.
            const bool alt =
                piece.slots[0] == -1 && piece.choiceSlots[1] == slot && piece.choiceSlots[0] != slot;
            const int* set = alt ? piece.altLayers : piece.layers;
            const Animation2& frames = atlas.gladiatorAnims[direction][animationID];
            // Takes the first of the piece's two layers that has a picture in this frame. If
            // neither has one, nothing can be shown on the floor and the piece counts as not
            // dropped.
            int layer = -1;
            if (isLayer(set[0]) && frames.frames.has(frame, set[0]))
                layer = set[0];
            else if (isLayer(set[1]) && frames.frames.has(frame, set[1]))
                layer = set[1];
            if (layer != -1) {
                // Shifts the drop by up to 0.1 either way, so two pieces falling from the same
                // body seldom share exactly the same y.
                const float jitter = static_cast<float>(gameRand()) / GAME_RAND_MAX * 0.2f - 0.1f;
                dropped = itemDropManager.addItemDrop(instance, direction, animationID,
                                                      clampi(static_cast<int>(lastRenderedFrame), 0, 100),
                                                      layer, x, y + jitter, 0.0f) >= 0;
            }
        }
        unequip(instance);
        // A piece that found no place on the floor and that no school keeps goes back to the pool.
        if (!dropped && owner != localPlayerID) freeEquipmentInstance(instance);
    }
}

// Does nothing without a valid net layer, so it can be called on a free gladiator. The chunks and
// the layer switch need netInstance and netLayer, which is why those two are reset only
// afterwards.
void Gladiator::breakFreeOfNet() {
    if (!isLayer(netLayer)) return;
    particleManager.spawnEquipmentChunks(x, y, 0.0f, netInstance, direction, animationID,
                                         static_cast<int>(currentFrame), netLayer);
    layerOn[netLayer] = false;
    netted = false;
    netLayer = -1;
    escapeCount = 0;
    netInstance = -1;
}

// The two hand pieces are launched whole first; what is left in the slots then bursts into chunks.
// The loop only makes the effects and leaves the slots as they are, so taking the pieces off is up
// to other code.
void Gladiator::explodeEquipment() {
    launchSlotItem(SLOT_SHIELD_HAND);
    launchSlotItem(SLOT_WEAPON_HAND);
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        const int instance = equipmentSlots[slot];
        if (instance == noneInstance || !isEquipmentInstance(instance)) continue;
        const int id = equipmentInstance[instance].equipmentID;
        if (!isEquipmentId(id)) continue;
        std::cout << " EXPLODING:  instance: " << instance << " name:" << equipment[id].name << "\n";
        particleManager.spawnEquipmentChunks(x, y, 0.0f, instance, direction, animationID,
                                             static_cast<int>(currentFrame), equipment[id].layers[0]);
        soundManager.equip(myID, static_cast<SoundKind>(equipment[id].soundMaterial), SND_BREAK);
    }
}
