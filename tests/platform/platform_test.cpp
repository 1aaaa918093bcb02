/*
 * Tests the helpers that find and create the user folder, draw random numbers and start other
 * programs. The folder tests use real environment variables and real directories, so EnvGuard and
 * a folder named after the process keep them from leaving traces. The random and spawn tests look
 * at results alone: repeated sequences, ranges and exit codes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Random.h"
#include "platform/Spawn.h"
#include "platform/UserFolder.h"

namespace {
// The environment belongs to the whole process, so the destructor puts it back for the tests that
// follow, even when a failed assertion leaves the test early.
struct EnvGuard {
    const char* names[3] = {"APPDATA", "XDG_DATA_HOME", "HOME"};
    // Copies, because a pointer from getenv() may not survive a later setenv().
    std::string saved[3];
    // Tells a variable that was unset from one that was empty; saved holds "" for both.
    bool had[3];
    EnvGuard() {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(names[i]);
            had[i] = v != nullptr;
            if (v) saved[i] = v;
        }
    }
    ~EnvGuard() {
        for (int i = 0; i < 3; ++i) {
            if (had[i])
                setenv(names[i], saved[i].c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    // Null removes a variable while "" sets it empty. The order of values must match names.
    void set(const char* appdata, const char* xdg, const char* home) {
        const char* values[3] = {appdata, xdg, home};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
    }
};
} // namespace

TEST(UserFolder, ResolutionOrder) {
    EnvGuard env;
    // The first absolute path wins, in the order of the columns. In the fifth case "relative" and
    // "" are both passed over and HOME supplies the folder. With nothing usable the answer is
    // empty.
    struct Case {
        const char *appdata, *xdg, *home, *expected;
    } cases[] = {
        {"/a", "/x", "/h", "/a/Velmor/"},
        {"/a/", nullptr, nullptr, "/a/Velmor/"},
        {nullptr, "/x", "/h", "/x/Velmor/"},
        {nullptr, nullptr, "/h", "/h/.local/share/Velmor/"},
        // Relative or empty values would write next to wherever the game was started.
        {"relative", "", "/h", "/h/.local/share/Velmor/"},
        {nullptr, nullptr, nullptr, ""},
        {"", "rel", "", ""},
    };
    for (const Case& c : cases) {
        env.set(c.appdata, c.xdg, c.home);
        EXPECT_EQ(resolveUserFolder(), c.expected) << (c.appdata ? c.appdata : "-") << " "
                                                   << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(UserFolder, MakeFolderCreatesParentsAndReportsExisting) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("velmor_uf_" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string deep = (root / "a" / "b" / "Velmor/").string();
    // Starts as the opposite of what is expected, so the false below must come from the call.
    bool existed = true;
    EXPECT_TRUE(makeFolder(deep, &existed));
    EXPECT_FALSE(existed);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(makeFolder(deep, &existed));
    EXPECT_TRUE(existed);
    // A file in the way is not a folder.
    std::string file = (root / "file").string();
    FILE* f = fopen(file.c_str(), "w");
    fclose(f);
    EXPECT_FALSE(makeFolder(file, &existed));
    // The empty path is what resolveUserFolder() returns when it finds no folder.
    EXPECT_FALSE(makeFolder("", &existed));
    fs::remove_all(root);
}

TEST(Random, RangeAndPerThreadState) {
    gameSrand(42);
    int first[5];
    for (int& v : first) {
        v = gameRand();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, GAME_RAND_MAX);
    }
    // Another thread's draws never disturb this thread's sequence.
    gameSrand(42);
    // One draw comes before the other thread and four after it, so a state shared between threads
    // would break the sequence.
    EXPECT_EQ(gameRand(), first[0]);
    std::thread([] {
        gameSrand(7);
        for (int i = 0; i < 100; ++i)
            gameRand();
    }).join();
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(gameRand(), first[i]);
    int maxSeen = 0;
    for (int i = 0; i < 100000; ++i)
        maxSeen = std::max(maxSeen, gameRand());
    EXPECT_GT(maxSeen, 32000);
}

TEST(Spawn, ArgumentsReachTheProgramUnchanged) {
    // A shell would expand these; the program must see them as they are.
    EXPECT_EQ(spawnProgram({"test", "$(false)", "=", "$(false)"}, true), 0);
    // A shell would split this at the semicolons and run b as a command; test sees two equal
    // strings and exits with 0.
    EXPECT_EQ(spawnProgram({"test", "a;b", "=", "a;b"}, true), 0);
    EXPECT_EQ(spawnProgram({"false"}, true), 1);
    // -1 means the program never ran, which no exit code can be mistaken for.
    EXPECT_EQ(spawnProgram({"/nonexistent/program"}, true), -1);
    EXPECT_EQ(spawnProgram({}, true), -1);
}
