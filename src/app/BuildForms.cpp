// The forms of the game's screens: default rectangles and titles, the rows of
// the interface database, and the widgets that only code can build.
#include <allegro5/allegro_font.h>
#include <algorithm>
#include <iostream>
#include <string>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "app/init.h"
#include "gfx/SpriteNames.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

#include "ludus/MI_ActorContainer.h"
#include "ludus/MI_Container.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"

namespace {

// Linear search by exact, case-sensitive name; the first match wins. An unknown name gives -1
// rather than an error, so a misspelt sprite shows up only as a missing picture.
int spriteId(const char* name) {
    for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
        if (uiSpriteNames[i] == name) return i;
    return -1;
}

// Null when the key's item is some other kind of widget; a null lookup stays null through the
// cast. Callers must test the result before using it.
MI_Button* buttonOf(Form& form, int key) {
    return dynamic_cast<MI_Button*>(form.getItemByKey(key));
}

// Keeps the top-left corner and gives the widget a new size.
void resize(MenuItem* m, int w, int h) {
    // Only the far corner moves, so the position the form gave the widget survives. With x1 = 100
    // and w = 53, x2 becomes 153.
    m->x2 = m->x1 + w;
    m->y2 = m->y1 + h;
}

// A button drawn as a picture only: no click, no hover, no frame.
void makePicture(MI_Button* b, const char* sprite) {
    // Size, label and the enabled flag are left as they were; a caller that needs them changed
    // must do so itself.
    b->uiSprite = spriteId(sprite);
    b->spriteScale = 1.0f;
    b->clickable = false;
    b->wantsMouseAxes = false;
    b->drawBorder = false;
    b->drawBackground = false;
}

// Sprite and enabled flag are separate arguments and are not checked against each other, so a
// caller has to pass a picture that fits the flag. A key without a button is skipped silently.
void setupClassButton(Form& form, int key, const char* sprite, bool enabled) {
    MI_Button* b = buttonOf(form, key);
    if (!b) return;
    b->uiSprite = spriteId(sprite);
    b->spriteScale = 1.0f;
    b->clickable = true;
    b->wantsMouseAxes = true;
    b->drawBorder = true;
    b->enabled = enabled;
    resize(b, 53, 51);
    // Whatever label the button carried is dropped, leaving the picture alone to identify the
    // style.
    b->txt = "";
}

// Does nothing when the key has no button, so a form without that row still builds.
void centreText(Form& form, int key) {
    if (MI_Button* b = buttonOf(form, key)) b->setCentred();
}

// The state is also the index into ui.forms, so each state has one form and the returned reference
// is that stored form, not a copy. The order matters to callers: look widgets up by key, or append
// new ones, only after this returns, when setup and load have both run.
Form& build(int state, int x1, int y1, int x2, int y2, const std::string& title) {
    Form& f = ui.forms[state];
    f.setup(x1, y1, x2, y2, state, title);
    f.load();
    return f;
}

// Same sequence as build, for forms that pass no rectangle of their own. Such a form can still
// receive widgets placed around the screen centre afterwards.
Form& buildCentred(int state, const std::string& title) {
    Form& f = ui.forms[state];
    f.setupCentred(state, title);
    f.load();
    return f;
}

} // namespace

// Looks the button up in the doctore form, so that form must be built before the first call. A
// missing key is reported on the console and skipped, unlike the other helpers here, which stay
// silent.
void GameState::setupTrainingTreeButton(int key) {
    MI_Button* b = buttonOf(ui.forms[GS_DOCTORE_INFO], key);
    if (!b) {
        std::cout << " ERROR:  GameState::setupTrainingTreeButton could not get pointer to button: " << key
                  << "\n";
        return;
    }
    b->align = 1;
    resize(b, 70, 17);
    b->enabled = true;
    b->instantTooltip = true;
}

// Works on the city market form only, which must be built already. The 45 by 45 box replaces the
// button's loaded size, and its sprite is drawn at half scale.
void GameState::setupMarketButton(int key, const char* sprite) {
    MI_Button* b = buttonOf(ui.forms[GS_CITY_MARKET], key);
    if (!b) return;
    resize(b, 45, 45);
    b->align = 1;
    b->textAtBottom = 2;
    b->uiSprite = spriteId(sprite);
    b->spriteScale = 0.5f;
    b->enabled = true;
}

