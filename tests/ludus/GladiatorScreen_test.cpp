/*
 * Drives the ludus screens through buttonHandler, much as a click would, and reads the outcome
 * back from the shared globals ludus, stats, gladiatorManager, gameState and ui. SetUp builds a
 * school and the widgets that the handlers and tests look up by key. A test then calls open(),
 * which selects a man and refreshes the gladiator screen from his present state, so whatever the
 * screen depends on must be set before that call. The appeal dialogue and the armory work without
 * open(): they take their subject from the form or from the panel item. Since this state outlives
 * a test, TearDown empties the forms, the form stack, the selection and the actors before the base
 * fixture finishes.
 */
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <set>

#include "../combat/CombatFixture.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "ludus/Actor.h"
#include "ludus/buttonHandler.h"
#include "ui/MI_Button.h"
#include "ludus/MI_Container.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ui/MI_ValueWidgets.h"
#include "shell/InputManager.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// A school with three men in its yard, the gladiator screen, the appeal
// dialogue and the armory built with the widgets their handlers use.
class GladiatorScreenTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_TRUE(al_init());
        al_init_primitives_addon();
        // Memory bitmaps can be created without a display, so the fixture opens no window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        Ludus& l = ludus;
        for (TrainingSpot& s : l.trainingSpots)
            s = TrainingSpot{};
        l.yard.x1 = 140;
        l.yard.y1 = 150;
        l.yard.x2 = 530;
        l.yard.y2 = 260;
        l.yard.recalc();
        // Five columns by three rows make 15 spots, the same number as maxGladiators, so the three
        // recruits fit. The yard edges and these counts must be in place before
        // layoutTrainingSpots() works out the positions.
        l.spotColumns = 5;
        l.spotRows = 3;
        l.maxGladiators = 15;
        l.loaded = false;
        l.msPerDay = 5000;
        l.daysUntilNextBattle = l.daysUntilNextEvent = 5;
        l.privateRoomGladiatorID = -1;
        l.layoutTrainingSpots();
        createActors();
        Form& glad = ui.forms[GS_GLADIATOR_INFO];
        glad.setup(0, 0, 640, 360, GS_GLADIATOR_INFO, "Gladiator Info");
        for (int key : {NUMBOX_GLADITOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_WINE})
            glad.items.push_back(new MI_NumberBox(0, 0, 10, 10, "", key, 1));
        // The tests dereference the result of getItemByKey() directly, so a key that a test asks
        // for has to be built here or in the test itself.
        for (int key : {BTN_GLADIATOR_REWARD_COIN, BTN_GLADIATOR_REWARD_WINE, BTN_GLADIATOR_HEAL,
                        BTN_GLADIATOR_AWARD_PRIVATE_ROOM, BTN_GLADIATOR_SELL, BTN_GLADIATOR_CLOSE})
            glad.items.push_back(new MI_Button(0, 0, 10, 10, "", key));
        ui.forms[GS_GLADIATOR_APPEAL].setup(0, 0, 640, 360, GS_GLADIATOR_APPEAL, "Gladiator Appeal");
        Form& armory = ui.forms[GS_ARMORY];
        armory.setup(0, 0, 640, 360, GS_ARMORY, "Armory");
        armory.items.push_back(
            new MI_LocalInventoryContainer(0, 0, 300, 300, CONTAINER_ARMORY_INVENTORY, "list"));
        armory.items.push_back(
            new MI_ContainerItem(300, 0, 400, 100, "shown", CONTAINER_ITEM_ARMORY_SELECTED));
        for (int res : {STAT_RES_COIN, STAT_RES_WATER, STAT_RES_FOOD, STAT_RES_WINE})
            stats.slots[res].value = 10;
        for (int i = 0; i < 3; ++i)
            men[i] = recruit();
        // Called after recruiting, because this is the step that counts the men and gives them
        // training spots. A test that recruits a new school has to call it again.
        ludus.returnToLudus(false);
    }
    void TearDown() override {
        for (int state : {GS_GLADIATOR_INFO, GS_GLADIATOR_APPEAL, GS_ARMORY}) {
            ui.forms[state].cleanup();
            ui.forms[state] = Form();
        }
        ui.formStack.clear();
        // A raw pointer to a gladiator, so it is dropped before the base fixture tears down.
        ludus.selectedGladiator = nullptr;
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // A fatal assertion cannot be used in a function that returns a value, hence EXPECT: a failed
    // creation is reported, and the bad id still goes back to the caller.
    int recruit() {
        int id = gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
        EXPECT_TRUE(isGladiatorId(id));
        return id;
    }
    // Looks the slot up afresh on each call and dereferences it unchecked. It follows changes to
    // men[], but must not be called for a man whose slot may have been emptied by a sale or a
    // release.
    Gladiator& man(int i) { return *gladiators[men[i]]; }
    // The man on the screen, as a click in the yard leaves him.
    Gladiator& open(int i) {
        // The selection and the widgets are separate state: the handlers work on
        // selectedGladiator, while updateInfoForm() sets prices, visibility and the like for this
        // man. Both are needed before a button is pressed.
        ludus.selectedGladiator = &man(i);
        man(i).updateInfoForm();
        return man(i);
    }
    static Form& screen() { return ui.forms[GS_GLADIATOR_INFO]; }
    static bool enabled(int key) { return screen().getItemByKey(key)->enabled; }
    int men[3] = {};
};

