/*
 * Checks that clearing the replay folder deletes only the game's own frames and GIFs, and that a
 * folder reached through a symbolic link is left untouched. Each test builds real files in a
 * temporary folder, points the global ReplayPath at it, calls clearDirectoryW and compares the
 * names that remain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "app/init.h"
#include "core/Utility.h"

namespace fs = std::filesystem;

namespace {
// A user folder with its "replay" folder, and a folder of the player's own.
struct ReplayClear : ::testing::Test {
    fs::path root;
    std::string savedReplayPath;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velmor-replay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and tmpl then holds the real path.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "mine");
        savedReplayPath = ReplayPath;
    }
    void TearDown() override {
        ReplayPath = savedReplayPath;
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // A set, because directory_iterator gives no fixed order.
    std::set<std::string> names(const fs::path& dir) {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            out.insert(e.path().filename().string());
        return out;
    }
};
} // namespace

TEST_F(ReplayClear, ARealReplayFolderLosesOnlyTheGamesFiles) {
    fs::create_directories(root / "replay");
    ReplayPath = (root / "replay").string() + "/";
    for (const char* f : {"replayFrame0.bmp", "replayFrame1.bmp", "replay-Q7x.gif", "holiday.jpg"})
        touch(root / "replay" / f);
    EXPECT_EQ(util.clearDirectoryW(ReplayPath), 0);
    EXPECT_EQ(names(root / "replay"), (std::set<std::string>{"holiday.jpg"}));
}

TEST_F(ReplayClear, ALinkedReplayFolderIsRefused) {
    // The replay folder is a link to the player's own folder: nothing there may go,
    // whether the caller names the link or its target.
    for (const char* f : {"replayFrame0.bmp", "replay-Q7x.gif", "thesis.txt"})
        touch(root / "mine" / f);
    fs::create_directory_symlink(root / "mine", root / "replay");
    ReplayPath = (root / "replay").string() + "/";
    EXPECT_EQ(util.clearDirectoryW(ReplayPath), -1);
    // Without the trailing slash the path names the link itself; with it, the path resolves to the
    // target.
    EXPECT_EQ(util.clearDirectoryW((root / "replay").string()), -1);
    EXPECT_EQ(util.clearDirectoryW((root / "mine").string()), -1);
    EXPECT_EQ(names(root / "mine"),
              (std::set<std::string>{"replayFrame0.bmp", "replay-Q7x.gif", "thesis.txt"}));
}
