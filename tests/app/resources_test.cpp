// Checks the built game folder holds every resource start-up and the main
// menu read, in the form the loaders expect; no display needed.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <allegro5/allegro_video.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "shell/Resources.h"

namespace fs = std::filesystem;

namespace {

// Names are appended straight onto this string, as in gameDir + "ui/logo.png", so the build must
// define the macro with a trailing slash.
const std::string gameDir = VELMOR_GAME_DIR;

// Shares one Allegro start-up between its tests. Tests that only read a database or text file use
// the fixture too, so they also fail if that start-up fails.
class ResourcesTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. al_init() has to come first because the addons
    // build on it, and the font addon must be up before the TTF addon, which registers its loader
    // there.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_ttf_addon());
    }
    // Memory bitmaps live in ordinary RAM, so images and glyphs can be loaded and read back with
    // no display or graphics context. The flag is per-thread Allegro state, so it is set again
    // before each test.
    void SetUp() override { al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP); }
};

TEST_F(ResourcesTest, EveryFileIsInTheGameFolder) {
    for (const char* name : {"ui/GRUDBLIT.TTF", "ui/vignette.png", "ui/icon-32.png", "ui/logo.png",
                             "ui/window_bg.png", "ui/bg.ogv", "_userstate", "ui/ui.s3db", "db/events.s3db"}) {
        fs::path p = gameDir + name;
        EXPECT_TRUE(fs::is_regular_file(p)) << name;
        // The error-code overload keeps file_size() from throwing on a missing file, so the loop
        // still reports the remaining names. Absence itself is caught by the is_regular_file()
        // check above; this one catches empty files.
        std::error_code ec;
        EXPECT_GT(fs::file_size(p, ec), 0u) << name;
    }
}

TEST_F(ResourcesTest, ImagesLoadWithTheirSizesAndTransparency) {
    // One image with its exact size and two sampled pixels. "Opaque" here means alpha above 128,
    // so a half-transparent pixel of exactly 128 counts as clear.
    struct Case {
        const char* name;
        int w, h;
        bool opaqueCorner; // top-left pixel
        int px, py;        // a pixel that must be opaque (or, for the vignette, clear)
        bool opaqueThere;
    };
    // The vignette is the reverse of the icon: its corner is opaque and its centre (320,180 of 640
    // x 360) clear, while the icon has a clear corner and an opaque centre (16,16 of 32 x 32). A
    // file saved without its alpha channel would fail on the clear samples.
    const Case cases[] = {
        {"ui/vignette.png", 640, 360, true, 320, 180, false},
        {"ui/icon-32.png", 32, 32, false, 16, 16, true},
        {"ui/logo.png", 400, 160, false, 30, 50, true}, // the stem of the first letter
        {"ui/window_bg.png", 64, 64, true, 32, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ALLEGRO_BITMAP* bmp = al_load_bitmap((gameDir + c.name).c_str());
        // A null bitmap would crash the size calls below, so this ends the whole test. The images
        // after it in the table are then not looked at, and the trace says which one stopped it.
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(al_get_bitmap_width(bmp), c.w);
        EXPECT_EQ(al_get_bitmap_height(bmp), c.h);
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(bmp, 0, 0), &r, &g, &b, &a);
        EXPECT_EQ(a > 128, c.opaqueCorner);
        al_unmap_rgba(al_get_pixel(bmp, c.px, c.py), &r, &g, &b, &a);
        EXPECT_EQ(a > 128, c.opaqueThere);
        al_destroy_bitmap(bmp);
    }
}

