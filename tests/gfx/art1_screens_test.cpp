// Puts the built art together the way the screens do (the school with its
// props and staff, each arena with its props) on memory bitmaps, and writes
// the pictures to VELMOR_SCREENSHOT_DIR when it is set, for a person to look at.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"

namespace {

// Callers append relative names such as "maps/ludus1_background.png" straight onto this, so the
// build's definition has to end with a slash.
std::string gameDir() {
    return VELMOR_GAME_DIR;
}

// Fixture for pictures built from the game's global atlas. The atlas, ResourcesPath and the
// working directory belong to the whole process, so each test starts with an emptied atlas, and
// the two paths are put back afterwards for other suites in the same binary.
class ArtScreens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Another suite in the same binary may have started Allegro already, so both calls are
        // guarded.
        if (!al_is_system_installed()) al_init();
        if (!al_is_image_addon_initialized()) al_init_image_addon();
    }
    void SetUp() override {
        // Memory bitmaps live in ordinary memory, so these tests need no display.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        savedCwd = std::filesystem::current_path();
        savedResources = ResourcesPath;
        // The atlas loads below pass paths relative to the game folder, so the resource root has
        // to be set before any of them.
        ResourcesPath = gameDir();
        clear();
    }
    void TearDown() override {
        clear();
        ResourcesPath = savedResources;
        std::filesystem::current_path(savedCwd);
    }
    // Resets the atlas, then destroys the sheet bitmaps still held. Each pointer is nulled, so
    // calling this again, as the arena loop and TearDown do, never destroys a sheet twice.
    static void clear() {
        atlas.reset();
        for (auto& sheet : atlas.sheets)
            if (sheet.bmp) al_destroy_bitmap(sheet.bmp), sheet.bmp = nullptr;
    }
    // Saves when a folder was given; either way checks the picture is not empty.
    static void keep(ALLEGRO_BITMAP* shot, const std::string& name) {
        // Only every seventh pixel in each direction is read, which keeps large pictures quick: a
        // 640 x 360 picture takes 92 x 52 = 4784 samples.
        int opaque = 0, w = al_get_bitmap_width(shot), h = al_get_bitmap_height(shot);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 7) {
                unsigned char r, g, b, a;
                al_unmap_rgba(al_get_pixel(shot, x, y), &r, &g, &b, &a);
                if (a > 0) ++opaque;
            }
        EXPECT_GT(opaque, 0) << name;
        if (const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR")) {
            // Saving does not create folders, so the folder is made first; one that already exists
            // is left alone.
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name + ".png").c_str(), shot)) << name;
        }
    }
    // Leaves the new bitmap as the drawing target, so the draws that follow land on it. The caller
    // destroys it.
    static ALLEGRO_BITMAP* canvas(int w, int h, ALLEGRO_COLOR fill) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        al_set_target_bitmap(b);
        al_clear_to_color(fill);
        return b;
    }
    static void drawFrame(const AnimationSingleLayer& a, int frame, float x, float y, bool atBox) {
        // The frame number wraps, so frame 5 of 4 shows frame 1. The max keeps the modulo from
        // dividing by zero when an animation reports no frames.
        const AnimFrame& f = a.frames[frame % std::max(1, a.frameCount)];
        if (!f.bitmap) return;
        al_draw_bitmap(f.bitmap, x + (atBox ? f.box.x1 : 0), y + (atBox ? f.box.y1 : 0), 0);
    }

    std::filesystem::path savedCwd;
    std::string savedResources;
};

TEST_F(ArtScreens, SheetsAsTheyAre) {
    for (const char* sheet : {"ui/ui", "particles/particles", "actors/actors"}) {
        ALLEGRO_BITMAP* img = al_load_bitmap((gameDir() + sheet + ".png").c_str());
        ASSERT_NE(img, nullptr) << sheet;
        int w = al_get_bitmap_width(img), h = al_get_bitmap_height(img);
        // A sheet 512 pixels wide is shown 1536 wide; one of 513 stays as it is.
        int scale = w <= 512 ? 3 : 1; // small sprites are shown bigger
        ALLEGRO_BITMAP* shot = canvas(w * scale, h * scale, al_map_rgb(60, 48, 40));
        al_draw_scaled_bitmap(img, 0, 0, w, h, 0, 0, w * scale, h * scale, 0);
        // Keeps what follows the slash: "actors/actors" becomes "actors", saved as "sheet_actors".
        std::string name = std::string(sheet).substr(std::string(sheet).find('/') + 1);
        keep(shot, "sheet_" + name);
        al_destroy_bitmap(shot);
        al_destroy_bitmap(img);
    }
}

