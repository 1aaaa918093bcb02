// The click dispatcher and the keys of no single screen: the order every key
// travels, declining an offer, choosing fighters, Fight! and the upgrade viewer.
#include <gtest/gtest.h>

#include <vector>

#include "../combat/CombatFixture.h"
#include "../ui/UiTestSupport.h"
#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "ludus/Actor.h"
#include "ludus/buttonHandler.h"
#include "ui/HPBlinkerManager.h"
#include "ui/MI_Button.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Calls the key dispatcher with the codes buttons send, then reads the game's global state to see
// what each key did: screen, lists, coin, moods, blinkers. The fixture builds the battle set-up
// and picker forms around three gladiators and hooks an observer that appends each key it is told
// of to this vector. Some tests add further forms, or drive the per-frame update or the event
// dispatch instead of a key. Forms, purse, gladiators and settings are globals, so whatever a test
// changes beyond the fixture's own clean-up has to be put back by that test.
std::vector<int> dispatched;

// The battle set-up screen and its picker, laid out as the game builds them,
// with three gladiators of the school and a one-place team.
class CoreKeys : public CombatTest {
  protected:
    // Builds from the bottom up: the new game and actors first, then the forms, then gladiators to
    // fill the lists. The key observer goes in last, so nothing done here counts as a dispatched
    // key.
    void SetUp() override {
        CombatTest::SetUp();
        uiTestFont();
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameTime = 100000;
        gameState.lossStreak = 0;
        createActors();

        // Forms are indexed by game state, so the form shown for a state is found under the same
        // constant its setup receives.
        Form& setup = ui.forms[GS_BATTLE_SETUP];
        setup.setup(65, 30, 575, 290, GS_BATTLE_SETUP, "Arena Battle");
        setup.items.push_back(new MI_Button(460, 264, 560, 282, "Fight!", BTN_BATTLE_SETUP_OK));
        setup.items.push_back(new MI_Label(80, 131, 560, 143, "", LBL_BATTLE_CONFIG_PICK_DUDES));
        setup.items.push_back(new MI_Label(250, 146, 290, 158, "", LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY));
        setup.items.push_back(
            local = new MI_GladiatorContainer(80, 160, 290, 260, CON_BAT_SETUP_SEL_GLAD_LOCAL, ""));
        setup.items.push_back(
            new MI_GladiatorContainer(350, 160, 560, 260, CON_BAT_SETUP_SEL_GLAD_OPPONENT, ""));
        Form& pick = ui.forms[GS_SELECT_GLADIATORS];
        pick.setup(70, 30, 570, 330, GS_SELECT_GLADIATORS, "Select Gladiators");
        pick.items.push_back(new MI_Label(525, 62, 560, 74, "", LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY));
        pick.items.push_back(available = new MI_GladiatorContainer(
                                 80, 80, 290, 300, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS, ""));
        pick.items.push_back(chosen = new MI_GladiatorContainer(
                                 350, 80, 560, 300, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS, ""));
        // One place makes the second pick meet a full team, and gives the tallies their "/1".
        chosen->maxItems = 1;
        for (int i = 0; i < 3; ++i) {
            // The three stand in a row at x 300, 310 and 320 and share one style and the same
            // numbers, so a test can use any of them as the subject.
            ids[i] = gladiatorManager.createGladiator(300.0f + 10 * i, 200, localPlayerID, STYLE_THRAEX, 0.2f,
                                                      0.2f, 0.2f);
            // A failed ASSERT leaves SetUp at once, and googletest then skips the test body but
            // still runs TearDown.
            ASSERT_TRUE(isGladiatorId(ids[i]));
            gladiators[ids[i]]->active = gladiators[ids[i]]->setupDone = true;
        }
        // The filter is set before the fill. Afterwards the list holds all three ids, which the
        // pick test counts on when it expects the other two to remain.
        available->ownerFilter = localPlayerID;
        available->fillWithOwner();
        // The vector outlives a single test, so keys left from the previous one would break the
        // exact comparisons. The lambda needs no capture because the vector has static storage.
        dispatched.clear();
        keyDispatchObserver = [](int key) { dispatched.push_back(key); };
    }
    // Unhooks the observer first, so the clean-up records nothing, and drops the held mouse
    // buttons and the selected gladiator that tests leave in globals before the base fixture tears
    // down.
    void TearDown() override {
        keyDispatchObserver = nullptr;
        inputManager.mouse = MouseState{};
        ludus.selectedGladiator = nullptr;
        // Covers each form that some test here sets up, whether or not the current test used it. A
        // test that fills another form has to add its state to this list.
        for (int state : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS, GS_GLADIATOR_INFO, GS_DOCTORE_INFO,
                          GS_VENDOR_INVENTORY, GS_VENDOR_SLAVES})
            ui.forms[state].cleanup();
        ui.formStack.clear();
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // The gladiator the available list shows as current is the next pick.
    void current(MI_GladiatorContainer* list, int id) { list->selectedGladiator = id; }
    // Sorts a copy, so checks do not depend on row order. Expected lists must therefore be written
    // in ascending order, and {ids[0], ids[1], ids[2]} is ascending only while new gladiators get
    // rising ids.
    std::vector<int> idsIn(const MI_GladiatorContainer* list) const {
        std::vector<int> v;
        for (const MI_ContainerItemGladiator& r : list->gladiatorItems)
            v.push_back(r.gladiatorId);
        std::sort(v.begin(), v.end());
        return v;
    }
    // The cast yields null both for a missing item and for one that is no button, so either case
    // reads as disabled instead of crashing.
    bool fightEnabled() {
        auto* b = dynamic_cast<MI_Button*>(ui.forms[GS_BATTLE_SETUP].getItemByKey(BTN_BATTLE_SETUP_OK));
        return b && b->enabled;
    }

