// Loads a full set of sprite sheets and frame tables of the sizes the game uses, and reports
// the time and the peak resident memory. The files are made once in a temporary folder.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"

namespace {

// Every gladiator, boss and lion animation gets this many frames, in the frame tables and the
// polygon files alike. The crowd tables use their own count of 4.
constexpr int FRAMES_PER_ANIM = 8;

// Writes binary tables as 32-bit integers, most significant byte first, whatever the byte order of
// the machine. The file is flushed and closed when the Writer leaves scope, so each table is
// complete at the end of its block.
struct Writer {
    std::ofstream out;
    explicit Writer(const std::string& path) : out(path, std::ios::binary) {}
    void put(std::int32_t v) {
        // Shifting the unsigned copy keeps negative values well defined: 269 becomes the bytes 0,
        // 0, 1, 13, and -8 becomes FF FF FF F8.
        auto u = static_cast<std::uint32_t>(v);
        char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        out.write(b, 4);
    }
};

// Saves a fully transparent picture, since only its dimensions matter here. The image addon must
// be initialised first, and the new-bitmap flags must already ask for memory bitmaps, because no
// display is ever opened.
void image(const std::string& path, int w, int h) {
    ALLEGRO_BITMAP* bmp = al_create_bitmap(w, h);
    al_set_target_bitmap(bmp);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_save_bitmap(path.c_str(), bmp);
    al_destroy_bitmap(bmp);
}

// Writes one record of ten integers (40 bytes) per animation, direction, frame and layer. Both
// layer bounds are inclusive, so 21 to 268 gives 248 layers. Layers vary fastest, yet within a
// record the layer comes before the frame. The modulo keeps the positions under 2000: layer 100
// gives 3700 % 2000 = 1700.
void frameFile(const std::string& path, int anims, int firstLayer, int lastLayer) {
    Writer w(path);
    for (int a = 0; a < anims; a++)
        for (int d = 0; d < MAX_DIRS; d++)
            for (int f = 0; f < FRAMES_PER_ANIM; f++)
                for (int l = firstLayer; l <= lastLayer; l++)
                    for (std::int32_t v : {a, d, l, f, (l * 37) % 2000, (f * 53) % 2000, 24, 30, 50, 60})
                        w.put(v);
}

// Makes a picture and a matching text plist with count entries, asking name for the key of each
// index. Positions wrap at 900, so a 32 x 48 frame ends at 947 at the furthest and fits even the
// 1024-pixel sheets.
void namedSheet(const std::string& base, int w, int h, const std::function<std::string(int)>& name,
                int count) {
    image(base + ".png", w, h);
    std::ofstream p(base + ".plist");
    p << "<plist>\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (int i = 0; i < count; i++)
        p << "\t\t<key>" << name(i) << "</key>\n\t\t<dict>\n\t\t\t<key>frame</key>\n\t\t\t<string>{{"
          << (i * 17) % 900 << "," << (i * 31) % 900
          << "},{32,48}}</string>\n\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n\t\t\t<key>sourceColorRect</key>\n"
          << "\t\t\t<string>{{0,0},{32,48}}</string>\n\t\t\t<key>sourceSize</key>\n\t\t\t<string>{32,48}</"
             "string>\n"
          << "\t\t</dict>\n";
    p << "\t</dict>\n</dict>\n</plist>\n";
}

// Set by makeFiles without a trailing slash; code that builds a path from it has to add one.
std::string folder;

// Reads the second field of statm, which counts resident pages, and converts it to megabytes:
// 25600 pages of 4096 bytes give 100. The result is 0 if the file can't be opened or parsed.
double residentMB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}
// Receives the interface frames through uiSpriteTable, which must point here before loadEverything
// runs.
AnimationSingleLayer uiTable[MAX_UI_ELEMENTS];