TEST_F(ResourcesTest, VignetteIsBlackAndClearInTheMiddle) {
    ALLEGRO_BITMAP* bmp = al_load_bitmap((gameDir + "ui/vignette.png").c_str());
    ASSERT_NE(bmp, nullptr);
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(bmp, 320, 180), &r, &g, &b, &a);
    // Stricter than the alpha threshold in the size test: the middle must be exactly 0, so the
    // vignette adds no tint at all to the centre of the scene.
    EXPECT_EQ(a, 0);
    // Four corners (the last valid indices are 639 and 359) plus the middle of the left and top
    // edges. Only the first pair spells out its type; the bare braces that follow take it from
    // there.
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 359}, {639, 359}, {0, 180}, {320, 0}}) {
        al_unmap_rgba(al_get_pixel(bmp, x, y), &r, &g, &b, &a);
        // The channels are added as int, so the sum cannot wrap round and is 0 only when red,
        // green and blue are each 0.
        EXPECT_EQ(r + g + b, 0) << x << "," << y;
        EXPECT_GT(a, 0) << x << "," << y;
    }
    al_destroy_bitmap(bmp);
}

TEST_F(ResourcesTest, FontLoadsAtBothSizes) {
    // The same two sizes that the display fixture in startup_display_test.cpp loads as font and
    // font_large.
    for (int size : {12, 22}) {
        ALLEGRO_FONT* font = al_load_ttf_font((gameDir + "ui/GRUDBLIT.TTF").c_str(), size, 0);
        ASSERT_NE(font, nullptr) << size;
        EXPECT_GT(al_get_text_width(font, "Velmor"), 0);
        // The line height must be at least the size asked for: 12 for the small font, 22 for the
        // large one.
        EXPECT_GE(al_get_font_line_height(font), size);
        al_destroy_font(font);
    }
}

TEST_F(ResourcesTest, MenuVideoOpensAt720pWithoutSound) {
    // Started here and not with the suite, so a missing video addon fails this test alone.
    ASSERT_TRUE(al_init_video_addon());
    ALLEGRO_VIDEO* video = al_open_video((gameDir + "ui/bg.ogv").c_str());
    ASSERT_NE(video, nullptr);
    // The menu draws it at half size over the whole 640 x 360 scene.
    EXPECT_EQ(al_get_video_scaled_width(video), 1280);
    EXPECT_EQ(al_get_video_scaled_height(video), 720);
    EXPECT_GE(al_get_video_fps(video), 10);
    // A rate of 0 is how the file shows it carries no audio stream.
    EXPECT_EQ(al_get_video_audio_rate(video), 0);
    al_close_video(video);
}

TEST_F(ResourcesTest, DefaultSettingsFileHasEveryRecordInWriterOrder) {
    // Each record takes two lines in the file, the tag and then its value, both compared as text:
    // "0.5" would not match "0.50". The empty <twitch_channel> value still needs its own blank
    // line, or the records after it would shift by one.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"<effects_vol>", "1"},
        {"<music_vol>", "1"},
        {"<crowd_vol>", "1"},
        {"<volWeapons>", "1"},
        {"<volMaster>", "1"},
        {"<key_up>", "23"},
        {"<key_left>", "1"},
        {"<key_down>", "19"},
        {"<key_right>", "4"},
        {"<key_run>", "215"},
        {"<key_roll>", "75"},
        {"<key_surrender>", "7"},
        {"<key_throw>", "6"},
        {"<key_use>", "5"},
        {"<use_twitch>", "0"},
        {"<use_twitch_chat>", "1"},
        {"<use_twitch_chat_subs>", "0"},
        {"<twitch_channel>", ""},
        {"<use_twitch_chat_for_events>", "0"},
        {"<use_twitch_chat_for_cheering>", "0"},
        {"<replay_widget>", "1"},
        {"<useAimHelper>", "1"},
        {"<useTeamHelper>", "1"},
        {"<difficulty>", "0.5"},
        {"<twitchDelay>", "0.5"},
        {"<fullscreen>", "0"},
        {"<runTutorial>", "1"},
    };
    // Binary mode stops the library from translating line endings, so a stray carriage return
    // stays visible to the check below.
    std::ifstream in(gameDir + "_userstate", std::ios::binary);
    ASSERT_TRUE(in);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // back() is undefined on an empty string, so an empty file has to stop the test here.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n');
    EXPECT_EQ(content.find('\r'), std::string::npos);
    std::vector<std::string> lines;
    std::string line;
    std::istringstream ss(content);
    while (std::getline(ss, line))
        lines.push_back(line);
    // 27 records of two lines make 54. The closing newline adds no extra empty line, because
    // getline() stops at the end of the text. A wrong count ends the test before the loop indexes
    // up to lines[53].
    ASSERT_EQ(lines.size(), 54u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(lines[2 * i], records[i].first) << "record " << i + 1;
        EXPECT_EQ(lines[2 * i + 1], records[i].second) << records[i].first;
    }
}

