// A full arena at the default 1280 x 720 window: sixteen combatants fighting
// under the AI, every seat of the stands dressed and animated, chains, weapons
// lying on the floor and 2499 particles. The window, its scene layers, fonts
// and vignette come from the game's own display set-up, and the frame is the
// game's own render of the battle state (GameState::render: interface layer,
// battle, both gradings, vignette, pointer, scaling, flip, replay capture).
// Times, in milliseconds per frame:
//   BM_BattleUpdate   the battle's update alone (target under 2 ms);
//   BM_BattleFrame    update and the game's whole frame; its counter "first
//                     frame ms" is the battle's first frame, drawn cold;
//   BM_BattleFrameFull the same with every pass drawn in full, every frame;
//   BM_MinimalFrame   the floor any frame pays: the scene and interface layers
//                     cleared, one full-scene bitmap drawn, both scaled to the
//                     window and flipped, all through Allegro's own program.
//   BM_BattlePasses   the same frame with glFinish after every pass; each
//                     counter is a pass's median in ms (the sum runs above the
//                     frame: every finish waits for the renderer).
//   BM_BattleSubmit   the same passes with no finish: the main thread's time
//                     per pass, waits for the renderer included.
//   BM_BattleTimeline/0 (the battle frame) and /1 (the minimal one): per pass,
//                     when the main thread handed it over and when the
//                     renderer finished it, from the frame's start.
//   BM_FrameRatio     both frames in turn: their medians and the ratio.
//                     On this renderer the first draw that reads a bitmap
//                     drawn into earlier in the frame and not yet finished
//                     (the ground after the update's marks on it, the grading
//                     after the layers, the window after the grading) waits
//                     until the renderer has finished everything handed to it:
//                     a pass's "cpu" figure there is mostly that wait, and the
//                     renderer sits idle from then until the next hand-over.
// BM_BattleFrame and BM_MinimalFrame also count the CPU time per frame of the
// main thread ("main cpu ms") and of the renderer's workers summed ("raster
// cpu ms"). When the main thread's time and the workers' sum shared among them
// are both well under the frame time, the frame waits on the hand-offs between
// them more than on either.
// The whole frame's target is 1.5 times the minimal one. Needs a display: run
// under xvfb-run from the build folder. On a software renderer every figure is
// pixel-bound, so a busy machine stretches both frames.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/Player.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "online/ReplayManager.h"
#include "platform/Random.h"
#include "ui/UI.h"

namespace {

// CPU time so far, in ms, of the main thread and of the renderer's worker
// threads ("llvmpipe-N") summed.
void threadTimes(double& mainMs, double& rasterMs) {
    mainMs = rasterMs = 0.0;
    DIR* d = opendir("/proc/self/task");
    if (!d) return;
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    const std::string self = std::to_string(getpid());
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string base = std::string("/proc/self/task/") + e->d_name;
        std::ifstream commFile(base + "/comm"), statFile(base + "/stat");
        std::string comm, stat;
        std::getline(commFile, comm);
        std::getline(statFile, stat);
        // Fields after the name: state, then ten more before utime and stime.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i)
            fields >> skip;
        long user = 0, system = 0;
        fields >> user >> system;
        const double ms = static_cast<double>(user + system) * tick;
        if (comm.rfind("llvmpipe", 0) == 0)
            rasterMs += ms;
        else if (e->d_name == self)
            mainMs += ms;
    }
    closedir(d);
}

constexpr int WINDOW_W = 1280, WINDOW_H = 720;
constexpr int GLADIUS = 165;

ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_EVENT_QUEUE* queue = nullptr;
bool ready = false;
// The battle's first frame, cold: every program compiled and every cell made on first use.
double firstFrameMs = 0.0;

// The game's many log lines would swamp the figures; they go nowhere while we measure.
struct Quiet {
    std::ostringstream sink;
    std::streambuf* saved = nullptr;
    Quiet() { saved = std::cout.rdbuf(sink.rdbuf()); }
    ~Quiet() { std::cout.rdbuf(saved); }
};

