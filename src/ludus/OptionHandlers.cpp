/*
 * Moves settings between userState and the widgets of the options form. A changed check box or
 * slider writes its value to userState at once, and updateOptionsForm then fills the form from
 * there, so that the widgets follow the stored state. The channel name goes the other way as well:
 * the refresh reads it from its text box. Accepting checks the channel, saves and then starts or
 * ends the chat connection, while cancelling loads the saved settings over the live changes. The
 * same two change handlers also serve the staff check boxes, the training sliders and the market's
 * amount box.
 */
#include "ludus/OptionHandlers.h"

#include <algorithm>
#include <allegro5/allegro.h>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "ludus/buttonHandler.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "online/IrcBot.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"
#include "core/Utility.h"

namespace {

Form& optionsForm() {
    return ui.forms[GS_OPTIONS_CONFIG];
}

// Setting a text box's text adds to what it holds; the channel shown
// replaces it, so the box is emptied first.
void showChannel(Form& f, const std::string& channel) {
    if (auto* box = dynamic_cast<MI_TextBox*>(f.getItemByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME)))
        box->replaceText("");
    f.setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, channel);
}

// Sets both halves of a check box together, because disabling one leaves its tick to be dealt with
// as well. Callers that pass enabled as false pass on as false too, so a choice that cannot apply
// does not look chosen. Only the form is written here, not the setting behind the box.
void setCheck(Form& f, int key, bool enabled, bool on) {
    f.setEnabledByKey(key, enabled);
    f.setValByKey(key, on ? 1.0f : 0.0f);
}

// The cast gives null for an empty slot and for an actor of another type alike, so one test by the
// caller covers every case. The id indexes actors directly and must be a valid one.
template <class T> T* presentActive(int id) {
    auto* a = dynamic_cast<T*>(actors[id]);
    return a && a->present && a->active ? a : nullptr;
}

// When the name cannot be had, the button keeps the text it already shows.
void showKeyName(Form& f, int key, int keycode) {
    // Allegro names keys through its keyboard driver; none is there before input starts.
    if (!al_is_keyboard_installed() || keycode <= 0 || keycode >= ALLEGRO_KEY_MAX) return;
    f.setTxtByKey(key, al_keycode_to_name(keycode));
}

// balanceTrainingSliders divides by four, the number of sliders here less the moved one. A change
// to the length of this table needs that divisor changed with it.
const int TRAINING_SLIDERS[] = {HSCROLL_DOCTORE_STRENGTH, HSCROLL_DOCTORE_AGILITY, HSCROLL_DOCTORE_ATTACK,
                                HSCROLL_DOCTORE_DEFENSE, HSCROLL_DOCTORE_REST};

bool isTrainingSlider(int key) {
    return std::find(std::begin(TRAINING_SLIDERS), std::end(TRAINING_SLIDERS), key) !=
           std::end(TRAINING_SLIDERS);
}

// The five training weights share one unit: what the moved slider gains the
// other four give up in equal parts.
void balanceTrainingSliders(int changed) {
    Form& f = ui.forms[GS_GLADIATOR_INFO];
    const double t = f.getValByKey(changed);
    double others = 0.0;
    for (int key : TRAINING_SLIDERS)
        if (key != changed) others += f.getValByKey(key);
    // Takes what is missing from a total of 1, or is too much, and shares it among the other four.
    // With all five at 0.2 and one moved to 0.6, others is 0.8 and u is (1 - 0.6 - 0.8) / 4 =
    // -0.1, so the four drop to 0.1 each and the sum is 1 again.
    const double u = (1.0 - t - others) / 4.0;
    for (int key : TRAINING_SLIDERS)
        if (key != changed) f.setValByKey(key, static_cast<float>(f.getValByKey(key) + u));

    // The gladiator reads the sliders after the loop above has evened them out, so the weights are
    // taken as a balanced set. Without a selected, active and set up gladiator only the form
    // changes.
    Gladiator* g = ludus.selectedGladiator;
    if (g && g->active && g->setupDone) {
        g->readTrainingSliders();
        g->trainingSetByHand = true;
    }
}

} // namespace

