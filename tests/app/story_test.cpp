/*
 * Drives the story director through the game's global state and checks which story page opens,
 * when, and what it changes. The fixture resets the shared globals before each test and fills the
 * events with setupStoryEvents. The director tests then set clocks, day and scores, and mostly run
 * one updateStory pass through direct(), which reports the opened page by comparing storyIndex
 * before and after. The other tests call laucnhStoryEvent directly and look at the form, the form
 * stack and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameState.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "shell/UserState.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

class StoryTest : public ::testing::Test {
  protected:
    // The clocks start where no page is due yet: ludusTime is 0 and the opening needs more than
    // 500. msIntoDay is 6000 of 10000, inside the afternoon, so in tests that leave it alone the
    // hour holds nothing back.
    void SetUp() override {
        for (int id : {ACTOR_DOCTORE, ACTOR_MAGISTRATE, ACTOR_LEGATE, ACTOR_MAP, ACTOR_DECK})
            actors[id] = &staff[id];
        Form& f = ui.forms[GS_STORY_EVENT];
        f.setup(0, 0, 640, 360, GS_STORY_EVENT, "");
        // The form's items hold this same pointer, so a test can read visible and enabled after a
        // launch has changed them.
        tutorialButton = new MI_Button(250, 300, 390, 320, "Tutorial", BTN_STORY_RUN_TUTORIAL);
        f.items.push_back(tutorialButton);
        ui.formStack.clear();
        userState = UserState();
        stats.slots[STAT_VICTORIES].value = stats.slots[STAT_LOSSES].value = 0;
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = 0;
        ludus.msPerDay = 10000;
        ludus.msIntoDay = 6000;
        ludus.daysUntilEnd = 364;
        gameState.state = GS_LUDUS;
        gameState.gameTime = 100000;
        gameState.ludusTime = 0;
        setupStoryEvents();
    }
    // The global actors table points into staff, which dies with the fixture. Leaving the pointers
    // set would let the next test reach destroyed actors.
    void TearDown() override {
        for (Actor*& a : actors)
            a = nullptr;
        ui.forms[GS_STORY_EVENT].cleanup();
        ui.forms[GS_STORY_EVENT] = Form();
        ui.formStack.clear();
        storyEvents = StoryEvents();
    }
    // One director pass, as the main loop makes it; returns the page it opened or -1.
    int direct() {
        // A page that opens with the index already in storyIndex would read as -1 here, so the
        // index must differ from the expected page before the call.
        const int before = storyEvents.storyIndex;
        // An earlier launch leaves the state at GS_STORY_EVENT, and the director opens nothing
        // outside GS_LUDUS. Zeroing the next check time likewise lifts the half-second wait
        // between looks.
        gameState.state = GS_LUDUS;
        storyEvents.nextStoryCheck = 0;
        ::testing::internal::CaptureStdout();
        updateStory();
        log = ::testing::internal::GetCapturedStdout();
        return storyEvents.storyIndex == before ? -1 : storyEvents.storyIndex;
    }
    // Marks pages as shown without opening them, so storyIndex, the form and the follow-up timer
    // that the deck page starts stay untouched.
    void launched(std::initializer_list<int> pages) {
        for (int i : pages)
            storyEvents.events[i].launched = true;
    }

    Actor staff[MAX_ACTORS];
    MI_Button* tutorialButton = nullptr;
    std::string log;
};

TEST_F(StoryTest, SetupFillsTheYear) {
    const auto& e = storyEvents.events;
    EXPECT_TRUE(storyEvents.setupDone);
    EXPECT_EQ(storyEvents.storyIndex, -1);
    // These times are compared strictly with ludusTime: the schedule test finds nothing at 500 and
    // page 0 at 501.
    EXPECT_EQ(e[0].triggerTime, 500u);
    EXPECT_EQ(e[1].triggerTime, 2500u);
    EXPECT_EQ(e[4].triggerTime, 7500u);
    // Indexed by page number; -1 means that the page belongs to no actor, as for page 0 and pages
    // 8 to 18.
    const int actorOf[MAX_STORY_EVENTS] = {-1,
                                           ACTOR_PLAYER,
                                           ACTOR_LEGATE,
                                           ACTOR_MAGISTRATE,
                                           ACTOR_DOCTORE,
                                           ACTOR_CITY,
                                           ACTOR_MAP,
                                           ACTOR_DECK,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1,
                                           -1};
    for (int i = 0; i < MAX_STORY_EVENTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i].actorId, actorOf[i]);
        EXPECT_FALSE(e[i].launched);
        EXPECT_FALSE(e[i].text.empty());
        // A zero time leaves a page to its other conditions. Page 8 starts at zero too, and gets
        // its real time only when page 7 opens.
        if (i != 0 && i != 1 && i != 4) EXPECT_EQ(e[i].triggerTime, 0u);
    }
    EXPECT_NE(e[0].text.find("The next local games are scheduled soon and you aim to participate..."),
              std::string::npos);
    EXPECT_EQ(e[13].text,
              "With only fifty days remaining until the Final Championships in Rome, you think it might "
              "be time to start challenging some Regional Champions.\r\rYou will need to defeat three "
              "Regional Champions in order to qualify for the final games.");
    EXPECT_EQ(e[16].text,
              "Since you have no gladiators to fight in the Final Championships, you are unable to "
              "attend.\r\rThat's anti-climactic.\r\r");
    EXPECT_EQ(e[17].text,
              "Since you did not defeat enough Regional Champions, you are unable to attend the Final "
              "Championship.\r\rThat's anti-climactic - what happened?\r\r");
}

TEST_F(StoryTest, DirectorSchedule) {
    struct Case {
        const char* name;
        std::initializer_list<int> before; // pages already shown
        bool tutorial;
        int ludusTime, msIntoDay;
        float battles, bosses;
        int expect;
    };
    // The rows pin both edges and priority. With 10000 ms in a day, 5000 and 10000 are refused
    // while 5001 is accepted. At ludusTime 7501 pages 1 and 4 are both due and 4 wins; at 2501
    // only page 1 is due.
    const Case cases[] = {
        {"opening waits past 500 ms", {}, false, 500, 6000, 0, 0, -1},
        {"opening", {}, false, 501, 6000, 0, 0, 0},
        {"opening ignores the hour", {}, true, 501, 1000, 0, 0, 0},
        {"no tutorial: nothing more", {0}, false, 99999, 6000, 3, 1, -1},
        {"tutorial waits for the afternoon", {0}, true, 99999, 5000, 3, 1, -1},
        {"the day's last moment is not the afternoon", {0}, true, 99999, 10000, 3, 1, -1},
        {"doctore first", {0}, true, 7501, 5001, 3, 1, 4},
        {"the heir before the doctore is due", {0}, true, 2501, 6000, 0, 0, 1},
        {"nothing before 2500", {0}, true, 2500, 6000, 0, 0, -1},
        {"magistrate after one battle", {0, 1, 4}, true, 9000, 6000, 1, 0, 3},
        {"legate after two", {0, 1, 3, 4}, true, 9000, 6000, 2, 0, 2},
        {"map after three", {0, 1, 2, 3, 4}, true, 9000, 6000, 3, 0, 6},
        {"deck after a champion", {0, 1, 2, 3, 4, 6}, true, 9000, 6000, 3, 1, 7},
        {"no champion, no deck", {0, 1, 2, 3, 4, 6}, true, 9000, 6000, 5, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling the events again clears the launched flags of the row before and puts storyIndex
        // back to -1. Without that, the two rows in succession that expect page 0 could not both
        // pass, since direct() would see no change.
        setupStoryEvents();
        launched(c.before);
        for (Actor& a : staff)
            a.active = a.present = false;
        storyEvents.tutorialActive = c.tutorial;
        gameState.ludusTime = c.ludusTime;
        ludus.msIntoDay = c.msIntoDay;
        // Battles are all entered as victories; losses stay at the 0 given by SetUp.
        stats.slots[STAT_VICTORIES].value = c.battles;
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = c.bosses;
        EXPECT_EQ(direct(), c.expect);
        // Indexed by the expected page, with -1 where no activation is checked. The guard below
        // tests for -1 from direct() first, so it never indexes the table with it.
        const int activates[] = {-1, -1,        ACTOR_LEGATE, ACTOR_MAGISTRATE, ACTOR_DOCTORE,
                                 -1, ACTOR_MAP, ACTOR_DECK};
        if (c.expect >= 0 && activates[c.expect] >= 0) EXPECT_TRUE(staff[activates[c.expect]].active);
        if (c.expect == 2) EXPECT_TRUE(storyEvents.legateArrived);
    }
}

TEST_F(StoryTest, DirectorLooksOnlyInTheSchoolAndTwiceASecond) {
    gameState.ludusTime = 600;
    gameState.state = GS_MAIN_MENU;
    updateStory();
    EXPECT_EQ(storyEvents.storyIndex, -1);
    gameState.state = GS_LUDUS;
    // One millisecond ahead of the clock is still too early; further down, a check time equal to
    // gameTime is enough.
    storyEvents.nextStoryCheck = gameState.gameTime + 1;
    updateStory();
    EXPECT_EQ(storyEvents.storyIndex, -1);
    storyEvents.setupDone = false;
    // State and check time both allow a page here, so setupDone alone holds it back.
    EXPECT_EQ(direct(), -1);
    storyEvents.setupDone = true;
    gameState.state = GS_LUDUS;
    storyEvents.nextStoryCheck = gameState.gameTime;
    updateStory();
    EXPECT_EQ(storyEvents.storyIndex, 0);
    EXPECT_EQ(storyEvents.nextStoryCheck, gameState.gameTime + 500u);
}

TEST_F(StoryTest, FathersDeathFollowsTheDeckAndEndsTheTutorial) {
    launched({0, 1, 2, 3, 4, 6, 7});
    storyEvents.tutorialActive = true;
    gameState.ludusTime = 9000;
    stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = 1;
    // The deck page sets the death's time 2500 ms later.
    storyEvents.events[7].launched = false;
    EXPECT_EQ(direct(), 7);
    // This timer runs on gameTime, not ludusTime: 100000 + 2500 gives 102500. At exactly 102500
    // nothing opens, and at 102501 page 8 does, while ludusTime stays at 9000 throughout.
    EXPECT_EQ(storyEvents.events[8].triggerTime, gameState.gameTime + 2500u);
    gameState.gameTime += 2500;
    EXPECT_EQ(direct(), -1);
    gameState.gameTime += 1;
    // Setup ran with 364 days left, so finding 42 in the text shows that the number is filled in
    // when the page opens.
    ludus.daysUntilEnd = 42;
    EXPECT_EQ(direct(), 8);
    EXPECT_FALSE(storyEvents.tutorialActive);
    const std::string& shown = ui.forms[GS_STORY_EVENT].text;
    EXPECT_NE(
        shown.find(
            "You have 42 days to restore the ludus to glory and prove your worth as the greatest VELMOR "
            "and LANISTA that Rome has ever seen."),
        std::string::npos);
    EXPECT_EQ(shown.find("%DAYSLEFT%"), std::string::npos);
}

TEST_F(StoryTest, LaunchShowsThePageOnTheStoryForm) {
    struct Case {
        int page;
        bool runTutorial;
        bool offered;
    };
    // The button is offered on page 0 while runTutorial is off. Page 9 has the same setting and no
    // button, so the page matters as well.
    for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{9, false, false}}) {
        SCOPED_TRACE(c.page);
        userState.runTutorial = c.runTutorial;
        // The previous row left its form on the stack and the state changed; resetting both makes
        // the checks below speak for this launch alone.
        ui.formStack.clear();
        gameState.state = GS_LUDUS;
        ::testing::internal::CaptureStdout();
        laucnhStoryEvent(c.page);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  " laucnhStoryEvent( " + std::to_string(c.page) + " )\n");
        EXPECT_EQ(tutorialButton->visible, c.offered);
        EXPECT_EQ(tutorialButton->enabled, c.offered);
        const Form& f = ui.forms[GS_STORY_EVENT];
        EXPECT_FALSE(f.closeOnOutsideClick);
        EXPECT_EQ(f.text, storyEvents.events[c.page].text);
        // This must be an ASSERT, because back() on an empty stack is undefined.
        ASSERT_FALSE(ui.formStack.empty());
        EXPECT_EQ(ui.formStack.back(), &f);
        EXPECT_EQ(gameState.state, GS_STORY_EVENT);
        EXPECT_EQ(storyEvents.storyIndex, c.page);
        EXPECT_TRUE(storyEvents.events[c.page].launched);
    }
}

TEST_F(StoryTest, OutOfRangePagesAreRefused) {
    // 19 is the first index past the last page, 18. Nothing is reset between rows, so each refusal
    // must leave the index, state and stack as they were.
    for (int i : {-1, 19, 1000}) {
        SCOPED_TRACE(i);
        ::testing::internal::CaptureStdout();
        laucnhStoryEvent(i);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  " coudl not laucnhStoryEvent( " + std::to_string(i) + " ) because its out of bounds\n");
        EXPECT_EQ(storyEvents.storyIndex, -1);
        EXPECT_EQ(gameState.state, GS_LUDUS);
        EXPECT_TRUE(ui.formStack.empty());
    }
}

} // namespace