// The first half makes the reconnect button, the main menu and the loading screen, the second the
// remaining forms. Neither half reads anything the other builds.
void GameState::buildForms() {
    buildMenuForms();
    buildScreenForms();
}

// Reads the game size from displayManager, which must be known by now. The font may still be
// absent.
void GameState::buildMenuForms() {
    const int cx = displayManager.halfGameW, cy = displayManager.halfGameH;
    const int W = displayManager.gameW, H = displayManager.gameH;

    // Wide enough for its label on one line: the button is one line high.
    const char* reconnectLabel = "Reconnect Bot";
    // The text width plus 10 pixels of room, but at least 55. A label 80 wide gives 90, so the
    // right edge lies at 100; without a font the width counts as 0 and the button is 55 wide.
    const int reconnectW =
        std::max(55, displayManager.font ? al_get_text_width(displayManager.font, reconnectLabel) + 10 : 0);
    // Belongs to no form: GameState keeps the pointer, draws the button in render and tests it for
    // clicks itself.
    reconnectButton = new MI_Button(10, 35, 10 + reconnectW, 50, reconnectLabel, BTN_RECONNECT_BOT);
    // Must start hidden, because a mouse release is tested against this button before the current
    // screen sees it. Render shows it while Twitch is enabled and the bot has no server
    // connection.
    reconnectButton->visible = false;

    Form& menu = build(GS_MAIN_MENU, 0, 0, W, H, "");
    menu.switchesState = false;
    menu.drawFrame = !menuVideoEnabled;
    for (int key :
         {BTN_CONTINUE_YEAR, BTN_CREDITS, BTN_PLAY_NEW_GAME, BTN_FEEDBACK, BTN_SOUNDTRACK, BTN_QUIT, BTN_OPTIONS})
        centreText(menu, key);
    if (auto* why = dynamic_cast<MI_Label*>(menu.getItemByKey(LBL_SAVED_YEAR_PROBLEM))) why->setCentred();

    Form& loading = build(GS_LOAD_NEW_GAME, 0, 0, W, H, "");
    loading.switchesState = false;
    loading.items.push_back(new MI_Label(cx - 17, cy, cx + 25, cy + 15, "Loading...", NONE_CHANGE_ME));
    // The text is a placeholder: pumpload finds this label by its key and replaces the text at
    // each step of the load.
    auto* details =
        new MI_Label(cx - 105, cy + 20, cx + 105, cy + 35, "RETICULATING SPLINES", LBL_LOADING_DETAILS);
    details->setCentred();
    loading.items.push_back(details);
    // Pumpload finds the bar by its key, sets its maximum to 35 and its value to the step count,
    // so the seventh step stands at 7 of 35. In a 640 by 360 frame the bar spans x 100 to 540 and
    // y 310 to 320.
    loading.items.push_back(new MI_HPBox(100, H - 50, W - 100, H - 40, "", HSCROLL_LOADING_PROGRESS));
}

