/*
 * Passes a clicked key through every screen's handler and carries out the main menu's and the
 * options' keys itself. buttonHandler offers the key to the handlers in a fixed order, and each
 * acts only on keys it knows. The menu handler first checks for a key binding button, then
 * switches on the rest: starting a game, opening a page or folder, or changing the form on show.
 * Forms and gameFlow.state are shared by these steps, so a screen change hides the old form, sets
 * the state and shows the new one. What cannot be opened or loaded ends in a notice to the player.
 */
#include "ludus/buttonHandler.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_video.h>
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "ludus/CreditsManager.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "ludus/OptionHandlers.h"
#include "shell/UserState.h"
#include "ludus/StoryEvents.h"
#include "core/GameLinks.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "shell/MenuScreen.h"
#include "shell/Resources.h"
#include "online/IrcBot.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The makers' page and the store page come from the game's links file; a
// button whose page is not set says so in its tooltip and only logs here.
// When the desktop cannot open a folder or a page, the player is told where
// it is, so he can go there himself. A path too long for the line keeps its
// end, which names the game's own folder.
void showWhereItIs(const std::string& what, const std::string& where) {
    // The log names only the kind of thing; the address itself goes to the notice.
    std::cout << "could not open " << what << "; showing where it is\n";
    const std::string head = "The " + what + " could not be opened here. It is at ";
    std::string place = where;
    ALLEGRO_FONT* font = displayManager.font;
    // Each pass drops four characters and puts three dots in front, so the text shrinks by one:
    // "/home/games" becomes "...e/games", then ".../games". The size test ends the loop even when
    // the heading alone is too wide. Without a font nothing can be measured and the text stays
    // whole.
    while (font && place.size() > 8 &&
           al_get_text_width(font, (head + place).c_str()) > displayManager.gameW - 24)
        place = "..." + place.substr(4);
    ui.showNotice(head + place, 12000);
}

// An empty address is only logged; the notice is for an address that exists but would not open.
void openPage(const std::string& address) {
    if (address.empty()) {
        std::cout << "no web page is configured for this build.\n";
        return;
    }
    if (!util.shellStart(address)) showWhereItIs("web page", address);
}

} // namespace

// Runs the whole load before it returns. Either way the loading form is hidden again, and on
// failure the menu is set up and the player told, so the caller need not act on the result.
bool startNewGame() {
    ui.hideForm(GS_MAIN_MENU);
    ui.forms[GS_MAIN_MENU].visible = false;
    gameFlow.state = GS_LOAD_NEW_GAME;
    ui.showForm(GS_LOAD_NEW_GAME);
    // The loading screen stands at once: no fade while the game loads behind it.
    Form& loading = ui.forms[GS_LOAD_NEW_GAME];
    loading.visible = true;
    loading.alpha = loading.textAlpha = loading.frameScale = 1.0f;
    loading.fadingIn = loading.fadingOut = false;
    // The fades are marked finished to agree with the full values set above.
    loading.boxFade.done = loading.textFade.done = loading.frameFade.done = true;
    loading.boxFade.running = loading.textFade.running = loading.frameFade.running = false;
    if (!gameFlow.initNewGame()) {
        std::cout << "ERROR: gameState.initNewGame() failed.  Going to GS_MAIN_MENU...\n";
        // What the load built before it failed (the sheets, the equipment, the
        // managers' bitmaps) goes as a finished game's does, and the menu
        // comes back in place of the loading screen.
        gameFlow.endGame();
        ui.hideForm(GS_LOAD_NEW_GAME);
        setupMainMenu();
        ui.showNotice("The new game could not be loaded: a file of the game is missing (see its log).", 8000);
        return false;
    }
    ui.hideForm(GS_LOAD_NEW_GAME);
    // Reached only after a successful load. The pointer is tested because the video may be enabled
    // without one being open.
    if (menuVideoEnabled && menuVideo) al_set_video_playing(menuVideo, false);
    return true;
}

namespace {

// Returns the address of the binding itself, so the next key pressed can be stored straight into
// it. Null means the button is not one of the binding buttons.
int* bindingFor(int key) {
    InputManager& in = inputManager;
    switch (key) {
    case BTN_KEYBOARD_CONFIG_MOVE_UP:
        return &in.keyInput_Up;
    case BTN_KEYBOARD_CONFIG_MOVE_DOWN:
        return &in.keyInput_Down;
    case BTN_KEYBOARD_CONFIG_MOVE_LEFT:
        return &in.keyInput_Left;
    case BTN_KEYBOARD_CONFIG_MOVE_RIGHT:
        return &in.keyInput_Right;
    case BTN_KEYBOARD_CONFIG_RUN:
        return &in.keyInput_Run;
    case BTN_KEYBOARD_CONFIG_THROW:
        return &in.keyInput_Throw;
    case BTN_KEYBOARD_CONFIG_PICKUP:
        return &in.keyInput_Use;
    case BTN_KEYBOARD_CONFIG_SURRENDER:
        return &in.keyInput_Surrender;
    case BTN_KEYBOARD_CONFIG_ROLL:
        return &in.keyInput_Roll;
    default:
        return nullptr;
    }
}

} // namespace

