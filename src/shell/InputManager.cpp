#include "shell/InputManager.h"

#include <iostream>

InputManager inputManager;

void InputManager::setDefaultBindings() {
    keyInput_Up = ALLEGRO_KEY_W;
    keyInput_Left = ALLEGRO_KEY_A;
    keyInput_Down = ALLEGRO_KEY_S;
    keyInput_Right = ALLEGRO_KEY_D;
    keyInput_Run = ALLEGRO_KEY_LSHIFT;
    keyInput_Roll = ALLEGRO_KEY_SPACE;
    keyInput_Surrender = ALLEGRO_KEY_G;
    keyInput_Use = ALLEGRO_KEY_E;
    keyInput_Throw = ALLEGRO_KEY_F;
}

bool InputManager::setup() {
    if (!al_install_mouse()) {
        std::cerr << "failed to initialize the mouse!\n";
        return false;
    }
    al_install_keyboard();
    if (!al_install_joystick()) {
        std::cerr << "failed to initialize the joystick!\n";
        joystickEnabled = false;
    } else {
        joystickEnabled = true;
    }
    setDefaultBindings();
    return true;
}

void InputManager::onMouseButton(const ALLEGRO_EVENT& ev) {
    const unsigned button = ev.mouse.button;
    if (ev.type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN) {
        if (button >= 1 && button <= 3) mouse.held[button - 1] = true;
        mouse.pressX = mouse.sceneX;
        mouse.pressY = mouse.sceneY;
        for (bool& r : mouse.released)
            r = false;
    } else if (ev.type == ALLEGRO_EVENT_MOUSE_BUTTON_UP) {
        if (button >= 1 && button <= 3) {
            mouse.held[button - 1] = false;
            mouse.released[button - 1] = true;
        }
    }
}
