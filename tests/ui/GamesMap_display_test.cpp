// The map of championship games as the game draws it, with the real art and
// layout: the picture fills the backdrop of its screen and is a drawn map,
// not a flat panel, and only the places of championships stand on it.
// Writes games_map.png to VELMOR_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "app/GameState.h"
#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "shell/DisplayManager.h"
#include "support/DrawingAddons.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

TEST(GamesMap, ThePictureIsADrawnMapTheSizeOfItsScreensBackdrop) {
    ASSERT_TRUE(initDrawingAddons());
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    ALLEGRO_DISPLAY* display = al_create_display(640, 360);
    ASSERT_NE(display, nullptr);
    // Bitmap flags apply only to bitmaps made after this call, so it precedes the layer, the
    // window background and the sheet.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    const std::string uiDir = std::string(VELMOR_GAME_DIR) + "ui/";
    displayManager.font = al_load_ttf_font((uiDir + "GRUDBLIT.TTF").c_str(), 12, ALLEGRO_TTF_MONOCHROME);
    displayManager.gameW = 640;
    displayManager.gameH = 360;
    displayManager.halfGameW = 320;
    displayManager.halfGameH = 180;
    displayManager.b_ui = al_create_bitmap(640, 360);
    ::ui.b_window_bg = al_load_bitmap((uiDir + "window_bg.png").c_str());
    ResourcesPath = VELMOR_GAME_DIR;
    const std::filesystem::path savedDir = std::filesystem::current_path();
    // The sheet is named by the relative path "./ui/ui", so the working directory moves to the
    // game folder first. The saved one is put back at the end for tests that run later in the same
    // process.
    std::filesystem::current_path(VELMOR_GAME_DIR);
    uiSpriteTable = ::ui.sprites;
    atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
    ASSERT_EQ(sqlite3_open_v2((uiDir + "ui.s3db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

    // The screen as a new game leaves it.
    Form& map = ::ui.forms[GS_MAP];
    // The code's set-up comes first and load then adds the widgets from the database, which must
    // be open by now. The places and the backdrop looked up below exist only after load.
    map.setupCentred(GS_MAP, "Map of Championship Games");
    map.load();
    gameState.initBossBattles();
    gameState.fillChampionshipMap();
    auto* backdrop = dynamic_cast<MI_Button*>(map.getItemByKey(BTN_MAP_BG));
    ASSERT_NE(backdrop, nullptr);
    // Guards the subscript below, since a negative sprite index would read in front of the array.
    ASSERT_GE(backdrop->uiSprite, 0);
    const AnimFrame& picture = ::ui.sprites[backdrop->uiSprite].frames[0];
    EXPECT_EQ(picture.w, backdrop->x2 - backdrop->x1);
    EXPECT_EQ(picture.h, backdrop->y2 - backdrop->y1);

    // Sets the end state of the fade by hand, so the form draws at full strength and scale without
    // a clock or updates.
    map.visible = true;
    map.alpha = map.textAlpha = map.frameScale = 1.0f;
    al_set_target_bitmap(displayManager.b_ui);
    al_clear_to_color(al_map_rgb(40, 44, 40));
    map.draw();
    const char* shots = std::getenv("VELMOR_SCREENSHOT_DIR");
    if (shots && *shots) al_save_bitmap((std::string(shots) + "/games_map.png").c_str(), displayManager.b_ui);

    // Drawn, not filled: many colours, none of them most of the picture.
    std::map<std::tuple<int, int, int>, int> colours;
    int pixels = 0;
    // One lock around the whole scan spares al_get_pixel a separate read from the video bitmap for
    // every pixel.
    al_lock_bitmap(displayManager.b_ui, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = backdrop->y1 + 2; y < backdrop->y2 - 2; ++y)
        for (int x = backdrop->x1 + 2; x < backdrop->x2 - 2; ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(displayManager.b_ui, x, y), &r, &g, &b);
            // Dividing by 8 folds 256 levels per channel into 32, so near shades count as one
            // colour: 200 and 207 both give 25, while 208 gives 26.
            ++colours[{r / 8, g / 8, b / 8}];
            ++pixels;
        }
    al_unlock_bitmap(displayManager.b_ui);
    int most = 0;
    for (const auto& [colour, count] : colours)
        most = std::max(most, count);
    EXPECT_GT(colours.size(), 40u);
    // A flat panel would put nearly all pixels into one bucket. With 40000 pixels the commonest
    // colour must stay below 10000.
    EXPECT_LT(most, pixels / 4) << "one colour covers " << most << " of " << pixels << " pixels";

    // Every place on the map belongs to a championship and lies on the picture.
    for (int key = BTN_MAP_POS_1; key <= BTN_MAP_POS_15; ++key) {
        const MenuItem* place = map.getItemByKey(key);
        ASSERT_NE(place, nullptr);
        // One matching row is enough, and several rows with the same key change nothing. The flag
        // must equal the widget's visibility, so both a stray place and a missing one fail.
        bool held = false;
        for (const BossBattle& row : gameState.bossBattleSetup)
            held = held || row.mapKey == key;
        EXPECT_EQ(place->visible, held) << uiKeyNames[key];
        if (held)
            EXPECT_TRUE(place->x1 >= backdrop->x1 && place->x2 <= backdrop->x2 && place->y1 >= backdrop->y1 &&
                        place->y2 <= backdrop->y2)
                << uiKeyNames[key];
    }

    // The item list holds raw pointers, so cleanup has to run before the assignment overwrites the
    // form.
    map.cleanup();
    map = Form();
    sqlite3_close(db);
    db = nullptr;
    for (AnimationSingleLayer& sprite : ::ui.sprites)
        sprite.reset();
    atlas.reset();
    al_destroy_bitmap(::ui.b_window_bg);
    ::ui.b_window_bg = nullptr;
    al_destroy_bitmap(displayManager.b_ui);
    displayManager.b_ui = nullptr;
    al_destroy_font(displayManager.font);
    displayManager.font = nullptr;
    al_destroy_display(display);
    std::filesystem::current_path(savedDir);
}