bool soundtrackFolderExists() {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as no folder.
    return !SoundtrackPath.empty() && std::filesystem::is_directory(SoundtrackPath, ec);
}

void setMenuLinkTooltips() {
    Form& menu = ui.forms[GS_MAIN_MENU];
    for (MenuItem* m : menu.items) {
        if (m->key == BTN_FEEDBACK && gameLinks.makersPage.empty()) m->tooltipEnabled = kNoLinkText;
        // Follows the same order as the button: the store page is the fallback, so the text
        // changes only when both are missing.
        if (m->key == BTN_SOUNDTRACK && !soundtrackFolderExists() && gameLinks.storePage.empty())
            m->tooltipEnabled = kNoLinkText;
    }
}

void buttonHandler_menu(int key) {
    // Only notes which binding is to change and that a key is awaited; the old binding stays until
    // then. The switch below is skipped.
    if (int* binding = bindingFor(key)) {
        rebindTarget = binding;
        waitingForKey = true;
        return;
    }
    switch (key) {
    case BTN_PLAY_NEW_GAME:
        // The result can be ignored, since a failed start has already brought the menu back.
        startNewGame();
        break;
    case BTN_VIDEO_CONFIG:
        ui.hideForm(GS_MAIN_MENU);
        gameFlow.state = GS_VIDEO_CONFIG;
        ui.showForm(GS_VIDEO_CONFIG);
        std::cout << "GS_VIDEO_CONFIG\n";
        break;
    case BTN_FEEDBACK:
        openPage(gameLinks.makersPage);
        break;
    case BTN_SOUNDTRACK:
        if (soundtrackFolderExists()) {
            std::cout << "opening the soundtrack folder " << SoundtrackPath << "\n";
            // A folder that exists but will not open leads to the notice, not to the store page.
            if (!util.shellStart(SoundtrackPath)) showWhereItIs("soundtrack folder", SoundtrackPath);
        } else {
            openPage(gameLinks.storePage);
        }
        break;
    case BTN_QUIT:
        // The game is ended before running is cleared, and this is done from the menu too, whether
        // or not a game was played.
        gameFlow.endGame();
        gameFlow.running = false;
        break;
    case BTN_CREDITS:
        creditsManager.start();
        std::cout << "GS_CREDITS\n";
        break;
    case BTN_OPTIONS:
        openOptions();
        break;
    case BTN_OPTIONS_ACCEPT:
        optionsAccept();
        break;
    case BTN_RETURN_TO_GAME:
        ui.hideForm(GS_IN_GAME_OPTIONS);
        break;
    case BTN_CANCEL_OPTIONS:
        optionsCancel();
        break;
    case BTN_QUIT_TO_MAIN_MENU:
        ui.hideForm(GS_IN_GAME_OPTIONS);
        // The game is torn down before the menu is built, the same order as after a failed load.
        gameFlow.endGame();
        setupMainMenu();
        break;
    default:
        break;
    }
}

void buttonHandler_edit(int) {}

// No handler can stop the key: one that acts does not keep it from those after it, so a key value
// known to two handlers would run both. Later handlers also see what earlier ones changed; after a
// quit, those below the menu's still get the key with the game already ended.
void buttonHandler(int key) {
    std::cout << "button click - key:" << key << "\n";
    buttonHandler_edit(key);
    buttonHandler_gladiator(key);
    buttonHandler_architect(key);
    buttonHandler_medicus(key);
    buttonHandler_doctore(key);
    buttonHandler_agent(key);
    buttonHandler_legate(key);
    buttonHandler_magistrate(key);
    buttonHandler_city(key);
    buttonHandler_armory(key);
    buttonHandler_menu(key);
    buttonHandler_map(key);
    buttonHandler_vintner(key);
    buttonHandler_sacerdos(key);
    buttonHandler_emptor(key);
    buttonHandler_educator(key);
    buttonHandler_bard(key);
    buttonHandler_haruspex(key);
    buttonHandler_faber(key);
    buttonHandler_agricultor(key);
    buttonHandler_core(key);
}
