// The boss and the lion: their guards against repeated hits, surrender,
// grabbing, controls they ignore, the lion's doubled damage and its meals.
#include <gtest/gtest.h>

#include "shell/Stats.h"
#include "combat/ArenaFixture.h"

namespace {
// Extends the pinned timing to the boss and lion tables, which the base fixture leaves as loaded.
// All three kinds of animation then last 10 frames over 1000 ms.
class BeastTest : public ArenaTest {
  protected:
    void SetUp() override {
        ArenaTest::SetUp();
        for (int d = 0; d < MAX_DIRS; d++) {
            for (int a = 0; a < MAX_BOSS_ANIMATIONS; a++) {
                bossSaved[d][a][0] = atlas.bossAnims[d][a].frameCount;
                bossSaved[d][a][1] = atlas.bossAnims[d][a].durationMs;
                atlas.bossAnims[d][a].frameCount = FRAMES;
                atlas.bossAnims[d][a].durationMs = DURATION;
            }
            for (int a = 0; a < MAX_LION_ANIMATIONS; a++) {
                lionSaved[d][a][0] = atlas.lionAnims[d][a].frameCount;
                lionSaved[d][a][1] = atlas.lionAnims[d][a].durationMs;
                atlas.lionAnims[d][a].frameCount = FRAMES;
                atlas.lionAnims[d][a].durationMs = DURATION;
            }
        }
    }
    void TearDown() override {
        for (int d = 0; d < MAX_DIRS; d++) {
            for (int a = 0; a < MAX_BOSS_ANIMATIONS; a++) {
                atlas.bossAnims[d][a].frameCount = bossSaved[d][a][0];
                atlas.bossAnims[d][a].durationMs = bossSaved[d][a][1];
            }
            for (int a = 0; a < MAX_LION_ANIMATIONS; a++) {
                atlas.lionAnims[d][a].frameCount = lionSaved[d][a][0];
                atlas.lionAnims[d][a].durationMs = lionSaved[d][a][1];
            }
        }
        // The tables of this class are restored first and the base class last, the reverse of
        // SetUp.
        ArenaTest::TearDown();
    }
    // Moves the game time and the hand-driven clock by the same amount, so code that reads either
    // one sees the same time pass. Moving only one would let the two drift apart within a test.
    void later(int ms) {
        gameState.gameTime += ms;
        clock.advance(ms);
    }

  private:
    int bossSaved[MAX_DIRS][MAX_BOSS_ANIMATIONS][2] = {};
    int lionSaved[MAX_DIRS][MAX_LION_ANIMATIONS][2] = {};
};
} // namespace

TEST_F(BeastTest, BossSetUpMakesAHugeChampionOfTheArena) {
    Boss& boss = bossAt(400, 300);
    EXPECT_EQ(boss.creatureType, CREATURE_BOSS);
    EXPECT_EQ(boss.owner, 11);
    EXPECT_EQ(boss.reach, 150);
    EXPECT_EQ(boss.heldGladiator, -1);
    EXPECT_TRUE(boss.layerOn[44]);
    // The flags add up as 0 or 1 each, so a sum of 1 means exactly one of the three layers is on,
    // whichever it is.
    EXPECT_EQ(boss.layerOn[0] + boss.layerOn[2] + boss.layerOn[3], 1) << "one body look";
    for (int p : {0, 1, 2, 3, 4, 5, 12})
        EXPECT_TRUE(boss.polyOn[p]) << p;
    EXPECT_FALSE(boss.polyOn[POLY_GLADIUS]);
    EXPECT_EQ(boss.animationID, ANIM_BOSS_STAND);
}

