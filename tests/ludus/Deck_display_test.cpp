// The open deck with cards from the built interface sheet, and a gladiator in
// the yard with cards mounted over him; writes deck_open.png to
// VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "app/init.h"
#include "combat/CombatFixture.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "ludus/Deck.h"
#include "support/FakeClock.h"
#include "ui/UI.h"

namespace {

// Display, font and sprite sheets are loaded once for the whole suite into statics, while SetUp
// and TearDown reset what one test changes: the deck, the mouse, the camera and the game state.
class DeckScene : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_font_addon();
        al_init_ttf_addon();
        al_init_image_addon();
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        display = al_create_display(640, 360);
        // Set after the display is made, because Allegro ties video bitmaps to a current display.
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        const std::string uiDir = std::string(VELMOR_GAME_DIR) + "ui/";
        font = al_load_ttf_font((uiDir + "GRUDBLIT.TTF").c_str(), 12, 0);
        // The built-in font stands in when the font file cannot be loaded, so text can still be
        // drawn.
        if (!font) font = al_create_builtin_font();
        ResourcesPath = VELMOR_GAME_DIR;
        uiSpriteTable = ui.sprites;
        atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
        figures = loadFigureSheets();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    }
    static void TearDownTestSuite() {
        for (AnimationSingleLayer& sprite : ui.sprites)
            sprite.reset();
        atlas.reset();
        // Bitmaps and font are destroyed before the display they were made with, and each pointer
        // is nulled so no stale one stays behind.
        for (AtlasSheet* sheet : {&atlas.sheets[SHEET_UI], &atlas.sheets[SHEET_INTERMEDIATE]}) {
            if (sheet->bmp) al_destroy_bitmap(sheet->bmp);
            sheet->bmp = nullptr;
        }
        if (font) al_destroy_font(font);
        font = nullptr;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    void SetUp() override {
        CombatTest::SetUp();
        // The font is only lent: TearDown takes it back, so displayManager holds no pointer to it
        // when the suite destroys it.
        displayManager.font = font;
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        gameState.state = GS_LUDUS;
        gameState.gameTime = 1000;
        camera.x = camera.y = 0.0f;
        // Below 0.65, so deck.setup() deals two cards, a random one and the recover card.
        userState.difficulty = 0.5f;
    }
    void TearDown() override {
        deck.cleanup();
        displayManager.font = nullptr;
        inputManager.mouse = MouseState{};
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // Writes nothing when the variable is unset or empty. A failed write marks the test failed but
    // lets it go on.
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    static bool differs(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
        // Channels run from 0 to 1, so the limit of 0.05 on the summed differences is about 13
        // steps of 255 in one channel. Alpha is not compared.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f;
    }
    static inline ALLEGRO_DISPLAY* display = nullptr;
    static inline ALLEGRO_FONT* font = nullptr;
    static inline bool figures = false;
    FakeClock clock;
};

} // namespace

TEST_F(DeckScene, TheOpenDeckAndAGladiatorWithMountedCards) {
    ASSERT_NE(display, nullptr);
    ASSERT_NE(ui.sprites[45].frames[0].bitmap, nullptr) << "the card frame sprite";
    deck.setup();
    for (int type : {CID_WEAPON_MASTER, CID_BLEED_RESIST})
        ASSERT_NE(createCard(type), nullptr);
    deck.layoutCards();
    deck.show();
    for (int i = 0; i < 4; ++i) {
        clock.advance(200);
        deck.update();
    }
    ASSERT_TRUE(deck.isOpen);
    EXPECT_TRUE(deck.cards[0].bitmapCreated);
    // With the open panel's lift at -70 the camera stands at y 70, so a gladiator at y 230 shows
    // at 160.
    camera.y = -deck.cameraLift;

    const int id = gladiatorManager.createOutfittedGladiator(300, 230, localPlayerID, 0);
    ASSERT_TRUE(isGladiatorId(id));
    Gladiator& g = *gladiators[id];
    g.active = g.setupDone = g.inPlay = true;
    g.x = 300;
    g.y = 230;
    g.highlighted = true;
    g.cardCapacity = 4;
    // Two alike and one other put both a pile and a single card in the picture, and a capacity of
    // 4 leaves one place empty.
    ASSERT_TRUE(giveCardToGladiator(CID_RIPOSTE, id));
    ASSERT_TRUE(giveCardToGladiator(CID_RIPOSTE, id));
    ASSERT_TRUE(giveCardToGladiator(CID_AUTO_HEAL, id));
    for (int i = 0; i < 4; ++i) {
        clock.advance(200);
        deck.update();
    }
    EXPECT_FLOAT_EQ(g.cards[0]->scale, 0.5f);

    ALLEGRO_BITMAP* scene = al_create_bitmap(640, 360);
    al_set_target_bitmap(scene);
    const ALLEGRO_COLOR yard = al_map_rgb(150, 128, 92);
    al_clear_to_color(yard);
    if (figures) {
        g.setAnimation(ANIM_STAND);
        g.forceRender = true;
        g.renderFrame();
        // Set again so that the drawing below lands on the scene, whatever target renderFrame()
        // leaves behind.
        al_set_target_bitmap(scene);
    }
    g.draw();
    g.drawCards();
    inputManager.mouse.x = 40;
    inputManager.mouse.y = 600;
    inputManager.mouse.sceneX = 20;
    inputManager.mouse.sceneY = 300;
    deck.draw();
    save(scene, "deck_open.png");

    // The panel covers the bottom, a card's frame shows in it, and the
    // mounted card hangs above the gladiator as he appears on the screen.
    EXPECT_TRUE(differs(al_get_pixel(scene, 600, 350), yard));
    // Four cards wait, so the layout step is 640 / 5 = 128 and the first card is centred at x 128.
    // The point read is (128, 220).
    const Card& first = deck.cards[0];
    EXPECT_TRUE(
        differs(al_get_pixel(scene, static_cast<int>(first.x), static_cast<int>(deck.panelY + 40)), yard));
    EXPECT_TRUE(differs(
        al_get_pixel(scene, static_cast<int>(300 - 40), static_cast<int>(230 - camera.y - 90)), yard));
    // A point above the panel and far from the gladiator must keep the yard colour, so the deck
    // does not paint over the whole scene.
    EXPECT_FALSE(differs(al_get_pixel(scene, 600, 40), yard));
    al_destroy_bitmap(scene);
}
