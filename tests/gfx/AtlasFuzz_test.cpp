/*
 * Feeds seeded random input to the atlas file readers and then checks that the counts left in the
 * atlas tables fit their arrays. One test builds binary records with randomRecords, the other
 * builds text from plist and draw order fragments. Both pass the bytes through withMemoryFile, so
 * a reader sees an ordinary FILE without touching the disk. The readers write into the global
 * atlas, so damage builds up over 50 inputs before expectTablesInBounds looks at it and the atlas
 * is reset. Reader log output is swallowed by capture.
 */
#include <cstdio>
#include <random>
#include <string>

#include "AtlasFixture.h"
#include "gfx/AtlasCallbacks.h"

// Bad files (cut, negative, huge, garbage) must never crash a reader or leave a table
// that sends the drawing outside its bounds. Each reader gets a fixed number of inputs.
namespace {

// A multiple of 50, so the periodic check inside the loops also covers the last batch: it runs
// after inputs 49, 99 and so on up to 299.
constexpr int INPUTS = 300;

// Mostly small fields (so records reach the storing paths), with -1, huge and garbage values mixed in.
std::string randomRecords(std::mt19937& rng) {
    std::string bytes;
    int fields = std::uniform_int_distribution<int>(0, 120)(rng);
    for (int i = 0; i < fields; i++) {
        // Of ten picks, six give a small value, one gives -1, one gives 250 to 330, which
        // straddles the 318 layer limit, and two give any 32-bit pattern.
        int pick = std::uniform_int_distribution<int>(0, 9)(rng);
        std::int32_t v = pick < 6   ? std::uniform_int_distribution<int>(0, 60)(rng)
                         : pick < 7 ? -1
                         : pick < 8 ? std::uniform_int_distribution<int>(250, 330)(rng)
                                    : static_cast<std::int32_t>(rng());
        bytes += be({v});
    }
    // Dropping 1 to 3 bytes leaves the last value incomplete: three fields make 12 bytes, and a
    // cut of 3 leaves two whole values and one stray byte. The size test keeps the unsigned
    // subtraction from wrapping when there were no fields.
    int cut = std::uniform_int_distribution<int>(0, 3)(rng);
    return bytes.substr(0, bytes.size() >= static_cast<size_t>(cut) ? bytes.size() - cut : 0);
}

// Returns void because ASSERT_NE leaves the function with a plain return. The stream reads
// straight from copy, so copy has to live until fclose.
template <typename F> void withMemoryFile(const std::string& bytes, F read) {
    std::string copy = bytes.empty() ? std::string(1, '\0') : bytes;
    // Some C libraries refuse a zero-length fmemopen, so empty input is opened as one zero byte,
    // which is then consumed to put the reader at the end of the file.
    std::FILE* f = fmemopen(copy.data(), bytes.size() ? bytes.size() : 1, "rb");
    ASSERT_NE(f, nullptr);
    if (bytes.empty()) std::fgetc(f); // an empty file
    read(f);
    std::fclose(f);
}

void expectTablesInBounds() {
    // An ASSERT inside a lambda leaves only that lambda, so one bad animation is reported and the
    // loops go on to the next.
    auto check2 = [](const Animation2& a) {
        ASSERT_GE(a.drawOrderCount, 0);
        ASSERT_LE(a.drawOrderCount, MAX_LAYERS);
        // Its ids are the file's own; the drawers pass over any that names no layer.
        ASSERT_TRUE(a.frameCount >= 0 && a.frameCount <= MAX_FRAMES);
        a.polys.forEach([](const PolyFrame& p) { ASSERT_TRUE(p.count >= 0 && p.count <= MAX_POLY_POINTS); });
    };
    for (auto& d : atlas.gladiatorAnims)
        for (auto& a : d)
            check2(a);
    for (auto& d : atlas.bossAnims)
        for (auto& a : d)
            check2(a);
    // Lions have another animation type, and only their frame and polygon counts are checked here,
    // so check2 does not serve them.
    for (auto& d : atlas.lionAnims)
        for (auto& a : d) {
            ASSERT_TRUE(a.frameCount >= 0 && a.frameCount <= MAX_FRAMES);
            a.polys.forEach(
                [](const PolyFrame& p) { ASSERT_TRUE(p.count >= 0 && p.count <= MAX_POLY_POINTS); });
        }
    // The crowd has its own, smaller layer limit, MAX_CROWD_LAYERS.
    for (auto& c : atlas.crowdAnims)
        for (auto& d : c)
            for (auto& a : d) {
                ASSERT_TRUE(a.drawOrderCount >= 0 && a.drawOrderCount <= MAX_CROWD_LAYERS);
                ASSERT_TRUE(a.frameCount >= 0 && a.frameCount <= MAX_FRAMES);
            }
}

// The capture is global to the process and cannot be nested, so f must not call capture itself.
std::string capture(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

} // namespace

using AtlasFuzz = AtlasTest;

TEST_F(AtlasFuzz, BinaryReadersSurviveBadFiles) {
    // A fixed seed makes each run use the same inputs, so a failure can be repeated.
    std::mt19937 rng(20240611);
    atlas.sheets[SHEET_LION].bmp = al_create_bitmap(64, 64);
    capture([&] {
        for (int i = 0; i < INPUTS; i++) {
            std::string bytes = randomRecords(rng);
            // Each call opens a new memory file, so all the readers see the same bytes from the
            // first one on.
            withMemoryFile(bytes, [](std::FILE* f) { readFrameRecords(f, FRAMES_GLADIATOR, 1, "fuzz"); });
            withMemoryFile(bytes, [](std::FILE* f) { readFrameRecords(f, FRAMES_BOSS, 10, "fuzz"); });
            withMemoryFile(bytes, [](std::FILE* f) { readFrameRecords(f, FRAMES_LION, 9, "fuzz"); });
            withMemoryFile(bytes, [](std::FILE* f) { readFrameRecords(f, FRAMES_CROWD, 6, "fuzz"); });
            withMemoryFile(bytes, [](std::FILE* f) { readBinaryDrawOrder(f, false); });
            withMemoryFile(bytes, [](std::FILE* f) { readBinaryDrawOrder(f, true); });
            for (int kind = 0; kind < 3; kind++)
                withMemoryFile(bytes, [kind](std::FILE* f) { readPolygons(f, kind); });
            if (i % 50 == 49) {
                expectTablesInBounds();
                // The lion bitmap is taken out of the table during the reset and put back
                // afterwards, so the next 50 inputs work with the same image.
                ALLEGRO_BITMAP* lion = atlas.sheets[SHEET_LION].bmp;
                atlas.sheets[SHEET_LION].bmp = nullptr;
                atlas.reset();
                atlas.sheets[SHEET_LION].bmp = lion;
            }
        }
    });
    // Input 299 has just triggered a reset, so this looks at the state that reset leaves behind.
    expectTablesInBounds();
}

TEST_F(AtlasFuzz, TextReadersSurviveBadFiles) {
    // Valid tags, names and number lists sit beside malformed ones, so random sequences can get
    // past the first tags and into the number and name parsing.
    static const char* const words[] = {"<key>frames</key>",
                                        "<dict>",
                                        "</dict>",
                                        "<key>frame</key>",
                                        "<key>offset</key>",
                                        "<key>rotated</key>",
                                        "<key>sourceColorRect</key>",
                                        "<key>sourceSize</key>",
                                        "<key>a_1.png</key>",
                                        "<string>{{1,2},{3,4}}</string>",
                                        "<string>{{,,,,}}}</string>",
                                        "<string>{-99999999999,1e99}</string>",
                                        "<group>",
                                        "<layer>",
                                        "idle_down",
                                        "walk_left",
                                        "cheering_",
                                        "_",
                                        "body",
                                        "clothes6",
                                        "",
                                        "   ",
                                        "\t"};
    std::mt19937 rng(77);
    static AnimationSingleLayer table[MAX_UI_ELEMENTS];
    // The interface callback files its sprites through this pointer, so it needs a table before
    // the first read. The table is static and outlives the test.
    uiSpriteTable = table;
    atlas.sheets[SHEET_UI].bmp = al_create_bitmap(16, 16);
    capture([&] {
        for (int i = 0; i < INPUTS; i++) {
            std::string text;
            int lines = std::uniform_int_distribution<int>(0, 60)(rng);
            for (int l = 0; l < lines; l++) {
                // Eleven picks in thirteen add a known word. The other two add up to 400 bytes
                // from 1 to 255, so no zero byte ends a line early, though a line break can turn
                // up among them.
                int pick = std::uniform_int_distribution<int>(0, 12)(rng);
                if (pick < 11) {
                    text += words[std::uniform_int_distribution<int>(0, std::size(words) - 1)(rng)];
                } else {
                    int n = std::uniform_int_distribution<int>(0, 400)(rng);
                    for (int k = 0; k < n; k++)
                        text += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
                }
                // About one line in 21 gets no break and runs into the next, giving joined tags
                // and overlong lines.
                if (std::uniform_int_distribution<int>(0, 20)(rng)) text += "\n";
            }
            withMemoryFile(text, [](std::FILE* f) { readAtlasList(f, atlas_callback_ui, SHEET_UI); });
            // The ids -4 and -5 select the male and the female spectators.
            withMemoryFile(text, [](std::FILE* f) { readCrowdDrawOrder(f, -4); });
            withMemoryFile(text, [](std::FILE* f) { readCrowdDrawOrder(f, -5); });
            if (i % 50 == 49) expectTablesInBounds();
            if (i % 50 == 49) atlas.reset();
        }
    });
    // This table is not part of the atlas, so expectTablesInBounds does not cover it. Its entries
    // are reset before the pointer is cleared.
    for (auto& a : table) {
        EXPECT_TRUE(a.frameCount >= 0 && a.frameCount <= MAX_FRAMES);
        a.reset();
    }
    uiSpriteTable = nullptr;
    expectTablesInBounds();
}
