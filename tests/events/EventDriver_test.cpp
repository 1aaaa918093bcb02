/*
 * Plays whole events through eventManager and mainEvent and checks game state, boxes and ledger at
 * each step. Loading an event fills the event box, selectOption takes a position among the listed
 * options and settles on an outcome, and ackOutcome then applies it and either shows a sub-event
 * or returns to GS_LUDUS. The calls depend on that order, and the flags eventActive and
 * displayingOutcome tell which one is due. Manager, boxes, chat bot and vote widget are globals,
 * so the fixture puts them back after each test.
 */
#include "EventFixture.h"

#include <algorithm>
#include <vector>

#include "shell/UserState.h"
#include "online/IrcBot.h"
#include "ui/StatusWidget.h"

namespace {

// Main event 1: event 10 with four options, the third unmet; option 4 has a
// chance outcome that never comes up (the Legate hates the school) before a
// sure one. Option 1 leads on to event 20, option 2 to an event that does not
// exist, and the third listed option (4) pays 50 coin. Main event 2 is not
// finished, 3 not tested, 4 and 5 are playable; 4 fails its requirement.
const char* kDriver = R"SQL(
INSERT INTO mainevent (id, finished, tested) VALUES (1, 1, 1), (2, 0, 1), (3, 1, 0), (4, 1, 1), (5, 1, 1);
INSERT INTO req (id, mainevent_id, txt) VALUES (1, 4, 'IS_TRUE HAS_DOCTORE');
INSERT INTO event (id, mainevent_id, desc) VALUES (10, 1, 'A patron calls.'), (20, 1, 'He comes back.'),
    (40, 4, 'x'), (50, 5, 'A quiet day.');
INSERT INTO option (id, event_id, desc) VALUES (1, 10, 'follow'), (2, 10, 'lost'), (3, 10, 'unmet'), (4, 10, 'pay'),
    (5, 20, 'again'), (6, 20, 'nothing to show'), (7, 50, 'ok');
INSERT INTO req (id, option_id, txt) VALUES (2, 3, 'IS_TRUE HAS_DOCTORE');
INSERT INTO outcome (id, option_id, desc) VALUES (1, 1, 'He leaves and returns.'), (2, 2, 'Nowhere.'),
    (3, 3, 'never'), (4, 4, 'Chance.'), (5, 4, 'Coin!'), (6, 5, 'Done.'), (7, 6, 'hidden'), (8, 7, 'Fine.');
INSERT INTO req (id, outcome_id, txt) VALUES (3, 4, 'LIKELY_IF_FAVOURED LEGATE_FAVOUR'), (4, 7, 'IF_VAR_EQ 1 2');
INSERT INTO command (id, outcome_id, txt) VALUES (1, 1, 'SUBEVENT 20'), (2, 2, 'SUBEVENT 99'),
    (3, 5, 'INCREMENT RES_COIN 50'), (4, 6, 'INCREMENT RES_WINE 1');
)SQL";

class DriverTest : public EventTest {
  protected:
    // The base must come first: it nulls the database handle that makeDb fills, and it starts a
    // new ledger, which would undo the stats set here.
    void SetUp() override {
        EventTest::SetUp();
        makeDb(kDriver);
        setStat(STAT_LEGATE_FAVOUR, -1);
        setStat(STAT_RES_COIN, 100);
        savedBot = bot.triggers;
        userState.twitchEnabled = false;
        bot.connected = false;
    }
    // The base comes last, since it frees the loaded event and closes the database.
    void TearDown() override {
        bot.triggers = savedBot;
        bot.votes.clear();
        bot.connected = false;
        userState.twitchEnabled = false;
        userState.use_twitch_chat_for_events = false;
        twitchWidget.visible = twitchWidget.timerRunning = false;
        eventManager.AvailableEventIDs.clear();
        eventManager.eventIndex = 0;
        EventTest::TearDown();
    }
    // Copies the descriptions in box order. The box holds pointers to options of the loaded event,
    // so this belongs before the event is cleaned up.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const EventChoice* o : ui.eventBox.options)
            out.push_back(o->desc);
        return out;
    }
    std::vector<triggerCallback> savedBot;
};

} // namespace

TEST_F(DriverTest, IdListHoldsThePlayableEventsShuffledByTheGameGenerator) {
    gameSrand(3);
    eventManager.eventIndex = 7;
    eventManager.loadEventIDs();
    std::vector<int> first = eventManager.AvailableEventIDs;
    EXPECT_EQ(eventManager.eventIndex, 0);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Events 2 and 3 are left out for their flags. Event 4 is in although its requirement fails,
    // because requirements count when an event is loaded, not when the ids are listed.
    EXPECT_EQ(sorted, (std::vector<int>{1, 4, 5}));
    gameSrand(3);
    eventManager.loadEventIDs();
    EXPECT_EQ(eventManager.AvailableEventIDs, first) << "a seeded game repeats its order";
}

