// The replay's two costs. Capture: one frame of the battle copied into the
// ring, in milliseconds against the 0.5 ms it may take (a display is needed:
// run under xvfb-run; "finish" waits for the driver to have drawn it).
// Export: the 70-frame ring written out and encoded to the GIF by the system's
// encoder, in seconds against the 5 s target (upload not configured, so the
// figure is the frames and the encoding).
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameState.h"
#include "app/init.h"
#include "online/ReplayManager.h"

namespace {

// A busy arena-like picture: a floor gradient and figures that move per frame.
void paintScene(ALLEGRO_BITMAP* b, int frame) {
    al_set_target_bitmap(b);
    const int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    for (int y = 0; y < h; y += 8)
        al_draw_filled_rectangle(0, y, w, y + 8, al_map_rgb(120 + y / 6, 90 + y / 8, 60));
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>((i * 97 + frame * (3 + i % 5)) % w);
        const float y = static_cast<float>((i * 53 + frame * (i % 3)) % h);
        al_draw_filled_rectangle(x, y, x + 14, y + 28, al_map_rgb(40 + i * 8, 30, 200 - i * 6));
        al_draw_filled_circle(x + 7, y - 6, 6, al_map_rgb(230, 190, 150));
    }
}

void BM_ReplayCapture(benchmark::State& state) {
    // 0: the calls alone; 1: until the driver has drawn them; 2: the wait for
    // the driver alone, nothing drawn; 3: one pixel drawn into a ring frame and
    // waited for (what a round trip to the software rasteriser costs by itself).
    const bool finish = state.range(0) != 0;
    const bool captureOn = state.range(0) == 0 || state.range(0) == 1;
    const bool pixelOnly = state.range(0) == 3;
    al_init();
    al_init_primitives_addon();
    al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
    static ALLEGRO_DISPLAY* display = al_create_display(640, 360);
    if (!display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    static ALLEGRO_BITMAP* scene = al_create_bitmap(640, 360);
    paintScene(scene, 0);
    if (!replayManager.bitmapsCreated && !replayManager.createBitmaps(ALLEGRO_VIDEO_BITMAP)) {
        state.SkipWithError("no replay ring");
        return;
    }
    replayManager.start();
    replayManager.followX = 320;
    replayManager.followY = 180;
    gameState.gameTime = 1000;
    al_set_target_backbuffer(display);
    glFinish(); // nothing queued from earlier cases is counted here
    for (auto _ : state) {
        gameState.gameTime += 72; // every call is due: each one captures
        if (captureOn) replayManager.capture(scene);
        if (pixelOnly) {
            al_set_target_bitmap(replayManager.frames[0]);
            al_draw_pixel(0.5f, 0.5f, al_map_rgb(1, 2, 3));
            al_set_target_backbuffer(display);
        }
        if (finish) glFinish();
    }
    replayManager.stop();
}
BENCHMARK(BM_ReplayCapture)
    ->ArgName("finish")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_ReplayExportToGif(benchmark::State& state) {
    al_init();
    al_init_image_addon();
    al_init_primitives_addon();
    const std::string dir = std::filesystem::temp_directory_path() / "velmor_replay_bench";
    std::filesystem::create_directories(dir + "/replay");
    USER_DATA_PATH = dir + "/";
    ReplayPath = ReplayPath_W = dir + "/replay/";
    BinPath = dir + "/bin/";
    static ReplayManager ring;
    if (!ring.bitmapsCreated && !ring.createBitmaps(ALLEGRO_MEMORY_BITMAP)) {
        state.SkipWithError("no replay ring");
        return;
    }
    for (int i = 0; i < REPLAY_RING_FRAMES * 2; ++i)
        paintScene(ring.frames[i], i % REPLAY_RING_FRAMES);
    for (auto _ : state) {
        ring.frameIndex = 0;
        ring.wrapped = true;
        ring.exportFrameIndex = 0;
        ring.exportWrapped = true;
        ring.dumpState = DUMP_STARTED;
        ring.dumpWorker();
        if (ring.dumpState != DUMP_DONE) state.SkipWithError("the export did not finish");
    }
    state.counters["frames"] = ring.exportFrameCount();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplayExportToGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
