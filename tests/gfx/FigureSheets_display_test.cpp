// Composes gladiators, a boss, a lion and spectators from the built sheets in
// their draw orders, as the game does, and writes contact sheets to
// VELMOR_SCREENSHOT_DIR when it is set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include <set>
#include <string>

#include "FigureSheetLoad.h"

namespace {

// Width and height in pixels of the square in which a gladiator or boss is composed.
const int CELL = 128;
// The layers a gladiator wears in these pictures. The set only selects; the order of drawing comes
// from the animation's draw order.
const std::set<int> outfit = {0, 2, 3, 29, 51, 61, 88, 104, 103, 8, 9, 181, 201, 141, 161};

// Converts a hue from 0 up to 360 degrees to a fully saturated colour. Each 60 degree sector holds
// one channel at 1 and one at 0 and moves the third by x: hue 90 gives h 1.5 and x 0.5, so red is
// 0.5 and green 1.
ALLEGRO_COLOR hueColour(float hue) {
    float h = hue / 60.0f;
    float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = 1, g = x;
    else if (h < 2)
        r = x, g = 1;
    else if (h < 3)
        g = 1, b = x;
    else if (h < 4)
        g = x, b = 1;
    else if (h < 5)
        r = x, b = 1;
    else
        r = 1, b = x;
    return al_map_rgb_f(r, g, b);
}

// Draws one composed gladiator or boss frame with its top-left at (x, y), each
// piece lifted by its anchor as the game composes it.
int drawLayered(const Animation2& a, int frame, const std::set<int>& on, float x, float y,
                const std::vector<int>& first = {}) {
    int drawn = 0;
    auto draw = [&](int layer) {
        const AnimFrame2& f = a.frames[frame][layer];
        // Draw orders list layers this figure does not wear and layers with no image in this
        // frame. They are skipped and not counted.
        if (!f.loaded || !on.count(layer) || !atlas.sheets[f.sheet].bmp) return;
        // Layer 2 is tinted red; white leaves the other layers in their own colours.
        ALLEGRO_COLOR tint = layer == 2 ? al_map_rgb(200, 40, 40) : al_map_rgb(255, 255, 255);
        al_draw_tinted_bitmap_region(atlas.sheets[f.sheet].bmp, tint, f.srcBox.x1, f.srcBox.y1, f.srcBox.w,
                                     f.srcBox.h, x + f.placeBox.x1 - f.anchorX, y + f.placeBox.y1 - f.anchorY,
                                     0);
        ++drawn;
    };
    // These go underneath everything in the draw order. A layer that is in both lists is drawn and
    // counted twice.
    for (int layer : first)
        draw(layer);
    for (int i = 0; i < a.drawOrderCount; ++i)
        draw(a.drawOrder[i]);
    return drawn;
}

// Outlines the polygons of one frame. Points are offsets from (fx, fy), so the caller passes the
// spot where the feet are and the same scale it drew the figure with.
void drawPolys(const FrameGrid<PolyFrame, MAX_FRAMES, MAX_POLY_TYPES>& polys, int frame,
               const std::set<int>& types, float fx, float fy, float scale) {
    for (int t : types) {
        const PolyFrame& p = polys[frame][t];
        // Steps of 53 degrees keep neighbouring types apart in colour; type 7 gives 371 % 360 =
        // 11.
        float hue = float(t * 53 % 360);
        ALLEGRO_COLOR c = hueColour(hue);
        for (int i = 0; i < p.count; ++i) {
            // Wraps round to close the outline: three points give the edges 0-1, 1-2 and 2-0. With
            // no points the loop does not run, so there is no division by zero.
            int j = (i + 1) % p.count;
            al_draw_line(fx + p.points[i][0] * scale, fy + p.points[i][1] * scale,
                         fx + p.points[j][0] * scale, fy + p.points[j][1] * scale, c, 1);
        }
    }
}

// Loads the sheets once for the whole suite, since the tests only read them. Each test asserts
// loaded first, because a failed load would otherwise show up as many missing pieces.
class FigureScreens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        // The display comes before the sheets because video bitmaps need one to belong to.
        display = al_create_display(320, 200);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        loaded = loadFigureSheets();
    }
    static void TearDownTestSuite() {
        // The atlas lets go of its images while the display they belong to still exists.
        atlas.reset();
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        // Without the variable, or with it empty, nothing is written, and the tests still check
        // their piece counts. The file name's extension decides the image format.
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // Leaves the new bitmap as the drawing target, so the caller can draw at once. The caller must
    // also destroy it.
    static ALLEGRO_BITMAP* canvas(int w, int h) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        al_set_target_bitmap(b);
        al_clear_to_color(al_map_rgb(196, 170, 120)); // arena sand
        return b;
    }
    static inline ALLEGRO_DISPLAY* display = nullptr;
    static inline bool loaded = false;
};

} // namespace

