#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/GameState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "gfx/Atlas.h"
#include "gfx/ShaderManager.h"
#include "battle/ChatCommands.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/CurlLibrary.h"
#include "platform/Log.h"
#include "platform/LateLibraries.h"
#include "platform/StoreClient.h"
#include "ui/UI.h"

int main() {
    // While the window is made: the sound device opens with them.
    startLoadingSoundLibraries();
    // The log is read live (by the player's console and by the tests), whole
    // lines at a time; floods of one line are summarised and the file is kept
    // to a bounded size. Never freed: global destructors may still log.
    static LogSink* gameLog = new LogSink(stdout);
    std::cout.rdbuf(gameLog);
    std::cout << std::unitbuf;
    std::atexit([] { gameLog->finish(); });
    // A sound output the audio device would not let go of would hang
    // Allegro's own shut-down at exit for ever: the game then ends at once,
    // with the code it was ending with.
    const auto endWith = [](int code) {
        if (SoundEngine::outputStuck()) {
            std::cout << "the game ends without Allegro's shut-down: the sound output is stuck\n";
            gameLog->finish();
            std::fflush(stdout);
            std::_Exit(code);
        }
        return code;
    };

    menuVideoEnabled = true;
    menuVideo = nullptr;
    highlightColour = al_map_rgba_f(0.8f, 1.0f, 0.8f, 1.0f);
    waitingForKey = false;
    initDone = false;

    if (!init()) {
        std::cout << "ERROR: Init() failed.\n";
        Atlas::dropPreloads();
        soundManager.closeDevice();
        curlLibraryCleanup();
        return endWith(-1);
    }
    std::cout << "Init() done.\n";

    SteamManager::init();
    setupMainMenu();
    bot.addTrigger(onProductCommand, "!velmor");
    bot.addTrigger(onSoundtrackCommand, "!soundtrack");

    std::cout << "SETUP/INIT DONE.  Entering main loop.\n";
    while (gameState.running) {
        gameState.update();
        gameState.render();
        StoreClient::runCallbacks();
    }

    if (menuVideoEnabled && menuVideo) {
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
    if (bot.isConnected() || bot.threadStarted) {
        std::cout << "bot.disconnect() ....";
        bot.disconnect();
        std::cout << "DONE.\n";
    } else {
        std::cout << " bot.isConnected() was false - didnt cleanup bot (was it cleaned up already??"
                     "?)\n";
    }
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
    return endWith(gameState.startFailed ? -1 : 0);
}
