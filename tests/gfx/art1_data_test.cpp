// Loads the built sheets through the game's own loaders and callbacks and
// fails on any sprite the code looks up that is missing, and on any sprite in
// a sheet that the loaders reject.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/ParticleSpriteNames.h"

namespace {

// Callers append relative paths directly, as in gameDir() + "maps/", so the configured path has to
// end with a slash.
std::string gameDir() {
    return VELMOR_GAME_DIR;
}

// Loads into the global atlas, so each test starts and ends with it cleared. ResourcesPath and the
// working directory are saved and put back because the whole test process shares them.
class ArtData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!al_is_system_installed()) al_init();
        if (!al_is_image_addon_initialized()) al_init_image_addon();
    }
    void SetUp() override {
        // Memory bitmaps can be created without a display.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        savedCwd = std::filesystem::current_path();
        savedResources = ResourcesPath;
        ResourcesPath = gameDir();
        clearAtlas();
    }
    void TearDown() override {
        clearAtlas();
        // The interface test points this at a table of its own, which no other test should find in
        // use.
        uiSpriteTable = nullptr;
        ResourcesPath = savedResources;
        std::filesystem::current_path(savedCwd);
    }
    // Sets each destroyed sheet's pointer to null, so calling it again on an empty atlas does
    // nothing. The arena test relies on that, as it clears between arenas on top of SetUp() and
    // TearDown().
    static void clearAtlas() {
        atlas.reset();
        for (auto& sheet : atlas.sheets)
            if (sheet.bmp) {
                al_destroy_bitmap(sheet.bmp);
                sheet.bmp = nullptr;
            }
    }
    // Loads a sheet and returns what the loader and callbacks logged.
    std::string load(AtlasCallback cb, int sheet, const std::string& path) {
        testing::internal::CaptureStdout();
        bool ok = atlas.loadAtlas_cb(cb, sheet, path);
        std::string log = testing::internal::GetCapturedStdout();
        // Checked after the capture has ended, so a failure is printed to the real output and can
        // include the captured log.
        EXPECT_TRUE(ok) << path << "\n" << log;
        return log;
    }
    // A load can succeed although single sprites were rejected, so the log is searched for the
    // wording of the lookups, such as "PARTICLE LAYER NOT FOUND" or "couldnt find actor".
    static void expectCleanLog(const std::string& log, const std::string& sheet) {
        for (const char* bad : {"ERROR", "error", "NOT FOUND", "couldnt", "FATAL"})
            EXPECT_EQ(log.find(bad), std::string::npos) << sheet << " logged a rejected sprite:\n" << log;
    }

    std::filesystem::path savedCwd;
    std::string savedResources;
};

// The assertion leaves only this helper, not the calling test, so one missing animation does not
// hide the others. Callers that go on to use a frame's bitmap must check it themselves.
void expectFrames(const AnimationSingleLayer& a, const std::string& what, int minFrames = 1) {
    ASSERT_GE(a.frameCount, minFrames) << what;
    for (int f = 0; f < a.frameCount; ++f) {
        EXPECT_TRUE(a.frames[f].loaded) << what << " frame " << f;
        EXPECT_NE(a.frames[f].bitmap, nullptr) << what << " frame " << f;
    }
}

TEST_F(ArtData, EveryInterfaceSpriteIsInTheSheet) {
    // Static, because uiSpriteTable still points at it after the test body has ended, until
    // TearDown() resets the pointer.
    static AnimationSingleLayer table[MAX_UI_ELEMENTS];
    uiSpriteTable = table;
    expectCleanLog(load(atlas_callback_ui, SHEET_UI, "./ui/ui"), "ui");
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        expectFrames(table[i], uiSpriteNames[i]);
    // The ones the game plays as animations have more than one frame.
    EXPECT_GT(table[15].frameCount, 1) << "ACCOLADES";
    EXPECT_GT(table[18].frameCount, 1) << "BIGREDX";
    // Sizes the screens are laid out for.
    EXPECT_EQ(table[41].frames[0].w, 144);
    EXPECT_EQ(table[41].frames[0].h, 221);
    // These six sprites must all have the same size.
    for (int id = 79; id <= 84; ++id) {
        EXPECT_EQ(table[id].frames[0].w, 53) << uiSpriteNames[id];
        EXPECT_EQ(table[id].frames[0].h, 51) << uiSpriteNames[id];
    }
    EXPECT_EQ(table[55].frames[0].w, 28);
    EXPECT_EQ(table[55].frames[0].h, 11);
    // This table is not part of the atlas, so clearAtlas() does not release its bitmaps. They go
    // here, before TearDown() destroys the sheet.
    for (auto& a : table)
        for (auto& f : a.frames)
            if (f.bitmap) al_destroy_bitmap(f.bitmap), f.bitmap = nullptr;
}

