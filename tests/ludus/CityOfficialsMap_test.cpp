// The city's market and hiring, the officials' screens and the map of
// championships, on forms holding every key those screens use.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../combat/CombatFixture.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "ludus/Actor.h"
#include "ludus/buttonHandler.h"
#include "ludus/MI_ActorContainer.h"
#include "ui/MI_Button.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Stands in for the real screens with forms that hold one item per key, so handlers and refresh
// functions find what they look up. Actors, forms and stocks are shared globals, rebuilt for each
// test.
class CityTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The lists draw into bitmaps of their own: memory bitmaps, no display.
        al_init();
        // The addons need al_init first, and the bitmap flag must be set before buildScreen, whose
        // lists create their bitmaps.
        al_init_primitives_addon();
        al_init_font_addon();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        stats.initNewGame();
        setupStoryEvents();
        storyEvents.tutorialActive = false;
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        gameState.gameTime = 100000;
        // Expected days are counted from here: a pit fight delayed by three days falls on day 13.
        // With 300 days left, refusals on the last day need a test to lower daysUntilEnd itself.
        ludus.daysPast = 10;
        ludus.daysUntilEnd = 300;
        ludus.usableActorSpots = 3;
        for (ActorSpot& s : ludus.actorSpots)
            s = ActorSpot{};
        // Three free spots in a row, matching usableActorSpots. Tests that fill the school rely on
        // exactly these three.
        for (int i = 0; i < 3; ++i)
            ludus.actorSpots[i] = ActorSpot{100 + 50 * i, 110, false, -1};
        createActors();
        for (int state : screens)
            buildScreen(state);
        // Set after initNewGame, which would otherwise decide the stocks. Price checks start from
        // 500, so one purchase at 1 coin leaves 499.
        for (int res : {STAT_RES_COIN, STAT_RES_WATER, STAT_RES_FOOD, STAT_RES_WINE})
            stats.slots[res].value = 500;
    }
    // Each form is cleaned up before it is overwritten with an empty one, so its items are let go
    // first. The form stack is emptied as well, or a later test would begin with screens still
    // open.
    void TearDown() override {
        for (int state : screens) {
            ui.forms[state].cleanup();
            ui.forms[state] = Form();
        }
        ui.formStack.clear();
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }

    // Fills a form with one item for each key from 0 to 419. A key of 420 or more would have no
    // item, so the bound must grow if the screens gain higher keys.
    static void buildScreen(int state) {
        Form& f = ui.forms[state];
        f.setup(0, 0, 640, 360, state, "");
        for (int key = 0; key < 420; ++key) {
            // The kind of item matters, because code casts what it finds under a key. These keys
            // hold typed amounts, the next branches the favour displays, the employee lists and
            // their detail panels; the remaining keys become plain buttons.
            if (key == NUMBOX_LEGATE_BRIBE_COIN || key == NUMBOX_LEGATE_BRIBE_WINE ||
                key == NUMBOX_MAGISTRATE_BRIBE_COIN || key == NUMBOX_MAGISTRATE_BRIBE_WINE ||
                key == NUMBOX_AGENT_WAGER_AMOUNT)
                f.items.push_back(new MI_NumberBox(0, 0, 10, 10, "", key, 0));
            else if (key == FVR_LEGATE || key == FVR_MAGISTRATE)
                f.items.push_back(new MI_Temperament(0, 0, 10, 10, "", key));
            else if (key == CONTAINER_HIRE_EMPLOYEES || key == CONTAINER_CURRENT_EMPLOYEES)
                f.items.push_back(new MI_ActorContainer(0, 0, 200, 200, key, ""));
            else if (key == CONTAINER_HIRE_EMPLOYEES_SELECTED || key == CONTAINER_CURRENT_EMPLOYEES_SELECTED)
                f.items.push_back(new MI_ContainerItemActor(0, 0, 100, 100, "", key));
            else
                f.items.push_back(new MI_Button(0, 0, 10, 10, "", key));
        }
    }
    // The cast gives null for a key that buildScreen filled with another kind of item. Callers use
    // the result at once, so pass keys of buttons here.
    static MI_Button* button(int state, int key) {
        return dynamic_cast<MI_Button*>(ui.forms[state].getItemByKey(key));
    }
    // Works for any kind of item, since it reads the common base and needs no cast.
    static bool enabled(int state, int key) { return ui.forms[state].getItemByKey(key)->enabled; }
    static MI_ActorContainer* list(int state, int key) {
        return dynamic_cast<MI_ActorContainer*>(ui.forms[state].getItemByKey(key));
    }
    // Makes the whole demand history one resource. Filling it with coin means no demand for food,
    // water or wine, as coin is not among the wares whose rates are checked.
    static void fillRing(int resource) {
        for (int& d : stats.demandHistory)
            d = resource;
    }

    // The forms that SetUp builds and TearDown clears. A test that touches the items of another
    // screen has to add its state here, or it will find an empty form.
    static constexpr int screens[] = {GS_CITY_MARKET, GS_HIRE_EMPLOYEES, GS_FIRE_EMPLOYEE,
                                      GS_LEGATE,      GS_MAGISTRATE,     GS_MAP,
                                      GS_AGENT_INFO,  GS_BATTLE_SETUP};
};

} // namespace

