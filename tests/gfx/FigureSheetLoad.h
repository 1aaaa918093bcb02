/*
 * Fills the global atlas from the built game data and lets a test ask whether a layer has images.
 * The two path globals point at the game directory only during the load; they and the working
 * directory are put back before returning.
 */
#pragma once
// Loads the built gladiator, boss, lion and crowd sheets the way a new game does.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <filesystem>
#include <string>

#include "app/init.h"
#include "gfx/Atlas.h"

inline bool loadFigureSheets() {
    // A test may have started Allegro already, so each part is started only if needed.
    if (!al_is_system_installed()) al_init();
    if (!al_is_image_addon_initialized()) al_init_image_addon();
    auto cwd = std::filesystem::current_path();
    std::string saveRes = ResourcesPath, saveGlad = GladiatorPath;
    ResourcesPath = VELMOR_GAME_DIR;
    GladiatorPath = std::string(VELMOR_GAME_DIR) + "gladiators/";
    atlas.reset();
    // Combining results with &= still runs the later loads after a failure, so one call logs all
    // the problems.
    bool ok = atlas.loadBossAtlas_binary(SHEET_BOSS, "./gladiators/boss_atlas");
    ok &= atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/gladiator_atlas");
    ok &= atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    ok &= atlas.loadLionAtlas_binary(SHEET_LION, "./gladiators/lion_atlas");
    ok &= atlas.loadCrowdAtlas_binary(SHEET_CROWD, "./crowd/crowd");
    ok &= atlas.loadCrowdAtlas_binary(SHEET_CROWD_PIT, "./crowd/crowd_pit");
    // loadPolygons reports nothing, so missing polygons do not turn the result false.
    for (int kind = 0; kind < 3; ++kind)
        loadPolygons(kind);
    ok &= loadGladiatorDrawOrder_bin("gladiator_draworder.bin");
    ok &= atlas.loadDrawOrder(-4, "./crowd/crowd-male_draw-order.txt");
    ok &= atlas.loadDrawOrder(-5, "./crowd/crowd-female_draw-order.txt");
    ok &= loadBossDrawOrder_bin("./gladiators/boss_draworder.bin");
    std::filesystem::current_path(cwd);
    ResourcesPath = saveRes;
    GladiatorPath = saveGlad;
    return ok;
}

// True when any frame of the animation holds an image on the layer.
template <typename Anim> bool layerHasFrames(const Anim& a, int layer) {
    for (int f = 0; f < MAX_FRAMES; ++f)
        if (a.frames[f][layer].loaded) return true;
    return false;
}