TEST_F(FigureScreens, GladiatorWalksAttacksAndDiesInEveryDirection) {
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(loaded);
    for (int anim :
         {ANIM_WALK, ANIM_ATTACK_MID_SWORD, ANIM_ATTACK_LEFT_SWORD, ANIM_DIE_GENERIC, ANIM_DECAPITATE}) {
        int frames = 0;
        // Directions may differ in length, so the longest one sets the width of the sheet.
        for (int d = 0; d < MAX_DIRS; ++d)
            frames = std::max(frames, atlas.gladiatorAnims[d][anim].frameCount);
        ALLEGRO_BITMAP* sheet = canvas(frames * 72, MAX_DIRS * 72);
        // Each slot is 72 pixels wide and a cell 128, so shifting by 28 puts the middle of the
        // cell in the slot. At least five pieces must be drawn, which catches a frame that has
        // lost most of its layers.
        for (int d = 0; d < MAX_DIRS; ++d)
            for (int f = 0; f < atlas.gladiatorAnims[d][anim].frameCount; ++f)
                EXPECT_GE(drawLayered(atlas.gladiatorAnims[d][anim], f, outfit, f * 72 - 28, d * 72 - 20), 5)
                    << d << "/" << f;
        save(sheet, "gladiator_anim" + std::to_string(anim) + ".png");
        al_destroy_bitmap(sheet);
    }
}

// Whether the outlines fit the body is judged by looking at the saved picture; the test itself
// asserts only the load and the saving.
TEST_F(FigureScreens, PolygonsSitOnThePartsTheyName) {
    ASSERT_TRUE(loaded);
    const float scale = 3;
    // Each panel is 3 * 128 / 2 = 192 pixels square, which makes 768 by 384 for four directions
    // and two rows.
    ALLEGRO_BITMAP* sheet = canvas(4 * 3 * CELL / 2, 3 * CELL / 2 * 2);
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int row = 0; row < 2; ++row) {
            int anim = row == 0 ? ANIM_ATTACK_IDLE : ANIM_ATTACK_MID_SWORD;
            int frame = row == 0 ? 0 : 4;
            const Animation2& a = atlas.gladiatorAnims[d][anim];
            // The figure is composed on a transparent cell first, so that it can be enlarged as a
            // whole and the sand shows around it. The target has to go back to the sheet before
            // the enlarged copy is drawn.
            ALLEGRO_BITMAP* cell = al_create_bitmap(CELL, CELL);
            al_set_target_bitmap(cell);
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
            drawLayered(a, frame, outfit, 0, 0);
            al_set_target_bitmap(sheet);
            float ox = d * 3 * CELL / 2.0f, oy = row * 3 * CELL / 2.0f;
            // Cell centre is the feet: scale the middle of the cell up.
            al_draw_scaled_bitmap(cell, 32, 16, 64, 64, ox, oy, 64 * scale, 64 * scale, 0);
            al_destroy_bitmap(cell);
            // The feet are at (64, 64) in the cell and the copied part starts at (32, 16), so in
            // the panel they land at 32 * 3 = 96 across and 48 * 3 = 144 down.
            float fx = ox + (64 - 32) * scale, fy = oy + (64 - 16) * scale;
            drawPolys(a.polys, frame,
                      {POLY_TORSO, POLY_LEFT_LEG, POLY_RIGHT_LEG, POLY_LEFT_ARM, POLY_RIGHT_ARM, POLY_HEAD,
                       POLY_GLADIUS, POLY_SHIELD_SQUARE},
                      fx, fy, scale);
        }
    save(sheet, "gladiator_polygons.png");
    al_destroy_bitmap(sheet);
}