// Health runs 30, 20, 20, 0, -1 through the four hits. The second hit comes at the same game time
// as the first and is ignored; the later ones each follow a wait and an update().
TEST_F(BeastTest, ABossIsHurtOnceIn500MsAndDiesOnlyBelowZero) {
    Boss& boss = bossAt(400, 300);
    Gladiator& a = at(420, 300, 3);
    boss.HP = 30;
    boss.hurt(10, -1, a.myID);
    boss.hurt(10, -1, a.myID);
    EXPECT_FLOAT_EQ(boss.HP, 20) << "the second hit fell within the guard";
    EXPECT_EQ(boss.aiTarget, a.myID);
    EXPECT_EQ(boss.counterTarget, a.myID);
    // 501 ms is the first whole millisecond past the 500 ms guard.
    later(501);
    boss.update();
    boss.hurt(20, -1, a.myID);
    EXPECT_FLOAT_EQ(boss.HP, 0);
    EXPECT_NE(boss.currentState, GLAD_DYING) << "exactly 0 keeps the boss standing";
    later(501);
    boss.update();
    boss.hurt(1, -1, a.myID);
    EXPECT_EQ(boss.currentState, GLAD_DYING);
    EXPECT_EQ(boss.aiState, AIS_DYING);
    EXPECT_EQ(boss.animationID, ANIM_BOSS_DIE);
}

TEST_F(BeastTest, APlayersBossSurrendersOnlyWithHumility) {
    Boss& boss = bossAt(400, 300);
    // The boss is handed to the local player.
    gladiatorManager.setGladiatorOwner(boss.myID, localPlayerID);
    // The statistics are global, so the counter is set to zero to make the final value of 1 mean
    // one surrender in this test.
    stats.slots[STAT_SURRENDERED_BOSSES].value = 0;
    boss.currentState = GLAD_ATTACK_IDLE;
    boss.processInput(false, false, false, false, 0, 0, false, false, false, false, false, true);
    EXPECT_EQ(boss.currentState, GLAD_ATTACK_IDLE) << "I am invincible!";
    boss.techniques[TRAIN_HUMILITY] = true;
    // The input is the same as before, with only the last flag, the request to surrender, set. The
    // technique alone makes the difference.
    boss.processInput(false, false, false, false, 0, 0, false, false, false, false, false, true);
    EXPECT_EQ(boss.currentState, GLAD_SURRENDER);
    EXPECT_EQ(boss.aiState, AIS_SURRENDERED);
    EXPECT_FLOAT_EQ(stats.slots[STAT_SURRENDERED_BOSSES].value, 1);
}

TEST_F(BeastTest, ABossGrabsAndHurlsTheNearbyGladiatorOnly) {
    Boss& boss = bossAt(400, 300);
    boss.currentState = GLAD_ATTACK_IDLE;
    // The lion is 10 pixels away and the later victim 20, so the grab must pass over a nearer
    // creature to reach the gladiator.
    lionAt(410, 300);
    boss.grabAndThrow();
    EXPECT_EQ(boss.heldGladiator, -1);
    EXPECT_EQ(boss.currentState, GLAD_ATTACK_IDLE);
    Gladiator& victim = at(420, 300, 3);
    boss.grabAndThrow();
    EXPECT_EQ(boss.heldGladiator, victim.myID);
    EXPECT_EQ(boss.currentState, GLAD_BOSS_THROWING);
    // The victim stands to the right of the boss, so the boss turns right, and the thrown
    // gladiator faces back toward it.
    EXPECT_EQ(boss.direction, DIR_RIGHT);
    EXPECT_EQ(victim.currentState, GLAD_THROWN);
    EXPECT_EQ(victim.direction, DIR_LEFT);
    EXPECT_FLOAT_EQ(victim.currentFrame, 1);
}