    // Shortcuts to items held by the forms, set anew by each SetUp. An id of -1 means no
    // gladiator.
    MI_GladiatorContainer *local = nullptr, *available = nullptr, *chosen = nullptr;
    int ids[3] = {-1, -1, -1};
};

} // namespace

TEST_F(CoreKeys, EveryKeyTravelsThroughEveryHandlerToTheCoreTable) {
    // A staff screen's key is acted on by its screen and still offered to every
    // later handler: the last stop sees it once.
    Form& doctore = ui.forms[GS_DOCTORE_INFO];
    doctore.setup(70, 30, 570, 330, GS_DOCTORE_INFO, "Doctore Info");
    ui.showForm(GS_DOCTORE_INFO);
    ASSERT_EQ(gameState.state, GS_DOCTORE_INFO);
    buttonHandler(BTN_DOCTORE_CLOSE);
    EXPECT_EQ(gameState.state, GS_LUDUS) << "the Doctore's screen closed";
    // Comparing the whole vector catches a key that is seen twice as well as one that is never
    // seen.
    EXPECT_EQ(dispatched, std::vector<int>{BTN_DOCTORE_CLOSE});

    // A core key passes every screen handler untouched and acts once.
    gameState.state = GS_BATTLE_SETUP;
    // The state was assigned directly, without showForm, so the change of screen checked next
    // comes from the key alone. The record is not cleared in between, hence two keys in the
    // expected list.
    buttonHandler(BTN_BAT_SET_PICK_GLAD);
    EXPECT_EQ(gameState.state, GS_SELECT_GLADIATORS);
    EXPECT_EQ(dispatched, (std::vector<int>{BTN_DOCTORE_CLOSE, BTN_BAT_SET_PICK_GLAD}));
    buttonHandler(BTN_BAT_SET_PICK_GLAD_ACCEPT);
    EXPECT_EQ(gameState.state, GS_BATTLE_SETUP);
}

