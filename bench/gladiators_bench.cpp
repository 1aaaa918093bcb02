// One battle frame for 256 gladiators in gear: every update, then every
// renderFrame into the shared intermediate sheet, from the built sheets.
// Time per iteration is milliseconds per frame. Needs a display.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "gfx/Atlas.h"

namespace {

// Times a loop that advances, updates and renders a static pool of fighters, after a setup whose
// order matters. The display is created before loadSheets fills the global atlas, polygons and
// draw order, and a failure on that path skips the benchmark before timing starts. The fighters
// are then equipped, spread over a fixed arena and given mixed directions and animations. The loop
// drives them through the clock in the global gameState and ends a frame with a display flip.
bool loadSheets() {
    auto cwd = std::filesystem::current_path();
    ResourcesPath = VELMOR_GAME_DIR;
    GladiatorPath = std::string(VELMOR_GAME_DIR) + "gladiators/";
    bool ok = atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/gladiator_atlas");
    // The &= still runs this load after a failed first one, and ok stays true only if both atlas
    // loads and the draw order succeed.
    ok &= atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    loadPolygons(0);
    ok &= loadGladiatorDrawOrder_bin("gladiator_draworder.bin");
    std::filesystem::current_path(cwd);
    return ok;
}

void BM_GladiatorFrame(benchmark::State& state) {
    if (!al_init() || !al_init_image_addon()) {
        state.SkipWithError("no Allegro");
        return;
    }
    ALLEGRO_DISPLAY* display = al_create_display(640, 360);
    if (!display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (!loadSheets()) {
        state.SkipWithError("sheets not built");
        return;
    }
    atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    // The library may call this function several times while it settles the iteration count, so
    // equipment setup runs only while noneInstance is still -1.
    if (noneInstance == -1) equipmentManager.setup();

    static Gladiator fighters[MAX_GLADIATORS];
    const int outfit[] = {103, 82, 95, 132, 70};
    const int anims[] = {ANIM_WALK, ANIM_RUN, ANIM_ATTACK_MID_SWORD, ANIM_ATTACK_IDLE};
    gameState.state = GS_BATTLE;
    battle.arenaIsEllipse = false;
    battle.arenaBox.x1 = 0;
    battle.arenaBox.y1 = 0;
    battle.arenaBox.x2 = 2000;
    battle.arenaBox.y2 = 2000;
    for (int i = 0; i < MAX_GLADIATORS; i++) {
        Gladiator& g = fighters[i];
        g.setup(i);
        for (int id : outfit) {
            int instance = newEquipmentInstance(id);
            if (instance >= 0) g.equip(instance);
        }
        g.active = g.inPlay = true;
        // Rows of 16, 100 units apart: fighter 17 stands at 150, 150 and fighter 255 at 1550,
        // 1550, inside the 2000-unit arena.
        g.x = 50.0f + (i % 16) * 100.0f;
        g.y = 50.0f + (i / 16) * 100.0f;
        g.vx = 30.0f;
        g.direction = i % MAX_DIRS;
        g.setAnimation(anims[i % 4]);
    }
    al_set_target_bitmap(al_get_backbuffer(display));

    std::uint32_t now = 5000;
    for (auto _ : state) {
        now += 16;
        gameState.gameTime = now;
        gameState.frameTime = 1.0f / 60.0f;
        for (Gladiator& g : fighters) {
            const int frames = atlas.gladiatorAnims[g.direction][g.animationID].frameCount;
            // The frame tween's advance at 90 ms a frame.
            if (frames > 0)
                g.currentFrame = std::fmod(g.currentFrame + 16.0f / 90.0f, static_cast<float>(frames));
            g.update();
            g.renderFrame();
        }
        al_flip_display();
    }
    state.counters["gladiators"] = MAX_GLADIATORS;
    // The fighters are static and outlive this call, so none is left active.
    for (Gladiator& g : fighters)
        g.active = false;
    al_destroy_display(display);
}

} // namespace

BENCHMARK(BM_GladiatorFrame)->Unit(benchmark::kMillisecond);
