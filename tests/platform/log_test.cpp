// The game's log under floods and past its size bound, and the user folder
// held by one game at a time.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/UserFolder.h"

namespace fs = std::filesystem;

namespace {
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/velmor_log_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
} // namespace

TEST(LogLimiter, AKindPastItsAllowanceIsCountedAndToldOnceItsWindowIsOver) {
    LogLimiter limiter;
    std::string before;
    int written = 0;
    for (int i = 0; i < 10; ++i)
        written += limiter.admit("PING", "PING", 3, 1000 + i * 100, before);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(before, "");
    // Another kind has an allowance of its own.
    EXPECT_TRUE(limiter.admit("IN", "IN", 3, 2000, before));
    EXPECT_EQ(before, "");
    // The window is over: the count comes first, then the line is written.
    EXPECT_TRUE(limiter.admit("PING", "PING", 3, 11000, before));
    EXPECT_EQ(before, "... 7 more PING lines in the last 10 s\n");
    before.clear();
    // Held lines of a kind that fell silent are told by the next line of any kind.
    for (int i = 0; i < 5; ++i)
        limiter.admit("PONG", "PONG", 1, 12000, before);
    EXPECT_TRUE(limiter.admit("IN", "IN", 3, 25000, before));
    EXPECT_EQ(before, "... 4 more PONG lines in the last 13 s\n");
    // And what is still held at the end.
    for (int i = 0; i < 3; ++i)
        limiter.admit("PING", "PING", 1, 26000, before);
    EXPECT_EQ(limiter.due(27500, true), "... 2 more PING lines in the last 2 s\n");
    EXPECT_EQ(limiter.due(27500, true), "");
}

