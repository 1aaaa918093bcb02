// Blows and their ends: weapon damage, defence, armour wear and breaks,
// yielding and rage, dismemberment, poison, surrender, victory and death.
#include <gtest/gtest.h>

#include "shell/Stats.h"
#include "battle/CollisionReturn.h"
#include "combat/ActionFixture.h"
#include "ludus/Actor.h"

namespace {
// These are indexes into the equipment table. The expected numbers below rest on the entries they
// point at, such as 29 for a plain gladius blow and a defence of 4 for the helm, so a change of
// the table's values changes the tests.
constexpr int GLADIUS = 165, SHIELD = 69, HELM = 104;
constexpr int CARD_WEAPON_STEWARD = 0, CARD_ARMOR_STEWARDSHIP = 7, CARD_CURSE = 10, CARD_POISON_BLADE = 22,
              CARD_BLEED_RESIST = 23, CARD_HELM_BREAKER = 27, CARD_WEAPON_MASTER = 34,
              CARD_EQUIPMENT_STEWARD = 41;

// Tests build fighters with plain(), change the one or two things under test, strike with hurt()
// or damageEquipment(), then read the gladiator, the equipment instances and the stats. Game time
// moves only where a test moves it, so blows struck one after another fall in the same millisecond
// and meet the guards.
class Damage : public ActionTest {
  protected:
    // A fighter whose numbers the tests can reckon with.
    Gladiator& plain(int owner = 2) {
        // The bonuses are fixed so that sums can be done by hand: 6 is what bare hands strike
        // with, and 3 and 2 are what the shield hand adds to the shield's own defence. With 200
        // life a tenth is 20. Temperament is set to zero because it would shift both attack and
        // defence.
        Gladiator& g = fighter(owner);
        g.attackBonus = 6;
        g.defenceBonus = 3;
        g.temperamentAttackBonus = g.temperamentDefenceBonus = 0;
        g.weaponLvl = 1;
        g.defenseLvl = 2;
        g.maxHP = 200;
        g.HP = 200;
        return g;
    }
    // Carries only who struck, as pointer and as id. The armour code needs the attacker for cards
    // such as the helm breaker, which raise the wear on the defender's piece.
    CollisionReturn from(Gladiator& attacker) {
        CollisionReturn hit;
        hit.attacker = &attacker;
        hit.attackerID = attacker.myID;
        return hit;
    }
    // The stats are shared by all fighters, so a loop that counts per case has to zero the slot
    // first or it would see the sum of the cases before.
    void zero(int slot) { stats.slots[slot].value = 0; }
};
} // namespace

TEST_F(Damage, AttackPotencyAddsSkillTechniquesCardsAndStateModifiers) {
    // With the gladius the base is 29. Blade control adds 5, which is not a quarter of the whole
    // 29 (that would give 36.25), while the curse multiplies the whole by 5 and netting, rolling
    // or a potency of 0.5 each halve it to 14.5. The last three rows keep apart -1, which strikes
    // with the bare 6, and EQUIPMENT_NONE or an id past the table, which strike with 0.
    struct Case {
        const char* what;
        int weapon;
        bool bladeControl;
        int card, cards;
        bool netted;
        int state;
        float potency, expected;
    } cases[] = {
        {"gladius", GLADIUS, false, -1, 0, false, GLAD_ATTACK_IDLE, 1, 29},
        {"blade control adds a quarter of the potency", GLADIUS, true, -1, 0, false, GLAD_ATTACK_IDLE, 1, 34},
        {"weapon master", GLADIUS, false, CARD_WEAPON_MASTER, 1, false, GLAD_ATTACK_IDLE, 1, 29 * 1.35f},
        {"the curse multiplies", GLADIUS, false, CARD_CURSE, 1, false, GLAD_ATTACK_IDLE, 1, 145},
        {"netted", GLADIUS, false, -1, 0, true, GLAD_ATTACK_IDLE, 1, 14.5f},
        {"rolling", GLADIUS, false, -1, 0, false, GLAD_ROLLING, 1, 14.5f},
        {"a tired blow", GLADIUS, false, -1, 0, false, GLAD_ATTACK_IDLE, 0.5f, 14.5f},
        {"bare hands", -1, false, -1, 0, false, GLAD_ATTACK_IDLE, 1, 6},
        {"nothing", EQUIPMENT_NONE, false, -1, 0, false, GLAD_ATTACK_IDLE, 1, 0},
        {"beyond the table", MAX_EQUIPMENT, false, -1, 0, false, GLAD_ATTACK_IDLE, 1, 0},
    };
    for (const Case& c : cases) {
        // A new fighter for each case, so that cards and techniques from one row do not add to the
        // next.
        Gladiator& g = plain();
        g.techniques[TRAIN_BLADE_CONTROL] = c.bladeControl;
        if (c.card >= 0) addCards(g, c.card, c.cards);
        g.netted = c.netted;
        g.currentState = c.state;
        g.attackPotency = c.potency;
        EXPECT_FLOAT_EQ(g.getAttackPotency(c.weapon), c.expected) << c.what;
    }
}

