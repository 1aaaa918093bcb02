#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/InputManager.h"

// Allegro without a display: memory bitmaps, the built-in 8-pixel font
// (every glyph 8 wide, lines 8 high) and a 640 x 360 interface layer.
inline ALLEGRO_FONT* uiTestFont() {
    static ALLEGRO_FONT* font = [] {
        al_init();
        al_init_font_addon();
        al_init_primitives_addon();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_FONT* f = al_create_builtin_font();
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.b_ui = al_create_bitmap(640, 360);
        return f;
    }();
    displayManager.font = font;
    return font;
}

inline void putMouse(float x, float y) {
    inputManager.mouse.sceneX = x;
    inputManager.mouse.sceneY = y;
}

// A press and release at one point, as the state machine reports them.
inline void pressAt(float x, float y) {
    putMouse(x, y);
    inputManager.mouse.pressX = x;
    inputManager.mouse.pressY = y;
}