void makeFiles() {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/velmor_atlas_bench_XXXXXX";
    folder = mkdtemp(tmpl);
    std::string g = folder + "/gladiators/";
    for (const char* d : {"gladiators", "crowd", "actors", "particles", "maps", "ui"})
        std::filesystem::create_directories(folder + "/" + d);
    image(g + "gladiator_atlas.png", 2048, 2048);
    frameFile(g + "gladiator_atlas.plist.bin", MAX_ANIMATIONS, 0, 20);
    image(g + "gladiator_equipment.png", 4096, 4096);
    // Continues where the atlas table stops: layers 0 to 20 there and 21 to 268 here make up the
    // 269 layers listed in the draw order file.
    frameFile(g + "gladiator_equipment.plist.bin", MAX_ANIMATIONS, 21, 268);
    image(g + "boss_atlas.png", 2048, 2048);
    frameFile(g + "boss_atlas.plist.bin", MAX_BOSS_ANIMATIONS, 0, 45);
    image(g + "lion_atlas.png", 1024, 1024);
    frameFile(g + "lion_atlas.plist.bin", MAX_LION_ANIMATIONS, LAYER_LION, LAYER_LION);
    for (const char* c : {"crowd/crowd", "crowd/crowd_pit"}) {
        image(folder + "/" + c + ".png", 1024, 1024);
        // Crowd records have eleven integers, led by the character index. Positions form a grid
        // with steps of 50 across by layer and 60 down by frame.
        Writer w(folder + "/" + c + ".plist.bin");
        for (int ch = 0; ch < 2; ch++)
            for (int a = 0; a < MAX_CROWD_ANIMATIONS; a++)
                for (int d = 0; d < MAX_DIRS; d++)
                    for (int f = 0; f < 4; f++)
                        for (int l = 0; l < MAX_CROWD_LAYERS; l++)
                            for (std::int32_t v : {ch, a, d, l, f, l * 50, f * 60, 50, 60, 0, 0})
                                w.put(v);
    }
    {
        // Each record is a direction, an animation and the count 269, then that many layer numbers
        // in plain ascending order. The count must match the length of the list after it.
        // Direction is the outer loop here, unlike in frameFile.
        Writer w(g + "gladiator_draworder.bin");
        for (int d = 0; d < MAX_DIRS; d++)
            for (int a = 0; a < MAX_ANIMATIONS; a++) {
                for (std::int32_t v : {d, a, 269})
                    w.put(v);
                for (int l = 0; l < 269; l++)
                    w.put(l);
            }
    }
    for (const char* p : {"gladiator_poly.bin", "lion_poly.bin", "boss_poly.bin"}) {
        Writer w(g + p);
        // The conversion to std::string makes these comparisons look at the text; comparing the
        // bare pointers would not.
        int anims = std::string(p) == "lion_poly.bin"   ? MAX_LION_ANIMATIONS
                    : std::string(p) == "boss_poly.bin" ? MAX_BOSS_ANIMATIONS
                                                        : MAX_ANIMATIONS;
        for (int d = 0; d < MAX_DIRS; d++)
            for (int a = 0; a < anims; a++)
                for (int f = 0; f < FRAMES_PER_ANIM; f++)
                    for (int t = 0; t < 16; t++) {
                        // A five-integer header, followed by sixteen values from -8 to 7, makes a
                        // record of 84 bytes. There are sixteen such records per frame.
                        for (std::int32_t v : {d, a, f, t, 8})
                            w.put(v);
                        for (int k = 0; k < 16; k++)
                            w.put(k - 8);
                    }
    }
    for (const char* c : {"crowd/crowd-male_draw-order.txt", "crowd/crowd-female_draw-order.txt"}) {
        std::ofstream t(folder + "/" + c);
        for (const char* a : {"idle", "booing", "throwing", "cheering"})
            for (const char* d : {"down", "left", "up", "right"}) {
                t << "<group>\n" << a << "_" << d << "\n";
                for (const char* l : {"body", "hair1", "clothes1", "clothes4"})
                    t << "<layer>\n" << l << "\n";
            }
    }
    // In this and the other sheets with numbered frames, the remainder picks the name and the
    // quotient the frame number. The entry count is therefore names times frames, here eight
    // frames for each actor name.
    namedSheet(
        folder + "/actors/actors", 1024, 1024,
        [](int i) {
            return std::string(actorSpriteNames[i % ACTOR_SPRITE_NAME_COUNT].name) + "_stand_x_" +
                   std::to_string(i / ACTOR_SPRITE_NAME_COUNT) + ".png";
        },
        ACTOR_SPRITE_NAME_COUNT * 8);
    namedSheet(
        folder + "/particles/particles", 1024, 1024, [](int i) { return particleSpriteName(i) + ".png"; },
        MAX_PARTICLE_TYPES);
    namedSheet(
        folder + "/maps/ludus_animations", 2048, 2048,
        [](int i) {
            // The divisor must equal the length of this list. Index 13 gives 13 % 6 = 1 and 13 / 6
            // = 2, hence "ludus_yard_tree1_2.png".
            static const char* const t[] = {"pool", "tree1", "tree2", "awning", "window1", "window2"};
            return std::string("ludus_yard_") + t[i % 6] + "_" + std::to_string(i / 6) + ".png";
        },
        6 * 12);
    namedSheet(
        folder + "/ui/ui", 2048, 2048,
        [](int i) {
            return uiSpriteNames[i % MAX_UI_ELEMENTS] + "_" + std::to_string(i / MAX_UI_ELEMENTS) + ".png";
        },
        MAX_UI_ELEMENTS * 3);
    namedSheet(
        folder + "/maps/arena_01", 2048, 2048,
        [](int i) {
            // Twenty names, matching the 20 in the index arithmetic and in the count: index 47
            // becomes "arena_gatedoor_2.png".
            static const char* const t[] = {
                "background", "foreground", "column",  "flag",    "torch",    "lower-cement", "upper-cement",
                "gatedoor",   "wooddoor",   "column1", "column2", "column3",  "column4",      "column5",
                "column6",    "column7",    "column8", "column9", "column10", "column11"};
            return std::string("arena_") + t[i % 20] + "_" + std::to_string(i / 20) + ".png";
        },
        20 * 8);
}