TEST_F(Damage, DefenceOfASlot) {
    Gladiator& g = plain();
    wear(g, SHIELD);
    wear(g, HELM);
    g.temperamentDefenceBonus = 0; // wearing refreshes it from the temperament
    // Taken from the table rather than written out, so the check is about which terms are added:
    // defence bonus 3, the shield, and defence level 2.
    const float shield = static_cast<float>(equipment[SHIELD].defense);
    EXPECT_FLOAT_EQ(g.getDefense(SLOT_SHIELD_HAND), 3 + shield + 2);
    g.techniques[TRAIN_SHEILD_CONTROL] = true;
    EXPECT_FLOAT_EQ(g.getDefense(SLOT_SHIELD_HAND), 3 + shield + 2 + equipment[SHIELD].defense / 4);
    // The helm's slot gives its table value alone. The bonus of 3 and the level of 2 count for the
    // shield hand, and the empty weapon hand below still gives the level's 2.
    EXPECT_FLOAT_EQ(g.getDefense(SLOT_HELM), static_cast<float>(equipment[HELM].defense));
    EXPECT_FLOAT_EQ(g.getDefense(SLOT_WEAPON_HAND), 2);
    // Slots outside 0 to MAX_SLOTS - 1 defend with nothing. The hit code can therefore be handed
    // MAX_SLOTS to mean no zone.
    EXPECT_EQ(g.getDefense(MAX_SLOTS), 0.0f);
    EXPECT_EQ(g.getDefense(-1), 0.0f);
}

TEST_F(Damage, ArmourAbsorbsAndWearsByItsDefenceLessTheStewardsShare) {
    // With d = 4 a blow of 10 passes 6 and wears the helm by 4. The wear follows the defence and
    // not the blow, so a blow of 3 passes 0 but still wears 4. One stewardship card saves 2, three
    // save 6 and give a wear of -2, which means the durability rises. The equipment steward brings
    // three cards back to a saving of 2. The helm breaker adds 300, for 304.
    const int d = equipment[HELM].defense; // 4
    struct Case {
        const char* what;
        int damage;
        int card1, n1, card2, n2;
        int breakers;
        int through, wear;
    } cases[] = {
        {"a blow above the defence", 10, -1, 0, -1, 0, 0, 10 - d, d},
        {"a blow below it passes nothing", 3, -1, 0, -1, 0, 0, 0, d},
        {"armour stewardship halves the wear", 10, CARD_ARMOR_STEWARDSHIP, 1, -1, 0, 0, 10 - d, d - d / 2},
        {"a weapon steward does nothing for a helm", 10, CARD_WEAPON_STEWARD, 1, -1, 0, 0, 10 - d, d},
        {"a reduction above the defence mends", 10, CARD_ARMOR_STEWARDSHIP, 3, -1, 0, 0, 10 - d,
         d - 3 * d / 2},
        {"the equipment steward replaces, not adds", 10, CARD_ARMOR_STEWARDSHIP, 3, CARD_EQUIPMENT_STEWARD, 1,
         0, 10 - d, d - d / 2},
        {"helm breaker on the attacker", 10, -1, 0, -1, 0, 1, 10 - d, d + 300},
    };
    for (const Case& c : cases) {
        // Both fighters and the helm are new in each case. A piece just struck is guarded for 100
        // ms and the time stands still here, so a second blow on the same helm would show no wear.
        Gladiator& attacker = plain();
        Gladiator& g = plain();
        const int helm = wear(g, HELM);
        if (c.card1 >= 0) addCards(g, c.card1, c.n1);
        if (c.card2 >= 0) addCards(g, c.card2, c.n2);
        addCards(attacker, CARD_HELM_BREAKER, c.breakers);
        // wear() returns the index of the worn instance, and durability lives there and not in the
        // equipment table, which all pieces of a kind share.
        const int before = equipmentInstance[helm].durability;
        EXPECT_EQ(g.damageEquipment(from(attacker), c.damage, SLOT_HELM), c.through) << c.what;
        EXPECT_EQ(before - equipmentInstance[helm].durability, c.wear) << c.what;
    }
}

