// Long play: hours of school days and battles must not wear out the sound
// engine's instances, and a hundred battles fought by the AI must hand every
// piece of equipment back to the pool.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "battle/CollisionReturn.h"
#include "combat/CombatFixture.h"
#include "combat/GladiatorAI.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/ParticleManager.h"
#include "support/FakeClock.h"

namespace {

// Step of the battle tests' frames in milliseconds. Their longest loop of 4000 frames spans
// 200,000 ms, well past the 120,000 ms deadline they set, so a fight that runs to its deadline
// still gets decided inside the loop.
constexpr int FRAME_MS = 50;

// Fixture that loads the artwork once for the suite and resets paths, clocks and battle settings
// for each test. Time stands still unless a test calls tick(), and tick() updates nothing itself:
// the test must follow it with the update() it wants to exercise.
class LongPlay : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        // The flag applies to bitmaps created after it, so it comes before the loaders. Memory
        // bitmaps need no display.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        // Swallows what the loaders print. Google Test allows one stdout capture at a time, so
        // each capture here is closed before the next one opens.
        testing::internal::CaptureStdout();
        loaded = loadFigureSheets();
        const auto cwd = std::filesystem::current_path();
        // The particle atlas is named by a relative path, so the working directory moves to the
        // game's folder for this load and is put back afterwards.
        std::filesystem::current_path(VELMOR_GAME_DIR);
        // The &= keeps an earlier failure, and unlike && it still runs this load when the figure
        // sheets failed.
        loaded &= atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
        std::filesystem::current_path(cwd);
        testing::internal::GetCapturedStdout();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    }
    static void TearDownTestSuite() {
        if (atlas.sheets[SHEET_INTERMEDIATE].bmp) al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        // Nulled before atlas.reset(), so that the reset cannot meet a pointer to a destroyed
        // bitmap.
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
        atlas.reset();
    }
    void SetUp() override {
        // A fatal failure in SetUp() makes Google Test skip the test body, so no battle runs
        // without its artwork.
        ASSERT_TRUE(loaded);
        CombatTest::SetUp();
        savedRes = ResourcesPath;
        savedMap = MapPath;
        ResourcesPath = VELMOR_GAME_DIR;
        // The folder name is joined on directly, so VELMOR_GAME_DIR has to end in a slash. The
        // next line also needs it to be a string literal, since it relies on adjacent literals
        // being merged.
        MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
        AudioPath = VELMOR_GAME_DIR "audio/";
        // The two clocks start 10,000 ms apart, so a time taken from one cannot pass for a time
        // from the other. A nonzero start also lets a test use 0 for "not yet happened".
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
    // Moves the fake clock, game time and battle time by the same step, so code reading different
    // clocks sees the same time pass. Frame time is in seconds: tick(50) sets 0.05.
    void tick(int ms) {
        clock.advance(static_cast<std::uint64_t>(ms));
        gameState.gameTime += static_cast<std::uint32_t>(ms);
        gameState.battleTime += static_cast<std::uint32_t>(ms);
        gameState.frameTime = static_cast<float>(ms) / 1000.0f;
    }
    int freeInstances() { return MAX_EQUIPMENT_INSTANCES - inUseCount(); }
    // A man of the school in the given style, wearing only the listed pieces.
    Gladiator& schoolMan(int style, std::initializer_list<int> pieces) {
        const int id = gladiatorManager.createGladiator(300, 200, localPlayerID, style, 0.5f, 0.5f, 0.5f);
        // An EXPECT, because the ASSERT macros return void and cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(isGladiatorId(id));
        Gladiator& g = *gladiators[id];
        g.unequipAll();
        for (int equipmentID : pieces)
            assignInstanceToGladiator(piece(equipmentID), id, -1);
        return g;
    }
    // What each slot holds, by equipment id.
    static std::vector<int> worn(const Gladiator& g) {
        // The index is the slot number, empty slots included, so two snapshots can be compared
        // slot by slot. The ids are copied out and stay as they were when the man's equipment
        // changes.
        std::vector<int> ids;
        for (int slot = 0; slot < MAX_SLOTS; ++slot)
            ids.push_back(g.getEquipmentIDInSlot(slot));
        return ids;
    }

    FakeClock clock;
    std::string savedRes, savedMap;
    // Static because SetUpTestSuite() runs before a fixture object exists.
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
    // One round lasts 60 + 4 + 20 + 5 + 3 = 92 seconds, so 200 rounds make 18,400,000 ms, just
    // over the five hours demanded below. With 195 rounds or fewer that check would fail.
    for (int round = 0; round < 200; ++round) {
        testing::internal::CaptureStdout();
        // A school day: its ambiences and music come and go, with a few clicks.
        gameState.state = GS_LUDUS;
        soundManager.startEnvironmentMorning();
        soundManager.startLightMusic();
        soundManager.startDrone();
        // The 250 ms step divides 5000, 20000 and 40000, so the equality tests below are hit
        // exactly. A day gets twelve clicks, at 0 to 55 seconds.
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
        // With no fighters listed, setup() starts a battle without men. battle.update() is not
        // called in this test, so only the sound manager moves on.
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
        // No stopCrowdVote() follows this start. The loop has to be ended by stopBattleResult()
        // and battle.cleanup(), which the check at the end of the round confirms.
        soundManager.startCrowdVote();
        for (int t = 0; t < 5000; t += 50) {
            tick(50);
            soundManager.update();
        }
        soundManager.stopBattleResult();
        battle.cleanup();
        // Gives the engine 60 more updates after the cleanup before the loops and live plays are
        // examined.
        for (int t = 0; t < 3000; t += 50) {
            tick(50);
            soundManager.update();
        }
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(soundManager.isPlaying(soundManager.crowdIdle.instance)) << "round " << round;
        EXPECT_FALSE(soundManager.isPlaying(soundManager.crowdVote.instance)) << "round " << round;
        // Sampled once a round, after things have settled, so this is the highest leftover count
        // and not the peak during play. One play left behind per round would climb to 200 and
        // break the limit of 24.
        most = std::max(most, soundManager.engine.livePlays());
        played = gameState.gameTime - start;
    }
    // The ull suffix keeps the comparison between unsigned values; the product is 18,000,000.
    EXPECT_GT(played, 5ull * 3600 * 1000) << "hours of play";
    EXPECT_LE(most, 24);
    EXPECT_EQ(soundManager.errorCount, 0) << soundManager.lastError;
}

