// Long play: hours of school days and battles must not wear out the sound
// engine's instances, and a hundred battles fought by the AI must hand every
// piece of equipment back to the pool.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/CombatFixture.h"
#include "combat/GladiatorAI.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/ParticleManager.h"
#include "support/FakeClock.h"

namespace {

constexpr int FRAME_MS = 50;

class LongPlay : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        testing::internal::CaptureStdout();
        loaded = loadFigureSheets();
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(VELMOR_GAME_DIR);
        loaded &= atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
        std::filesystem::current_path(cwd);
        testing::internal::GetCapturedStdout();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    }
    static void TearDownTestSuite() {
        if (atlas.sheets[SHEET_INTERMEDIATE].bmp) al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
        atlas.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        CombatTest::SetUp();
        savedRes = ResourcesPath;
        savedMap = MapPath;
        ResourcesPath = VELMOR_GAME_DIR;
        MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
        AudioPath = VELMOR_GAME_DIR "audio/";
        gameState.gameTime = 10000;
        gameState.battleTime = 0;
        controlledGladiatorID = -1;
        battle.bossIndex = -1;
        battle.arenaType = ARENA_PIT;
        battle.gladiatorIDs.clear();
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        battle.cleanup();
        soundManager.cleanup();
        testing::internal::GetCapturedStdout();
        ResourcesPath = savedRes;
        MapPath = savedMap;
        gameState.state = GS_MAIN_MENU;
        battle.arenaType = ARENA_MAIN;
        CombatTest::TearDown();
    }
    void tick(int ms) {
        clock.advance(static_cast<std::uint64_t>(ms));
        gameState.gameTime += static_cast<std::uint32_t>(ms);
        gameState.battleTime += static_cast<std::uint32_t>(ms);
        gameState.frameTime = static_cast<float>(ms) / 1000.0f;
    }
    int freeInstances() { return MAX_EQUIPMENT_INSTANCES - inUseCount(); }

    FakeClock clock;
    std::string savedRes, savedMap;
    static bool loaded;
};
bool LongPlay::loaded = false;

TEST_F(LongPlay, TheSoundEngineKeepsItsInstancesBoundedThroughHoursOfDaysAndBattles) {
    soundManager.output = SoundEngine::Output::Silent;
    ASSERT_TRUE(soundManager.setup());
    soundManager.updateVolumes();
    battle.arenaType = 3; // the battles' sounds, without their pictures
    int most = 0;
    std::uint64_t played = 0;
    const std::uint64_t start = gameState.gameTime;
    for (int round = 0; round < 200; ++round) {
        testing::internal::CaptureStdout();
        // A school day: its ambiences and music come and go, with a few clicks.
        gameState.state = GS_LUDUS;
        soundManager.startEnvironmentMorning();
        soundManager.startLightMusic();
        soundManager.startDrone();
        for (int t = 0; t < 60000; t += 250) {
            tick(250);
            soundManager.update();
            if (t % 5000 == 0) soundManager.ui(SND_TIME_UP);
            if (t == 20000) soundManager.startEnvironmentDay();
            if (t == 40000) soundManager.startEnvironmentNight();
        }
        // A battle: the set-up roll leads into the music, the crowd loops run and end with it.
        soundManager.startBattleSetupMusic();
        for (int t = 0; t < 4000; t += 50) {
            tick(50);
            soundManager.update();
        }
        gameState.state = GS_BATTLE;
        battle.gladiatorIDs.clear();
        ASSERT_TRUE(battle.setup());
        for (int t = 0; t < 20000; t += 50) {
            tick(50);
            soundManager.update();
            if (t % 1000 == 0) soundManager.crowdTaunt();
        }
        battle.crowdFinalReaction();
        soundManager.stopCrowdVote();
        soundManager.playVictory();
        gameState.state = GS_BATTLE_TALLY;
        soundManager.startCrowdVote();
        for (int t = 0; t < 5000; t += 50) {
            tick(50);
            soundManager.update();
        }
        soundManager.stopBattleResult();
        battle.cleanup();
        for (int t = 0; t < 3000; t += 50) {
            tick(50);
            soundManager.update();
        }
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(soundManager.isPlaying(soundManager.crowdIdle.instance)) << "round " << round;
        EXPECT_FALSE(soundManager.isPlaying(soundManager.crowdVote.instance)) << "round " << round;
        most = std::max(most, soundManager.engine.livePlays());
        played = gameState.gameTime - start;
    }
    EXPECT_GT(played, 5ull * 3600 * 1000) << "hours of play";
    EXPECT_LE(most, 24);
    EXPECT_EQ(soundManager.errorCount, 0) << soundManager.lastError;
}

