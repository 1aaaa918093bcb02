/*
 * Drives the game's state machine with hand-made events and checks where each one ends up, which
 * state follows and how the clocks move. The state machine reaches the school, battle, UI and
 * credits through the table GameState::links. The fixture swaps in recorders that append a word to
 * calls, so an expected result is a string of words in call order. Some tests hand an event
 * straight to dispatch(), while others queue it and run update(), which also runs the logic of the
 * current state. The game state, input, forms and current event are globals, so the fixture resets
 * what the tests touch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ludus/CreditsManager.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/InputManager.h"
#include "core/SuperClock.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "support/QueuedGameState.h"
#include "events/mainEventClass.h"
#include "ui/UI.h"

namespace {
// The links called so far, in order. Clear it before the step to be checked, or earlier calls show
// up in the result.
std::vector<std::string> calls;
// The answers the faked links give when the state machine asks. They are globals because the
// recorder lambdas capture nothing.
bool deckIsOpen = false;
bool introRuns = false;
bool overReconnect = false;

void rec(const char* what) {
    calls.emplace_back(what);
}

// Starts from a copy of the current table, so a link that is not replaced below still does its
// real work during a test.
GameState::Links recorders() {
    GameState::Links l = GameState::links;
    l.updateStory = [] { rec("story"); };
    l.ircBotUpdate = [] { rec("bot"); };
    l.creditsUpdate = [] { rec("creditsUpdate"); };
    l.creditsStopMusic = [] { rec("creditsStop"); };
    l.ludusUpdate = [] { rec("ludusUpdate"); };
    l.battleUpdate = [] { rec("battleUpdate"); };
    l.tallyUpdate = [] { rec("tallyUpdate"); };
    l.storySceneryUpdate = [] { rec("storyScenery"); };
    l.deckOpen = [] { return deckIsOpen; };
    l.deckForceClose = [] { rec("deckClose"); };
    l.battleIntroRunning = [] { return introRuns; };
    l.battleSelectNextGladiator = [] { rec("nextFighter"); };
    l.ludusMouseMove = [](const ALLEGRO_EVENT&) { rec("ludusMove"); };
    l.ludusMouseDown = [](const ALLEGRO_EVENT&) { rec("ludusDown"); };
    l.ludusMouseUp = [](const ALLEGRO_EVENT&) { rec("ludusUp"); };
    l.tallyScroll = [](const ALLEGRO_EVENT&) { rec("tallyScroll"); };
    l.tallyHandleClick = [] { rec("tallyClick"); };
    l.uiMouseAxes = [](const ALLEGRO_EVENT&) { rec("uiAxes"); };
    l.uiMouseUp = [](const ALLEGRO_EVENT&) { rec("uiUp"); };
    l.uiClick = [] { rec("uiClick"); };
    l.uiKeyDown = [](const ALLEGRO_EVENT&) { rec("uiKey"); };
    l.formMouseDown = [](Form*, const ALLEGRO_EVENT&) { rec("formDown"); };
    l.reconnectButtonHit = [] { return overReconnect; };
    l.reconnectButtonClick = [] { rec("reconnect"); };
    l.hideInfoBox = [] { rec("hideInfo"); };
    // Clears the flag as well as recording, so the next input in a test counts as a choice and not
    // as a second acknowledgement.
    l.eventAckOutcome = [] {
        rec("ack");
        mainEvent.displayingOutcome = false;
    };
    // The number becomes part of the word, as in "option2", so a test sees which option was
    // chosen.
    l.eventSelectOption = [](int n) { calls.push_back("option" + std::to_string(n)); };
    l.eventBoxClickOption = [] { rec("clickOption"); };
    l.prevGladiator = [] { rec("prevGlad"); };
    l.nextGladiator = [] { rec("nextGlad"); };
    l.updateOptionsForm = [] { rec("optionsForm"); };
    l.refreshBattleSetupControls = [] {
        rec("refresh");
        return false;
    };
    return l;
}

// Button 1 is the left button in Allegro. The type need not be a mouse event: WindowClose builds
// its close event here, since only the type matters there.
ALLEGRO_EVENT mouse(ALLEGRO_EVENT_TYPE type, int x = 100, int y = 60, unsigned button = 1) {
    ALLEGRO_EVENT ev{};
    ev.type = type;
    ev.mouse.x = x;
    ev.mouse.y = y;
    ev.mouse.button = button;
    return ev;
}

ALLEGRO_EVENT key(ALLEGRO_EVENT_TYPE type, int code) {
    ALLEGRO_EVENT ev{};
    ev.type = type;
    ev.keyboard.keycode = code;
    return ev;
}

// Gives a test the recorder links, an event queue and input without leftovers. The queue, its
// event source and emit() come from QueuedGameState, and openQueue() must be paired with
// closeQueue().
class StateMachine : public ::testing::Test, protected QueuedGameState {
  protected:
    // Allegro has to be initialised before SetUp opens an event queue, and once for the whole
    // suite is enough.
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
    void SetUp() override {
        // The table must be saved before it is replaced, or TearDown would put the recorders back.
        saved = GameState::links;
        GameState::links = recorders();
        openQueue();
        // With a scale of 2 the default event position of 100, 60 becomes 50, 30 in the scene.
        displayManager.scaleX = displayManager.scaleY = 2.0f;
        inputManager.setDefaultBindings();
        inputManager.mouse = MouseState();
        // Held keys matter between tests: a key still marked as held on the tally would not act as
        // a click.
        for (bool& k : inputManager.keyHeld)
            k = false;
        userState = UserState();
        creditsManager.running = false;
        mainEvent = mainEventClass();
        waitingForKey = false;
        rebindTarget = nullptr;
        for (bool& k : actionKeys)
            k = false;
        deckIsOpen = introRuns = overReconnect = false;
        ui.formStack.clear();
        // The options form is a real one because ESCAPE shows it. It starts hidden, so its visible
        // flag tells whether that happened.
        ui.forms[GS_IN_GAME_OPTIONS].setup(0, 0, 640, 360, GS_IN_GAME_OPTIONS, "Options");
        ui.forms[GS_IN_GAME_OPTIONS].visible = false;
        calls.clear();
    }
    void TearDown() override {
        GameState::links = saved;
        closeQueue();
        ui.forms[GS_IN_GAME_OPTIONS] = Form();
        ui.formStack.clear();
        // Rolling credits would take the next test's clicks.
        creditsManager.running = false;
        waitingForKey = false;
    }
    // Counts the waiting events by taking them all out and then emitting them again in the same
    // order, so the queue is as long afterwards as before.
    int pending() {
        int n = 0;
        ALLEGRO_EVENT ev;
        std::vector<ALLEGRO_EVENT> keep;
        while (al_get_next_event(queue, &ev))
            keep.push_back(ev), ++n;
        for (ALLEGRO_EVENT& e : keep)
            al_emit_user_event(&source, &e, nullptr);
        return n;
    }
    // Sends one event straight to dispatch(), past the queue and update(), and returns the
    // recorded words joined by spaces. An empty string means that no recorder was called. Whatever
    // state the event led to stays in gameState for the caller to check.
    std::string dispatched(int state, const ALLEGRO_EVENT& ev) {
        gameState.state = state;
        calls.clear();
        ::testing::internal::CaptureStdout();
        gameState.dispatch(ev);
        ::testing::internal::GetCapturedStdout();
        std::string out;
        for (const std::string& c : calls)
            out += (out.empty() ? "" : " ") + c;
        return out;
    }
    GameState::Links saved;
};
} // namespace

TEST_F(StateMachine, MouseAndKeysAreRoutedByState) {
    struct Case {
        int state;
        ALLEGRO_EVENT ev;
        const char* expect;
    };
    const ALLEGRO_EVENT axes = mouse(ALLEGRO_EVENT_MOUSE_AXES);
    const ALLEGRO_EVENT enter = mouse(ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY);
    const ALLEGRO_EVENT down = mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN);
    const ALLEGRO_EVENT up = mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP);
    const ALLEGRO_EVENT ch = key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_A);
    const ALLEGRO_EVENT kd = key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A);
    const ALLEGRO_EVENT space = key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE);
    // The rows run in order on one fixture and depend on it: space goes down twice without a
    // release, so the second row finds it held. A and D are the default bindings for left and
    // right, which is why they page through the gladiators.
    const Case cases[] = {
        {GS_LUDUS, axes, "ludusMove"},
        {GS_LUDUS, enter, "ludusMove"},
        {GS_BATTLE_TALLY, axes, "tallyScroll uiAxes"},
        {GS_BATTLE, axes, ""},
        {GS_MAIN_MENU, axes, "uiAxes"},
        {GS_ARMORY, axes, "uiAxes"},
        {GS_LUDUS, down, "ludusDown"},
        {GS_ARMORY, down, ""}, // no form open
        {GS_LUDUS, up, "ludusUp"},
        {GS_BATTLE, up, ""},
        {GS_BATTLE_TALLY, up, "uiUp uiClick tallyClick"},
        {GS_ARMORY, up, "uiUp uiClick"},
        {GS_LUDUS_INFOBOX, up, "hideInfo"},
        {GS_LUDUS, ch, "uiKey"},
        {GS_BATTLE, ch, "uiKey"},
        {GS_LUDUS_INFOBOX, kd, "hideInfo"},
        {GS_BATTLE_TALLY, space, "tallyClick"}, // a key pressed on the tally acts as a click
        {GS_BATTLE_TALLY, space, ""},           // but not again while it is held
        {GS_GLADIATOR_INFO, kd, "prevGlad"},
        {GS_GLADIATOR_INFO, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT), "nextGlad"},
        {GS_GLADIATOR_INFO, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D), "nextGlad"},
        {GS_ARMORY, kd, ""},
    };
    for (const Case& c : cases) {
        // The rows share one assertion, so the trace names the state and event type of a failing
        // one.
        SCOPED_TRACE("state " + std::to_string(c.state) + " event " + std::to_string(c.ev.type));
        EXPECT_EQ(dispatched(c.state, c.ev), c.expect);
    }
    // Every mouse event moves the pointer, in scene pixels.
    EXPECT_FLOAT_EQ(inputManager.mouse.sceneX, 50);
    EXPECT_FLOAT_EQ(inputManager.mouse.sceneY, 30);
    // An info box over the school is left by any click or key.
    dispatched(GS_LUDUS_INFOBOX, kd);
    EXPECT_EQ(gameState.state, GS_LUDUS);
    // A press goes to the newest open form.
    Form f;
    // The stack holds a bare pointer to this local form. TearDown clears the stack, so the pointer
    // is not left there for the next test.
    ui.formStack.push_back(&f);
    EXPECT_EQ(dispatched(GS_ARMORY, down), "formDown");
}

TEST_F(StateMachine, CreditsAndTheReconnectButtonTakeClicksFirst) {
    // The rolling credits swallow movement and presses, even in the school. Only the release is
    // passed on, as the click that may stop them.
    creditsManager.running = true;
    EXPECT_EQ(dispatched(GS_ARMORY, mouse(ALLEGRO_EVENT_MOUSE_AXES)), "");
    EXPECT_EQ(dispatched(GS_LUDUS, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN)), "");
    EXPECT_EQ(dispatched(GS_LUDUS, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "creditsStop");
    creditsManager.running = false;
    overReconnect = true;
    EXPECT_EQ(dispatched(GS_ARMORY, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "reconnect");
}

TEST_F(StateMachine, UpdateTakesExactlyOneEventPerPass) {
    // Three ticks and one pass must leave two. Draining the whole queue in one pass would leave
    // none.
    emit(ALLEGRO_EVENT_TIMER, 3);
    gameState.redraw = false;
    gameState.update();
    EXPECT_TRUE(gameState.redraw);
    EXPECT_EQ(pending(), 2);
    gameState.update();
    EXPECT_EQ(pending(), 1);
    // Nothing is taken in the exit state.
    gameState.state = GS_EXIT;
    gameState.update();
    EXPECT_EQ(pending(), 1);
}

TEST_F(StateMachine, UpdateRunsTheStateLogicAfterTheEvent) {
    struct Case {
        int state;
        const char* expect;
    };
    // The story comes first in each of these states. The tally still runs the battle's update, and
    // does so before its own.
    const Case cases[] = {
        {GS_LUDUS, "story ludusUpdate"},
        {GS_BATTLE, "story battleUpdate"},
        {GS_BATTLE_TALLY, "story battleUpdate tallyUpdate"},
        {GS_STORY_EVENT, "story storyScenery"},
        {GS_ARMORY, "story"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        gameState.state = c.state;
        emit(ALLEGRO_EVENT_TIMER);
        calls.clear();
        gameState.update();
        std::string out;
        for (const std::string& s : calls)
            out += (out.empty() ? "" : " ") + s;
        EXPECT_EQ(out, c.expect);
    }
    // The bot and the credits depend on their own flags and not on the state, so they run in the
    // main menu too.
    userState.twitchEnabled = true;
    creditsManager.running = true;
    gameState.state = GS_MAIN_MENU;
    emit(ALLEGRO_EVENT_TIMER);
    calls.clear();
    gameState.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"story", "bot", "creditsUpdate"}));
}

TEST_F(StateMachine, GameOverInTheSchoolEndsTheGameWithoutTakingAnEvent) {
    // This tick is the witness: it is still queued afterwards if update() turned back before
    // taking an event.
    emit(ALLEGRO_EVENT_TIMER);
    gameState.state = GS_LUDUS;
    gameState.gameOver = true;
    ::testing::internal::CaptureStdout();
    gameState.update();
    const std::string log = ::testing::internal::GetCapturedStdout();
    // The log prints the state as a number, so renumbering the states changes this text.
    EXPECT_NE(log.find(" state =7  and gameOver=1 so ending game now.\n"), std::string::npos);
    EXPECT_EQ(gameState.state, GS_MAIN_MENU);
    // The flag must go with the game it ended, or the next visit to the school would end at once.
    EXPECT_FALSE(gameState.gameOver);
    EXPECT_EQ(pending(), 1);
    // While the credits roll the game goes on.
    gameState.state = GS_LUDUS;
    gameState.gameOver = true;
    creditsManager.running = true;
    gameState.update();
    EXPECT_EQ(gameState.state, GS_LUDUS);
    EXPECT_EQ(pending(), 0);
}

TEST_F(StateMachine, RenderPacing) {
    struct Case {
        int state;
        bool redraw;
        int queued;
        bool due;
    };
    // A frame is due only when a redraw is wanted, the queue is empty and the game is not exiting.
    // One waiting event is enough to put it off.
    const Case cases[] = {
        {GS_MAIN_MENU, true, 0, true}, {GS_MAIN_MENU, false, 0, false}, {GS_MAIN_MENU, true, 1, false},
        {GS_LUDUS, true, 3, false},    {GS_EXIT, true, 0, false},
    };
    for (const Case& c : cases) {
        al_flush_event_queue(queue);
        emit(ALLEGRO_EVENT_TIMER, c.queued);
        gameState.state = c.state;
        gameState.redraw = c.redraw;
        EXPECT_EQ(gameState.frameDue(), c.due) << c.state << " " << c.redraw << " " << c.queued;
    }
    // A burst of ticks is worked off without drawing, and gives one frame.
    al_flush_event_queue(queue);
    gameState.state = GS_MAIN_MENU;
    gameState.redraw = false;
    emit(ALLEGRO_EVENT_TIMER, 3);
    int frames = 0;
    // The first two passes leave events behind, so no frame is due. The third empties the queue
    // and gives the single frame.
    for (int pass = 0; pass < 3; ++pass) {
        gameState.update();
        if (gameState.frameDue()) {
            ++frames;
            // Stands in for render(), which would clear the flag after drawing.
            gameState.redraw = false;
        }
    }
    EXPECT_EQ(frames, 1);
}

TEST_F(StateMachine, Escape) {
    struct Case {
        int state;
        bool deck;
        bool intro;
        const char* calls;
        int stateAfter;
        bool optionsShown;
    };
    // ESCAPE acts on release. An open deck takes it before the options can, and a running battle
    // intro blocks it. The main menu, the key settings and a load ignore it.
    const Case cases[] = {
        {GS_LUDUS, true, false, "deckClose", GS_LUDUS, false},
        {GS_LUDUS, false, false, "", GS_IN_GAME_OPTIONS, true},
        {GS_ARMORY, false, false, "", GS_IN_GAME_OPTIONS, true},
        {GS_BATTLE, false, false, "", GS_IN_GAME_OPTIONS, true},
        {GS_BATTLE, false, true, "", GS_BATTLE, false},
        {GS_MAIN_MENU, false, false, "", GS_MAIN_MENU, false},
        {GS_OPTIONS_CONFIG, false, false, "", GS_OPTIONS_CONFIG, false},
        {GS_LOAD_NEW_GAME, false, false, "", GS_LOAD_NEW_GAME, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // An earlier row may have opened the form, which would hide a failure in this one.
        ui.forms[GS_IN_GAME_OPTIONS].visible = false;
        deckIsOpen = c.deck;
        introRuns = c.intro;
        EXPECT_EQ(dispatched(c.state, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE)), c.calls);
        EXPECT_EQ(gameState.state, c.stateAfter);
        EXPECT_EQ(ui.forms[GS_IN_GAME_OPTIONS].visible, c.optionsShown);
    }
    // ESCAPE in the in-game options closes them and returns to where it was.
    ui.forms[GS_IN_GAME_OPTIONS].visible = false;
    deckIsOpen = introRuns = false;
    // The armory is used because a return to it must come from a remembered state. From the
    // school, a fixed fallback to the school would pass as well.
    gameState.state = GS_ARMORY;
    ::testing::internal::CaptureStdout();
    gameState.dispatch(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    // Both numbers are 49 because the line is printed after the state has changed.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "HIT ESCAPE - GS_IN_GAME_OPTIONS=49   state=49\n");
    gameState.dispatch(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    EXPECT_EQ(gameState.state, GS_ARMORY);
    // The options fade out from here; the state is back at once.
    const Form& options = ui.forms[GS_IN_GAME_OPTIONS];
    EXPECT_TRUE(!options.visible || options.fadingOut);
}

TEST_F(StateMachine, KeyRebindingTakesTheNextReleasedKeyAndIgnoresClicks) {
    // ESCAPE would otherwise close the options, and TAB has a use of its own in battle. While a
    // binding is awaited, both must be taken as plain keys, just like Q.
    for (int code : {ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_Q, ALLEGRO_KEY_TAB}) {
        SCOPED_TRACE(code);
        waitingForKey = true;
        // Points at the binding to overwrite. It has to be null again afterwards, so a later key
        // release cannot change the binding.
        rebindTarget = &inputManager.keyInput_Throw;
        EXPECT_EQ(dispatched(GS_OPTIONS_CONFIG, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN)), "");
        EXPECT_EQ(dispatched(GS_OPTIONS_CONFIG, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "");
        // The clicks must not even reach the mouse flags, or they could take effect once the
        // waiting is over.
        EXPECT_FALSE(inputManager.mouse.held[0]);
        EXPECT_FALSE(inputManager.mouse.released[0]);
        // The state differs from the one the clicks were sent in: the wait for a key comes before
        // the routing by state.
        EXPECT_EQ(dispatched(GS_IN_GAME_OPTIONS, key(ALLEGRO_EVENT_KEY_UP, code)), "optionsForm");
        EXPECT_EQ(inputManager.keyInput_Throw, code);
        EXPECT_FALSE(waitingForKey);
        EXPECT_EQ(rebindTarget, nullptr);
        EXPECT_EQ(gameState.state, GS_IN_GAME_OPTIONS) << "the ESCAPE went into the binding only";
    }
}

TEST_F(StateMachine, BattleKeysSetAndClearTheirFlags) {
    inputManager.keyInput_Roll = ALLEGRO_KEY_SPACE;
    // W, space and F are bound to up, roll and throw, and set flags 0, 9 and 11. Flag 8 belongs to
    // none of them and must stay clear.
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_W));
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE));
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_F));
    EXPECT_TRUE(actionKeys[0]);
    EXPECT_TRUE(actionKeys[9]);
    EXPECT_TRUE(actionKeys[11]);
    EXPECT_FALSE(actionKeys[8]);
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_W));
    EXPECT_FALSE(actionKeys[0]);
    EXPECT_TRUE(actionKeys[9]);
    // Outside a battle the keys set nothing, but a release clears the flag wherever it comes: a key
    // held as the fight ends and let go on the tally or in the school is not held at the next fight.
    dispatched(GS_LUDUS, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_S));
    EXPECT_FALSE(actionKeys[1]);
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A));
    dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D));
    EXPECT_TRUE(actionKeys[2] && actionKeys[3]);
    dispatched(GS_BATTLE_TALLY, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A));
    dispatched(GS_LUDUS, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_D));
    EXPECT_FALSE(actionKeys[2]);
    EXPECT_FALSE(actionKeys[3]);
    // TAB acts on release, and only in a battle.
    EXPECT_EQ(dispatched(GS_BATTLE, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_TAB)), "nextFighter");
    EXPECT_EQ(dispatched(GS_LUDUS, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_TAB)), "");
}

TEST_F(StateMachine, EventInputThatAcknowledgesAnOutcomeDoesNothingElse) {
    // The outcome's commands start a sub-event: the same key must not choose in it.
    mainEvent.displayingOutcome = true;
    mainEvent.eventActive = true;
    // The first key only acknowledges. The recorder then clears the outcome flag, so the next key
    // reaches the options.
    EXPECT_EQ(dispatched(GS_EVENT, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_1)), "ack");
    EXPECT_EQ(dispatched(GS_EVENT, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_2)), "option2");
    EXPECT_EQ(dispatched(GS_EVENT, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_4)), "option4");
    // The option keys end at 4, so 5 is ignored.
    EXPECT_EQ(dispatched(GS_EVENT, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_5)), "");
    mainEvent.displayingOutcome = true;
    EXPECT_EQ(dispatched(GS_EVENT, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "ack");
    EXPECT_EQ(dispatched(GS_EVENT, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "clickOption");
    // Without an active event, neither a click nor a number key may choose anything.
    mainEvent.eventActive = false;
    EXPECT_EQ(dispatched(GS_EVENT, mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP)), "");
    EXPECT_EQ(dispatched(GS_EVENT, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_1)), "");
}

TEST_F(StateMachine, ClocksAdvancePerState) {
    struct Case {
        int state;
        bool deck;
        float difficulty;
        int ludus;
        int battle;
    };
    // One 80 ms frame after the first.
    const Case cases[] = {
        {GS_LUDUS, false, 0.5f, 80, 0},      {GS_LUDUS, true, 0.0f, 20, 0},
        {GS_LUDUS, true, 1.0f, 80, 0},       {GS_LUDUS, true, 0.5f, 50, 0},
        {GS_LUDUS, true, 7.0f, 80, 0},       {GS_BATTLE, false, 0.5f, 0, 80},
        {GS_BATTLE_TALLY, false, 0.5f, 0, 80}, {GS_ARMORY, true, 0.0f, 0, 0},
        {GS_MAIN_MENU, false, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " deck " + std::to_string(c.deck));
        // A new GameState for each row, so no clock reading carries over from the row before.
        gameState = GameState();
        gameState.state = c.state;
        userState.difficulty = c.difficulty;
        // The first call only sets the starting point. The values are noted after it, so just the
        // 80 ms of the second call are measured.
        gameState.advanceClocks(5000, c.deck);
        const int ludusBefore = gameState.ludusTime;
        const int battleBefore = gameState.battleTime;
        gameState.advanceClocks(5080, c.deck);
        EXPECT_EQ(gameState.gameTime, 5080u);
        EXPECT_EQ(gameState.prevGameTime, 5000u);
        EXPECT_EQ(gameState.frameDelta, 80);
        EXPECT_EQ(gameState.ludusDelta, c.ludus);
        EXPECT_EQ(gameState.ludusTime - ludusBefore, c.ludus);
        EXPECT_EQ(gameState.battleTime - battleBefore, c.battle);
    }
}

TEST_F(StateMachine, ALongFrameAdvancesTheSchoolByOneStepOnly) {
    // On a stalled or busy machine the school slows down rather than skipping
    // the part of a day that was never drawn; battles keep the real time.
    gameState.state = GS_LUDUS;
    gameState.advanceClocks(1000, false);
    const int before = gameState.ludusTime;
    gameState.advanceClocks(4000, false);
    // The frame itself reports the full 3000 ms. Only the school's share of it is capped.
    EXPECT_EQ(gameState.frameDelta, 3000);
    EXPECT_EQ(gameState.ludusDelta, GameState::MAX_LUDUS_STEP_MS);
    EXPECT_EQ(gameState.ludusTime - before, GameState::MAX_LUDUS_STEP_MS);
    gameState.state = GS_BATTLE;
    const int battleBefore = gameState.battleTime;
    // From 4000 to 6000 is 2000 ms, and the battle gets all of it.
    gameState.advanceClocks(6000, false);
    EXPECT_EQ(gameState.battleTime - battleBefore, 2000);
}

TEST_F(StateMachine, ABattleSetupRefreshRetriesEveryHalfSecond) {
    // Static, so that the lambda below can read it without a capture and still convert to a plain
    // function pointer.
    static std::uint64_t now;
    now = gameClock.start + gameClock.last + 10000;
    const auto savedReading = SuperClock::reading;
    SuperClock::reading = [] { return now; };
    gameState.state = GS_BATTLE_SETUP;
    gameState.battleSetupRefreshAt = 1; // long past
    emit(ALLEGRO_EVENT_TIMER);
    gameState.update();
    // The fixture does not restore the clock, so this test must do it itself, right after the one
    // update that needs the faked time.
    SuperClock::reading = savedReading;
    // Searches for the word instead of comparing the whole list, because update() records the
    // story as well.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "refresh"), calls.end());
    // The next try is counted from the current time and not from the long past due time. A late
    // refresh therefore runs once and does not try to catch up.
    EXPECT_EQ(gameState.battleSetupRefreshAt, gameState.gameTime + 500u);
}

TEST_F(StateMachine, WindowClose) {
    gameState.state = GS_ARMORY;
    ::testing::internal::CaptureStdout();
    gameState.dispatch(mouse(ALLEGRO_EVENT_DISPLAY_CLOSE));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(gameState.running);
    EXPECT_EQ(gameState.state, GS_EXIT);
}

TEST_F(StateMachine, ALoadKeepsEscapeAndCloseUntilItHasEnded) {
    gameState.state = GS_LOAD_NEW_GAME;
    // A mark to recognise later: it must be back at 0 once the close has ended the game.
    gameState.ludusTime = 77;
    emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
    gameState.update(); // as pumpload does, mid-load
    // The close has been taken from the queue but must not act yet, because leaving now would
    // break off the load halfway.
    EXPECT_TRUE(gameState.running);
    EXPECT_EQ(gameState.state, GS_LOAD_NEW_GAME);
    dispatched(GS_LOAD_NEW_GAME, key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    EXPECT_EQ(gameState.state, GS_LOAD_NEW_GAME);
    EXPECT_FALSE(ui.forms[GS_IN_GAME_OPTIONS].visible);
    // The load ends in the school; the next pass honours the close.
    gameState.state = GS_LUDUS;
    // The close is no longer in the queue, so this pass gets an ordinary tick. Leaving here shows
    // that the close was remembered.
    emit(ALLEGRO_EVENT_TIMER);
    ::testing::internal::CaptureStdout();
    gameState.update();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(gameState.running);
    EXPECT_EQ(gameState.state, GS_EXIT);
    EXPECT_EQ(gameState.ludusTime, 0);
}

TEST_F(StateMachine, PumploadOutsideTheLoadOnlyLogs) {
    gameState.state = GS_LUDUS;
    emit(ALLEGRO_EVENT_TIMER);
    ::testing::internal::CaptureStdout();
    pumpload("Loading...");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " pumpload() ERROR state:7  GS_LOAD_NEW_GAME=6  so not pumping load!\n");
    // Outside a load the call must neither move the bar nor take the queued tick, which still
    // belongs to the running state.
    EXPECT_EQ(gameState.loadStep, 0);
    EXPECT_EQ(pending(), 1);
}

// sceneFor() is static and works from its arguments alone, so this test needs no fixture, queue or
// display.
TEST(Scenes, EachStateDrawsItsScene) {
    struct Case {
        int state;
        bool credits, ludus, battle;
        SceneKind scene;
    };
    // Some states need more than their own number. The in-game options show what lies beneath
    // them, with a battle going before the school, and nothing if neither exists. The main menu
    // shows the school only while the credits roll and a school exists. The loading states and the
    // gladiator selection draw no scene even when there is a school.
    const Case cases[] = {
        {GS_MAIN_MENU, false, false, false, SCENE_NONE},
        {GS_LOAD_NEW_GAME, false, true, false, SCENE_NONE},
        {GS_LUDUS, false, true, false, SCENE_LUDUS},
        {GS_EVENT, false, true, false, SCENE_LUDUS},
        {GS_EVENT_LOADING, false, true, false, SCENE_NONE},
        {GS_BATTLE_SETUP, false, true, false, SCENE_LUDUS},
        {GS_VINTNER_INFO, false, true, false, SCENE_LUDUS},
        {GS_SELECT_GLADIATORS, false, true, false, SCENE_NONE},
        {GS_BATTLE, false, true, true, SCENE_BATTLE},
        {GS_BATTLE_TALLY, false, true, true, SCENE_TALLY},
        {GS_IN_GAME_OPTIONS, false, true, false, SCENE_LUDUS},
        {GS_IN_GAME_OPTIONS, false, true, true, SCENE_BATTLE},
        {GS_IN_GAME_OPTIONS, false, false, false, SCENE_NONE},
        {GS_STORY_EVENT, false, true, false, SCENE_LUDUS},
        {GS_MAIN_MENU, true, true, false, SCENE_LUDUS},
        {GS_MAIN_MENU, true, false, false, SCENE_NONE},
        {GS_GLADIATOR_APPEAL, false, true, false, SCENE_LUDUS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameState::sceneFor(c.state, c.credits, c.ludus, c.battle), c.scene) << c.state;
}