// A ware's rate falls evenly from its base to 1 as its share of the 100 remembered days grows. One
// day of food demand gives 1 + 49 * 0.99 = 49.51, and a full ring gives 1. Water starts from 75,
// so one day gives 1 + 74 * 0.99 = 74.26, and the research raises 75 by 30 percent to 97.5.
TEST_F(CityTest, MarketDayFollowsDemandDisastersAndResearch) {
    const struct {
        const char* name;
        int ring;
        // Drought empties the water stock, famine the food, flood both, and the earthquake the
        // wine. In the first row drought and famine together clear water and food, yet the day's
        // demand goes to food.
        int disasters[4]; // drought, earthquake, flood, famine
        bool waterResearch;
        int demand;
        float food, water, wine;
        int foodStock, waterStock, wineStock;
    } cases[] = {
        {"famine wins over drought",
         STAT_RES_COIN,
         {1, 0, 0, 1},
         false,
         STAT_RES_FOOD,
         49.51f,
         75,
         50,
         0,
         0,
         2},
        {"food wanted every day", STAT_RES_FOOD, {0, 0, 0, 1}, false, STAT_RES_FOOD, 1, 75, 50, 0, 4, 2},
        {"flood empties water and food",
         STAT_RES_COIN,
         {0, 0, 1, 0},
         false,
         STAT_RES_WATER,
         50,
         74.26f,
         50,
         0,
         0,
         2},
        {"earthquake and the water research",
         STAT_RES_COIN,
         {0, 1, 0, 0},
         true,
         STAT_RES_WINE,
         50,
         97.5f,
         49.51f,
         3,
         4,
         0},
    };
    // Must stay in the order of the disasters array, because the loop pairs the two by index.
    const int slots[] = {STAT_IN_DROUGHT, STAT_IN_EARTHQUAKE, STAT_IN_FLOOD, STAT_IN_FAMINE};
    for (const auto& c : cases) {
        fillRing(c.ring);
        // Index 99 is the last entry of the ring, so the day's demand has to land in entry 0.
        stats.demandIndex = 99;
        // Food is restocked, water and wine are full enough already.
        stats.foodStock = 2, stats.waterStock = 4, stats.wineStock = 2;
        for (int i = 0; i < 4; ++i)
            stats.slots[slots[i]].value = static_cast<float>(c.disasters[i]);
        // The research belongs to the Emptor, who is put to work for this row and dismissed at its
        // end.
        if (c.waterResearch) {
            ludus.activateActor(ACTOR_EMPTOR);
            *actors[ACTOR_EMPTOR]->researchFlag(BTN_EMPTOR_MARKET_WATER_COST_REDUCED) = true;
        }
        marketDay();
        EXPECT_EQ(stats.demandIndex, 0) << c.name << ": the ring wraps";
        // The new demand is already part of the history when the rates are computed, which is why
        // a ring full of coin gives 49.51 and not 50 for food.
        EXPECT_EQ(stats.demandHistory[0], c.demand) << c.name;
        EXPECT_NEAR(stats.foodRate, c.food, 1e-3f) << c.name;
        EXPECT_NEAR(stats.waterRate, c.water, 1e-3f) << c.name;
        EXPECT_NEAR(stats.wineRate, c.wine, 1e-3f) << c.name;
        EXPECT_EQ(stats.foodStock, c.foodStock) << c.name;
        EXPECT_EQ(stats.waterStock, c.waterStock) << c.name;
        EXPECT_EQ(stats.wineStock, c.wineStock) << c.name;
        // The buttons carry what a click will trade.
        EXPECT_EQ(button(GS_CITY_MARKET, BTN_MARKET_BUY_WATER)->gainWater, static_cast<int>(c.water))
            << c.name;
        EXPECT_EQ(button(GS_CITY_MARKET, BTN_MARKET_BUY_WATER)->costCoin, 1);
        // The rate is cut to a whole number before the markup and again after it: 49.51 becomes
        // 49, then 73.5, then 73. Multiplying first would give 74.
        EXPECT_EQ(button(GS_CITY_MARKET, BTN_MARKET_SELL_FOOD)->costFood,
                  static_cast<int>(static_cast<int>(c.food) * 1.5f))
            << c.name;
        EXPECT_EQ(button(GS_CITY_MARKET, BTN_MARKET_SELL_FOOD)->gainCoin, 1);
        EXPECT_EQ(button(GS_CITY_MARKET, BTN_MARKET_BUY_FOOD)->txt, "x" + std::to_string(c.foodStock));
        EXPECT_EQ(enabled(GS_CITY_MARKET, BTN_MARKET_BUY_FOOD), c.foodStock > 0) << c.name;
        if (c.waterResearch) ludus.deactivateActor(ACTOR_EMPTOR);
    }
}