// Declines five offers in a row per host and measures how many entries each adds to the mood
// history. The nth decline adds min(n, 3): 1, 2, 3, 3, 3, so twelve in all, while the remembered
// count stops at 3 too.
TEST_F(CoreKeys, EachDeclineSoursTheHostMoreUpToThreeAtOnce) {
    struct Step {
        int changes;
        int remembered;
    } steps[] = {{1, 1}, {2, 2}, {3, 3}, {3, 3}, {3, 3}};
    for (int host : {ACTOR_LEGATE, ACTOR_MAGISTRATE}) {
        Actor& a = *actors[host];
        // Both counters start from zero for each host, so the Magistrate's first decline costs one
        // change again, whatever the Legate went through.
        a.declinedOffers = 0;
        gameState.battleHost = host;
        gameState.lossStreak = 0;
        int n = 1;
        for (const Step& s : steps) {
            // Chained anew before each decline; otherwise only the first round would prove that
            // declining frees the gladiator.
            gladiators[ids[0]]->startsChained = 1;
            gladiators[ids[0]]->chained = true;
            // Emptied so that the count below covers this decline alone. The history is not
            // emptied, so its growth is measured from its size beforehand.
            hpBlinkerManager.clear();
            const size_t before = a.temperamentHistory.size();
            gameState.state = GS_BATTLE_SETUP;
            buttonHandler(BTN_BATTLE_SETUP_CANCEL);
            EXPECT_EQ(a.temperamentHistory.size() - before, static_cast<size_t>(s.changes))
                << host << " #" << n;
            EXPECT_EQ(a.declinedOffers, s.remembered) << host << " #" << n;
            // Counts active blinkers. On the third decline the history grows by three entries, yet
            // one blinker is expected.
            int words = 0;
            for (const HPBlinker& b : hpBlinkerManager.blinkers)
                words += b.active ? 1 : 0;
            EXPECT_EQ(words, 1) << "only the first change of a decline speaks: " << host << " #" << n;
            EXPECT_EQ(gameState.lossStreak, n);
            EXPECT_EQ(gameState.state, GS_LUDUS);
            EXPECT_EQ(gladiators[ids[0]]->startsChained, 0);
            EXPECT_FALSE(gladiators[ids[0]]->chained);
            ++n;
        }
    }
    // The city hosts pit fights and keeps no grudge; the streak still grows.
    const size_t legate = actors[ACTOR_LEGATE]->temperamentHistory.size();
    gameState.battleHost = ACTOR_CITY;
    buttonHandler(BTN_BATTLE_SETUP_CANCEL);
    EXPECT_EQ(actors[ACTOR_LEGATE]->temperamentHistory.size(), legate);
    // The streak was last reset before the Magistrate's five declines, so the city's makes 5 + 1 =
    // 6.
    EXPECT_EQ(gameState.lossStreak, 6);
}

