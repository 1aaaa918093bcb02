/*
 * Builds small binary record files and images, runs the gladiator, boss, lion and crowd loaders on
 * them, and compares the atlas tables and the printed log with what the records should give.
 * Records are packed as big-endian integers, written next to an image of the same base name, and
 * read back from the global atlas. Loads within one test add up: a slot once filled keeps its
 * first content, so the order of records and of load calls matters. The last test covers the reset
 * that empties the tables again.
 */
#include <string>

#include "AtlasFixture.h"

namespace {

// Returns all that is printed to standard output while f runs. GoogleTest allows one such capture
// at a time, so calls must not be nested, and the message of a check that fails inside f ends up
// in the returned text.
std::string capture(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Only asks whether the text occurs somewhere, so neither the order of log lines nor extra lines
// make a test fail.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// anim, dir, layer, frame, x, y, w, h, ox, oy
std::string rec(int anim, int dir, int layer, int frame, int x = 10, int y = 20, int w = 31, int h = 41,
                int ox = 3, int oy = 4) {
    // Ten integers of four bytes, so 40 bytes a record. The default rectangle has odd sides, 31 by
    // 41, so that the halved sizes show their rounding.
    return be({anim, dir, layer, frame, x, y, w, h, ox, oy});
}

} // namespace

using FrameFileTest = AtlasTest;

TEST_F(FrameFileTest, GladiatorRecordsFillTheirSlotsAndSkipTheRest) {
    // Checks the packing helper first. The explicit length 4 is needed because the literal starts
    // with zero bytes, which would otherwise end the string at once.
    EXPECT_EQ(be({5}), std::string("\0\0\0\5", 4));
    writeImage("gladiators/g.png");
    writeFile("gladiators/g.plist.bin",
              rec(2, 1, 0, 0) + rec(2, 1, 0, 3) + rec(2, 1, 7, 9) // layer 7 frame 9 counts not
                  + rec(2, 1, 0, 0, 99, 99)                       // duplicate: first wins
                  + rec(-1, 1, 0, 0)                              // placeholder
                  + rec(2, 4, 0, 0) + rec(55, 0, 0, 0) + rec(2, 0, 0, 30) + rec(2, 0, 318, 0));
    bool ok = false;
    std::string log =
        capture([&] { ok = atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/g"); });
    EXPECT_TRUE(ok);
    // The record gives animation 2 before direction 1, while the table takes the direction first.
    const Animation2& a = atlas.gladiatorAnims[1][2];
    const AnimFrame2& f = a.frames[0][0];
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(f.sheet, SHEET_GLADIATOR);
    // Still 10 and not 99, which shows that the duplicate did not replace the first record.
    EXPECT_EQ(f.srcBox.x1, 10);
    EXPECT_EQ(f.srcBox.y1, 20);
    // Right edge is x plus width, 10 + 31 = 41, and the bottom is 20 + 41 = 61. The placement box
    // works the same way: 4 + 41 = 45.
    EXPECT_EQ(f.srcBox.x2, 41);
    EXPECT_EQ(f.srcBox.y2, 61);
    EXPECT_EQ(f.placeBox.x1, 3);
    EXPECT_EQ(f.placeBox.y2, 45);
    EXPECT_EQ(f.w, 31);
    // Halves are rounded down: 31 gives 15 and 41 gives 20.
    EXPECT_EQ(f.halfW, 15);
    EXPECT_EQ(f.halfH, 20);
    EXPECT_EQ(f.cellW, 128);
    EXPECT_EQ(f.halfCellH, 64);
    EXPECT_EQ(f.anchorY, 19);
    EXPECT_TRUE(a.frames[9][7].loaded);
    // The highest counted frame index plus one: layer 0 has frames 0 and 3 only, yet the count is
    // 4. Frame 9 on layer 7 is stored but does not raise it.
    EXPECT_EQ(a.frameCount, 4); // only layer 0 counts
    EXPECT_EQ(a.durationMs, 360);
    // The two records for this animation and direction had a bad frame or a bad layer, so nothing
    // may have been filed here.
    EXPECT_FALSE(atlas.gladiatorAnims[0][2].frames[0][0].loaded);
    EXPECT_TRUE(contains(log, "loading ./gladiators/g.plist.bin\n"));
    EXPECT_TRUE(contains(log, "loading atlas data...\n"));
    EXPECT_TRUE(contains(
        log, "FATAL ATLAS ERROR on glad  frame: 0 anim: NO ANIM id: -1 layer:body1 direction:Left\n"));
    EXPECT_TRUE(contains(log, "loaded so far: 5\n"));
    // Each refused record is wrong in one field only, so each of these messages proves its own
    // range check.
    EXPECT_TRUE(contains(log, " ERROR direction=4\n"));
    EXPECT_TRUE(contains(log, " ERROR animation=55    MAX_ANIMATIONS=55\n"));
    EXPECT_TRUE(contains(log, " ERROR frame=30\n"));
    EXPECT_TRUE(contains(log, " ERROR layer=318\n"));
    // Counts the records read, not the slots filled: the duplicate, the placeholder and the four
    // refused ones are among the 9.
    EXPECT_TRUE(contains(log, "done loading gladiator atlas.  sprites loaded : 9 \n\n"));

    // The equipment sheet fills the same table; a slot filed from the first sheet stays.
    writeImage("gladiators/e.png");
    writeFile("gladiators/e.plist.bin", rec(2, 1, 0, 0, 1, 1) + rec(2, 1, 8, 0, 1, 1));
    capture([&] { atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/e"); });
    EXPECT_EQ(a.frames[0][0].sheet, SHEET_GLADIATOR);
    EXPECT_EQ(a.frames[0][8].sheet, SHEET_GLADIATOR_EQUIPMENT);
}

TEST_F(FrameFileTest, BossLionAndCrowdKinds) {
    writeImage("b.png");
    // Layer 50 is reported but kept, animation 13 is refused, and the negative animation is a
    // placeholder.
    writeFile("b.plist.bin", rec(3, 0, 50, 0) + rec(13, 0, 0, 0) + rec(3, 0, 0, 1) + rec(-2, 0, 0, 0));
    std::string log = capture([&] { atlas.loadBossAtlas_binary(SHEET_BOSS, "b"); });
    EXPECT_TRUE(atlas.bossAnims[0][3].frames[0][50].loaded); // past the boss names, still kept
    EXPECT_EQ(atlas.bossAnims[0][3].frames[0][50].anchorY, 22);
    // Comes from frame 1 on layer 0 alone, as layer 50 does not count; two frames of 90 ms give
    // the 180 below.
    EXPECT_EQ(atlas.bossAnims[0][3].frameCount, 2);
    EXPECT_EQ(atlas.bossAnims[0][3].durationMs, 180);
    EXPECT_TRUE(contains(log, "FATAL ERROR layer=50  MAX_BOSS_LAYERS=46\n"));
    EXPECT_TRUE(contains(log, "FATAL ERROR animation=13    MAX_BOSS_ANIMATIONS=13\n"));
    EXPECT_TRUE(contains(log, "FATAL ATLAS ERROR on boss frame: 0 anim:  layer:boss-body direction:Down\n"));
    EXPECT_TRUE(contains(log, "progress: 4\n"));
    EXPECT_TRUE(contains(log, "done loading boss atlas binary. sprites loaded:4\n\n"));

    writeImage("l.png");
    std::string lion;
    for (int f = 0; f < 6; f++)
        lion += rec(1, 2, LAYER_LION, f, f * 10, 0, 10, 12, 1, 2);
    // A second record for frame 0, which is reported as already set, and an animation one past the
    // last.
    lion += rec(1, 2, LAYER_LION, 0) + rec(5, 0, 0, 0);
    writeFile("l.plist.bin", lion);
    log = capture([&] { atlas.loadLionAtlas_binary(SHEET_LION, "l"); });
    const Animation& la = atlas.lionAnims[2][1];
    EXPECT_EQ(la.frameCount, 6);
    EXPECT_EQ(la.durationMs, 540);
    ASSERT_NE(la.frames[3][LAYER_LION].bitmap, nullptr);
    // Lion frames are sub-bitmaps that share the sheet's pixels, so the sheet has to outlive them.
    EXPECT_EQ(al_get_parent_bitmap(la.frames[3][LAYER_LION].bitmap), atlas.sheets[SHEET_LION].bmp);
    EXPECT_EQ(al_get_bitmap_x(la.frames[3][LAYER_LION].bitmap), 30);
    EXPECT_EQ(la.frames[3][LAYER_LION].box.x2, 11);
    EXPECT_EQ(la.frames[3][LAYER_LION].anchorY, 14);
    EXPECT_TRUE(contains(log,
                         "FATAL ATLAS ERROR ALREADY SET lion  frame: 0 anim: WALK layer:lion direction:Up\n"
                         "filename: l\n"));
    EXPECT_TRUE(contains(log, "FATAL ERROR animation=5    MAX_LION_ANIMATIONS=5\n"));

    writeImage("c.png");
    std::string crowd;
    for (int f = 0; f < 4; f++)
        crowd += be({1, 2, 0, 0, f, 1, 2, 3, 4, 5, 6});
    crowd += be({2, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});  // no such character: skipped silently
    crowd += be({0, 0, 0, 10, 0, 1, 2, 3, 4, 5, 6}); // layer 10
    writeFile("c.plist.bin", crowd);
    log = capture([&] { atlas.loadCrowdAtlas_binary(SHEET_CROWD, "c"); });
    // Crowd records have eleven integers and start with the character: 1, 2, 0 is character 1,
    // animation 2, direction 0, which the table takes as character, direction, animation.
    const Animation2Crowd& ca = atlas.crowdAnims[1][0][2];
    EXPECT_EQ(ca.frameCount, 4);
    // Crowd frames last longer: 800 ms over 4 frames is 200 ms each.
    EXPECT_EQ(ca.durationMs, 800);
    EXPECT_EQ(ca.frames[3][0].cellW, 50);
    EXPECT_EQ(ca.frames[3][0].halfCellH, 30);
    EXPECT_EQ(ca.frames[3][0].placeBox.x1, 5);
    EXPECT_FALSE(atlas.crowdAnims[0][0][0].frames[0][0].loaded);
    EXPECT_TRUE(contains(log, "loading atlas data: c.plist.bin...\n"));
    EXPECT_TRUE(contains(log, "FATAL ERROR layer=10  MAX_CROWD_LAYERS=10\n"));
    EXPECT_TRUE(contains(log, "done loading crowd atlas.\n\n"));
}

TEST_F(FrameFileTest, ShortEmptyAndMissingFiles) {
    writeImage("g.png");
    // A record cut inside its rectangle keeps -1 for what is missing; one cut in its key fields is a
    // placeholder.
    writeFile("g.plist.bin", rec(0, 0, 0, 0) + be({0, 0, 0, 1, 10, 20}));
    std::string log = capture([&] { EXPECT_TRUE(atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "g")); });
    // The second record ends after six of its ten integers, so x and y are real and the width is
    // the first value to fall back to -1.
    EXPECT_EQ(atlas.gladiatorAnims[0][0].frames[1][0].w, -1);
    EXPECT_EQ(atlas.gladiatorAnims[0][0].frames[1][0].srcBox.x1, 10);
    EXPECT_TRUE(contains(log, "sprites loaded : 2 \n"));
    // Ten bytes: animation 0, direction 3 and half of the layer. The layer and the frame both
    // become -1, as the message shows.
    writeFile("g.plist.bin", be({0, 3}) + std::string("\0\0", 2));
    log = capture([&] { EXPECT_TRUE(atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "g")); });
    EXPECT_TRUE(contains(
        log, "FATAL ATLAS ERROR on glad  frame: -1 anim: STAND layer:LAYER NOT FOUND: -1 direction:Right\n"));

    writeFile("g.plist.bin", "");
    // An empty data file is a successful load of no records, unlike a missing one.
    log = capture([&] { EXPECT_TRUE(atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "g")); });
    EXPECT_TRUE(contains(log, "sprites loaded : 0 \n"));

    // Each loader gets one failing case, either image or data. The unused string is empty, so
    // joining the two gives the one message expected.
    const struct {
        std::function<bool()> load;
        std::string image, data;
    } missing[] = {
        {[] { return atlas.loadGladiatorAtlas_binary(1, "none"); },
         "Atlas::loadGladiatorAtlas_binary() image file open error: none.png\n", ""},
        {[] { return atlas.loadBossAtlas_binary(10, "g2"); }, "",
         "Atlas::loadBossAtlas_binary() data file open error: g2.plist.bin\n"},
        {[] { return atlas.loadLionAtlas_binary(9, "none"); },
         "Atlas::loadLionAtlas_binary() image file open error: none.png\n", ""},
        {[] { return atlas.loadCrowdAtlas_binary(6, "g2"); }, "",
         "Atlas::loadCrowdAtlas_binary() data file open error: g2.plist.bin\n"},
    };
    // Lets the boss and crowd cases get past the image and fail on the data file, which is never
    // written.
    writeImage("g2.png", 4, 4);
    for (const auto& m : missing) {
        // Starts as true so that the false checked below can only come from the loader.
        bool ok = true;
        log = capture([&] { ok = m.load(); });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(contains(log, m.image + m.data)) << log;
        EXPECT_TRUE(contains(log, "Current working directory is "));
    }
}

TEST_F(FrameFileTest, ResetEmptiesTheGameSheetsAndKeepsTheLastingOnes) {
    for (int i = 0; i < MAX_SHEETS; i++)
        atlas.sheets[i].bmp = al_create_bitmap(8, 8);
    atlas.particles[7] = al_create_sub_bitmap(atlas.sheets[SHEET_PARTICLES].bmp, 0, 0, 2, 2);
    atlas.lionAnims[0][0].frames.slot(0, LAYER_LION).bitmap =
        al_create_sub_bitmap(atlas.sheets[9].bmp, 0, 0, 2, 2);
    atlas.lionAnims[0][0].frames.slot(0, LAYER_LION).loaded = true;
    atlas.arenaAnims[3].frames[0].bitmap = al_create_sub_bitmap(atlas.sheets[8].bmp, 0, 0, 2, 2);
    atlas.arenaAnims[3].frames[0].loaded = true;
    atlas.reset();
    for (int i = 0; i < MAX_SHEETS; i++) {
        // Sheets 0, 7, 8 and 12 survive a reset; the others must be gone.
        bool lasting = i == 0 || i == 7 || i == 8 || i == 12;
        EXPECT_EQ(atlas.sheets[i].bmp != nullptr, lasting) << i;
    }
    EXPECT_EQ(atlas.particles[7], nullptr);
    EXPECT_FALSE(atlas.lionAnims[0][0].frames[0][LAYER_LION].loaded);
    // Emptied even though sheet 8, from which it was cut, stays loaded.
    EXPECT_EQ(atlas.arenaAnims[3].frames[0].bitmap, nullptr);
}