// A purchase takes one from the stock and a sale puts one back, and both refresh the button. The
// test walks the stock from 1 to 0 and back to 1, since 0 is where buying must be switched off.
TEST_F(CityTest, BuyingAndSellingMoveTheStockAndTheResources) {
    fillRing(STAT_RES_COIN);
    // With the disasters cleared, none of them can empty the stock that the day is about to
    // refill.
    for (int slot : {STAT_IN_DROUGHT, STAT_IN_EARTHQUAKE, STAT_IN_FLOOD, STAT_IN_FAMINE})
        stats.slots[slot].value = 0;
    stats.foodStock = 0; // restocked to 1 by the day
    marketDay();
    ASSERT_EQ(stats.foodStock, 1);
    MI_Button* buy = button(GS_CITY_MARKET, BTN_MARKET_BUY_FOOD);
    // Read before the click, because the click refreshes the button and the gain may be different
    // afterwards.
    const int gain = buy->gainFood;
    buy->click();
    EXPECT_EQ(stats.slots[STAT_RES_COIN].value, 499);
    EXPECT_EQ(stats.slots[STAT_RES_FOOD].value, 500 + gain) << "paid at the rate shown before the click";
    EXPECT_EQ(stats.foodStock, 0);
    EXPECT_FALSE(buy->enabled) << "nothing left to buy";
    button(GS_CITY_MARKET, BTN_MARKET_SELL_FOOD)->click();
    EXPECT_EQ(stats.foodStock, 1);
    EXPECT_TRUE(buy->enabled) << "selling restocks the market";
}