TEST_F(BeastTest, ABossIgnoresTheRunControlAndMovesAtRunSpeedPlusEvasion) {
    Boss& boss = bossAt(400, 300);
    boss.meditation = 0.4f;
    // Evasion is derived from meditation, so the stats are recalculated before it is read or used
    // for movement.
    boss.calculateStats();
    EXPECT_FLOAT_EQ(boss.evasion, 20);
    boss.currentState = GLAD_ATTACK_IDLE;
    for (bool run : {false, true}) {
        boss.processInput(false, true, false, false, 0, 0, run, false, false, false, false, false);
        EXPECT_EQ(boss.currentState, GLAD_RUNNING);
        // By the rule in the test's name, 130 less the 20 of evasion leaves a run speed of 110.
        // The figure is the same with the run flag off and on.
        EXPECT_FLOAT_EQ(boss.vx, 130) << run;
        EXPECT_EQ(boss.animationID, ANIM_BOSS_RUN);
    }
}

TEST_F(BeastTest, ABossGuardsWhileDefendIsHeldAndDropsItWhenReleased) {
    Boss& boss = bossAt(400, 300);
    boss.currentState = GLAD_ATTACK_IDLE;
    // The second pass stands for a key held over two inputs: it must neither end the guard nor
    // move it off frame 0.
    for (int k = 0; k < 2; k++) {
        boss.processInput(false, false, false, false, 300, 300, false, false, true, false, false, false);
        EXPECT_EQ(boss.currentState, GLAD_DEFENDING);
        EXPECT_EQ(boss.animationID, ANIM_BOSS_DEFEND);
        EXPECT_FLOAT_EQ(boss.currentFrame, 0);
    }
    // The point is at x 300 and the boss at x 400, hence left.
    EXPECT_EQ(boss.direction, DIR_LEFT) << "it faces the point it guards against";
    boss.processInput(false, false, false, false, 0, 0, false, false, false, false, false, false);
    EXPECT_EQ(boss.currentState, GLAD_ATTACK_IDLE);
    EXPECT_EQ(boss.animationID, ANIM_BOSS_ATTACK_IDLE);
}

TEST_F(BeastTest, LionSetUpMakesAnUnequippableBeastWithoutDelay) {
    Lion& lion = lionAt(100, 100);
    EXPECT_EQ(lion.creatureType, CREATURE_LION);
    EXPECT_EQ(lion.ai_cache_delay, 0);
    EXPECT_EQ(lion.reach, 100);
    EXPECT_FLOAT_EQ(lion.weight, 700);
    EXPECT_TRUE(lion.layerOn[3] && lion.layerOn[259] && lion.layerOn[260]);
    EXPECT_TRUE(lion.polyOn[POLY_TORSO] && lion.polyOn[POLY_LION_ATTACK]);
    EXPECT_FALSE(lion.canEquip(165));
    EXPECT_FALSE(lion.name.empty());
}

TEST_F(BeastTest, ALionFightingArenaGladiatorsTakesDoubleDamage) {
    // Doubling needs both owners to match: owner 12 for the lion and 11 for the attacker. Changing
    // either one brings a hit of 10 back to a loss of 10, so 100 ends at 80 in the first case and
    // at 90 in the others.
    struct Case {
        int lionOwner, attackerOwner;
        float lost;
    } cases[] = {{12, 11, 20}, {12, 3, 10}, {3, 11, 10}};
    for (const Case& c : cases) {
        Lion& lion = lionAt(100, 100, c.lionOwner);
        lion.maxHP = lion.HP = 100;
        Gladiator& a = at(120, 100, c.attackerOwner);
        lion.hurt(10, -1, a.myID);
        EXPECT_FLOAT_EQ(lion.HP, 100 - c.lost) << c.lionOwner << " hit by " << c.attackerOwner;
        EXPECT_EQ(lion.aiTarget, a.myID);
        // Each case gets a fresh pair. The list is emptied before the two are ended, so that it
        // does not keep their ids.
        battle.gladiatorIDs.clear();
        gladiatorManager.endGladiator(lion.myID);
        gladiatorManager.endGladiator(a.myID);
    }
}