TEST_F(LongPlay, AHundredAiBattlesGiveEveryPieceOfEquipmentBack) {
    // Taken before the first gladiator exists, so it is the level that each battle has to return
    // to.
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
            // Chained starts come every third round and styles repeat every fourth, so within
            // twelve rounds each of the four styles fights both ways.
            gladiators[id]->startsChained = round % 3 == 0 ? 1 : 0;
            battle.gladiatorIDs.push_back(id);
        }
        ASSERT_TRUE(battle.setup());
        // Clearing both flags after setup() skips the wait before the fight. They must be cleared
        // after it, as setup() could set them again.
        battle.downcountRunning = false;
        battle.fightStartPending = false;
        battle.deadline = static_cast<std::int64_t>(gameState.battleTime) + 120000;
        for (int id : battle.gladiatorIDs) {
            Gladiator& g = *gladiators[id];
            g.gotoTarget = false;
            // Brings the teams together at the middle of the arena, 40 to either side and 20 up or
            // down by odd or even id. In a box from x 0 to 800, owner 11 stands at 360 and owner 2
            // at 440.
            g.x = static_cast<float>(battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f +
                  (g.owner == 11 ? -40 : 40);
            g.y = static_cast<float>(battle.arenaBox.y1 + battle.arenaBox.y2) / 2.0f + (id % 2 ? -20 : 20);
        }
        int frame = 0;
        for (; frame < 4000 && gameState.state == GS_BATTLE; ++frame) {
            tick(FRAME_MS);
            battle.update();
            // Counts frames with something on the floor, not drops: one weapon lying there for ten
            // frames adds ten.
            if (itemDropManager.activeCount > 0) ++dropsSeen;
        }
        // The result and the deaths are read before the cleanup and the return to the school,
        // which may remove the men. The null check covers a man already gone.
        decided += battle.battleOver ? 1 : 0;
        for (int id : battle.gladiatorIDs)
            deaths += gladiators[id] && gladiators[id]->HP <= 0.0f ? 1 : 0;
        // Back to the school as the tally's button takes the player: the battle goes, then the visitors.
        battle.cleanup();
        ludus.returnToLudus(true);
        testing::internal::GetCapturedStdout();
        // Compared after each battle and fatal on a mismatch, so the message names the first round
        // that kept or lost a piece.
        ASSERT_EQ(freeInstances(), before) << "after battle " << round;
        ASSERT_EQ(itemDropManager.activeCount, 0);
        ASSERT_TRUE(ropeManager.ropes.empty());
    }
    EXPECT_EQ(decided, 100);
    // This check and the next guard against an empty success: equipment would trivially balance if
    // nobody dropped a weapon or died.
    EXPECT_GT(dropsSeen, 0) << "no weapon ever lay on the floor";
    EXPECT_GT(deaths, 50) << "the battles were not fought";
}