// Follows one list through a hire, a new day, a full school and the dismissals. The steps build on
// each other: the later part needs the school filled by the earlier one.
TEST_F(CityTest, HireListIsRenewedOncePerDayAndHiringNeedsASpot) {
    auto* city = dynamic_cast<ActorCity*>(actors[ACTOR_CITY]);
    ASSERT_NE(city, nullptr);
    MI_ActorContainer* hire = list(GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES);
    // Enough coin for several hires, so that in this test a refusal comes from the missing spot
    // and not from the price.
    stats.slots[STAT_RES_COIN].value = 5000;
    city->openForm();
    const std::size_t offered = hire->actorItems.size();
    // Candidates must remain after the first hire to fill the other spots, hence the ASSERT.
    ASSERT_GT(offered, 2u);
    EXPECT_TRUE(enabled(GS_CITY_MARKET, BTN_CITY_HIRE_EMPLOYEES));

    // Hire the one shown: coin goes, the employee arrives and leaves the list.
    const int id = hire->actorDisplay->actorId;
    // The id and price are copied before the hire, since the panel moves on to the next candidate
    // as soon as the handler has run.
    const int price = hire->actorDisplay->price;
    buttonHandler_city(BTN_HIRE_EMPLOYEE);
    EXPECT_TRUE(actors[id]->present && actors[id]->active);
    EXPECT_EQ(stats.slots[STAT_RES_COIN].value, 5000 - price);
    EXPECT_EQ(hire->actorItems.size(), offered - 1);

    const struct {
        int day;
        std::size_t expected;
    } days[] = {{10, offered - 1}, {11, offered - 1}};
    // Opening the form again on day 10 must not make a new list. Day 11 does, and it has the same
    // length because the only change is the one now employed.
    for (const auto& d : days) {
        ludus.daysPast = d.day;
        city->openForm();
        EXPECT_EQ(hire->actorItems.size(), d.expected) << "day " << d.day;
    }
    // The next day's list no longer offers the one now employed.
    EXPECT_TRUE(std::none_of(hire->actorItems.begin(), hire->actorItems.end(),
                             [&](const MI_ContainerItemActor& r) { return r.actorId == id; }));

    // With every spot taken the dismissal form opens and nothing is paid.
    // (The Doctore keeps a place of his own and takes none of the three.)
    for (int i = 0; i < 4 && ludus.findFreeActorSpot() != -1; ++i)
        buttonHandler_city(BTN_HIRE_EMPLOYEE);
    // Four rounds are enough even if one of them hires the Doctore, who leaves the free spots as
    // they were. Without a full school the refusal below would not be tested.
    ASSERT_EQ(ludus.findFreeActorSpot(), -1);
    const float coin = stats.slots[STAT_RES_COIN].value;
    // The same key now leads to the dismissal form. Coin was read just before, so an unchanged
    // value shows that the refusal comes ahead of payment.
    buttonHandler_city(BTN_HIRE_EMPLOYEE);
    EXPECT_EQ(stats.slots[STAT_RES_COIN].value, coin);
    EXPECT_TRUE(ui.forms[GS_FIRE_EMPLOYEE].visible);
    MI_ActorContainer* staff = list(GS_FIRE_EMPLOYEE, CONTAINER_CURRENT_EMPLOYEES);
    EXPECT_EQ(staff->actorItems.size(), 3u);
    EXPECT_TRUE(enabled(GS_FIRE_EMPLOYEE, BTN_FIRE_EMPLOYEE));

    // Dismissing frees the spot, and the list chooses the next employee and
    // shows him, as the hiring list does after a hire: each Dismiss sends away
    // the one the panel names. The panel keeps its price line throughout.
    EXPECT_TRUE(staff->actorDisplay->showPrice);
    EXPECT_TRUE(hire->actorDisplay->showPrice);
    EXPECT_EQ(hire->selectedActor, hire->actorDisplay->actorId) << "the next candidate is chosen and shown";
    EXPECT_GE(hire->selectedActor, 0);
    // left is the number of employees expected after the dismissal, so the last round, with 0,
    // covers the emptied list.
    for (int left = 2; left >= 0; --left) {
        // Taken before the handler runs, because afterwards the panel already names the next
        // employee.
        const int shown = staff->actorDisplay->actorId;
        ASSERT_EQ(staff->selectedActor, shown);
        buttonHandler_city(BTN_FIRE_EMPLOYEE);
        EXPECT_FALSE(actors[shown]->present) << "the employee shown was dismissed";
        EXPECT_EQ(staff->actorItems.size(), static_cast<std::size_t>(left));
        EXPECT_EQ(enabled(GS_FIRE_EMPLOYEE, BTN_FIRE_EMPLOYEE), left > 0);
        EXPECT_TRUE(staff->actorDisplay->showPrice);
        if (left > 0) {
            EXPECT_EQ(staff->selectedActor, staff->actorDisplay->actorId) << "the next one is chosen and shown";
            EXPECT_FALSE(staff->actorDisplay->name.empty());
        } else {
            // An empty list has no selection, shown as -1, and a blank panel. The button must be
            // off as well, since there is nobody to dismiss.
            EXPECT_EQ(staff->selectedActor, -1);
            EXPECT_TRUE(staff->actorDisplay->name.empty());
        }
    }
    EXPECT_NE(ludus.findFreeActorSpot(), -1);
    EXPECT_TRUE(staff->actorItems.empty());
    EXPECT_FALSE(enabled(GS_FIRE_EMPLOYEE, BTN_FIRE_EMPLOYEE));
}

