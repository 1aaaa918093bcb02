/*
 * Plays the real credits roll against a faked clock, a silent sound engine and the UI bitmap, so
 * its timing, clicks, music and drawing can be checked without waiting. The fixture sets the game
 * up and starts the menu music. A test then calls start(), moves time with after(), which runs one
 * update(), and clicks with click(), which calls stopMusic(). Both helpers return what was
 * printed, because the log is part of what is checked. The managers and the clock are globals, so
 * TearDown has to put them back for the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ludus/CreditsManager.h"
#include "app/GameState.h"
#include "shell/Stats.h"
#include "core/SuperClock.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "ui/UiTestSupport.h"

namespace {

// The faked time in milliseconds. It is not a fixture member because SuperClock::reading is a
// plain function pointer, and a lambda that captures the fixture would not convert to one.
std::uint64_t fakeNow = 0;

class CreditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uiTestFont();
        savedReading = SuperClock::reading;
        // One second beyond what the game clock has already counted, so time does not run
        // backwards after an earlier test.
        fakeNow = gameClock.start + gameClock.last + 1000;
        SuperClock::reading = [] { return fakeNow; };
        userState = UserState();
        AudioPath = VELMOR_GAME_DIR "audio/";
        soundManager.output = SoundEngine::Output::Silent;
        // A failed assertion here skips the test body, but TearDown still runs and restores the
        // clock.
        ASSERT_TRUE(soundManager.setup());
        soundManager.updateVolumes();
        // The menu music has to be playing first, so the tests can see the credits replace it and
        // bring it back.
        soundManager.startMainMenuMusic();
        gameState.gameOver = gameState.gameWon = false;
        putMouse(5, 5);
        ASSERT_TRUE(creditsManager.setup());
    }
    void TearDown() override {
        // A test may end in the middle of the roll, and the flags would carry over into the next
        // one.
        creditsManager.running = creditsManager.shown = false;
        soundManager.cleanup();
        SuperClock::reading = savedReading;
    }
    // Moves the game clock on and lets the credits step.
    std::string after(std::uint64_t ms) {
        fakeNow += ms;
        ::testing::internal::CaptureStdout();
        creditsManager.update();
        return ::testing::internal::GetCapturedStdout();
    }
    // stopMusic() itself decides whether the click counts, so callers look at running and at the
    // log.
    std::string click() {
        ::testing::internal::CaptureStdout();
        creditsManager.stopMusic();
        return ::testing::internal::GetCapturedStdout();
    }
    void drawPage() {
        al_set_target_bitmap(displayManager.b_ui);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        creditsManager.draw();
    }
    // Pixels of a bright colour within rows y1..y2.
    static int brightPixels(int y1, int y2) {
        int n = 0;
        // Row y2 is left out. The grey (170) and the band colour (red 51) fail the test above 200,
        // so neither is counted.
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < 640; ++x) {
                unsigned char r, g, b;
                al_unmap_rgb(al_get_pixel(displayManager.b_ui, x, y), &r, &g, &b);
                n += r > 200 && g > 200 && b > 200;
            }
        return n;
    }
    std::uint64_t (*savedReading)() = nullptr;
};

TEST_F(CreditsTest, TheTeamIsCreditedByRoleWithTheirPortraits) {
    const char* roles[] = {"Design", "Programming", "Art", "Sound"};
    for (const char* role : roles) {
        bool found = false;
        for (const CreditsEntry& e : creditsManager.entries)
            found |= e.name == role;
        EXPECT_TRUE(found) << role;
    }
    for (int i = 0; i < MAX_CREDITS_ENTRIES; ++i) {
        // Portraits follow the order of the entries: entry 2 has sprite 72.
        EXPECT_EQ(creditsManager.entries[i].spriteId, 70 + i);
        EXPECT_EQ(creditsManager.entries[i].link, ""); // nothing outside the game unless configured
    }
    EXPECT_FALSE(creditsManager.running);
}

TEST_F(CreditsTest, AnEarlyClickIsIgnoredAndALaterOneEndsTheRoll) {
    creditsManager.start();
    EXPECT_TRUE(creditsManager.running && creditsManager.shown);
    EXPECT_FLOAT_EQ(creditsManager.scrollPos, 360.0f);
    EXPECT_TRUE(soundManager.isPlaying(soundManager.creditsMusic.instance));
    EXPECT_FALSE(soundManager.isPlaying(soundManager.menuMusic.instance));

    struct Step {
        std::uint64_t ms;
        bool endsOnClick;
    };
    // 1860 px in 70 s: the first 100 px take about 3.76 s.
    const Step steps[] = {{0, false}, {1000, false}, {2700, false}, {100, true}};
    for (const Step& s : steps) {
        after(s.ms);
        const std::string log = click();
        EXPECT_EQ(creditsManager.running, !s.endsOnClick) << creditsManager.scrollPos;
        EXPECT_EQ(log.find(" stopped credits music.\n") != std::string::npos, s.endsOnClick);
    }
    EXPECT_FALSE(creditsManager.shown);
    EXPECT_FALSE(soundManager.creditsMusic.instance);
    EXPECT_TRUE(soundManager.isPlaying(soundManager.menuMusic.instance));
}

TEST_F(CreditsTest, TheRollEndsByItselfAfterSeventySeconds) {
    creditsManager.start();
    // Half the time is half the way: (360 - 1500) / 2 = -570, with nothing logged yet.
    EXPECT_EQ(after(35000), "");
    EXPECT_NEAR(creditsManager.scrollPos, (360.0f - 1500.0f) / 2, 1.0f);
    const std::string log = after(35001);
    EXPECT_NE(log.find(" creditsManager DONE - scrollPos:-1500\n"), std::string::npos);
    EXPECT_FALSE(creditsManager.running);
    EXPECT_TRUE(soundManager.isPlaying(soundManager.menuMusic.instance));
}

TEST_F(CreditsTest, OnlyALinkedEntryUnderTheMouseLightsUpAndTakesTheClick) {
    // An address the browser must never see: the click is refused, the roll goes on.
    creditsManager.entries[1].link = "javascript:alert(1)";
    creditsManager.start();
    // Ten seconds lift the roll by about 266 px to about 94, which puts the first two boxes near
    // rows 184 and 274, both in view.
    after(10000);
    drawPage();
    const float top = creditsManager.scrollPos + 90;
    for (int i = 0; i < MAX_CREDITS_ENTRIES; ++i) {
        const BBox& b = creditsManager.entries[i].box;
        EXPECT_EQ(b.x1, 200);
        EXPECT_EQ(b.x2, 520);
        EXPECT_EQ(b.y1, static_cast<int>(top + 90 * i));
        EXPECT_EQ(b.y2, b.y1 + 64);
    }
    // Column 5 lies far left of the boxes, which start at 200, so the highlight has to reach
    // beyond the box itself.
    const auto bandAt = [](int y) {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(displayManager.b_ui, 5, y), &r, &g, &b);
        return r == 51 && g == 204 && b == 255;
    };
    const BBox first = creditsManager.entries[0].box, second = creditsManager.entries[1].box;
    putMouse(300, first.y1 + 30); // an entry without an address is no link, and says so
    drawPage();
    EXPECT_FALSE(bandAt(first.y1 + 30));
    int grey = 0;
    for (int y = first.y1 + 45; y < first.y1 + 60; ++y)
        for (int x = 270; x < 600; ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(displayManager.b_ui, x, y), &r, &g, &b);
            grey += r == 170 && g == 170 && b == 170;
        }
    EXPECT_GT(grey, 20) << "no line saying the credit has no link";
    putMouse(300, second.y1 + 30);
    drawPage();
    EXPECT_TRUE(bandAt(second.y1 + 30));
    EXPECT_FALSE(bandAt(first.y1 + 30));
    const std::string log = click();
    EXPECT_TRUE(creditsManager.running);
    EXPECT_EQ(log.find(" stopped credits music."), std::string::npos);
    // The roll is well past its first 100 px by now, so a click on an entry without a link ends
    // it.
    putMouse(300, first.y1 + 30);
    click();
    EXPECT_FALSE(creditsManager.running);
}

TEST_F(CreditsTest, CareerStatisticsFollowOnlyAWonGame) {
    stats.slots[STAT_VICTORIES].value = 12;
    creditsManager.start();
    struct Case {
        bool over, won;
        bool statistics;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        gameState.gameOver = c.over;
        gameState.gameWon = c.won;
        creditsManager.scrollPos = -1000; // "Thanks for playing!" at 225, the statistics from 250
        drawPage();
        // The thanks line shows that the page was drawn, so a dark area below it means missing
        // statistics and not an empty page.
        EXPECT_GT(brightPixels(225, 240), 0);
        EXPECT_EQ(brightPixels(250, 355) > 0, c.statistics) << c.over << c.won;
    }
}

} // namespace
