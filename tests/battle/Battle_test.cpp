// The battle's record, downcount, placement and crowd file, without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "battle/KeyframeTrack.h"
#include "combat/CombatFixture.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "gfx/WeatherManager.h"
#include "shell/InputManager.h"
#include "shell/Resources.h"

namespace {

TEST(KeyframeTrack, SamplesEasesHoldsAndStops) {
    struct Case {
        std::uint32_t at;
        float x;
        bool playing;
    };
    // Keys at 0, 1000 and 6000 ms moving x from 0 to 100 to 200.
    const Case cases[] = {
        {0, 0.0f, true},      {250, 10.3515625f, true}, {500, 50.0f, true},
        {1000, 100.0f, true}, {6000, 200.0f, false},    {9000, 200.0f, false},
    };
    for (const Case& c : cases) {
        KeyframeTrack t;
        gameState.gameTime = 10000;
        t.addKey(0, 0, 1, 1, 0, 0);
        t.addKey(100, 5, 2, 0.5f, 0.1f, 1000);
        t.addKey(200, 5, 3, 0.0f, 0.2f, 6000);
        t.start();
        gameState.gameTime = 10000 + c.at;
        t.update();
        EXPECT_NEAR(t.x, c.x, 1e-4) << c.at;
        EXPECT_EQ(t.playing, c.playing) << c.at;
    }
    KeyframeTrack one;
    one.addKey(7, 8, 2, 0.5f, 0.3f, 0);
    one.start();
    gameState.gameTime += 100000;
    one.update();
    EXPECT_TRUE(one.playing);
    EXPECT_FLOAT_EQ(one.x, 7.0f);

    KeyframeTrack empty;
    empty.x = 3;
    empty.start();
    EXPECT_FALSE(empty.playing);
    EXPECT_FLOAT_EQ(empty.x, 3.0f);
    empty.update();
    EXPECT_FLOAT_EQ(empty.x, 3.0f);
}

TEST(BattleHelpers, TimeTextDepthAndCrowdFacing) {
    EXPECT_EQ(timeLeftText(65000), "1:05");
    EXPECT_EQ(timeLeftText(9999), "0:09");
    EXPECT_EQ(timeLeftText(120000), "2:00");

    Battle b;
    b.depthNear = 0;
    b.depthFar = 500;
    EXPECT_FLOAT_EQ(b.depthAt(-5), 0.0f);
    EXPECT_FLOAT_EQ(b.depthAt(250), 0.5f);
    EXPECT_FLOAT_EQ(b.depthAt(900), 1.0f);

    struct Seat {
        int x, y, facing;
    };
    const Seat seats[] = {{400, 100, DIR_DOWN}, {100, 250, DIR_RIGHT}, {500, 400, DIR_UP},
                          {300, 400, DIR_UP},   {700, 260, DIR_LEFT},  {400, 250, -1}};
    for (const Seat& s : seats)
        EXPECT_EQ(crowdFacing(s.x, s.y), s.facing) << s.x << "," << s.y;
}

TEST(BattleCrowd, ReadsRecordsFacesTheFloorAndStopsAt999) {
    auto b = std::make_unique<Battle>();
    b->arenaName = "pit_01";
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("junk line\n", f);
    const int seats[][2] = {{400, 100}, {100, 250}, {500, 400}, {300, 400}, {700, 260}, {400, 250}};
    for (const auto& s : seats)
        std::fprintf(f, "<s>\n%d.7\n%d\n", s[0], s[1]);
    for (int i = 0; i < 1200; ++i)
        std::fprintf(f, "  <s>  \n10\n20\n");
    std::rewind(f);
    testing::internal::CaptureStdout();
    b->readCrowd(f);
    const std::string out = testing::internal::GetCapturedStdout();
    std::fclose(f);

    EXPECT_EQ(b->numSpectators, 999);
    EXPECT_FLOAT_EQ(b->spectators[0].x, 400.0f); // truncated
    EXPECT_EQ(b->spectators[0].dir, DIR_DOWN);
    EXPECT_EQ(b->spectators[2].dir, DIR_UP);
    EXPECT_TRUE(b->spectators[2].flipped);
    EXPECT_FALSE(b->spectators[3].flipped);
    // A seat exactly on the centre keeps the random facing it was dressed with.
    EXPECT_TRUE(b->spectators[5].dir >= DIR_DOWN && b->spectators[5].dir <= DIR_RIGHT);
    EXPECT_EQ(b->spectators[0].sheet, SHEET_CROWD_PIT);
    int logged = 0;
    for (std::size_t p = out.find("already reached max"); p != std::string::npos;
         p = out.find("already reached max", p + 1))
        ++logged;
    EXPECT_EQ(logged, 6 + 1200 - 999);
}

TEST(BattleArena, CollisionBoxesStopAtFifteen) {
    auto b = std::make_unique<Battle>();
    b->scenery[0].x = 247;
    b->scenery[0].y = 445;
    for (int i = 0; i < 20; ++i)
        b->addCollisionBox(0);
    EXPECT_EQ(b->numCollisionBoxes, 15);
    EXPECT_EQ(b->collisionBoxes[0].x1, 247);
    EXPECT_EQ(b->collisionBoxes[0].y1, 435);
    EXPECT_EQ(b->collisionBoxes[0].x2, 277);
    EXPECT_EQ(b->collisionBoxes[0].y2, 445);
}

class BattleFlow : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        gameState.state = GS_BATTLE;
        gameState.gameTime = 20000;
        gameState.battleTime = 5000;
        controlledGladiatorID = -1;
        battle.arenaType = 3; // no map: the flow without pictures
        battle.bossIndex = -1;
        battle.gladiatorIDs.clear();
        // A battle without a map has no entrances, starting points or walls
        // of its own: none are left from an arena an earlier test loaded.
        for (ArenaPoint& p : battle.entrance)
            p = ArenaPoint{};
        for (ArenaPoint& p : battle.teamStart)
            p = ArenaPoint{};
        for (BBox& b : battle.collisionBoxes)
            b = BBox{};
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        battle.cleanup();
        testing::internal::GetCapturedStdout();
        battle.arenaType = ARENA_MAIN;
        controlledGladiatorID = -1;
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    int fighter(int owner) {
        int id = gladiatorManager.createOutfittedGladiator(0, 0, owner, 0);
        EXPECT_GE(id, 0);
        battle.gladiatorIDs.push_back(id);
        return id;
    }
    void setupQuietly() {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(battle.setup());
        testing::internal::GetCapturedStdout();
    }
    void marker(const std::string& name) {
        testing::internal::CaptureStdout();
        battle.onMusicMarker(name);
        testing::internal::GetCapturedStdout();
    }
    void frameAt(std::uint32_t gameTime) {
        gameState.gameTime = gameTime;
        battle.update();
    }
};

