/*
 * Checks the tween that carries a value from one end to the other over a number of milliseconds.
 * start() notes the time and the ends; each update() then reads the clock, computes the value and
 * writes it to the chosen target. The tests move a fake clock by hand, so nothing changes between
 * updates and each expected value is exact.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Ani.h"
#include "support/FakeClock.h"

namespace {

class AniTest : public testing::Test {
  protected:
    FakeClock clock;
};

TEST_F(AniTest, RisingRunEndsOnExactlyItsEnd) {
    Ani a;
    float out = -1.0f;
    a.startWithTarget(&out, 0.0f, 10.0f, 1000, false);
    EXPECT_EQ(out, 0.0f);
    clock.advance(500);
    a.update();
    EXPECT_FLOAT_EQ(a.value, 5.0f);
    EXPECT_FLOAT_EQ(out, 5.0f);
    clock.advance(500);
    a.update();
    EXPECT_TRUE(a.running) << "still running at exactly its length";
    clock.advance(1);
    a.update();
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(out, 10.0f);
    EXPECT_FALSE(a.running);
    EXPECT_TRUE(a.done);
}

TEST_F(AniTest, FallingAndStandingRuns) {
    Ani fall;
    fall.start(10.0f, 0.0f, 100, false);
    clock.advance(50);
    fall.update();
    EXPECT_FLOAT_EQ(fall.value, 5.0f);
    clock.advance(51);
    fall.update();
    EXPECT_TRUE(fall.done);
    EXPECT_EQ(fall.value, 0.0f);

    Ani stand;
    stand.start(4.0f, 4.0f, 100, false);
    clock.advance(100);
    stand.update();
    EXPECT_TRUE(stand.running);
    EXPECT_EQ(stand.value, 4.0f);
    clock.advance(1);
    stand.update();
    EXPECT_TRUE(stand.done);
    EXPECT_EQ(stand.value, 4.0f);
}

// A longer run is still going at exactly its length, but a run without length finishes on its
// first update with no time passed.
TEST_F(AniTest, ZeroLengthRunEndsAtOnce) {
    Ani a;
    a.start(0.0f, 3.0f, 0, false);
    a.update();
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.value, 3.0f);
}

TEST_F(AniTest, PingPongLoopSwapsEnds) {
    Ani a;
    a.pingPong = true;
    a.start(0.0f, 1.0f, 100, true);
    struct Step {
        int advance;
        float from, to, value;
    };
    // When a run passes its end, the value rests on that end for this update, from and to swap,
    // and timing starts again: the next 50 ms give 0.5 on the way back.
    const Step steps[] = {
        {50, 0, 1, 0.5f}, {51, 1, 0, 1.0f}, // end of the first run: turned round
        {50, 1, 0, 0.5f}, {51, 0, 1, 0.0f}, {25, 0, 1, 0.25f},
    };
    for (const auto& s : steps) {
        clock.advance(s.advance);
        a.update();
        EXPECT_EQ(a.from, s.from);
        EXPECT_EQ(a.to, s.to);
        EXPECT_FLOAT_EQ(a.value, s.value);
        EXPECT_TRUE(a.running);
        EXPECT_FALSE(a.done);
    }
}

TEST_F(AniTest, IntTargetTruncatesTowardZero) {
    struct Case {
        float from, to;
        int at;
        int expected;
    };
    // At 997 ms, 0 to -3 has reached -2.991. Truncation writes -2, where rounding down would write
    // -3.
    const Case cases[] = {{0.0f, 3.0f, 997, 2}, {0.0f, -1.0f, 500, 0}, {0.0f, -3.0f, 997, -2}};
    for (const auto& c : cases) {
        Ani a;
        std::int32_t out = 99;
        // Kind 0 writes through intTarget, kind 1 through floatTarget.
        a.targetKind = 0;
        a.intTarget = &out;
        a.start(c.from, c.to, 1000, false);
        clock.advance(c.at);
        a.update();
        EXPECT_EQ(out, c.expected) << c.from << "->" << c.to << " value " << a.value;
    }
}

TEST_F(AniTest, IdleTweenWritesNothing) {
    Ani a;
    float out = 0.0f;
    a.startWithTarget(&out, 0.0f, 1.0f, 10, false);
    clock.advance(20);
    a.update();
    ASSERT_TRUE(a.done);
    out = 42.0f; // somebody else owns it now
    clock.advance(20);
    a.update();
    EXPECT_EQ(out, 42.0f);

    // A tween that was never started must leave its target alone too.
    Ani never;
    never.targetKind = 1;
    never.floatTarget = &out;
    never.update();
    EXPECT_EQ(out, 42.0f);
}

TEST_F(AniTest, EffectClockIsReadWhenChosen) {
    Ani a;
    // Chosen before start(), so the start time and later readings come from the same clock.
    a.useEffectClock = true;
    a.start(0.0f, 100.0f, 100, false);
    // On the game clock 1010 ms would have passed and the run would be over; on the effect clock
    // it is 10 of 100 ms.
    gameClock.start -= 1000; // only the game clock leaps ahead
    clock.advance(10);
    a.update();
    EXPECT_FLOAT_EQ(a.value, 10.0f);
}

} // namespace
