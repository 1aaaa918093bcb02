/*
 * Drives the floating-text ring and the status widget without drawing them, moving time by hand
 * and reading their public fields after update. Callers add texts or set panel state, and update
 * then ages, expires, opens or fades them. What another thread posts stays pending until the
 * owner's next update. The widget tests use two time sources: gameState.gameTime for the countdown
 * and the wait after finish, FakeClock for the fade.
 */
#include <gtest/gtest.h>

#include <thread>

#include "UiTestSupport.h"
#include "support/FakeClock.h"
#include "ui/HPBlinkerManager.h"
#include "ui/StatusWidget.h"

TEST(FloatingTexts, RingLifetimesAndClear) {
    FakeClock clock;
    HPBlinkerManager m;
    const ALLEGRO_COLOR white = al_map_rgba_f(1, 1, 1, 1);
    // The ring holds 40 records, so t0 to t39 fill it, t40 wraps to record 0 and the next slot is
    // 1.
    for (int i = 0; i < 41; ++i)
        m.add("t" + std::to_string(i), white, 100, 200);
    // The 41st text takes the oldest record and must be rendered again.
    EXPECT_EQ(m.blinkers[0].text, "t40");
    EXPECT_FALSE(m.blinkers[0].rendered);
    EXPECT_EQ(m.nextSlot, 1);

    // Clearing leaves nextSlot at 1, which is why a, b, c and d below sit in records 1 to 4.
    m.clear();
    EXPECT_FALSE(m.anyActive);
    for (const HPBlinker& b : m.blinkers)
        EXPECT_FALSE(b.active);

    // add rises 15 px over 5000 ms; a rise of 16 lives 2000 ms; duration 0 is addRising.
    m.add("a", white, 0, 100);
    m.addRising("b", white, 0, 100, 16);
    m.addTimed(0, "c", white, 0, 100, 16);
    m.addTimed(3000, "d", white, 0, 100, 250);
    // Half of 5000 ms has passed, so a has risen 7.5 of its 15 px: 100 - 7.5 = 92.5.
    clock.advance(2500);
    m.update();
    EXPECT_NEAR(m.blinkers[1].y, 92.5f, 0.01f);
    EXPECT_NEAR(m.blinkers[1].scale, 1.0f, 0.01f);
    clock.advance(1);
    m.update();
    EXPECT_FALSE(m.blinkers[2].active);
    EXPECT_FALSE(m.blinkers[3].active);
    EXPECT_TRUE(m.blinkers[4].active);
    // Total 3101 ms, past the 3000 ms of d; the next step reaches 5101 ms and ends a.
    clock.advance(600);
    m.update();
    EXPECT_FALSE(m.blinkers[4].active);
    clock.advance(2000);
    m.update();
    EXPECT_FALSE(m.blinkers[1].active);
    EXPECT_NEAR(m.blinkers[1].y, 85.0f, 0.01f);
    m.update();
    EXPECT_FALSE(m.anyActive);
}

TEST(FloatingTexts, OtherThreadsReachTheRingThroughUpdate) {
    FakeClock clock;
    HPBlinkerManager m;
    std::thread chat([&] { m.postTimed(2000, "!live", al_map_rgba_f(1, 1, 1, 1), 10, 20, 250); });
    // Joining first means the record is inactive because update has not run, not because the
    // thread is late.
    chat.join();
    EXPECT_FALSE(m.blinkers[0].active);
    m.update();
    EXPECT_TRUE(m.blinkers[0].active);
    EXPECT_EQ(m.blinkers[0].text, "!live");
    EXPECT_TRUE(m.anyActive);
}

TEST(StatusWidgets, SetupTimerAndCollapse) {
    FakeClock clock;
    uiTestFont();
    gameState.gameTime = 10000;
    gameState.state = GS_LUDUS;
    // Keeps the pointer outside the panel, which ends at x 150 and y 34, so hovering cannot open
    // it.
    putMouse(300, 300);
    StatusWidget w;
    w.setup(0, 150, 34, 49, "TWITTER WIDGET", al_map_rgba_f(0, 0, 1, 1));
    EXPECT_TRUE(w.exists);
    EXPECT_TRUE(w.collapsed);
    w.show();
    w.update();
    EXPECT_TRUE(w.collapsed); // no progress, mouse elsewhere
    EXPECT_EQ(w.box.x2, 34);

    // Progress keeps it open; an empty text still advances the bar.
    w.progressMax = 3;
    w.setText("");
    EXPECT_EQ(w.text, "TWITTER WIDGET");
    EXPECT_EQ(w.progress, 1);
    w.update();
    EXPECT_FALSE(w.collapsed);
    // Repeated text still counts as a step: 1 + 3 would be 4, but progress stops at progressMax,
    // 3.
    w.setText("step");
    w.setText("step");
    w.setText("step");
    EXPECT_EQ(w.progress, 3);

    // A countdown: "Done" once it runs out, the long text while an event is shown.
    for (int state : {GS_LUDUS, GS_EVENT}) {
        gameState.state = state;
        w.timerStart = gameState.gameTime;
        w.progressMax = 1000;
        w.timerRunning = true;
        gameState.gameTime += 1001;
        w.update();
        EXPECT_FALSE(w.timerRunning);
        EXPECT_EQ(w.progress, 1);
        EXPECT_EQ(w.text, state == GS_EVENT
                              ? "Done - Voting window will remain open until local player selects "
                                "their conscience..."
                              : "Done");
    }

    // finish hides it 5000 ms later; set-up is refused while it fades out.
    w.finish("Shared!");
    gameState.gameTime += 5000;
    w.update();
    EXPECT_TRUE(w.fadingOut);
    testing::internal::CaptureStdout();
    // The refused call must change nothing, so y1 stays 0 instead of becoming 100.
    w.setup(100, 150, 134, 40, "other", al_map_rgba_f(1, 0, 0, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " infobox NOT setting up:  visible:1  exists:1  fadingIn:0   fadingOut: 1\n");
    EXPECT_EQ(w.y1, 0);
    clock.advance(301);
    w.update();
    EXPECT_FALSE(w.visible);
}

TEST(StatusWidgets, WorkerReportsArriveOnUpdate) {
    StatusWidget w;
    w.setup(0, 150, 34, 49, "x", al_map_rgba_f(1, 0, 0, 1));
    w.progressMax = 5;
    std::thread worker([&] {
        // The text and the bare step count one each, giving progress 2 of 5.
        w.postText("Encoding");
        w.postStep();
    });
    worker.join();
    EXPECT_EQ(w.text, "x");
    w.update();
    EXPECT_EQ(w.text, "Encoding");
    EXPECT_EQ(w.progress, 2);
}
