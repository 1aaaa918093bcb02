/*
 * Checks the shared helpers for random draws, text, geometry, and the rules for what may be
 * opened, deleted or printed. Most are plain functions run over tables of cases, with the failing
 * input added to the message. The random tests lean on the game generator being repeatable: the
 * same seed gives the same draws, so a helper's use of it can be measured. The folder tests work
 * on real files and links in a temporary folder that TempFolder makes before each test and removes
 * after it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Utility.h"
#include "platform/Random.h"

namespace fs = std::filesystem;

namespace {

// ---- randomness -------------------------------------------------------------

TEST(UtilityRandom, RangeOfOneValueConsumesNothing) {
    // Notes the first draw of this seed, then seeds again. The later draw equals it only if
    // randomRange took nothing from the generator in between.
    gameSrand(42);
    int expectedNext = gameRand();
    gameSrand(42);
    EXPECT_EQ(util.randomRange(5, 5), 5);
    EXPECT_EQ(gameRand(), expectedNext);
}

TEST(UtilityRandom, RangeStaysInsideAndCoversIt) {
    gameSrand(7);
    // The upper end is excluded, so a range from 0 to 1 holds just 0.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(util.randomRange(0, 1), 0);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = util.randomRange(-3, 3);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 3);
        seen.insert(r);
    }
    // The values -3 to 2, without 3.
    EXPECT_EQ(seen.size(), 6u);
}

// A seed whose first draw gives each remainder 0..99, so the chance tests can
// be checked at exact draws.
const std::map<int, unsigned>& seedForDraw() {
    // Built once, on the first call. The search seeds the game generator over and over, so a
    // caller must set its own seed after this call, not before.
    static const std::map<int, unsigned> seeds = [] {
        std::map<int, unsigned> m;
        for (unsigned s = 1; m.size() < 100; ++s) {
            gameSrand(s);
            // emplace keeps the first seed found for a remainder and ignores later ones; the loop
            // ends when all 100 are present.
            m.emplace(gameRand() % 100, s);
        }
        return m;
    }();
    return seeds;
}

TEST(UtilityRandom, ChancesAtExactDraws) {
    struct Case {
        float t;
        int r;
        bool favoured, notFavoured;
    };
    // Apart from a draw of 0, the rows fit favoured as r below 50 + 50t and not favoured as r at
    // most 50 - 50t. At t = 0.5 the limits are 75, excluded, and 25, included.
    const Case cases[] = {
        {1.0f, 0, false, false}, // a draw of 0 is always a failure
        {1.0f, 1, true, false},   {1.0f, 99, true, false}, {0.0f, 49, true, true},
        {0.0f, 50, false, true}, // below 50 vs at most 50
        {0.0f, 51, false, false}, {-1.0f, 1, false, true}, {-1.0f, 99, false, true},
        {-1.0f, 0, false, false}, {0.5f, 74, true, false}, {0.5f, 75, false, false},
        {0.5f, 25, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " r=" << c.r);
        // Fetched before gameSrand, because the first call leaves the generator at another seed.
        unsigned seed = seedForDraw().at(c.r);
        gameSrand(seed);
        EXPECT_EQ(util.chanceFavoured(c.t), c.favoured);
        // Seeded again so that both chances judge the same draw.
        gameSrand(seed);
        EXPECT_EQ(util.chanceNotFavoured(c.t), c.notFavoured);
    }
}

TEST(UtilityRandom, RandomIdIsThirtyAlphabetCharsAndLeavesTheGameGeneratorAlone) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    gameSrand(1234);
    int expectedNext = gameRand();
    gameSrand(1234);
    std::string a = util.randomId();
    std::string b = util.randomId();
    // The ids must come from another source: a draw taken here would shift every later random
    // result of a seeded game.
    EXPECT_EQ(gameRand(), expectedNext);
    ASSERT_EQ(a.size(), 30u);
    ASSERT_EQ(b.size(), 30u);
    EXPECT_EQ(a.find_first_not_of(alphabet), std::string::npos);
    EXPECT_EQ(b.find_first_not_of(alphabet), std::string::npos);
    EXPECT_NE(a, b);
}

// ---- text ---------------------------------------------------------------------

TEST(UtilityText, Split) {
    struct Case {
        std::string text;
        char delim;
        std::vector<std::string> pieces;
    };
    // A delimiter closes the piece before it. A leading or doubled one thus gives an empty piece,
    // a trailing one adds nothing after it, and empty text has no pieces at all.
    const Case cases[] = {
        {"a", ',', {"a"}},
        {"a", 'a', {""}},
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b,", ',', {"a", "b"}},
        {",a", ',', {"", "a"}},
        {"", ',', {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.split(c.text, c.delim), c.pieces) << '"' << c.text << '"';
}

TEST(UtilityText, TrimKeepsTheFirstWord) {
    // Leading white space is skipped and the text ends at the next white space, so more than the
    // outer blanks is lost: "hello world" comes back as "hello".
    const std::pair<std::string, std::string> cases[] = {
        {"  hello world ", "hello"}, {"word", "word"}, {"\t x\n", "x"}, {"", ""}, {"   \t", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(util.trim(in), out) << '"' << in << '"';
}

TEST(UtilityText, ReplaceAndFind) {
    std::string s = "aaa";
    util.replaceAll(s, "a", "aa"); // the inserted text is not searched again
    EXPECT_EQ(s, "aaaaaa");
    s = "one two one";
    EXPECT_TRUE(util.replaceFirst(s, "one", "1"));
    EXPECT_EQ(s, "1 two one");
    // The return value tells whether anything was replaced; without a match the text stays as it
    // was.
    EXPECT_FALSE(util.replaceFirst(s, "three", "3"));
    EXPECT_EQ(s, "1 two one");
    util.replaceAll(s, "", "x"); // must not hang
    EXPECT_EQ(s, "1 two one");
    // Positions count from 0, and -1 means not found.
    EXPECT_EQ(util.findString("gladius", "diu"), 3);
    EXPECT_EQ(util.findString("gladius", "x"), -1);
    EXPECT_EQ(util.toLower("AbC-9"), "abc-9");
    EXPECT_EQ(util.toUpper("AbC-9"), "ABC-9");
}

TEST(UtilityText, NumbersToText) {
    // One decimal is kept by cutting, not rounding: 2.57 gives 2.5 and 9.99 gives 9.9. A zero
    // decimal is dropped, and a small negative number becomes 0 without a minus sign.
    const std::pair<float, std::string> cases[] = {
        {2.57f, "2.5"}, {3.0f, "3"},      {-0.05f, "0"}, {-0.07f, "0"},
        {9.99f, "9.9"}, {-2.57f, "-2.5"}, {0.0f, "0"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(util.floatToString(x), text) << x;
    EXPECT_EQ(util.intToString(-42), "-42");
}

TEST(UtilityText, ClampAndSlots) {
    // The arguments are low, high, then the value.
    EXPECT_EQ(util.clamp(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(util.clamp(0.0f, 1.0f, -2.0f), 0.0f);
    EXPECT_EQ(util.clamp(0.0f, 1.0f, 0.25f), 0.25f);
    // Types without a slot give -1, so the result has to be checked before it is used as an index.
    const std::pair<int, int> slots[] = {{0, 10}, {1, 4},  {2, 3},  {3, 2},   {4, 1},   {5, 0},
                                         {6, 12}, {20, 6}, {7, -1}, {19, -1}, {-1, -1}, {28, -1}};
    for (const auto& [type, slot] : slots)
        EXPECT_EQ(equipmentTypeToSlot(type), slot) << type;
}

// ---- geometry -----------------------------------------------------------------

BBox box(int x1, int y1, int x2, int y2) {
    // Only the integer corners are set and recalc is not called, so reversed corners reach the
    // helper under test as written.
    BBox b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    return b;
}

TEST(UtilityGeometry, IntersectBoxes) {
    BBox r = util.intersectBoxes(box(0, 0, 10, 10), box(10, 2, 20, 8)); // shared edge
    EXPECT_TRUE(r.overlap);
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.x2, 10);
    EXPECT_EQ(r.y1, 2);
    EXPECT_EQ(r.y2, 8);
    EXPECT_EQ(r.w, 0);
    // The overlap lies at x = 10, yet the centre stays 0: intersectBoxes fills in the corners but
    // not the centre.
    EXPECT_EQ(r.cx, 0);

    r = util.intersectBoxes(box(10, 10, 0, 0), box(5, 5, 15, 15)); // reversed corners are ordered
    EXPECT_TRUE(r.overlap);
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.x2, 10);

    // A gap of one, from 10 to 11, is no overlap. The corners then come back as 0, which could
    // also be a real position, so overlap must be read first.
    r = util.intersectBoxes(box(0, 0, 10, 10), box(11, 0, 20, 10));
    EXPECT_FALSE(r.overlap);
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.x2, 0);
    EXPECT_FALSE(r.floatMode);
}

TEST(UtilityGeometry, PointInRectIncludesEdgesAndReversedBoxes) {
    BBox b = box(10, 20, 0, 0); // written in reverse, never recalculated
    EXPECT_TRUE(util.pointInRect(5, 5, b));
    EXPECT_TRUE(util.pointInRect(0, 0, b));
    EXPECT_TRUE(util.pointInRect(10, 20, b));
    // The point is compared as a float; cut to an integer, 10.5 would fall on the edge and count
    // as inside.
    EXPECT_FALSE(util.pointInRect(10.5f, 5, b));
    EXPECT_FALSE(util.pointInRect(5, -0.1f, b));
    EXPECT_EQ(b.x1, 10) << "the box itself is not changed";
}

PolyFrame poly(std::initializer_list<std::pair<float, float>> pts) {
    // count doubles as the write position, so this relies on a new PolyFrame starting at 0 and on
    // the list fitting its points array.
    PolyFrame p;
    for (auto [x, y] : pts) {
        p.points[p.count][0] = x;
        p.points[p.count][1] = y;
        ++p.count;
    }
    return p;
}

TEST(UtilityGeometry, PointInPolygonEvenOdd) {
    PolyFrame square = poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    PolyFrame triangle = poly({{0, 0}, {10, 0}, {0, 10}});
    struct Case {
        const PolyFrame* p;
        float x, y;
        bool inside;
    };
    // A point is inside when an odd number of edges cross its height at or to the right of x. For
    // (5, 5) in the square only the edge at 10 does; for (15, 5) none do; for (6, 6) in the
    // triangle the slanted edge crosses at 4, too far left.
    const Case cases[] = {
        {&square, 5, 5, true},   {&square, 15, 5, false},
        {&square, 5, -1, false}, {&square, 10, 5, true}, // x equals the right edge's crossing: counted
        {&square, 0, 5, false},                          // both edges cross at or right of x: even
        {&triangle, 2, 2, true}, {&triangle, 6, 6, false},
        {&triangle, 5, 5, true}, // on the slanted edge, xc == x
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.pointInPolygon(c.x, c.y, *c.p), c.inside) << c.x << "," << c.y;
    // Without points there are no edges to cross, so nothing is inside.
    PolyFrame empty;
    EXPECT_FALSE(util.pointInPolygon(0, 0, empty));
}

TEST(UtilityGeometry, CentroidAndMean) {
    // Starting at -1, a value no check expects, shows whether the outputs were really written.
    float x = -1, y = -1;
    util.polygonCentroid(poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), x, y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    // The plain average of the corners: (0 + 6 + 0) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
    util.polygonMean(poly({{0, 0}, {6, 0}, {0, 3}}), x, y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // An empty polygon sets both outputs to 0, overwriting the 2 and 1 left from the call before.
    util.polygonCentroid(PolyFrame(), x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST(UtilityGeometry, SegmentsIntersect) {
    struct Case {
        // Two segments, each as x, y of its start and then x, y of its end.
        float s[8];
        bool hit;
        const char* what;
    };
    // Touching counts as a hit, but parallel segments do not, even when they lie on top of each
    // other.
    const Case cases[] = {
        {{0, 0, 10, 10, 0, 10, 10, 0}, true, "crossing"},
        {{0, 0, 10, 0, 5, 0, 5, 10}, true, "touching at an end"},
        {{0, 0, 10, 0, 5, 1, 5, 10}, false, "short of the other"},
        {{0, 0, 10, 0, 0, 5, 10, 5}, false, "parallel"},
        {{0, 0, 10, 0, 5, 0, 15, 0}, false, "collinear and overlapping"},
        {{0, 0, 0, 0, 0, 0, 5, 5}, false, "degenerate"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.segmentsIntersect(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]),
                  c.hit)
            << c.what;
}

// ---- folders and addresses ------------------------------------------------------

class TempFolder : public testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velmor-util-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X characters, so it needs
        // the string's own writable buffer. If it fails, the assertion ends the setup before root
        // is set.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // Tests take write permission away from files and folders, which could block the removal
        // below. The error code versions are used so that cleaning up does not throw on a failed
        // step.
        for (auto& e : fs::recursive_directory_iterator(root, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // The iterator visits what is in root but not root itself.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path root;
};

using OpenableTarget = TempFolder;

TEST_F(OpenableTarget, AcceptsWebAddressesAndGameFoldersOnly) {
    fs::path user = root / "Velmor";
    fs::create_directories(user / "replay");
    fs::create_directories(root / "other");
    touch(user / "settings.txt");
    // Its path begins with the user folder but it leads outside, so comparing the text of paths
    // would wrongly accept it.
    fs::create_directory_symlink(root / "other", user / "escape");
    const std::string u = user.string();
    // For web addresses the scheme may be in either case, something must follow it, and blanks,
    // quotes, line breaks and backslashes are refused. Folders must exist and lie in the user
    // folder once links and dots are resolved.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/share?u=a%20b&t=Velmor", true},
        {"http://example.org/", true},
        {"HTTPS://example.org/", true},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"&calc", false},
        {"https://example.org/'x'", false},
        {"https://example.org/\nrm", false},
        {"https://example.org/\\x", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {u, true},
        {u + "/replay", true},
        {u + "/replay/", true},
        {u + "/missing", false},
        {u + "/settings.txt", false}, // a file, not a folder
        {u + "/../other", false},     // climbs out
        {u + "/escape", false},       // a link that leads out
        {(root / "other").string(), false},
        {"/etc", false},
        {"Velmor/replay", false}, // relative
    };
    for (const auto& [target, ok] : cases)
        EXPECT_EQ(isOpenableTarget(target, u), ok) << target;
    // With an empty or missing user folder there is nothing to be inside of, so no folder is
    // accepted.
    EXPECT_FALSE(isOpenableTarget(u, ""));
    EXPECT_FALSE(isOpenableTarget(u, (root / "nowhere").string()));
}

using ReplayFolder = TempFolder;

TEST_F(ReplayFolder, MatchesOnlyTheSameResolvedFolder) {
    fs::path replay = root / "replay";
    fs::create_directories(replay);
    fs::create_directories(root / "other");
    fs::create_directory_symlink(replay, root / "link");
    const std::string r = replay.string();
    EXPECT_TRUE(isReplayFolder(r, r));
    EXPECT_TRUE(isReplayFolder(r + "/", r));
    // Different spellings of one folder, through a dot or a link, count as the same.
    EXPECT_TRUE(isReplayFolder((root / "." / "replay").string(), r));
    EXPECT_TRUE(isReplayFolder((root / "link").string(), r));
    EXPECT_FALSE(isReplayFolder((root / "other").string(), r));
    EXPECT_FALSE(isReplayFolder(root.string(), r));
    EXPECT_FALSE(isReplayFolder((root / "missing").string(), r));
    EXPECT_FALSE(isReplayFolder(r, ""));
    // Two empty paths are equal as text but name no folder, so they do not match.
    EXPECT_FALSE(isReplayFolder("", ""));
}

using ClearFolder = TempFolder;

TEST_F(ClearFolder, MissingFolderGivesMinusOne) {
    EXPECT_EQ(clearRegularFiles((root / "missing").string()), -1);
    touch(root / "file");
    // A plain file in place of the folder is reported like a missing one.
    EXPECT_EQ(clearRegularFiles((root / "file").string()), -1);
}

TEST_F(ClearFolder, DeletesOnlyTheGamesOwnReplayFiles) {
    fs::path dir = root / "replay";
    fs::create_directories(dir / "sub");
    fs::path outside = root / "keep.txt";
    touch(outside);
    for (const char* own : {"replayFrame0.bmp", "replayFrame69.bmp", "replay-Ab3xZ9.gif", "readonly"})
        touch(dir / own);
    fs::rename(dir / "readonly", dir / "replayFrame7.bmp");
    // On POSIX systems a delete needs write permission on the folder, not the file, so this
    // read-only file must go as well.
    fs::permissions(dir / "replayFrame7.bmp", fs::perms::owner_read);
    // Beside them: the player's files, near-misses of the names, and links.
    const std::set<std::string> foreign = {"notes.txt",         "replayFrame.bmp",   "replayFrame1.bmp.txt",
                                           "replayFrameX.bmp",  "replay-.gif",       "replay-a b.gif",
                                           "Replay-abc.gif",    ".replayFrame1.bmp", "sub",
                                           "replayFrame2.bmp~", "link.gif",          "replayFrame3.bmp"};
    // These three are made separately: sub is a folder and the other two are links.
    for (const std::string& name : foreign)
        if (name != "sub" && name != "link.gif" && name != "replayFrame3.bmp") touch(dir / name);
    touch(dir / "sub" / "replayFrame4.bmp");
    // Both links carry names the clearing would accept, so only their being links keeps them; the
    // file they point to must survive too.
    fs::create_symlink(outside, dir / "link.gif");
    fs::create_symlink(outside, dir / "replayFrame3.bmp");

    // Leaving foreign entries behind is not a failure, so the result is still 0.
    EXPECT_EQ(clearRegularFiles(dir.string()), 0);

    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(dir))
        left.insert(e.path().filename().string());
    // Equal sets prove both halves: no foreign entry was deleted and none of the game's own files
    // was left.
    EXPECT_EQ(left, foreign);
    EXPECT_TRUE(fs::exists(dir / "sub" / "replayFrame4.bmp"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(ClearFolder, FailedDeleteReturnsTheErrorCode) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may delete anywhere";
    fs::path dir = root / "replay";
    fs::create_directories(dir);
    touch(dir / "replayFrame1.bmp");
    // The folder can still be listed and entered, but without write permission nothing in it can
    // be deleted.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(clearRegularFiles(dir.string()), EACCES);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(dir / "replayFrame1.bmp"));
}

} // namespace

TEST(PrintableText, OutsideTextIsMadeSafeAndCut) {
    const std::string longName(300, 'n');
    // Control characters and bytes that are not valid UTF-8 become one question mark per byte, so
    // a surrogate's three bytes give three. A bidirectional control is valid text and becomes a
    // single mark for its three bytes.
    const struct {
        std::string in;
        // Counts bytes of the result, not characters: a replaced three-byte control fits as one
        // byte after "ab" at a cap of 3, while a two-byte letter would make 4 and is dropped
        // whole.
        std::size_t cap;
        std::string out;
    } cases[] = {
        {"plain words", 100, "plain words"},
        {"bell\a and escape \x1b[2J", 100, "bell? and escape ?[2J"},
        {"forged\nnext line\r", 100, "forged?next line?"},
        {"tab\tdel\x7f", 100, "tab?del?"},
        {"K\xc3\xa4the \xe2\x82\xac \xf0\x9f\x97\xa1", 100, "K\xc3\xa4the \xe2\x82\xac \xf0\x9f\x97\xa1"},
        {"c1 \xc2\x9b csi", 100, "c1 ?? csi"},       // U+009B, a terminal's escape
        {"bad \xff\xc3 \xc0\xaf", 100, "bad ?? ??"}, // stray, cut and overlong bytes
        {"\xed\xa0\x80", 100, "???"},                // a surrogate
        // The bidirectional controls that turn a line around: embeddings,
        // overrides and isolates; the marks of one direction stay.
        {"gg \xe2\x80\xae" "evil\xe2\x80\xac ok", 100, "gg ?evil? ok"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", 100,
         "???????"},
        {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8f", 100,
         "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8f"}, // the neighbours stay
        {"ab\xe2\x80\xae", 3, "ab?"},
        {longName, 25, std::string(25, 'n')},
        {"ab\xc3\xa4", 3, "ab"}, // never half a character
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.in, c.cap), c.out) << c.in;
}

TEST(ReplayFileNames, OnlyTheExportsOwnNames) {
    // Digits must follow replayFrame, letters or digits must follow the dash, and the whole name
    // has to match.
    for (const char* yes : {"replayFrame0.bmp", "replayFrame123.bmp", "replay-abcXYZ019.gif"})
        EXPECT_TRUE(isReplayFileName(yes)) << yes;
    // Near-misses: no number, another case, a sign, an empty or dotted id, a path separator, and
    // extra text before or after.
    for (const char* no : {"replayFrame.bmp", "replayFrame1.BMP", "replayFrame-1.bmp", "replay-.gif",
                           "replay-a.b.gif", "replay-a/b.gif", "xreplayFrame1.bmp", "replay-abc.gif.bak", ""})
        EXPECT_FALSE(isReplayFileName(no)) << no;
}