TEST(LogLimiter, CountsReadAsPeopleReadThem) {
    const struct {
        long long count;
        std::uint64_t ms;
        const char* text;
    } cases[] = {
        {9812, 10000, "... 9 812 more PING lines in the last 10 s\n"},
        {1234567, 9001, "... 1 234 567 more PING lines in the last 10 s\n"},
        {12, 300, "... 12 more PING lines in the last 1 s\n"},
        {100, 60000, "... 100 more PING lines in the last 60 s\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(heldLinesSummary(c.count, "PING", c.ms), c.text);
}

TEST(LogSink, LinesStayWholeAndARepeatedLineIsSummarised) {
    TempDir dir;
    const fs::path file = dir.path / "game.log";
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    {
        LogSink sink(out);
        std::ostream log(&sink);
        log << std::unitbuf;
        // Two threads write their lines in pieces at once.
        const auto writer = [&log](const char* who) {
            for (int i = 0; i < 20; ++i)
                log << who << " says "
                    << "part one,"
                    << " part two "
                    << "and the end\n";
        };
        std::thread a(writer, "alpha"), b(writer, "beta");
        a.join();
        b.join();
        // A line that differs only in its numbers, a thousand times at once.
        for (int i = 0; i < 1000; ++i)
            log << "frame " << i << " drawn in " << (i % 17) << " ms\n";
        log << "the last word";
        sink.finish();
    }
    std::fclose(out);
    const std::vector<std::string> lines = linesOf(readFile(file));
    int alpha = 0, beta = 0, frames = 0;
    for (const std::string& l : lines) {
        alpha += l == "alpha says part one, part two and the end";
        beta += l == "beta says part one, part two and the end";
        frames += l.rfind("frame ", 0) == 0;
    }
    EXPECT_EQ(alpha, 20);
    EXPECT_EQ(beta, 20);
    EXPECT_EQ(frames, LogSink::kAllowedPerWindow);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "the last word");
    EXPECT_EQ(lines.back(), "... 970 more \"frame  drawn in  ms\" lines in the last 1 s");
}

TEST(LogSink, PastItsBoundTheFileStartsAfreshKeepingTheEarlierPart) {
    TempDir dir;
    const std::size_t bound = 64u << 10;
    const struct {
        const char* name;
        bool removed; // someone removed the file: it can't be kept by its name
    } cases[] = {{"kept", false}, {"truncated", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path / (std::string(c.name) + ".log");
        std::FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        LogSink sink(out, bound);
        std::ostream log(&sink);
        // Lines of their own, none repeated: only the bound holds them.
        const auto lineOf = [](int i) {
            return "line " + std::string(1, static_cast<char>('a' + i / 26)) +
                   static_cast<char>('a' + i % 26) + " " + std::string(1000, '-');
        };
        for (int i = 0; i < 100; ++i) {
            log << lineOf(i) << "\n";
            if (i == 10 && c.removed) fs::remove(file);
        }
        std::fflush(out);
        // A removed file is still there for the one who holds it open.
        const std::string now = readFile("/proc/self/fd/" + std::to_string(fileno(out)));
        EXPECT_LT(now.size(), bound);
        const std::vector<std::string> lines = linesOf(now);
        ASSERT_GT(lines.size(), 1u);
        EXPECT_EQ(lines.back(), lineOf(99));
        if (c.removed) {
            EXPECT_EQ(lines[0], "the log went past 64 KB and starts afresh");
        } else {
            EXPECT_EQ(lines[0], "the log went past 64 KB and starts afresh; the earlier part is in " +
                                    file.string() + ".1");
            const std::string kept = readFile(file.string() + ".1");
            EXPECT_GE(kept.size(), bound);
            const std::vector<std::string> keptLines = linesOf(kept);
            EXPECT_EQ(keptLines.front(), lineOf(0));
            // Nothing lost between the two.
            EXPECT_EQ(keptLines.size() + lines.size() - 1, 100u);
        }
        std::fclose(out);
    }
}

TEST(UserFolderLock, OneGameHoldsTheFolderAndACrashFreesIt) {
    TempDir dir;
    const std::string folder = dir.path.string() + "/";
    // What a game that died mid-save left, beside files that are no save's.
    for (const char* name : {"userstate.tmp", "storestats.tmp", "userstate.4711.tmp", "storestats.12.tmp"})
        std::ofstream(dir.path / name) << "half";
    for (const char* name :
         {"userstate", "storestats", "storestats.x.tmp", "notes.tmp", "userstate.1.tmp.bak"})
        std::ofstream(dir.path / name) << "kept";

    // Each holder is a process of its own, as each game is.
    const auto inChild = [&](bool stay, int report) {
        const pid_t pid = fork();
        if (pid == 0) {
            const FolderLock got = lockUserFolder(folder);
            if (stay) {
                const char c = static_cast<char>(got);
                if (write(report, &c, 1) != 1) _exit(9);
                for (;;)
                    pause();
            }
            _exit(static_cast<int>(got));
        }
        return pid;
    };
    const auto exitOf = [](pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t first = inChild(true, fds[1]);
    char got = -1;
    ASSERT_EQ(read(fds[0], &got, 1), 1);
    EXPECT_EQ(got, static_cast<char>(FolderLock::Held));
    close(fds[0]);
    close(fds[1]);
    for (const char* name : {"userstate.tmp", "storestats.tmp", "userstate.4711.tmp", "storestats.12.tmp"})
        EXPECT_FALSE(fs::exists(dir.path / name)) << name;
    for (const char* name :
         {"userstate", "storestats", "storestats.x.tmp", "notes.tmp", "userstate.1.tmp.bak"})
        EXPECT_EQ(readFile(dir.path / name), "kept") << name;

    // A second game is refused while the first runs, and writes nothing.
    std::ofstream(dir.path / "userstate.77.tmp") << "the first game's save under way";
    EXPECT_EQ(exitOf(inChild(false, -1)), static_cast<int>(FolderLock::HeldByAnother));
    EXPECT_TRUE(fs::exists(dir.path / "userstate.77.tmp"));
    EXPECT_EQ(fs::file_size(dir.path / "lock"), 0u);

    // The first is killed: its lock goes with it.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(fs::exists(dir.path / "lock"));
    EXPECT_EQ(exitOf(inChild(false, -1)), static_cast<int>(FolderLock::Held));
}

TEST(ReplaceFile, WholeOrNotAtAllWithATemporaryOfItsOwn) {
    TempDir dir;
    const fs::path file = dir.path / "storestats";
    const fs::path mine = dir.path / ("storestats." + std::to_string(getpid()) + ".tmp");
    ASSERT_TRUE(replaceFile(file.string(), "stat_victories 3\n"));
    EXPECT_EQ(readFile(file), "stat_victories 3\n");
    EXPECT_FALSE(fs::exists(mine));
    // Another game's temporary beside it is not this one's to touch.
    std::ofstream(dir.path / "storestats.1.tmp") << "other";
    const std::string big(3u << 20, 'v');
    ASSERT_TRUE(replaceFile(file.string(), big));
    EXPECT_EQ(readFile(file), big);
    EXPECT_EQ(readFile(dir.path / "storestats.1.tmp"), "other");
    // When its temporary can't be made the old file stays as it was.
    fs::create_directory(mine);
    EXPECT_FALSE(replaceFile(file.string(), "lost"));
    EXPECT_EQ(readFile(file), big);
    EXPECT_FALSE(replaceFile((dir.path / "no_folder" / "storestats").string(), "lost"));
}
