#pragma once
#include <allegro5/allegro.h>
#include <list>

#include "app/GameStateId.h"
#include "ui/Form.h"

// Owner of every screen (one form per game state), the open-form stack and
// the shared interface images.
class UI {
public:
    virtual ~UI() = default;

    bool setup();
    void cleanup();
    void update();
    void draw();
    void showForm(int state);
    void hideForm(int state);

    ALLEGRO_COLOR colourWhite{}, colourGreen{}, colourRed{};
    ALLEGRO_BITMAP* b_window_bg = nullptr;
    ALLEGRO_BITMAP* b_logo = nullptr;
    bool setupDone = false;
    Form forms[MAX_GAME_STATES];
    ALLEGRO_COLOR colourRedShade{}, colourGreenShade{}, colourShadow{}, colourGlow{};
    std::list<Form*> formStack;
};

extern UI ui;