bool loadArt() {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(VELMOR_GAME_DIR);
    ResourcesPath = VELMOR_GAME_DIR;
    GladiatorPath = std::string(VELMOR_GAME_DIR) + "gladiators/";
    MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
    ShaderPath = std::string(VELMOR_GAME_DIR) + "shaders/";
    bool ok = atlas.loadBossAtlas_binary(SHEET_BOSS, "./gladiators/boss_atlas");
    ok &= atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/gladiator_atlas");
    ok &= atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    ok &= atlas.loadLionAtlas_binary(SHEET_LION, "./gladiators/lion_atlas");
    ok &= atlas.loadCrowdAtlas_binary(SHEET_CROWD, "./crowd/crowd");
    ok &= atlas.loadCrowdAtlas_binary(SHEET_CROWD_PIT, "./crowd/crowd_pit");
    for (int kind = 0; kind < 3; ++kind)
        loadPolygons(kind);
    ok &= loadGladiatorDrawOrder_bin("gladiator_draworder.bin");
    ok &= atlas.loadDrawOrder(-4, "./crowd/crowd-male_draw-order.txt");
    ok &= atlas.loadDrawOrder(-5, "./crowd/crowd-female_draw-order.txt");
    ok &= loadBossDrawOrder_bin("./gladiators/boss_draworder.bin");
    ok &= atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
    std::filesystem::current_path(cwd);
    return ok;
}

// What a fight throws up, kept alive while game time stands still: blood high in
// the air, sparks, dirt, ash and rain.
void fillParticles() {
    ParticleManager& pm = particleManager;
    int i = 0;
    while (pm.liveCount < MAX_PARTICLES && i < 20000) {
        const float x = 150.0f + (i * 37) % 500, y = 250.0f + (i * 53) % 200;
        switch (i++ % 5) {
        case 0:
            pm.spawnBlood(x, y, 1e6f, 10, 5, 0);
            break;
        case 1:
            pm.spawnSpark(x, y, 20, 100, 20, 10);
            break;
        case 2:
            pm.spawnDirt(x, y, 1e6f, 10, 5, 0);
            break;
        case 3:
            pm.spawnAsh(x, y, 30, 3, 1, 2, 0.8f);
            break;
        default:
            pm.spawnRain(x, y, 1e6f, 5, 0, -10);
            break;
        }
    }
}

void drawFrame();
void step();
void minimalFrame();