TEST_F(CoreKeys, APickFillsTheTeamAndOnAFullTeamTakesTheLastPlace) {
    // Marks the row by writing the list's selection directly, with no mouse click; the add key
    // takes its gladiator from there.
    current(available, ids[0]);
    buttonHandler(BTN_BATTLE_SETUP_ADD_GLADIATOR);
    EXPECT_EQ(idsIn(chosen), std::vector<int>{ids[0]});
    EXPECT_EQ(idsIn(available), (std::vector<int>{ids[1], ids[2]}));
    EXPECT_EQ(idsIn(local), std::vector<int>{ids[0]}) << "the set-up screen shows the team";
    EXPECT_EQ(ui.forms[GS_BATTLE_SETUP].getTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY), "1/1");
    // Both forms carry a label with this key, and each has to be brought up to date: one chosen
    // out of maxItems 1 reads "1/1".
    EXPECT_EQ(ui.forms[GS_SELECT_GLADIATORS].getTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY), "1/1");

    // The team is full: the new pick swaps places with the one chosen last.
    current(available, ids[2]);
    // The team is {0} and the pool {1, 2}, by index in ids. Picking 2 sends 0 back, which leaves
    // team {2} and pool {0, 1}; the set-up screen's list has to follow the swap.
    buttonHandler(BTN_BATTLE_SETUP_ADD_GLADIATOR);
    EXPECT_EQ(idsIn(chosen), std::vector<int>{ids[2]});
    EXPECT_EQ(idsIn(available), (std::vector<int>{ids[0], ids[1]}));
    EXPECT_EQ(idsIn(local), std::vector<int>{ids[2]});

    // Back out again: the team empties and the tally follows.
    current(chosen, ids[2]);
    // Removal reads the selection of the chosen list, not of the available one.
    buttonHandler(BTN_BATTLE_SETUP_REMOVE_GLADIATOR);
    EXPECT_TRUE(chosen->gladiatorItems.empty());
    EXPECT_EQ(idsIn(available), (std::vector<int>{ids[0], ids[1], ids[2]}));
    EXPECT_TRUE(local->gladiatorItems.empty());
    EXPECT_EQ(ui.forms[GS_BATTLE_SETUP].getTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY), "0/1");

    // Nothing current: nothing moves.
    current(available, -1);
    buttonHandler(BTN_BATTLE_SETUP_ADD_GLADIATOR);
    EXPECT_TRUE(chosen->gladiatorItems.empty());
}

TEST_F(CoreKeys, FightWaitsForAChosenGladiatorAndThePlayingMusic) {
    SoundManager& sm = soundManager;
    AudioPath = VELMOR_GAME_DIR "audio/";
    // The output is chosen before setup() runs.
    sm.output = SoundEngine::Output::Silent;
    ASSERT_TRUE(sm.setup());
    // The full truth table of the two conditions: only a pick together with playing music enables
    // the button.
    struct Case {
        bool picked, music, enabled;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        // The row goes straight into the set-up screen's list, bypassing the picker, because that
        // list is what decides whether somebody has been chosen.
        local->gladiatorItems.clear();
        if (c.picked) ASSERT_TRUE(local->addGladiator(ids[0], false));
        if (c.music)
            sm.startBattleMusic();
        else
            sm.stopBattleMusic();
        // A start or stop is followed by update() before the playing state is read, here and in
        // the decline below.
        sm.update();
        ASSERT_EQ(sm.isBattleMusicPlaying(), c.music);
        // The refresh returns the same answer it gives the button, so both are checked.
        EXPECT_EQ(refreshBattleSetupControls(), c.enabled) << c.picked << c.music;
        EXPECT_EQ(fightEnabled(), c.enabled) << c.picked << c.music;
    }
    // The music stops again when the offer is declined.
    sm.startBattleMusic();
    sm.update();
    buttonHandler(BTN_BATTLE_SETUP_CANCEL);
    sm.update();
    EXPECT_FALSE(sm.isBattleMusicPlaying());
    // Closing the sound system is what the remaining checks depend on: with it still open, a pick
    // without music would keep the button off, as the second case showed.
    sm.cleanup();

    // Without a sound system no music ever comes: the pick alone opens the way.
    local->gladiatorItems.clear();
    EXPECT_FALSE(refreshBattleSetupControls());
    ASSERT_TRUE(local->addGladiator(ids[0], false));
    EXPECT_TRUE(refreshBattleSetupControls());
    EXPECT_EQ(ui.forms[GS_BATTLE_SETUP].getTxtByKey(LBL_BATTLE_CONFIG_PICK_DUDES),
              "Pick Your Gladiators (Mind Control Not Researched)");
}

