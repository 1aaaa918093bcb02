/*
 * Checks how atlas.loadAtlas_cb reads an image and its property list. Each test writes small files
 * through the fixture, runs the loader with record as the callback, and compares what arrived in
 * filed with the text that was written. The log is captured as well, because some problems show
 * only there while the load still succeeds. filed is shared by the tests and only ever appended to
 * by record, so it has to be cleared before a load whose sprites are counted.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "AtlasFixture.h"

namespace {

std::string capture(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One callback call, kept whole. The members stand in the order record lists them in its braces,
// so changing one order means changing the other.
struct Filed {
    std::string name;
    int sheet;
    BBox frame;
    float offsetX, offsetY;
    BBox sourceColorRect;
    float sourceW, sourceH;
};
// At file scope because record takes no context argument through which a test could hand it a
// list.
std::vector<Filed> filed;

bool record(std::string name, int sheet, BBox frame, float ox, float oy, BBox src, float sw, float sh) {
    filed.push_back({name, sheet, frame, ox, oy, src, sw, sh});
    return true;
}

// The body must end with its own line break; otherwise the closing dict tag would join its last
// line.
std::string sprite(const std::string& key, const std::string& body) {
    return "\t\t<key>" + key + "</key>\n\t\t<dict>\n" + body + "\t\t</dict>\n";
}

// The rectangles are written as position and size, while a BBox also holds the far corner:
// {{2,4},{30,40}} becomes x1 2, y1 4, x2 32, y2 44.
const std::string fullBody = "\t\t\t<key>frame</key>\n\t\t\t<string>{{2,4},{30,40}}</string>\n"
                             "\t\t\t<key>offset</key>\n\t\t\t<string>{-1.5,2}</string>\n"
                             "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
                             "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{1,2},{30,40}}</string>\n"
                             "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{32,44}</string>\n";
// The same values as fullBody with the keys in reverse, so a sprite read from it must come out
// identical whatever the key order.
const std::string reorderedBody = "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{32,44}</string>\n"
                                  "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{1,2},{30,40}}</string>\n"
                                  "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
                                  "\t\t\t<key>offset</key>\n\t\t\t<string>{-1.5,2}</string>\n"
                                  "\t\t\t<key>frame</key>\n\t\t\t<string>{{2,4},{30,40}}</string>\n";

// Closes the frames dict but not the outer dict or the plist, so a caller wanting a complete
// document puts those tags in tail.
std::string plist(const std::string& sprites, const std::string& tail = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>frames</key>\n\t<dict>\n" +
           sprites + "\t</dict>\n" + tail;
}

// Corners and sizes are stored separately in a BBox, so all six are compared to catch one that was
// not derived from the others.
void expectBox(const BBox& b, int x1, int y1, int x2, int y2, int w, int h) {
    EXPECT_EQ(b.x1, x1);
    EXPECT_EQ(b.y1, y1);
    EXPECT_EQ(b.x2, x2);
    EXPECT_EQ(b.y2, y2);
    EXPECT_EQ(b.w, w);
    EXPECT_EQ(b.h, h);
}

} // namespace

using SheetFileTest = AtlasTest;

TEST_F(SheetFileTest, PropertyListHandsEverySpriteToTheCallback) {
    writeImage("sheets/test.png");
    // The metadata block has a frame key of its own. It comes after the frames dict has closed and
    // must not produce a fourth sprite.
    const std::string tail =
        "\t<key>metadata</key>\n\t<dict>\n\t\t<key>frame</key>\n\t\t<string>{{9,9},{9,9}}"
        "</string>\n\t</dict>\n</dict>\n</plist>\n";
    writeFile("sheets/test.plist",
              plist(sprite("Coin_1.png", fullBody) + sprite("b.png", reorderedBody) +
                        sprite("c.png", "\t\t\t<key>frame</key>\n\t\t\t<string>{{5,6},{7,8}}</string>\n") +
                        "\t\t<key>x</key>\n" // a blank name
                        + "\t\t<key>nodict.png</key>\n\t\t<string>oops</string>\n",
                    tail));
    filed.clear();
    bool ok = false;
    // The path is given without an extension; the loader adds .png for the image and .plist for
    // the data.
    std::string log = capture([&] { ok = atlas.loadAtlas_cb(record, SHEET_ACTORS, "./sheets/test"); });
    EXPECT_TRUE(ok);
    EXPECT_NE(atlas.sheets[SHEET_ACTORS].bmp, nullptr);
    EXPECT_TRUE(contains(log, "Atlas::loadAtlas_cb() ./sheets/test.png PIXEL FORMAT BITS: "));
    EXPECT_TRUE(contains(log, "loading atlas data...\n"));
    EXPECT_TRUE(contains(log, " small error: fname is blank?\n"));
    EXPECT_TRUE(contains(log, "done loading atlas.\n\n"));
    // An ASSERT, since the lines below index filed up to 2. The three are Coin_1, b and c; the key
    // x and the key without a dict are passed over.
    ASSERT_EQ(filed.size(), 3u);
    // Names reach the callback in lower case, so callbacks can compare against lower-case names.
    EXPECT_EQ(filed[0].name, "coin_1.png");
    EXPECT_EQ(filed[0].sheet, SHEET_ACTORS);
    for (int i = 0; i < 2; i++) {
        expectBox(filed[i].frame, 2, 4, 32, 44, 30, 40);
        expectBox(filed[i].sourceColorRect, 1, 2, 31, 42, 30, 40);
        EXPECT_FLOAT_EQ(filed[i].offsetX, -1.5f);
        EXPECT_FLOAT_EQ(filed[i].offsetY, 2.0f);
        EXPECT_FLOAT_EQ(filed[i].sourceW, 32.0f);
        EXPECT_FLOAT_EQ(filed[i].sourceH, 44.0f);
    }
    EXPECT_EQ(filed[2].name, "c.png");
    expectBox(filed[2].frame, 5, 6, 12, 14, 7, 8);
    // c.png gives only a frame. Its other values must be zero and not those of b.png, which was
    // read just before it, so the loader has to start afresh for each sprite.
    expectBox(filed[2].sourceColorRect, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(filed[2].offsetX, 0.0f);
    EXPECT_EQ(filed[2].sourceW, 0.0f);
}

TEST_F(SheetFileTest, PropertyListEdgesOfTheFile) {
    writeImage("s.png", 16, 16);
    // result is the loader's return value, sprites the number of callback calls, and log a part
    // the output must contain; an empty log means the output is not checked.
    struct Case {
        const char* what;
        std::string text;
        bool result;
        size_t sprites;
        std::string log;
    } cases[] = {
        {"no closing dict", "<key>frames</key>\n<dict>\n" + sprite("a.png", fullBody), true, 1, ""},
        {"a sprite's closing line may end the file",
         "<key>frames</key>\n<dict>\n" +
             sprite("a.png", fullBody).substr(0, sprite("a.png", fullBody).size() - 1),
         true, 1, ""},
        {"a last line without a break is not read", "<key>frames</key>\n<dict>\n<key>x</key>", true, 0, ""},
        {"frames without dict", "<key>frames</key>\n<array>\n" + sprite("a.png", fullBody), false, 0,
         "atlas read error - expecting frames <dict> but found: [<array>\n]\n"},
        {"sprites before the list are ignored", sprite("a.png", fullBody), true, 0, ""},
        {"a long line arrives in pieces",
         "<key>frames</key>\n<dict>\n" + sprite("a.png", fullBody) + std::string(298, 'x') + "\n" +
             sprite("b.png", fullBody),
         true, 2, " small error: fname is blank?\n"},
        {"empty file", "", true, 0, ""},
        {"numbers with junk",
         "<key>frames</key>\n<dict>\n" +
             sprite("a.png", "<key>frame</key>\n<string>{{3x,-4},{ab,+7}}</string>\n"),
         true, 1, ""},
    };
    for (const Case& c : cases) {
        // The image stays the same and only the property list is overwritten, so differences
        // between cases come from the text alone.
        writeFile("s.plist", c.text);
        filed.clear();
        bool ok = false;
        std::string log = capture([&] { ok = atlas.loadAtlas_cb(record, SHEET_LUDUS, "s"); });
        EXPECT_EQ(ok, c.result) << c.what;
        EXPECT_EQ(filed.size(), c.sprites) << c.what;
        // The case's description and the whole output are printed on failure, since the loop would
        // otherwise not show which case failed.
        if (!c.log.empty()) EXPECT_TRUE(contains(log, c.log)) << c.what << "\n" << log;
    }
    // The last case: a sign is read, junk ends a number, no number is 0.
    expectBox(filed[0].frame, 3, -4, 3, 3, 0, 7);
}

TEST_F(SheetFileTest, MissingFilesAreLoggedAndTheGameGoesOn) {
    filed.clear();
    // Starts as true so that the false below can only come from the loader.
    bool ok = true;
    std::string log = capture([&] { ok = atlas.loadAtlas_cb(record, SHEET_PARTICLES, "./nothing/here"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(contains(log, "Atlas::loadAtlas_cb() image file open error: ./nothing/here.png\n"));
    EXPECT_TRUE(contains(log, "Current working directory is "));
    writeImage("only.png", 8, 8);
    // The image is opened before the data file, so this second load gets past the image and fails
    // at the property list.
    log = capture([&] { ok = atlas.loadAtlas_cb(record, SHEET_PARTICLES, "only"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(contains(log, "Atlas::loadAtlas_cb() data file open error: only.plist\n"));
    EXPECT_NE(atlas.sheets[SHEET_PARTICLES].bmp, nullptr); // the image stays
    EXPECT_TRUE(filed.empty());
}
