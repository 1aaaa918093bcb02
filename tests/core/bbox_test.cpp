/*
 * Pins how BBox derives its size, centre and second set of coordinates from two corners. Tests
 * write the public fields directly and then call recalc, syncInts or clear, because a write alone
 * derives nothing. The floatMode flag decides which set leads: off, the integers are put in order
 * and the floats stay untouched; on, the floats lead and the integers are taken from them.
 */
#include <gtest/gtest.h>

#include "core/BBox.h"

namespace {

struct IntCase {
    int x1, y1, x2, y2;
    int ex1, ey1, ex2, ey2, w, h, cx, cy;
};

TEST(BBox, IntegerRecalcOrdersCornersAndTruncatesCentre) {
    const IntCase cases[] = {
        {0, 0, 10, 20, 0, 0, 10, 20, 10, 20, 5, 10},
        {10, 20, 0, 0, 0, 0, 10, 20, 10, 20, 5, 10},    // written in reverse
        {1, 1, 4, 4, 1, 1, 4, 4, 3, 3, 2, 2},           // 3 / 2 truncates
        {-9, -9, -4, -4, -9, -9, -4, -4, 5, 5, -7, -7}, // -9 + 5/2
        {3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 3, 3},
    };
    for (const auto& c : cases) {
        BBox b;
        b.x1 = c.x1;
        b.y1 = c.y1;
        b.x2 = c.x2;
        b.y2 = c.y2;
        // A marker that none of the rows could produce, so a recalc that refreshed the floats
        // would show.
        b.fx1 = 99.0f;
        b.recalc();
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(b.x1, c.ex1);
        EXPECT_EQ(b.y1, c.ey1);
        EXPECT_EQ(b.x2, c.ex2);
        EXPECT_EQ(b.y2, c.ey2);
        EXPECT_EQ(b.w, c.w);
        EXPECT_EQ(b.h, c.h);
        EXPECT_EQ(b.cx, c.cx);
        EXPECT_EQ(b.cy, c.cy);
        EXPECT_EQ(b.fx1, 99.0f) << "integer mode leaves the floats alone";
    }
}

TEST(BBox, FloatRecalcIsMasterAndIntsTruncateTowardZero) {
    BBox b;
    b.floatMode = true;
    b.fx1 = 5.5f;
    b.fy1 = 2.0f;
    b.fx2 = -2.5f; // reversed on x
    b.fy2 = 7.9f;
    b.recalc();
    EXPECT_FLOAT_EQ(b.fx1, -2.5f);
    EXPECT_FLOAT_EQ(b.fx2, 5.5f);
    EXPECT_FLOAT_EQ(b.fw, 8.0f);
    EXPECT_FLOAT_EQ(b.fh, 5.9f);
    EXPECT_FLOAT_EQ(b.fcx, 1.5f);
    EXPECT_FLOAT_EQ(b.fcy, 4.95f);
    EXPECT_EQ(b.x1, -2); // toward zero, not down
    EXPECT_EQ(b.x2, 5);
    EXPECT_EQ(b.y2, 7);
    // Taken from the float width, 5.5 - -2.5 = 8; the truncated corners would give 5 - -2 = 7.
    EXPECT_EQ(b.w, 8);
    EXPECT_EQ(b.h, 5);
    EXPECT_EQ(b.cx, 1);
    EXPECT_EQ(b.cy, 4);
}

TEST(BBox, SyncIntsOnlyInFloatMode) {
    BBox b;
    b.fx1 = 3.7f;
    b.syncInts();
    // floatMode is still off here, so 3.7 is not carried into x1.
    EXPECT_EQ(b.x1, 0);
    b.floatMode = true;
    b.syncInts();
    EXPECT_EQ(b.x1, 3);
}

TEST(BBox, ClearKeepsFloatModeAndCopiesCarryEverything) {
    BBox b;
    b.floatMode = true;
    b.x1 = 4;
    b.fcy = 2.0f;
    b.overlap = true;
    BBox copy(b);
    EXPECT_EQ(copy.x1, 4);
    EXPECT_TRUE(copy.overlap);
    EXPECT_TRUE(copy.floatMode);
    b.clear();
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.fcy, 0.0f);
    EXPECT_FALSE(b.overlap);
    // The mode survives a clear, so a reused box keeps the coordinate set it works in.
    EXPECT_TRUE(b.floatMode);
    BBox fresh;
    EXPECT_FALSE(fresh.floatMode);
    EXPECT_FALSE(fresh.overlap);
    EXPECT_EQ(fresh.cx, 0);
}

} // namespace