TEST_F(Damage, WearGuardBreaksAndHowZonesAndHandsShareABlow) {
    Gladiator& attacker = plain();
    Gladiator& g = plain();
    const int helm = wear(g, HELM);
    const CollisionReturn hit = from(attacker);
    // The first blow starts the guard on the helm. While it lasts the piece neither absorbs nor
    // wears, so the next blow passes all its 10.
    g.damageEquipment(hit, 10, SLOT_HELM);
    const int worn = equipmentInstance[helm].durability;
    EXPECT_EQ(g.damageEquipment(hit, 10, SLOT_HELM), 10) << "guarded for 100 ms";
    EXPECT_EQ(equipmentInstance[helm].durability, worn);
    // Exactly 100 ms is enough to end the guard: the helm absorbs its 4 again and 6 get through.
    gameState.gameTime += 100;
    EXPECT_EQ(g.damageEquipment(hit, 10, SLOT_HELM), 6);

    // Worn below 1 the piece breaks, leaves the slot and goes back to the pool.
    gameState.gameTime += 200;
    // A durability of 3 less the wear of 4 gives -1. The time was moved on first, as a guarded
    // helm would not wear and so could not break.
    equipmentInstance[helm].durability = 3;
    g.damageEquipment(hit, 10, SLOT_HELM);
    EXPECT_EQ(g.equipmentSlots[SLOT_HELM], noneInstance);
    EXPECT_FALSE(equipmentInstance[helm].inUse);

    // A bare zone passes three whole shares; a worn piece splits the blow.
    Gladiator& bare = plain();
    EXPECT_EQ(bare.absorbBodyHit(hit, 30, SLOT_HELM, SLOT_RIGHT_ARM, SLOT_LEFT_ARM), 90);
    Gladiator& helmed = plain();
    wear(helmed, HELM);
    // With one piece worn each zone gets half of the 30. The helm takes 4 from its 15 and passes
    // 11, the two bare arms pass 15 each, 41 in all.
    EXPECT_EQ(helmed.absorbBodyHit(hit, 30, SLOT_HELM, SLOT_RIGHT_ARM, SLOT_LEFT_ARM), 15 - 4 + 15 + 15);
    // The helm was struck by the call above at the same game time, so its guard passes the whole
    // 15. The zone given as MAX_SLOTS adds nothing, and the left arm adds 15, hence 30.
    EXPECT_EQ(helmed.absorbBodyHit(hit, 30, SLOT_HELM, MAX_SLOTS, SLOT_LEFT_ARM), 30);
    // Empty hands pass nothing on, unlike a bare body zone, which passes its whole share.
    EXPECT_EQ(bare.absorbHandsHit(hit, 30), 0);
    Gladiator& shielded = plain();
    wear(shielded, SHIELD);
    // Read before the blow, and cut to a whole number because the absorbed damage is counted in
    // whole points. The floor of 0 keeps a strong shield from giving a negative blow.
    const int block = static_cast<int>(shielded.getDefense(SLOT_SHIELD_HAND));
    EXPECT_EQ(shielded.absorbHandsHit(hit, 30), std::max(0, 30 - block));
}