TEST_F(LongPlay, OnceTheCrowdHasJudgedTheWinnersPoseAndTheTallyFollows) {
    testing::internal::CaptureStdout();
    gameState.state = GS_BATTLE;
    // The player's man goes in first, so index 0 is the winner and index 1 the foe below. SetUp()
    // has already emptied the list.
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
    // The state is set directly, without blows, so the moment of decision does not depend on how a
    // fight goes.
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
        // The pose is due 500 ms after the decision, and 100 ms more leaves two frames of slack.
        // At 50 ms a frame, the first check falls at 650 ms. It stops once the tally takes over.
        if (decidedAt != 0 && gameState.gameTime > static_cast<std::uint64_t>(decidedAt) + 600 &&
            gameState.state == GS_BATTLE) {
            EXPECT_EQ(winner.currentState, GLAD_VICTORY);
            EXPECT_EQ(winner.aiState, AIS_VICTORY);
        }
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(battle.winningTeam, localPlayerID);
    EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    // If the crowd's line is absent, find() gives npos, the largest value, and the comparison
    // fails as it should.
    EXPECT_LT(log.find(" CROWD BOO VOLUME GOT TO: "), log.find("BattleTally::start()"));
}

TEST_F(LongPlay, APieceLostInAFightComesBackAtTheSchoolAsItsPredecessor) {
    constexpr int ZWEIHANDER = 100, BASIC_QAMA = 163, GLADIUS = 165, WOODEN_GLADIUS = 132, PUGIO = 164,
                  HELM = 104, LOWER_HELM = 103;
    enum How { BLOWS, THROW };
    // One way to lose a piece: what is worn where, how it goes, the ids expected in three slots
    // after the return, and a text the log must contain.
    struct Case {
        const char* what;
        int piece, slot;
        How how;
        int weaponHand, shieldHand, helm; // what he wears back at the school
        const char* said;
    } cases[] = {
        {"a zweihander broken by blows comes back as two one-handed blades", ZWEIHANDER, SLOT_WEAPON_HAND, BLOWS,
         BASIC_QAMA, BASIC_QAMA, EQUIPMENT_NONE, "Lost: Zweihander   Downgraded to: Basic Qama"},
        {"a helm broken by blows", HELM, SLOT_HELM, BLOWS, EQUIPMENT_NONE, EQUIPMENT_NONE, LOWER_HELM,
         "Lost: Improved Tin Helm   Downgraded to: Basic Tin Helmet"},
        {"a thrown gladius", GLADIUS, SLOT_WEAPON_HAND, THROW, WOODEN_GLADIUS, EQUIPMENT_NONE, EQUIPMENT_NONE,
         "Lost: Gladius   Downgraded to: Wooden Gladius"},
        {"the first piece of its path is simply lost", PUGIO, SLOT_WEAPON_HAND, THROW, EQUIPMENT_NONE,
         EQUIPMENT_NONE, EQUIPMENT_NONE, "ERROR GETTING PREVIOUS EQUIPMENT ID: prevEquipID: -1"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        gameState.state = GS_BATTLE;
        Gladiator& g = schoolMan(STYLE_MURMILLO, {c.piece});
        Gladiator& foe = *gladiators[gladiatorManager.createGladiator(320, 200, 11, STYLE_DEFAULT, 0.5f, 0.5f,
                                                                      0.5f)];
        // Confirms that the piece went into the slot the case is about, before that slot is
        // attacked.
        ASSERT_EQ(g.getEquipmentIDInSlot(c.slot), c.piece) << c.what;
        if (c.how == BLOWS) {
            CollisionReturn hit;
            hit.attacker = &foe;
            hit.attackerID = foe.myID;
            // An empty slot holds noneInstance, not null. The limit of 5000 blows keeps a piece
            // that never breaks from hanging the test; the assertion after the branch then reports
            // it.
            for (int blow = 0; blow < 5000 && g.equipmentSlots[c.slot] != noneInstance; ++blow) {
                tick(200);
                g.damageEquipment(hit, 60, c.slot);
            }
        } else {
            g.techniques[TRAIN_THROW_WEAPONS] = true;
            g.startThrow();
            g.doThrow();
        }
        ASSERT_EQ(g.equipmentSlots[c.slot], noneInstance) << c.what << ": the fight did not take the piece";
        // The man was never put in battle.gladiatorIDs, so the return has to find his missing
        // piece without that list.
        battle.cleanup();
        ludus.returnToLudus(true);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), c.weaponHand) << c.what;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_SHIELD_HAND), c.shieldHand) << c.what;
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_HELM), c.helm) << c.what;
        EXPECT_NE(log.find(c.said), std::string::npos) << c.what;
        // Settled: the next fight's return finds nothing more missing.
        testing::internal::CaptureStdout();
        ludus.returnToLudus(true);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find(" missing equipment: "), std::string::npos)
            << c.what;
        // Men go before the pool their pieces come from, and the next case starts with neither.
        gladiatorManager.cleanup();
        emptyPool();
    }
}

