#include "gfx/Atlas.h"

#include <iostream>

Atlas atlas;

void Atlas::setup() {
    sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    if (sheets[SHEET_INTERMEDIATE].bmp) {
        al_set_target_bitmap(sheets[SHEET_INTERMEDIATE].bmp);
        al_clear_to_color(al_map_rgba_f(0, 0, 0, 0));
    } else {
        std::cout << "ERROR:: Atlas::setup() error creating gladiator intermediate atlas sheet!\n";
    }
    sheets[SHEET_CROWD_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    if (sheets[SHEET_CROWD_INTERMEDIATE].bmp) {
        al_set_target_bitmap(sheets[SHEET_CROWD_INTERMEDIATE].bmp);
        al_clear_to_color(al_map_rgba_f(0, 0, 0, 0));
    } else {
        std::cout << "ERROR:: Atlas::setup() error creating crowd intermediate atlas sheet.\n";
    }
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