// Runs once per iteration, so it has to release the previous load before filling the tables again;
// otherwise the memory figures would grow with the number of iterations.
void loadEverything() {
    atlas.reset();
    atlas.loadBossAtlas_binary(SHEET_BOSS, "./gladiators/boss_atlas");
    atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR, "./gladiators/gladiator_atlas");
    atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    atlas.loadLionAtlas_binary(SHEET_LION, "./gladiators/lion_atlas");
    atlas.loadAtlas_cb(atlas_callback_actor, SHEET_ACTORS, "./actors/actors");
    atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
    atlas.loadCrowdAtlas_binary(SHEET_CROWD, "./crowd/crowd");
    atlas.loadCrowdAtlas_binary(SHEET_CROWD_PIT, "./crowd/crowd_pit");
    atlas.loadAtlas_cb(atlas_callback_ludus, SHEET_LUDUS, "./maps/ludus_animations");
    for (int kind = 0; kind < 3; kind++)
        loadPolygons(kind);
    loadGladiatorDrawOrder_bin("gladiator_draworder.bin");
    atlas.loadDrawOrder(-4, "./crowd/crowd-male_draw-order.txt");
    atlas.loadDrawOrder(-5, "./crowd/crowd-female_draw-order.txt");
    loadBossDrawOrder_bin("./gladiators/boss_draworder.bin");
    // The arena and interface sheets, loaded by their owners.
    if (atlas.sheets[SHEET_ARENA].bmp) {
        for (auto& a : atlas.arenaAnims)
            a.reset();
        // The slot keeps the old pointer until the load below, so nothing may use this sheet in
        // between.
        al_destroy_bitmap(atlas.sheets[SHEET_ARENA].bmp);
    }
    atlas.loadAtlas_cb(atlas_callback_arena, SHEET_ARENA, "./maps/arena_01");
    for (auto& a : uiTable)
        a.reset();
    if (atlas.sheets[SHEET_UI].bmp) al_destroy_bitmap(atlas.sheets[SHEET_UI].bmp);
    atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
}

// Adds up the storage of frames and polygons for gladiators, bosses and lions only. Crowd, actor,
// particle, map and interface tables are not counted.
size_t storedLayerBytes() {
    size_t n = 0;
    for (auto& d : atlas.gladiatorAnims)
        for (auto& a : d)
            n += a.frames.storageBytes() + a.polys.storageBytes();
    for (auto& d : atlas.bossAnims)
        for (auto& a : d)
            n += a.frames.storageBytes() + a.polys.storageBytes();
    for (auto& d : atlas.lionAnims)
        for (auto& a : d)
            n += a.frames.storageBytes() + a.polys.storageBytes();
    return n;
}

void BM_LoadAllSheetsAndTables(benchmark::State& state) {
    // A static initialiser runs once per process, so the files are not made again if the benchmark
    // function is entered more than once.
    static bool ready = [] {
        al_init();
        al_init_image_addon();
        // Has to come before makeFiles, which creates bitmaps without a display. Memory bitmaps
        // also keep their pixels in the process's own memory, where the resident figures can see
        // them.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        makeFiles();
        ResourcesPath = folder + "/";
        GladiatorPath = folder + "/gladiators/";
        uiSpriteTable = uiTable;
        return true;
    }();
    (void)ready;
    // Taken after the set-up but before the first load.
    double before = residentMB();
    std::streambuf* quiet = std::cout.rdbuf(nullptr); // the loaders' log is not what is measured
    for (auto _ : state)
        loadEverything();
    // Putting the buffer back also clears the error state that the null buffer set on the stream,
    // so later output appears again.
    std::cout.rdbuf(quiet);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so the
    // making of the files counts towards it too.
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["rss_before_MB"] = before;
    state.counters["rss_loaded_MB"] = residentMB();
    state.counters["static_atlas_MB"] = sizeof(Atlas) / 1048576.0;
    state.counters["filed_layers_MB"] = storedLayerBytes() / 1048576.0;
    // What the same tables would take with every one of the 30 x 318 cells stored.
    double naive = (MAX_DIRS * (MAX_ANIMATIONS + MAX_BOSS_ANIMATIONS) * double(MAX_FRAMES * MAX_LAYERS) *
                        sizeof(AnimFrame2) +
                    MAX_DIRS * MAX_LION_ANIMATIONS * double(MAX_FRAMES * MAX_LAYERS) * sizeof(AnimFrame) +
                    MAX_DIRS * (MAX_ANIMATIONS + MAX_BOSS_ANIMATIONS + MAX_LION_ANIMATIONS) *
                        double(MAX_FRAMES * MAX_POLY_TYPES) * sizeof(PolyFrame));
    // Covers the same three groups as filed_layers_MB, so the two can be compared directly.
    state.counters["naive_tables_MB"] = naive / 1048576.0;
    // Counts the stored frames of the gladiator tables alone, as left by the last iteration.
    size_t layers = 0;
    for (auto& d : atlas.gladiatorAnims)
        for (auto& a : d)
            layers += a.frames.size();
    state.counters["gladiator_layer_images"] = static_cast<double>(layers);
}

// The fixed count limits the run to three full loads; the first finds empty tables, while the
// other two also pay for releasing the load before.
BENCHMARK(BM_LoadAllSheetsAndTables)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
