#include "app/GameState.h"

#include <allegro5/allegro_video.h>
#include <iostream>

#include "app/DisplayManager.h"
#include "app/InputManager.h"
#include "app/SuperClock.h"
#include "app/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "online/ReplayManager.h"
#include "ui/UI.h"

GameState gameState;

bool GameState::setup() {
    gameTime = prevGameTime = 0;
    frameDelta = ludusTime = ludusDelta = battleTime = 0;
    battleSetupRefreshAt = 0;
    gameOver = gameWon = false;
    eventQueue = al_create_event_queue();
    if (!eventQueue) {
        std::cerr << "failed to create event_queue!\n";
        return false;
    }
    al_register_event_source(eventQueue, al_get_display_event_source(displayManager.display));
    al_register_event_source(eventQueue, al_get_timer_event_source(displayManager.timer));
    // A missing device is skipped: start-up goes on without it.
    if (al_is_mouse_installed()) al_register_event_source(eventQueue, al_get_mouse_event_source());
    if (al_is_keyboard_installed()) al_register_event_source(eventQueue, al_get_keyboard_event_source());
    if (inputManager.joystickEnabled) al_register_event_source(eventQueue, al_get_joystick_event_source());
    state = GS_MAIN_MENU;
    running = true;
    redraw = true;
    return true;
}

void GameState::buildForms() {
    Form& menu = ui.forms[GS_MAIN_MENU];
    menu.setup(0, 0, 640, 360, GS_MAIN_MENU, "");
    menu.switchesState = false;
    menu.drawFrame = !menuVideoEnabled;
    Form& loading = ui.forms[GS_LOAD_NEW_GAME];
    loading.setup(0, 0, 640, 360, GS_LOAD_NEW_GAME, "");
    loading.switchesState = false;
}

bool GameState::isLudusState() const {
    return (state >= 7 && state <= 18) || (state >= 22 && state <= 41) || state == 47 || state == 48;
}

void GameState::update() {
    if (state == GS_EXIT) return;
    processEvent();
    ui.update();
    const std::uint32_t clockMs = static_cast<std::uint32_t>(gameClock.getElapsed());
    frameTime = static_cast<float>(clockMs - lastClockMs) / 1000.0f;
    lastClockMs = clockMs;
    soundManager.update();
    replayManager.update();
    prevGameTime = gameTime;
    gameTime = static_cast<std::uint32_t>(gameClock.getElapsed());
    frameDelta = static_cast<int>(gameTime - prevGameTime);
    ludusDelta = 0;
}

void GameState::processEvent() {
    al_wait_for_event(eventQueue, &currentEvent);
    const ALLEGRO_EVENT& ev = currentEvent;
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        endGame();
        running = false;
        break;
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        al_acknowledge_resize(ev.display.source);
        if (userState.followResize) displayManager.adoptDisplaySize();
        break;
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        al_reconfigure_joysticks();
        break;
    case ALLEGRO_EVENT_VIDEO_FINISHED:
        std::cout << "video over.\n";
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
        inputManager.mouse.x = static_cast<float>(ev.mouse.x);
        inputManager.mouse.y = static_cast<float>(ev.mouse.y);
        inputManager.mouse.sceneX = inputManager.mouse.x / displayManager.scaleX;
        inputManager.mouse.sceneY = inputManager.mouse.y / displayManager.scaleY;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (!waitingForKey) inputManager.onMouseButton(ev);
        break;
    default:
        break;
    }
}

void GameState::render() {
    if (state == GS_EXIT || !redraw || !al_is_event_queue_empty(eventQueue)) return;
    redraw = false;

    al_set_target_bitmap(displayManager.b);
    al_clear_to_color(al_map_rgb(128, 128, 128));
    al_set_target_bitmap(displayManager.b_ui);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    ui.draw();

    al_set_target_bitmap(displayManager.b);
    al_draw_bitmap(displayManager.b_ui, 0, 0, 0);

    al_set_target_backbuffer(displayManager.display);
    al_draw_scaled_bitmap(displayManager.b, 0, 0, 640, 360, 0, 0, displayManager.finalW, displayManager.finalH,
                          0);
    al_flip_display();

    if (!firstFramePresented) {
        firstFramePresented = true;
        std::cout << "first frame presented at " << gameClock.getElapsed() << " ms.\n";
    }
}

void GameState::endGame() {
    state = GS_EXIT;
    soundManager.stopAll();
    ludusTime = battleTime = 0;
    gameTime = prevGameTime = 0;
    frameSeconds = 0.0f;
    ui.formStack.clear();
    gameOver = false;
}