// Blends linearly between 20000 and 120000 milliseconds and cuts the result to whole seconds. A
// stored 0.25 gives 0.75 * 20000 + 0.25 * 120000 = 45000, shown as "45 seconds". The clamp keeps a
// stored value outside 0 to 1 from leaving that range.
std::string voteDelayText(float twitchDelay) {
    const double u = std::clamp(static_cast<double>(twitchDelay), 0.0, 1.0);
    const int seconds = static_cast<int>(((1.0 - u) * 20000.0 + u * 120000.0) / 1000.0);
    return std::to_string(seconds) + " seconds";
}

// Five bands of 0.2, each with its upper bound left out: 0.5 is "Normal", and a value just past
// 0.6 is already "Hard". Below zero still reads "Easy", and everything from 0.8 up reads "Pro
// Gamer".
const char* difficultyName(float difficulty) {
    const double d = difficulty;
    if (d < 0.2) return "Easy";
    if (d < 0.4) return "Mild";
    if (d < 0.6) return "Normal";
    if (d < 0.8) return "Hard";
    return "Pro Gamer";
}

// Run after each change of an option, since one setting can enable or disable the widgets of
// others. It is not a pure redraw: it may take a typed channel into userState, and it clears the
// twitter replay flag where replays are not supported.
void updateOptionsForm() {
    Form& f = optionsForm();
    UserState& u = userState;
    f.setValByKey(CHECK_OPTIONS_FULLSCREEN, u.fullscreen ? 1.0f : 0.0f);
    setCheck(f, CHECK_OPTIONS_TWITCH_ENABLED, true, u.twitchEnabled);

    if (u.twitchEnabled) {
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_NAMES, true, u.use_twitch_chat);
        // The text box is where the channel is typed; only a name the chat
        // accepts is taken from it.
        const std::string typed = UserState::channelName(f.getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME));
        // An empty or refused name leaves the stored channel standing, and showChannel below then
        // puts that one back in the box. A half-typed name that is not valid is therefore lost at
        // the next refresh.
        if (!typed.empty() && UserState::validChannel(typed)) u.twitch_channel = typed;
        f.setEnabledByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, true);
        showChannel(f, u.twitch_channel);
        f.setEnabledByKey(HSCROLL_OPTIONS_TWITCH_DELAY, true);
        f.setValByKey(HSCROLL_OPTIONS_TWITCH_DELAY, u.twitchDelay);
        f.setTxtByKey(LBL_OPTIONS_TWICH_DELAY, voteDelayText(u.twitchDelay));
        f.setEnabledByKey(LBL_OPTIONS_TWICH_DELAY, true);
        // The subscribers-only choice narrows the use of chat names, so it is open only while
        // those are on. Its stored value is not cleared, and the tick returns when chat names are
        // switched on again.
        if (u.use_twitch_chat)
            setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, true, u.use_twitch_chat_subs);
        else
            setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, false, false);
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_EVENTS, true, u.use_twitch_chat_for_events);
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_CHEERING, true, u.use_twitch_chat_for_cheering);
    } else {
        // These calls clear the look of the boxes, while the flags in userState keep their values.
        // Switching the chat on again brings the earlier ticks back.
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_NAMES, false, false);
        f.setEnabledByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, false);
        showChannel(f, "");
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, false, false);
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_EVENTS, false, false);
        setCheck(f, CHECK_OPTIONS_TWITCH_CHAT_CHEERING, false, false);
        f.setEnabledByKey(HSCROLL_OPTIONS_TWITCH_DELAY, false);
        f.setEnabledByKey(LBL_OPTIONS_TWICH_DELAY, false);
    }

    setCheck(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, true, u.twitterReplaysEnabled);
    // The order matters, as each later call overrules the one before: the box starts from the
    // setting, then chat or missing replay support turns it off and locks it. With chat on the
    // setting itself is kept; only missing support clears it.
    if (u.twitchEnabled) setCheck(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, false, false);
    if (!u.replaysSupported) {
        setCheck(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, false, false);
        u.twitterReplaysEnabled = false;
    }

    const InputManager& in = inputManager;
    showKeyName(f, BTN_KEYBOARD_CONFIG_MOVE_DOWN, in.keyInput_Down);
    showKeyName(f, BTN_KEYBOARD_CONFIG_MOVE_UP, in.keyInput_Up);
    showKeyName(f, BTN_KEYBOARD_CONFIG_MOVE_LEFT, in.keyInput_Left);
    showKeyName(f, BTN_KEYBOARD_CONFIG_MOVE_RIGHT, in.keyInput_Right);
    showKeyName(f, BTN_KEYBOARD_CONFIG_RUN, in.keyInput_Run);
    showKeyName(f, BTN_KEYBOARD_CONFIG_THROW, in.keyInput_Throw);
    showKeyName(f, BTN_KEYBOARD_CONFIG_PICKUP, in.keyInput_Use);
    showKeyName(f, BTN_KEYBOARD_CONFIG_SURRENDER, in.keyInput_Surrender);
    showKeyName(f, BTN_KEYBOARD_CONFIG_ROLL, in.keyInput_Roll);

    f.setValByKey(HSCROLL_CROWD_VOL, u.crowd_vol);
    f.setValByKey(HSCROLL_MUSIC_VOL, u.music_vol);
    f.setValByKey(HSCROLL_EFFECTS_VOL, u.effects_vol);
    f.setValByKey(HSCROLL_WEAPONS_VOL, u.volWeapons);
    f.setValByKey(HSCROLL_OPTIONS_MASTER_VOL, u.volMaster);

    setCheck(f, CHECK_OPTIONS_AIM_HELPER, true, u.useAimHelper);
    setCheck(f, CHECK_OPTIONS_TEAM_HELPER, true, u.useTeamHelper);

    f.setEnabledByKey(HSCROLL_OPTIONS_DIFFICULTY, true);
    f.setValByKey(HSCROLL_OPTIONS_DIFFICULTY, u.difficulty);
    f.setEnabledByKey(LBL_OPTIONS_DIFFICULTY, true);
    f.setTxtByKey(LBL_OPTIONS_DIFFICULTY, difficultyName(u.difficulty));
}

