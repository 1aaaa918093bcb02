// A kept year that does not read is never loaded: the menu is told why, the
// file is moved aside (never deleted) and the newest backup that reads is
// offered; a folder that cannot be written leaves the kept file standing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "save/YearFile.h"
#include "save/YearSaver.h"

namespace fs = std::filesystem;

namespace {

// Only the day varies between snapshots: day 5 gives the summary {5, 125, 4}. Both signatures come
// from the running build, so a file written from this matches the current tables until a test
// alters it.
YearSnapshot yearOfDay(int day) {
    YearWriter w;
    w.at("man", 4);
    // The flipped-byte case searches the raw file for "Quintus", so this name has to keep that
    // text.
    std::string name = "Quintus Varro";
    float hp = 61.25f;
    w.value("name", name);
    w.value("hp", hp);
    w.at("calendar", 0);
    w.value("days past", day);
    YearSnapshot s;
    s.fields = w.fields;
    s.summary = {day, 120 + day, 4};
    s.gearTable = gearTableSignature();
    s.eventTable = eventTableSignature();
    return s;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so whoever reads
    // the path next sees the new bytes.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// ASSERT_EQ returns from this helper alone and needs it to be void. An UPDATE that matches no row
// also ends in SQLITE_DONE, so key must name a row already in meta.
void setMeta(const fs::path& p, const char* key, const char* value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE meta SET value = ? WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, value, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, key, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

class YearFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velmor-year-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // A test that stops early can leave the folder without its write bit, and its entries
        // could not be removed then.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    fs::path folder;
};

} // namespace

TEST_F(YearFileTest, WritesWholeKeepsThreeBackupsAndReadsBack) {
    std::string error;
    for (int day = 1; day <= 5; ++day)
        ASSERT_TRUE(writeYearFile(folder, yearOfDay(day), error)) << error;
    // Indexed by slot: 0 is the kept file, 1 the newest backup. Five writes into four slots push
    // day 1 out, so slot 3 holds day 2. Raising YEAR_BACKUPS needs more entries here.
    const int expected[] = {5, 4, 3, 2};
    for (int n = 0; n <= YEAR_BACKUPS; ++n) {
        const YearRead r = readYearFile(yearFilePath(folder, n));
        ASSERT_TRUE(r.ok) << n << ": " << r.reason;
        EXPECT_EQ(r.snapshot.summary.day, expected[n]);
    }
    EXPECT_FALSE(fs::exists(yearFilePath(folder, 4)));
    EXPECT_FALSE(fs::exists(yearFilePath(folder) + ".new"));
    const YearRead r = readYearFile(yearFilePath(folder));
    EXPECT_EQ(dumpFields(r.snapshot.fields), dumpFields(yearOfDay(5).fields));
}

TEST_F(YearFileTest, DamagedFilesAreSetAsideAndTheNewestReadableBackupIsOffered) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
        const char* reason;
    } cases[] = {
        {"empty", [](const fs::path& p) { writeBytes(p, ""); }, "the file is empty"},
        {"truncated", [](const fs::path& p) { writeBytes(p, bytesOf(p).substr(0, 3000)); }, "damaged"},
        {"flipped byte",
         [](const fs::path& p) {
             std::string b = bytesOf(p);
             // Flips one bit, turning 'Q' (0x51) into 'q' (0x71): the length stays the same, so
             // only a check of the contents can notice.
             b[b.find("Quintus")] ^= 0x20;
             writeBytes(p, b);
         },
         "the file is damaged"},
        {"later format", [](const fs::path& p) { setMeta(p, "format", "9"); }, "a later version of the game"},
        {"gear changed", [](const fs::path& p) { setMeta(p, "gear table", "0000000000000000"); },
         "the game's gear has changed"},
        {"not a year", [](const fs::path& p) { writeBytes(p, "<userstate>\n1\n"); }, "not a saved year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files set aside by the previous case would otherwise still be here, and the .damaged-1
        // check below could meet the wrong one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        ASSERT_TRUE(writeYearFile(folder, yearOfDay(7), error));
        // The second write turns day 7 into the backup; the damage then hits day 8 alone.
        ASSERT_TRUE(writeYearFile(folder, yearOfDay(8), error));
        const fs::path kept = yearFilePath(folder);
        c.damage(kept);
        // Taken after the damage and before the search, which moves the file away.
        const std::string damagedBytes = bytesOf(kept);

        const YearOffer offer = findYearToContinue(folder);
        ASSERT_TRUE(offer.any);
        EXPECT_EQ(offer.snapshot.summary.day, 7);
        EXPECT_NE(offer.problem.find(c.reason), std::string::npos) << offer.problem;
        EXPECT_NE(offer.problem.find("backup of day 7"), std::string::npos) << offer.problem;
        // Set aside whole, never deleted.
        EXPECT_FALSE(fs::exists(kept));
        EXPECT_EQ(bytesOf(kept.string() + ".damaged-1"), damagedBytes);
    }
}

TEST_F(YearFileTest, NoReadableFileOffersNothingAndSaysWhy) {
    std::string error;
    ASSERT_TRUE(writeYearFile(folder, yearOfDay(2), error));
    writeBytes(yearFilePath(folder), "");
    const YearOffer offer = findYearToContinue(folder);
    EXPECT_FALSE(offer.any);
    EXPECT_EQ(offer.problem, "The saved year cannot be continued: the file is empty.");
    EXPECT_TRUE(fs::exists(yearFilePath(folder) + ".damaged-1"));
    // A second search must not pick up the file the first one set aside.
    EXPECT_FALSE(findYearToContinue(folder).any);
}

TEST_F(YearFileTest, AFolderThatCannotBeWrittenLeavesTheKeptYear) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    std::string error;
    ASSERT_TRUE(writeYearFile(folder, yearOfDay(3), error));
    // Without the write bit, entries can be read but not created, renamed or removed.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(writeYearFile(folder, yearOfDay(4), error));
    EXPECT_EQ(error, "the user folder cannot be written");
    fs::permissions(folder, fs::perms::owner_all);
    // Day 3 in slot 0 shows that the failed write neither replaced the kept file nor shifted it to
    // a backup.
    EXPECT_EQ(readYearFile(yearFilePath(folder)).snapshot.summary.day, 3);
}
