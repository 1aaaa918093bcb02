// The career statistics bridge over the local store: values arrive through the
// pump on the main loop, reach the ledger as career start values, and are
// written back after battles so the next run starts from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shell/Stats.h"
#include "online/SteamManager.h"
#include "platform/StoreClient.h"

namespace {
// Gives each test an empty store folder, named after the process id, and one started run. endRun()
// followed by newRun() plays a restart inside one process: the ledger and the bridge start afresh
// while the folder stays, so totals can only carry over through the disk.
struct CareerStore : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("velmor_career_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Has to come before newRun(), which opens the store in whatever folder is set.
        StoreClient::setFolder(dir.string() + "/");
        newRun();
    }
    void TearDown() override {
        endRun();
        StoreClient::setFolder("");
        std::filesystem::remove_all(dir);
    }
    // A start of the game: the store opens and the values are asked for.
    void newRun() {
        // The ledger is cleared first, so a total seen later must have come from the store. The
        // stored values are not in it yet when this returns; they arrive with the next pump().
        stats.initNewGame();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(SteamManager::init());
        testing::internal::GetCapturedStdout();
    }
    void endRun() {
        // Deleting null is harmless, so this also works when no bridge exists. Clearing the
        // pointer and the flag lets init() start over.
        delete g_SteamStats;
        g_SteamStats = nullptr;
        StoreClient::shutdown();
        steamLoaded = false;
    }
    std::string pump() {
        testing::internal::CaptureStdout();
        StoreClient::runCallbacks();
        return testing::internal::GetCapturedStdout();
    }
    // Returns what both calls print, because the tests tell a successful save from a refused one
    // by its log text.
    std::string save() {
        testing::internal::CaptureStdout();
        stats.setSteamStatsArray();
        SteamManager::saveStats();
        return testing::internal::GetCapturedStdout();
    }
};
} // namespace

// Run one stores 3 victories and 1 loss, run two starts from them and adds 2 victories, and run
// three must start from 3 + 2 = 5.
TEST_F(CareerStore, TotalsSurviveIntoTheNextRun) {
    // Nothing is pushed before the stored values came back.
    EXPECT_NE(save().find("  SteamManager::saveStats() pushing stats to steam client... FAILED.\n"),
              std::string::npos);
    const std::string got = pump();
    EXPECT_NE(got.find("CSteamStats::OnUserStatsReceived() CALLBACK CALLED\n"), std::string::npos);
    EXPECT_TRUE(g_SteamStats->initialized);
    EXPECT_TRUE(stats.steamGlobalsLoaded);

    stats.increment(3, STAT_VICTORIES, false);
    stats.increment(1, STAT_LOSSES, false);
    EXPECT_NE(save().find(" SUCCESS.\n"), std::string::npos);
    pump();
    endRun();

    newRun();
    pump();
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 3);
    EXPECT_FLOAT_EQ(stats.slots[STAT_LOSSES].globalStart, 1);
    // The next battle adds to the career, not to zero.
    stats.increment(2, STAT_VICTORIES, false);
    // No pump follows this save, so the new total has to reach the disk without one.
    save();
    endRun();
    newRun();
    pump();
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 5);
}

TEST_F(CareerStore, FailedOrForeignAnswersLeaveTheLedgerAlone) {
    // game is a switch, not an id: 0 stands for our own appId, 1 for the next number up. The cases
    // are thus our game with failure code 2, and a foreign game with success code 1.
    struct Case {
        std::uint64_t game;
        int result;
    } cases[] = {{0, 2}, {1, 1}};
    for (const Case& c : cases) {
        const std::uint64_t game = c.game == 0 ? g_SteamStats->appId : g_SteamStats->appId + 1;
        testing::internal::CaptureStdout();
        // Called directly, without a pump, so the real answer is still outstanding and cannot be
        // what sets the flags checked below.
        g_SteamStats->OnUserStatsReceived(game, c.result);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(g_SteamStats->initialized);
        EXPECT_FALSE(stats.steamGlobalsLoaded);
        if (c.result == 2)
            EXPECT_NE(log.find(" RequestStats - failed  pCallback->m_eResult=2 \n"), std::string::npos);
    }
}

TEST_F(CareerStore, AStoreThatFailedValidationReadsTheValuesBack) {
    // The ledger must be loaded once already: the second read is recognised by its "already
    // loaded" message.
    pump();
    testing::internal::CaptureStdout();
    g_SteamStats->OnUserStatsStored(g_SteamStats->appId, 8);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Received stats and achievements from Steam\n"), std::string::npos);
    EXPECT_NE(log.find("  Stats::getSteamStatsArray() FAILEd - already loaded"), std::string::npos);
}

TEST_F(CareerStore, ACrashMidWriteLeavesTheLastWholeFile) {
    pump();
    stats.increment(4, STAT_VICTORIES, false);
    save();
    endRun();
    // A write that died half-way leaves only its temporary file behind.
    std::ofstream(dir / "storestats.4711.tmp") << "stat_victories 99\nstat_los";
    newRun();
    pump();
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 4);
    stats.increment(1, STAT_VICTORIES, false);
    EXPECT_NE(save().find(" SUCCESS.\n"), std::string::npos);
    // Reads the file itself: 4 + 1 = 5 must be in it, and a finished save leaves no temporary file
    // of its own.
    std::ifstream in(dir / "storestats");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("stat_victories 5\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / ("storestats." + std::to_string(getpid()) + ".tmp")));
}

TEST_F(CareerStore, ABadLineCostsOnlyItself) {
    // SetUp() has already opened the store on an empty folder, so that run ends before the file is
    // planted. init() is then called by hand because newRun() throws its log away.
    endRun();
    // Between two good lines stand a word for a number, a blank line, a value too large for 32
    // bits and a line with two values. The last line is good, which shows that reading goes on
    // after the bad ones.
    std::ofstream(dir / "storestats") << "stat_losses 2\nstat_victories seven\n\nstat_men_freed 99999999999\n"
                                      << "stat_men_sold 1 2\nstat_surrenders 4\n";
    stats.initNewGame();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(SteamManager::init());
    const std::string log = testing::internal::GetCapturedStdout();
    pump();
    EXPECT_NE(log.find("StoreClient: line 2 of "), std::string::npos) << log;
    EXPECT_FLOAT_EQ(stats.slots[STAT_LOSSES].globalStart, 2);
    EXPECT_FLOAT_EQ(stats.slots[STAT_SURRENDERS].globalStart, 4);
    // A rejected line leaves its statistic at the zero start value.
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].globalStart, 0);
    EXPECT_FLOAT_EQ(stats.slots[STAT_MEN_FREED].globalStart, 0);
}
