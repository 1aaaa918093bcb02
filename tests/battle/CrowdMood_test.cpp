// The crowd's boo level, its throws and its verdict at the end of a fight.
#include <gtest/gtest.h>

#include <string>

#include "shell/Stats.h"
#include "combat/Gladiator.h"
#include "gfx/ParticleFixture.h"

namespace {

// Drives the crowd's mood by hand and reads back the result: the boo level step by step, the start
// of the garbage, the verdict on the whole fight and the thrown particles themselves. The tests
// share the global battle, game state, ledger and particle manager, so the set-up zeroes the
// crowd's fields and the tear-down gives back the steered id. A table row writes its starting
// values, runs the mood step or the final reaction, then compares the fields that the battle
// changed.
class CrowdMood : public ParticleTest {
  protected:
    void SetUp() override {
        ParticleTest::SetUp();
        saved = controlledGladiatorID;
        battle.crowdBooVolume = battle.crowdBooTrend = battle.maxCrowdBooVolume = 0.0f;
        battle.crowdThrowKind = -1;
        battle.crowdThrowInterval = 0;
        // Zero lies before the game time of 10000 set below, so the first mood step is due at
        // once.
        battle.nextBooUpdate = 0;
        battle.tallyStartTime = battle.endPoseTime = 0;
        for (int& r : battle.rewards)
            r = 0;
        gameState.gameTime = 10000;
    }
    void TearDown() override {
        controlledGladiatorID = saved;
        ParticleTest::TearDown();
    }
    // Runs the mood step every 100 ms for the given time, with attacks and blood
    // as fresh as asked.
    void watch(int ms, bool attacking, bool bleeding) {
        // A pass moves the clock by 101 ms, so 6000 ms gives 60 steps (t = 0 to 5959). At 0.01 a
        // step that is 0.6, enough to carry a level of 0.5 to either end.
        for (int t = 0; t < ms; t += 101) {
            gameState.gameTime += 101;
            if (attacking) battle.lastAttackTime = gameState.gameTime;
            if (bleeding) battle.lastBloodTime = gameState.gameTime;
            battle.crowdMoodStep();
        }
    }
    // Returns what the reaction prints, because the verdict's wording is checked along with the
    // fields it sets.
    std::string react() {
        testing::internal::CaptureStdout();
        battle.crowdFinalReaction();
        return testing::internal::GetCapturedStdout();
    }
    int saved = -1;
};

TEST_F(CrowdMood, DullFightsRaiseTheBooLivelyOnesLowerIt) {
    struct Case {
        const char* what;
        int steered;
        bool attacking, bleeding;
        float volume; // after 6 s from a level of 0.5
    } cases[] = {
        {"nobody steered: the crowd keeps its level", -1, false, false, 0.5f},
        {"id 0 counts as steered", 0, false, false, 1.0f},
        {"attacks without blood are still dull", 3, true, false, 1.0f},
        {"blood without the player's attacks is dull too", 3, false, true, 1.0f},
        {"attacks and blood keep the crowd happy", 3, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controlledGladiatorID = c.steered;
        battle.crowdBooVolume = 0.5f;
        battle.crowdBooTrend = 0.0f;
        battle.maxCrowdBooVolume = 0.5f;
        // Time 0 is at least ten seconds old here, so attacks or blood count as fresh only when
        // watch() renews them.
        battle.lastAttackTime = battle.lastBloodTime = 0;
        battle.nextBooUpdate = 0;
        watch(6000, c.attacking, c.bleeding);
        EXPECT_NEAR(battle.crowdBooVolume, c.volume, 0.011f);
        // The peak must not sink with the level: in the last row the level falls to 0 while the
        // peak started at 0.5.
        EXPECT_GE(battle.maxCrowdBooVolume, battle.crowdBooVolume);
    }
}

TEST_F(CrowdMood, GarbageFliesOnceTheCrowdHasBeenUnhappyLongEnough) {
    controlledGladiatorID = 3;
    struct Case {
        float trend, volume;
        int kind, interval;
    } cases[] = {
        {2.4f, 0.95f, -1, 0},                      // not long enough
        {3.0f, 0.75f, -1, 0},                      // not loud enough
        {3.25f, 0.95f, CROWD_THROW_GARBAGE, 1500}, // v = 0.5 after this step's rise
        {6.0f, 0.95f, CROWD_THROW_GARBAGE, 250},   // as fast as it gets
    };
    // The two refused rows must come first: crowdThrowKind is not reset between rows, and they
    // rely on the -1 from SetUp().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trend);
        // Starts one step short, so that the single dull step lands on the row's values: 3.24
        // becomes 3.25 and 0.94 becomes 0.95.
        battle.crowdBooTrend = c.trend - 0.01f;
        battle.crowdBooVolume = c.volume - 0.01f;
        battle.crowdThrowInterval = 0;
        battle.nextBooUpdate = 0;
        battle.lastAttackTime = battle.lastBloodTime = 0; // dull: both rise by 0.01
        gameState.gameTime += 100;
        battle.crowdMoodStep();
        EXPECT_EQ(battle.crowdThrowKind, c.kind);
        if (c.kind > 0) EXPECT_NEAR(battle.crowdThrowInterval, c.interval, 1);
    }
}

TEST_F(CrowdMood, TheFinalReactionJudgesTheWholeFight) {
    struct Case {
        float maxBoo;
        float blood;
        int kind, interval, tallyDelay, favour;
        const char* line;
    } cases[] = {
        {0.81f, 0.0f, CROWD_THROW_GARBAGE, 100, 3750, 0, "THROWING GARBAGE - YOU sUCK"},
        {0.6f, 0.0f, CROWD_THROW_GARBAGE, 500, 3750, 0, "THROWING GARBAGE - YOU sUCK"},
        {0.5f, 999.0f, -1, 0, 1750, 0, "CROWD BOO VOLUME GOT TO"}, // neither boo nor cheer
        {0.3f, 305.0f, CROWD_THROW_FLOWERS, 150, 3750, 30, "WE HEART YOU"},
        {0.3f, 300.0f, -1, 0, 1750, 0, "NOT ENOUGH BLOODSHED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        battle.maxCrowdBooVolume = c.maxBoo;
        battle.crowdThrowKind = -1;
        battle.crowdThrowInterval = 0;
        battle.rewards[REWARD_CROWD_FAVOUR] = 0;
        battle.crowdBloodSpilledStart = 1000;
        // The verdict goes by the difference from the starting mark: 1305 - 1000 = 305 earns
        // flowers and a favour of 30, while exactly 300 is not enough.
        stats.slots[STAT_BLOOD_SPILLED].value = 1000.0f + c.blood;
        const std::int64_t now = gameState.gameTime;
        const std::string log = react();
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(battle.crowdThrowKind, c.kind);
        EXPECT_EQ(battle.crowdThrowInterval, c.interval);
        // Rows with a throw hold the tally back two seconds longer, 3750 ms against 1750, but the
        // end pose comes after 500 ms in both cases.
        EXPECT_EQ(battle.tallyStartTime, now + c.tallyDelay);
        EXPECT_EQ(battle.endPoseTime, now + 500);
        EXPECT_EQ(battle.rewards[REWARD_CROWD_FAVOUR], c.favour);
    }
}

TEST_F(CrowdMood, ThrowsComeFromTheStandsAndOnlyForKnownKinds) {
    // 150 is not a known kind, so the update that follows must find nothing to show.
    battle.crowdThrow(150);
    pm.update();
    EXPECT_TRUE(pm.particles.empty());

    // With no frame time the update leaves the new throws where they started, which is the
    // position checked below.
    gameState.frameTime = 0.0f;
    for (int kind : {CROWD_THROW_GARBAGE, CROWD_THROW_FLOWERS}) {
        for (int i = 0; i < 20; ++i)
            battle.crowdThrow(kind);
    }
    pm.update();
    ASSERT_EQ(pm.particles.size(), 40u);
    for (const Particle* p : pm.particles)
        EXPECT_FALSE(battle.onFightingFloor(p->x, p->y)) << p->x << "," << p->y;

    // A floor that never ends leaves the throw nowhere to start from but the corner.
    pm.clear();
    setBox(battle.arenaBox, -100000, -100000, 100000, 100000);
    setBox(battle.particleBounds, -100000, -100000, 100000, 100000);
    battle.crowdThrow(CROWD_THROW_GARBAGE);
    pm.update();
    ASSERT_EQ(pm.particles.size(), 1u);
    EXPECT_FLOAT_EQ(pm.particles[0]->x, 0.0f);
    EXPECT_FLOAT_EQ(pm.particles[0]->y, 0.0f);
}

} // namespace
