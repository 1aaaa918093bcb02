/*
 * Checks playback of a single-layer animation against a fake clock, a sparse grid of cells
 * addressed by row and column, and resets that must leave no stale frame behind. The tests fill
 * their tables by hand and load no bitmap. Grid reads go through operator[] and writes through
 * slot(), and the grid test depends on that split: reading an unfiled cell must not file it, so
 * the size is still 0 after the reads.
 */
#include <gtest/gtest.h>

#include "support/FakeClock.h"
#include "gfx/FrameTables.h"

TEST(FrameTables, PlayRunsTheFrameIndexUpToButNotPastTheLastFrame) {
    FakeClock clock;
    AnimationSingleLayer anim;
    anim.frameCount = 4;
    anim.durationMs = 400;
    // A leftover index past the last frame, so the check below shows that play() rewinds at once,
    // before any update().
    anim.currentFrame = 7;
    anim.play();
    EXPECT_EQ(anim.currentFrame, 0.0f);
    // One counter more than there are frames, to catch an index of 4.
    int seen[5] = {};
    // Runs 50 ms past the 400 ms duration, so the last updates show the index held at 3.99, which
    // truncates to frame 3.
    for (int t = 0; t <= 450; t += 10) {
        anim.ani.update();
        int frame = static_cast<int>(anim.currentFrame);
        ASSERT_GE(frame, 0);
        ASSERT_LT(frame, 5);
        seen[frame]++;
        clock.advance(10);
    }
    for (int f = 0; f < 4; f++)
        EXPECT_GT(seen[f], 0) << f;
    EXPECT_EQ(seen[4], 0);
    EXPECT_FLOAT_EQ(anim.currentFrame, 3.99f);
    EXPECT_TRUE(anim.ani.done);
}

TEST(FrameTables, GridReadsUnfiledAndOutOfRangeCellsAsEmpty) {
    FrameGrid<AnimFrame2, MAX_FRAMES, MAX_LAYERS> grid;
    EXPECT_FALSE(grid[0][0].loaded);
    EXPECT_EQ(grid[0][0].sheet, -1);
    // Rows run from 0 to 29 and columns from 0 to 317. The first four pairs break one bound by
    // one, the last breaks both by far.
    const int outside[][2] = {{-1, 0}, {30, 0}, {0, -1}, {0, 318}, {1000000, 1000000}};
    for (auto& rc : outside) {
        EXPECT_FALSE(grid[rc[0]][rc[1]].loaded);
        EXPECT_FALSE(grid.has(rc[0], rc[1]));
        grid.slot(rc[0], rc[1]).loaded = true; // lands nowhere
    }
    EXPECT_EQ(grid.size(), 0);

    grid.slot(29, 317).w = 5;
    grid.slot(29, 317).loaded = true;
    grid.slot(0, 1).w = 7;
    EXPECT_EQ(grid[29][317].w, 5);
    EXPECT_TRUE(grid[29][317].loaded);
    EXPECT_EQ(grid[0][1].w, 7);
    EXPECT_EQ(grid.slot(29, 317).w, 5); // the same cell, not a second one
    EXPECT_EQ(grid.size(), 2);
    // Growing the grid must keep what is already filed: the cell at row 29 still reads 5
    // afterwards.
    for (int i = 0; i < 200; i++)
        grid.slot(5, i).h = i; // past one block of cells
    EXPECT_EQ(grid[5][199].h, 199);
    EXPECT_EQ(grid[29][317].w, 5);
    grid.clear();
    EXPECT_FALSE(grid[29][317].loaded);
    EXPECT_EQ(grid[0][1].w, 0);
    EXPECT_EQ(grid.slot(3, 3).w, 0); // a reused cell starts fresh
}

TEST(FrameTables, ResetsLeaveEveryTableEmpty) {
    Animation2 a2;
    a2.frameCount = 3;
    a2.durationMs = 270;
    a2.drawOrderCount = 2;
    a2.drawOrder[0] = 5;
    a2.frames.slot(2, 7).loaded = true;
    a2.frames.slot(2, 7).sheet = 1;
    a2.polys.slot(1, 5).count = 3;
    a2.reset();
    EXPECT_EQ(a2.frameCount, 0);
    EXPECT_EQ(a2.durationMs, 0);
    EXPECT_EQ(a2.drawOrderCount, 0);
    EXPECT_EQ(a2.drawOrder[0], 0);
    EXPECT_FALSE(a2.frames[2][7].loaded);
    // An empty cell has sheet -1, not 0, so a reset that merely zeroed the cells would fail here.
    EXPECT_EQ(a2.frames[2][7].sheet, -1);
    EXPECT_EQ(a2.polys[1][5].count, 0);

    Animation2Crowd crowd;
    crowd.frameCount = 2;
    // These frames are written by plain indexing, without slot().
    crowd.frames[1][3].loaded = true;
    crowd.frames[1][3].sheet = 6;
    crowd.frames[1][3].srcBox.x2 = 40;
    crowd.drawOrder[9] = 4;
    crowd.drawOrderCount = 10;
    crowd.reset();
    EXPECT_EQ(crowd.frameCount, 0);
    EXPECT_FALSE(crowd.frames[1][3].loaded);
    EXPECT_EQ(crowd.frames[1][3].sheet, -1);
    EXPECT_EQ(crowd.frames[1][3].srcBox.x2, 0);
    EXPECT_EQ(crowd.drawOrder[9], 0);
    EXPECT_EQ(crowd.drawOrderCount, 0);

    AnimationSingleLayer single;
    single.frameCount = 2;
    single.durationMs = 200;
    single.loaded = true;
    single.frames[1].loaded = true;
    single.reset();
    EXPECT_EQ(single.frameCount, 0);
    EXPECT_EQ(single.durationMs, 0);
    EXPECT_FALSE(single.loaded);
    EXPECT_FALSE(single.frames[1].loaded);
}
