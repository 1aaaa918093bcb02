#pragma once
#include <allegro5/allegro.h>

#include "battle/Battle.h"

// The battle keeps its panel cache and drawn vignette from one fight to the
// next, made for the display of the day: they go with a test's display, so
// the next display's battle makes its own.
inline void dropKeptBattleBitmaps() {
    for (ALLEGRO_BITMAP** kept : {&battle.panelCache, &battle.vignetteDrawn}) {
        if (*kept) al_destroy_bitmap(*kept);
        *kept = nullptr;
    }
}