TEST_F(LongPlay, AHundredAiBattlesGiveEveryPieceOfEquipmentBack) {
    const int before = freeInstances();
    int decided = 0, dropsSeen = 0, deaths = 0;
    for (int round = 0; round < 100; ++round) {
        testing::internal::CaptureStdout();
        gameState.state = GS_BATTLE;
        gameState.battleTime = 0;
        battle.gladiatorIDs.clear();
        // The arena's own men against a visiting team: nothing that falls is the player's to keep.
        for (int owner : {11, 11, 2, 2}) {
            const int id = gladiatorManager.createGladiator(1, 1, owner, round % 4, 0.5f, 0.5f, 0.5f);
            ASSERT_GE(id, 0);
            gladiators[id]->startsChained = round % 3 == 0 ? 1 : 0;
            battle.gladiatorIDs.push_back(id);
        }
        ASSERT_TRUE(battle.setup());
        battle.downcountRunning = false;
        battle.fightStartPending = false;
        battle.deadline = static_cast<std::int64_t>(gameState.battleTime) + 120000;
        for (int id : battle.gladiatorIDs) {
            Gladiator& g = *gladiators[id];
            g.gotoTarget = false;
            g.x = static_cast<float>(battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f +
                  (g.owner == 11 ? -40 : 40);
            g.y = static_cast<float>(battle.arenaBox.y1 + battle.arenaBox.y2) / 2.0f + (id % 2 ? -20 : 20);
        }
        int frame = 0;
        for (; frame < 4000 && gameState.state == GS_BATTLE; ++frame) {
            tick(FRAME_MS);
            battle.update();
            if (itemDropManager.activeCount > 0) ++dropsSeen;
        }
        decided += battle.battleOver ? 1 : 0;
        for (int id : battle.gladiatorIDs)
            deaths += gladiators[id] && gladiators[id]->HP <= 0.0f ? 1 : 0;
        // Back to the school as the tally's button takes the player: the battle goes, then the visitors.
        battle.cleanup();
        ludus.returnToLudus(true);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(freeInstances(), before) << "after battle " << round;
        ASSERT_EQ(itemDropManager.activeCount, 0);
        ASSERT_TRUE(ropeManager.ropes.empty());
    }
    EXPECT_EQ(decided, 100);
    EXPECT_GT(dropsSeen, 0) << "no weapon ever lay on the floor";
    EXPECT_GT(deaths, 50) << "the battles were not fought";
}

TEST_F(LongPlay, OnceTheCrowdHasJudgedTheWinnersPoseAndTheTallyFollows) {
    testing::internal::CaptureStdout();
    gameState.state = GS_BATTLE;
    for (int owner : {localPlayerID, 11}) {
        const int id = gladiatorManager.createGladiator(1, 1, owner, 0, 0.5f, 0.5f, 0.5f);
        ASSERT_GE(id, 0);
        battle.gladiatorIDs.push_back(id);
    }
    ASSERT_TRUE(battle.setup());
    battle.downcountRunning = false;
    battle.fightStartPending = false;
    // The foe falls: the next end test decides the fight for the player.
    Gladiator& foe = *gladiators[battle.gladiatorIDs[1]];
    foe.currentState = GLAD_DEAD;
    std::int64_t decidedAt = 0;
    for (int frame = 0; frame < 200 && gameState.state == GS_BATTLE; ++frame) {
        tick(FRAME_MS);
        battle.update();
        if (battle.battleOver && decidedAt == 0) {
            decidedAt = gameState.gameTime;
            EXPECT_EQ(battle.endPoseTime, decidedAt + 500);
            EXPECT_GE(battle.tallyStartTime, decidedAt + 1750);
        }
        Gladiator& winner = *gladiators[battle.gladiatorIDs[0]];
        if (decidedAt != 0 && gameState.gameTime > static_cast<std::uint64_t>(decidedAt) + 600 &&
            gameState.state == GS_BATTLE) {
            EXPECT_EQ(winner.currentState, GLAD_VICTORY);
            EXPECT_EQ(winner.aiState, AIS_VICTORY);
        }
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(battle.winningTeam, localPlayerID);
    EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    EXPECT_LT(log.find(" CROWD BOO VOLUME GOT TO: "), log.find("BattleTally::start()"));
}

} // namespace