// With one day left the fight does not start and the state stays GS_LUDUS. Both cases expect the
// cost to rise by 1 and the next fight to move three days on, so these changes do not depend on
// the fight taking place.
TEST_F(CityTest, PitFightIsRefusedOnTheLastDayAndPushesTheNextOne) {
    auto* city = dynamic_cast<ActorCity*>(actors[ACTOR_CITY]);
    city->activate();
    const struct {
        int daysUntilEnd;
        int state;
    } cases[] = {{1, GS_LUDUS}, {30, GS_BATTLE_SETUP}};
    for (const auto& c : cases) {
        // Both cases own a fighter, which leaves the days remaining as what separates them.
        gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
        // The state is put back for each case, since a started fight leaves it at GS_BATTLE_SETUP.
        gameState.state = GS_LUDUS;
        ludus.daysUntilEnd = c.daysUntilEnd;
        const int cost = city->pitFightCost;
        buttonHandler_city(BTN_CITY_PIT_FIGHT);
        EXPECT_EQ(gameState.state, c.state) << c.daysUntilEnd;
        EXPECT_EQ(city->pitFightCost, cost + 1);
        EXPECT_EQ(city->nextPitFightDay, ludus.daysPast + 3);
    }
    // The next fight is on day 13 and today is day 10, so the button counts three days and stays
    // off until then.
    city->openForm();
    EXPECT_EQ(button(GS_CITY_MARKET, BTN_CITY_PIT_FIGHT)->txt, "Next Pit Fight: 3 days");
    EXPECT_FALSE(enabled(GS_CITY_MARKET, BTN_CITY_PIT_FIGHT));
}

// A screen may fade out before it disappears, so one that is fading counts as closed. The ASSERT
// after showForm makes sure there was something to close.
TEST_F(CityTest, CloseKeysHideTheirScreens) {
    const struct {
        int state;
        int key;
        void (*handler)(int);
    } cases[] = {{GS_CITY_MARKET, BTN_CITY_CLOSE, buttonHandler_city},
                 {GS_LEGATE, BTN_LEGATE_CLOSE, buttonHandler_legate},
                 {GS_MAGISTRATE, BTN_MAGISTRATE_CLOSE, buttonHandler_magistrate},
                 {GS_MAP, BTN_MAP_CLOSE, buttonHandler_map}};
    for (const auto& c : cases) {
        ui.showForm(c.state);
        ASSERT_TRUE(ui.forms[c.state].visible) << c.state;
        c.handler(c.key);
        EXPECT_TRUE(ui.forms[c.state].fadingOut || !ui.forms[c.state].visible) << c.state;
    }
}

