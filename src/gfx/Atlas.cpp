#include "gfx/Atlas.h"

#include <iostream>

// Ten megabytes of frame tables: made by the compiler, not written by code at
// start-up, so no page of them is touched before a loader fills it.
constinit Atlas atlas;

void Atlas::setup() {
    // Made on first need (a new game), not at start-up: the menu draws no figure.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
        if (sheets[sheet].bmp) continue;
        sheets[sheet].bmp = al_create_bitmap(2048, 2048);
        if (sheets[sheet].bmp) {
            al_set_target_bitmap(sheets[sheet].bmp);
            al_clear_to_color(al_map_rgba_f(0, 0, 0, 0));
        } else if (sheet == SHEET_INTERMEDIATE) {
            std::cout << "ERROR:: Atlas::setup() error creating gladiator intermediate atlas sheet!\n";
        } else {
            std::cout << "ERROR:: Atlas::setup() error creating crowd intermediate atlas sheet.\n";
        }
    }
    if (previous) al_set_target_bitmap(previous);
}

void Atlas::reset() {
    // Sub-bitmaps go before the sheets they were cut from.
    for (auto& dir : gladiatorAnims)
        for (Animation2& anim : dir)
            anim.reset();
    for (auto& character : crowdAnims)
        for (auto& dir : character)
            for (Animation2Crowd& anim : dir)
                anim.reset();
    for (auto& dir : lionAnims)
        for (Animation& anim : dir)
            anim.reset();
    for (auto& dir : bossAnims)
        for (Animation2& anim : dir)
            anim.reset();
    for (auto& actor : actorAnims)
        for (AnimationSingleLayer& anim : actor)
            anim.reset();
    for (AnimationSingleLayer& anim : ludusAnims)
        anim.reset();
    for (AnimationSingleLayer& anim : arenaAnims)
        anim.reset();
    for (ALLEGRO_BITMAP*& sprite : particles) {
        if (sprite) al_destroy_bitmap(sprite);
        sprite = nullptr;
    }
    // The two composition targets, the arena sheet (the battle owns it) and the
    // interface sheet live on.
    for (int i = 0; i < MAX_SHEETS; i++) {
        if (i == SHEET_INTERMEDIATE || i == SHEET_CROWD_INTERMEDIATE || i == SHEET_ARENA || i == SHEET_UI)
            continue;
        if (sheets[i].bmp) al_destroy_bitmap(sheets[i].bmp);
        sheets[i].bmp = nullptr;
    }
}
