// The status panels as the game draws them: on the finished scene, with the
// game's own programs current. The share panels go over the tally with the
// grading program the tally leaves on the scene, the chat-vote panel after
// the interface layer has been graded onto it. Their boxes and bars once came
// out black under that program, which read a texture that filled shapes have not.
#include <gtest/gtest.h>

#include "support/ClosedPanels.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/InputManager.h"
#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/ShaderManager.h"
#include "gfx/SpriteNames.h"
#include "support/DrawingAddons.h"
#include "support/FakeClock.h"
#include "ui/StatusWidget.h"
#include "ui/UI.h"

namespace {

class StatusPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(initDrawingAddons());
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        // The game's window: twice the scene, with the programmable pipeline.
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
        display = al_create_display(1280, 720);
        ASSERT_NE(display, nullptr);
        displayManager.display = display;
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.maxTextureSize = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
        displayManager.b = al_create_bitmap(640, 360);
        displayManager.b_ui = al_create_bitmap(640, 360);
        displayManager.b_blur = al_create_bitmap(640, 360);
        const std::string uiDir = std::string(VELMOR_GAME_DIR) + "ui/";
        font = al_load_ttf_font((uiDir + "GRUDBLIT.TTF").c_str(), 12, 0);
        if (!font) font = al_create_builtin_font();
        displayManager.font = font;
        ResourcesPath = VELMOR_GAME_DIR;
        uiSpriteTable = ::ui.sprites;
        atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
        ShaderPath = std::string(VELMOR_GAME_DIR) + "shaders/";
        loadShaders();
        // The panels' own colours, without the film grain a fight lays over them.
        shaderManager.noiseEnabled = false;
        closeStatusPanels();
        ASSERT_TRUE(shaderManager.ready);
        gameState.gameTime = 100000;
        gameState.state = GS_BATTLE_TALLY;
        inputManager.mouse.sceneX = 600;
        inputManager.mouse.sceneY = 200;
    }
    void TearDown() override {
        closeStatusPanels();
        shaderManager.cleanup();
        for (AnimationSingleLayer& sprite : ::ui.sprites)
            sprite.reset();
        if (atlas.sheets[SHEET_UI].bmp) al_destroy_bitmap(atlas.sheets[SHEET_UI].bmp);
        atlas.sheets[SHEET_UI].bmp = nullptr;
        for (ALLEGRO_BITMAP** b : {&displayManager.b, &displayManager.b_ui, &displayManager.b_blur}) {
            al_destroy_bitmap(*b);
            *b = nullptr;
        }
        displayManager.font = nullptr;
        al_destroy_font(font);
        al_destroy_display(display);
        displayManager.display = nullptr;
        gameState.state = GS_MAIN_MENU;
    }
    // A panel open at full strength, its bar half full.
    static void open(StatusWidget& w, int top, int bottom, int sprite, ALLEGRO_COLOR c, FakeClock& clock) {
        w.setup(top, 150, bottom, sprite, "Tweet Instant Replay", c);
        w.show();
        w.progressMax = 2;
        w.setText("");
        for (int i = 0; i < 3; ++i) {
            clock.advance(200);
            w.update();
        }
        w.draw(); // lays the open panel out; the frame below is the one looked at
        w.update();
    }
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_FONT* font = nullptr;
};

int uiSpriteId(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

struct Rgb {
    int r, g, b;
};
Rgb pixel(ALLEGRO_BITMAP* bmp, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bmp, x, y), &r, &g, &b);
    return {r, g, b};
}
::testing::AssertionResult near(Rgb got, Rgb want) {
    if (std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 && std::abs(got.b - want.b) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.r << "," << got.g << "," << got.b << ") where (" << want.r
                                         << "," << want.g << "," << want.b << ") is asked";
}
void screenshot(ALLEGRO_BITMAP* bmp, const char* name) {
    const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
    if (dir && *dir) al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp);
}

} // namespace

TEST_F(StatusPanels, BoxesAndBarsShowUnderTheGamesOwnPrograms) {
    FakeClock clock;
    const Rgb twitter{51, 204, 255}, facebook{79, 81, 147}, vote{113, 82, 229};
    open(twitterWidget, 0, 34, uiSpriteId("TWITTER"), al_map_rgb(twitter.r, twitter.g, twitter.b), clock);
    open(facebookWidget, 34, 68, uiSpriteId("FACEBOOK"), al_map_rgb(facebook.r, facebook.g, facebook.b), clock);
    open(twitchWidget, 326, 360, uiSpriteId("TWITCH"), al_map_rgb(vote.r, vote.g, vote.b), clock);
    ASSERT_FALSE(twitterWidget.collapsed);

    // The tally's frame: its page is graded onto the scene, then the share
    // panels follow with the program that leaves current.
    ALLEGRO_BITMAP* page = al_create_bitmap(640, 360);
    al_set_target_bitmap(page);
    al_clear_to_color(al_map_rgb(60, 40, 30));
    ALLEGRO_BITMAP* scene = displayManager.b;
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgb(20, 20, 20));
    shaderManager.LUTDrawing();
    al_draw_bitmap(page, 0, 0, 0);
    gameState.drawSharePanels();
    // The interface layer graded onto the scene, then the chat-vote panel.
    al_set_target_bitmap(displayManager.b_ui);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(scene);
    shaderManager.LUTDrawing();
    al_draw_bitmap(displayManager.b_ui, 0, 0, 0);
    twitchWidget.draw();
    al_use_shader(shaderManager.defaultShader);
    screenshot(scene, "status_panels_tally.png");

    const struct {
        const char* name;
        StatusWidget* w;
        Rgb colour;
    } panels[] = {{"twitter", &twitterWidget, twitter}, {"facebook", &facebookWidget, facebook},
                  {"chat vote", &twitchWidget, vote}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        const int top = p.w->y1, bottom = p.w->y2;
        // The box beside the bar's end, and the bar's filled half (the colour at 3/4).
        EXPECT_TRUE(near(pixel(scene, 147, top + 2), p.colour));
        const int iconW = ::ui.sprites[p.w->sprite].frames[0].w;
        const Rgb bar{p.colour.r * 3 / 4, p.colour.g * 3 / 4, p.colour.b * 3 / 4};
        EXPECT_TRUE(near(pixel(scene, iconW + 10, bottom - 9), bar));
    }
    al_destroy_bitmap(page);
}

