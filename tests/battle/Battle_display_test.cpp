// Each arena set up from the built maps with a few gladiators and drawn through
// Battle::draw; writes pictures to VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "combat/CombatFixture.h"
#include "gfx/FigureSheetLoad.h"

namespace {

// Shares one display and one set of figure sheets between its tests, while paths, game state and
// fighters are set up and put back for each test on top of what CombatTest does.
class ArenaScene : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_init_image_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        // The display has to exist before the sheets and layers are made, as they are video
        // bitmaps that belong to it.
        display = al_create_display(640, 360);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        loaded = loadFigureSheets();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.b_battle = al_create_bitmap(640, 360);
        displayManager.b_ui = al_create_bitmap(640, 360);
    }
    static void TearDownTestSuite() {
        atlas.reset();
        if (atlas.sheets[SHEET_INTERMEDIATE].bmp) al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
        // The loop goes over the addresses of the pointers, so it can clear the display manager's
        // own members and not just copies of them. The bitmaps go before the display that holds
        // them.
        for (ALLEGRO_BITMAP** b : {&displayManager.b_battle, &displayManager.b_ui}) {
            if (*b) al_destroy_bitmap(*b);
            *b = nullptr;
        }
        displayManager.gameW = displayManager.gameH = 0;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    void SetUp() override {
        // The base fixture goes first, so the battle's values set below are not overwritten by it.
        // TearDown runs the other way round and calls the base last.
        CombatTest::SetUp();
        savedRes = ResourcesPath;
        savedMap = MapPath;
        ResourcesPath = VELMOR_GAME_DIR;
        MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
        gameState.state = GS_BATTLE;
        gameState.gameTime = 1000;
        gameState.battleTime = 0;
        controlledGladiatorID = -1;
    }
    void TearDown() override {
        // The battle is cleaned up first, while the fighters and paths it was set up with are
        // still in place.
        battle.cleanup();
        battle.arenaType = ARENA_MAIN;
        ResourcesPath = savedRes;
        MapPath = savedMap;
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // Creates a fighter for the given side and enters him in the battle's list. It has to run
    // before battle.setup(), which gives the listed fighters their places; the (0, 0) here is only
    // provisional.
    int fighter(int owner) {
        int id = gladiatorManager.createOutfittedGladiator(0, 0, owner, 0);
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        g.startsChained = 1; // stand at the side's start, not out at the gate
        g.teamColour = owner == localPlayerID ? al_map_rgb(40, 60, 180) : al_map_rgb(180, 40, 40);
        battle.gladiatorIDs.push_back(id);
        return id;
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // Compares in whole bytes, so small rounding in the float colour doesn't matter. A match means
    // that no map was drawn at that pixel.
    static bool isClearColour(ALLEGRO_COLOR c) {
        unsigned char r, g, b;
        al_unmap_rgb(c, &r, &g, &b);
        return r == 41 && g == 27 && b == 10;
    }

    // These are static because the suite's set-up runs before any test object exists, and both
    // have to outlast each single test.
    static ALLEGRO_DISPLAY* display;
    static bool loaded;
    std::string savedRes, savedMap;
};
ALLEGRO_DISPLAY* ArenaScene::display = nullptr;
bool ArenaScene::loaded = false;

TEST_F(ArenaScene, EveryArenaDrawsItsMapPropsCrowdAndFighters) {
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(loaded);
    struct Arena {
        int type;
        const char* name;
        int props;
        bool ellipse;
        int boxes;
    };
    // The numbers of props and collision boxes are those of the built maps, so a change to a map
    // has to be matched here.
    const Arena arenas[] = {{ARENA_MAIN, "arena_01", 16, false, 3},
                            {ARENA_PIT, "pit_01", 14, false, 0},
                            {ARENA_AUDITORIUM, "auditorium", 13, true, 10}};
    for (const Arena& a : arenas) {
        SCOPED_TRACE(a.name);
        battle.arenaType = a.type;
        // The list is emptied before the four fighters add themselves, two for the local player
        // and two for side 5, so each arena starts with exactly these.
        battle.gladiatorIDs.clear();
        for (int owner : {localPlayerID, localPlayerID, 5, 5})
            fighter(owner);
        ASSERT_TRUE(battle.setup());
        EXPECT_EQ(battle.arenaName, a.name);
        ASSERT_NE(battle.background, nullptr);
        EXPECT_EQ(battle.numScenery, a.props);
        EXPECT_EQ(battle.arenaIsEllipse, a.ellipse);
        EXPECT_EQ(battle.numCollisionBoxes, a.boxes);
        EXPECT_GT(battle.numSpectators, 50);
        // Gates wait shut on their last frame; the pit has none.
        ASSERT_EQ(battle.gateA != nullptr, a.type != ARENA_PIT);
        if (battle.gateA)
            EXPECT_EQ(battle.gateA->currentFrame, static_cast<float>(battle.gateA->anim->frameCount - 1));
        // The far end of the depth range is the map's full height in pixels.
        EXPECT_FLOAT_EQ(battle.depthFar, static_cast<float>(al_get_bitmap_height(battle.background)));

        battle.update(); // a frame: the camera settles inside the map
        EXPECT_GE(camera.x, static_cast<float>(battle.cameraBounds.x1));
        // The interface layer is wiped to transparent for each arena, so nothing from the previous
        // one stays on it. The scene itself is read from b_battle afterwards.
        al_set_target_bitmap(displayManager.b_ui);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        battle.draw();
        save(displayManager.b_battle, std::string("battle_") + a.name + ".png");

        // The floor under the first fighter is the map's, not the clear colour.
        const Gladiator& g = *gladiators[battle.gladiatorIDs[0]];
        // Taking away the camera turns a map position into a screen one: a fighter at x 700 with
        // the camera at 500 stands at 200. The sample is taken 12 pixels below his position.
        const int sx = static_cast<int>(g.x - camera.x), sy = static_cast<int>(g.y - camera.y) + 12;
        // The point has to lie on the screen, because a pixel read from outside the bitmap would
        // say nothing about the floor.
        ASSERT_TRUE(sx >= 0 && sx < 640 && sy >= 0 && sy < 360) << sx << "," << sy;
        EXPECT_FALSE(isClearColour(al_get_pixel(displayManager.b_battle, sx, sy)));
        // Each arena is torn down inside the loop, which checks that its sheet, background and the
        // fighter's ground picture are let go before the next one loads.
        battle.cleanup();
        EXPECT_EQ(atlas.sheets[SHEET_ARENA].bmp, nullptr);
        EXPECT_EQ(g.groundBitmap, nullptr);
        EXPECT_EQ(battle.background, nullptr);
        // The fighters go last, because g still refers to one of them in the check of his ground
        // picture above.
        gladiatorManager.cleanup();
    }
}

} // namespace