TEST_F(BeastTest, ALionIgnoresRollDefendThrowAndSurrender) {
    Lion& lion = lionAt(100, 100);
    lion.currentState = lion.previousState = GLAD_ATTACK_IDLE;
    // Several flags are set at once but neither a direction nor an attack, so the lion has nothing
    // it can obey and stays where it is.
    lion.processInput(false, false, false, false, 0, 0, true, false, true, true, true, true);
    EXPECT_EQ(lion.currentState, GLAD_ATTACK_IDLE);
    EXPECT_FLOAT_EQ(lion.vx, 0);
    // One ignored flag is still set along with the left key, which shows that it does not block
    // the movement either.
    lion.processInput(true, false, false, false, 0, 0, false, false, false, false, true, false);
    EXPECT_EQ(lion.currentState, GLAD_RUNNING);
    EXPECT_FLOAT_EQ(lion.vx, -160);
    // The aim point (300, 100) is straight to the right of the lion at (100, 100), while the run
    // just before had it heading left.
    lion.processInput(false, false, false, false, 300, 100, false, true, false, false, false, false);
    EXPECT_EQ(lion.currentState, GLAD_ATTACKING);
    EXPECT_EQ(lion.direction, DIR_RIGHT) << "it leaps toward the point";
    EXPECT_EQ(lion.attackCount, 1);
}

TEST_F(BeastTest, ALionEatsOnlyOrdinaryGladiatorsAndStopsWhenHurt) {
    Lion& lion = lionAt(100, 100);
    lion.maxHP = lion.HP = 100;
    Lion& otherLion = lionAt(110, 100);
    Boss& boss = bossAt(120, 100);
    Gladiator& player = at(130, 100, 3);
    player.isPlayerCharacter = true;
    // The casts give the list's elements one common type, which a braced list in a range-based for
    // needs; player is already a plain Gladiator.
    for (Gladiator* notFood :
         {static_cast<Gladiator*>(&otherLion), static_cast<Gladiator*>(&boss), &player}) {
        lion.chew(notFood->myID);
        EXPECT_NE(lion.currentState, GLAD_LION_CHEWING);
        EXPECT_NE(notFood->currentState, GLAD_DEAD);
    }
    // The ids just below and just past the valid range are refused without starting a meal.
    lion.chew(-1);
    lion.chew(MAX_GLADIATORS);
    EXPECT_NE(lion.currentState, GLAD_LION_CHEWING);

    Gladiator& prey = at(140, 100, 11);
    // The lion starts out facing up, so the facing checked below must come from chew(). It ends up
    // facing left although the prey is 40 pixels to its right.
    lion.direction = DIR_UP;
    lion.chew(prey.myID);
    EXPECT_EQ(lion.currentState, GLAD_LION_CHEWING);
    EXPECT_EQ(lion.direction, DIR_LEFT);
    // The meal switches on one of five layers, 261 to 265; the test accepts any of them and then
    // checks that the chosen one is really on.
    EXPECT_GE(lion.chewLayer, 261);
    EXPECT_LE(lion.chewLayer, 265);
    EXPECT_TRUE(lion.layerOn[lion.chewLayer]);
    // The prey is dead and out of play as soon as the meal starts, not when it ends, and its place
    // may be collected at once.
    EXPECT_EQ(prey.currentState, GLAD_DEAD);
    EXPECT_EQ(prey.aiState, AIS_DEAD);
    EXPECT_FALSE(prey.inPlay);
    EXPECT_TRUE(prey.canBeGarbageCollected);

    lion.hurt(5, -1, player.myID);
    EXPECT_EQ(lion.currentState, GLAD_ATTACK_IDLE) << "a hurt lion spits out its meal";
    // Being hurt must undo the layer as well as the state, so all five are checked: a layer left
    // on would keep showing prey in the jaws.
    EXPECT_EQ(lion.chewLayer, -1);
    for (int layer = 261; layer <= 265; layer++)
        EXPECT_FALSE(lion.layerOn[layer]);
}

