/*
 * Drives the handlers behind the options and training screens by widget key, then checks the
 * places where an effect shows: the global userState, the widgets in ui.forms, and live objects
 * such as staff, a gladiator or the sound manager. A test sets up the globals, calls
 * valueChangedHandler or checkboxHandler, and reads the result back. The button tests add a
 * scratch folder so that opening, accepting and cancelling go through a real save and load. These
 * globals outlive a test, so the fixture rebuilds the forms and settings before each one and
 * clears the forms and pointers after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "shell/InputManager.h"
#include "ludus/OptionHandlers.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace fs = std::filesystem;

namespace {

// The boxes go onto the form unticked, so a tick seen in a test was put there by the code under
// test.
const int CHECKS[] = {CHECK_OPTIONS_FULLSCREEN,
                      CHECK_OPTIONS_TWITCH_ENABLED,
                      CHECK_OPTIONS_TWITCH_CHAT_NAMES,
                      CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY,
                      CHECK_OPTIONS_TWITCH_CHAT_EVENTS,
                      CHECK_OPTIONS_TWITCH_CHAT_CHEERING,
                      CHECK_OPTIONS_SHARING_WIDGET_ENABLED,
                      CHECK_OPTIONS_AIM_HELPER,
                      CHECK_OPTIONS_TEAM_HELPER};
const int SLIDERS[] = {
    HSCROLL_OPTIONS_TWITCH_DELAY, HSCROLL_OPTIONS_DIFFICULTY, HSCROLL_CROWD_VOL,         HSCROLL_MUSIC_VOL,
    HSCROLL_EFFECTS_VOL,          HSCROLL_WEAPONS_VOL,        HSCROLL_OPTIONS_MASTER_VOL};
// Six sliders, but only five share the unit: stamina sits among them so that a test can see it
// left alone.
const int TRAINING[] = {HSCROLL_DOCTORE_STRENGTH, HSCROLL_DOCTORE_AGILITY, HSCROLL_DOCTORE_ATTACK,
                        HSCROLL_DOCTORE_DEFENSE,  HSCROLL_DOCTORE_STAMINA, HSCROLL_DOCTORE_REST};

// Builds cut-down options and gladiator forms that hold just the widgets the tests look at.
// Widgets are found by key; their positions only keep them apart.
class OptionHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh state drops whatever settings the test before left. Replay support is then
        // switched on, because the sharing box can only be enabled with it.
        userState = UserState();
        userState.replaysSupported = true;
        inputManager.setDefaultBindings();
        Form& f = options();
        f.setup(0, 0, 640, 360, GS_OPTIONS_CONFIG, "Options");
        int y = 0;
        // The comma joins push_back and the step of y into one statement, so both belong to the
        // loop without braces. Widgets are 10 high and 12 apart, which leaves a gap of 2.
        for (int key : CHECKS)
            f.items.push_back(new MI_Checkbox(10, y, 30, y + 10, "", key, false)), y += 12;
        for (int key : SLIDERS)
            f.items.push_back(new MI_HScroll(100, y, 300, y + 10, "", 0.0f, key)), y += 12;
        f.items.push_back(new MI_TextBox(10, y, 200, y + 12, "", TXT_OPTIONS_TWITCH_CHANNEL_NAME, 25));
        f.items.push_back(new MI_Label(10, y + 20, 200, y + 30, "", LBL_OPTIONS_TWICH_DELAY));
        f.items.push_back(new MI_Label(10, y + 40, 200, y + 50, "", LBL_OPTIONS_DIFFICULTY));
        Form& g = ui.forms[GS_GLADIATOR_INFO];
        g.setup(0, 0, 640, 360, GS_GLADIATOR_INFO, "");
        y = 0;
        // Starting at 0.2 makes the five sharing sliders add up to 1 before anything is moved.
        for (int key : TRAINING)
            g.items.push_back(new MI_HScroll(100, y, 300, y + 10, "", 0.2f, key)), y += 12;
    }
    void TearDown() override {
        // cleanup comes before the overwrite, because the form holds the only lasting pointers to
        // items made with new.
        for (int s : {GS_OPTIONS_CONFIG, GS_GLADIATOR_INFO}) {
            ui.forms[s].cleanup();
            ui.forms[s] = Form();
        }
        // The stack holds pointers to forms, so a screen opened by one test would otherwise still
        // be on it in the next.
        ui.formStack.clear();
        // A test may put the addresses of its own local actors here, and those objects are gone
        // once its body ends. The slots are reset, not deleted, since nothing here owns the
        // actors.
        for (Actor*& a : actors)
            a = nullptr;
        // This too may point to a local of the finished test.
        ludus.selectedGladiator = nullptr;
    }
    static Form& options() { return ui.forms[GS_OPTIONS_CONFIG]; }
    static MenuItem* item(int key) { return options().getItemByKey(key); }
    static float val(int key) { return options().getValByKey(key); }
    // Runs fn with stdout captured and returns what it printed, so callers can check the log or
    // drop it. The parameter is a plain function pointer, so a lambda passed here cannot capture
    // anything. GoogleTest allows one stdout capture at a time, so fn must not start its own.
    static std::string quiet(void (*fn)()) {
        ::testing::internal::CaptureStdout();
        fn();
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(OptionHandlersTest, VoteDelayAndDifficultyLabels) {
    // The label reads 20 + 100 * value seconds, with the value held to 0..1: 0.5 gives 70, while
    // 1.5 stops at 120 and -1 at 20.
    const std::pair<float, const char*> delays[] = {{0.0f, "20 seconds"},
                                                    {0.5f, "70 seconds"},
                                                    {1.0f, "120 seconds"},
                                                    {1.5f, "120 seconds"},
                                                    {-1.0f, "20 seconds"}};
    // Five levels, each 0.2 wide, with the lower edge belonging to the higher level: 0.19 is still
    // Easy and 0.2 is already Mild. The last one takes in 1.0 as well.
    const std::pair<float, const char*> levels[] = {{0.0f, "Easy"},      {0.19f, "Easy"},    {0.2f, "Mild"},
                                                    {0.4f, "Normal"},    {0.6f, "Hard"},     {0.79f, "Hard"},
                                                    {0.8f, "Pro Gamer"}, {1.0f, "Pro Gamer"}};
    userState.twitchEnabled = true;
    for (auto [delay, text] : delays) {
        valueChangedHandler(HSCROLL_OPTIONS_TWITCH_DELAY, delay);
        // Only the label is held to the range. The setting keeps the slider's raw value, so 1.5 is
        // stored as 1.5 even though the text says 120 seconds.
        EXPECT_EQ(userState.twitchDelay, delay);
        EXPECT_EQ(options().getTxtByKey(LBL_OPTIONS_TWICH_DELAY), text) << delay;
    }
    for (auto [level, name] : levels) {
        valueChangedHandler(HSCROLL_OPTIONS_DIFFICULTY, level);
        EXPECT_EQ(userState.difficulty, level);
        EXPECT_EQ(options().getTxtByKey(LBL_OPTIONS_DIFFICULTY), name) << level;
    }
}

TEST_F(OptionHandlersTest, ChatItemsFollowTheBotSwitchWithoutLosingTheirSettings) {
    // Every setting starts on, so one that the switch wrongly cleared would show up as false
    // further down.
    userState.use_twitch_chat = true;
    userState.use_twitch_chat_subs = true;
    userState.use_twitch_chat_for_events = true;
    userState.use_twitch_chat_for_cheering = true;
    userState.twitterReplaysEnabled = true;
    userState.twitch_channel = "arena_fans";
    const int chat[] = {CHECK_OPTIONS_TWITCH_CHAT_NAMES, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY,
                        CHECK_OPTIONS_TWITCH_CHAT_EVENTS, CHECK_OPTIONS_TWITCH_CHAT_CHEERING};

    // Off greys out the chat widgets and shows them empty or unticked. That is display only: the
    // settings behind them must survive, or turning the bot back on could not restore them.
    checkboxHandler(CHECK_OPTIONS_TWITCH_ENABLED, false);
    for (int key : chat) {
        EXPECT_FALSE(item(key)->enabled) << key;
        EXPECT_EQ(val(key), 0.0f) << key;
    }
    EXPECT_FALSE(item(TXT_OPTIONS_TWITCH_CHANNEL_NAME)->enabled);
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "");
    EXPECT_FALSE(item(HSCROLL_OPTIONS_TWITCH_DELAY)->enabled);
    EXPECT_FALSE(item(LBL_OPTIONS_TWICH_DELAY)->enabled);
    EXPECT_TRUE(userState.use_twitch_chat && userState.use_twitch_chat_subs &&
                userState.use_twitch_chat_for_events && userState.use_twitch_chat_for_cheering);
    EXPECT_EQ(userState.twitch_channel, "arena_fans");
    // Sharing and the bot exclude each other on screen, so with the bot off the sharing box is
    // live and shows its stored setting.
    EXPECT_TRUE(item(CHECK_OPTIONS_SHARING_WIDGET_ENABLED)->enabled);
    EXPECT_EQ(val(CHECK_OPTIONS_SHARING_WIDGET_ENABLED), 1.0f);

    // Nothing is set again before this call, so the ticks and the channel name that return must
    // come from the settings kept in userState.
    checkboxHandler(CHECK_OPTIONS_TWITCH_ENABLED, true);
    for (int key : chat) {
        EXPECT_TRUE(item(key)->enabled) << key;
        EXPECT_EQ(val(key), 1.0f) << key;
    }
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "arena_fans");
    // With the bot on, sharing is shown off but keeps its setting.
    EXPECT_FALSE(item(CHECK_OPTIONS_SHARING_WIDGET_ENABLED)->enabled);
    EXPECT_EQ(val(CHECK_OPTIONS_SHARING_WIDGET_ENABLED), 0.0f);
    EXPECT_TRUE(userState.twitterReplaysEnabled);
    // Subscribers only makes sense only while chat names are used.
    checkboxHandler(CHECK_OPTIONS_TWITCH_CHAT_NAMES, false);
    // Second level of the same rule: the box is disabled and shown off by its parent box, while
    // its own setting stays on.
    EXPECT_FALSE(item(CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY)->enabled);
    EXPECT_EQ(val(CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY), 0.0f);
    EXPECT_TRUE(userState.use_twitch_chat_subs);

    // A machine without replay support clears the setting itself.
    userState.replaysSupported = false;
    // Switching the bot off enabled the sharing box earlier in this test, so here only the missing
    // replay support can keep it disabled.
    checkboxHandler(CHECK_OPTIONS_TWITCH_ENABLED, false);
    EXPECT_FALSE(item(CHECK_OPTIONS_SHARING_WIDGET_ENABLED)->enabled);
    EXPECT_FALSE(userState.twitterReplaysEnabled);
}

TEST_F(OptionHandlersTest, CheckBoxesWriteTheirSettings) {
    struct Case {
        int key;
        // A pointer to member lets one loop check a different setting for each key.
        bool UserState::*setting;
    };
    const Case cases[] = {
        {CHECK_OPTIONS_TWITCH_CHAT_EVENTS, &UserState::use_twitch_chat_for_events},
        {CHECK_OPTIONS_TWITCH_CHAT_CHEERING, &UserState::use_twitch_chat_for_cheering},
        {CHECK_OPTIONS_AIM_HELPER, &UserState::useAimHelper},
        {CHECK_OPTIONS_TEAM_HELPER, &UserState::useTeamHelper},
        {CHECK_OPTIONS_FULLSCREEN, &UserState::fullscreen},
        {CHECK_OPTIONS_SHARING_WIDGET_ENABLED, &UserState::facebookReplaysEnabled},
    };
    // The bot is on so that the chat boxes are live. The sharing box is then shown off, yet its
    // handler must still write the setting.
    userState.twitchEnabled = true;
    for (const Case& c : cases) {
        // Both values are tried, so whatever a setting starts as, at least one call has to change
        // it.
        for (bool on : {true, false}) {
            checkboxHandler(c.key, on);
            EXPECT_EQ(userState.*c.setting, on) << c.key;
        }
    }
    // The loop left this setting off, so a shown value of 1 means the form was refreshed by this
    // call.
    checkboxHandler(CHECK_OPTIONS_AIM_HELPER, true);
    EXPECT_EQ(val(CHECK_OPTIONS_AIM_HELPER), 1.0f);
}

// The staff switches must pass two gates: the actor slot must be filled, and the actor in it must
// be active. The test opens them one at a time.
TEST_F(OptionHandlersTest, StaffSwitchesReachOnlyStaffAtWork) {
    ActorDoctore doctore;
    ActorFaber faber;
    ::testing::internal::CaptureStdout();
    checkboxHandler(CHECK_DOCTORE_AUTOTRAINING, true); // nobody employed: only the log line
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " doctore autotraining:1\n");

    actors[ACTOR_DOCTORE] = &doctore;
    actors[ACTOR_FABER] = &faber;
    checkboxHandler(CHECK_DOCTORE_AUTOTRAINING, true);
    checkboxHandler(CHECK_FABER_AUTO_REPAIR, true);
    // The slots are filled but nobody is active yet, so both calls above must have changed
    // nothing.
    EXPECT_FALSE(doctore.autoTraining);
    EXPECT_FALSE(faber.autoRepair);
    doctore.activate();
    faber.activate();
    checkboxHandler(CHECK_DOCTORE_AUTOTRAINING, true);
    checkboxHandler(CHECK_FABER_AUTO_REPAIR, true);
    checkboxHandler(CHECK_FABER_AUTO_UPGRADE, true);
    EXPECT_TRUE(doctore.autoTraining);
    EXPECT_TRUE(faber.autoRepair && faber.autoUpgrade);
}

// Moving one slider to v leaves 1 - v, which the other four share equally. Strength at 0.4 leaves
// 0.6, or 0.15 each; rest at 0 leaves 0.25 each; attack at 1 leaves nothing.
TEST_F(OptionHandlersTest, TrainingSlidersShareOneUnit) {
    struct Case {
        int moved;
        float to;
        float others;
    };
    const Case cases[] = {
        {HSCROLL_DOCTORE_STRENGTH, 0.4f, 0.15f},
        {HSCROLL_DOCTORE_REST, 0.0f, 0.25f},
        {HSCROLL_DOCTORE_ATTACK, 1.0f, 0.0f},
    };
    Form& g = ui.forms[GS_GLADIATOR_INFO];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        // Back to an even split, so that no case depends on the one before.
        for (int key : TRAINING)
            g.setValByKey(key, 0.2f);
        // The slider holds its new value before the handler is told of it, so form and argument
        // agree.
        g.setValByKey(c.moved, c.to);
        valueChangedHandler(c.moved, c.to);
        float sum = 0;
        for (int key : TRAINING) {
            if (key == HSCROLL_DOCTORE_STAMINA) {
                EXPECT_FLOAT_EQ(g.getValByKey(key), 0.2f); // not one of the five
                continue;
            }
            sum += g.getValByKey(key);
            if (key != c.moved) EXPECT_NEAR(g.getValByKey(key), c.others, 1e-6);
        }
        // The tolerance is there because the five floats are rounded one by one and their sum need
        // not be exactly 1.
        EXPECT_NEAR(sum, 1.0f, 1e-5);
    }

    // A gladiator chosen on the screen takes the weights as set by hand.
    Gladiator glad;
    ludus.selectedGladiator = &glad;
    valueChangedHandler(HSCROLL_DOCTORE_STRENGTH, 0.2f);
    EXPECT_FALSE(glad.trainingSetByHand); // not set up yet
    glad.active = glad.setupDone = true;
    // Defense at 0.6 leaves 0.4 for four sliders, hence the 0.1 expected for strength and rest
    // below. The sliders on screen and the gladiator's own weights must end up the same.
    for (int key : TRAINING)
        g.setValByKey(key, 0.2f);
    g.setValByKey(HSCROLL_DOCTORE_DEFENSE, 0.6f);
    valueChangedHandler(HSCROLL_DOCTORE_DEFENSE, 0.6f);
    EXPECT_TRUE(glad.trainingSetByHand);
    // New weights also mark the schedule as out of date.
    EXPECT_TRUE(glad.scheduleDirty);
    EXPECT_NEAR(glad.trainDefense, 0.6f, 1e-6);
    EXPECT_NEAR(glad.trainStrength, 0.1f, 1e-6);
    EXPECT_NEAR(glad.trainRest, 0.1f, 1e-6);
}

TEST_F(OptionHandlersTest, VolumesReachTheSoundSystemAtOnce) {
    AudioPath = VELMOR_GAME_DIR "audio/";
    // The output is chosen before setup, which starts the engine. If setup fails the test stops,
    // since the checks on a playing loop need a working engine.
    soundManager.output = SoundEngine::Output::Silent;
    ASSERT_TRUE(soundManager.setup());
    struct Case {
        int key;
        float UserState::*setting;
        float SoundManager::*volume;
        // Fixed share of this channel. The level that reaches the sound manager is mix * slider *
        // master, so music at 0.5 gives 0.3 * 0.5 * master.
        float mix;
    };
    const Case cases[] = {
        {HSCROLL_MUSIC_VOL, &UserState::music_vol, &SoundManager::vol_music, 0.3f},
        {HSCROLL_WEAPONS_VOL, &UserState::volWeapons, &SoundManager::vol_weapons, 0.7f},
        {HSCROLL_EFFECTS_VOL, &UserState::effects_vol, &SoundManager::vol_ui, 0.75f},
        {HSCROLL_CROWD_VOL, &UserState::crowd_vol, &SoundManager::vol_crowd, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        valueChangedHandler(c.key, 0.5f);
        EXPECT_EQ(userState.*c.setting, 0.5f);
        EXPECT_NEAR(soundManager.*c.volume, c.mix * 0.5f * userState.volMaster, 1e-6);
    }
    // Moving the master slider must recompute the channels too: music goes to 0.3 * 0.5 * 0.25 =
    // 0.0375 without its own slider being touched.
    valueChangedHandler(HSCROLL_OPTIONS_MASTER_VOL, 0.25f);
    EXPECT_EQ(userState.volMaster, 0.25f);
    EXPECT_NEAR(soundManager.vol_music, 0.3f * 0.5f * 0.25f, 1e-6);
    // A playing loop follows at once.
    soundManager.startMainMenuMusic();
    valueChangedHandler(HSCROLL_MUSIC_VOL, 1.0f);
    // -1 is no valid volume, so a query that wrote nothing would fail the check. The expected
    // level is 0.075.
    float v = -1;
    soundManager.engine.volume(soundManager.menuMusic.instance, &v);
    EXPECT_NEAR(v, 0.3f * 1.0f * 0.25f, 1e-6);
    soundManager.cleanup();
}

// Adds a private folder for the user data, so that settings can be saved and loaded for real
// without touching the player's own.
class OptionsButtonsTest : public OptionHandlersTest {
  protected:
    void SetUp() override {
        OptionHandlersTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder.
        // Leftovers under the same id are removed first, so that no old settings file is loaded.
        root = fs::temp_directory_path() / ("velmor_options_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        USER_DATA_PATH = UserPath_W = root.string() + "/";
        ResourcesPath = root.string() + "/";
    }
    void TearDown() override {
        // Leaves the folder, in case the working directory lies inside it, before it is deleted.
        // The base class cleans up last, in the reverse order of SetUp.
        chdir("/");
        fs::remove_all(root);
        OptionHandlersTest::TearDown();
    }
    fs::path root;
};

// The player empties the channel box and types a name. (Setting a text box's
// text by key adds to what it holds, so the box is emptied first.)
void typeChannel(const std::string& name) {
    Form& f = ui.forms[GS_OPTIONS_CONFIG];
    // The cast gives null both for a missing key and for a widget of another type. ASSERT_NE
    // returns from the function it stands in, which is why this one must return void.
    auto* box = dynamic_cast<MI_TextBox*>(f.getItemByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME));
    ASSERT_NE(box, nullptr);
    box->replaceText("");
    f.setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, name);
}

// Follows one channel name through cancel, accept, refusal and the chat being switched off. The
// steps build on each other: what one accept saves is what later loads must find.
TEST_F(OptionsButtonsTest, CancelBringsBackTheSavedChannelAndAcceptKeepsTheTypedOne) {
    userState.twitchEnabled = true;
    userState.twitch_channel = "saved_chan";
    userState.music_vol = 0.4f;
    quiet([] { userState.saveSettings(); });
    quiet(openOptions);
    EXPECT_EQ(ui.formStack.back(), &options());
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "saved_chan");

    // Typed but not accepted: the channel and the volume go back to what was saved.
    typeChannel("typed_chan");
    valueChangedHandler(HSCROLL_MUSIC_VOL, 0.9f);
    checkboxHandler(CHECK_OPTIONS_AIM_HELPER, false); // refreshes the form, taking the typed name
    EXPECT_EQ(userState.twitch_channel, "typed_chan");
    // Cancel must undo more than the text box: the volume and the aim helper were also changed
    // after the save.
    const std::string log = quiet(optionsCancel);
    EXPECT_NE(log.find("GS_OPTIONS_CONFIG hidden - settings cancelled - resuming to - "), std::string::npos);
    EXPECT_EQ(userState.twitch_channel, "saved_chan");
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "saved_chan");
    EXPECT_FLOAT_EQ(userState.music_vol, 0.4f);
    EXPECT_TRUE(userState.useAimHelper);

    // Accepted: the typed channel is saved, in lower case as the chat servers
    // keep it (it was once dropped for its capitals, without a word).
    typeChannel("New_Chan");
    quiet(optionsAccept);
    // The copy in memory is wiped first, so the name found afterwards can only have come from the
    // saved file.
    userState.twitch_channel.clear();
    quiet([] { userState.loadSettings(); });
    EXPECT_EQ(userState.twitch_channel, "new_chan");
    // A name that cannot be a channel is refused with a word to the player:
    // the options stay open with what was typed, and nothing is saved.
    quiet(openOptions);
    typeChannel("no spaces; allowed");
    // Cleared so that the notice found below belongs to this refusal.
    ui.noticeText.clear();
    const std::string refused = quiet(optionsAccept);
    EXPECT_NE(refused.find("cannot be a chat channel"), std::string::npos) << refused;
    EXPECT_EQ(ui.formStack.back(), &options());
    EXPECT_NE(ui.noticeText.find("\"no spaces; allowed\" cannot be a chat channel"), std::string::npos);
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "no spaces; allowed");
    quiet([] { userState.loadSettings(); });
    EXPECT_EQ(userState.twitch_channel, "new_chan");

    // The chat switched off and accepted: the box stands empty and disabled,
    // but the saved channel waits for the chat to come back on.
    quiet(optionsCancel);
    quiet(openOptions);
    checkboxHandler(CHECK_OPTIONS_TWITCH_ENABLED, false);
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "");
    // An empty box normally means no channel, but here it is empty only because the chat is off.
    // Accept must therefore leave the stored name alone.
    quiet(optionsAccept);
    EXPECT_FALSE(userState.twitchEnabled);
    EXPECT_EQ(userState.twitch_channel, "new_chan");
    // Starting from default settings shows that both values were written to disk and not merely
    // left in memory.
    userState = UserState();
    quiet([] { userState.loadSettings(); });
    EXPECT_FALSE(userState.twitchEnabled);
    EXPECT_EQ(userState.twitch_channel, "new_chan");
    quiet(openOptions);
    checkboxHandler(CHECK_OPTIONS_TWITCH_ENABLED, true);
    EXPECT_EQ(options().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "new_chan");
}

} // namespace
