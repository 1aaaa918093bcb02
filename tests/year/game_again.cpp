// A game ended in the school while rain is falling, then a new game: built
// under the address checker, any particle of the first game that outlived its
// school marks freed memory and the run fails. The real start-up, the game
// state's update and render, and the game's own keys (new game, quit to the
// menu); time comes from the clock seam, one frame's worth per frame.
//
//   velmor_again_asan [--log FILE]
#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "app/init.h"
#include "core/SuperClock.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/Clock.h"
#include "platform/CurlLibrary.h"
#include "platform/Random.h"
#include "platform/StoreClient.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

#include "game_seam.h"

namespace {

std::uint64_t fakeNow = 0;
std::uint64_t readFake() {
    return fakeNow;
}

constexpr int FRAME_MS = 16;
ALLEGRO_EVENT_SOURCE source;

// One turn of the main loop: a timer tick, every waiting event through update, a frame now and then.
void frames(int n) {
    for (int i = 0; i < n && gameState.running; ++i) {
        fakeNow += FRAME_MS;
        ALLEGRO_EVENT ev{};
        ev.type = ALLEGRO_EVENT_TIMER;
        al_emit_user_event(&source, &ev, nullptr);
        do {
            gameState.update();
        } while (gameState.running && !al_is_event_queue_empty(gameState.eventQueue));
        if (i % 10 == 0)
            gameState.render();
        else
            gameState.redraw = false;
        StoreClient::runCallbacks();
    }
}

// A new game from the menu's key, on to the school.
bool newGame(std::ostream& out) {
    buttonHandler(BTN_PLAY_NEW_GAME);
    frames(30);
    if (!ludus.loaded) {
        out << "GameAgain: the new game did not load\n";
        return false;
    }
    // The school shows, its opening page over it; the yard's weather and particles run beneath.
    return true;
}

// Rain over the yard until drops are falling.
int rainInTheYard() {
    // A shower as the weather starts one, at its heaviest, that lasts a minute.
    weatherManager.startRain(1.0f);
    weatherManager.rainStopAt = gameState.gameTime + 60000;
    frames(400);
    return static_cast<int>(particleManager.particles.size());
}

} // namespace

int main(int argc, char** argv) {
    std::string logPath = "game_again.log";
    for (int i = 1; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--log")) logPath = argv[i + 1];
    std::ostream out(std::cout.rdbuf());
    out << std::unitbuf;
    std::ofstream gameLog(logPath);
    std::streambuf* consoleBuf = std::cout.rdbuf(gameLog.rdbuf());
    std::cout << std::unitbuf;

    if (!startGameToMenu(false, false)) {
        std::cout.rdbuf(consoleBuf);
        out << "GameAgain: the game did not start (see " << logPath << ")\n";
        return 2;
    }
    al_stop_timer(displayManager.timer);
    al_flush_event_queue(gameState.eventQueue);
    fakeNow = monotonicMs();
    SuperClock::reading = &readFake;
    gameSrand(4321);
    al_init_user_event_source(&source);
    al_register_event_source(gameState.eventQueue, &source);
    gameState.running = true;

    int result = 0;
    if (!newGame(out)) result = 1;
    int inTheAir = 0;
    if (result == 0) {
        inTheAir = rainInTheYard();
        out << "GameAgain: " << inTheAir << " particles in the air when the game ends\n";
        if (inTheAir == 0) result = 1;
    }
    if (result == 0) {
        // Quit to the menu from the school, then a new game at once.
        buttonHandler(BTN_QUIT_TO_MAIN_MENU);
        frames(10);
        if (gameState.state != GS_MAIN_MENU) result = 1;
        out << "GameAgain: back at the menu with " << particleManager.particles.size() << " particles\n";
        if (!particleManager.particles.empty()) result = 1;
    }
    if (result == 0 && !newGame(out)) result = 1;
    if (result == 0) {
        const int drops = rainInTheYard();
        out << "GameAgain: the second game's yard has " << drops << " particles\n";
    }

    shutDownGame(source);
    std::cout.rdbuf(consoleBuf);
    out << (result == 0 ? "GameAgain: PASSED\n" : "GameAgain: FAILED\n");
    return result;
}
