/*
 * Checks how a campaign scales: the difficulty step after streaks, the progress of the year and
 * the championships, and the opponents drawn for a battle. The first two tests run tables of cases
 * on a local GameState, while the fixture tests work on the shared gameState and on the gladiator
 * and equipment tables it fills. The calendar in ludus feeds both the progress figures and the
 * opponent draw, so it is set before either is called.
 */
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "shell/Stats.h"
#include "battle/Battle.h"
#include "combat/CombatFixture.h"
#include "ludus/Ludus.h"

namespace {

// Two wins raise the difficulty by 0.1 and two losses lower it by 0.2, while one of each changes
// nothing. With three of both the steps add up: 0.5 + 0.1 - 0.2 = 0.4. Results are held within 0
// to 1, so 0.95 after five wins ends at 1.
TEST(CampaignProgress, DifficultyFollowsStreaksAndStaysInRange) {
    struct Case {
        float start;
        int wins, losses;
        float expected;
    } cases[] = {
        {0.5f, 2, 0, 0.6f},  {0.5f, 1, 1, 0.5f}, {0.5f, 0, 2, 0.3f}, {0.5f, 3, 3, 0.4f},
        {0.95f, 5, 0, 1.0f}, {0.1f, 0, 4, 0.0f}, {0.0f, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        GameState gs;
        gs.difficulty = c.start;
        gs.winStreak = c.wins;
        gs.lossStreak = c.losses;
        gs.updateDifficulty();
        EXPECT_NEAR(gs.difficulty, c.expected, 1e-5f) << c.start << " " << c.wins << " " << c.losses;
    }
}

// Game progress is the share of the year gone by: 182 of 364 days left gives 0.5. Negative days
// and more days than the year holds are clamped, and zero boss battles gives a boss progress of 0
// instead of a division by zero.
TEST(CampaignProgress, ProgressOfTheYearAndTheChampionships) {
    struct Case {
        int daysLeft;
        float bossesBeaten, bossBattles;
        float game, boss;
    } cases[] = {
        {364, 0, 9, 0.0f, 0.0f}, {182, 3, 9, 0.5f, 1.0f / 3}, {0, 9, 9, 1.0f, 1.0f},
        {-5, 12, 9, 1.0f, 1.0f}, {400, 0, 9, 0.0f, 0.0f},     {100, 2, 0, 264.0f / 364, 0.0f},
    };
    const int savedLeft = ludus.daysUntilEnd, savedYear = ludus.daysInYear;
    for (const Case& c : cases) {
        ludus.daysInYear = 364;
        ludus.daysUntilEnd = c.daysLeft;
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = c.bossesBeaten;
        stats.slots[STAT_BOSS_BATTLES].value = c.bossBattles;
        GameState gs;
        gs.calculateProgress();
        EXPECT_NEAR(gs.gameProgress, c.game, 1e-5f) << c.daysLeft;
        EXPECT_NEAR(gs.bossProgress, c.boss, 1e-5f) << c.bossesBeaten << "/" << c.bossBattles;
    }
    ludus.daysUntilEnd = savedLeft;
    ludus.daysInYear = savedYear;
    stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = 0;
    stats.slots[STAT_BOSS_BATTLES].value = 0;
}

class OpponentDraw : public CombatTest {};

// Nothing is compared here: the test passes when the calls return. No gladiator is created for 7
// either.
TEST_F(OpponentDraw, CardOperationsIgnoreIdsOutsideTheTable) {
    for (int id : {-1, 256, 1000, 7}) {
        gameState.discardGladiatorCards(id);
        gameState.unmountGladiatorCards(id);
    }
    SUCCEED();
}

// The state, the two ids and the 77 coins are markers: a refusal that came after a reset would
// wipe them.
TEST_F(OpponentDraw, NoOfferWithoutGladiatorsAndNothingIsReset) {
    gladiatorManager.localPlayerGladiators.clear();
    gameState.state = GS_LUDUS;
    battle.gladiatorIDs = {4, 5};
    battle.rewards[REWARD_COIN] = 77;
    EXPECT_FALSE(gameState.generateNextBattle(0, true, -1, 2, 0));
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_EQ(battle.gladiatorIDs.size(), 2u);
    EXPECT_EQ(battle.rewards[REWARD_COIN], 77);
    battle.gladiatorIDs.clear();
    battle.rewards[REWARD_COIN] = 0;
}

// The upper end a1 decides the technique tiers: 0.29 opens none of the three, 0.3 the second and
// 0.5 the third. The last row lies outside 0 to 1 on both ranges.
TEST_F(OpponentDraw, RangesAreClampedAndDriveStatsAndTechniques) {
    struct Case {
        float a0, a1, s0, s1;
        bool tier2, tier3, tier4;
    } cases[] = {
        {0.0f, 0.29f, 0.0f, 0.0f, false, false, false},
        {0.0f, 0.3f, 0.5f, 0.5f, true, false, false},
        {0.0f, 0.5f, 1.0f, 1.0f, true, true, false},
        {-3.0f, 5.0f, 2.0f, 9.0f, true, true, true},
    };
    ludus.daysInYear = 364;
    ludus.daysUntilEnd = 364;
    for (const Case& c : cases) {
        // Opponents of the previous case must go first, or the count of three below would include
        // them.
        gladiatorManager.cleanup();
        emptyPool();
        gameState.generateOpponentGladiators(3, c.a0, c.a1, 0.2f, 0.4f, c.s0, c.s1);
        int made = 0;
        for (int id = 0; id < MAX_GLADIATORS; ++id) {
            Gladiator* g = gladiators[id];
            if (!g || !g->active || g->owner != 11) continue;
            ++made;
            EXPECT_GE(g->strength, 1.0f);
            EXPECT_LE(g->strength, 100.0f) << "stat range ends are clamped to 1";
            EXPECT_GE(g->aiProficiency, 0);
            EXPECT_LE(g->aiProficiency, 60);
            EXPECT_TRUE(g->techniques[TRAIN_EVASIVE_ROLL]);
            EXPECT_EQ(g->techniques[TRAIN_DISARM_WEAPON], c.tier2) << c.a1;
            EXPECT_EQ(g->techniques[TRAIN_ENDURANCE], c.tier3) << c.a1;
            EXPECT_EQ(g->techniques[TRAIN_CRIT], c.tier4) << c.a1;
            EXPECT_EQ(g->cardCapacity, 5);
        }
        EXPECT_EQ(made, 3);
    }
}

TEST_F(OpponentDraw, GearIsWornDownButNeverPastItsFloor) {
    ludus.daysInYear = 364;
    ludus.daysUntilEnd = 364; // the first day: the floor of 0.005 applies
    gameState.generateOpponentGladiators(2, 0.1f, 0.2f, 0.5f, 0.6f, 0.2f, 0.3f);
    for (int id = 0; id < MAX_GLADIATORS; ++id) {
        Gladiator* g = gladiators[id];
        if (!g || !g->active || g->owner != 11) continue;
        for (int inst : g->equipmentSlots) {
            if (inst < 0 || inst >= MAX_EQUIPMENT_INSTANCES || inst == noneInstance) continue;
            const int full = equipment[equipmentInstance[inst].equipmentID].durability;
            // The cast drops the fraction before one point is added: a full durability of 200
            // allows 3 + 1 = 4.
            EXPECT_LE(equipmentInstance[inst].durability, static_cast<int>(full * 0.0151f) + 1);
        }
    }
}

} // namespace