// One table serves both officials. Keys gathers the button keys of a form, its refresh function
// and the owner number of the slaves sold there, 0 for the legate and 1 for the magistrate.
TEST_F(CityTest, OfficialsEnableOnlyTheDealingsThatCanBeMade) {
    struct Keys {
        int form, wine, secretSell, blackmail, marriage, patronage, slaves, exhibition, vendorOwner;
        void (*refresh)();
    };
    const Keys legate{GS_LEGATE,
                      BTN_LEGATE_BRIBE_WINE,
                      BTN_LEGATE_SELL_SECRET,
                      BTN_LEGATE_BLACKMAIL_SECRET,
                      BTN_LEGATE_ARRANGE_MARRIAGE,
                      BTN_LEGATE_PATRONAGE,
                      BTN_LEGATE_SLAVES,
                      BTN_LEGATE_EXHIBITION,
                      0,
                      refreshLegateForm};
    const Keys magistrate{GS_MAGISTRATE,
                          BTN_MAGISTRATE_BRIBE_WINE,
                          BTN_MAGISTRATE_SELL_SECRET,
                          BTN_MAGISTRATE_BLACKMAIL_SECRET,
                          BTN_MAGISTRATE_ARRANGE_MARRIAGE,
                          BTN_MAGISTRATE_PATRONAGE,
                          BTN_MAGISTRATE_SLAVES,
                          BTN_MAGISTRATE_EXHIBITION,
                          1,
                          refreshMagistrateForm};
    // An official buys the other's secret and is blackmailed with his own: the legate's secret
    // enables blackmail in row 1 and a sale to the magistrate in row 3. Patronage needs a
    // gladiator of one's own and no existing patronage, shown as -1; the 4 in row 2 switches it
    // off. A living, unmarried daughter enables marriage in the legate's row 1 but not in the
    // magistrate's row 3.
    const struct {
        const Keys* k;
        float wine, legateSecret, magistrateSecret, daughterAlive, daughterMarried, hasGladiators, patronage;
        bool slavesForSale;
        bool wineOn, sellOn, blackmailOn, marriageOn, patronageOn;
    } cases[] = {
        {&legate, 0, 0, 0, 0, 0, 0, -1, false, false, false, false, false, false},
        {&legate, 5, 1, 0, 1, 0, 1, -1, true, true, false, true, true, true},
        {&legate, 5, 0, 2, 1, 1, 1, 4, false, true, true, false, false, false},
        {&magistrate, 0, 1, 0, 1, 0, 1, -1, true, false, true, false, false, true},
        {&magistrate, 3, 0, 1, 0, 0, 0, -1, false, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        const Keys& k = *c.k;
        stats.slots[STAT_RES_WINE].value = c.wine;
        stats.slots[STAT_LEGATE_SECRET].value = c.legateSecret;
        stats.slots[STAT_MAGISTRATE_SECRET].value = c.magistrateSecret;
        stats.slots[STAT_DAUGHTER_ALIVE].value = c.daughterAlive;
        stats.slots[STAT_DAUGHTER_MARRIED].value = c.daughterMarried;
        stats.slots[STAT_LEGATE_PATRONAGE].value = c.patronage;
        stats.slots[STAT_MAGISTRATE_PATRONAGE].value = c.patronage;
        // Slaves from the row before are removed first, so the sale button depends on this row
        // alone.
        gladiatorManager.endGladiatorsOf(k.vendorOwner);
        if (c.slavesForSale) gladiatorManager.createGladiator(1, 1, k.vendorOwner, STYLE_DEFAULT, 0, 0, 0);
        // Written after the gladiators are removed and created, so the refresh sees the row's
        // value whatever those calls did to the slot.
        stats.slots[STAT_HAS_GLADIATORS].value = c.hasGladiators;
        k.refresh();
        // c refers into the array itself, so the pointer difference is the row number. Iterating
        // by value would break this.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(enabled(k.form, k.wine), c.wineOn) << row;
        EXPECT_EQ(enabled(k.form, k.secretSell), c.sellOn) << row;
        EXPECT_EQ(enabled(k.form, k.blackmail), c.blackmailOn) << row;
        EXPECT_EQ(enabled(k.form, k.marriage), c.marriageOn) << row;
        EXPECT_EQ(enabled(k.form, k.patronage), c.patronageOn) << row;
        EXPECT_EQ(enabled(k.form, k.slaves), c.slavesForSale) << row;
        // An exhibition can be asked for in each row, whatever else is missing.
        EXPECT_TRUE(enabled(k.form, k.exhibition)) << row;
    }
}

// Paying the threshold earns one step of favour and paying more earns two, while less earns none
// but is still spent: 3 of a threshold of 4 leaves 497 coin. After a successful bribe of 4 or 5
// the threshold goes from 4 to 8. An offer above the 500 owned changes nothing.
TEST_F(CityTest, CoinBribesRaiseFavourByThresholdAndTheThresholdGrows) {
    Actor* legate = actors[ACTOR_LEGATE];
    legate->activate();
    const struct {
        int threshold;
        float amount;
        bool emptorResearch;
        int steps; // temperament changes
        int nextThreshold;
        float coinLeft;
    } cases[] = {
        {4, 4, false, 1, 8, 496},     {4, 5, false, 2, 8, 495},   {4, 3, false, 0, 4, 497},
        {100, 100, true, 1, 96, 400}, {4, 600, false, 0, 4, 500}, // more than the school owns: refused
    };
    for (const auto& c : cases) {
        stats.slots[STAT_RES_COIN].value = 500;
        legate->coinBribe = c.threshold;
        // Each step adds one entry to the history, so starting from an empty one makes its size
        // the number of steps.
        legate->temperamentHistory.clear();
        if (c.emptorResearch) {
            ludus.activateActor(ACTOR_EMPTOR);
            *actors[ACTOR_EMPTOR]->researchFlag(BTN_EMPTOR_MONETIZE_LEGATE_BRIBE) = true;
        }
        // The limit of 1000 leaves room for the 600 of the last row, so the refusal comes from the
        // handler and not from the box.
        ui.forms[GS_LEGATE].setMaxByKey(NUMBOX_LEGATE_BRIBE_COIN, 1000);
        ui.forms[GS_LEGATE].setValByKey(NUMBOX_LEGATE_BRIBE_COIN, c.amount);
        buttonHandler_legate(BTN_LEGATE_BRIBE_COIN);
        EXPECT_EQ(static_cast<int>(legate->temperamentHistory.size()), c.steps) << c.amount;
        EXPECT_EQ(legate->coinBribe, c.nextThreshold) << c.amount;
        EXPECT_EQ(stats.slots[STAT_RES_COIN].value, c.coinLeft) << c.amount;
        // The Emptor leaves again, so the next row runs without his research at work.
        if (c.emptorResearch) ludus.deactivateActor(ACTOR_EMPTOR);
    }
}

// A battle started from an official's screen must name him as host. The last row has one day left
// and is turned down as the pit fight is, leaving the state at GS_LUDUS.
TEST_F(CityTest, ExhibitionOffersABattleHostedByTheOfficial) {
    for (int official : {ACTOR_LEGATE, ACTOR_MAGISTRATE})
        actors[official]->activate();
    gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
    const struct {
        void (*handler)(int);
        int key, host, daysUntilEnd, state;
    } cases[] = {{buttonHandler_legate, BTN_LEGATE_EXHIBITION, ACTOR_LEGATE, 30, GS_BATTLE_SETUP},
                 {buttonHandler_magistrate, BTN_MAGISTRATE_EXHIBITION, ACTOR_MAGISTRATE, 30, GS_BATTLE_SETUP},
                 {buttonHandler_legate, BTN_LEGATE_EXHIBITION, ACTOR_LEGATE, 1, GS_LUDUS}};
    for (const auto& c : cases) {
        gameState.state = GS_LUDUS;
        // Set to someone who is neither official, so a handler that forgot the host would be
        // noticed.
        gameState.battleHost = ACTOR_CITY;
        ludus.daysUntilEnd = c.daysUntilEnd;
        c.handler(c.key);
        EXPECT_EQ(gameState.state, c.state) << c.key << " " << c.daysUntilEnd;
        if (c.state == GS_BATTLE_SETUP) EXPECT_EQ(gameState.battleHost, c.host);
    }
}

// Places 0 to 2 are open from the start. Place 3 needs 2 champions beaten and places 6 to 8 need
// 3. Place 4 depends on the legate's favour and place 5 on the magistrate's, where 0.3 is enough
// and 0.29 is not. Places 9 to 14 stay closed in these rows.
TEST_F(CityTest, MapPlacesOpenByChampionsBeatenAndFavour) {
    gameState.initBossBattles();
    gameState.fillChampionshipMap();
    const struct {
        float beaten, legateFavour, magistrateFavour;
        bool open[15];
    } cases[] = {
        {0, 0, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 0.3f, 0.29f, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 0, 0.3f, {1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {1, 0.9f, 0.9f, {1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // favour can fall: places lock again
    };
    const std::string reason3 = "LOCKED: Defeat at least 2 Regional Champions to Unlock.";
    for (const auto& c : cases) {
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = c.beaten;
        stats.slots[STAT_LEGATE_FAVOUR].value = c.legateFavour;
        stats.slots[STAT_MAGISTRATE_FAVOUR].value = c.magistrateFavour;
        updateMapLocations();
        updateMapLocations(); // a second refresh must not stack the reasons
        for (int i = 0; i < 15; ++i) {
            const BossBattle& e = gameState.bossBattleSetup[i];
            // A row with key 0 has no place on the map, so there is no button to look at.
            if (e.mapKey == 0) continue;
            MI_Button* b = button(GS_MAP, e.mapKey);
            EXPECT_EQ(b->enabled, c.open[i]) << "beaten " << c.beaten << " place " << i;
            EXPECT_EQ(b->uiSprite, c.open[i] ? -1 : 47) << i;
            // The reason must begin straight after the normal tooltip and two line breaks.
            // Searching from that position and demanding a match there rules out a reason placed
            // later. Place 13 is left out of this check.
            if (!c.open[i] && i != 13)
                EXPECT_EQ(b->tooltipDisabled.find("LOCKED", b->tooltipEnabled.size() + 2),
                          b->tooltipEnabled.size() + 2)
                    << i << ": " << b->tooltipDisabled;
        }
        // The button numbers start at 1 and the table at 0, so BTN_MAP_POS_4 is place 3, the one
        // that needs 2 champions.
        const MI_Button* third = button(GS_MAP, BTN_MAP_POS_4);
        if (c.beaten < 2) EXPECT_EQ(third->tooltipDisabled, third->tooltipEnabled + "\r\r" + reason3);
    }
    // A won place shows its check mark and cannot be clicked.
    gameState.bossBattleSetup[1].beaten = true;
    updateMapLocations();
    MI_Button* won = button(GS_MAP, BTN_MAP_POS_2);
    EXPECT_FALSE(won->enabled);
    EXPECT_EQ(won->uiSprite, 85);
    EXPECT_EQ(won->tooltipDisabled, gameState.bossBattleSetup[1].name + "\r" +
                                        gameState.bossBattleSetup[1].champion + " was defeated here.\n");
    // The picture behind the places never takes their clicks; only the places
    // of the eleven championships are on the map.
    EXPECT_FALSE(ui.forms[GS_MAP].getItemByKey(BTN_MAP_BG)->clickable);
    // The loop relies on the fifteen position keys being consecutive. Eleven visible and the four
    // hidden ones below make up the fifteen.
    int shown = 0;
    for (int key = BTN_MAP_POS_1; key <= BTN_MAP_POS_15; ++key)
        shown += button(GS_MAP, key)->visible ? 1 : 0;
    EXPECT_EQ(shown, 11);
    for (int key : {BTN_MAP_POS_10, BTN_MAP_POS_11, BTN_MAP_POS_12, BTN_MAP_POS_15})
        EXPECT_FALSE(button(GS_MAP, key)->visible) << key;
}

// The key selects the row that owns it: BTN_MAP_POS_9 belongs to row 8, which names two champions.
// Both must be created as bosses for owner 11, so a fight with a second champion does not lose
// him.
TEST_F(CityTest, ChoosingAPlaceSetsUpItsChampionship) {
    gameState.initBossBattles();
    gameState.fillChampionshipMap();
    gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
    ui.showForm(GS_MAP);
    buttonHandler_map(BTN_MAP_POS_9);
    EXPECT_EQ(gameState.state, GS_BATTLE_SETUP);
    int champions = 0;
    for (Gladiator* g : gladiators)
        if (g && g->owner == 11 && g->creatureType == CREATURE_BOSS) {
            ++champions;
            EXPECT_TRUE(g->name == gameState.bossBattleSetup[8].champion ||
                        g->name == gameState.bossBattleSetup[8].champion2);
        }
    EXPECT_EQ(champions, 2) << "the twin beasts";
    // A championship chosen on the map can still be called off before the fight.
    EXPECT_TRUE(enabled(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_CANCEL));
    // A key no row owns is only reported.
    ::testing::internal::CaptureStdout();
    // This key belongs to one of the hidden places, so the lookup fails and a message is printed.
    // Reading the captured text also ends the capture, which has to happen before the test
    // returns.
    buttonHandler_map(BTN_MAP_POS_11);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("couldnt find bossID"), std::string::npos);
}

// The agent's pit fight shares the city's host and its three day delay, but its price is the 12
// entered in the wager box. The city's own cost must stay as it was, unlike after
// BTN_CITY_PIT_FIGHT, which raises it by 1.
TEST_F(CityTest, TheAgentsWagerIsTheFightsPriceAndDelaysTheCitysPit) {
    auto* city = dynamic_cast<ActorCity*>(actors[ACTOR_CITY]);
    city->activate();
    ludus.activateActor(ACTOR_AGENT);
    gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
    ui.forms[GS_AGENT_INFO].setValByKey(NUMBOX_AGENT_WAGER_AMOUNT, 12);
    // Read before the handler runs, so the last check can show that the agent's fight left it
    // alone.
    const int cost = city->pitFightCost;
    buttonHandler_agent(BTN_AGENT_PIT);
    EXPECT_EQ(gameState.state, GS_BATTLE_SETUP);
    EXPECT_EQ(gameState.battleHost, ACTOR_CITY);
    MI_Button* ok = button(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_OK);
    // The price sits on the confirm button, so the wager is charged as the cost of that click, and
    // the fight costs no time.
    EXPECT_EQ(ok->costCoin, 12);
    EXPECT_EQ(ok->costTime, 0);
    EXPECT_EQ(city->nextPitFightDay, ludus.daysPast + 3);
    EXPECT_EQ(city->pitFightCost, cost) << "only the city's own pit fight grows dearer";
}