// Walks one weapon up a step and down again through a single key. The mouse button held at that
// moment decides the direction: held[1], the right one, buys and held[0], the left one, sells.
TEST_F(CoreKeys, AnUpgradeCostingExactlyTheCoinLeavesNone) {
    Gladiator& g = *gladiators[ids[0]];
    // Two kinds of number are in play: an instance is one particular piece in a slot, while an
    // equipment id names its kind. Prices and upgrade steps go by kind.
    const int weapon = g.getInstanceInSlot(SLOT_WEAPON_HAND);
    ASSERT_TRUE(isEquipmentInstance(weapon) && weapon != noneInstance);
    const int before = equipmentInstance[weapon].equipmentID;
    const int next = equipmentManager.getNextInStream(g.fightingStyle, SLOT_WEAPON_HAND, before);
    ASSERT_TRUE(isEquipmentId(next) && next != EQUIPMENT_NONE);
    const int price = upgradePrice(next);
    // A price above zero keeps the first case, one coin short, from being a negative purse, and
    // makes a purchase visible in the coin.
    ASSERT_GT(price, 0);

    Form& info = ui.forms[GS_GLADIATOR_INFO];
    info.setup(40, 30, 540, 340, GS_GLADIATOR_INFO, "Gladiator Info");
    auto* viewer = new MI_EquipmentViewerContainer(215, 80, 515, 180, EQUIP_VIEWER_UPGRADE, "");
    info.items.push_back(viewer);
    ludus.selectedGladiator = &g;
    inputManager.mouse.held[1] = true;

    // A hidden pop-up offers nothing, whether a part of the figure or the
    // weapon's tile filled it: a right click on a bare part of the figure
    // bought the last piece shown. The one in view is bought.
    struct Case {
        float coin;
        bool shown, fromTile, upgraded;
    } cases[] = {{static_cast<float>(price - 1), true, false, false},
                 {static_cast<float>(price), false, false, false},
                 {static_cast<float>(price), false, true, false},
                 {static_cast<float>(price), true, true, true}};
    // The successful case has to stay last, since it replaces the weapon the others expect to
    // find. For a price of 100, 99 coins buy nothing, 100 with the pop-up hidden buy nothing, and
    // 100 with it shown leave 0.
    for (const Case& c : cases) {
        viewer->fill(g.fightingStyle, SLOT_WEAPON_HAND, g.getInstanceInSlot(SLOT_WEAPON_HAND),
                     SLOT_WEAPON_HAND);
        // Both flags are set after the fill, so the handler sees the case's values whatever the
        // fill itself did to them.
        viewer->currentViewer->drawBackground = c.fromTile;
        viewer->visible = c.shown;
        stats.slots[STAT_RES_COIN].value = c.coin;
        buttonHandler(PREVIEW_GLADIATOR);
        EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), c.upgraded ? next : before) << c.coin;
        EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, c.upgraded ? 0.0f : c.coin);
    }
    // The offer still names the piece just replaced: a second click buys
    // nothing more, and neither does that offer on another man.
    const int bought = g.getInstanceInSlot(SLOT_WEAPON_HAND);
    // The viewer is deliberately not filled again, so its offer is out of date for both men. The
    // purse is put back to 5000 each time, so a charge would show even if the weapon stayed.
    for (int other : {ids[0], ids[1]}) {
        ludus.selectedGladiator = gladiators[other];
        const int worn = gladiators[other]->getInstanceInSlot(SLOT_WEAPON_HAND);
        stats.slots[STAT_RES_COIN].value = 5000.0f;
        buttonHandler(PREVIEW_GLADIATOR);
        EXPECT_EQ(gladiators[other]->getInstanceInSlot(SLOT_WEAPON_HAND), worn) << other;
        EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, 5000.0f) << other;
    }
    ludus.selectedGladiator = &g;
    EXPECT_EQ(g.getInstanceInSlot(SLOT_WEAPON_HAND), bought);
    // With an empty purse, the coin after the sale equals the rebate itself.
    stats.slots[STAT_RES_COIN].value = 0.0f;

    // The left button sells the new piece back for the shown rebate and puts the old one on again.
    inputManager.mouse.held[1] = false;
    inputManager.mouse.held[0] = true;
    // Filled again from the new weapon, so that the downgrade side now offers the old one.
    viewer->fill(g.fightingStyle, SLOT_WEAPON_HAND, g.getInstanceInSlot(SLOT_WEAPON_HAND), SLOT_WEAPON_HAND);
    viewer->visible = true; // under the pointer again
    // A discounted price of 0 means there is no discount, and the plain price shown applies.
    // Either way the sum must be half the price of the piece sold.
    const int rebate = viewer->downgradeViewer->discountedPrice != 0
                           ? viewer->downgradeViewer->discountedPrice
                           : viewer->downgradeViewer->priceShown;
    EXPECT_EQ(rebate, equipment[next].price / 2);
    buttonHandler(PREVIEW_GLADIATOR);
    EXPECT_EQ(g.getEquipmentIDInSlot(SLOT_WEAPON_HAND), before);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, static_cast<float>(rebate));
}

