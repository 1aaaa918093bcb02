#include <gtest/gtest.h>

#include <cstdint>

#include "core/SuperClock.h"
#include "platform/Clock.h"

namespace {

std::uint64_t fakeNow = 0;
std::uint64_t fakeReading() {
    return fakeNow;
}

class SuperClockTest : public testing::Test {
  protected:
    void SetUp() override {
        fakeNow = 1'700'000'000'000ull;
        SuperClock::reading = &fakeReading;
    }
    void TearDown() override { SuperClock::reading = &monotonicMs; }
};

TEST_F(SuperClockTest, CountsFromConstructionAndRepeatsWithinAMillisecond) {
    SuperClock c;
    EXPECT_EQ(c.getElapsed(), 0u);
    fakeNow += 250;
    EXPECT_EQ(c.getElapsed(), 250u);
    EXPECT_EQ(c.getElapsed(), 250u);
}

TEST_F(SuperClockTest, SetBackByAMinuteHoldsThePreviousMaximum) {
    SuperClock c;
    fakeNow += 5000;
    ASSERT_EQ(c.getElapsed(), 5000u);
    fakeNow -= 60'000; // the source jumps back a minute
    EXPECT_EQ(c.getElapsed(), 5000u);
    fakeNow += 59'999;
    EXPECT_EQ(c.getElapsed(), 5000u);
    fakeNow += 2;
    EXPECT_EQ(c.getElapsed(), 5001u);
}

TEST_F(SuperClockTest, ReadingBeforeTheStartNeverGoesBelowWhatWasReturned) {
    SuperClock c;
    fakeNow -= 3'600'000; // before the clock was made
    EXPECT_EQ(c.getElapsed(), 0u);
    fakeNow = c.start + 10;
    EXPECT_EQ(c.getElapsed(), 10u);
    fakeNow = 0;
    EXPECT_EQ(c.getElapsed(), 10u);
}

TEST_F(SuperClockTest, AStalledPassReadsAsOneBoundedStepAndTheClockRunsOnFromThere) {
    SuperClock c;
    EXPECT_EQ(c.stepElapsed(100), 0u);
    fakeNow += 16;
    EXPECT_EQ(c.stepElapsed(100), 16u); // a normal frame is untouched
    fakeNow += 100;
    EXPECT_EQ(c.stepElapsed(100), 116u); // as is one of just the bound
    fakeNow += 15'000;                   // the machine stalls
    EXPECT_EQ(c.stepElapsed(100), 216u);
    EXPECT_EQ(c.getElapsed(), 216u); // every reader sees the stall taken out
    fakeNow += 16;
    EXPECT_EQ(c.getElapsed(), 232u);
    EXPECT_EQ(c.stepElapsed(100), 232u);
    fakeNow -= 60'000; // a source set back still never runs the clock backwards
    EXPECT_EQ(c.stepElapsed(100), 232u);
}

} // namespace