TEST_F(DriverTest, RandomEventsWalkTheListAndWrap) {
    // A list set by hand fixes the order, which loadEventIDs would shuffle.
    eventManager.AvailableEventIDs = {5, 4};
    eventManager.loadRandomEvent();
    EXPECT_EQ(gameState.state, GS_EVENT);
    EXPECT_EQ(mainEvent.id, 5);
    EXPECT_EQ(eventManager.eventIndex, 1);
    eventManager.endEvent();

    eventManager.loadRandomEvent(); // 4 fails its requirement and uses up its turn
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_FALSE(mainEvent.loaded);
    EXPECT_EQ(eventManager.eventIndex, 0) << "wraps after the last id";
    eventManager.loadRandomEvent();
    EXPECT_EQ(mainEvent.id, 5);
    eventManager.endEvent();

    // With two ids in the list, -1 and 2 lie just outside its ends. The call must then load
    // nothing and leave the index as it is.
    for (int bad : {-1, 2}) {
        eventManager.eventIndex = bad;
        eventManager.loadRandomEvent();
        EXPECT_EQ(gameState.state, GS_LUDUS);
        EXPECT_EQ(eventManager.eventIndex, bad);
    }
    eventManager.AvailableEventIDs.clear();
    eventManager.eventIndex = 0;
    eventManager.loadRandomEvent();
    EXPECT_EQ(gameState.state, GS_LUDUS);
}

TEST_F(DriverTest, OnlyMetOptionsAreListedAndCountedFromOne) {
    eventManager.loadEvent(1);
    ASSERT_EQ(gameState.state, GS_EVENT);
    EXPECT_TRUE(ui.eventBox.visible);
    EXPECT_EQ(ui.eventBox.text, "A patron calls.");
    EXPECT_EQ(listed(), (std::vector<std::string>{"follow", "lost", "pay"}));
    EXPECT_TRUE(mainEvent.optionsShown);

    // Choices count from 1 over the listed options, so 4 and 0 are out of range and change
    // nothing.
    mainEvent.selectOption(4); // three listed
    EXPECT_TRUE(mainEvent.eventActive);
    EXPECT_FALSE(mainEvent.displayingOutcome);
    mainEvent.selectOption(0);
    EXPECT_TRUE(mainEvent.eventActive);

    // The unmet option 3 takes up no position, so the third one listed is the option with id 4.
    // chosenOption stores that id, not the position.
    mainEvent.selectOption(3);
    EXPECT_EQ(mainEvent.chosenOption, 4);
    EXPECT_FALSE(mainEvent.eventActive);
    ASSERT_TRUE(mainEvent.displayingOutcome);
    EXPECT_EQ(ui.infoBox.text, "Coin!") << "the failed chance outcome is passed over";
    EXPECT_TRUE(ui.infoBox.visible);
    EXPECT_TRUE(ui.eventBox.fadingOut);

    mainEvent.selectOption(1);
    EXPECT_EQ(mainEvent.chosenOption, 4) << "no second choice while the outcome waits";

    eventManager.ackOutcome();
    // The 100 coin from SetUp plus the 50 of the outcome.
    EXPECT_EQ(stats.slots[STAT_RES_COIN].value, 150);
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_FALSE(mainEvent.loaded || mainEvent.eventActive || mainEvent.displayingOutcome);
    EXPECT_TRUE(mainEvent.events.empty());
    EXPECT_TRUE(ui.infoBox.fadingOut);
}

TEST_F(DriverTest, SubEventsStayInTheEvent) {
    eventManager.loadEvent(1);
    mainEvent.selectOption(1);
    ASSERT_EQ(ui.infoBox.text, "He leaves and returns.");
    eventManager.ackOutcome();
    EXPECT_EQ(gameState.state, GS_EVENT);
    EXPECT_TRUE(mainEvent.loaded);
    EXPECT_TRUE(mainEvent.eventActive);
    EXPECT_FALSE(mainEvent.displayingOutcome);
    EXPECT_EQ(mainEvent.currentOutcome, nullptr);
    EXPECT_EQ(mainEvent.shownEvent()->id, 20);
    EXPECT_TRUE(ui.eventBox.visible);
    // The choice had started the fade-out of this box, and showing the sub-event has to call it
    // off.
    EXPECT_FALSE(ui.eventBox.fadingOut);
    EXPECT_EQ(ui.eventBox.text, "He comes back.");
    // The second option has no requirement of its own, so it is listed even though its one outcome
    // can't be met. That matters only once it is chosen.
    EXPECT_EQ(listed(), (std::vector<std::string>{"again", "nothing to show"}));

    mainEvent.selectOption(1);
    EXPECT_EQ(ui.infoBox.text, "Done.") << "the info box takes the new outcome after the last one";
    eventManager.ackOutcome();
    // A new ledger holds 40 wine, and the outcome adds 1.
    EXPECT_EQ(stats.slots[STAT_RES_WINE].value, 41);
    EXPECT_EQ(gameState.state, GS_LUDUS);

    // An event id the main event lacks: the outcome ends the event as usual.
    resetBoxes();
    eventManager.loadEvent(1);
    mainEvent.selectOption(2);
    eventManager.ackOutcome();
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_FALSE(mainEvent.loaded);
}

