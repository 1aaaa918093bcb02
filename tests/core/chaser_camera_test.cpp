/*
 * Drives timed movement by hand: a Chaser moves a number through a pointer towards a target, and a
 * Camera uses two of them to follow a point, plus a shake on top. Chases and drift planning read
 * gameState.gameTime, which the tests advance themselves, while the fading of a shake runs on the
 * FakeClock. Calling follow only plans a chase; the offset moves when chaseX and chaseY are
 * updated afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Camera.h"
#include "core/Chaser.h"
#include "app/GameState.h"
#include "platform/Random.h"
#include "support/FakeClock.h"

namespace {

// gameState is a global shared with other tests, so its time is saved and put back. A fixed start
// of 10000 makes each test independent of what ran before it.
class GameTimeTest : public testing::Test {
  protected:
    void SetUp() override {
        saved = gameState.gameTime;
        gameState.gameTime = 10'000;
    }
    void TearDown() override { gameState.gameTime = saved; }
    std::uint32_t saved = 0;
};

using ChaserTest = GameTimeTest;

TEST_F(ChaserTest, FloatChaseStopsBeforeWritingTheTarget) {
    Chaser c;
    EXPECT_TRUE(c.done);
    EXPECT_EQ(c.kind, -1);
    float out = -1.0f;
    c.start(&out, 0.0f, 100.0f, 250.0f);
    EXPECT_EQ(out, -1.0f) << "start writes nothing";
    EXPECT_FALSE(c.done);
    int writes = 0;
    // 100 units in 250 ms are 0.4 per ms, so a 16 ms step adds 6.4. Step 15 writes 96; step 16
    // would reach 102.4, so it ends the chase and leaves 96 in place. The bound of 20 stops the
    // loop if the chase never ends.
    for (int step = 1; step <= 20 && !c.done; ++step) {
        gameState.gameTime += 16;
        c.update();
        if (!c.done) {
            ++writes;
            EXPECT_NEAR(out, 6.4f * step, 1e-3f);
        }
    }
    EXPECT_TRUE(c.done);
    EXPECT_EQ(writes, 15);
    EXPECT_NEAR(out, 96.0f, 1e-3f);
    gameState.gameTime += 16;
    c.update();
    EXPECT_NEAR(out, 96.0f, 1e-3f) << "a finished chase writes nothing more";
}

TEST_F(ChaserTest, IntChaseTruncatesAndFallingChaseEnds) {
    Chaser c;
    int out = 0;
    c.start(&out, 0.0f, 100.0f, 250.0f);
    gameState.gameTime += 32; // 12.8
    c.update();
    EXPECT_EQ(out, 12);

    Chaser down;
    float f = 100.0f;
    down.start(&f, 100.0f, 0.0f, 100.0f);
    gameState.gameTime += 50;
    down.update();
    EXPECT_FLOAT_EQ(f, 50.0f);
    // The rate is -1 per ms, so this step lands exactly on the target 0. That already counts as
    // the end, and the last value written stays 50.
    gameState.gameTime += 50;
    down.update();
    EXPECT_TRUE(down.done);
    EXPECT_FLOAT_EQ(f, 50.0f);
}

TEST_F(ChaserTest, StandingChaseEndsOnItsFirstStepWithoutWriting) {
    const float durations[] = {250.0f, 0.0f};
    for (float d : durations) {
        Chaser c;
        // Differs from the start and target value 3, so any write would be noticed.
        float out = 7.0f;
        c.start(&out, 3.0f, 3.0f, d);
        c.update(); // even on a step of no time
        EXPECT_TRUE(c.done) << d;
        EXPECT_EQ(out, 7.0f) << d;
    }
    Chaser quick; // a zero length never writes NaN
    float out = 0.0f;
    quick.start(&out, 0.0f, 10.0f, 0.0f);
    // No time has passed, and a plain rate of 10 / 0 is infinite; infinity times 0 ms would be
    // NaN.
    quick.update();
    EXPECT_FALSE(std::isnan(out));
}

using CameraTest = GameTimeTest;

TEST_F(CameraTest, DeadZoneOfSevenPixels) {
    struct Case {
        float px, py;
        bool chases;
    };
    // With the offset at 0 the view is centred on (320, 180). A distance of exactly 7 stays quiet,
    // 7.5 starts a chase.
    const Case cases[] = {
        {327.0f, 180.0f, false}, {327.5f, 180.0f, true},  {313.0f, 187.0f, false},
        {320.0f, 172.5f, true},  {320.0f, 180.0f, false},
    };
    for (const auto& c : cases) {
        Camera cam;
        cam.nextDrift = gameState.gameTime + 5000; // no drift in the way
        cam.follow(c.px, c.py);
        // One axis outside the zone starts both chases. At (320, 172.5) chaseX has no way to go,
        // yet it is not done until its first update.
        EXPECT_EQ(!cam.chaseX.done, c.chases) << c.px << "," << c.py;
        EXPECT_EQ(!cam.chaseY.done, c.chases) << c.px << "," << c.py;
        if (c.chases) {
            EXPECT_FLOAT_EQ(cam.chaseX.target, c.px - 320.0f);
            EXPECT_FLOAT_EQ(cam.chaseY.target, c.py - 180.0f);
            // The camera starts at 0, so the target is also the distance, covered in 250 ms.
            EXPECT_FLOAT_EQ(cam.chaseX.ratePerMs * 250.0f, c.px - 320.0f);
        }
    }
}

TEST_F(CameraTest, ChaseMovesTheOffset) {
    Camera cam;
    cam.follow(420.0f, 180.0f);
    // Half of the 250 ms chase, so x has covered 50 of its 100.
    gameState.gameTime += 125;
    cam.chaseX.update();
    cam.chaseY.update();
    EXPECT_FLOAT_EQ(cam.x, 50.0f);
    EXPECT_FLOAT_EQ(cam.y, 0.0f);
}

TEST_F(CameraTest, DriftsOncePerSecondWithinSevenPixels) {
    gameSrand(99);
    Camera cam;
    cam.x = 100.0f;
    cam.y = 50.0f;
    const float px = 420.0f, py = 230.0f; // exactly centred
    int drifts = 0;
    std::uint32_t lastDrift = 0;
    for (int frame = 0; frame < 180; ++frame) { // three seconds at 60 frames
        gameState.gameTime += 17;
        // A changed nextDrift is the sign that follow planned a new drift in this frame.
        unsigned before = cam.nextDrift;
        cam.follow(px, py);
        if (cam.nextDrift != before) {
            if (drifts++ > 0) { // the first frame past the previous plan's second
                EXPECT_GT(gameState.gameTime - lastDrift, 1000u);
                EXPECT_LE(gameState.gameTime - lastDrift, 1017u);
            }
            lastDrift = gameState.gameTime;
            EXPECT_EQ(cam.nextDrift, gameState.gameTime + 1000);
            // A drift aims no further from the point than the dead zone reaches, so drifting does
            // not set off a chase.
            EXPECT_LE(std::fabs(cam.driftX - px), 7.0f);
            EXPECT_LE(std::fabs(cam.driftY - py), 7.0f);
            EXPECT_FLOAT_EQ(cam.chaseX.target, cam.driftX - 320.0f);
            // The drift is paced for 2000 ms but replaced after about 1000, so the camera gets
            // roughly halfway before it turns to a new aim.
            EXPECT_NEAR(cam.chaseX.ratePerMs * 2000.0f, cam.chaseX.target - cam.x, 1e-3f);
        }
        cam.chaseX.update();
        cam.chaseY.update();
    }
    // 58 steps of 17 ms are 986 and 59 are 1003, so the plans fall on frames 1, 60, 119 and 178.
    EXPECT_EQ(drifts, 4); // at the first frame, then once after each second
}

TEST_F(CameraTest, ShakeDirectionIsNormalised) {
    FakeClock clock;
    struct Case {
        float dx, dy, ex, ey;
    };
    // (3, 4) has length 5 and gives 0.6 and 0.8; a zero direction has no length to divide by and
    // stays zero.
    const Case cases[] = {{0, 0, 0, 0}, {3, 4, 0.6f, 0.8f}, {-2, 0, -1, 0}};
    for (const auto& c : cases) {
        Camera cam;
        cam.shake(300.0f, 500.0f, c.dx, c.dy);
        EXPECT_FLOAT_EQ(cam.shakeDirX, c.ex);
        EXPECT_FLOAT_EQ(cam.shakeDirY, c.ey);
        EXPECT_FLOAT_EQ(cam.shakeAmplitude, 3.0f);
        EXPECT_FLOAT_EQ(cam.shakeValue, 1.0f);
    }
    Camera still;
    still.shake(300.0f, 500.0f, 0, 0);
    clock.advance(10);
    still.applyShake();
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
}

TEST_F(CameraTest, ShakeOffsetFadesOverItsDuration) {
    FakeClock clock;
    // Game time stands still through this test, so the sine factor is constant and only the fade
    // changes the result.
    gameState.gameTime = 11; // sin(11) is close to -1
    Camera alongX, alongY;
    alongX.shake(300.0f, 1000.0f, 1, 0);
    alongY.shake(300.0f, 1000.0f, 0, 1);
    alongX.applyShake();
    alongY.applyShake();
    EXPECT_NEAR(alongX.x, 3.0f * std::sin(11.0), 1e-3);
    EXPECT_EQ(alongX.y, 0.0f);
    // The vertical shake has half the reach of the horizontal one: 1.5 against 3.
    EXPECT_NEAR(alongY.y, 1.5f * std::sin(11.0), 1e-3);

    clock.advance(500);
    // applyShake adds to the offset instead of setting it, so later calls are measured as
    // differences.
    float before = alongX.x;
    alongX.applyShake();
    EXPECT_NEAR(alongX.x - before, 1.5f * std::sin(11.0), 1e-3) << "half strength halfway";

    // 500 + 501 = 1001 ms, just past the duration of 1000.
    clock.advance(501);
    alongX.applyShake(); // the run ends here at strength 0
    EXPECT_FALSE(alongX.shakeTween.running);
    EXPECT_EQ(alongX.shakeValue, 0.0f);
    before = alongX.x;
    alongX.applyShake();
    EXPECT_EQ(alongX.x, before);
}

} // namespace