TEST_F(CoreKeys, ListRowsGoWithTheirGladiator) {
    // A gladiator on the team and in the selected-gladiator panel dies: no
    // list keeps his row, and so none keeps his picture.
    MI_ContainerItemGladiator panel(0, 0, 10, 10, "", CONTAINER_VENDOR_GLADIATOR_SELECTED);
    // The list gets a bare pointer to a panel on this test's stack, so it has to be detached
    // before the test returns; TearDown still works with the list afterwards.
    available->gladiatorDisplay = &panel;
    current(available, ids[1]);
    buttonHandler(BTN_BATTLE_SETUP_ADD_GLADIATOR);
    // Selecting a row copies its gladiator into the panel. With ids[1] on the team, the first row
    // left is one of the other two, so the deaths below cover both a team member and a displayed
    // man.
    available->selectRow(available->gladiatorItems.front());
    const int shown = panel.gladiatorId;
    ASSERT_NE(shown, -1);
    ASSERT_EQ(idsIn(local), std::vector<int>{ids[1]});

    for (int id : {ids[1], shown})
        gladiatorManager.endGladiator(id);
    for (const MI_GladiatorContainer* list : {available, chosen, local})
        for (const MI_ContainerItemGladiator& row : list->gladiatorItems) {
            EXPECT_NE(row.gladiatorId, ids[1]);
            EXPECT_NE(row.gladiatorId, shown);
        }
    EXPECT_TRUE(chosen->gladiatorItems.empty());
    // A remembered selection must go along with the row, or the next remove key would act on a
    // dead gladiator's id.
    EXPECT_EQ(chosen->selectedGladiator, -1);
    EXPECT_EQ(panel.gladiatorId, -1);
    EXPECT_EQ(panel.portrait, nullptr);
    available->gladiatorDisplay = nullptr;
}