void setupBattle() {
    Quiet quiet;
    gameSrand(7);
    localPlayerID = 3;
    if (noneInstance == -1) equipmentManager.setup();
    gameState.state = GS_BATTLE;
    gameState.gameTime = 20000;
    gameState.battleTime = 0;
    gameState.frameTime = 1.0f / 60.0f;
    controlledGladiatorID = -1;
    battle.arenaType = ARENA_MAIN;
    battle.bossIndex = -1;
    battle.gladiatorIDs.clear();
    for (int i = 0; i < 16; ++i) {
        const int owner = i < 8 ? localPlayerID : 11;
        const int id = gladiatorManager.createGladiator(1, 1, owner, i % 4, 0.5f, 0.5f, 0.5f);
        Gladiator& g = *gladiators[id];
        if (g.equipmentSlots[SLOT_WEAPON_HAND] == noneInstance) {
            const int sword = newEquipmentInstance(GLADIUS);
            if (sword >= 0) g.equip(sword, SLOT_WEAPON_HAND);
        }
        g.startsChained = i % 4 == 0 ? 1 : 0; // four chained fighters
        battle.gladiatorIDs.push_back(id);
    }
    battle.setup();
    battle.downcountRunning = false;
    battle.fightStartPending = false;
    const float cx = static_cast<float>(battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f;
    const float cy = static_cast<float>(battle.arenaBox.y1 + battle.arenaBox.y2) / 2.0f;
    for (int k = 0; k < 16; ++k) {
        Gladiator& g = *gladiators[battle.gladiatorIDs[static_cast<std::size_t>(k)]];
        g.gotoTarget = false;
        g.x = cx + (k < 8 ? -60.0f : 60.0f) + (k % 4) * 12.0f;
        g.y = cy - 40.0f + (k % 8) * 12.0f;
    }
    // Ten weapons lying about.
    for (int k = 0; k < 10; ++k) {
        const int piece = newEquipmentInstance(GLADIUS);
        itemDropManager.addItemDrop(piece, -1, -1, -1, -1, cx - 150.0f + k * 30.0f, cy + 60.0f, 0.3f * k);
    }
    fillParticles();
}

bool prepare() {
    if (ready) return display != nullptr;
    ready = true;
    al_init();
    Quiet quiet;
    ResourcesPath = VELMOR_GAME_DIR;
    UIPath = ResourcesPath + "ui/";
    userState.fullscreen = false;
    DisplayManager& dm = displayManager;
    if (!dm.setup()) return false;
    display = dm.display;
    al_init_primitives_addon();
    if (!ui.setup()) std::cerr << "battle_bench: the interface failed to load\n";
    if (!loadArt()) std::cerr << "battle_bench: some art failed to load\n";
    loadShaders();
    atlas.setup();
    queue = al_create_event_queue();
    gameState.eventQueue = queue;
    gameState.running = true;
    setupBattle();
    // Replays are on by default: the battle's frames feed the ring.
    if (userState.replaysSupported && userState.twitterReplaysEnabled) {
        replayManager.setup();
        replayManager.start();
    }
    // The first updates render every seat's and fighter's cell, and the renderer
    // compiles each program on its first use: neither is a frame's cost.
    for (int i = 0; i < 3; ++i) {
        step();
        battle.update();
    }
    for (int i = 0; i < 3; ++i) {
        frameShortcuts = i != 1;
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        glFinish();
        if (i == 0) firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    frameShortcuts = true;
    return true;
}

void step() {
    gameState.gameTime += 16;
    gameState.battleTime += 16;
    gameState.frameTime = 0.016f;
}

// Keeps the fight going: nobody dies, no deadline, the particle list full.
void keepFighting() {
    for (int id : battle.gladiatorIDs)
        if (Gladiator* g = gladiators[id]; g && g->HP > 0.0f) g->HP = g->maxHP;
    battle.deadline = 0;
    if (particleManager.liveCount < MAX_PARTICLES - 50) fillParticles();
}

int livingFighters() {
    int n = 0;
    for (int id : battle.gladiatorIDs)
        n += gladiators[id] && gladiators[id]->HP > 0.0f && gladiators[id]->inPlay ? 1 : 0;
    return n;
}

void drawFrame() {
    gameState.redraw = true;
    gameState.render();
}

// Pass timing: a finish at every pass end, the time since the last one booked to the pass.
constexpr int MAX_PASSES = 24, MAX_SAMPLES = 4096;
struct PassTimes {
    const char* name = nullptr;
    int count = 0;
    float ms[MAX_SAMPLES];
};
PassTimes passTimes[MAX_PASSES];
int passCount = 0;
std::chrono::steady_clock::time_point passStart;
bool finishPasses = true;

void timePass(const char* pass) {
    if (finishPasses) glFinish();
    const auto now = std::chrono::steady_clock::now();
    const float ms = std::chrono::duration<float, std::milli>(now - passStart).count();
    passStart = now;
    int k = 0;
    while (k < passCount && std::strcmp(passTimes[k].name, pass) != 0)
        ++k;
    if (k == passCount) {
        if (passCount == MAX_PASSES) return;
        passTimes[passCount++].name = pass;
    }
    PassTimes& t = passTimes[k];
    if (t.count < MAX_SAMPLES) t.ms[t.count++] = ms;
}

// The next step of the fight, out of the timing, with the renderer idle.
void nextStepIdle(benchmark::State& state) {
    state.PauseTiming();
    keepFighting();
    step();
    glFinish();
    state.ResumeTiming();
}

void counters(benchmark::State& state) {
    state.counters["fighters"] = livingFighters();
    state.counters["seats"] = battle.numSpectators;
    state.counters["ropes"] = static_cast<double>(ropeManager.ropes.size());
    state.counters["drops"] = itemDropManager.countWeaponDrops();
    state.counters["particles"] = particleManager.liveCount;
    state.counters["particles drawn"] = particleManager.liveCount - particleManager.lastLeftOut;
}

void BM_BattleUpdate(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Quiet quiet;
    for (auto _ : state) {
        state.PauseTiming();
        keepFighting();
        step();
        state.ResumeTiming();
        battle.update();
    }
    counters(state);
}
BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BattleFrame(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Quiet quiet;
    double m0, r0, m1, r1;
    threadTimes(m0, r0);
    for (auto _ : state) {
        state.PauseTiming();
        keepFighting();
        step();
        state.ResumeTiming();
        battle.update();
        drawFrame();
    }
    threadTimes(m1, r1);
    state.counters["main cpu ms"] = (m1 - m0) / state.iterations();
    state.counters["raster cpu ms"] = (r1 - r0) / state.iterations();
    counters(state);
    state.counters["first frame ms"] = firstFrameMs;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame with every pass drawn in full (no panel kept, no pass limited
// to its content): what the shortcuts save.
void BM_BattleFrameFull(benchmark::State& state) {
    frameShortcuts = false;
    BM_BattleFrame(state);
    frameShortcuts = true;
}
BENCHMARK(BM_BattleFrameFull)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BattlePasses(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Quiet quiet;
    framePassDone = timePass;
    for (PassTimes& t : passTimes)
        t = PassTimes{};
    passCount = 0;
    for (auto _ : state) {
        nextStepIdle(state);
        passStart = std::chrono::steady_clock::now();
        battle.update();
        timePass("update: the rest");
        drawFrame();
        timePass("flip");
    }
    framePassDone = nullptr;
    for (int k = 0; k < passCount; ++k) {
        PassTimes& t = passTimes[k];
        if (t.count == 0) continue;
        std::nth_element(t.ms, t.ms + t.count / 2, t.ms + t.count);
        state.counters[t.name] = t.ms[t.count / 2];
    }
}
BENCHMARK(BM_BattlePasses)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same passes with no finish between them: each counter is the main
// thread's time from the last pass's end to this one's, so the work handed to
// the renderer runs as the game's frame lets it and a pass that waits for the
// renderer (a target read back, the flip) shows the wait.
void BM_BattleSubmit(benchmark::State& state) {
    finishPasses = false;
    BM_BattlePasses(state);
    finishPasses = true;
}
BENCHMARK(BM_BattleSubmit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Where the frame's time goes with nothing waited for: at each pass's end the
// main thread's clock and a renderer time stamp taken when the renderer gets
// there. "<pass> cpu" is when the main thread handed the pass over, "<pass>
// raster" when the renderer finished it, both in ms from the frame's start
// (medians).
constexpr int MAX_STAMPS = 32;
constexpr GLenum TIMESTAMP = 0x8E28, QUERY_RESULT = 0x8866;
using Gen = void (*)(GLsizei, GLuint*);
using Counter = void (*)(GLuint, GLenum);
using Result = void (*)(GLuint, GLenum, std::uint64_t*);
using Now = void (*)(GLenum, std::int64_t*);
Gen genQueries = nullptr, deleteQueries = nullptr;
Counter queryCounter = nullptr;
Result queryResult = nullptr;
Now timestampNow = nullptr;
struct Stamp {
    const char* name;
    GLuint query;
    std::chrono::steady_clock::time_point cpu;
};
Stamp stamps[MAX_STAMPS];
GLuint stampQueries[MAX_STAMPS];
int stampCount = 0;
struct Track {
    const char* name = nullptr;
    int count = 0;
    float cpu[MAX_SAMPLES], raster[MAX_SAMPLES];
};
Track tracks[MAX_STAMPS];
int trackCount = 0;

void stampPass(const char* pass) {
    if (stampCount == MAX_STAMPS) return;
    Stamp& s = stamps[stampCount];
    s.name = pass;
    s.query = stampQueries[stampCount++];
    queryCounter(s.query, TIMESTAMP);
    s.cpu = std::chrono::steady_clock::now();
}

void BM_BattleTimeline(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Quiet quiet;
    genQueries = reinterpret_cast<Gen>(al_get_opengl_proc_address("glGenQueries"));
    deleteQueries = reinterpret_cast<Gen>(al_get_opengl_proc_address("glDeleteQueries"));
    queryCounter = reinterpret_cast<Counter>(al_get_opengl_proc_address("glQueryCounter"));
    queryResult = reinterpret_cast<Result>(al_get_opengl_proc_address("glGetQueryObjectui64v"));
    timestampNow = reinterpret_cast<Now>(al_get_opengl_proc_address("glGetInteger64v"));
    if (!genQueries || !deleteQueries || !queryCounter || !queryResult || !timestampNow) {
        state.SkipWithError("no time stamps on this renderer");
        return;
    }
    genQueries(MAX_STAMPS, stampQueries);
    framePassDone = stampPass;
    for (Track& t : tracks)
        t = Track{};
    trackCount = 0;
    for (auto _ : state) {
        nextStepIdle(state);
        stampCount = 0;
        std::int64_t gpuStart = 0;
        timestampNow(TIMESTAMP, &gpuStart);
        const auto start = std::chrono::steady_clock::now();
        if (state.range(0) == 0) {
            battle.update();
            stampPass("update: the rest");
            drawFrame();
        } else {
            minimalFrame();
        }
        stampPass("flip");
        state.PauseTiming();
        for (int i = 0; i < stampCount; ++i) {
            std::uint64_t when = 0;
            queryResult(stamps[i].query, QUERY_RESULT, &when);
            int k = 0;
            while (k < trackCount && std::strcmp(tracks[k].name, stamps[i].name) != 0)
                ++k;
            if (k == trackCount) {
                if (trackCount == MAX_STAMPS) continue;
                tracks[trackCount++].name = stamps[i].name;
            }
            Track& t = tracks[k];
            if (t.count == MAX_SAMPLES) continue;
            t.cpu[t.count] = std::chrono::duration<float, std::milli>(stamps[i].cpu - start).count();
            t.raster[t.count] = static_cast<float>(static_cast<double>(static_cast<std::int64_t>(when) - gpuStart) / 1e6);
            ++t.count;
        }
        state.ResumeTiming();
    }
    framePassDone = nullptr;
    deleteQueries(MAX_STAMPS, stampQueries);
    for (int k = 0; k < trackCount; ++k) {
        Track& t = tracks[k];
        if (t.count == 0) continue;
        std::nth_element(t.cpu, t.cpu + t.count / 2, t.cpu + t.count);
        std::nth_element(t.raster, t.raster + t.count / 2, t.raster + t.count);
        const std::string at = std::to_string(k + 10) + " " + t.name;
        state.counters[at + " cpu"] = t.cpu[t.count / 2];
        state.counters[at + " raster"] = t.raster[t.count / 2];
    }
}
BENCHMARK(BM_BattleTimeline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void minimalFrame() {
    DisplayManager& dm = displayManager;
    ALLEGRO_BITMAP* scene = battle.background ? battle.background : dm.b_battle;
    al_set_target_bitmap(dm.b);
    al_clear_to_color(al_map_rgb(128, 128, 128));
    passDone("minimal: clear");
    al_set_target_bitmap(dm.b_ui);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    passDone("minimal: clear interface");
    // Allegro's own program on every target, whatever the game left there: the
    // floor must not move with the game's programs. The scene layer gets the
    // game's back, as its frame leaves it.
    al_set_target_bitmap(dm.b);
    al_use_shader(nullptr);
    al_draw_bitmap_region(scene, 0, 0, 640, 360, 0, 0, 0);
    passDone("minimal: scene");
    al_use_shader(shaderManager.defaultShader);
    al_set_target_backbuffer(dm.display);
    al_use_shader(nullptr);
    al_draw_scaled_bitmap(dm.b, 0, 0, 640, 360, 0, 0, WINDOW_W, WINDOW_H, 0);
    passDone("minimal: scale scene");
    al_draw_scaled_bitmap(dm.b_ui, 0, 0, 640, 360, 0, 0, WINDOW_W, WINDOW_H, 0);
    passDone("minimal: scale interface");
    al_flip_display();
}

void BM_MinimalFrame(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    double m0, r0, m1, r1;
    threadTimes(m0, r0);
    for (auto _ : state)
        minimalFrame();
    threadTimes(m1, r1);
    state.counters["main cpu ms"] = (m1 - m0) / state.iterations();
    state.counters["raster cpu ms"] = (r1 - r0) / state.iterations();
}
BENCHMARK(BM_MinimalFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The two frames one after the other, each iteration a battle frame (update
// included) then a minimal one, so that both see the same load of a shared
// machine: "battle ms" and "minimal ms" are their medians, "ratio" the median
// of each pair's ratio (target 1.5).
void BM_FrameRatio(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Quiet quiet;
    static float battleMs[MAX_SAMPLES], minimalMs[MAX_SAMPLES], ratios[MAX_SAMPLES];
    int n = 0, panelKept = 0, panelWhole = 0, panelBoxes = 0, groundOver = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keepFighting();
        step();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        battle.update();
        drawFrame();
        const auto t1 = std::chrono::steady_clock::now();
        panelKept += battle.panelFromCache ? 1 : 0;
        panelWhole += battle.panelFromCache && battle.panelBoxesRedrawn < 0 ? 1 : 0;
        panelBoxes += battle.panelFromCache ? std::max(0, battle.panelBoxesRedrawn) : 0;
        groundOver += battle.groundCoversLayer(camera.x, camera.y) ? 1 : 0;
        minimalFrame();
        const auto t2 = std::chrono::steady_clock::now();
        if (n < MAX_SAMPLES) {
            battleMs[n] = std::chrono::duration<float, std::milli>(t1 - t0).count();
            minimalMs[n] = std::chrono::duration<float, std::milli>(t2 - t1).count();
            ratios[n] = minimalMs[n] > 0.0f ? battleMs[n] / minimalMs[n] : 0.0f;
            ++n;
        }
    }
    if (n == 0) return;
    auto median = [n](float* v) {
        std::nth_element(v, v + n / 2, v + n);
        return v[n / 2];
    };
    state.counters["battle ms"] = median(battleMs);
    state.counters["minimal ms"] = median(minimalMs);
    state.counters["ratio"] = median(ratios);
    // How the panel came: kept in its bitmap, and then drawn again whole or in boxes.
    state.counters["panel kept"] = static_cast<double>(panelKept) / n;
    state.counters["panel whole"] = static_cast<double>(panelWhole) / n;
    state.counters["panel boxes"] = static_cast<double>(panelBoxes) / n;
    // How often the ground was laid over the last frame, with no clears before it.
    state.counters["ground over"] = static_cast<double>(groundOver) / n;
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

} // namespace
