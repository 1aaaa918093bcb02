/*
 * Checks the draw order and polygon loaders and the callbacks that file sprites into tables. The
 * loader tests write small files through the fixture, load them into the global atlas and read the
 * tables back; the callback tests skip the files and call the callbacks directly with made-up
 * sprites. Loads within one test build on each other, because the atlas is not reset between them,
 * and several checks depend on what an earlier load left. Captured output shows which inputs were
 * refused and why.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AtlasFixture.h"
#include "gfx/AtlasCallbacks.h"

namespace {

std::string capture(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Fills all six members so that they agree: x2 and y2 are the position plus the size, so box(2, 3,
// 10, 12) ends at 12, 15.
BBox box(int x, int y, int w, int h) {
    BBox b;
    b.x1 = x;
    b.y1 = y;
    b.x2 = x + w;
    b.y2 = y + h;
    b.w = w;
    b.h = h;
    return b;
}

} // namespace

using DrawOrderTest = AtlasTest;

TEST_F(DrawOrderTest, BinaryDrawOrdersKeepTheCountsAndIdsTheyRead) {
    // A record is direction, animation, layer count and then that many ids, so {1, 3, 2, 5, 7}
    // gives gladiatorAnims[1][3] the layers 5 and 7. The record with direction 9 has no place in
    // the table, but its two ids still have to be consumed, or the record after it would be read
    // from the wrong position.
    writeFile("gladiators/gladiator_draworder.bin",
              be({1, 3, 2, 5, 7}) + be({0, 0, 3, 4, 999, 6}) // an id naming no layer is kept; drawers pass it
                  + be({9, 0, 2, 1, 2})                      // a record outside the table is read past
                  + be({2, 2, 0}));                          // an empty list
    std::string log = capture([] { EXPECT_TRUE(loadGladiatorDrawOrder_bin("gladiator_draworder.bin")); });
    EXPECT_EQ(atlas.gladiatorAnims[1][3].drawOrderCount, 2);
    EXPECT_EQ(atlas.gladiatorAnims[1][3].drawOrder[0], 5);
    EXPECT_EQ(atlas.gladiatorAnims[1][3].drawOrder[1], 7);
    EXPECT_EQ(atlas.gladiatorAnims[0][0].drawOrderCount, 3);
    EXPECT_EQ(atlas.gladiatorAnims[0][0].drawOrder[1], 999);
    EXPECT_EQ(atlas.gladiatorAnims[0][0].drawOrder[2], 6);
    EXPECT_EQ(atlas.gladiatorAnims[2][2].drawOrderCount, 0);
    EXPECT_TRUE(contains(log, "loading gladator draw order from "));
    EXPECT_TRUE(contains(log, "done loading draw order. \n"));

    // A damaged file keeps what it can: a list the file ends inside keeps the
    // ids before the end (-1 after it, which names no layer), a list of fewer
    // than no layers is empty and the next record follows it. Only a list too
    // long for the table refuses the whole file. Each case names the damage in
    // a line; the lists it does not reach keep what the good file gave them.
    const std::string good = be({1, 3, 2, 5, 7}) + be({0, 0, 3, 4, 999, 6}) + be({2, 2, 0});
    // The expected content of one draw order; an empty ids means a count of zero.
    struct List {
        int dir, anim;
        std::vector<int> ids;
    };
    // In the first case {1, 3, 1, 8} replaces {5, 7} with {8}, then the list of five ends after 8
    // and 9 and is filled up to {8, 9, -1, -1, -1}, while [2][2] is not reached. In the second,
    // two leftover bytes are too few for a value, so the third id becomes -1. In the last, the
    // sound record before the huge count leaves no trace either, and [1][3] is still {5, 7}: a
    // refused file changes nothing.
    struct Case {
        std::string bytes;
        bool used;
        // The text that follows the file name in the error line. It also labels the case through
        // SCOPED_TRACE.
        const char* line;
        std::vector<List> lists; // [1][3], [0][0], [2][2] after the load
    } damaged[] = {
        {be({1, 3, 1, 8}) + be({0, 0, 5, 8, 9}),
         true,
         "ends inside a list of 5 layers, after 2; the rest of that list is not drawn.",
         {{1, 3, {8}}, {0, 0, {8, 9, -1, -1, -1}}, {2, 2, {}}}},
        {be({0, 0, 3, 1, 2}) + std::string("\0\0", 2),
         true,
         "ends inside a list of 3 layers, after 2; the rest of that list is not drawn.",
         {{1, 3, {5, 7}}, {0, 0, {1, 2, -1}}, {2, 2, {}}}},
        {be({1, 3, -4}) + be({2, 2, 2, 6, 5}),
         true,
         "gives a list of -4 layers; that list draws nothing.",
         {{1, 3, {}}, {0, 0, {4, 999, 6}}, {2, 2, {6, 5}}}},
        {be({1, 3, 1, 8}) + be({2, 2, 1000000, 8, 9}),
         false,
         "gives a list of 1000000 layers (at most 318); the file is not used.",
         {{1, 3, {5, 7}}, {0, 0, {4, 999, 6}}, {2, 2, {}}}},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.line);
        // Loading the good file first gives the three lists known values in each round, so a list
        // the damaged file leaves alone can be told from one it changed.
        writeFile("gladiators/gladiator_draworder.bin", good);
        capture([] { EXPECT_TRUE(loadGladiatorDrawOrder_bin("gladiator_draworder.bin")); });
        writeFile("gladiators/gladiator_draworder.bin", c.bytes);
        log = capture([&] { EXPECT_EQ(loadGladiatorDrawOrder_bin("gladiator_draworder.bin"), c.used); });
        EXPECT_TRUE(
            contains(log, std::string("ERROR: draw order file gladiator_draworder.bin ") + c.line + "\n"))
            << log;
        // The closing message appears only when the file was used, so it must agree with the
        // return value.
        EXPECT_EQ(contains(log, "done loading draw order. \n"), c.used);
        for (const List& l : c.lists) {
            const Animation2& a = atlas.gladiatorAnims[l.dir][l.anim];
            // The two pointers form a range only if the count is not negative, so a bad count is
            // taken as zero and then shows up as a mismatch instead of an invalid read.
            EXPECT_EQ(std::vector<int>(a.drawOrder, a.drawOrder + std::max(a.drawOrderCount, 0)), l.ids)
                << "direction " << l.dir << " animation " << l.anim;
        }
    }

    // The boss's file the same way; one that ends right after an animation stops there.
    writeFile("gladiators/boss_draworder.bin", be({0, 4, 3, 1, 2, 3}));
    capture([] { EXPECT_TRUE(loadBossDrawOrder_bin("./gladiators/boss_draworder.bin")); });
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrderCount, 3);
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrder[2], 3);
    // Ends before the count, so there is no list to store and the three layers from the load
    // before stay in place.
    writeFile("gladiators/boss_draworder.bin", be({0, 4}));
    capture([] { EXPECT_TRUE(loadBossDrawOrder_bin("")); });
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrderCount, 3);
    // Three layers are announced and one is given, so the count stays 3 and the ids become 1, -1,
    // -1.
    writeFile("gladiators/boss_draworder.bin", be({0, 4, 3, 1}));
    log = capture([] { EXPECT_TRUE(loadBossDrawOrder_bin("")); });
    EXPECT_TRUE(contains(log, "ERROR: draw order file boss_draworder.bin ends inside a list of 3 layers"));
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrderCount, 3);
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrder[0], 1);
    EXPECT_EQ(atlas.bossAnims[0][4].drawOrder[1], -1);

    // A missing file is the case that returns false; the message includes the working directory.
    std::filesystem::remove(root + "/gladiators/boss_draworder.bin");
    log = capture([] { EXPECT_FALSE(loadBossDrawOrder_bin("")); });
    EXPECT_TRUE(contains(log, " loadBossDrawOrder_bin file open error. CWD:"));
}

TEST_F(DrawOrderTest, CrowdDrawOrderTextFiles) {
    // The line after a group tag names the animation and direction, and the line after a layer tag
    // names a layer. Upper case in IDLE is accepted. The text ends without a line break, and
    // clothes6 must still be counted.
    writeFile("crowd/m.txt", "<group>\nIDLE_down\n<layer>\nbody\n<layer>\nhair2\n<layer>\nclothes1\n"
                             "<group>\ncheering_left\n<layer>\nclothes6");
    std::string log = capture([&] { EXPECT_TRUE(atlas.loadDrawOrder(-4, "./crowd/m.txt")); });
    const Animation2Crowd& idle = atlas.crowdAnims[0][DIR_DOWN][CROWD_IDLE];
    ASSERT_EQ(idle.drawOrderCount, 3);
    // Layer names turn into ids: body is 0, hair2 is 2 and clothes1 is 4. They keep the order in
    // which the file lists them.
    EXPECT_EQ(idle.drawOrder[0], 0);
    EXPECT_EQ(idle.drawOrder[1], 2);
    EXPECT_EQ(idle.drawOrder[2], 4);
    EXPECT_EQ(atlas.crowdAnims[0][DIR_LEFT][CROWD_CHEERING].drawOrderCount, 1);
    EXPECT_EQ(atlas.crowdAnims[1][DIR_DOWN][CROWD_IDLE].drawOrderCount, 0); // only the male spectators
    EXPECT_TRUE(contains(log, "loading atlas draw order data...\n"));
    EXPECT_TRUE(contains(log, "done loading draw order.\n\n"));

    // A final line break does not repeat the last layer; a header without its direction logs each layer.
    writeFile("crowd/f.txt",
              "<group>\nbooing_up\n<layer>\nbody\n<layer>\nhair1\n<group>\nthrowing\n<layer>\nbody\n");
    log = capture([&] { EXPECT_TRUE(atlas.loadDrawOrder(-5, "crowd/f.txt")); });
    EXPECT_EQ(atlas.crowdAnims[1][DIR_UP][CROWD_BOOING].drawOrderCount, 2);
    EXPECT_TRUE(contains(log, "Draw Order Error: character: -5  animation: RUN layer:body1"
                              "  direction: -1\nbuffer: body\n"));
    EXPECT_EQ(atlas.crowdAnims[1][0][CROWD_THROWING].drawOrderCount, 0);

    // A gladiator animation is no spectator animation; more than 10 layers are dropped.
    std::string many = "<group>\ndecapitate_down\n<layer>\nbody\n<group>\nidle_right\n";
    // Fourteen layers are four more than a spectator's list can hold, so the count has to stop at
    // MAX_CROWD_LAYERS.
    for (int i = 0; i < 14; i++)
        many += "<layer>\nbody\n";
    writeFile("crowd/x.txt", many);
    log = capture([&] { atlas.loadDrawOrder(-4, "crowd/x.txt"); });
    EXPECT_TRUE(contains(log, "Draw Order Error: character: -4"));
    EXPECT_EQ(atlas.crowdAnims[0][DIR_RIGHT][CROWD_IDLE].drawOrderCount, MAX_CROWD_LAYERS);

    log = capture([&] { EXPECT_FALSE(atlas.loadDrawOrder(-4, "crowd/none.txt")); });
    EXPECT_TRUE(contains(log, "Atlas::loadDrawOrder() data file open error: crowd/none.txt\n"));
    // An empty file opens without trouble, so the load succeeds and has nothing to complain about,
    // unlike the missing file above.
    writeFile("crowd/empty.txt", "");
    log = capture([&] { EXPECT_TRUE(atlas.loadDrawOrder(-4, "crowd/empty.txt")); });
    EXPECT_FALSE(contains(log, "Draw Order Error"));
}

TEST_F(DrawOrderTest, PolygonFiles) {
    // A record is direction, animation, frame, polygon type, point count and then x and y for each
    // point. The six coordinates of the unknown type must be read too, or the next record would
    // start in the middle of them.
    std::string big = be({1, 2, 29, 5, 3, 1, 1, 2, 2, 3, 3}); // polygon type 29: read past
    big += be({1, 2, 3, 4, 25});                              // 25 points: the first 20 kept
    for (int i = 0; i < 25; i++)
        big += be({i, -i});
    // The first record is direction 0, animation 3, frame 2, type 0 with the points (10, 20), (30,
    // 20) and (20, 40).
    writeFile("gladiators/gladiator_poly.bin", be({0, 3, 2, 0, 3, 10, 20, 30, 20, 20, 40}) + big);
    loadPolygons(0);
    const PolyFrame& torso = atlas.gladiatorAnims[0][3].polys[2][POLY_TORSO];
    ASSERT_EQ(torso.count, 3);
    EXPECT_EQ(torso.points[0][0], 10.0f);
    EXPECT_EQ(torso.points[0][1], 20.0f);
    EXPECT_EQ(torso.points[2][1], 40.0f);
    const PolyFrame& many = atlas.gladiatorAnims[1][2].polys[3][4];
    // Points are (i, -i), so the last one kept, at index 19, has y -19.
    EXPECT_EQ(many.count, 20);
    EXPECT_EQ(many.points[19][1], -19.0f);

    // Missing file: one message, no polygons. No native box in a test run.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    // The old value was copied into a string first, because the pointer from getenv need not stay
    // valid once the environment changes. It is put back right after the load, unless it was empty
    // or not set.
    unsetenv("DISPLAY");
    std::string log = capture([] { loadPolygons(1); });
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(contains(log, "Failed to open poly  \n\nData Path: "));
    EXPECT_EQ(atlas.lionAnims[0][0].polys[0][0].count, 0);

    // Cut inside the points: the missing values read as -1.
    writeFile("gladiators/boss_poly.bin", be({0, 1, 0, 5, 3, 7, 8, 9}));
    loadPolygons(2);
    const PolyFrame& cut = atlas.bossAnims[0][1].polys[0][5];
    EXPECT_EQ(cut.count, 3);
    EXPECT_EQ(cut.points[1][0], 9.0f);
    EXPECT_EQ(cut.points[1][1], -1.0f);
    EXPECT_EQ(cut.points[2][0], -1.0f);
}

using CallbackTest = AtlasTest;

TEST_F(CallbackTest, InterfaceSprites) {
    atlas.sheets[SHEET_UI].bmp = al_create_bitmap(64, 64);
    static AnimationSingleLayer table[MAX_UI_ELEMENTS];
    // The table is static and keeps its content for as long as the program runs, so it is emptied
    // before use in case the test is repeated.
    for (auto& a : table)
        a.reset();
    uiSpriteTable = table;
    const BBox r = box(2, 3, 10, 12), src = box(1, 1, 10, 12);
    std::string log = capture([&] {
        // A name without a number goes to frame 0 and a trailing _1 to frame 1. With the repeat,
        // three sprites were filed for two frames, which explains the count of 3 below.
        atlas_callback_ui("checkbox-checked.png", SHEET_UI, r, 0, 0, src, 12, 14);
        atlas_callback_ui("checkbox-checked_1.png", SHEET_UI, r, 0, 0, src, 12, 14);
        atlas_callback_ui("checkbox-checked_1.png", SHEET_UI, r, 0, 0, src, 12, 14); // a repeat counts too
        atlas_callback_ui("coin_-3.png", SHEET_UI, r, 0, 0, src, 12, 14);            // negative: frame 0
        atlas_callback_ui("wine_3.png", SHEET_UI, r, 0, 0, src, 12, 14);             // one sprite, one frame
        // Frame numbers run from 0 to MAX_FRAMES - 1, so 30 is the first one refused, and the
        // element's count stays at 1.
        atlas_callback_ui("wine_30.png", SHEET_UI, r, 0, 0, src, 12, 14);
        atlas_callback_ui("nothing_1.png", SHEET_UI, r, 0, 0, src, 12, 14);
    });
    // Every sprite filed counts a frame.
    EXPECT_EQ(table[0].frameCount, 3);
    EXPECT_EQ(table[0].durationMs, 150);
    // Stops here if no image was cut, since the next line asks Allegro for its width.
    ASSERT_NE(table[0].frames[1].bitmap, nullptr);
    EXPECT_EQ(al_get_bitmap_width(table[0].frames[1].bitmap), 10);
    // The values come from different arguments: halfH is half the height 12, box.x2 is src's 1 +
    // 10 = 11 and not the sheet rectangle's 12, and halfCellW is half the source width 12.
    EXPECT_EQ(table[0].frames[1].halfH, 6);
    EXPECT_EQ(table[0].frames[1].box.x2, 11);
    EXPECT_EQ(table[0].frames[1].halfCellW, 6.0f);
    EXPECT_EQ(table[4].frameCount, 1);
    EXPECT_EQ(table[5].frameCount, 1);
    // wine_3 fills slot 3 although the count is 1, so here the count is no upper bound for the
    // slots in use.
    EXPECT_TRUE(table[5].frames[3].loaded);
    EXPECT_TRUE(contains(log, " error: element=5 <<  MAX_UI_ELEMENTS=88 frame=30\n"));
    EXPECT_TRUE(contains(
        log, " couldnt find UI element: nothing\n error: element=-1 <<  MAX_UI_ELEMENTS=88 frame=1\n"));
    // The entries are reset while the table is still in use, and then the pointer is cleared so
    // that later tests do not file into it.
    for (auto& a : table)
        a.reset();
    uiSpriteTable = nullptr;
}

TEST_F(CallbackTest, GameSheetSprites) {
    for (int s : {SHEET_PARTICLES, SHEET_ARENA, SHEET_ACTORS, SHEET_LUDUS})
        atlas.sheets[s].bmp = al_create_bitmap(64, 64);
    const BBox r = box(0, 0, 8, 8), src = box(0, 0, 8, 8);
    std::string log = capture([&] {
        atlas_callback_particle("blood3.png", SHEET_PARTICLES, r, 0, 0, src, 8, 8);
        atlas_callback_particle("nosuch.png", SHEET_PARTICLES, r, 0, 0, src, 8, 8);
        atlas_callback_arena("pit_torch_0.png", SHEET_ARENA, r, 0, 0, src, 8, 8);
        // Frame 2 arrives before frame 1. The later, lower number must not shrink the count, which
        // ends at 3.
        atlas_callback_arena("pit_torch_2.png", SHEET_ARENA, r, 0, 0, src, 8, 8);
        atlas_callback_arena("pit_torch_1.png", SHEET_ARENA, r, 0, 0, src, 8, 8);
        atlas_callback_arena("pit_torch.png", SHEET_ARENA, r, 0, 0, src, 8, 8);  // two pieces: silent
        atlas_callback_arena("pit_walk_0.png", SHEET_ARENA, r, 0, 0, src, 8, 8); // 1 is "foreground" too
        atlas_callback_arena("pit_stand_30.png", SHEET_ARENA, r, 0, 0, src, 8, 8);
        atlas_callback_actor("potter_stand_x_2.png", SHEET_ACTORS, r, 0, 0, src, 8, 8);
        // No potter animation matches walk, so this one reports animation -1, and the name without
        // a number reports frame -1. Neither is filed.
        atlas_callback_actor("potter_walk_x_2.png", SHEET_ACTORS, r, 0, 0, src, 8, 8);
        atlas_callback_actor("potter_stand_x", SHEET_ACTORS, r, 0, 0, src, 8, 8);
        atlas_callback_ludus("ludus_a_pool_1.png", SHEET_LUDUS, r, 0, 0, src, 8, 8);
        atlas_callback_ludus("yard_a_pool_1.png", SHEET_LUDUS, r, 0, 0, src, 8, 8);
        atlas_callback_ludus("ludus_a_column3_1.png", SHEET_LUDUS, r, 0, 0, src, 8, 8);
    });
    // The particle name blood3 leads to slot 32; particles are single images without frames.
    EXPECT_NE(atlas.particles[32], nullptr);
    EXPECT_TRUE(contains(log, "PARTICLE LAYER NOT FOUND: nosuchatlas_callback_particle() FATAL ERROR layer=-1"
                              "    MAX_PARTICLE_TYPES=164\n"));
    EXPECT_EQ(atlas.arenaAnims[ARENA_TORCH].frameCount, 3);
    EXPECT_EQ(atlas.arenaAnims[ARENA_TORCH].durationMs, 300);
    EXPECT_TRUE(atlas.arenaAnims[ARENA_TORCH].loaded);
    EXPECT_TRUE(atlas.arenaAnims[1].frames[0].loaded);
    EXPECT_TRUE(contains(log, "animArena FATAL ERROR frame=30  MAX_FRAMES=30\n"));
    const AnimationSingleLayer& potter = atlas.actorAnims[19][0];
    // Only frame 2 was filed, so here the count is the highest frame number plus one, while the
    // interface callback counts sprites. The ludus pool follows the same rule: frame 1 alone gives
    // 2.
    EXPECT_EQ(potter.frameCount, 3);
    EXPECT_EQ(potter.durationMs, 300);
    EXPECT_EQ(potter.frames[2].anchorY, 19.0f);
    // The actor callback leaves the animation's own loaded flag unset, whereas the arena and ludus
    // callbacks set it, so the flag cannot be used to find filled actor animations.
    EXPECT_FALSE(potter.loaded);
    EXPECT_TRUE(contains(log, "ERROR: animation=-1 MAX_ACTOR_ANIMATIONS=12\n"));
    EXPECT_TRUE(contains(log, "ERROR: frame=-1 MAX_FRAMES=30\n"));
    EXPECT_EQ(atlas.ludusAnims[LUDUS_POOL].frameCount, 2);
    EXPECT_TRUE(atlas.ludusAnims[LUDUS_POOL].loaded);
    EXPECT_TRUE(contains(log, "ERROR: was expecting 'ludus' but found: yard\n"));
    // column3 is a known name, but its number 11 lies beyond the six animations the table holds,
    // so it is refused by the range check.
    EXPECT_TRUE(contains(log, "ERROR: animation=11 MAX_LUDUS_ANIMS=6\n"));
}
