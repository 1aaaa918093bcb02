/*
 * Builds list, preview, equipment and event widgets by hand and draws them on a real Allegro
 * display, into the 640 x 360 bitmap displayManager.b_ui. Each test fills the global game state,
 * calls begin() to target and clear that bitmap, draws, then calls save(), which writes a PNG when
 * a directory is configured. Pixels are not compared, so the picture is for a person to look at,
 * while a few expectations cover placement and hover. The tests share globals such as ui, actors
 * and mainEvent, so what one test sets up must be undone before the next.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cstdlib>
#include <string>

#include "../combat/CombatFixture.h"
#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "events/mainEventClass.h"
#include "ludus/Actor.h"
#include "support/FakeClock.h"
#include "ludus/MI_ActorContainer.h"
#include "ludus/MI_EquipmentViewer.h"
#include "app/init.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

class WidgetScreens : public CombatTest {
  protected:
    // The display has to exist before the bitmaps and the font, because video bitmaps are created
    // for the current display.
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_TRUE(al_init());
        al_init_font_addon();
        al_init_ttf_addon();
        al_init_image_addon();
        al_init_primitives_addon();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        display = al_create_display(640, 360);
        ASSERT_NE(display, nullptr);
        const std::string dir = std::string(VELMOR_GAME_DIR) + "ui/";
        font = al_load_ttf_font((dir + "GRUDBLIT.TTF").c_str(), 12, 0);
        // Without the TTF file the tests still run, but text widths and the saved pictures differ.
        if (!font) font = al_create_builtin_font();
        displayManager.font = font;
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.b_ui = al_create_bitmap(640, 360);
        ui.b_window_bg = al_load_bitmap((dir + "window_bg.png").c_str());
        ui.colourWhite = al_map_rgba_f(1, 1, 1, 1);
        ui.colourGreen = al_map_rgba_f(0.17f, 0.78f, 0.17f, 1);
        ui.colourRed = al_map_rgba_f(0.5f, 0.15f, 0.15f, 1);
        gameState.gameTime = 100000;
        gameState.state = GS_BATTLE_SETUP;
        // Points into the global ui.forms array, so the fixture does not own it; TearDown resets
        // it along with the other forms.
        form = &ui.forms[GS_BATTLE_SETUP];
        form->setup(20, 20, 620, 340, GS_BATTLE_SETUP, "Choose your fighters");
        // Set directly because the tests draw forms without ever calling an update on them.
        form->alpha = form->frameScale = 1.0f;
        form->visible = true;
    }
    void TearDown() override {
        for (Form& f : ui.forms) {
            f.cleanup();
            f = Form();
        }
        // The loop variable is a reference to the pointer, so the null reaches the global array
        // and no later test finds a deleted actor. Empty entries are harmless to delete.
        for (Actor*& a : actors) {
            delete a;
            a = nullptr;
        }
        CombatTest::TearDown();
        // The icons and sheets a test loaded go with its display: a later
        // test must not draw an icon cut from a sheet that is gone.
        testing::internal::CaptureStdout();
        // The capture around this call keeps whatever it prints out of the test log.
        equipmentManager.cleanup();
        testing::internal::GetCapturedStdout();
        atlas.reset();
        for (ALLEGRO_BITMAP* b : portraits)
            al_destroy_bitmap(b);
        if (ui.b_window_bg) al_destroy_bitmap(ui.b_window_bg);
        ui.b_window_bg = nullptr;
        al_destroy_bitmap(displayManager.b_ui);
        displayManager.b_ui = nullptr;
        displayManager.font = nullptr;
        al_destroy_font(font);
        // Destroyed last, since the bitmaps and font released above were created while it was
        // current.
        al_destroy_display(display);
    }
    // A simple standing figure in a 128 x 128 cell, standing in for the rendered gladiator.
    ALLEGRO_BITMAP* figure(ALLEGRO_COLOR tunic) {
        // A new bitmap has undefined contents, hence the clear to transparent before drawing. The
        // target stays on this bitmap afterwards, so begin() must run before any widget is drawn.
        ALLEGRO_BITMAP* b = al_create_bitmap(128, 128);
        al_set_target_bitmap(b);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_draw_filled_circle(64, 58, 6, al_map_rgb(220, 180, 140));
        al_draw_filled_rectangle(58, 64, 70, 84, tunic);
        al_draw_filled_rectangle(59, 84, 63, 98, al_map_rgb(220, 180, 140));
        al_draw_filled_rectangle(65, 84, 69, 98, al_map_rgb(220, 180, 140));
        al_draw_line(72, 66, 84, 56, al_map_rgb(200, 200, 210), 2);
        portraits.push_back(b);
        return b;
    }
    // With the variable unset or empty nothing is written and the test goes on. A failed write,
    // for instance into a directory that does not exist, fails the test without stopping it.
    void save(const char* name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir)
            EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), displayManager.b_ui));
    }
    void begin() {
        al_set_target_bitmap(displayManager.b_ui);
        al_clear_to_color(al_map_rgb(60, 70, 60));
    }
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_FONT* font = nullptr;
    Form* form = nullptr;
    // Owns the bitmaps made by figure(); gladiators only borrow them through renderBMP.
    std::vector<ALLEGRO_BITMAP*> portraits;
};

} // namespace

TEST_F(WidgetScreens, GladiatorListsWithPreviews) {
    localPlayerID = 0;
    const ALLEGRO_COLOR tunics[] = {al_map_rgb(150, 40, 40), al_map_rgb(40, 80, 150), al_map_rgb(60, 130, 60),
                                    al_map_rgb(140, 110, 40)};
    for (int i = 0; i < 4; ++i) {
        const int id =
            gladiatorManager.createGladiator(0, 0, 0, STYLE_MURMILLO, i * 0.3f, i * 0.3f, i * 0.3f);
        // Checked before the id is used as an index into gladiators.
        ASSERT_GE(id, 0);
        gladiators[id]->renderBMP = figure(tunics[i]);
    }
    auto* school = new MI_GladiatorContainer(30, 50, 330, 300, CON_BAT_SETUP_SEL_GLAD_LOCAL, "");
    auto* team = new MI_GladiatorContainer(340, 50, 610, 180, CON_BAT_SETUP_SEL_GLAD_OPPONENT, "");
    team->horizontal = true;
    team->rowHeight = 80;
    team->rowGap = 4;
    auto* preview = new MI_GladiatorPreview(340, 190, 460, 330);
    form->items = {school, team, preview};
    testing::internal::CaptureStdout();
    school->ownerFilter = 0;
    school->fillWithOwner();
    // back() is valid only on a non-empty list, so the school has to be filled first.
    team->addGladiator(school->gladiatorItems.back().gladiatorId, false);
    team->redraw();
    testing::internal::GetCapturedStdout();
    // Form values are floats, so the selected id is converted and stored under a key instead of
    // being handed to the preview widget.
    form->setValByKey(PREVIEW_GLADIATOR, static_cast<float>(school->selectedGladiator));
    begin();
    form->draw();
    save("widgets_gladiator_lists.png");
    // Drops the borrowed pointers before TearDown destroys the bitmaps, so no gladiator is left
    // pointing at a freed one.
    for (int id = 0; id < MAX_GLADIATORS; ++id)
        if (gladiators[id]) gladiators[id]->renderBMP = nullptr;
}

TEST_F(WidgetScreens, StaffList) {
    const char* names[] = {"Faber the smith", "Emptor the merchant", "Medicus the healer"};
    const int ids[] = {ACTOR_FABER, ACTOR_EMPTOR, ACTOR_MEDICUS};
    for (int i = 0; i < 3; ++i) {
        actors[ids[i]] = new Actor();
        actors[ids[i]]->name = names[i];
        actors[ids[i]]->hireable = true;
        // Gives three distinct prices: 120, 160 and 200.
        actors[ids[i]]->hirePrice = 120.0f + 40 * i;
        actors[ids[i]]->upkeepText = "2 coin a day";
        actors[ids[i]]->effectText = "Better gear for less";
        actors[ids[i]]->description = "Keeps the school's blades sharp and its armour whole.";
    }
    auto* list = new MI_ActorContainer(30, 50, 330, 300, BOX_ACHIEVEMENTS, "");
    auto* panel = new MI_ContainerItemActor(340, 50, 610, 300, "", 0);
    list->actorDisplay = panel;
    form->items = {list, panel};
    // Takes no arguments, so the actors must already be in the global array, with their fields
    // set, when it runs.
    list->fillWithCandidates();
    begin();
    form->draw();
    save("widgets_staff_list.png");
}

TEST_F(WidgetScreens, EquipmentViewer) {
    // The real icons: the particle sheet and the worn layers, as a new game builds them.
    ResourcesPath = VELMOR_GAME_DIR;
    GladiatorPath = std::string(VELMOR_GAME_DIR) + "gladiators/";
    atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
    atlas.loadGladiatorAtlas_binary(SHEET_GLADIATOR_EQUIPMENT, "./gladiators/gladiator_equipment");
    // Icons are cut from the sheets, so both must be loaded by now.
    equipmentManager.buildEquipmentIcons();
    const std::vector<int>& path = equipmentManager.upgradePaths[STYLE_THRAEX][SLOT_HELM];
    // Indexes 1 and 2 of the path are used below, which needs at least three entries.
    ASSERT_GE(path.size(), 3u);
    // Leaves the player one coin short of the third piece: at a price of 50 the purse holds 49.
    stats.slots[STAT_RES_COIN].value = static_cast<float>(equipment[path[2]].price) - 1;
    Form& gladiatorForm = ui.forms[GS_GLADIATOR_INFO];
    gladiatorForm.setup(20, 20, 620, 340, GS_GLADIATOR_INFO, "Gladiator");
    gladiatorForm.alpha = gladiatorForm.frameScale = 1.0f;
    gladiatorForm.visible = true;
    auto* viewer = new MI_EquipmentViewer(280, 240, 360, 320, BOX_ACHIEVEMENTS, "");
    // The viewer holds the second piece of the path, so the third, priced just above the purse, is
    // the next step up.
    viewer->instance = piece(path[1]);
    viewer->slot = SLOT_HELM;
    viewer->pathSlot = SLOT_HELM;
    viewer->fightingStyle = STYLE_THRAEX;
    viewer->label = "HELM";
    viewer->showPrice = false;
    // Starts with its bottom edge at 100. The viewer's top is 240, so the expectation below holds
    // only if hovering has moved the popup.
    auto* popup = new MI_EquipmentViewerContainer(0, 0, 300, 100, EQUIP_VIEWER_UPGRADE, "");
    gladiatorForm.items = {viewer, popup};
    // Hands the viewer its form before the mouse event, which carries none. These pixels do not
    // matter, as begin() clears the bitmap before the saved drawing.
    viewer->draw(&gladiatorForm);
    // ALLEGRO_EVENT is a union and the braces set only its type, so the event supplies no
    // coordinates.
    viewer->mouseAxes(ALLEGRO_EVENT{ALLEGRO_EVENT_MOUSE_AXES});
    EXPECT_TRUE(popup->visible);
    // Above its tile, so the tile and its hint stay in view.
    EXPECT_EQ(popup->y2, viewer->y1);
    begin();
    gladiatorForm.draw();
    save("widgets_equipment_viewer.png");
}

TEST_F(WidgetScreens, EventBox) {
    FakeClock clock;
    mainEvent.cleanup();
    eventClass event;
    event.desc = "A travelling merchant offers the school a bronze amulet said to turn blades.";
    const char* texts[] = {"Buy the amulet for your best fighter.", "Send him away.", "Have him flogged."};
    for (int i = 0; i < 3; ++i) {
        optionClass o;
        o.id = i;
        o.desc = texts[i];
        // The first two options are met and the third is not, so both kinds appear in one picture.
        o.met = i != 2;
        event.options.push_back(o);
    }
    mainEvent.events.push_back(event);
    mainEvent.currentEvent = 0;
    mainEvent.loaded = true;
    // The vector stores a copy of the event, and the box is given the address of that copy, so
    // events must not grow or be cleared while the box uses it.
    ui.eventBox.setupEvent(&mainEvent.events.front());
    ui.eventBox.show();
    // Moves the fake clock on by 800 in four steps, updating after each, so the box sees time pass
    // gradually without any real waiting.
    for (int i = 0; i < 4; ++i) {
        clock.advance(200);
        ui.eventBox.update();
    }
    begin();
    ui.eventBox.draw();
    // Read after a first draw, then placed 3 pixels inside the option's top left corner. The
    // second draw picks up the hover, and begin() runs again so the two drawings do not overlap.
    inputManager.mouse.sceneX = static_cast<float>(ui.eventBox.options.front()->box.x1 + 3);
    inputManager.mouse.sceneY = static_cast<float>(ui.eventBox.options.front()->box.y1 + 3);
    begin();
    ui.eventBox.draw();
    // The front option is reported as 1, although the option ids above start at 0.
    EXPECT_EQ(ui.eventBox.hoveredOption, 1);
    save("widgets_event_box.png");
    mainEvent.cleanup();
    // The fixture's TearDown resets the forms but not the event box, so the test hides it itself.
    ui.eventBox.exists = ui.eventBox.visible = false;
}
