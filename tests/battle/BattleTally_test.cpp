/*
 * Checks the tally's movement, layout, rewards, verdicts and scrolling without opening a display.
 * Most tests fill the global battle and battle_tally, call start() to turn those lists and rewards
 * into columns of entries, then push gameState.gameTime forward and call update() for each frame.
 * Time passes only when a test moves it, so thousands of game milliseconds run at once. The input
 * has to be in place before start(), apart from the cheers and clicks, which are meant to arrive
 * while the tally runs.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "app/GameState.h"
#include "shell/UserState.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "battle/TallyEntry.h"
#include "ludus/Actor.h"
#include "platform/Random.h"

namespace {

// Puts the shared globals into a known state before each test and empties the tally and rewards
// afterwards. Chat is switched off and the random seed is fixed, so votes come only from what a
// test does and chance repeats from run to run.
class Tally : public ::testing::Test {
  protected:
    void SetUp() override {
        gameSrand(7);
        gameState.gameTime = 100000;
        gameState.frameTime = 1.0f / 60.0f;
        userState.twitchEnabled = false;
        userState.use_twitch_chat_for_cheering = false;
        executionerID = -1;
        battle_tally.reset();
        battle_tally.lost = false;
        for (int& r : battle.rewards)
            r = 0;
    }
    void TearDown() override {
        battle_tally.reset();
        for (int& r : battle.rewards)
            r = 0;
    }
    // Runs the tally frame by frame for the given game milliseconds.
    static void run(int ms) {
        // The clock moves before each update, so run(16) is exactly one frame and run(20000) is
        // 1250.
        for (int t = 0; t < ms; t += 16) {
            gameState.gameTime += 16;
            battle_tally.update();
        }
    }
    static ALLEGRO_EVENT wheel(int dz) {
        // The event is zeroed first, so the wheel step is the only movement it carries.
        ALLEGRO_EVENT ev{};
        ev.type = ALLEGRO_EVENT_MOUSE_AXES;
        ev.mouse.dz = dz;
        return ev;
    }
};

TEST(TallyTrack, SmootherstepBetweenKeysAndHoldsTheLast) {
    gameState.gameTime = 1000;
    TallyTrack t;
    // The last argument is the key's time in milliseconds after start(), so with a start at 1000
    // the second key is reached at 2000 and the third at 7000.
    t.addKey(0, 0, 1, 1, 0, 0);
    t.addKey(100, 0, 1, 1, 0, 1000);
    t.addKey(100, 600, 1, 1, 0, 6000);
    t.start();
    gameState.gameTime = 1500;
    t.update();
    EXPECT_NEAR(t.x, 50.0f, 1e-3);
    // The clock goes back here, so the track has to work out its place from the time alone instead
    // of adding up steps. A quarter of the way, 6t^5 - 15t^4 + 10t^3 gives 0.1035, hence 10.35 out
    // of 100.
    gameState.gameTime = 1250;
    t.update();
    EXPECT_NEAR(t.x, 10.3515625f, 1e-3);
    gameState.gameTime = 9000;
    t.update();
    EXPECT_FLOAT_EQ(t.y, 600.0f);
    EXPECT_FALSE(t.playing);

    // A track without keys never starts playing and leaves the position it was given alone.
    TallyTrack empty;
    empty.x = 5;
    empty.start();
    EXPECT_FALSE(empty.playing);
    EXPECT_FLOAT_EQ(empty.x, 5.0f);
}

TEST(FateMeter, VotesAndJitterGiveTheVerdict) {
    struct Case {
        int live, die;
        float jitter;
        bool spared;
    } cases[] = {
        {3, 1, 0.0f, true},                          // meter 0.6, needle 0.16
        {0, 0, -0.009f, true},                       // undecided: the jitter alone
        {0, 0, -0.02f, false}, {1, 2, 0.05f, false}, // one more "!die": -0.08 plus any jitter
        {2, 1, -0.05f, true},                        // one more "!live"
        {30, 0, 0.0f, true},                         // pinned at 0.8
    };
    for (const Case& c : cases) {
        const float needle = needleFor(chatVerdict(c.live, c.die), c.jitter);
        // The surrendered is spared from -0.01 upwards, so on a tie a jitter of -0.009 spares him
        // and -0.02 does not. A single vote outweighs the jitters tried here: -0.08 + 0.05 is
        // still -0.03, and 0.08 - 0.05 is still 0.03.
        EXPECT_EQ(!(needle < -0.01f), c.spared) << c.live << "/" << c.die << " j " << c.jitter;
    }
    EXPECT_FLOAT_EQ(chatVerdict(3, 1), 0.6f);
    EXPECT_NEAR(needleFor(0.6f, 0.0f), 0.16f, 1e-5);
    EXPECT_FLOAT_EQ(needleFor(chatVerdict(0, 40), 0.0f), -0.8f);
    EXPECT_EQ(fateVoteWindowMs(-1.0f), 20000);
    EXPECT_EQ(fateVoteWindowMs(2.0f), 120000);
}

TEST_F(Tally, NineSurvivorsMakeTwoCentredRows) {
    battle_tally.survivors = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    battle_tally.start();
    const TallyColumn& c = battle_tally.columns[1];
    ASSERT_EQ(c.count, 9);
    // A row holds eight entries of 70 pixels, 560 in all, so centred on 320 it begins at 40 and
    // its first slot centre is 75. The ninth entry is a row of its own: it begins at 285, which
    // puts its centre at 320, 85 pixels lower.
    EXPECT_FLOAT_EQ(c.entries[0].slotX, 320 - 280 + 35);
    EXPECT_FLOAT_EQ(c.entries[7].slotX, 320 - 280 + 35 + 7 * 70);
    EXPECT_FLOAT_EQ(c.entries[8].slotX, 320 - 35 + 35);
    EXPECT_FLOAT_EQ(c.entries[8].slotY, c.entries[0].slotY + 85);
    // The rule's width counts all nine entries, not the eight of the widest row: 280 + 630 = 910.
    EXPECT_EQ(c.ruleWidth, 280 + 9 * 70);
}

TEST_F(Tally, RewardEntriesOnWinAndLoss) {
    struct Case {
        bool lost;
        float hostTemperament;
        int expectedEntries;
    } cases[] = {{false, 0.0f, 3 + 3}, {true, 0.5f, 5}, {true, 0.1f, 0}};
    const int hostId = ACTOR_LEGATE;
    Actor* saved = actors[hostId];
    Actor host;
    // The host is a local object placed in the global table, so the saved pointer has to go back
    // before the test returns.
    actors[hostId] = &host;
    gameState.battleHost = hostId;
    for (const Case& c : cases) {
        battle_tally.reset();
        for (int& r : battle.rewards)
            r = 0;
        battle.rewards[REWARD_COIN] = 100;
        battle.rewards[REWARD_FOOD] = 50;
        battle.rewards[REWARD_WINE] = 10;
        battle.rewards[REWARD_WATER] = 7;
        battle.rewards[REWARD_BLESSING] = 3;
        battle.rewards[REWARD_CROWD_FAVOUR] = 9;
        if (!c.lost)
            battle.rewards[REWARD_FOOD] = battle.rewards[REWARD_WINE] = battle.rewards[REWARD_WATER] = 0;
        if (!c.lost) battle.rewards[REWARD_FOOD] = 1;
        host.temperament = c.hostTemperament;
        battle_tally.lost = c.lost;
        battle_tally.start();
        const TallyColumn& col = battle_tally.columns[4];
        EXPECT_EQ(col.count, c.expectedEntries) << c.lost << " " << c.hostTemperament;
        if (c.lost && c.hostTemperament > 0.2f) {
            // The loser gets a fifth of the goods, rounded down: 50 becomes 10, 10 becomes 2 and 7
            // becomes 1. The 100 coins turn into 20 of consolation, and the coin reward itself
            // drops to 0.
            EXPECT_EQ(battle.rewards[REWARD_FOOD], 10);
            EXPECT_EQ(battle.rewards[REWARD_WINE], 2);
            EXPECT_EQ(battle.rewards[REWARD_WATER], 1);
            EXPECT_EQ(battle.rewards[REWARD_CONSOLATION], 20);
            EXPECT_EQ(battle.rewards[REWARD_COIN], 0);
            EXPECT_EQ(battle.rewards[REWARD_BLESSING], 0);
        }
        if (c.lost && c.hostTemperament <= 0.2f) {
            EXPECT_EQ(battle.rewards[REWARD_COIN], 0);
            EXPECT_EQ(battle.rewards[REWARD_CROWD_FAVOUR], 9); // still paid by the clean-up
        }
        if (!c.lost) {
            int blessings = 0;
            // A blessing reward of 3 is split into three entries of one each instead of a single
            // entry with an amount of 3.
            for (const TallyEntry& e : col.entries)
                blessings += e.rewardType == REWARD_BLESSING && e.amount == 1;
            EXPECT_EQ(blessings, 3);
        }
    }
    actors[hostId] = saved;
}

TEST_F(Tally, CheeringMovesTheCoinEntry) {
    userState.use_twitch_chat_for_cheering = true;
    battle.coinRewardBeforeCheers = 10;
    battle.cheerYa = 30;
    battle.cheerBoo = 0;
    battle.rewards[REWARD_COIN] = 40;
    battle_tally.start();
    run(16);
    EXPECT_EQ(battle_tally.columns[4].entries[0].amount, 40);
    // The coin reward is worked out again while the tally runs, from the sum before the cheers
    // plus cheers minus boos: 10 + 30 - 5 = 35. The entry on the page has to follow it.
    battle.cheerBoo = 5;
    run(16);
    EXPECT_EQ(battle.rewards[REWARD_COIN], 35);
    EXPECT_EQ(battle_tally.columns[4].entries[0].amount, 35);
    // Here the sum would be 10 + 30 - 100 = -60, and the reward stops at 0.
    battle.cheerBoo = 100;
    run(16);
    EXPECT_EQ(battle.rewards[REWARD_COIN], 0);
}

TEST_F(Tally, RevealsEveryColumnAndWinTrainsSurvivors) {
    battle_tally.survivors = {300, -1}; // no gladiators behind them: the entries still run
    battle_tally.dead = {400};
    battle.rewards[REWARD_COIN] = 5;
    battle.rewards[REWARD_ACHIEVEMENT] = 1;
    battle_tally.start();
    run(20000);
    EXPECT_EQ(battle_tally.currentColumn, 5);
    for (const TallyColumn& c : battle_tally.columns) {
        // Columns with nothing in them pass as well, with 0 revealed of 0.
        EXPECT_EQ(c.revealed, c.count);
        for (const TallyEntry& e : c.entries) {
            EXPECT_EQ(e.phase, TALLY_IN_SLOT);
            EXPECT_TRUE(e.final);
        }
    }
    EXPECT_TRUE(battle_tally.columns[2].entries[0].showX);
    EXPECT_TRUE(battle_tally.columns[4].entries[0].paid);
    EXPECT_TRUE(battle_tally.columns[4].entries[1].paid); // type 13 reaches its slot silently

    // Once every column is out, a click empties the tally, both the built columns and the list of
    // survivors behind them.
    battle_tally.handleClick();
    EXPECT_EQ(battle_tally.columns[1].count, 0);
    EXPECT_TRUE(battle_tally.survivors.empty());
}

TEST_F(Tally, OfflineWithoutClicksTheSurrenderedIsExecuted) {
    battle_tally.surrendered = {-1};
    battle_tally.start();
    run(20000);
    const TallyEntry& e = battle_tally.columns[3].entries[0];
    EXPECT_EQ(e.phase, TALLY_IN_SLOT);
    EXPECT_TRUE(e.showX);
    // With chat off and no clicks, nothing pushes the needle up, and it ends deep on the side of
    // death.
    EXPECT_LT(e.needle, -0.7f);
}

TEST_F(Tally, FastClicksSpareTheSurrendered) {
    battle_tally.surrendered = {-1};
    battle_tally.start();
    for (int t = 0; t < 20000 && battle_tally.currentColumn < 5; t += 16) {
        gameState.gameTime += 16;
        battle_tally.update();
        // The time grows in steps of 16, so this clicks on every third frame. Clicks are kept to
        // column 3, where the surrendered are judged, since a click after the last column would
        // clear the entry checked below.
        if (battle_tally.currentColumn == 3 && t % 48 == 0) battle_tally.handleClick(); // ~20 per second
    }
    const TallyEntry& e = battle_tally.columns[3].entries[0];
    EXPECT_EQ(e.phase, TALLY_IN_SLOT);
    EXPECT_FALSE(e.showX);
    EXPECT_GT(e.needle, 0.0f);
}

TEST_F(Tally, WheelStaysWithinBounds) {
    battle_tally.survivors.assign(40, -1);
    battle_tally.start();
    // Forty survivors fill five rows, and this makes sure the content really is taller than the
    // 360 pixel screen; otherwise the scrolling below would prove nothing.
    ASSERT_LT(battle_tally.minScroll + 360, 0);
    for (int i = 0; i < 10; ++i)
        battle_tally.scroll(wheel(1));
    EXPECT_EQ(battle_tally.scrollOffset, 0);
    for (int i = 0; i < 200; ++i)
        battle_tally.scroll(wheel(-1));
    // The offset runs from 0 at the top down to the point where the content's end meets the
    // screen's lower edge, and never below -2048. The 200 steps are meant to overshoot that end.
    EXPECT_EQ(battle_tally.scrollOffset, std::max(-2048, battle_tally.minScroll + 360));
    const int before = battle_tally.scrollOffset;
    // Allegro sends the same event type for plain mouse movement, with a wheel step of 0, and that
    // must leave the page where it is.
    battle_tally.scroll(wheel(0));
    EXPECT_EQ(battle_tally.scrollOffset, before);

    // An empty tally does not scroll at all.
    battle_tally.reset();
    battle_tally.start();
    battle_tally.scroll(wheel(-1));
    EXPECT_EQ(battle_tally.scrollOffset, 0);
}

} // namespace