TEST_F(CoreKeys, VendorsSellOnlyWhatIsChosenAndPaidFor) {
    // The equipment vendor: two shields in the city's store.
    Form& shop = ui.forms[GS_VENDOR_INVENTORY];
    shop.setup(70, 30, 570, 330, GS_VENDOR_INVENTORY, "Vendor Inventory");
    auto* wares = new MI_Container(80, 60, 400, 300, CONTAINER_VENDOR_INVENTORY, "");
    auto* chosenWare = new MI_ContainerItem(410, 60, 560, 200, "", CONTAINER_VENDOR_ITEM_INV_SELECTED);
    shop.items.push_back(wares);
    shop.items.push_back(chosenWare);
    int shield = -1;
    // Takes the first shield that costs something; the loop stops as soon as one is found. A free
    // one could not show the difference between paid and unpaid.
    for (int id = 0; id < MAX_EQUIPMENT && shield < 0; ++id)
        if (equipment[id].type == EQTYPE_SHIELD && equipment[id].price > 0) shield = id;
    ASSERT_GE(shield, 0);
    const int price = equipment[shield].price;
    int stock[2];
    // Two pieces, so that a sale leaves one and the count proves that only the chosen piece went.
    // Owner 0 puts them in the store.
    for (int& inst : stock) {
        inst = piece(shield);
        equipmentInstance[inst].owner = 0;
    }
    openVendorInventory(EQTYPE_SHIELD);
    ASSERT_EQ(wares->items.size(), 2u);
    EXPECT_EQ(chosenWare->instance, noneInstance) << "nothing is chosen when the store opens";
    EXPECT_EQ(shop.vendorType, EQTYPE_SHIELD);
    EXPECT_EQ(gameState.state, GS_VENDOR_INVENTORY);

    struct Case {
        bool chosen;
        float coin;
        bool sold;
    } wareCases[] = {{false, 5000.0f, false}, {true, price - 1.0f, false}, {true, float(price), true}};
    // Runs from no choice, to one coin short, to the exact price. Only the last sells and it
    // empties the purse, so it has to come after the others.
    for (const Case& c : wareCases) {
        if (c.chosen) wares->select(wares->items.front());
        // Read before the click, so the owner check looks at the piece that was on offer even if
        // the sale changes the panel. With nothing chosen this is noneInstance, which is why that
        // check is skipped then.
        const int inst = chosenWare->instance;
        stats.slots[STAT_RES_COIN].value = c.coin;
        buttonHandler(BTN_VENDOR_PURCHASE);
        EXPECT_EQ(wares->items.size(), c.sold ? 1u : 2u) << c.chosen << " " << c.coin;
        EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, c.sold ? 0.0f : c.coin);
        if (c.chosen) EXPECT_EQ(equipmentInstance[inst].owner, c.sold ? localPlayerID : 0);
    }

    // The slave vendor: one of the Magistrate's gladiators.
    Form& pen = ui.forms[GS_VENDOR_SLAVES];
    pen.setup(100, 30, 530, 330, GS_VENDOR_SLAVES, "Vendor Inventory - Slaves");
    auto* slaves = new MI_GladiatorContainer(110, 60, 350, 320, CONTAINER_VENDOR_GLADIATOR_INVENTORY, "");
    auto* chosenSlave =
        new MI_ContainerItemGladiator(360, 60, 520, 230, "", CONTAINER_VENDOR_GLADIATOR_SELECTED);
    pen.items.push_back(slaves);
    pen.items.push_back(chosenSlave);
    const int slave = gladiatorManager.createGladiator(10, 10, 1, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
    ASSERT_TRUE(isGladiatorId(slave));
    gladiators[slave]->active = gladiators[slave]->setupDone = true;
    openVendorGladiators(1);
    ASSERT_EQ(idsIn(slaves), std::vector<int>{slave});
    // Unlike the equipment store, the pen opens with its first row already chosen, so the purchase
    // key works without a selection step.
    EXPECT_EQ(chosenSlave->gladiatorId, slave) << "the first slave is shown";
    // The cost is taken from the row, the price the player sees, and not worked out again here.
    const int cost = slaves->gladiatorItems.front().price;
    struct SlaveCase {
        float coin;
        bool sold;
    } slaveCases[] = {{cost - 1.0f, false}, {float(cost), true}};
    for (const SlaveCase& c : slaveCases) {
        stats.slots[STAT_RES_COIN].value = c.coin;
        buttonHandler(BTN_VENDOR_GLADIATOR_PURCHASE);
        EXPECT_EQ(gladiators[slave]->owner, c.sold ? localPlayerID : 1) << c.coin;
        EXPECT_EQ(slaves->gladiatorItems.empty(), c.sold) << c.coin;
        EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, c.sold ? 0.0f : c.coin);
    }
    EXPECT_TRUE(gladiators[slave]->inPlay) << "the bought slave stands in the yard";
    // An empty pen sells nothing.
    stats.slots[STAT_RES_COIN].value = 5000.0f;
    // With the row gone, a second click must not charge for the man already bought.
    buttonHandler(BTN_VENDOR_GLADIATOR_PURCHASE);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, 5000.0f);
}