TEST_F(LongPlay, AManOfTheSchoolWhoLosesAPieceInAnAiFightGetsItsPredecessorBack) {
    // Fights as the game plays them, until one of them costs a surviving man a piece. About one
    // fight in ten does, by the draw: the search is long enough that no seed or order of tests
    // runs out of fights first, and it stops at the first.
    int replaced = 0;
    for (int round = 0; round < 300 && replaced == 0; ++round) {
        testing::internal::CaptureStdout();
        gameState.state = GS_BATTLE;
        gameState.battleTime = 0;
        battle.gladiatorIDs.clear();
        const int style = round % 2 ? STYLE_MURMILLO : STYLE_THRAEX;
        const int mine = gladiatorManager.createGladiator(1, 1, localPlayerID, style, 0.8f, 0.8f, 0.8f);
        ASSERT_TRUE(isGladiatorId(mine));
        battle.gladiatorIDs = {mine};
        // Two foes trained to strike the arms out of a man's hands.
        for (int k = 0; k < 2; ++k) {
            const int theirs = gladiatorManager.createGladiator(1, 1, 11, style, 0.6f, 0.6f, 0.6f);
            ASSERT_TRUE(isGladiatorId(theirs));
            gladiators[theirs]->techniques[TRAIN_DISARM_WEAPON] = true;
            gladiators[theirs]->techniques[TRAIN_DISARM_SHEILD] = true;
            battle.gladiatorIDs.push_back(theirs);
        }
        ASSERT_TRUE(battle.setup());
        battle.downcountRunning = false;
        battle.fightStartPending = false;
        battle.deadline = static_cast<std::int64_t>(gameState.battleTime) + 120000;
        Gladiator& g = *gladiators[mine];
        // Taken after setup() and before the first frame, so differences found later come from the
        // fight itself.
        const std::vector<int> before = worn(g);
        for (int frame = 0; frame < 4000 && gameState.state == GS_BATTLE; ++frame) {
            tick(FRAME_MS);
            battle.update();
        }
        const bool survived = gladiators[mine] && g.currentState != GLAD_DEAD && g.currentState != GLAD_DYING;
        // Read before the return to the school, which refills lost slots and would hide the loss.
        // For a dead man the value is only a filler, as his round is skipped.
        const std::vector<int> after = survived ? worn(g) : before;
        battle.cleanup();
        ludus.returnToLudus(true);
        const std::string log = testing::internal::GetCapturedStdout();
        // A dead man cannot show a replacement, so the round is cleared away and another fight is
        // tried.
        if (!survived) {
            gladiatorManager.cleanup();
            emptyPool();
            continue;
        }
        for (int slot = 0; slot < MAX_SLOTS; ++slot) {
            // A slot the fight emptied; the blade of both hands is judged by its weapon hand.
            if (before[slot] == EQUIPMENT_NONE || after[slot] != EQUIPMENT_NONE) continue;
            // With id 100 in both hands, the weapon hand alone is checked; otherwise one lost
            // blade would count twice.
            if (slot == SLOT_SHIELD_HAND && before[SLOT_WEAPON_HAND] == before[SLOT_SHIELD_HAND]) continue;
            const int prev = equipmentManager.getPrevInStream(style, slot, before[slot]);
            // The first piece of a path has no predecessor, so there is nothing to expect back.
            if (prev < 0 || prev == EQUIPMENT_NONE) continue;
            const std::vector<int> back = worn(g);
            // Looks through all slots, not just the emptied one, so a predecessor worn elsewhere
            // also counts.
            EXPECT_NE(std::find(back.begin(), back.end(), prev), back.end())
                << "round " << round << ": " << equipment[before[slot]].name << " came back as nothing";
            EXPECT_NE(log.find("Lost: " + equipment[before[slot]].name + "   Downgraded to: " + equipment[prev].name),
                      std::string::npos)
                << "round " << round;
            // Counts pieces, not fights. The remaining slots of this man are still checked before
            // the outer loop stops.
            ++replaced;
        }
        gladiatorManager.cleanup();
        emptyPool();
    }
    EXPECT_GT(replaced, 0) << "no fight cost a surviving man a piece";
}

} // namespace
