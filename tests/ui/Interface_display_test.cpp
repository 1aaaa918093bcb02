/*
 * Draws interface widgets into an off-screen layer of 640 by 360 and checks their state and chosen
 * pixels. The fixture fills the globals that the widgets work with, such as the display manager,
 * the sprite sheet and the game state, and empties them after each test. The drawing tests show
 * their widgets, move the clock and update before they clear the layer, draw and save it, because
 * what is drawn depends on how far the fades have come. The last test draws nothing: it loads the
 * sheet a second time by way of the worker and compares it with the fixture's copy.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "support/DrawingAddons.h"
#include "support/FakeClock.h"
#include "ui/MI_Button.h"
#include "ui/StatusWidget.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

class InterfaceScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(initDrawingAddons());
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        display = al_create_display(640, 360);
        ASSERT_NE(display, nullptr);
        // This local string hides the global of the same name, hence the leading colons on the
        // global below.
        const std::string ui = std::string(VELMOR_GAME_DIR) + "ui/";
        font = al_load_ttf_font((ui + "GRUDBLIT.TTF").c_str(), 12, 0);
        // Falls back to Allegro's built-in font, so the screens still have text when the font file
        // cannot be loaded.
        if (!font) font = al_create_builtin_font();
        displayManager.font = font;
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.b_ui = al_create_bitmap(640, 360);
        // The real window background and interface sheet when the build has made them.
        ::ui.b_window_bg = al_load_bitmap((ui + "window_bg.png").c_str());
        ResourcesPath = VELMOR_GAME_DIR;
        uiSpriteTable = ::ui.sprites;
        atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
        gameState.gameTime = 100000;
        gameState.state = GS_LUDUS;
    }
    void TearDown() override {
        for (Form& f : ::ui.forms) {
            f.cleanup();
            f = Form();
        }
        ::ui.formStack.clear();
        if (::ui.b_window_bg) al_destroy_bitmap(::ui.b_window_bg);
        ::ui.b_window_bg = nullptr;
        for (AnimationSingleLayer& sprite : ::ui.sprites)
            sprite.reset();
        // The slot is null when the sheet did not load. Clearing it afterwards keeps the next test
        // from finding a destroyed bitmap.
        if (atlas.sheets[SHEET_UI].bmp) al_destroy_bitmap(atlas.sheets[SHEET_UI].bmp);
        atlas.sheets[SHEET_UI].bmp = nullptr;
        al_destroy_bitmap(displayManager.b_ui);
        displayManager.b_ui = nullptr;
        // Both pointers name the same font, so this one is only cleared and the font is destroyed
        // once, through the fixture's member.
        displayManager.font = nullptr;
        al_destroy_font(font);
        al_destroy_display(display);
    }
    // Fills the layer with a known colour, which the info box test later compares against to
    // detect the dimming.
    void begin() {
        al_set_target_bitmap(displayManager.b_ui);
        al_clear_to_color(al_map_rgb(60, 70, 60));
    }
    // Writes the layer to the screenshot folder when one is given.
    void save(const char* name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir)
            EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), displayManager.b_ui));
    }
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_FONT* font = nullptr;
};

// Adds up the differences of the three colour channels and ignores alpha. Four levels of 255 in
// each channel give about 0.047 and count as equal; five give about 0.059 and count as different.
bool differs(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f;
}

} // namespace

TEST_F(InterfaceScreens, InfoBox) {
    FakeClock clock;
    InfoBox box;
    // The doubled backslash puts a backslash and the letter n into the text, not a real newline
    // character.
    box.setupCentred("A storm has flooded the lower yard.\\nThe men need dry quarters before the games.");
    box.show();
    clock.advance(200);
    box.update();
    clock.advance(200);
    box.update();
    begin();
    box.draw();
    save("ui_infobox.png");
    // The screen is dimmed around the box.
    EXPECT_TRUE(differs(al_get_pixel(displayManager.b_ui, 10, 10), al_map_rgb(60, 70, 60)));
    EXPECT_EQ(box.cx, 320);
}

TEST_F(InterfaceScreens, FormWithButtonsCostsAndTooltip) {
    FakeClock clock;
    // The 15 coins fall short of the buy button's cost of 20, which the red entry relies on, while
    // 100 food covers the sell button's 30.
    stats.slots[STAT_RES_COIN].value = 15;
    stats.slots[STAT_RES_FOOD].value = 100;
    Form& f = ::ui.forms[GS_CITY_MARKET];
    f.setup(120, 60, 520, 300, GS_CITY_MARKET, "Market");
    auto* buy = new MI_Button(140, 110, 300, 140, "Buy food", BTN_MARKET_BUY_FOOD);
    buy->costCoin = 20;
    buy->gainFood = 50;
    buy->tooltipEnabled = "Fifty measures of grain for the men. The merchant will not haggle.";
    auto* sell = new MI_Button(320, 110, 500, 140, "Sell food", BTN_MARKET_SELL_FOOD);
    sell->costFood = 30;
    sell->gainCoin = 10;
    sell->costTime = 2;
    auto* child = new MI_Button(140, 200, 300, 230, "Preserve", BTN_AGRICULTOR_FOOD_PREP);
    // The parent is given as a pointer here, whereas a form loaded from the database finds it by
    // key.
    child->parent = buy;
    child->enabled = false;
    // The form takes over the widgets made with new; the fixture's cleanup call on each form deals
    // with them.
    f.items = {buy, sell, child};
    ::ui.setupDone = true;
    ::ui.showForm(GS_CITY_MARKET);
    clock.advance(400);
    ::ui.update();
    ::ui.update();

    // Hovering the buy button shows its cost strip and, after 250 ms, its tooltip.
    inputManager.mouse.sceneX = 200;
    inputManager.mouse.sceneY = 125;
    // The event carries only its type and its coordinates stay zero. The hover comes from the
    // scene position set above, (200, 125), which lies inside the buy button.
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    f.mouseAxes(ev);
    EXPECT_TRUE(buy->hover);
    // The tooltip delay is measured in game time, so that is moved directly, one past the 250 it
    // needs.
    gameState.gameTime += 251;
    ::ui.update();
    EXPECT_TRUE(::ui.tooltip.visible);
    begin();
    ::ui.draw();
    save("ui_form_costs_tooltip.png");
    // The coin cost cannot be paid: its entry is drawn in red somewhere in the strip.
    bool red = false;
    // Searches the 20 pixel rows directly above the button, whose top is at 110, and stops at the
    // first red pixel. White text fails the limits on green and blue, and the layer's own colour
    // fails the one on red.
    for (int x = 140; x < 300 && !red; ++x)
        for (int y = 90; y < 110 && !red; ++y) {
            const ALLEGRO_COLOR c = al_get_pixel(displayManager.b_ui, x, y);
            red = c.r > 0.9f && c.g < 0.4f && c.b < 0.4f;
        }
    EXPECT_TRUE(red);
    ::ui.setupDone = false;
}

TEST_F(InterfaceScreens, StatusWidgets) {
    FakeClock clock;
    // These widgets are globals that the fixture does not reset, so the test itself stops their
    // timers and hides them at the end.
    StatusWidget* widgets[] = {&twitterWidget, &facebookWidget, &twitchWidget};
    twitterWidget.setup(0, 150, 34, 49, "TWITTER WIDGET", al_map_rgba_f(0.11f, 0.63f, 0.95f, 1));
    facebookWidget.setup(34, 150, 68, 50, "FACEBOOK WIDGET", al_map_rgba_f(0.23f, 0.35f, 0.6f, 1));
    twitchWidget.setup(326, 150, 360, 40, "TWITCH WIDGET", al_map_rgba_f(0.39f, 0.25f, 0.65f, 1));
    for (StatusWidget* w : widgets)
        w->show();
    twitterWidget.progressMax = 4;
    twitterWidget.setText("Uploading...");
    twitterWidget.setText("Uploading...");
    twitchWidget.timerStart = gameState.gameTime;
    twitchWidget.progressMax = 10000;
    twitchWidget.timerRunning = true;
    // The timer started 2500 ago against a maximum of 10000, so the widget is drawn a quarter of
    // the way through.
    gameState.gameTime += 2500;
    // The pointer stands right of all three widgets, the last of which ends at x 360, so hovering
    // has no part in which ones collapse.
    inputManager.mouse.sceneX = 600;
    inputManager.mouse.sceneY = 200;
    clock.advance(400);
    for (int i = 0; i < 3; ++i)
        for (StatusWidget* w : widgets)
            w->update();
    begin();
    for (StatusWidget* w : widgets)
        w->draw();
    save("ui_status_widgets.png");
    // The first widget has text and the third a running timer, so both stay open. The second was
    // given neither and collapses.
    EXPECT_FALSE(twitterWidget.collapsed);
    EXPECT_TRUE(facebookWidget.collapsed);
    EXPECT_FALSE(twitchWidget.collapsed);
    for (StatusWidget* w : widgets) {
        w->timerRunning = false;
        w->hide();
        clock.advance(301);
        w->update();
        w->update();
    }
}

// The game reads the interface's sheet on a worker while its window is made:
// the sheet it takes is the one a load on the spot gives, on the card, with the
// same filtering and pixels.
TEST_F(InterfaceScreens, ASheetReadOnAWorkerIsTheSheetLoadedOnTheSpot) {
    ALLEGRO_BITMAP* onTheSpot = atlas.sheets[SHEET_UI].bmp;
    ASSERT_NE(onTheSpot, nullptr);
    // Emptying the slot lets both sheets exist side by side. From here the first one belongs to
    // this test, which destroys it at the end, while the fixture frees whatever the slot then
    // holds.
    atlas.sheets[SHEET_UI].bmp = nullptr;
    for (AnimationSingleLayer& sprite : ::ui.sprites)
        sprite.reset();
    Atlas::preloadImage(SHEET_UI, std::string(VELMOR_GAME_DIR) + "ui/ui.png");
    ASSERT_TRUE(atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui"));
    ALLEGRO_BITMAP* read = atlas.sheets[SHEET_UI].bmp;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(al_get_bitmap_flags(read), al_get_bitmap_flags(onTheSpot));
    // Equal flags would also hold if both sheets had ended up in main memory, so this rules that
    // case out.
    EXPECT_FALSE(al_get_bitmap_flags(read) & ALLEGRO_MEMORY_BITMAP);
    EXPECT_EQ(al_get_bitmap_format(read), al_get_bitmap_format(onTheSpot));
    const int w = al_get_bitmap_width(read), h = al_get_bitmap_height(read);
    // The sizes must match before the rows are compared, because the loop reads the same width and
    // height from both regions.
    ASSERT_EQ(w, al_get_bitmap_width(onTheSpot));
    ASSERT_EQ(h, al_get_bitmap_height(onTheSpot));
    // Asking for a fixed format of four bytes per pixel makes the regions comparable byte by byte
    // and gives the width times 4 used below.
    ALLEGRO_LOCKED_REGION* a = al_lock_bitmap(read, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* b = al_lock_bitmap(onTheSpot, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    ASSERT_TRUE(a && b);
    // Counts rows, not pixels: a row with one wrong pixel adds 1, as does one that is wrong
    // throughout. Each row is found through its own region's pitch, which may include padding or
    // be negative, hence the signed arithmetic.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        differing += std::memcmp(static_cast<const char*>(a->data) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                                 static_cast<const char*>(b->data) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                                 static_cast<std::size_t>(w) * 4) != 0;
    al_unlock_bitmap(read);
    al_unlock_bitmap(onTheSpot);
    EXPECT_EQ(differing, 0) << "rows that differ";
    al_destroy_bitmap(onTheSpot);
}
