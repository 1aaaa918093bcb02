#include "app/OptionHandlers.h"

#include <algorithm>
#include <allegro5/allegro.h>
#include <iostream>

#include "app/GameState.h"
#include "app/InputManager.h"
#include "app/UserState.h"
#include "audio/SoundKind.h"
#include "audio/SoundManager.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

Form& optionsForm() { return ui.forms[GS_OPTIONS_CONFIG]; }

void show(Form& f, int key, bool enabled, float value) {
    f.setEnabledByKey(key, enabled);
    f.setValByKey(key, value);
}

const char* difficultyName(double d) {
    if (d < 0.2) return "Easy";
    if (d < 0.4) return "Mild";
    if (d < 0.6) return "Normal";
    if (d < 0.8) return "Hard";
    return "Pro Gamer";
}

} // namespace

void updateOptionsForm() {
    Form& f = optionsForm();
    UserState& u = userState;
    f.setValByKey(CHECK_OPTIONS_FULLSCREEN, u.fullscreen ? 1.0f : 0.0f);
    show(f, CHECK_OPTIONS_TWITCH_ENABLED, true, u.twitchEnabled ? 1.0f : 0.0f);
    if (u.twitchEnabled) {
        show(f, CHECK_OPTIONS_TWITCH_CHAT_NAMES, true, u.use_twitch_chat ? 1.0f : 0.0f);
        const std::string typed = f.getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME);
        if (!typed.empty()) u.twitch_channel = typed;
        f.setEnabledByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, true);
        f.setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, u.twitch_channel);
        show(f, HSCROLL_OPTIONS_TWITCH_DELAY, true, u.twitchDelay);
        const double d = std::clamp(static_cast<double>(u.twitchDelay), 0.0, 1.0);
        const int seconds = static_cast<int>(((1.0 - d) * 20000.0 + d * 120000.0) / 1000.0);
        f.setTxtByKey(LBL_OPTIONS_TWICH_DELAY, std::to_string(seconds) + " seconds");
        f.setEnabledByKey(LBL_OPTIONS_TWICH_DELAY, true);
        if (u.use_twitch_chat)
            show(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, true, u.use_twitch_chat_subs ? 1.0f : 0.0f);
        else
            show(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, false, 0.0f);
        show(f, CHECK_OPTIONS_TWITCH_CHAT_EVENTS, true, u.use_twitch_chat_for_events ? 1.0f : 0.0f);
        show(f, CHECK_OPTIONS_TWITCH_CHAT_CHEERING, true, u.use_twitch_chat_for_cheering ? 1.0f : 0.0f);
    } else {
        show(f, CHECK_OPTIONS_TWITCH_CHAT_NAMES, false, 0.0f);
        f.setEnabledByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, false);
        f.setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, "");
        show(f, CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, false, 0.0f);
        show(f, CHECK_OPTIONS_TWITCH_CHAT_EVENTS, false, 0.0f);
        show(f, CHECK_OPTIONS_TWITCH_CHAT_CHEERING, false, 0.0f);
        f.setEnabledByKey(HSCROLL_OPTIONS_TWITCH_DELAY, false);
        f.setEnabledByKey(LBL_OPTIONS_TWICH_DELAY, false);
    }
    show(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, true, u.twitterReplaysEnabled ? 1.0f : 0.0f);
    if (u.twitchEnabled) show(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, false, 0.0f);
    if (!u.replaysSupported) {
        show(f, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, false, 0.0f);
        u.twitterReplaysEnabled = false;
    }
    const std::pair<int, int InputManager::*> bindings[] = {
        {BTN_KEYBOARD_CONFIG_MOVE_DOWN, &InputManager::keyInput_Down},
        {BTN_KEYBOARD_CONFIG_MOVE_UP, &InputManager::keyInput_Up},
        {BTN_KEYBOARD_CONFIG_MOVE_LEFT, &InputManager::keyInput_Left},
        {BTN_KEYBOARD_CONFIG_MOVE_RIGHT, &InputManager::keyInput_Right},
        {BTN_KEYBOARD_CONFIG_RUN, &InputManager::keyInput_Run},
        {BTN_KEYBOARD_CONFIG_THROW, &InputManager::keyInput_Throw},
        {BTN_KEYBOARD_CONFIG_PICKUP, &InputManager::keyInput_Use},
        {BTN_KEYBOARD_CONFIG_SURRENDER, &InputManager::keyInput_Surrender},
        {BTN_KEYBOARD_CONFIG_ROLL, &InputManager::keyInput_Roll},
    };
    for (const auto& [key, binding] : bindings) {
        const int code = inputManager.*binding;
        f.setTxtByKey(key, code > 0 && code < ALLEGRO_KEY_MAX ? al_keycode_to_name(code) : "");
    }
    f.setValByKey(HSCROLL_CROWD_VOL, u.crowd_vol);
    f.setValByKey(HSCROLL_MUSIC_VOL, u.music_vol);
    f.setValByKey(HSCROLL_EFFECTS_VOL, u.effects_vol);
    f.setValByKey(HSCROLL_WEAPONS_VOL, u.volWeapons);
    f.setValByKey(HSCROLL_OPTIONS_MASTER_VOL, u.volMaster);
    show(f, CHECK_OPTIONS_AIM_HELPER, true, u.useAimHelper ? 1.0f : 0.0f);
    show(f, CHECK_OPTIONS_TEAM_HELPER, true, u.useTeamHelper ? 1.0f : 0.0f);
    show(f, HSCROLL_OPTIONS_DIFFICULTY, true, u.difficulty);
    f.setEnabledByKey(LBL_OPTIONS_DIFFICULTY, true);
    f.setTxtByKey(LBL_OPTIONS_DIFFICULTY, difficultyName(u.difficulty));
}