TEST_F(Damage, YieldingAndRageAtTheLastTenthOfLife) {
    // Each case starts at 30 of 200 life and takes 20, which would leave 10, under the tenth of
    // 20. Yielding stops the fall at 20 and surrenders. Rage, when learned and not yet used, comes
    // first and lets the blow land at 10, so yielding gets its turn only once the fighter is
    // already berserk.
    struct Case {
        const char* what;
        bool berserkTechnique, yield, alreadyBerserk;
        int state;
        float hp;
        int gameStateId;
        bool berserk;
    } cases[] = {
        {"plain: the blow lands", false, false, false, GLAD_ATTACK_IDLE, 10, GS_BATTLE, false},
        {"yield: ends at a tenth and surrenders", false, true, false, GLAD_SURRENDER, 20, GS_BATTLE, false},
        {"berserk first", true, true, false, GLAD_ATTACK_IDLE, 10, GS_BATTLE, true},
        {"already berserk, then yield", true, true, true, GLAD_SURRENDER, 20, GS_BATTLE, true},
        {"no yielding in the school", false, true, false, GLAD_ATTACK_IDLE, 10, GS_LUDUS, false},
    };
    for (const Case& c : cases) {
        gameState.state = c.gameStateId;
        Gladiator& attacker = plain();
        Gladiator& g = plain();
        g.techniques[TRAIN_BERSERK] = c.berserkTechnique;
        g.techniques[TRAIN_YEILD] = c.yield;
        // Set in each case because surender() refuses without humility. A row that does not
        // surrender therefore fails to do so for the reason it names.
        g.techniques[TRAIN_HUMILITY] = true;
        g.berserk = c.alreadyBerserk;
        g.HP = 30; // 15 %
        g.hurt(20, 0, attacker.myID);
        EXPECT_FLOAT_EQ(g.HP, c.hp) << c.what;
        EXPECT_EQ(g.currentState, c.state) << c.what;
        EXPECT_EQ(g.berserk, c.berserk) << c.what;
        EXPECT_EQ(g.aiTarget, attacker.myID) << c.what;
    }
}

TEST_F(Damage, TheHurtBlinkGuardsInBattleOnlyAndBadAttackersAreIgnored) {
    Gladiator& attacker = plain();
    Gladiator& g = plain();
    g.hurt(10, 0, attacker.myID);
    g.hurt(10, 0, attacker.myID);
    EXPECT_FLOAT_EQ(g.HP, 190) << "the second blow within 100 ms does nothing";
    // 101 ms lies past the guard, and update() runs before the next blow so that the blink can
    // end.
    gameState.gameTime += 101;
    g.update();
    g.hurt(10, 0, attacker.myID);
    EXPECT_FLOAT_EQ(g.HP, 180);

    Gladiator& steered = plain();
    controlledGladiatorID = steered.myID;
    steered.hurt(10, 0, attacker.myID);
    // 200 ms would be ample for other gladiators. Only the longer guard of the steered one keeps
    // this second blow from counting.
    gameState.gameTime += 200;
    steered.update();
    steered.hurt(10, 0, attacker.myID);
    EXPECT_FLOAT_EQ(steered.HP, 190) << "the steered one is guarded for 500 ms";

    // In the school there is no guard, so two blows at the same moment both count: 200 - 20 = 180.
    gameState.state = GS_LUDUS;
    Gladiator& trainee = plain();
    trainee.hurt(10, 0, attacker.myID);
    trainee.hurt(10, 0, attacker.myID);
    EXPECT_FLOAT_EQ(trainee.HP, 180);

    // The first ids below and above the valid range. The blow is dropped whole, so not even the
    // life changes.
    for (int bad : {-1, MAX_GLADIATORS}) {
        trainee.hurt(10, 0, bad);
        EXPECT_FLOAT_EQ(trainee.HP, 180) << bad;
    }
    // Its own bleeding names no enemy.
    trainee.aiTarget = 7;
    // Body part -1 and its own id as attacker are how bleeding arrives. The 7 is a mark that would
    // be overwritten by its own id if the blow were taken for an enemy's.
    trainee.hurt(1, -1, trainee.myID);
    EXPECT_EQ(trainee.aiTarget, 7);
}