TEST_F(ArtScreens, TheSchool) {
    ASSERT_TRUE(atlas.loadAtlas_cb(atlas_callback_ludus, SHEET_LUDUS, "./maps/ludus_animations"));
    ASSERT_TRUE(atlas.loadAtlas_cb(atlas_callback_actor, SHEET_ACTORS, "./actors/actors"));
    ALLEGRO_BITMAP* back = al_load_bitmap((gameDir() + "maps/ludus1_background.png").c_str());
    ALLEGRO_BITMAP* fore = al_load_bitmap((gameDir() + "maps/ludus1_foreground.png").c_str());
    ASSERT_TRUE(back && fore);
    ALLEGRO_BITMAP* shot = canvas(640, 360, al_map_rgb(0, 0, 0));
    al_draw_bitmap(back, 0, 0, 0);
    // Draw order is the layering: the background, these animations, the people, animations 1 and
    // 2, then the foreground. Moving a step changes who stands in front of what.
    for (int i : {3, 4, 5, 0})
        drawFrame(atlas.ludusAnims[i], 0, 0, 0, true);
    // staff along the portico, the officials and the player at the front, the icons beside them
    const struct {
        // x is the middle of the figure and y the line its feet stand on.
        int actor, x, y, scale;
    } people[] = {{7, 70, 162, 1},  {9, 296, 112, 1}, {8, 166, 111, 1}, {10, 413, 114, 1}, {0, 320, 320, 2},
                  {2, 220, 320, 2}, {3, 420, 320, 2}, {5, 510, 310, 1}, {6, 90, 310, 1},   {23, 150, 310, 1}};
    for (auto& p : people) {
        const AnimFrame& f = atlas.actorAnims[p.actor][0].frames[0];
        ASSERT_NE(f.bitmap, nullptr) << p.actor;
        // A 32 x 48 frame at 320, 320 with scale 2 is drawn 64 x 96, its top left corner at 288,
        // 224.
        al_draw_scaled_bitmap(f.bitmap, 0, 0, f.w, f.h, p.x - f.w * p.scale / 2.0f, p.y - f.h * p.scale,
                              f.w * p.scale, f.h * p.scale, 0);
    }
    for (int i : {1, 2})
        drawFrame(atlas.ludusAnims[i], 0, 0, 0, true);
    al_draw_bitmap(fore, 0, 0, 0);
    keep(shot, "school");
    al_destroy_bitmap(shot);
    al_destroy_bitmap(back);
    al_destroy_bitmap(fore);
}

TEST_F(ArtScreens, TheArenas) {
    // One placed prop. Rows that leave out the last two flags get false for them. yOffset lifts
    // the picture above y.
    struct Prop {
        int anim, x, y, yOffset;
        bool centred, flipped;
    };
    const struct {
        const char* name;
        std::vector<Prop> props;
    } arenas[] = {
        {"arena_01",
         {{2, 318, 235, 92},
          {2, 391, 235, 92},
          {2, 461, 235, 92},
          {7, 194, 215, 84},
          {8, 584, 215, 60},
          {4, 150, 215, 80},
          {4, 225, 216, 80},
          {4, 540, 216, 90},
          {3, 93, 260, 110},
          {3, 93, 360, 110},
          {3, 93, 460, 110},
          {3, 707, 260, 110, false, true},
          {3, 705, 360, 110, false, true},
          {3, 707, 460, 110, false, true},
          {3, 315, 240, 110, false, true},
          {3, 486, 240, 110}}},
        {"pit_01",
         {{6, 0, 167, 167},
          {5, 0, 347, 148},
          {4, 247, 169, 60, true},
          {4, 148, 169, 60, true},
          {4, 427, 169, 60, true},
          {4, 541, 169, 60, true},
          {4, 141, 349, 60, true},
          {4, 256, 349, 60, true},
          {4, 456, 349, 60, true},
          {4, 558, 349, 60, true},
          {4, 617, 113, 50, true},
          {4, 47, 113, 50, true}}},
        {"auditorium",
         {{9, 247, 445, 67},
          {10, 376, 366, 123},
          {11, 523, 450, 123},
          {12, 362, 569, 114},
          {13, 831, 448, 69},
          {14, 984, 551, 34},
          {15, 1112, 453, 122},
          {16, 984, 351, 110},
          {18, 605, 263, 124},
          {19, 753, 263, 124},
          {7, 656, 230, 84},
          {4, 692, 235, 80},
          {4, 606, 236, 80}}},
    };
    for (auto& arena : arenas) {
        SCOPED_TRACE(arena.name);
        // Frees the previous arena's sheet before the next one is loaded into the same slot.
        clear();
        ASSERT_TRUE(
            atlas.loadAtlas_cb(atlas_callback_arena, SHEET_ARENA, std::string("./maps/") + arena.name));
        // The background sets the size of the canvas. It belongs to the atlas, so it is not
        // destroyed here.
        ALLEGRO_BITMAP* bg = atlas.arenaAnims[ARENA_BACKGROUND].frames[0].bitmap;
        ASSERT_NE(bg, nullptr);
        ALLEGRO_BITMAP* shot =
            canvas(al_get_bitmap_width(bg), al_get_bitmap_height(bg), al_map_rgb(41, 27, 10));
        al_draw_bitmap(bg, 0, 0, 0);
        for (const Prop& p : arena.props) {
            const AnimationSingleLayer& a = atlas.arenaAnims[p.anim];
            // Shows the animation's last frame, so a prop listed above needs at least one.
            const AnimFrame& f = a.frames[a.frameCount - 1];
            ASSERT_NE(f.bitmap, nullptr) << p.anim;
            // A flipped prop is mirrored about its x. With a box from 4 to 30 at x = 100, the left
            // edge is 104 unflipped and 100 - 30 = 70 flipped.
            float dx = p.flipped ? p.x - f.box.x2 : p.x + f.box.x1, dy = p.y + f.box.y1 - p.yOffset;
            if (p.centred) dx -= f.w / 2, dy -= f.h / 2;
            al_draw_bitmap(f.bitmap, dx, dy, p.flipped ? ALLEGRO_FLIP_HORIZONTAL : 0);
        }
        // An arena may have no foreground; then nothing is laid over the props.
        if (ALLEGRO_BITMAP* fg = atlas.arenaAnims[ARENA_FOREGROUND].frames[0].bitmap)
            al_draw_bitmap(fg, 0, 0, 0);
        keep(shot, std::string("arena_") + arena.name);
        al_destroy_bitmap(shot);
    }
}

} // namespace