// Staff switches live on the actor, so those cases return without touching the options form. The
// option cases break instead and share the refresh at the end. A key not listed plays the click
// and changes nothing.
void checkboxHandler(int key, bool on) {
    soundManager.ui(SND_BUTTON_CLICK);
    UserState& u = userState;
    switch (key) {
    case CHECK_DOCTORE_AUTOTRAINING:
        std::cout << " doctore autotraining:" << (on ? 1 : 0) << "\n";
        // If the employee is missing or inactive the new state is dropped, not kept for a later
        // one.
        if (auto* d = presentActive<ActorDoctore>(ACTOR_DOCTORE)) d->autoTraining = on;
        return;
    case CHECK_MEDICUS_AUTOHEAL:
        std::cout << " medicus autohealing:" << (on ? 1 : 0) << "\n";
        if (auto* m = presentActive<ActorMedicus>(ACTOR_MEDICUS)) m->autoHeal = on;
        return;
    case CHECK_FABER_AUTO_REPAIR:
        if (auto* fb = presentActive<ActorFaber>(ACTOR_FABER)) fb->autoRepair = on;
        return;
    case CHECK_FABER_AUTO_UPGRADE:
        if (auto* fb = presentActive<ActorFaber>(ACTOR_FABER)) fb->autoUpgrade = on;
        return;
    case CHECK_OPTIONS_TWITCH_ENABLED:
        u.twitchEnabled = on;
        break;
    case CHECK_OPTIONS_TWITCH_CHAT_NAMES:
        u.use_twitch_chat = on;
        break;
    case CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY:
        u.use_twitch_chat_subs = on;
        break;
    case CHECK_OPTIONS_SHARING_WIDGET_ENABLED:
        // One box drives both sharing flags, so they are set together.
        u.twitterReplaysEnabled = on;
        u.facebookReplaysEnabled = on;
        break;
    case CHECK_OPTIONS_TWITCH_CHAT_EVENTS:
        u.use_twitch_chat_for_events = on;
        break;
    case CHECK_OPTIONS_TWITCH_CHAT_CHEERING:
        u.use_twitch_chat_for_cheering = on;
        break;
    case CHECK_OPTIONS_AIM_HELPER:
        u.useAimHelper = on;
        break;
    case CHECK_OPTIONS_TEAM_HELPER:
        u.useTeamHelper = on;
        break;
    // The display mode changes at the next start.
    case CHECK_OPTIONS_FULLSCREEN:
        u.fullscreen = on;
        break;
    default:
        return;
    }
    updateOptionsForm();
}