TEST_F(BeastTest, ALionsMealEndsByItself) {
    Lion& lion = lionAt(100, 100);
    Gladiator& prey = at(140, 100, 11);
    lion.chew(prey.myID);
    ASSERT_EQ(lion.currentState, GLAD_LION_CHEWING);
    // No input is given; the time passed and a single update() are enough to end the meal. An end
    // time of 0 means that none is pending.
    later(4001);
    lion.update();
    EXPECT_EQ(lion.currentState, GLAD_ATTACK_IDLE);
    EXPECT_EQ(lion.chewEndTime, 0);
}

TEST_F(BeastTest, DetachingALionsRopeStopsTheGnawing) {
    Lion& lion = lionAt(100, 100);
    lion.chained = true;
    lion.gnawsChain = true;
    // Any value other than 0 would do; it lets the test see that the timer is cleared along with
    // the flags.
    lion.nextGnawTime = 5;
    lion.detachRope();
    EXPECT_FALSE(lion.chained);
    EXPECT_FALSE(lion.gnawsChain);
    EXPECT_EQ(lion.nextGnawTime, 0);
}

TEST_F(BeastTest, ADyingLionIsNotBumped) {
    Lion& lion = lionAt(100, 100);
    // The push comes from x 90 against a lion at x 100, so it goes right and the speed of 50 is
    // positive. The first bump also uses up knockbackReady.
    lion.bump(90, 100, 50, true);
    EXPECT_EQ(lion.currentState, GLAD_STUMBLE);
    EXPECT_FLOAT_EQ(lion.vx, 50);
    EXPECT_FALSE(lion.knockbackReady);
    lion.currentState = GLAD_DYING;
    lion.vx = 0;
    // Speed and readiness are put back, so that the dying state is the only thing left that can
    // make the second bump fail.
    lion.knockbackReady = true;
    lion.bump(90, 100, 50, true);
    EXPECT_EQ(lion.currentState, GLAD_DYING);
    EXPECT_FLOAT_EQ(lion.vx, 0);
}

// Opposite facings go through one between them, neighbouring ones are taken at once. For
// neighbours the table gives the same value for between and to, so the same checks hold for both
// kinds.
TEST_F(BeastTest, ALionTurnsAboutThroughTheFacingInBetween) {
    struct Case {
        int from, to, between;
    } cases[] = {{DIR_DOWN, DIR_UP, DIR_RIGHT},
                 {DIR_LEFT, DIR_RIGHT, DIR_DOWN},
                 {DIR_UP, DIR_DOWN, DIR_LEFT},
                 {DIR_RIGHT, DIR_LEFT, DIR_DOWN},
                 {DIR_DOWN, DIR_LEFT, DIR_LEFT}, // neighbours: at once
                 {DIR_UP, DIR_RIGHT, DIR_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        Lion& lion = lionAt(300, 250);
        lion.inPlay = true;
        lion.direction = c.from;
        lion.currentState = lion.previousState = GLAD_ATTACK_IDLE;
        // Only the key of the wanted facing is down, and it stays down through all three rounds.
        const bool keys[4] = {c.to == DIR_LEFT, c.to == DIR_RIGHT, c.to == DIR_UP, c.to == DIR_DOWN};
        // One round is an input followed by an update(), as in a running game.
        auto run = [&] {
            lion.processInput(keys[0], keys[1], keys[2], keys[3], 0, 0, true, false, false, false, false,
                              false);
            lion.update();
        };
        run();
        EXPECT_EQ(lion.direction, c.between);
        later(Lion::TURN_MS / 2);
        run();
        EXPECT_EQ(lion.direction, c.between) << "still on its way round";
        // Time since the turn began is now one and a half TURN_MS; the check before it came at
        // half of one.
        later(Lion::TURN_MS);
        run();
        EXPECT_EQ(lion.direction, c.to);
        // -1 means that no turn is pending.
        EXPECT_EQ(lion.turnTo, -1);
    }
}
