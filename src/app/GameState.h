#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

#include "app/GameStateId.h"

class MI_Button;

// The top-level game object: state machine, event queue and game time.
class GameState {
public:
    virtual ~GameState() = default;

    bool setup();
    void update();
    void render();
    void processEvent();
    void endGame();
    bool isLudusState() const;
    void buildForms();

    float difficulty = 0.0f;
    int winStreak = 0, lossStreak = 0;
    float bossProgress = 0.0f, gameProgress = 0.0f;
    MI_Button* reconnectButton = nullptr;
    bool gameOver = false;
    bool gameWon = false;
    std::uint64_t battleSetupRefreshAt = 0;
    int state = GS_MAIN_MENU;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_EVENT currentEvent{};
    bool running = false;
    bool redraw = false;
    std::uint32_t gameTime = 0;
    std::uint32_t prevGameTime = 0;
    int frameDelta = 0;
    int ludusTime = 0;
    int ludusDelta = 0;
    int battleTime = 0;
    int battleHost = 2;
    float frameSeconds = 0.0f;
    int fpsWindowStart = 0, fps = 0, framesCounted = 0, lastFrameClock = 0;
    float frameTime = 0.0f;
    std::uint32_t lastClockMs = 0;
    int loadStep = 0;
    // The first frame after start-up is reported once, so start-up time can be measured.
    bool firstFramePresented = false;
};

extern GameState gameState;