// A reward is paid in full or not at all. Three coins out of 10 leave 7 and add 30 entries to his
// history, ten for each coin, while a jar of wine adds one. Asking for 9 with 4 in store changes
// nothing.
TEST_F(GladiatorScreenTest, RewardsSpendTheStoresOrAreRefused) {
    struct Case {
        const char* name;
        int key, box, stock;
        float held, given;
        float left;
        size_t entries; // appended to his temperament history
        // False where the gift empties the store: the button and its number box are then both
        // switched off. A refused request leaves them on, since the 4 coins are still there.
        bool stillEnabled;
    };
    const Case cases[] = {
        {"three coins", BTN_GLADIATOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_COIN, STAT_RES_COIN, 10, 3, 7, 30,
         true},
        {"the last coins", BTN_GLADIATOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_COIN, STAT_RES_COIN, 4, 4, 0, 40,
         false},
        {"more coin than held", BTN_GLADIATOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_COIN, STAT_RES_COIN, 4, 9,
         4, 0, true},
        {"nothing", BTN_GLADIATOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_COIN, STAT_RES_COIN, 4, 0, 4, 0, true},
        {"two jars of wine", BTN_GLADIATOR_REWARD_WINE, NUMBOX_GLADITOR_REWARD_WINE, STAT_RES_WINE, 5, 2, 3,
         2, true},
        {"the last wine", BTN_GLADIATOR_REWARD_WINE, NUMBOX_GLADITOR_REWARD_WINE, STAT_RES_WINE, 1, 1, 0, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open() so that the refresh sees this case's stock. The same man serves all
        // six cases and his history keeps growing, which is why entries are compared as a
        // difference.
        stats.slots[c.stock].value = c.held;
        Gladiator& g = open(0);
        const size_t before = g.temperamentHistory.size();
        // The limit is raised well above the stock so that the box can hold 9 with 4 coins in
        // store; the refusal then has to come from the handler and not from the box.
        screen().setMaxByKey(c.box, 100);
        screen().setValByKey(c.box, c.given);
        buttonHandler(c.key);
        EXPECT_FLOAT_EQ(stats.slots[c.stock].value, c.left);
        EXPECT_EQ(g.temperamentHistory.size() - before, c.entries);
        EXPECT_EQ(enabled(c.key), c.stillEnabled);
        EXPECT_EQ(enabled(c.box), c.stillEnabled);
    }
    // Without a man on the screen nothing is spent.
    ludus.selectedGladiator = nullptr;
    stats.slots[STAT_RES_COIN].value = 10;
    buttonHandler(BTN_GLADIATOR_REWARD_COIN);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, 10);
}