// Cases leave in three ways: settings with a label of their own refresh the form so the text
// follows the slider, volumes break to the shared update at the end, and the rest return once
// their own work is done.
void valueChangedHandler(int key, float value) {
    soundManager.ui(SND_BUTTON_HOVER);
    UserState& u = userState;
    switch (key) {
    case HSCROLL_OPTIONS_DIFFICULTY:
        u.difficulty = value;
        updateOptionsForm();
        return;
    case HSCROLL_OPTIONS_TWITCH_DELAY:
        u.twitchDelay = value;
        updateOptionsForm();
        return;
    case HSCROLL_CROWD_VOL:
        u.crowd_vol = value;
        break;
    case HSCROLL_MUSIC_VOL:
        u.music_vol = value;
        break;
    case HSCROLL_EFFECTS_VOL:
        u.effects_vol = value;
        break;
    case HSCROLL_WEAPONS_VOL:
        u.volWeapons = value;
        break;
    case HSCROLL_OPTIONS_MASTER_VOL:
        u.volMaster = value;
        break;
    case NUMBOX_TRADE_SRC_AMOUNT:
        // The amount itself is not used here; the change only prompts the market buttons to be
        // worked out again.
        refreshMarketButtons();
        return;
    default:
        if (isTrainingSlider(key)) balanceTrainingSliders(key);
        return;
    }
    std::cout << " volume slider " << key << ": " << value << "\n";
    // Applies the volume straight away, before the options are accepted or saved.
    soundManager.updateVolumes();
}

// The form is filled before it is shown, so it opens with the current settings.
void openOptions() {
    updateOptionsForm();
    ui.showForm(GS_OPTIONS_CONFIG);
    std::cout << "GS_OPTIONS_CONFIG\n";
}

void optionsAccept() {
    // With the chat off the channel box stands disabled and empty: the saved
    // channel is kept for when the chat is switched on again.
    const bool chatOn = userState.twitchEnabled;
    const std::string typed = chatOn ? optionsForm().getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME) : "";
    const std::string channel = UserState::channelName(typed);
    // This test stands before the form is hidden or the settings saved, so a refused name leaves
    // both as they were. An empty box is let through and is answered by a notice further down.
    if (chatOn && !typed.empty() && !UserState::validChannel(channel)) {
        // The options stay open with what was typed, so it can be put right.
        std::cout << "options not accepted: \"" << printableText(typed, 80) << "\" cannot be a chat channel\n";
        ui.showNotice("\"" + typed + "\" cannot be a chat channel: use letters, digits and _ (25 at most).",
                      6000);
        return;
    }
    ui.hideForm(GS_OPTIONS_CONFIG);
    std::cout << "GS_OPTIONS_CONFIG hidden resuming to - " << gameFlow.state << " \n";
    // Comes before saveSettings so that the new channel is written along with the other settings.
    if (chatOn) userState.setChannel(channel);
    if (userState.twitchEnabled) std::cout << "chat channel: \"" << userState.twitch_channel << "\"\n";
    userState.saveSettings();
    soundManager.logVolumes();
    if (userState.twitchEnabled) {
        if (userState.twitch_channel.empty())
            ui.showNotice("Type the channel of your stream in the Channel box to join its chat.", 6000);
        bot.startFromSettings(nullptr);
    } else if (bot.connected || bot.threadStarted) {
        // Also a connection still being made: switching the chat off ends it.
        bot.disconnect();
    }
}

void optionsCancel() {
    ui.hideForm(GS_OPTIONS_CONFIG);
    // The handlers have already written each change to userState, so undoing them means loading
    // the saved settings over it. This has to come first, because the two form calls below read
    // from userState.
    userState.loadSettings();
    // The form takes a typed channel over the stored one, so the box must
    // show the saved channel before the refresh, or the unsaved one survives.
    showChannel(optionsForm(), userState.twitch_channel);
    updateOptionsForm();
    std::cout << "GS_OPTIONS_CONFIG hidden - settings cancelled - resuming to - " << gameFlow.state << " \n";
}
