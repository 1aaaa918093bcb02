#include "gfx/Atlas.h"

#include <iostream>

Atlas atlas;

namespace {
ALLEGRO_BITMAP* makeBlankTarget() {
    ALLEGRO_BITMAP* bmp = al_create_bitmap(2048, 2048);
    if (bmp) {
        ALLEGRO_BITMAP* prev = al_get_target_bitmap();
        al_set_target_bitmap(bmp);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_set_target_bitmap(prev);
    }
    return bmp;
}
} // namespace

void Atlas::setup() {
    sheets[SHEET_INTERMEDIATE].bmp = makeBlankTarget();
    if (!sheets[SHEET_INTERMEDIATE].bmp)
        std::cout << "ERROR:: Atlas::setup() error creating gladiator intermediate atlas sheet!\n";
    sheets[SHEET_CROWD_INTERMEDIATE].bmp = makeBlankTarget();
    if (!sheets[SHEET_CROWD_INTERMEDIATE].bmp)
        std::cout << "ERROR:: Atlas::setup() error creating crowd intermediate atlas sheet.\n";
}
