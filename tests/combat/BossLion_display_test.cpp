// Bosses and lions from the built sheets, composed with their own renderFrame
// and drawn with draw as a battle does; writes pictures to VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Camera.h"
#include "battle/Battle.h"
#include "combat/Boss.h"
#include "combat/CombatFixture.h"
#include "combat/Lion.h"
#include "gfx/FigureSheetLoad.h"

namespace {

// Shares one display and one load of the figure sheets among its tests, since both are set up per
// suite. The set-up per test only resets game state and puts the camera at the origin, so that
// world and screen positions agree in the pictures.
class BeastScene : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        display = al_create_display(320, 200);
        // New-bitmap flags apply to bitmaps created afterwards, so they are set before the sheets
        // are loaded and the intermediate sheet is made.
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        loaded = loadFigureSheets();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    }
    static void TearDownTestSuite() {
        // Bitmaps go before the display, because video bitmaps live in its graphics context. The
        // intermediate sheet was made by this suite, so it is destroyed here if the reset left its
        // pointer set.
        atlas.reset();
        if (atlas.sheets[SHEET_INTERMEDIATE].bmp) al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    void SetUp() override {
        CombatTest::SetUp();
        gameState.state = GS_BATTLE;
        gameState.gameTime = 1000;
        camera.x = camera.y = 0;
    }
    void TearDown() override {
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // Poses the combatant and composes its cell.
    static void pose(Gladiator& g, int dir, int anim, int frame) {
        g.direction = dir;
        g.setAnimation(anim, true);
        // The animation is halted before the frame is written, so the pose asked for is the one
        // that gets composed.
        g.frameAni.running = false;
        g.currentFrame = static_cast<float>(frame);
        g.forceRender = true;
        g.renderFrame();
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        // With the variable unset or empty nothing is written and the test still passes; when it
        // is set, a failed save fails the test.
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // Counts the pixels whose alpha is above one half, a rough measure of how much of a figure was
    // drawn. The read-only lock covers the whole scan, because reading a video bitmap pixel by
    // pixel without one is very slow.
    static int opaquePixels(ALLEGRO_BITMAP* cell) {
        int n = 0;
        al_lock_bitmap(cell, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < al_get_bitmap_height(cell); y++)
            for (int x = 0; x < al_get_bitmap_width(cell); x++)
                n += al_get_pixel(cell, x, y).a > 0.5f ? 1 : 0;
        al_unlock_bitmap(cell);
        return n;
    }
    static inline ALLEGRO_DISPLAY* display = nullptr;
    static inline bool loaded = false;
};

} // namespace

// Goes through every facing with four poses each, bosses on the upper row and lions on the next. A
// pose passes if its box is marked as overlapping and its cell holds enough opaque pixels, so an
// empty or nearly empty composition fails even when no picture is saved.
TEST_F(BeastScene, BossesAndLionsComposeFromTheirOwnSheets) {
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(loaded);
    ALLEGRO_BITMAP* scene = al_create_bitmap(640, 330);
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgb(196, 170, 120));

    const int bossAnims[] = {ANIM_BOSS_STAND, ANIM_BOSS_ATTACK_IDLE, ANIM_BOSS_RUN, ANIM_BOSS_ATTACK_1};
    for (int d = 0; d < MAX_DIRS; d++)
        for (int a = 0; a < 4; a++) {
            // Each facing takes four neighbouring columns 37 pixels apart: facing 1 with pose 2
            // stands at 40 + 6 * 37 = 262.
            const float fx = 40.0f + (d * 4 + a) * 37.0f, fy = 110.0f;
            int id = gladiatorManager.startBoss(fx, fy);
            ASSERT_GE(id, 0);
            Boss& boss = *static_cast<Boss*>(gladiators[id]);
            // The attack is shown at frame 3, the other poses at frame 0.
            pose(boss, d, bossAnims[a], a == 3 ? 3 : 0);
            EXPECT_TRUE(boss.box.overlap) << "boss direction " << d << " animation " << bossAnims[a];
            EXPECT_GT(opaquePixels(boss.renderBMP), 400);
            // Standing on its feet: the figure's box ends at the ground point.
            if (a < 2) EXPECT_NEAR(boss.box.fy2, fy, 8) << "boss direction " << d;
            // The marker pixel below goes to whatever bitmap is the current target, so the scene
            // is selected again after composing.
            al_set_target_bitmap(scene);
            boss.draw();
            al_draw_pixel(fx, fy, al_map_rgb(0, 0, 255)); // where the feet should be
        }

    const int lionAnims[] = {ANIM_LION_IDLE, ANIM_LION_RUN, ANIM_LION_ATTACK, ANIM_LION_DIE};
    for (int d = 0; d < MAX_DIRS; d++)
        for (int a = 0; a < 4; a++) {
            const float fx = 40.0f + (d * 4 + a) * 37.0f, fy = 230.0f;
            int id = gladiatorManager.startLion(fx, fy, 12);
            ASSERT_GE(id, 0);
            Lion& lion = *static_cast<Lion*>(gladiators[id]);
            pose(lion, d, lionAnims[a], a == 2 ? 3 : 0);
            EXPECT_TRUE(lion.box.overlap) << "lion direction " << d << " animation " << lionAnims[a];
            EXPECT_GT(opaquePixels(lion.renderBMP), 60);
            al_set_target_bitmap(scene);
            lion.draw();
            al_draw_pixel(fx, fy, al_map_rgb(0, 0, 255));
        }

    // A lion at its meal: the prey shows in its jaws.
    int preyID = gladiatorManager.createOutfittedGladiator(200, 300, 11, 0);
    ASSERT_GE(preyID, 0);
    gladiators[preyID]->active = gladiators[preyID]->inPlay = true;
    int id = gladiatorManager.startLion(100, 300, 12);
    ASSERT_GE(id, 0);
    Lion& eater = *static_cast<Lion*>(gladiators[id]);
    eater.chew(preyID);
    ASSERT_EQ(eater.currentState, GLAD_LION_CHEWING);
    // The baseline is a second lion in the same animation, frame and facing but without prey. It
    // is measured after chew(), because the facing is copied from the eater once the meal has set
    // it.
    const int plain = [&] {
        Lion& other = *static_cast<Lion*>(gladiators[gladiatorManager.startLion(60, 300, 12)]);
        pose(other, eater.direction, ANIM_LION_ATTACK_KILL, 0);
        al_set_target_bitmap(scene);
        other.draw();
        return opaquePixels(other.renderBMP);
    }();
    // The eater is not sent through pose(), which would set its animation anew; only the frame is
    // fixed, so the meal's own animation and layers are what gets composed.
    eater.frameAni.running = false;
    eater.currentFrame = 0;
    eater.forceRender = true;
    eater.renderFrame();
    EXPECT_GT(opaquePixels(eater.renderBMP), plain) << "the jaws layer adds the prey";
    al_set_target_bitmap(scene);
    eater.draw();

    save(scene, "bosses_and_lions.png");
    al_destroy_bitmap(scene);
}

TEST_F(BeastScene, AFrameOutOfRangeRendersFrameZero) {
    ASSERT_TRUE(loaded);
    int bossID = gladiatorManager.startBoss(100, 100);
    int lionID = gladiatorManager.startLion(200, 100, 12);
    ASSERT_GE(bossID, 0);
    ASSERT_GE(lionID, 0);
    for (int id : {bossID, lionID}) {
        Gladiator& g = *gladiators[id];
        g.frameAni.running = false;
        g.currentFrame = 29.5f;
        // The last rendered frame is set to a different number than the one asked for, and
        // forceRender is left alone here, unlike in pose().
        g.lastRenderedFrame = 0;
        g.renderFrame();
        // renderFrame() writes the correction back into currentFrame: 29.5 becomes 0 and is not
        // clamped to the last frame.
        EXPECT_EQ(g.currentFrame, 0.0f) << id;
        EXPECT_TRUE(g.box.overlap) << id;
    }
}