TEST_F(FigureScreens, LionBossAndCrowd) {
    ASSERT_TRUE(loaded);
    // The lion: every animation facing left and down.
    ALLEGRO_BITMAP* sheet = canvas(8 * 80, 10 * 60);
    // Each animation takes two rows, left above down, so animation 1 fills rows 2 and 3. Ten rows
    // of 60 pixels give room for five animations, with eight frames across.
    for (int a = 0; a < MAX_LION_ANIMATIONS; ++a)
        for (int row = 0; row < 2; ++row) {
            int d = row == 0 ? DIR_LEFT : DIR_DOWN;
            const Animation& anim = atlas.lionAnims[d][a];
            for (int f = 0; f < anim.frameCount; ++f)
                for (int layer : {3, 259, 260, 263}) {
                    const AnimFrame& fr = anim.frames[f][layer];
                    if (fr.bitmap)
                        al_draw_bitmap(fr.bitmap, f * 80 - 24 + fr.box.x1,
                                       (a * 2 + row) * 60 - 40 + fr.box.y1, 0);
                }
        }
    save(sheet, "lion.png");
    al_destroy_bitmap(sheet);

    const std::set<int> bossGear = {0, 44, 38, 42, 33, 35, 27, 29, 30, 31, 4, 5, 6, 22, 23};
    for (int a : {ANIM_BOSS_ATTACK_1, ANIM_BOSS_THROW_DUDE, ANIM_BOSS_DIE}) {
        sheet = canvas(8 * 96, MAX_DIRS * 96);
        for (int d = 0; d < MAX_DIRS; ++d)
            for (int f = 0; f < atlas.bossAnims[d][a].frameCount; ++f)
                EXPECT_GE(drawLayered(atlas.bossAnims[d][a], f, bossGear, f * 96 - 16, d * 96 - 8, {44, 0}),
                          4);
        save(sheet, "boss_anim" + std::to_string(a) + ".png");
        al_destroy_bitmap(sheet);
    }

    // A row of spectators, dressed and tinted at random the way the stands are.
    sheet = canvas(24 * 26, 3 * 64);
    for (int i = 0; i < 72; ++i) {
        // Everything is worked out from i, so each run gives the same picture. For i = 30 the
        // figure is type 0 in the second row with direction 1 and animation 15 % 4 = 3.
        int t = i % 2, d = (i / 24) == 0 ? 2 : (i / 24) == 1 ? 1 : 0, a = (i / 2) % 4;
        const Animation2Crowd& anim = atlas.crowdAnims[t][d][a];
        // Picks layer 0, one of layers 1 to 3 and one of layers 4 to 9. For i = 30 that is 0, 2
        // and 4, since 10 % 3 = 1 and 210 % 6 = 0.
        std::set<int> on = {0, 1 + (i / 3) % 3, 4 + (i * 7) % 6};
        float x = (i % 24) * 26 - 12, y = (i / 24) * 64;
        for (int k = 0; k < anim.drawOrderCount; ++k) {
            int layer = anim.drawOrder[k];
            // Starting each spectator at a different frame keeps the row from moving in step. The
            // modulo needs an animation with at least one frame.
            const AnimFrame2& f = anim.frames[i % anim.frameCount][layer];
            if (!on.count(layer) || !f.loaded) continue;
            ALLEGRO_COLOR tint = layer == 4                   ? al_map_rgb(120, 120, 170)
                                 : (layer == 5 || layer == 6) ? al_map_rgb(230, 210, 190)
                                                              : al_map_rgb(255, 255, 255);
            // Here placeBox is subtracted from the point (75, 90), while drawLayered adds it, so a
            // larger x1 moves a crowd piece to the left.
            al_draw_tinted_bitmap_region(atlas.sheets[SHEET_CROWD].bmp, tint, f.srcBox.x1, f.srcBox.y1,
                                         f.srcBox.w, f.srcBox.h, x + 75 - f.placeBox.x1,
                                         y + 90 - f.placeBox.y1, 0);
        }
    }
    save(sheet, "crowd.png");
    al_destroy_bitmap(sheet);
}