TEST_F(Damage, DeathBlowsCutOffTheStruckPartAndTheLedgerCountsOnlyForeignDead) {
    // Owner 3 is the player's school, so these dead count for nothing. The attacker has owner 2 in
    // each row and still scores for victims of owner 2: foreign is measured against the player's
    // school and not against the attacker. A lost head counts both as a decapitation and as a
    // dismemberment.
    struct Case {
        int bodyPart;
        int owner;
        int anim;
        int decapitations, dismemberments, kills;
    } cases[] = {
        {POLY_HEAD, 2, ANIM_DECAPITATE, 1, 1, 1},        {POLY_HEAD, 3, ANIM_DECAPITATE, 0, 0, 0},
        {POLY_LEFT_LEG, 2, ANIM_LOSE_LEG_LEFT, 0, 1, 1}, {POLY_RIGHT_LEG, 2, ANIM_LOSE_LEG_RIGHT, 0, 1, 1},
        {POLY_LEFT_ARM, 2, ANIM_LOSE_ARM_LEFT, 0, 1, 1}, {POLY_RIGHT_ARM, 3, ANIM_LOSE_ARM_RIGHT, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zero(STAT_DECAPITATIONS);
        zero(STAT_DISMEMBERMENTS);
        Gladiator& attacker = plain();
        Gladiator& g = plain(c.owner);
        g.techniques[TRAIN_DISMEMBERMENT] = true;
        // A blow of 10 against 5 life is surely fatal, and the life is held at 0 and does not go
        // to -5.
        g.HP = 5;
        g.hurt(10, c.bodyPart, attacker.myID);
        EXPECT_EQ(g.HP, 0.0f);
        EXPECT_EQ(g.currentState, GLAD_DYING) << c.bodyPart;
        EXPECT_EQ(g.animationID, c.anim) << c.bodyPart;
        EXPECT_EQ(stats.slots[STAT_DECAPITATIONS].value, c.decapitations) << c.bodyPart;
        EXPECT_EQ(stats.slots[STAT_DISMEMBERMENTS].value, c.dismemberments) << c.bodyPart;
        EXPECT_EQ(attacker.killsThisBattle, c.kills) << c.bodyPart;
        if (c.anim != ANIM_DECAPITATE) EXPECT_EQ(g.direction, DIR_DOWN) << "lost limbs face down";
    }
    // A gladiator dying mid-roll falls generically from frame 4.
    Gladiator& roller = plain();
    roller.currentState = GLAD_ROLLING;
    // kill() is asked for a decapitation but the rolling state overrides it, so the caller's
    // choice of animation is not certain to be the one played.
    roller.kill(ANIM_DECAPITATE);
    EXPECT_EQ(roller.animationID, ANIM_DIE_GENERIC);
    EXPECT_EQ(roller.currentFrame, 4.0f);
}

TEST_F(Damage, PoisonedBladesStartBleedingUnlessResisted) {
    Gladiator& attacker = plain();
    addCards(attacker, CARD_POISON_BLADE, 1);
    Gladiator& g = plain();
    g.hurt(40, 0, attacker.myID);
    // The blow of 40 leads to three ticks of 10, so 30 more in all, 500 ms apart. The next tick is
    // checked as an absolute time and therefore depends on the game time the fixture starts with.
    EXPECT_EQ(g.bleedTicks, 3);
    EXPECT_EQ(g.bleedDamage, 10);
    EXPECT_EQ(g.bleedInterval, 500);
    EXPECT_EQ(g.nextBleedTime, 10500);
    Gladiator& resistant = plain();
    addCards(resistant, CARD_BLEED_RESIST, 1);
    resistant.hurt(40, 0, attacker.myID);
    EXPECT_EQ(resistant.bleedTicks, 0);
    EXPECT_EQ(resistant.bleedDamage, 0);
}

TEST_F(Damage, SurrenderNeedsHumilityAndVictoryWaitsForTheBlow) {
    struct Case {
        const char* what;
        bool player, humility;
        int owner, state;
        int counted;
    } cases[] = {
        {"the player character refuses", true, true, 3, GLAD_ATTACK_IDLE, 0},
        {"no humility refuses", false, false, 3, GLAD_ATTACK_IDLE, 0},
        {"own school", false, true, 3, GLAD_SURRENDER, 1},
        {"other school", false, true, 2, GLAD_SURRENDER, 0},
    };
    for (const Case& c : cases) {
        zero(STAT_SURRENDERS);
        Gladiator& g = plain(c.owner);
        g.isPlayerCharacter = c.player;
        g.techniques[TRAIN_HUMILITY] = c.humility;
        // Called twice on purpose: the own school's count must stay at 1, so a gladiator who has
        // already surrendered is not counted again.
        g.surender();
        g.surender();
        EXPECT_EQ(g.currentState, c.state) << c.what;
        EXPECT_EQ(stats.slots[STAT_SURRENDERS].value, c.counted) << c.what;
        if (c.state == GLAD_SURRENDER) {
            EXPECT_EQ(g.animationID, ANIM_SURRENDER1) << c.what;
            EXPECT_EQ(g.direction, DIR_DOWN) << c.what;
        }
    }
    // A surrender that has played out lets go of the weapons.
    Gladiator& yielder = plain();
    wear(yielder, GLADIUS);
    yielder.techniques[TRAIN_HUMILITY] = true;
    yielder.surender();
    // Long enough for the surrender animation to run out. The weapon is let go in the update that
    // finds it finished, not in surender() itself.
    clock.advance(2000);
    yielder.update();
    EXPECT_EQ(yielder.primaryWeaponID, EQUIPMENT_NONE);

    Gladiator& winner = plain();
    // A fighter in the middle of a blow is not made a winner, and no win is counted. The caller
    // has to try again once the blow is over, as the second call does.
    winner.currentState = GLAD_ATTACKING;
    winner.victory();
    EXPECT_EQ(winner.battlesWon, 0);
    winner.currentState = GLAD_ATTACK_IDLE;
    winner.victory();
    EXPECT_EQ(winner.battlesWon, 1);
    EXPECT_EQ(winner.currentState, GLAD_VICTORY);
    EXPECT_EQ(winner.animationID, ANIM_VICTORY1);
}

TEST_F(Damage, DeathRunsFromDyingThroughTheFadeToAnEndableRecord) {
    Gladiator& g = plain();
    wear(g, GLADIUS);
    wear(g, SHIELD);
    g.patron = ACTOR_LEGATE;
    // The 4 is there to be seen overwritten. When the gladiator dies the patronage stat goes to -1
    // along with the patron, so neither still points at a dead fighter.
    stats.slots[STAT_LEGATE_PATRONAGE].value = 4;
    g.kill(ANIM_DIE_GENERIC);
    EXPECT_EQ(g.currentState, GLAD_DYING);
    g.kill(ANIM_DECAPITATE);
    EXPECT_EQ(g.animationID, ANIM_DIE_GENERIC) << "a second death changes nothing";

    // Lets the death animation run out. The same update turns dying into dead and takes away the
    // gear and the patron, but the record stays active because the body still has to fade.
    clock.advance(2000);
    g.update();
    EXPECT_EQ(g.currentState, GLAD_DEAD);
    EXPECT_EQ(g.primaryWeaponID, EQUIPMENT_NONE);
    EXPECT_EQ(g.equipmentSlots[SLOT_SHIELD_HAND], noneInstance);
    EXPECT_EQ(g.patron, -1);
    EXPECT_EQ(stats.slots[STAT_LEGATE_PATRONAGE].value, -1);
    EXPECT_TRUE(g.active);

    // Half way through the fade, so the alpha is near 0.5. The next 1800 ms bring it to 3550, past
    // twice 1750, and only then does the record leave play and may be collected.
    clock.advance(1750);
    g.update();
    EXPECT_NEAR(g.alpha, 0.5f, 0.01f);
    clock.advance(1800);
    g.update();
    EXPECT_FALSE(g.active);
    EXPECT_FALSE(g.inPlay);
    EXPECT_TRUE(g.canBeGarbageCollected);
}