TEST_F(BattleFlow, SetupWithoutAMapStillCompletesAndOpensTheDowncount) {
    int a = fighter(localPlayerID);
    setupQuietly();
    EXPECT_TRUE(battle.setupDone);
    EXPECT_TRUE(battle.battleActive);
    EXPECT_EQ(battle.numScenery, 0);
    EXPECT_EQ(battle.background, nullptr);
    EXPECT_FLOAT_EQ(battle.depthFar, 500.0f);
    EXPECT_TRUE(battle.downcountRunning);
    EXPECT_TRUE(battle.fightStartPending);
    EXPECT_EQ(battle.downcount_ui_id, DOWNCOUNT_PREP);
    EXPECT_EQ(battle.nextCrowdGift, 30000);
    EXPECT_EQ(battle.nextAmbientCrowd, 8000);
    // Not chained, not the player: walked in from the entrance (0, 0), which the unused
    // collision box (0, 0)-(0, 0) holds, so it is set 10 px above and left of it.
    EXPECT_FLOAT_EQ(gladiators[a]->x, -10.0f);
    EXPECT_FLOAT_EQ(gladiators[a]->y, -10.0f);
    EXPECT_TRUE(gladiators[a]->inPlay);
    EXPECT_EQ(players[localPlayerID].startCount, 1);
}