TEST_F(CoreKeys, TheUpgradePopUpFollowsThePartOfTheFigureUnderTheMouse) {
    Gladiator& g = *gladiators[ids[0]];
    Form& info = ui.forms[GS_GLADIATOR_INFO];
    info.setup(40, 30, 540, 340, GS_GLADIATOR_INFO, "Gladiator Info");
    auto* popup = new MI_EquipmentViewerContainer(215, 80, 515, 180, EQUIP_VIEWER_UPGRADE, "");
    // Starts hidden, so being visible later proves that the update opened it.
    popup->visible = false;
    info.items.push_back(popup);
    ludus.selectedGladiator = &g;
    putMouse(600, 20);
    // The scene size is shared by the whole program, so it is kept here and put back at the end.
    const int sceneW = displayManager.gameW, sceneH = displayManager.gameH;
    displayManager.gameW = 640;
    displayManager.gameH = 360;

    // The head is under the mouse: the helm's choices open above it, moved
    // right to stand whole on the screen.
    g.previewHoverPoly = 5;
    g.previewHoverX = 130;
    g.previewHoverY = 100;
    // The update reads the hover fields set just above; no key is sent. Here part 5 leads to the
    // helm slot, and -1 further down stands for no part at all.
    gladiatorInfoUpdate();
    EXPECT_TRUE(popup->visible);
    EXPECT_EQ(popup->slot, SLOT_HELM);
    EXPECT_EQ(popup->x1, 0);
    EXPECT_EQ(popup->y2, 160);
    EXPECT_FALSE(popup->currentViewer->drawBackground) << "over the figure the pop-up has no tile fill";

    // The mouse leaves the figure and no equipment tile holds it: the pop-up goes.
    g.previewHoverPoly = -1;
    gladiatorInfoUpdate();
    EXPECT_FALSE(popup->visible);
    displayManager.gameW = sceneW;
    displayManager.gameH = sceneH;
}

TEST_F(CoreKeys, TheReconnectButtonTakesItsClickBeforeTheScreenBelow) {
    // The button stands outside every form; a release over it restarts the bot
    // and, when that fails, says so beside the button.
    MI_Button button(10, 35, 65, 50, "Reconnect Bot", BTN_RECONNECT_BOT);
    // The game state holds a bare pointer to a button on this test's stack, so it is set back to
    // null before the button goes out of scope.
    gameState.reconnectButton = &button;
    userState.twitchEnabled = true;
    userState.twitch_channel.clear(); // no channel: the start fails at once
    hpBlinkerManager.clear();
    gameState.state = GS_LUDUS;
    displayManager.scaleX = displayManager.scaleY = 2.0f;
    ALLEGRO_EVENT release{};
    release.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    release.mouse.button = 1;
    struct Case {
        bool visible;
        float x, y;
        bool clicked;
    } cases[] = {{false, 30, 40, false}, {true, 80, 40, false}, {true, 30, 40, true}};
    // With a scale of 2, scene point (30, 40) is sent as window (60, 80) and must be halved to
    // fall within x 10 to 65 and y 35 to 50; unscaled, y 80 would miss. Scene x 80 lies right of
    // the button, and the first case hits the spot while the button is hidden.
    for (const Case& c : cases) {
        // Cleared per case, so a key from an earlier release cannot pass for this one.
        dispatched.clear();
        button.visible = c.visible;
        // The release carries the window position it happened at (twice the scene's).
        release.mouse.x = static_cast<int>(2 * c.x);
        release.mouse.y = static_cast<int>(2 * c.y);
        gameState.dispatch(release);
        EXPECT_EQ(dispatched == std::vector<int>{BTN_RECONNECT_BOT}, c.clicked) << c.visible << " " << c.x;
    }
    // Looks for the message by its exact text among the active blinkers, so rewording it in the
    // game breaks this search.
    const HPBlinker* said = nullptr;
    for (const HPBlinker& b : hpBlinkerManager.blinkers)
        if (b.active && b.text == "IrcBot.Start() failed!") said = &b;
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->overForms) << "drawn over whatever form is open";
    gameState.reconnectButton = nullptr;
    userState.twitchEnabled = false;
}
