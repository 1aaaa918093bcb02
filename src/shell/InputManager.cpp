/*
 * Turns Allegro's mouse and keyboard events into state that other code can read. setup installs
 * the devices and sets the default keys; after that the event handlers update mouse and keyHeld.
 * For a mouse event pointAt has to run before onMouseButton, which takes the press position from
 * the scene position already stored.
 */
#include "shell/InputManager.h"

#include <iostream>

#include "shell/DisplayManager.h"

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
    // Unlike a missing mouse, a missing joystick does not fail the setup.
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
        // A release flag of any button lasts until the next press of any button, which clears all
        // three.
        for (bool& r : mouse.released)
            r = false;
    } else if (ev.type == ALLEGRO_EVENT_MOUSE_BUTTON_UP) {
        if (button >= 1 && button <= 3) {
            mouse.held[button - 1] = false;
            mouse.released[button - 1] = true;
        }
    }
}

void InputManager::pointAt(const ALLEGRO_EVENT& ev) {
    mouse.x = static_cast<float>(ev.mouse.x);
    mouse.y = static_cast<float>(ev.mouse.y);
    // With a 1280-wide window scaleX is 2, so window x 300 becomes scene x 150.
    mouse.sceneX = mouse.x / displayManager.scaleX;
    mouse.sceneY = mouse.y / displayManager.scaleY;
}

bool InputManager::onKey(const ALLEGRO_EVENT& ev) {
    const int key = ev.keyboard.keycode;
    // Keeps the index inside keyHeld.
    if (key <= 0 || key >= ALLEGRO_KEY_MAX) return false;
    const bool wasHeld = keyHeld[key];
    if (ev.type == ALLEGRO_EVENT_KEY_DOWN) keyHeld[key] = true;
    if (ev.type == ALLEGRO_EVENT_KEY_UP) keyHeld[key] = false;
    return ev.type == ALLEGRO_EVENT_KEY_DOWN && !wasHeld;
}

void InputManager::holdKeysDownNow() {
    if (!al_is_keyboard_installed()) return;
    ALLEGRO_KEYBOARD_STATE now;
    al_get_keyboard_state(&now);
    // Only sets flags; a key let go is cleared by its up event in onKey.
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
        if (al_key_down(&now, key)) keyHeld[key] = true;
}
