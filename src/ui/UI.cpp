#include "ui/UI.h"

#include <allegro5/allegro_image.h>
#include <iostream>

#include "app/init.h"
#include "app/DisplayManager.h"
#include "platform/MessageBox.h"

UI ui;

bool UI::setup() {
    colourWhite = al_map_rgba_f(1, 1, 1, 1);
    colourGreen = al_map_rgba_f(0.17f, 0.78f, 0.17f, 1);
    colourRed = al_map_rgba_f(0.5f, 0.15f, 0.15f, 1);
    colourRedShade = al_map_rgba_f(0.6f, 0.1f, 0.1f, 0.9f);
    colourGreenShade = al_map_rgba_f(0.1f, 0.6f, 0.1f, 0.9f);
    colourShadow = al_map_rgba_f(0, 0, 0, 0.9f);
    colourGlow = al_map_rgba_f(236 / 255.0f, 148 / 255.0f, 23 / 255.0f, 0.1f);

    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    changeDir(UIPath);
    b_window_bg = al_load_bitmap("window_bg.png");
    if (!b_window_bg) {
        showErrorBox(displayManager.display, "Error", "Error", "Failed to load b_window_bg. image!");
        return false;
    }
    b_logo = al_load_bitmap("logo.png");
    if (!b_logo) {
        showErrorBox(displayManager.display, "Error", "Error", "Failed to load b_logo. image!");
        return false;
    }
    setupDone = true;
    return true;
}

void UI::cleanup() {
    if (!setupDone) return;
    for (Form& f : forms)
        if (f.exists) f.cleanup();
    std::cout << "infoBox.cleanup()\n";
    std::cout << " eventBox.cleanup();\n";
    std::cout << "al_destroy_bitmap(b_window_bg);\n";
    if (b_window_bg) al_destroy_bitmap(b_window_bg);
    b_window_bg = nullptr;
    std::cout << "al_destroy_bitmap(b_logo);\n";
    if (b_logo) al_destroy_bitmap(b_logo);
    b_logo = nullptr;
    std::cout << "done.\n";
    formStack.clear();
    setupDone = false;
}

void UI::showForm(int state) {
    if (state < 0 || state >= MAX_GAME_STATES || !forms[state].exists) return;
    forms[state].show();
    formStack.push_back(&forms[state]);
}

void UI::hideForm(int state) {
    if (state < 0 || state >= MAX_GAME_STATES || !forms[state].exists) return;
    forms[state].hide();
}

void UI::update() {
    if (!setupDone) return;
    formStack.remove_if([](Form* f) { return !f->visible; });
}

void UI::draw() {
    if (!setupDone) return;
    for (Form* f : formStack) {
        f->draw();
        if (!f->visible) continue;
        if (f->state == GS_MAIN_MENU) {
            drawMenuBackground();
            drawMenuLogo();
        } else if (f->state == GS_LOAD_NEW_GAME) {
            drawMenuLogo();
        }
    }
}
