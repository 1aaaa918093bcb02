// Input on the battle tally as the game takes it: each event goes through the
// game's own queue and one pass of its loop, which dispatches it and then
// updates the share panels, the way the running game does.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "app/GameState.h"
#include "battle/BattleTally.h"
#include "battle/TallyEntry.h"
#include "online/ReplayManager.h"
#include "shell/DisplayManager.h"
#include "shell/GameStateId.h"
#include "shell/InputManager.h"
#include "shell/UserState.h"
#include "support/QueuedGameState.h"
#include "ui/StatusWidget.h"

namespace {

class TallyInput : public ::testing::Test, protected QueuedGameState {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
    void SetUp() override {
        saved = GameState::links;
        // The story, the arena under the tally and the tally's own frame are not
        // what is looked at; the dispatch, the tally's click and the panels are real.
        GameState::links.updateStory = [] {};
        GameState::links.battleUpdate = [] {
            if (gameState.state == GS_BATTLE && fightEnds) gameState.state = GS_BATTLE_TALLY;
        };
        GameState::links.tallyUpdate = [] {};
        openQueue();
        displayManager.scaleX = displayManager.scaleY = 2.0f;
        inputManager = InputManager();
        inputManager.setDefaultBindings();
        userState = UserState();
        userState.twitchEnabled = false;
        userState.twitterReplaysEnabled = true;
        replayManager.twitterShare = replayManager.facebookShare = false;
        // The two share tabs, where a new game puts them.
        twitterWidget.setup(0, 150, 34, -1, "Tweet Instant Replay", al_map_rgb(51, 204, 255));
        facebookWidget.setup(34, 150, 68, -1, "Share Instant Replay", al_map_rgb(79, 81, 147));
        twitterWidget.show();
        facebookWidget.show();
        // A surrendered man's fate is being decided.
        battle_tally.reset();
        battle_tally.currentColumn = 3;
        battle_tally.columns[3].entries.emplace_back();
        battle_tally.columns[3].revealed = 1;
        gameState.state = GS_BATTLE_TALLY;
        fightEnds = false;
        // The last motion the game saw left the pointer in the middle of the scene.
        pass(mouse(ALLEGRO_EVENT_MOUSE_AXES, 320, 180));
    }
    void TearDown() override {
        battle_tally.reset();
        for (StatusWidget* w : {&twitterWidget, &facebookWidget})
            w->exists = w->visible = w->fadingIn = w->fadingOut = false;
        replayManager.twitterShare = replayManager.facebookShare = false;
        GameState::links = saved;
        closeQueue();
    }
    static ALLEGRO_EVENT mouse(ALLEGRO_EVENT_TYPE type, int sceneX, int sceneY) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.mouse.x = sceneX * 2;
        ev.mouse.y = sceneY * 2;
        ev.mouse.button = 1;
        return ev;
    }
    static ALLEGRO_EVENT key(ALLEGRO_EVENT_TYPE type, int code, bool repeat = false) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.keyboard.keycode = code;
        ev.keyboard.repeat = repeat;
        return ev;
    }
    // One event through the queue and one pass of the game loop; returns the log.
    std::string pass(ALLEGRO_EVENT ev) {
        al_emit_user_event(&source, &ev, nullptr);
        ::testing::internal::CaptureStdout();
        gameState.update();
        return ::testing::internal::GetCapturedStdout();
    }
    // A press and a release at one scene point, and no motion before them.
    std::string click(int sceneX, int sceneY) {
        std::string log = pass(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, sceneX, sceneY));
        return log + pass(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, sceneX, sceneY));
    }
    static float meter() { return battle_tally.columns[3].entries[0].clickMeter; }

    GameState::Links saved;
    static inline bool fightEnds = false;
};

} // namespace

TEST_F(TallyInput, AShareTabTakesAClickThatNoMotionLedTo) {
    const struct {
        int x, y;
        const char* line;
        std::atomic<bool> ReplayManager::*share;
    } tabs[] = {
        {17, 17, " click was on twitter widget.\n", &ReplayManager::twitterShare},
        {17, 51, " click was on facebookWidget widget.\n", &ReplayManager::facebookShare},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.line);
        replayManager.twitterShare = replayManager.facebookShare = false;
        inputManager.mouse.sceneX = 320;
        inputManager.mouse.sceneY = 180;
        const std::string log = click(tab.x, tab.y);
        EXPECT_NE(log.find(tab.line), std::string::npos) << log;
        EXPECT_TRUE(replayManager.*tab.share);
        // A click on a tab does nothing else: the fate meter does not move.
        EXPECT_FLOAT_EQ(meter(), 0.0f);
        EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    }
    // Away from the tabs, the click is the player's click for the surrendered man.
    const std::string log = click(320, 300);
    EXPECT_EQ(log.find(" click was on"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(meter(), 0.1f);
    ASSERT_FALSE(HasFailure()) << "a missed tab on the revealed tally would leave it";
    // Once all is revealed, a click on a tab still shares and keeps the tally.
    battle_tally.currentColumn = TALLY_COLUMNS - 1;
    replayManager.facebookShare = false;
    const std::string last = click(17, 51);
    EXPECT_NE(last.find(" click was on facebookWidget widget.\n"), std::string::npos) << last;
    EXPECT_TRUE(replayManager.facebookShare);
    EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    EXPECT_EQ(last.find("GameState::cleanupBattle()"), std::string::npos);
}

TEST_F(TallyInput, AKeyPressedOnTheTallyActsAsAClickAndOneHeldFromTheFightDoesNot) {
    // K goes down in the fight and stays down as the fight ends.
    gameState.state = GS_BATTLE;
    pass(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_K));
    fightEnds = true;
    pass(key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_K, true));
    ASSERT_EQ(gameState.state, GS_BATTLE_TALLY);
    // Its repeats, as characters or as presses, do not reach the tally.
    pass(key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_K, true));
    pass(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_K));
    EXPECT_FLOAT_EQ(meter(), 0.0f);
    // A new press of another key is a click for the surrendered man.
    pass(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_J));
    EXPECT_FLOAT_EQ(meter(), 0.1f);
    // Let go and pressed again, K counts too.
    pass(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_K));
    pass(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_K));
    EXPECT_FLOAT_EQ(meter(), 0.2f);
    // With the pointer resting on a tab, a key press shares as a click there would.
    pass(mouse(ALLEGRO_EVENT_MOUSE_AXES, 17, 51));
    pass(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_J));
    const std::string log = pass(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_J));
    EXPECT_NE(log.find(" click was on facebookWidget widget.\n"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(meter(), 0.2f);
}