TEST_F(ArtData, EveryParticleSpriteIsInTheSheet) {
    expectCleanLog(load(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles"), "particles");
    for (int id = 0; id < MAX_PARTICLE_TYPES; ++id)
        EXPECT_NE(atlas.particles[id], nullptr) << particleSpriteName(id);
}

TEST_F(ArtData, EveryActorHasStandFrames) {
    expectCleanLog(load(atlas_callback_actor, SHEET_ACTORS, "./actors/actors"), "actors");
    // Only animation 0 is required of an actor; the others are not checked here.
    for (const ActorSpriteName& entry : actorSpriteNames)
        expectFrames(atlas.actorAnims[entry.actor][0], entry.name);
}

TEST_F(ArtData, EveryYardPropIsInTheSheet) {
    expectCleanLog(load(atlas_callback_ludus, SHEET_LUDUS, "./maps/ludus_animations"), "ludus");
    // Serves only the failure messages. It must follow the order of ludusAnims and have at least
    // MAX_LUDUS_ANIMS entries, or names[i] would read past its end.
    const char* names[] = {"pool", "tree1", "tree2", "awning", "window1", "window2"};
    for (int i = 0; i < MAX_LUDUS_ANIMS; ++i) {
        EXPECT_TRUE(atlas.ludusAnims[i].loaded) << names[i];
        expectFrames(atlas.ludusAnims[i], names[i], 2);
        // The prop's place in the yard is its frame's box inside the yard-sized source.
        const AnimFrame& f = atlas.ludusAnims[i].frames[0];
        // The same 640 as the width of the yard pictures below, so a box position can be used in
        // the yard without scaling or shifting.
        EXPECT_EQ(f.cellW, 640) << names[i];
        EXPECT_GE(f.box.x1, 0) << names[i];
        EXPECT_LE(f.box.x2, 640) << names[i];
    }
    for (const char* picture : {"maps/ludus1_background.png", "maps/ludus1_foreground.png"}) {
        ALLEGRO_BITMAP* b = al_load_bitmap((gameDir() + picture).c_str());
        ASSERT_NE(b, nullptr) << picture;
        EXPECT_EQ(al_get_bitmap_width(b), 640) << picture;
        EXPECT_GE(al_get_bitmap_height(b), 360) << picture;
        al_destroy_bitmap(b);
    }
}

// What one arena must supply. The floor limits are coordinates, not sizes: a right edge of 690
// needs a picture at least 691 wide, hence the strict comparisons below.
struct ArenaCase {
    const char* name;
    std::vector<int> tokens; // arena animations its loader places
    bool foreground;
    int floorRight, floorBottom; // the picture must cover the floor
};

TEST_F(ArtData, EveryArenaHasItsPicturesPropsAndCrowd) {
    const ArenaCase arenas[] = {
        {"arena_01", {ARENA_COLUMN, ARENA_FLAG, ARENA_TORCH, ARENA_GATEDOOR, ARENA_WOODDOOR}, true, 690, 470},
        {"pit_01", {ARENA_TORCH, ARENA_LOWER_CEMENT, ARENA_UPPER_CEMENT}, false, 545, 319},
        {"auditorium", {9, 10, 11, 12, 13, 14, 15, 16, 18, 19, ARENA_GATEDOOR, ARENA_TORCH}, true, 1265, 741},
    };
    for (const ArenaCase& arena : arenas) {
        SCOPED_TRACE(arena.name);
        // All arenas load into the same table. Without clearing, a torch left from arena_01 would
        // hide one missing from pit_01.
        clearAtlas();
        expectCleanLog(load(atlas_callback_arena, SHEET_ARENA, std::string("./maps/") + arena.name),
                       arena.name);
        expectFrames(atlas.arenaAnims[ARENA_BACKGROUND], "background");
        ALLEGRO_BITMAP* bg = atlas.arenaAnims[ARENA_BACKGROUND].frames[0].bitmap;
        // The sizes below are read from this bitmap, so without it the test ends here and the
        // remaining arenas are not looked at.
        ASSERT_NE(bg, nullptr);
        int w = al_get_bitmap_width(bg), h = al_get_bitmap_height(bg);
        EXPECT_GT(w, arena.floorRight);
        EXPECT_GT(h, arena.floorBottom);
        EXPECT_GE(w, 640);
        // Together with the line above this asks for a picture of at least 640 by 385.
        EXPECT_GE(h - 25, 360); // the camera's bounds still fill the view
        if (arena.foreground) {
            expectFrames(atlas.arenaAnims[ARENA_FOREGROUND], "foreground");
            ALLEGRO_BITMAP* fg = atlas.arenaAnims[ARENA_FOREGROUND].frames[0].bitmap;
            EXPECT_EQ(al_get_bitmap_width(fg), w);
            EXPECT_EQ(al_get_bitmap_height(fg), h);
        }
        for (int token : arena.tokens)
            expectFrames(atlas.arenaAnims[token], "arena animation " + std::to_string(token));
        EXPECT_GT(atlas.arenaAnims[ARENA_TORCH].frameCount, 1);

        // The crowd file: "<s>", x, y records, every spectator on the picture.
        std::ifstream crowd(gameDir() + "maps/" + arena.name + "_crowd.txt");
        ASSERT_TRUE(crowd.good());
        std::string line;
        int records = 0;
        std::set<std::pair<int, int>> seats;
        // Lines outside a record are skipped, but the marker must match exactly: with a trailing
        // blank it is passed over and the record goes uncounted.
        while (std::getline(crowd, line)) {
            if (line != "<s>") continue;
            std::string xs, ys;
            // Both coordinates must follow the marker on lines of their own; a file cut off in the
            // middle of a record ends the test.
            ASSERT_TRUE(std::getline(crowd, xs) && std::getline(crowd, ys));
            // Text that does not start with a number makes stoi throw, which fails the test as
            // well.
            int x = std::stoi(xs), y = std::stoi(ys);
            // A spectator may stand up to 10 below the picture's lower edge, but not beyond the
            // other sides.
            EXPECT_TRUE(x >= 0 && x <= w && y >= 0 && y <= h + 10) << x << "," << y;
            seats.insert({x, y});
            ++records;
        }
        EXPECT_GT(records, 100);
        EXPECT_LE(records, 999);
        // The set keeps equal positions once, so two records at 200, 150 would leave it one
        // smaller than the count.
        EXPECT_EQ(int(seats.size()), records) << "two spectators on one seat";
    }
}

} // namespace
