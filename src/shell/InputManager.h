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
};

extern InputManager inputManager;