// The other men react to one man's fate through a single new entry in their temperament history:
// -1 after a death, 1 after a release. A sale adds no entry.
TEST_F(GladiatorScreenTest, WhatBecomesOfOneManMovesTheOthers) {
    struct Case {
        const char* name;
        int key;
        float othersStep; // 0: unchanged
        bool freed;
        int stat;
    };
    const Case cases[] = {
        {"put to death", BTN_GLADIATOR_PUT_TO_DEATH, -1, false, STAT_MEN_PUT_TO_DEATH},
        {"granted freedom", BTN_GLADIATOR_GRANT_FREEDOM, 1, true, STAT_MEN_FREED},
        {"sold", BTN_GLADIATOR_SELL, 0, false, STAT_MEN_SOLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case uses up its man, so the school is rebuilt. The ids in men[] are stale after
        // cleanup() and are refilled before man() is called again. freeMen is cleared separately,
        // so that its size below counts this case alone.
        gladiatorManager.cleanup();
        gladiatorManager.freeMen.clear();
        for (int i = 0; i < 3; ++i)
            men[i] = recruit();
        ludus.returnToLudus(false);
        const int subject = men[0];
        Gladiator& g = open(0);
        // A copy, because g must not be read once the button has been pressed: the man's slot may
        // be empty by then.
        const std::string name = g.name;
        const size_t other = man(1).temperamentHistory.size();
        const float counted = stats.slots[c.stat].value;
        buttonHandler(c.key);
        EXPECT_EQ(ludus.selectedGladiator, nullptr);
        EXPECT_FLOAT_EQ(stats.slots[c.stat].value, counted + 1);
        if (c.othersStep == 0) {
            EXPECT_EQ(man(1).temperamentHistory.size(), other);
        } else {
            // Fatal, so that back() is read only when exactly one entry was added; otherwise it
            // could be an older one.
            ASSERT_EQ(man(1).temperamentHistory.size(), other + 1);
            EXPECT_FLOAT_EQ(man(1).temperamentHistory.back(), c.othersStep);
        }
        ASSERT_EQ(gladiatorManager.freeMen.size(), c.freed ? 1u : 0u);
        if (c.freed) EXPECT_EQ(gladiatorManager.freeMen.front().name, name);
        // A man put to death stays in his slot in the dying state, while one freed or sold is gone
        // at once. Gone means an empty slot or an inactive man, so the null test has to come
        // first.
        if (c.key == BTN_GLADIATOR_PUT_TO_DEATH) {
            ASSERT_NE(gladiators[subject], nullptr);
            EXPECT_EQ(gladiators[subject]->currentState, GLAD_DYING);
        } else {
            EXPECT_TRUE(gladiators[subject] == nullptr || !gladiators[subject]->active) << "ended at once";
        }
    }
}

// The three men take one outcome apiece: the first is denied, the second is out of play and the
// third is freed. The second also serves as the onlooker whose mood is measured at the end.
TEST_F(GladiatorScreenTest, AnAppealIsGrantedOrDenied) {
    Form& appeal = ui.forms[GS_GLADIATOR_APPEAL];
    // Denied: one more refusal remembered and a sourer man.
    man(0).appealForRelease();
    // Appealing puts up the dialogue: his id becomes the form's subject and the game state
    // switches to it. The buttons then act on subjectID, which is why the later parts can simply
    // write an id there.
    EXPECT_EQ(appeal.subjectID, men[0]);
    EXPECT_EQ(gameState.state, GS_GLADIATOR_APPEAL);
    buttonHandler(BTN_GLAD_APPEAL_DENY);
    EXPECT_EQ(man(0).appealsMade, 1);
    EXPECT_FLOAT_EQ(man(0).temperamentHistory.back(), -1.0f);
    // A closing form can stay visible while it fades, so either condition counts as closed.
    EXPECT_TRUE(!appeal.visible || appeal.fadingOut) << "the dialogue closes";

    // A plea from a man no longer in play only closes the dialogue.
    man(1).inPlay = false;
    appeal.subjectID = men[1];
    buttonHandler(BTN_GLAD_APPEAL_DENY);
    EXPECT_EQ(man(1).appealsMade, 0);
    // Put back in play because he has to react to the release below.
    man(1).inPlay = true;

    // Granted: he leaves a free man and the others cheer.
    gladiatorManager.freeMen.clear();
    // Measured after the denial and the empty plea, so that the one new entry can come only from
    // the release.
    const size_t other = man(1).temperamentHistory.size();
    appeal.subjectID = men[2];
    buttonHandler(BTN_GLAD_APPEAL_APPROVE);
    EXPECT_EQ(gladiatorManager.freeMen.size(), 1u);
    EXPECT_TRUE(gladiators[men[2]] == nullptr || !gladiators[men[2]]->active);
    EXPECT_EQ(man(1).temperamentHistory.size(), other + 1);
    EXPECT_FLOAT_EQ(man(1).temperamentHistory.back(), 1.0f);
}

// Three presses of Next from the first man must show three different men and end on the first
// again. Previous from there goes to the last man, so the ring closes in both directions.
TEST_F(GladiatorScreenTest, NextAndPreviousStepThroughTheSchoolsMen) {
    open(0);
    std::set<int> seen;
    for (int k = 0; k < 3; ++k) {
        buttonHandler(BTN_NEXT_GLADIATOR);
        seen.insert(screen().subjectID);
        // The form's subject and the selection are stored apart and must name the same man, since
        // the handlers act on the selection.
        ASSERT_NE(ludus.selectedGladiator, nullptr);
        EXPECT_EQ(ludus.selectedGladiator->myID, screen().subjectID);
    }
    EXPECT_EQ(seen, (std::set<int>{men[0], men[1], men[2]}));
    EXPECT_EQ(screen().subjectID, men[0]) << "round the school and back";
    buttonHandler(BTN_PREV_GLADIATOR);
    EXPECT_EQ(screen().subjectID, men[2]);

    // With the only other one a beast, the search comes back to the man shown.
    man(1).creatureType = CREATURE_LION;
    man(2).owner = 2;
    // With one man turned into a lion and the other given to another owner, neither qualifies. The
    // search has to stop after one round instead of looping or leaving the screen empty.
    open(0);
    buttonHandler(BTN_NEXT_GLADIATOR);
    EXPECT_EQ(screen().subjectID, men[0]);
}

TEST_F(GladiatorScreenTest, TheStyleButtonsTooltipGoesWithTheButton) {
    // The style buttons over the figure, as the screen lays them out.
    auto* thraex = new MI_Button(200, 100, 260, 160, "", BTN_GLAD_SELECT_THRAXE);
    thraex->tooltipEnabled = "Thraex";
    screen().items.push_back(thraex);
    // This larger widget encloses the style button, and the pointer at (230, 130) lies inside
    // both. The button must still be the one that gets the hover and the tooltip.
    screen().items.push_back(new MI_Button(180, 80, 300, 300, "", PREVIEW_GLADIATOR));
    // The style button shows for a man with no style chosen, and open() decides its visibility, so
    // gear and style are cleared before it.
    man(0).unequipAll();
    man(0).fightingStyle = STYLE_DEFAULT;
    open(0);
    ASSERT_TRUE(thraex->visible);
    // Set for this test alone and put back at its end, because TearDown clears the form stack but
    // leaves this flag as it is.
    ui.setupDone = true;
    ui.formStack.push_back(&screen());
    screen().visible = true;
    inputManager.mouse.sceneX = 230;
    inputManager.mouse.sceneY = 130;
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    screen().mouseAxes(ev);
    // Time is moved by hand after the hover has begun, so the tooltip's delay passes without real
    // waiting.
    gameState.gameTime += 251;
    ui.update();
    ASSERT_TRUE(ui.tooltip.isShowingFor(thraex));
    // The click chooses the style; the pointer stays where it was.
    buttonHandler(BTN_GLAD_SELECT_THRAXE);
    EXPECT_FALSE(thraex->visible);
    // No mouse event follows the click, so update() itself has to notice that the button under the
    // resting pointer is gone and drop both its tooltip and its hover flag.
    gameState.gameTime += 251;
    ui.update();
    EXPECT_FALSE(ui.tooltip.visible) << "the tooltip of a button no longer there";
    EXPECT_FALSE(thraex->hover);
    ui.setupDone = false;
}

TEST_F(GladiatorScreenTest, HealingPrivateRoomAndStyle) {
    auto* heal = dynamic_cast<MI_Button*>(screen().getItemByKey(BTN_GLADIATOR_HEAL));
    ASSERT_NE(heal, nullptr);
    // The wound comes before open() because the refresh works out the price: 30 missing points
    // cost 1 coin here.
    man(0).HP = man(0).maxHP - 30;
    Gladiator& g = open(0);
    EXPECT_EQ(heal->costCoin, 1);
    buttonHandler(BTN_GLADIATOR_HEAL);
    EXPECT_EQ(g.currentHealing, TASK_HEALING);
    // With the Medicus at work healing is fast and free, whatever the button cost before.
    Actor* medicus = actors[ACTOR_MEDICUS];
    // Set before open(1), so that the refresh finds him at work and replaces the price of 1 left
    // on the button by the first man.
    medicus->present = medicus->active = true;
    man(1).HP = man(1).maxHP - 30;
    Gladiator& h = open(1);
    EXPECT_EQ(heal->costCoin, 0);
    EXPECT_TRUE(heal->enabled);
    buttonHandler(BTN_GLADIATOR_HEAL);
    EXPECT_EQ(h.currentHealing, TASK_HEALING_FAST);

    // The room is recorded in two places: the school holds the occupant's id and the man carries a
    // flag of his own. He stays selected, so the style button below acts on him too.
    open(2);
    buttonHandler(BTN_GLADIATOR_AWARD_PRIVATE_ROOM);
    EXPECT_EQ(ludus.privateRoomGladiatorID, men[2]);
    EXPECT_TRUE(man(2).hadPrivateRoom);

    buttonHandler(BTN_GLAD_SELECT_MURMILLO);
    EXPECT_EQ(man(2).fightingStyle, STYLE_MURMILLO);
    EXPECT_EQ(man(2).primaryWeaponID, EQUIPMENT_NONE) << "a new style starts without gear";

    buttonHandler(BTN_GLADIATOR_CLOSE);
    EXPECT_EQ(ludus.selectedGladiator, nullptr);
}

TEST_F(GladiatorScreenTest, TheArmoryListsAndSellsTheSchoolsGear) {
    // The catalogue is searched by type, so the test does not depend on particular ids. The blade
    // needs a price above zero, or its sale could not be told from a refusal by the coins.
    int net = -1, blade = -1;
    for (int id = 0; id < MAX_EQUIPMENT; ++id) {
        if (net < 0 && equipment[id].type == EQTYPE_NET) net = id;
        if (blade < 0 && id != EQUIPMENT_NONE && equipment[id].type == EQTYPE_WEAPON &&
            equipment[id].price > 0)
            blade = id;
    }
    ASSERT_GE(net, 0);
    ASSERT_GE(blade, 0);
    const int netPiece = piece(net), bladePiece = piece(blade);
    equipmentInstance[netPiece].owner = equipmentInstance[bladePiece].owner = localPlayerID;
    // A second piece of the same blade with another owner: the list must tell pieces apart by
    // instance and owner, not by kind of equipment.
    const int elsewhere = piece(blade);
    equipmentInstance[elsewhere].owner = 2;

    Form& armory = ui.forms[GS_ARMORY];
    auto* list = dynamic_cast<MI_LocalInventoryContainer*>(armory.getItemByKey(CONTAINER_ARMORY_INVENTORY));
    auto* shown = dynamic_cast<MI_ContainerItem*>(armory.getItemByKey(CONTAINER_ITEM_ARMORY_SELECTED));
    // Pressing the tab fills the list and links it to the panel, so it comes before any row is
    // read or selected.
    buttonHandler(TAB_ARMORY_WEAPONS);
    std::set<int> listed;
    for (const MI_ContainerItem& row : list->items)
        listed.insert(row.instance);
    EXPECT_TRUE(listed.count(netPiece)) << "nets go with the weapons";
    EXPECT_TRUE(listed.count(bladePiece));
    EXPECT_FALSE(listed.count(elsewhere)) << "only the school's own";
    EXPECT_EQ(list->selectionDisplay, shown);

    // Nothing chosen: nothing sold.
    const float coin = stats.slots[STAT_RES_COIN].value;
    buttonHandler(BTN_ARMORY_SELL_ITEM);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, coin);

    // Selecting a row passes it on to the linked panel, and the panel is what the Sell button
    // reads.
    for (MI_ContainerItem& row : list->items)
        if (row.instance == bladePiece) list->select(row);
    ASSERT_EQ(shown->instance, bladePiece);
    // Kept before the sale because the panel moves on to another piece afterwards.
    const int price = shown->price;
    // The school gets 85 percent of the list price with the fraction cut off: a price of 50 would
    // give 42.5 and so 42 coins.
    EXPECT_EQ(price, static_cast<int>(equipment[blade].price * 0.85));
    buttonHandler(BTN_ARMORY_SELL_ITEM);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, coin + price);
    EXPECT_FALSE(equipmentInstance[bladePiece].inUse);
    for (const MI_ContainerItem& row : list->items)
        EXPECT_NE(row.instance, bladePiece);
    // The panel goes on to the neighbouring piece with its own price (it once
    // showed "Price: 0 coin" and refused to sell), and the next Sell sells it.
    ASSERT_EQ(shown->instance, netPiece);
    const int netPrice = static_cast<int>(equipment[net].price * 0.85);
    EXPECT_EQ(shown->price, netPrice);
    buttonHandler(BTN_ARMORY_SELL_ITEM);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, coin + price + netPrice);
    EXPECT_FALSE(equipmentInstance[netPiece].inUse);
    EXPECT_NE(shown->instance, netPiece);

    // A panel still showing a piece that is gone sells nothing.
    shown->instance = netPiece;
    // The sold net's instance and price are written back by hand. A handler that took the panel at
    // its word would pay for the net a second time.
    shown->price = netPrice;
    buttonHandler(BTN_ARMORY_SELL_ITEM);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, coin + price + netPrice);

    buttonHandler(TAB_ARMORY_HELMETS);
    for (const MI_ContainerItem& row : list->items)
        EXPECT_EQ(equipment[row.equipmentId].type, EQTYPE_HELM);
}

} // namespace
