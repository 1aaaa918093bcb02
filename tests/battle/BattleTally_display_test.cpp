// The tally page with a few entries, fully revealed; writes tally.png to
// VELMOR_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "ludus/Deck.h"
#include "platform/Random.h"
#include "ui/UI.h"

// The page is stepped on a hand-driven clock until its last column is out, then composed twice at
// the same moment, with and without the blessing's card. The pixels that differ between the two
// pictures are the card's own, which lets the test measure where it was drawn.
TEST(TallyPage, RevealedWinShowsColumnsAndRewards) {
    ASSERT_TRUE(al_init());
    al_init_font_addon();
    al_init_ttf_addon();
    al_init_image_addon();
    al_init_primitives_addon();
    // The flag only affects bitmaps created after it, and video bitmaps belong to the current
    // display, so both come before the first font, bitmap and atlas sheet.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    ALLEGRO_DISPLAY* display = al_create_display(640, 360);
    ASSERT_NE(display, nullptr);
    const std::string uiDir = std::string(VELMOR_GAME_DIR) + "ui/";
    ALLEGRO_FONT* font = al_load_ttf_font((uiDir + "GRUDBLIT.TTF").c_str(), 12, 0);
    // Only the small font has a fallback. The large one may stay null, which is why the end of the
    // test checks it before destroying it.
    if (!font) font = al_create_builtin_font();
    ALLEGRO_FONT* large = al_load_ttf_font((uiDir + "GRUDBLIT.TTF").c_str(), 24, 0);
    displayManager.font = font;
    displayManager.font_large = large;
    displayManager.b_ui = al_create_bitmap(640, 360);
    // The strip holding the columns is far taller than the 360 pixel screen; page() shows a window
    // of it by drawing it at scrollOffset.
    displayManager.b_battle_tally = al_create_bitmap(640, 2048);
    ResourcesPath = VELMOR_GAME_DIR;
    uiSpriteTable = ui.sprites;
    atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");

    gameSrand(3);
    gameState.gameTime = 100000;
    gameState.frameTime = 1.0f / 60.0f;
    userState.twitchEnabled = false;
    executionerID = -1;
    battle_tally.reset();
    battle_tally.lost = false;
    battle_tally.survivors = {-1, -1, -1};
    battle_tally.dead = {-1};
    // The battle is a global shared with other tests, so every reward is zeroed before the few
    // wanted ones are set; a leftover amount could add an entry to the row.
    for (int& r : battle.rewards)
        r = 0;
    battle.rewards[REWARD_COIN] = 120;
    battle.rewards[REWARD_FOOD] = 40;
    battle.rewards[REWARD_WINE] = 15;
    battle.rewards[REWARD_WATER] = 30;
    battle.rewards[REWARD_CROWD_FAVOUR] = 8;
    // A slave and a blessing sit between the water and the crowd's favour.
    battle.rewards[REWARD_SLAVES] = 1;
    battle.rewards[REWARD_BLESSING] = 1;
    battle_tally.slaves = {-1};
    deck.definitions[CID_RECOVER_CARDS] = newCardDefinition(CID_RECOVER_CARDS);
    Card* blessing = createCard(CID_RECOVER_CARDS);
    ASSERT_NE(blessing, nullptr);
    battle_tally.blessingCards = {blessing};
    // Whatever start() prints is captured and dropped, so it stays out of the test's output.
    testing::internal::CaptureStdout();
    battle_tally.start();
    testing::internal::GetCapturedStdout();
    // Columns count from 0 and rewards are column 4, so currentColumn 5 means all of them are
    // done. The limit of 30000 game milliseconds, 1875 steps of 16, ends the loop even if a column
    // never finishes, and the check below then fails.
    for (int t = 0; t < 30000 && battle_tally.currentColumn < 5; t += 16) {
        gameState.gameTime += 16;
        battle_tally.update();
    }
    // Another 94 frames, about a second and a half of game time, run after the last column so that
    // movement still under way can settle before the picture is taken.
    for (int t = 0; t < 1500; t += 16) {
        gameState.gameTime += 16;
        battle_tally.update();
    }
    EXPECT_EQ(battle_tally.currentColumn, 5);

    // Builds the whole screen in the given bitmap: a brown backdrop, a dark veil, the scrolled
    // strip and the interface layer on top. That layer is first cleared to full transparency, or
    // it would hide the strip beneath it.
    const auto page = [](ALLEGRO_BITMAP* scene) {
        al_set_target_bitmap(displayManager.b_ui);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        battle_tally.draw();
        al_set_target_bitmap(scene);
        al_clear_to_color(al_map_rgb(60, 45, 35));
        // With Allegro's default blending this keeps 65 percent of the backdrop, so its red of 60
        // becomes 39.
        al_draw_filled_rectangle(0, 0, 640, 360, al_map_rgba_f(0, 0, 0, 0.35f));
        al_draw_bitmap(displayManager.b_battle_tally, 0, static_cast<float>(battle_tally.scrollOffset), 0);
        al_draw_bitmap(displayManager.b_ui, 0, 0, 0);
    };
    ALLEGRO_BITMAP* scene = al_create_bitmap(640, 360);
    page(scene);

    // The blessing's card is drawn at its row's size: it stays within its own place in the row, half
    // way to the slave's and the crowd favour's entries beside it.
    TallyEntry* card = nullptr;
    // The entry is looked up by its type, so the check doesn't depend on its place in the row. The
    // pointer stays good because nothing below changes the list until the tally is reset.
    for (TallyEntry& e : battle_tally.columns[4].entries)
        if (e.rewardType == REWARD_BLESSING) card = &e;
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->card, blessing);
    // Neither the clock nor the tally is stepped between the two pictures, so taking the card away
    // is the only change between them.
    ALLEGRO_BITMAP* without = al_create_bitmap(640, 360);
    card->card = nullptr;
    page(without);
    card->card = blessing;
    // The box starts inside out, so the first differing pixel sets all four edges. If no pixel
    // differs, x2 stays at -1 and the assertion after the loop reports it.
    int x1 = 640, y1 = 360, x2 = -1, y2 = -1;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            unsigned char r1, g1, b1, r2, g2, b2;
            al_unmap_rgb(al_get_pixel(scene, x, y), &r1, &g1, &b1);
            al_unmap_rgb(al_get_pixel(without, x, y), &r2, &g2, &b2);
            if (r1 == r2 && g1 == g2 && b1 == b2) continue;
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    al_destroy_bitmap(without);
    ASSERT_GE(x2, 0) << "the card is drawn";
    const int cx = static_cast<int>(card->slotX);
    // Slots are measured on the strip, so the scroll offset is added to get a screen position: a
    // slot at y 400 with an offset of -100 shows at 300.
    const int cy = static_cast<int>(card->slotY) + battle_tally.scrollOffset;
    EXPECT_GE(x1, cx - 35);
    EXPECT_LE(x2, cx + 35);
    EXPECT_GE(y1, cy - 43);
    EXPECT_LE(y2, cy + 43);

    // Something was drawn where the rewards' row sits.
    const TallyEntry& coin = battle_tally.columns[4].entries[0];
    // A pixel near the left edge serves as the plain background; the coin's slot has to differ
    // from it in at least one channel.
    const ALLEGRO_COLOR bg = al_get_pixel(scene, 2, 200);
    const ALLEGRO_COLOR at = al_get_pixel(scene, static_cast<int>(coin.slotX),
                                          static_cast<int>(coin.slotY) + battle_tally.scrollOffset);
    EXPECT_TRUE(at.r != bg.r || at.g != bg.g || at.b != bg.b);

    if (const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR"); dir && *dir)
        EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/tally.png").c_str(), scene));

    // The tally is reset before the deck is cleaned up, because until then its entries still point
    // at the blessing card.
    battle_tally.reset();
    deck.cleanup();
    al_destroy_bitmap(scene);
    // The sprites are reset while the sheet they were loaded with still exists. The globals are
    // then set to null, so a later test can't pick up a destroyed bitmap or font.
    for (AnimationSingleLayer& sprite : ui.sprites)
        sprite.reset();
    if (atlas.sheets[SHEET_UI].bmp) al_destroy_bitmap(atlas.sheets[SHEET_UI].bmp);
    atlas.sheets[SHEET_UI].bmp = nullptr;
    al_destroy_bitmap(displayManager.b_ui);
    al_destroy_bitmap(displayManager.b_battle_tally);
    displayManager.b_ui = displayManager.b_battle_tally = nullptr;
    displayManager.font = displayManager.font_large = nullptr;
    al_destroy_font(font);
    if (large) al_destroy_font(large);
    al_destroy_display(display);
}