// Returns an open handle that the caller must close, or null after recording a failure. Without
// the create flag a missing file is an error, where a default open would quietly make an empty
// database.
sqlite3* openReadOnly(const std::string& name) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((gameDir + name).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails. It holds the error text and
        // must still be closed, so the message is read before the close.
        ADD_FAILURE() << name << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Prepares (and runs to the end) each query exactly as the game writes it.
void expectQueriesRun(sqlite3* db, const std::vector<std::pair<std::string, int>>& queries) {
    for (const auto& [sql, columns] : queries) {
        SCOPED_TRACE(sql);
        sqlite3_stmt* st = nullptr;
        // Preparing is what proves the tables and columns exist, since SQLite resolves the names
        // at this point. On failure the ASSERT leaves only this helper; the calling test carries
        // on and closes its database.
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        EXPECT_EQ(sqlite3_column_count(st), columns);
        int rc;
        // Rows are stepped through and dropped. A query that matches nothing goes straight to
        // SQLITE_DONE and passes, so these checks cover the schema and readability, not the
        // content.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
}

TEST_F(ResourcesTest, InterfaceDatabaseAnswersTheFormQueries) {
    sqlite3* db = openReadOnly("ui/ui.s3db");
    ASSERT_NE(db, nullptr);
    expectQueriesRun(db, {
                             {"SELECT txt,x1,y1,x2,y2 FROM forms WHERE gamestate=0 ;", 5},
                             {"SELECT type,txt,x1,y1,x2,y2, key, tooltipEnabled, tooltipDisabled, "
                              "parentTreeKey, costCoin, costWine, costFood, costWater, costTime FROM "
                              "formitems WHERE gamestate=12 ;",
                              15},
                         });
    // Opened read-only: nothing can be written.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO forms (gamestate) VALUES (0)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(ResourcesTest, EventsDatabaseAnswersTheEventQueries) {
    sqlite3* db = openReadOnly("db/events.s3db");
    ASSERT_NE(db, nullptr);
    // The ids of 1 are only samples and need not match a row. The req table is asked by
    // mainevent_id, option_id and outcome_id, so it must have all three columns.
    expectQueriesRun(db, {
                             {"SELECT id FROM mainevent WHERE finished=1 AND tested=1\n", 1},
                             {"SELECT id, txt FROM req WHERE mainevent_id=1\n", 2},
                             {"SELECT id, txt FROM var WHERE mainevent_id=1\n", 2},
                             {"SELECT id, desc FROM event WHERE mainevent_id=1\n", 2},
                             {"SELECT id, desc FROM option WHERE event_id=1\n", 2},
                             {"SELECT id, txt FROM req WHERE option_id=1\n", 2},
                             {"SELECT id, desc FROM outcome WHERE option_id=1\n", 2},
                             {"SELECT id, txt FROM command WHERE outcome_id=1\n", 2},
                             {"SELECT id, txt FROM req WHERE outcome_id=1\n", 2},
                         });
    sqlite3_close(db);
}

// The database builder: files apply in order, and an SQL error fails the
// build naming the file and leaves no half-made database behind.
TEST_F(ResourcesTest, DatabaseBuilderAppliesFilesInOrderAndFailsOnBadSql) {
    const fs::path tool = fs::path(gameDir) / ".." / "tools" / "make_database";
    ASSERT_TRUE(fs::exists(tool));
    // The process id keeps two test runs on one machine out of each other's folder. The
    // remove_all() that follows clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("velmor_db_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the SQL is on disk before the
    // builder is started. Returns the full path for the command line.
    auto write = [&](const char* name, const char* sql) {
        std::ofstream(dir / name) << sql;
        return (dir / name).string();
    };
    const std::string schema = write("00_schema.sql", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);");
    const std::string rows =
        write("10_rows.sql", "INSERT INTO t (v) VALUES ('a'); INSERT INTO t (v) VALUES ('b');");
    // Well-formed SQL on a table that does not exist, so it fails when applied, and the table's
    // name can be looked for in the error text.
    const std::string bad = write("20_bad.sql", "INSERT INTO missing_table VALUES (1);");
    const std::string out = (dir / "out.s3db").string();

    // Runs the builder with the output path first and the SQL files after it in the order given.
    // Paths are quoted so that spaces survive the shell, and 2>&1 brings error messages into
    // output. The result is pclose()'s wait status, not the plain exit code (an exit code of 1
    // commonly shows as 256), so callers compare it with 0 only.
    auto run = [&](const std::vector<std::string>& files, std::string& output) {
        std::string cmd = "'" + tool.string() + "' '" + out + "'";
        for (const auto& f : files)
            cmd += " '" + f + "'";
        cmd += " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        output.clear();
        while (p && fgets(buf, sizeof buf, p))
            output += buf;
        return p ? pclose(p) : -1;
    };

    // Gives -1 when the database cannot be opened or has no table t, which keeps a failed build
    // apart from an empty table (0). SQLite accepts null in both finalize and close, so the
    // failing paths need no special case.
    auto rowCount = [&] {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    };

    std::string output;
    ASSERT_EQ(run({schema, rows}, output), 0) << output;
    EXPECT_EQ(rowCount(), 2);
    // Rebuilding starts from nothing: the rows are not doubled.
    ASSERT_EQ(run({schema, rows}, output), 0) << output;
    EXPECT_EQ(rowCount(), 2);
    // Rows before the schema fail too: the order given is the order applied.
    EXPECT_NE(run({rows, schema}, output), 0);
    EXPECT_NE(output.find("10_rows.sql"), std::string::npos) << output;

    // The bad file comes last, after the table and two rows have been made, so a missing output
    // afterwards shows that finished work was dropped too.
    EXPECT_NE(run({schema, rows, bad}, output), 0);
    EXPECT_NE(output.find("20_bad.sql"), std::string::npos) << output;
    EXPECT_NE(output.find("missing_table"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(out));

    fs::remove_all(dir);
}

// The build's folder keeps its data beside the binary; an install puts the
// binary in games/ and the data in share/games/velmor/ under any prefix.
TEST(ResourcesFolder, IsTheBinarysOwnUnlessOnlyTheInstalledLayoutHoldsTheData) {
    const fs::path prefix = fs::temp_directory_path() / ("velmor_prefix_" + std::to_string(getpid()));
    const std::string bin = (prefix / "games").string() + "/";
    // The result is compared as text, so findResourcesFolder() must return this path with its ".."
    // left in. The path resolves only while games/ exists, which is why each case creates bin
    // first.
    const std::string installed = bin + "../share/games/velmor/";
    // Makes a folder count as holding the data. The file is one letter and no real database, so
    // the choice of folder must not depend on its content.
    auto place = [](const std::string& folder) {
        fs::create_directories(folder + "ui");
        std::ofstream(folder + "ui/ui.s3db") << "x";
    };
    struct Case {
        const char* what;
        bool beside, underShare;
        std::string expected;
    } cases[] = {
        {"the build's layout", true, false, bin},
        {"an installed game", false, true, installed},
        {"both: the binary's own wins", true, true, bin},
        {"neither: the binary's own, whose databases then say what is missing", false, false, bin},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty prefix. Without this, the file placed beside the binary
        // by the first case would make the second return bin.
        fs::remove_all(prefix);
        fs::create_directories(bin);
        if (c.beside) place(bin);
        if (c.underShare) place(installed);
        EXPECT_EQ(findResourcesFolder(bin), c.expected) << c.what;
    }
    fs::remove_all(prefix);
}

} // namespace
