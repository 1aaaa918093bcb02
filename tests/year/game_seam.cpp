/*
 * Brings the real game up to its main menu and takes it down again for programs that drive it
 * themselves. The two functions belong together: the caller starts the game, may put its own event
 * source and clock in place, and hands the source back at the end.
 */
#include "game_seam.h"

#include <iostream>

#include <allegro5/allegro_video.h>

#include "app/GameState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "core/SuperClock.h"
#include "gfx/Atlas.h"
#include "gfx/ShaderManager.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/Clock.h"
#include "platform/CurlLibrary.h"
#include "platform/StoreClient.h"
#include "shell/MenuScreen.h"
#include "shell/Resources.h"
#include "ui/UI.h"

bool startGameToMenu(bool video, bool silentSound) {
    menuVideoEnabled = video;
    menuVideo = nullptr;
    highlightColour = al_map_rgba_f(0.8f, 1.0f, 0.8f, 1.0f);
    // Nobody listens: the sound engine runs silent, its timelines and markers
    // on game time as with a device, without a mixer thread taking the cores.
    if (silentSound) soundManager.output = SoundEngine::Output::Silent;
    if (!init()) return false;
    SteamManager::init();
    setupMainMenu();
    return true;
}

// The order matters: the source leaves the queue before it is destroyed, and a running game ends
// on the real clock while shaders, interface and atlas still exist. Pointers are nulled once
// freed, so later steps can't meet them.
void shutDownGame(ALLEGRO_EVENT_SOURCE& driverSource) {
    al_unregister_event_source(gameState.eventQueue, &driverSource);
    al_destroy_user_event_source(&driverSource);
    SuperClock::reading = &monotonicMs;
    if (gameState.state != GS_MAIN_MENU && gameState.state != GS_EXIT) gameState.endGame();
    if (menuVideo) {
        al_close_video(menuVideo);
        menuVideo = nullptr;
    }
    shaderManager.cleanup();
    ui.cleanup();
    replayManager.cleanup();
    for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
        if (atlas.sheets[sheet].bmp) al_destroy_bitmap(atlas.sheets[sheet].bmp);
        atlas.sheets[sheet].bmp = nullptr;
    }
    // A thread may have been started without a connection being made, so either one calls for a
    // disconnect.
    if (bot.isConnected() || bot.threadStarted) bot.disconnect();
    if (steamLoaded) {
        delete g_SteamStats;
        g_SteamStats = nullptr;
        StoreClient::shutdown();
        steamLoaded = false;
    }
    if (iconBitmap) al_destroy_bitmap(iconBitmap);
    iconBitmap = nullptr;
    cleanup();
    curlLibraryCleanup();
}