// Most rectangles are offsets from the screen centre, so the forms stay centred when the game size
// changes. Lists and detail panels are appended further down, after their form has been loaded.
void GameState::buildScreenForms() {
    const int cx = displayManager.halfGameW, cy = displayManager.halfGameH;
    const int W = displayManager.gameW, H = displayManager.gameH;

    build(GS_LEGATE, cx - 105, cy - 130, cx + 75, cy + 120, "");
    build(GS_MAGISTRATE, cx - 105, cy - 130, cx + 75, cy + 120, "");
    build(GS_GLADIATOR_APPEAL, cx - 150, cy - 70, cx + 150, cy + 70, "Gladiator Appeal");
    buildCentred(GS_PLAYER_INFO, "Player Info");
    build(GS_AGENT_INFO, cx - 150, cy - 70, cx + 150, cy + 70, "Agent Info");
    build(GS_ARCHITECT_INFO, cx - 150, cy - 70, cx + 150, cy + 70, "Architect Info");
    buildCentred(GS_DOCTORE_INFO, "Doctore Info");
    // These keys are listed singly; the loop after this one takes a whole run of keys. Both need
    // the doctore form built just above.
    for (int key : {BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE, BTN_DOCTORE_TRAIN_HUMILITY,
                    BTN_DOCTORE_TRAIN_MINDFULNESS, BTN_DOCTORE_TRAIN_CRIT, BTN_DOCTORE_TRAIN_ENDURANCE,
                    BTN_DOCTORE_TRAIN_WIND_SPRINT, BTN_DOCTORE_TRAIN_NIMBLE, BTN_DOCTORE_TRAIN_MIND_CONTROL,
                    BTN_DOCTORE_TRAIN_MURMILLO, BTN_DOCTORE_TRAIN_RETIARIUS})
        setupTrainingTreeButton(key);
    // Walks the enum values from first to last inclusive, so it depends on their order. A key
    // inserted between the two is set up as well, and prints an error if the form has no button
    // for it.
    for (int key = BTN_DOCTORE_TRAIN_AIMED_DEFENSE; key <= BTN_DOCTORE_TRAIN_YEILD; ++key)
        setupTrainingTreeButton(key);
    build(GS_MEDICUS_INFO, cx - 150, cy - 70, cx + 150, cy + 70, "Medicus Info");
    // These forms differ only in state and title, so another one of the kind needs just a row
    // here.
    const std::pair<int, const char*> staff[] = {
        {GS_AGRICULTOR_INFO, "Agricultor Info"}, {GS_BARD_INFO, "Bard Info"},
        {GS_EDUCATOR_INFO, "Educator Info"},     {GS_EMPTOR_INFO, "Emptor Info"},
        {GS_FABER_INFO, "Faber Info"},           {GS_FIGULUS_INFO, "Figulus Info"},
        {GS_HARUSPEX_INFO, "Haruspex Info"},     {GS_MINISTRATOR_INFO, "Ministrator Info"},
        {GS_SACERDOS_INFO, "Sacerdos Info"},     {GS_VIATOR_INFO, "Viator Info"},
        {GS_VINTNER_INFO, "Vintner Info"},
    };
    for (const auto& [state, title] : staff)
        buildCentred(state, title);

    Form& glad = build(GS_GLADIATOR_INFO, cx - 280, cy - 150, cx + 220, cy + 160, "Gladiator Info");
    if (MI_Button* b = buttonOf(glad, BTN_GLAD_SELECT_CLASS)) {
        b->uiSprite = spriteId("gladiator-class-select");
        b->spriteScale = 1.0f;
        resize(b, 144, 221);
        // The panel is the picture behind the style buttons and comes before
        // them in the list: a clickable panel would take their clicks.
        b->clickable = false;
        b->wantsMouseAxes = false;
        b->drawBorder = false;
        b->drawBackground = false;
    }
    // The sprite name and the flag have to change together: opening a style means passing its
    // enabled picture as well as true.
    setupClassButton(glad, BTN_GLAD_SELECT_MURMILLO, "GLADIATOR-CLASS-SELECT-MURMILLO-DISABLED", false);
    setupClassButton(glad, BTN_GLAD_SELECT_THRAXE, "GLADIATOR-CLASS-SELECT-THRAEX-ENABLED", true);
    setupClassButton(glad, BTN_GLAD_SELECT_RETIARIUS, "GLADIATOR-CLASS-SELECT-RETIARIUS-DISABLED", false);
    centreText(glad, BTN_PREV_GLADIATOR);
    centreText(glad, BTN_NEXT_GLADIATOR);

    Form& inventory = buildCentred(GS_INVENTORY, "Inventory");
    Form& map = buildCentred(GS_MAP, "Map of Championship Games");
    (void)map;
    Form& city = build(GS_CITY_MARKET, cx - 110, cy - 150, cx + 110, cy + 130, "City Market");
    // Has to follow the build of the form, since the buttons are found by key among its loaded
    // items.
    city.setEnabledByKey(BTN_CITY_PIT_FIGHT, false);
    city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, false);
    // Buying and selling the same goods share one sprite, so the picture alone does not tell the
    // two buttons apart.
    setupMarketButton(BTN_MARKET_BUY_FOOD, "FOOD-LARGE");
    setupMarketButton(BTN_MARKET_BUY_WINE, "WINE-LARGE");
    setupMarketButton(BTN_MARKET_BUY_WATER, "WATER-LARGE");
    setupMarketButton(BTN_MARKET_SELL_FOOD, "FOOD-LARGE");
    setupMarketButton(BTN_MARKET_SELL_WINE, "WINE-LARGE");
    setupMarketButton(BTN_MARKET_SELL_WATER, "WATER-LARGE");
    Form& hire = buildCentred(GS_HIRE_EMPLOYEES, "Hire Employees");
    Form& fire = buildCentred(GS_FIRE_EMPLOYEE, "Fire Current Employee");
    Form& armory = build(GS_ARMORY, cx - 260, cy - 160, cx + 260, cy + 160, "Armory");
    Form& vendor = buildCentred(GS_VENDOR_INVENTORY, "Vendor Inventory");
    Form& slaves =
        build(GS_VENDOR_SLAVES, cx - 220, cy - 150, cx + 210, cy + 150, "Vendor Inventory - Slaves");
    Form& setup = build(GS_BATTLE_SETUP, cx - 255, cy - 150, cx + 255, cy + 110, "Arena Battle");
    Form& select = buildCentred(GS_SELECT_GLADIATORS, "Select Gladiators");
    // Mind the argument order in the widgets below: the list containers take the key and then the
    // name, while the single-item panels take the name and then the key.
    inventory.items.push_back(new MI_LocalInventoryContainer(cx - 240, cy - 120, cx + 80, cy + 140,
                                                             CONTAINER_INVENTORY, "InventoryContainer"));
    // The list ends at cx + 80 and this panel starts at cx + 90, leaving a gap of 10. The selected
    // item's panel sits below it in the same columns.
    inventory.items.push_back(new MI_ContainerItem(cx + 90, cy - 100, cx + 240, cy - 10,
                                                   "InventoryItemCurrent", CONTAINER_ITEM_INV_CURRENT));
    inventory.items.push_back(new MI_ContainerItem(cx + 90, cy + 15, cx + 240, cy + 110,
                                                   "InventoryItemSelected", CONTAINER_ITEM_INV_SELECTED));
    hire.items.push_back(new MI_ActorContainer(cx - 210, cy - 120, cx + 30, cy + 140,
                                               CONTAINER_HIRE_EMPLOYEES, "CONTAINER_HIRE_EMPLOYEES"));
    hire.items.push_back(new MI_ContainerItemActor(cx + 40, cy - 120, cx + 240, cy + 50,
                                                   "CONTAINER_HIRE_EMPLOYEES_SELECTED",
                                                   CONTAINER_HIRE_EMPLOYEES_SELECTED));
    // Same columns as the hiring screen, but list and panel start 20 pixels lower.
    fire.items.push_back(new MI_ActorContainer(cx - 210, cy - 100, cx + 30, cy + 140,
                                               CONTAINER_CURRENT_EMPLOYEES, "CONTAINER_CURRENT_EMPLOYEES"));
    fire.items.push_back(new MI_ContainerItemActor(cx + 40, cy - 100, cx + 240, cy + 50,
                                                   "CONTAINER_CURRENT_EMPLOYEES_SELECTED",
                                                   CONTAINER_CURRENT_EMPLOYEES_SELECTED));
    // The name repeats that of the inventory screen's list; the key is what differs.
    armory.items.push_back(new MI_LocalInventoryContainer(cx - 240, cy - 100, cx + 80, cy + 140,
                                                          CONTAINER_ARMORY_INVENTORY, "InventoryContainer"));
    armory.items.push_back(new MI_ContainerItem(cx + 90, cy - 120, cx + 240, cy - 10, "InventoryItemCurrent",
                                                CONTAINER_ITEM_ARMORY_SELECTED));
    vendor.items.push_back(new MI_Container(cx - 240, cy - 120, cx + 80, cy + 140, CONTAINER_VENDOR_INVENTORY,
                                            "VendorInventoryContainer"));
    vendor.items.push_back(new MI_ContainerItem(cx + 90, cy - 120, cx + 240, cy + 50,
                                                "VendorInventoryItemSelected",
                                                CONTAINER_VENDOR_ITEM_INV_SELECTED));
    slaves.items.push_back(new MI_GladiatorContainer(cx - 210, cy - 120, cx + 30, cy + 140,
                                                     CONTAINER_VENDOR_GLADIATOR_INVENTORY,
                                                     "VendorInventoryGladiatorContainer"));
    slaves.items.push_back(new MI_ContainerItemGladiator(cx + 40, cy - 120, cx + 240, cy + 50,
                                                         "VendorInventoryGladiatorSelected",
                                                         CONTAINER_VENDOR_GLADIATOR_SELECTED));
    // The two sides mirror each other about the centre: each list is 210 wide, with 60 pixels
    // between them.
    setup.items.push_back(new MI_GladiatorContainer(cx - 240, cy - 20, cx - 30, cy + 80,
                                                    CON_BAT_SETUP_SEL_GLAD_LOCAL,
                                                    "SelectedGladiatorsContainerLocal"));
    setup.items.push_back(new MI_GladiatorContainer(cx + 30, cy - 20, cx + 240, cy + 80,
                                                    CON_BAT_SETUP_SEL_GLAD_OPPONENT,
                                                    "SelectedGladiatorsContainerOpponent"));
    // As wide as the slave market's list, so a row names the whole weapon and
    // shield beside the price.
    auto* available = new MI_GladiatorContainer(cx - 245, cy - 100, cx - 5, cy + 120,
                                                CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS,
                                                "AvailableGladiatorsContainer");
    // Ties this list to the add button's key, as the other list is tied to the remove button's.
    // The two keys belong to opposite lists and must not be swapped.
    available->singleClick = BTN_BATTLE_SETUP_ADD_GLADIATOR;
    select.items.push_back(available);
    // Mirrors the available list: both are 240 wide, with 10 pixels between them.
    auto* chosen =
        new MI_GladiatorContainer(cx + 5, cy - 100, cx + 245, cy + 120,
                                  CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS, "SelectedGladiatorsContainer");
    chosen->singleClick = BTN_BATTLE_SETUP_REMOVE_GLADIATOR;
    select.items.push_back(chosen);

    Form& options = build(GS_OPTIONS_CONFIG, 0, 0, W, H, "");
    options.switchesState = true;
    // Emptied, edit buffer and all: setting a text box's text only adds to it.
    if (auto* channel = dynamic_cast<MI_TextBox*>(options.getItemByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME)))
        channel->replaceText("");
    // The form's by-key range setters serve number boxes and bars, so the
    // sliders take their ranges directly.
    auto range = [&options](int key, float lo, float hi) {
        // Only the limits are set: a value already outside them is not pulled in here. A key that
        // is not a slider is skipped.
        if (auto* h = dynamic_cast<MI_HScroll*>(options.getItemByKey(key))) {
            h->min = lo;
            h->max = hi;
        }
    };
    for (int key : {HSCROLL_MUSIC_VOL, HSCROLL_EFFECTS_VOL, HSCROLL_CROWD_VOL, HSCROLL_WEAPONS_VOL})
        range(key, 0.0f, 2.0f);
    // The master stops at 1 while the four sliders above run to 2, so the middle of their range
    // equals the master's top.
    range(HSCROLL_OPTIONS_MASTER_VOL, 0.0f, 1.0f);
    // Each logo becomes a plain picture that takes no clicks.
    const std::pair<int, const char*> logos[] = {{BTN_OPTIONS_FACEBOOK_LOGO, "FACEBOOK"},
                                                 {BTN_OPTIONS_TWITTER_LOGO, "TWITTER"},
                                                 {BTN_OPTIONS_TWITCH_LOGO, "TWITCH"}};
    for (const auto& [key, sprite] : logos)
        if (MI_Button* b = buttonOf(options, key)) makePicture(b, sprite);

    // This form, the options form and the story form span the whole frame, yet sceneFor still has
    // the school or the fight drawn for them once the school is loaded.
    build(GS_IN_GAME_OPTIONS, 0, 0, W, H, "").switchesState = true;
    Form& story = build(GS_STORY_EVENT, 0, 0, W, H, "");
    story.switchesState = true;
    story.bodyText = true;
}