void checkboxHandler(int key, bool on) {
    soundManager.ui(SND_BUTTON_CLICK);
    UserState& u = userState;
    switch (key) {
    // The staff switches belong to the staff, who are not in the school yet.
    case CHECK_DOCTORE_AUTOTRAINING: std::cout << " doctore autotraining:" << on << "\n"; return;
    case CHECK_MEDICUS_AUTOHEAL: std::cout << " medicus autohealing:" << on << "\n"; return;
    case CHECK_OPTIONS_TWITCH_ENABLED: u.twitchEnabled = on; break;
    case CHECK_OPTIONS_TWITCH_CHAT_NAMES: u.use_twitch_chat = on; break;
    case CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY: u.use_twitch_chat_subs = on; break;
    case CHECK_OPTIONS_SHARING_WIDGET_ENABLED:
        u.twitterReplaysEnabled = on;
        u.facebookReplaysEnabled = on;
        break;
    case CHECK_OPTIONS_TWITCH_CHAT_EVENTS: u.use_twitch_chat_for_events = on; break;
    case CHECK_OPTIONS_TWITCH_CHAT_CHEERING: u.use_twitch_chat_for_cheering = on; break;
    case CHECK_OPTIONS_AIM_HELPER: u.useAimHelper = on; break;
    case CHECK_OPTIONS_TEAM_HELPER: u.useTeamHelper = on; break;
    case CHECK_OPTIONS_FULLSCREEN: u.fullscreen = on; break;
    default: return;
    }
    updateOptionsForm();
}

void valueChangedHandler(int key, float value) {
    soundManager.ui(SND_BUTTON_HOVER);
    UserState& u = userState;
    switch (key) {
    case HSCROLL_OPTIONS_DIFFICULTY:
        u.difficulty = value;
        updateOptionsForm();
        break;
    case HSCROLL_OPTIONS_TWITCH_DELAY:
        u.twitchDelay = value;
        updateOptionsForm();
        break;
    case HSCROLL_CROWD_VOL: u.crowd_vol = value; soundManager.updateVolumes(); break;
    case HSCROLL_MUSIC_VOL: u.music_vol = value; soundManager.updateVolumes(); break;
    case HSCROLL_EFFECTS_VOL: u.effects_vol = value; soundManager.updateVolumes(); break;
    case HSCROLL_WEAPONS_VOL: u.volWeapons = value; soundManager.updateVolumes(); break;
    case HSCROLL_OPTIONS_MASTER_VOL: u.volMaster = value; soundManager.updateVolumes(); break;
    // The linked training sliders and the trade box come with the gladiator screen and the market.
    default: break;
    }
}
