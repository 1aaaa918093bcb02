/*
 * Exercises the game's ledger of numbered statistics and the local store that keeps career figures
 * between runs. The Ledger fixture swaps the hooks for sounds, floating texts, days left and clock
 * readings for ones that record or return test values, so a test changes a slot and then reads
 * what was heard and shown. Time moves only when a test raises fakeNow. The stats object and the
 * store's table are globals, so each test starts from initNewGame(), and tests that alter other
 * shared state put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "shell/SoundKind.h"

#include "shell/Stats.h"
#include "core/SuperClock.h"
#include "platform/Random.h"
#include "platform/StoreClient.h"

namespace {
// One floating text with its colour and position flattened into plain floats for comparison.
struct Shown {
    std::string text;
    float r, g, b, a, x, y;
};
// These records sit outside the fixture because the hooks are lambdas without captures and can
// reach only globals.
std::vector<int> sounds;
std::vector<Shown> texts;
int days = 10;

// Game time in milliseconds: adding 500 moves halfway through the one-second count of the status
// bar. The clock takes its reading through a plain function pointer, hence a free function.
std::uint64_t fakeNow = 100000;
std::uint64_t fakeReading() {
    return fakeNow;
}

// Saves the real hooks and clock reading before replacing them, so tests that run later in the
// same program get them back.
class Ledger : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Stats::feedback;
        Stats::feedback.playUi = [](int k) { sounds.push_back(k); };
        Stats::feedback.floatText = [](const std::string& t, ALLEGRO_COLOR c, float x, float y) {
            texts.push_back({t, c.r, c.g, c.b, c.a, x, y});
        };
        Stats::feedback.daysUntilEnd = [] { return days; };
        savedReading = SuperClock::reading;
        SuperClock::reading = fakeReading;
        // Placed well beyond anything gameClock has already read, so that time does not appear to
        // run backwards when the fake takes over from the real clock or from an earlier test.
        fakeNow = gameClock.start + gameClock.last + 100000;
        days = 10;
        // A fixed seed makes the random market picks the same on each run, so the share measured
        // in the demand test does not wander.
        gameSrand(7);
        stats.initNewGame();
        // Emptied after the new game is set up, so whatever that may have played or shown does not
        // count towards the test.
        sounds.clear();
        texts.clear();
    }
    void TearDown() override {
        Stats::feedback = saved;
        SuperClock::reading = savedReading;
    }
    int count(int kind) const {
        int n = 0;
        for (int s : sounds)
            n += s == kind;
        return n;
    }
    bool warned() const {
        for (const auto& t : texts)
            if (t.text == "WARNING") return true;
        return false;
    }
    Stats::Feedback saved;
    std::uint64_t (*savedReading)();
};
} // namespace

TEST_F(Ledger, NewGameValues) {
    struct Case {
        int slot;
        const char* key;
        float start;
    };
    // The key is the name a slot is looked up by. Slots 0, 24 and 44 have none, and both patronage
    // slots start at -1 where most others in the table start at 0.
    const Case cases[] = {
        {0, "", 0},
        {1, "MAGISTRATE_FAVOUR", 0},
        {7, "PLAYER_FEMALE", 1},
        {9, "HUSBAND_ALIVE", 1},
        {14, "DAUGHTER_ALIVE", 1},
        {15, "SON_ALIVE", 1},
        {20, "RES_WATER", 200},
        {21, "RES_COIN", 500},
        {22, "RES_FOOD", 400},
        {23, "RES_WINE", 40},
        {24, "", 0},
        {25, "RES_TRAINING_POINTS", 0},
        {34, "HAS_APOTHACARY", 0},
        {36, "LEGATE_PATRONAGE", -1},
        {38, "MAGISTRATE_PATRONAGE", -1},
        {43, "IN_FAMINE", 0},
        {44, "", 0},
        {45, "STAT_TOTAL_BOSSES_BEATEN", 0},
        {65, "STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR", 0},
        {74, "STAT_TOTAL_EMPLOYEES_HIRED", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(stats.slots[c.slot].key, c.key);
        EXPECT_FLOAT_EQ(stats.slots[c.slot].value, c.start);
        EXPECT_FLOAT_EQ(stats.slots[c.slot].shown, c.start) << "the status bar shows the start value at once";
    }
    const struct {
        int slot;
        float x;
    } hud[] = {{20, 280}, {21, 220}, {22, 350}, {23, 415}, {25, 125}};
    int onHud = 0;
    for (const Stat& s : stats.slots)
        onHud += s.onHud;
    // Counting the flags over the whole ledger and then checking the five listed slots proves that
    // no other slot is on the status bar.
    EXPECT_EQ(onHud, 5);
    for (const auto& h : hud) {
        EXPECT_TRUE(stats.slots[h.slot].onHud);
        EXPECT_FLOAT_EQ(stats.slots[h.slot].hudX, h.x);
        EXPECT_FLOAT_EQ(stats.slots[h.slot].hudY, 15);
    }
    // Crowd favour has no place on the bar; its position lies off the screen.
    EXPECT_FLOAT_EQ(stats.slots[STAT_CROWD_FAVOUR].hudX, -100);
    EXPECT_FLOAT_EQ(stats.slots[STAT_CROWD_FAVOUR].hudY, -100);
    EXPECT_EQ(stats.foodStock, 10);
    EXPECT_EQ(stats.waterStock, 5);
    EXPECT_EQ(stats.wineStock, 0);
    EXPECT_FLOAT_EQ(stats.foodRate, 5);
    EXPECT_FLOAT_EQ(stats.wineRate, 3);
    EXPECT_FLOAT_EQ(stats.waterRate, 7);
    EXPECT_EQ(stats.demandIndex, 0);
    EXPECT_FALSE(stats.accumulate);
    EXPECT_FALSE(stats.steamGlobalsLoaded);
}

TEST_F(Ledger, MarketDemandRingHoldsResourcePicksAboutAThirdCoin) {
    int coin = 0, total = 0;
    // One ring holds too few picks to judge a share, so thirty new games are pooled. Picks are
    // slot numbers: 20 water, 21 coin, 22 food, 23 wine.
    for (int run = 0; run < 30; ++run) {
        stats.initNewGame();
        for (int d : stats.demandHistory) {
            ASSERT_GE(d, 20);
            ASSERT_LE(d, 23);
            coin += d == STAT_RES_COIN;
            ++total;
        }
    }
    // Coin is 6 of 15 picks (0.4); food 2 of 15.
    EXPECT_NEAR(static_cast<double>(coin) / total, 0.4, 0.05);
}

TEST_F(Ledger, IncrementRefusalWarningsAndSounds) {
    struct Case {
        const char* name;
        int slot;
        float start;
        float amount;
        bool sound;
        // What increment() returns: the size of the change without its sign, or 0 when refused.
        // Coin 10 - 10 returns 10, coin 10 - 20 returns 0.
        float result;
        float after;
        bool warning;
        // The exact list in playing order: the low-resource warning comes before the coin sound.
        std::vector<int> expectSounds;
    };
    // A change that would go below 0 is refused whole, not cut down to fit: water 3 - 4 stays at
    // 3. Water and coin warn both on refusal and on coin reaching exactly 0, wine does not, and
    // food already at 0 is refused quietly. The coin sound plays even for a refused payment, and
    // the warning sound ignores the sound argument.
    const Case cases[] = {
        {"coin 10 - 20 refused with warning",
         21,
         10,
         -20,
         true,
         0,
         10,
         true,
         {SND_LOW_RESOURCE, SND_RES_COIN_DOWN}},
        {"coin 10 - 10 reaches 0 with warning",
         21,
         10,
         -10,
         true,
         10,
         0,
         true,
         {SND_LOW_RESOURCE, SND_RES_COIN_DOWN}},
        {"wine has no warning", 23, 5, -5, true, 5, 0, false, {}},
        {"a value of 0 is refused without warning", 22, 0, -1, true, 0, 0, false, {}},
        {"coin up plays twice", 21, 10, 5, true, 5, 15, false, {SND_RES_COIN_UP, SND_RES_COIN_UP}},
        {"food up", 22, 10, 5, true, 5, 15, false, {SND_RES_FOOD}},
        {"water up", 20, 10, 5, true, 5, 15, false, {SND_RES_WATER}},
        {"wine up", 23, 10, 5, true, 5, 15, false, {SND_RES_WINE}},
        {"water down silent", 20, 10, -5, true, 5, 5, false, {}},
        {"no sound asked", 21, 10, 5, false, 5, 15, false, {}},
        {"water warning without sound", 20, 3, -4, false, 0, 3, true, {SND_LOW_RESOURCE}},
        {"zero does nothing", 21, 10, 0, true, 0, 10, false, {}},
        {"favour may go up", 1, 0, 2.5f, true, 2.5f, 2.5f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the start value first and empties the records after it, so only the increment is
        // judged and nothing carries over from the previous case.
        stats.set(c.start, c.slot);
        sounds.clear();
        texts.clear();
        EXPECT_FLOAT_EQ(stats.increment(c.amount, c.slot, c.sound), c.result);
        EXPECT_FLOAT_EQ(stats.slots[c.slot].value, c.after);
        EXPECT_EQ(warned(), c.warning);
        EXPECT_EQ(sounds, c.expectSounds);
    }
}

TEST_F(Ledger, NoResourceSoundsOnceTheYearIsOver) {
    // With no days left even a coin gain, which otherwise plays twice, must be silent. SetUp()
    // puts the count back to 10 for the next test.
    days = 0;
    stats.increment(5, STAT_RES_COIN, true);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Ledger, FloatingTextsTweenAndDailySums) {
    // The text always carries its sign and appears at the slot's place on the bar, green for a
    // gain and red for a loss. Fractions print with up to six digits: a third becomes "+0.333333".
    stats.increment(25, STAT_RES_COIN, false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+25");
    EXPECT_FLOAT_EQ(texts[0].g, 1);
    EXPECT_FLOAT_EQ(texts[0].x, 220);
    EXPECT_FLOAT_EQ(texts[0].y, 15);
    stats.increment(-0.5f, STAT_RES_COIN, false);
    EXPECT_EQ(texts[1].text, "-0.5");
    EXPECT_FLOAT_EQ(texts[1].r, 1);
    stats.increment(1.0f / 3.0f, STAT_CROWD_FAVOUR, false);
    EXPECT_EQ(texts[2].text, "+0.333333");

    // The status-bar figure follows over one second of game time.
    Stat& coin = stats.slots[STAT_RES_COIN];
    // The target follows both changes: 500 + 25 - 0.5 = 524.5.
    EXPECT_FLOAT_EQ(coin.hudTo, 524.5f);
    fakeNow += 500;
    stats.updateTweens();
    EXPECT_GT(coin.shown, 500.0f);
    EXPECT_LT(coin.shown, 524.5f);
    // 500 + 600 = 1100 ms, past the one-second end, so the shown figure must rest exactly on the
    // target and not overshoot.
    fakeNow += 600;
    stats.updateTweens();
    EXPECT_FLOAT_EQ(coin.shown, 524.5f);

    // Disaster flags change silently.
    texts.clear();
    EXPECT_FLOAT_EQ(stats.increment(1, STAT_IN_FLOOD, false), 1);
    EXPECT_TRUE(texts.empty());

    // While the day is summed, changes add up instead of floating.
    stats.accumulate = true;
    // Food starts at 400: -10 and +4 leave 394 and a daily sum of -6. The refused -1000 must enter
    // neither figure.
    stats.increment(-10, STAT_RES_FOOD, false);
    stats.increment(4, STAT_RES_FOOD, false);
    EXPECT_TRUE(texts.empty());
    stats.increment(-1000, STAT_RES_FOOD, false); // refused: not summed, but warned
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "WARNING");
    EXPECT_FLOAT_EQ(stats.dailyDelta[STAT_RES_FOOD], -6);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_FOOD].value, 394);
    // Summing holds back only the floating text; the figure on the bar still counts towards its
    // new value.
    EXPECT_TRUE(stats.slots[STAT_RES_FOOD].hudTween.running);
}

TEST_F(Ledger, ASetFigureIsNotOverwrittenByACountStillRunning) {
    // A disaster's day count steps up and is then cleared in the same moment.
    stats.set(12, STAT_IN_EARTHQUAKE);
    // This starts a count from 12 towards 13. If set() left it running, the update 1100 ms later
    // would put 13 on show over the cleared 0.
    stats.increment(1, STAT_IN_EARTHQUAKE, false);
    stats.set(0, STAT_IN_EARTHQUAKE);
    fakeNow += 1100;
    stats.updateTweens();
    EXPECT_FLOAT_EQ(stats.slots[STAT_IN_EARTHQUAKE].value, 0);
    EXPECT_FLOAT_EQ(stats.slots[STAT_IN_EARTHQUAKE].shown, 0);
}

TEST_F(Ledger, SlotNumbersAreCheckedOnBothEnds) {
    // Valid slots run from 0 to 74, so 75 is the first one past the end. The message must match
    // exactly, with no further output.
    for (int slot : {-1, 75, 1000}) {
        SCOPED_TRACE(slot);
        ::testing::internal::CaptureStdout();
        EXPECT_FLOAT_EQ(stats.increment(5, slot, true), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "could not increment: id:" + std::to_string(slot) + "\n");
        stats.set(5, slot);       // nothing
        stats.showDelta(5, slot); // nothing
    }
    EXPECT_TRUE(texts.empty());
    // A valid slot for contrast: set() changes the value and the shown figure at once, with no
    // count, text or sound.
    stats.set(9, STAT_BOSS_BATTLES);
    EXPECT_FLOAT_EQ(stats.slots[STAT_BOSS_BATTLES].value, 9);
    EXPECT_FLOAT_EQ(stats.slots[STAT_BOSS_BATTLES].shown, 9);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Ledger, NameLookups) {
    struct Case {
        const char* key;
        float value;
        int index;
        bool logs;
    };
    stats.set(3, STAT_VICTORIES);
    // Names must match in full and in case. An unknown name gives value 0 and index 0, the same
    // index as the unnamed slot 0, so the index alone cannot tell a miss. The empty name matches
    // that slot and is therefore not logged.
    const Case cases[] = {
        {"RES_COIN", 500, 21, false},
        {"STAT_VICTORIES", 3, 46, false},
        {"res_coin", 0, 0, true},
        {"NO_SUCH_THING", 0, 0, true},
        {"", 0, 0, false},
        {"VICTORIES", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ::testing::internal::CaptureStdout();
        EXPECT_FLOAT_EQ(stats.get(c.key), c.value);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, c.logs ? std::string("ERROR: could not find statistitic: ") + c.key + "\n" : "");
        ::testing::internal::CaptureStdout();
        // Unlike get(), the index lookup prints nothing on a miss.
        EXPECT_EQ(stats.getIndex(c.key), c.index);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(Ledger, StoreArrays) {
    // Gives each entry a value that reveals its id, so a slot filled from the wrong entry is
    // noticed: id 1 holds 101, id 28 holds 128.
    for (SteamStatEntry& e : steamStatsTable)
        e.value = 100 + e.id;
    // Pushing before the career values arrived changes nothing.
    ::testing::internal::CaptureStdout();
    stats.setSteamStatsArray();
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" loadedGlobalsForThisPlaythrough=0\n"), std::string::npos);
    EXPECT_NE(log.find(" cannot update steam array because we havent got global starting values yet!\n"),
              std::string::npos);
    // The refused push must leave the table alone. Writing now would replace career totals with
    // this run's small figures.
    EXPECT_EQ(steamStatsTable[0].value, 101);

    ::testing::internal::CaptureStdout();
    stats.getSteamStatsArray();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(stats.steamGlobalsLoaded);
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 101);           // id 1
    EXPECT_FLOAT_EQ(stats.slots[STAT_TOTAL_BOSSES_BEATEN].globalStart, 128); // id 28
    EXPECT_FLOAT_EQ(stats.slots[STAT_FINAL_VICTORIES].globalStart, 130);
    // Slots that track this run alone keep a career start of 0, so the later push writes their
    // value as it is.
    EXPECT_FLOAT_EQ(stats.slots[STAT_UNLOCKED_DOCTORE_ITEMS].globalStart, 0); // this run's own
    EXPECT_FLOAT_EQ(stats.slots[STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR].globalStart, 0);

    // A second load in one playthrough is refused.
    steamStatsTable[0].value = 999;
    ::testing::internal::CaptureStdout();
    // A reload in mid-run would count this run's gains twice, since the table may already include
    // them. The 999 must not be taken, and the start stays at 101.
    stats.getSteamStatsArray();
    log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("  Stats::getSteamStatsArray() FAILEd - already loaded globals for this playthrough"),
              std::string::npos);
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 101);

    stats.increment(2.7f, STAT_VICTORIES, false);
    stats.set(4, STAT_UNLOCKED_DOCTORE_ITEMS);
    ::testing::internal::CaptureStdout();
    stats.setSteamStatsArray();
    ::testing::internal::GetCapturedStdout();
    // A push writes career start plus this run, cut to a whole number: 101 + 2.7 = 103.7 gives
    // 103.
    EXPECT_EQ(steamStatsTable[0].value, 103);  // int(101 + 2.7)
    EXPECT_EQ(steamStatsTable[15].value, 4);   // doctore items: this run only
    EXPECT_EQ(steamStatsTable[27].value, 128); // bosses beaten: career unchanged

    // A new game loads again.
    stats.initNewGame();
    // initNewGame() lowers the loaded flag, so this load is accepted and 50 replaces the old start
    // of 101.
    steamStatsTable[0].value = 50;
    ::testing::internal::CaptureStdout();
    stats.getSteamStatsArray();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 50);
    // The table is shared by the whole program, so it is zeroed for the tests that follow.
    for (SteamStatEntry& e : steamStatsTable)
        e.value = 0;
}

TEST_F(Ledger, ResetClearsTheLedger) {
    stats.dailyDelta[5] = 3;
    stats.demandIndex = 7;
    // Unlike initNewGame(), this leaves the slots without names or start values, so lookups by key
    // fail until a new game is set up.
    stats.reset();
    for (int i = 0; i < MAX_STATS; ++i) {
        EXPECT_FLOAT_EQ(stats.slots[i].value, 0);
        EXPECT_TRUE(stats.slots[i].key.empty());
        EXPECT_FLOAT_EQ(stats.dailyDelta[i], 0);
    }
    EXPECT_EQ(stats.demandIndex, 0);
    for (int d : stats.demandHistory)
        EXPECT_EQ(d, 0);
}

namespace {
// Global so that the store's capture-free callbacks can write to them; 0 means not called yet.
int receivedResult = 0, storedResult = 0;
}

TEST(LocalStore, CareerStatisticsPersistInTheUserFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velmor_store_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The store is handed its folder with a trailing slash, and before init().
    StoreClient::setFolder(dir.string() + "/");
    ASSERT_TRUE(StoreClient::init());
    StoreClient::setCallbacks([](int r) { receivedResult = r; }, [](int r) { storedResult = r; });
    // Starts at -1 so that the 0 read further down proves getStat() wrote it.
    int v = -1;
    EXPECT_FALSE(StoreClient::getStat("stat_victories", &v)) << "nothing is read before the request";
    EXPECT_FALSE(StoreClient::storeStats());
    // The request has to come before reading or storing. Its answer is reported only once
    // runCallbacks() is called, so the game decides when its callback runs.
    ASSERT_TRUE(StoreClient::requestStats());
    EXPECT_EQ(receivedResult, 0) << "callbacks arrive from the pump only";
    StoreClient::runCallbacks();
    EXPECT_EQ(receivedResult, 1);
    ASSERT_TRUE(StoreClient::getStat("stat_victories", &v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(StoreClient::setStat("stat_victories", 12));
    // A name containing a space is refused, and the store that follows still succeeds.
    EXPECT_FALSE(StoreClient::setStat("bad name", 1));
    ASSERT_TRUE(StoreClient::storeStats());
    StoreClient::runCallbacks();
    EXPECT_EQ(storedResult, 1);
    StoreClient::shutdown();

    // The next playthrough (or run) reads them back.
    ASSERT_TRUE(StoreClient::init());
    ASSERT_TRUE(StoreClient::requestStats());
    // Read without pumping first: the figures are there as soon as the request returns, and only
    // the callback waits for the pump.
    ASSERT_TRUE(StoreClient::getStat("stat_victories", &v));
    EXPECT_EQ(v, 12);
    StoreClient::shutdown();
    // The store keeps its callbacks and folder beyond shutdown(), so both are reset before the
    // temporary folder is removed.
    StoreClient::setCallbacks(nullptr, nullptr);
    StoreClient::setFolder("");
    fs::remove_all(dir);
}