TEST_F(DriverTest, AnOptionWithNothingToShowEndsAtTheNextInput) {
    eventManager.loadEvent(1);
    mainEvent.selectOption(1);
    eventManager.ackOutcome();
    ASSERT_EQ(mainEvent.shownEvent()->id, 20);
    // Clears the flags left by the first outcome, so that the check of infoBox.visible below means
    // something. It also empties the event box, which displayCurrentEvent then fills again.
    resetBoxes();
    eventManager.displayCurrentEvent();
    mainEvent.selectOption(2);
    EXPECT_FALSE(mainEvent.eventActive);
    EXPECT_TRUE(mainEvent.displayingOutcome) << "the next key or click acknowledges";
    EXPECT_FALSE(ui.infoBox.visible);
    EXPECT_EQ(ui.eventBox.options.size(), 2u) << "the event box stays until then";
    eventManager.ackOutcome();
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_FALSE(mainEvent.loaded);
    EXPECT_TRUE(ui.eventBox.options.empty());
}

TEST_F(DriverTest, VoteWindowAndAnnouncement) {
    // The delay is held between 0 and 1 and adds up to 100 seconds to a base of 20: 0.5 gives
    // 20000 + 50000 = 70000 ms, while -3 counts as 0 and 7 as 1.
    const struct {
        float delay;
        int ms;
    } windows[] = {{0, 20000}, {1, 120000}, {0.5f, 70000}, {-3, 20000}, {7, 120000}};
    for (const auto& w : windows)
        EXPECT_EQ(voteWindowMs(w.delay), w.ms) << w.delay;
    // The announcement names at most six choices, so 9 reads the same as 6.
    const struct {
        int n;
        const char* text;
    } texts[] = {{2, "VOTING OPEN - !1, !2 ?"},
                 {3, "VOTING OPEN - !1, !2, !3 ?"},
                 {6, "VOTING OPEN - !1, !2, !3, !4, !5, !6 ?"},
                 {9, "VOTING OPEN - !1, !2, !3, !4, !5, !6 ?"}};
    for (const auto& t : texts)
        EXPECT_EQ(voteAnnouncement(t.n), t.text);
}

TEST_F(DriverTest, ChatVoteOpensOnTwoOptionsAndClosesOnTheChoice) {
    for (int n = 1; n <= 5; ++n)
        bot.addTrigger(nullptr, "!" + std::to_string(n));
    // Closing all triggers, those already in the bot included, means that one found open later was
    // opened by the vote.
    for (triggerCallback& t : bot.triggers)
        t.open = false;
    auto isOpen = [](const std::string& name) {
        for (const triggerCallback& t : bot.triggers)
            if (t.name == name) return t.open;
        return false;
    };
    userState.twitchEnabled = true;
    userState.use_twitch_chat_for_events = true;
    userState.twitchDelay = 0.5f;
    bot.connected = true;
    // A vote left from before. Opening a new vote must drop it, or it would count towards a
    // question the viewer never saw.
    bot.votes = {{"viewer", "!1"}};
    gameState.gameTime = 1234;

    eventManager.loadEvent(5); // one option: no vote
    EXPECT_FALSE(twitchWidget.visible);
    eventManager.endEvent();

    resetBoxes();
    eventManager.loadEvent(1);
    EXPECT_TRUE(twitchWidget.visible);
    EXPECT_EQ(twitchWidget.text, "VOTING OPEN - !1, !2, !3 ?");
    EXPECT_TRUE(twitchWidget.timerRunning);
    EXPECT_EQ(twitchWidget.timerStart, 1234u);
    EXPECT_EQ(twitchWidget.progressMax, 70000);
    EXPECT_TRUE(isOpen("!1") && isOpen("!2") && isOpen("!3"));
    // The event has four options but lists three, and the vote follows the listed ones.
    EXPECT_FALSE(isOpen("!4"));
    EXPECT_TRUE(bot.votes.empty());

    // The chat asks for the second option and the player takes the third, so the two can be told
    // apart in chosenOption.
    bot.addVote("viewer", "!2");
    mainEvent.selectOption(3);
    EXPECT_EQ(mainEvent.chosenOption, 4) << "the player's choice, not the chat's";
    EXPECT_TRUE(bot.votes.empty());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(isOpen("!" + std::to_string(n)));
    EXPECT_TRUE(twitchWidget.fadingOut);
}
