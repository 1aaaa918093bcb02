#pragma once
#include <allegro5/allegro.h>

struct MouseState {
    float x = 0, y = 0;
    float sceneX = 0, sceneY = 0;
    bool held[3] = {false, false, false};
    bool released[3] = {false, false, false};
    float pressX = 0, pressY = 0;
};

// The player's key bindings and the mouse in scene pixels.
class InputManager {
  public:
    virtual ~InputManager() = default;

    bool setup();
    void setDefaultBindings();
    void onMouseButton(const ALLEGRO_EVENT& ev);
    // Moves the pointer to a mouse event's own window position, in scene pixels too.
    void pointAt(const ALLEGRO_EVENT& ev);
    // Follows a key going down or up; true only for a key going down that was not
    // held, so a key held down counts once, whatever repeats the platform reports.
    bool onKey(const ALLEGRO_EVENT& ev);
    // Counts every key the keyboard holds down now as held: its press, even one
    // still waiting in the queue, is then not taken for a new one.
    void holdKeysDownNow();

    int keyInput_Up = 0;
    int keyInput_Left = 0;
    int keyInput_Down = 0;
    int keyInput_Right = 0;
    int keyInput_Run = 0;
    int keyInput_Roll = 0;
    int keyInput_Surrender = 0;
    int keyInput_Use = 0;
    int keyInput_Throw = 0;
    bool joystickEnabled = false;
    MouseState mouse;
    bool keyHeld[ALLEGRO_KEY_MAX] = {};
};

extern InputManager inputManager;