TEST_F(BattleFlow, MarkersDriveTheBannerAndTheFightStartsOnce) {
    for (int boss : {-1, 2}) {
        battle.bossIndex = boss;
        gameState.gameTime = 20000;
        gameState.battleTime = 5000;
        int a = fighter(localPlayerID);
        setupQuietly();
        marker("CNT1");
        EXPECT_EQ(battle.downcount_ui_id, DOWNCOUNT_1);
        marker("BOGUS");
        EXPECT_EQ(battle.downcount_ui_id, DOWNCOUNT_1);
        frameAt(20100);
        EXPECT_TRUE(battle.fightStartPending);

        marker("HEAVY"); // straight after a count: the fight starts at once
        EXPECT_TRUE(isFightBanner(battle.downcount_ui_id));
        frameAt(20200);
        EXPECT_FALSE(battle.fightStartPending);
        EXPECT_EQ(battle.deadline, 5000 + (boss > -1 ? 180000 : 120000));
        EXPECT_FALSE(gladiators[a]->gotoTarget);

        // A second fight banner while the first runs restarts it; the fight does not restart.
        gameState.battleTime = 6000;
        marker("HEAVY");
        frameAt(20300);
        EXPECT_EQ(battle.deadline, 5000 + (boss > -1 ? 180000 : 120000));
        EXPECT_TRUE(battle.downcountRunning);
        frameAt(22000);
        EXPECT_FALSE(battle.downcountRunning);
        EXPECT_EQ(battle.downcount_ui_id, -1);

        // Late markers change the id but nothing shows or starts.
        marker("CNT2");
        frameAt(22100);
        EXPECT_FALSE(battle.downcountRunning);
        testing::internal::CaptureStdout();
        battle.cleanup();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(BattleFlow, WithoutMusicThePrepBannerEndStartsTheFight) {
    fighter(localPlayerID);
    setupQuietly();
    frameAt(20000 + 3000);
    EXPECT_TRUE(battle.fightStartPending);
    frameAt(20000 + 6600);
    EXPECT_FALSE(battle.fightStartPending);
    frameAt(20000 + 6600 + 1600);
    EXPECT_FALSE(battle.downcountRunning);
}

TEST_F(BattleFlow, ALoneSideWinsAndTheTallyFollowsOnce) {
    fighter(localPlayerID);
    setupQuietly();
    testing::internal::CaptureStdout();
    frameAt(20000 + 6600); // the prep banner ends and the fight starts
    frameAt(20000 + 7200); // the end check finds only the local side standing
    EXPECT_TRUE(battle.battleOver);
    EXPECT_EQ(battle.winningTeam, localPlayerID);
    EXPECT_NE(battle.tallyStartTime, 0);
    EXPECT_EQ(gameState.state, GS_BATTLE);
    for (std::uint32_t t = 20000 + 7300; t < 20000 + 12000; t += 100)
        frameAt(t);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    EXPECT_EQ(battle.tallyStartTime, 0);
    EXPECT_FALSE(battle_tally.lost);

    // A frame behind the tally, as the game state runs it (the battle's step, then the tally's): the
    // battle is decided, so the light holds and no rain falls, though a shower is due; the battle and
    // the tally each step the particles, so a spark moves two frames' worth.
    weatherManager.lightCycleFadeAmount = 1.0f;
    weatherManager.nextLightCycleAt = 0;
    weatherManager.rainAllowed = true;
    weatherManager.rainIntensity = 1.0f;
    weatherManager.lastRainSpawnAt = 0;
    weatherManager.nextRainAt = weatherManager.rainStopAt = 20000 + 60000;
    const int cycle = weatherManager.currentLightCycle;
    particleManager.clear();
    particleManager.spawnSpark(300.0f, 300.0f, 10.0f, 100.0f, 0.0f, 0.0f);
    ASSERT_EQ(particleManager.particles.size(), 1u);
    const Particle* spark = particleManager.particles[0];
    gameState.frameTime = 0.016f;
    testing::internal::CaptureStdout();
    frameAt(20000 + 12000);
    battle_tally.update();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(weatherManager.currentLightCycle, cycle);
    ASSERT_EQ(particleManager.particles.size(), 1u) << "no rain once the battle is decided";
    EXPECT_NEAR(spark->x, 300.0f + 2.0f * 100.0f * 0.016f, 1e-3f);
    weatherManager.rainIntensity = 0.0f;
    particleManager.clear();
}

TEST_F(BattleFlow, AKeyLetGoInTheSchoolIsNotHeldAtTheNextFight) {
    const int a = fighter(localPlayerID);
    Gladiator& g = *gladiators[a];
    controlledGladiatorID = a;
    gameState.frameTime = 0.016f;
    inputManager.setDefaultBindings();
    const auto keyEvent = [](int type, int code) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.keyboard.keycode = code;
        testing::internal::CaptureStdout();
        gameState.dispatch(ev);
        testing::internal::GetCapturedStdout();
    };
    const auto frames = [this](std::uint32_t from, std::uint32_t to) {
        testing::internal::CaptureStdout();
        for (std::uint32_t t = from; t <= to; t += 100)
            frameAt(t);
        testing::internal::GetCapturedStdout();
    };
    // The first fight: up is pressed in the countdown and held while the steered fighter wins alone;
    // he answers it in the frame the fight starts.
    setupQuietly();
    keyEvent(ALLEGRO_EVENT_KEY_DOWN, inputManager.keyInput_Up);
    g.direction = DIR_DOWN;
    frames(20000 + 6600, 20000 + 6600); // the fight starts
    EXPECT_FALSE(battle.fightStartPending);
    EXPECT_EQ(g.direction, DIR_UP) << "the held key steers";
    EXPECT_LT(g.vy, 0.0f);
    frames(20000 + 6700, 20000 + 12000);
    ASSERT_EQ(gameState.state, GS_BATTLE_TALLY);

    // Back in the school the key is let go.
    gameState.state = GS_LUDUS;
    keyEvent(ALLEGRO_EVENT_KEY_UP, inputManager.keyInput_Up);

    // The next fight: nobody touches a key, and the fighter stands where he is put.
    testing::internal::CaptureStdout();
    battle.cleanup();
    testing::internal::GetCapturedStdout();
    battle.gladiatorIDs.push_back(a);
    gameState.state = GS_BATTLE;
    gameState.gameTime = 40000;
    setupQuietly();
    g.direction = DIR_DOWN;
    frames(40000 + 6600, 40000 + 6600);
    EXPECT_FALSE(battle.fightStartPending);
    EXPECT_EQ(g.direction, DIR_DOWN);
    EXPECT_FLOAT_EQ(g.vy, 0.0f);
}

TEST_F(BattleFlow, MarkersOutsideABattleAreIgnored) {
    battle.downcount_ui_id = -1;
    marker("CNT3");
    EXPECT_EQ(battle.downcount_ui_id, -1);
}

TEST_F(BattleFlow, TheFirstFourBeastLionsTakeTheCorners) {
    gameSrand(7);
    int lions[5];
    for (int& id : lions) {
        id = gladiatorManager.startLion(0, 0, 12);
        ASSERT_GE(id, 0);
        battle.gladiatorIDs.push_back(id);
    }
    // A box floor so the corners differ from the start points.
    setupQuietly();
    const BBox& b = battle.arenaBox; // (0, 0)-(0, 0) without a map
    const float corners[4][2] = {{b.x2 - 25.0f, b.y2 - 35.0f},
                                 {b.x1 + 25.0f, b.y2 - 35.0f},
                                 {b.x2 - 25.0f, b.y1 + 25.0f},
                                 {b.x1 + 25.0f, b.y1 + 25.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(gladiators[lions[i]]->walkTargetX, corners[i][0], 10.0f) << i;
        EXPECT_NEAR(gladiators[lions[i]]->walkTargetY, corners[i][1], 10.0f) << i;
    }
    EXPECT_NEAR(gladiators[lions[4]]->walkTargetX, battle.teamStart[1].x, 10.0f);
}

TEST_F(BattleFlow, TabWalksTheLocalLivingGladiatorsAndWraps) {
    int a = fighter(localPlayerID);
    int enemy = fighter(5);
    int b = fighter(localPlayerID);
    int c = fighter(localPlayerID);
    setupQuietly();
    gladiators[c]->currentState = GLAD_DEAD;
    struct Step {
        int from, to;
    };
    const Step steps[] = {{-1, a}, {a, b}, {b, a}, {enemy, a}};
    for (const Step& s : steps) {
        controlledGladiatorID = s.from;
        EXPECT_EQ(battle.nextControllableGladiator(), s.to) << s.from;
    }
    gladiators[b]->currentState = GLAD_SURRENDER;
    controlledGladiatorID = a;
    EXPECT_EQ(battle.nextControllableGladiator(), a);
    battle.bossIndex = FINAL_BATTLE_INDEX;
    controlledGladiatorID = -1;
    battle.selectNextGladiator();
    EXPECT_EQ(controlledGladiatorID, -1);
}

TEST_F(BattleFlow, CleanupEmptiesTheBattle) {
    fighter(localPlayerID);
    setupQuietly();
    testing::internal::CaptureStdout();
    battle.cleanup();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("battle::cleanup() DONE"), std::string::npos);
    EXPECT_FALSE(battle.setupDone);
    EXPECT_FALSE(battle.battleActive);
    EXPECT_TRUE(battle.gladiatorIDs.empty());
    EXPECT_EQ(battle.numScenery, 0);
    battle.update(); // does nothing after clean-up
}

} // namespace
