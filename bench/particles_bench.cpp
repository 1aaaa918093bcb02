// Update and draw of a full particle list (2499 live particles) per frame,
// in milliseconds per frame against the 16.7 ms budget of 60 frames a second.
// The draw cases need a display: run them under xvfb-run. Draw arguments:
// batched (1) or one draw per sprite (0); the calls alone (0) or until the
// driver has finished the picture (1).
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "platform/Random.h"

namespace {

// A battle's mix: blood, sparks, dust, smoke, ash and rain, none of which
// settles while game time stands still.
void fill(ParticleManager& pm) {
    int i = 0;
    while (pm.liveCount < MAX_PARTICLES) {
        const float x = 40.0f + (i * 37) % 560, y = 130.0f + (i * 53) % 210;
        switch (i++ % 6) {
        case 0:
            pm.spawnBlood(x, y, 1e6f, 10, 5, 0);
            break;
        case 1:
            pm.spawnSpark(x, y, 20, 100, 20, 10);
            break;
        case 2:
            pm.spawnSmoke(x, y, 5, 2, 0, 1, 1);
            break;
        case 3:
            pm.spawnAsh(x, y, 30, 3, 1, 2, 0.8f);
            break;
        case 4:
            pm.spawnRain(x, y, 1e6f, 5, 0, -10);
            break;
        default:
            pm.spawnSmoke(x, y, 5, -2, 0, 1, 0);
            break;
        }
    }
}

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    displayManager.maxTextureSize = 8192;
    battle.particleBounds.x1 = 0;
    battle.particleBounds.y1 = 0;
    battle.particleBounds.x2 = 640;
    battle.particleBounds.y2 = 360;
    battle.particleBounds.recalc();
    gameSrand(5);
    gameState.gameTime = 1000;
    gameState.frameTime = 1.0f / 60.0f;
}

void BM_ParticleUpdate(benchmark::State& state) {
    al_init();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    prepare();
    ParticleManager& pm = particleManager;
    fill(pm);
    for (auto _ : state) {
        pm.update();
        if (pm.liveCount < MAX_PARTICLES) {
            state.PauseTiming();
            fill(pm);
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = static_cast<double>(pm.liveCount);
    pm.clear();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One frame's particle draw into the 640 x 360 scene with depth; UseRealTime
// so the figure is wall time.
void BM_ParticleDraw(benchmark::State& state) {
    const bool batched = state.range(0) != 0;
    const bool finish = state.range(1) != 0;
    al_init();
    al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
    static ALLEGRO_DISPLAY* display = al_create_display(640, 360);
    if (!display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    prepare();
    displayManager.gameW = 640;
    displayManager.gameH = 360;
    static ALLEGRO_BITMAP* scene = al_create_bitmap(640, 360);
    static ALLEGRO_BITMAP* sheet = nullptr;
    if (!sheet) {
        // One sheet with every particle sprite on it, as the atlas keeps them.
        sheet = al_create_bitmap(256, 256);
        al_set_target_bitmap(sheet);
        al_clear_to_color(al_map_rgba(200, 60, 60, 255));
        for (int i = 0; i < MAX_PARTICLE_TYPES; ++i)
            atlas.particles[i] = al_create_sub_bitmap(sheet, (i % 16) * 12, (i / 16) * 12, 8, 8);
        al_init_image_addon();
        al_init_primitives_addon();
        ShaderPath = std::string(VELMOR_GAME_DIR) + "shaders/";
        loadShaders();
    }
    ParticleManager& pm = particleManager;
    fill(pm);
    al_set_target_bitmap(scene);
    al_use_shader(shaderManager.defaultShader);
    pm.batchDrawing = batched;
    for (auto _ : state) {
        shaderManager.useDepth(true, true);
        pm.draw(120, 350);
        shaderManager.useDepth(false, false);
        if (finish) glFinish();
    }
    al_use_shader(nullptr);
    state.counters["particles"] = static_cast<double>(pm.liveCount);
    state.counters["shaders"] = shaderManager.ready ? 1 : 0;
    state.counters["draw_calls"] = static_cast<double>(pm.lastDrawCalls);
    pm.batchDrawing = true;
    pm.clear();
}
BENCHMARK(BM_ParticleDraw)
    ->ArgNames({"batched", "finish"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

} // namespace
