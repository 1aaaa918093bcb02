// The city: the market's prices and stock, pit fights for the local crowd,
// and the hiring and dismissal of employees.
#include <algorithm>
#include <iostream>
#include <string>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "audio/SoundManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "online/SteamManager.h"
#include "platform/Random.h"
#include "ludus/MI_ActorContainer.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Keeps the city market's stock and rates, and answers the keys of the market, pit fight, hiring
// and dismissal forms. marketDay restocks, records one demand and works out the rates in the
// global stats; refreshMarketButtons then copies stock and rates into the six trade buttons.
// buttonHandler_city moves the stock by one per trade, while the coin and goods are settled by the
// button itself. Hiring turns to the dismissal form when no actor spot is free. Form items are
// found by key and cast, so the lookups can yield null and their callers test for it.
MI_Button* marketButton(int key) {
    return dynamic_cast<MI_Button*>(ui.forms[GS_CITY_MARKET].getItemByKey(key));
}

MI_ActorContainer* actorList(int form, int key) {
    return dynamic_cast<MI_ActorContainer*>(ui.forms[form].getItemByKey(key));
}

bool disaster(int slot) {
    return stats.slots[slot].value > 0;
}

// Turns the number of recorded demands for a good into units per coin: the more demand, the fewer
// units. With 40 entries and a span of 49 the share is 0.6 and the rate 0.6 * 49 + 1 = 30.4. No
// demand gives 50, and 100 entries or more give 1, so a coin is worth at least one unit.
float rateFrom(int count, float span) {
    const float share = std::clamp(1.0f - static_cast<float>(count) / 100.0f, 0.0f, 1.0f);
    return std::clamp(share * span + 1.0f, 1.0f, span + 1.0f);
}

// The member pointer names the one good this button hands over; all gains are cleared before it is
// set, so none is left from an earlier call. The rate is cut to whole units: 30.4 gives 30 for one
// coin.
void setBuy(int key, int stock, float rate, int MI_Button::*gain) {
    MI_Button* b = marketButton(key);
    if (!b) return;
    b->costCoin = 1;
    b->costFood = b->costWater = b->costWine = 0;
    b->gainCoin = b->gainFood = b->gainWater = b->gainWine = 0;
    b->*gain = static_cast<int>(rate);
    b->txt = "x" + std::to_string(stock);
    b->enabled = stock > 0;
}

void setSell(int key, float rate, int MI_Button::*cost) {
    MI_Button* b = marketButton(key);
    if (!b) return;
    b->costCoin = b->costFood = b->costWater = b->costWine = 0;
    b->gainFood = b->gainWater = b->gainWine = 0;
    // The rate is cut to a whole number before the markup and the result is cut again, so 25.9
    // becomes 25, then 37.5, then 37 units for one coin. Selling thus takes about half as much
    // again as one coin buys.
    b->*cost = static_cast<int>(static_cast<int>(rate) * 1.5f);
    b->gainCoin = 1;
}

void hideForm(int form) {
    ui.hideForm(form);
}

void pitFight() {
    hideForm(GS_CITY_MARKET);
    if (ludus.daysUntilEnd > 1)
        gameFlow.generateNextBattle(1, true, ACTOR_CITY, 1, 0);
    else
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
    if (auto* city = dynamic_cast<ActorCity*>(presentActor(ACTOR_CITY))) {
        city->pitFightCost += 1;
        city->nextPitFightDay = ludus.daysPast + 3;
    }
}

void hire() {
    // This comes before the price check, so nothing has been paid when the dismissal form opens,
    // and the player has to ask for the hire again.
    if (ludus.findFreeActorSpot() == -1) {
        std::cout << "ERROR: NO OPEN ACTOR SPOTS AVAILABLE.\n";
        prepareFireEmployeeForm();
        ui.showForm(GS_FIRE_EMPLOYEE);
        return;
    }
    MI_ActorContainer* list = actorList(GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES);
    MI_ContainerItemActor* chosen = list ? list->actorDisplay : nullptr;
    const bool valid = chosen && list->selectedActor >= 0 && chosen->actorId > -1 && chosen->actorId < 25;
    if (!valid || static_cast<float>(chosen->price) > stats.slots[STAT_RES_COIN].value) {
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
        return;
    }
    // The id is copied while the panel still shows the chosen employee, because removing the row
    // moves the panel on to the next one.
    const int id = chosen->actorId;
    stats.increment(-static_cast<float>(chosen->price), STAT_RES_COIN, true);
    ludus.activateActor(id);
    // A career count, kept in the store with the victories and the other tallies.
    stats.increment(1.0f, STAT_TOTAL_EMPLOYEES_HIRED, false);
    // The Steam array is filled after the count has gone up and before the save, or the new hire
    // would be left out of what is saved.
    stats.setSteamStatsArray();
    SteamManager::saveStats();
    list->removeActor(id);
    list->redraw();
}

void dismiss() {
    std::cout << "firing employee...\n";
    MI_ActorContainer* list = actorList(GS_FIRE_EMPLOYEE, CONTAINER_CURRENT_EMPLOYEES);
    if (!list || !list->actorDisplay || list->selectedActor < 0) return;
    const int id = list->actorDisplay->actorId;
    if (id < 0 || id > 24) return;
    ludus.deactivateActor(id);
    std::cout << " fired employee id: " << id << " ... removing from list\n";
    // As after a hire, the next employee is chosen and shown in the panel,
    // so Dismiss, enabled while anyone is left, always names whom it sends away.
    list->removeActor(id);
    list->fixScroll();
    list->redraw();
    if (list->actorItems.empty()) ui.forms[GS_FIRE_EMPLOYEE].setEnabledByKey(BTN_FIRE_EMPLOYEE, false);
}

// A trade is settled by the button after this handler: the line shows the
// ledger before it and what the button will take and give.
void logTrade(int key) {
    const MI_Button* b = marketButton(key);
    if (!b) return;
    auto v = [](int slot) { return static_cast<int>(stats.slots[slot].value); };
    std::cout << " market trade key:" << key << " coin:" << v(STAT_RES_COIN) << " food:" << v(STAT_RES_FOOD)
              << " water:" << v(STAT_RES_WATER) << " wine:" << v(STAT_RES_WINE)
              << " costs coin:" << b->costCoin << " food:" << b->costFood << " water:" << b->costWater
              << " wine:" << b->costWine << " gains coin:" << b->gainCoin << " food:" << b->gainFood
              << " water:" << b->gainWater << " wine:" << b->gainWine << "\n";
}

} // namespace

void marketDay() {
    Stats& s = stats;
    // Each good gains one unit only while it is low, so restocking stops at 4 water, 2 wine and 3
    // food. A larger stock, built up by the player's sales, is left alone.
    if (s.waterStock <= 3) s.waterStock += 1;
    if (s.wineStock <= 1) s.wineStock += 1;
    if (s.foodStock <= 2) s.foodStock += 1;

    // Of the 15 outcomes 0-1 ask for food, 2-4 for water, 5-8 for wine and 9-14 for coin. Coin
    // counts toward no good, so such a day lowers no rate.
    const int d = gameRand() % 15;
    int demand = d <= 1 ? STAT_RES_FOOD : d <= 4 ? STAT_RES_WATER : d <= 8 ? STAT_RES_WINE : STAT_RES_COIN;
    // Disasters come after the restocking, so an emptied good stays at 0 for the day. With several
    // at once the last one tested decides the demand, but each empties its own stock: drought with
    // famine asks for food and leaves neither water nor food.
    if (disaster(STAT_IN_DROUGHT)) {
        demand = STAT_RES_WATER;
        s.waterStock = 0;
    }
    if (disaster(STAT_IN_EARTHQUAKE)) {
        demand = STAT_RES_WINE;
        s.wineStock = 0;
    }
    if (disaster(STAT_IN_FLOOD)) {
        demand = STAT_RES_WATER;
        s.waterStock = 0;
        s.foodStock = 0;
    }
    if (disaster(STAT_IN_FAMINE)) {
        demand = STAT_RES_FOOD;
        s.foodStock = 0;
    }

    // The history is a ring: the index moves on before the write and wraps from 99 to 0, so the
    // newest entry overwrites the oldest.
    s.demandIndex += 1;
    if (s.demandIndex >= 100 || s.demandIndex < 0) s.demandIndex = 0;
    s.demandHistory[s.demandIndex] = demand;

    int water = 0, food = 0, wine = 0;
    for (int entry : s.demandHistory) {
        water += entry == STAT_RES_WATER;
        food += entry == STAT_RES_FOOD;
        wine += entry == STAT_RES_WINE;
    }
    s.foodRate = rateFrom(food, 49.0f);
    s.waterRate = rateFrom(water, 74.0f);
    s.wineRate = rateFrom(wine, 49.0f);

    // Research is added after the clamp in rateFrom, so food can rise above its usual 50, up to 70
    // units per coin. The selling cost follows the same rate and rises with it.
    if (staffResearched(ACTOR_EMPTOR, BTN_EMPTOR_MARKET_FOOD_COST_REDUCED)) s.foodRate += 20.0f;
    if (staffResearched(ACTOR_EMPTOR, BTN_EMPTOR_MARKET_WATER_COST_REDUCED)) s.waterRate += 22.5f;
    if (staffResearched(ACTOR_EMPTOR, BTN_EMPTOR_MARKET_WINE_COST_REDUCED)) s.wineRate += 10.0f;

    refreshMarketButtons();
}

// The buttons hold copies, so this has to run after any change to stock or rates.
void refreshMarketButtons() {
    const Stats& s = stats;
    setBuy(BTN_MARKET_BUY_FOOD, s.foodStock, s.foodRate, &MI_Button::gainFood);
    setBuy(BTN_MARKET_BUY_WINE, s.wineStock, s.wineRate, &MI_Button::gainWine);
    setBuy(BTN_MARKET_BUY_WATER, s.waterStock, s.waterRate, &MI_Button::gainWater);
    setSell(BTN_MARKET_SELL_FOOD, s.foodRate, &MI_Button::costFood);
    setSell(BTN_MARKET_SELL_WINE, s.wineRate, &MI_Button::costWine);
    setSell(BTN_MARKET_SELL_WATER, s.waterRate, &MI_Button::costWater);
}

// Fills the dismissal form but doesn't show it. Dismiss starts disabled, so a missing list leaves
// it that way, and it is enabled only when the filled list has someone in it.
void prepareFireEmployeeForm() {
    Form& fire = ui.forms[GS_FIRE_EMPLOYEE];
    fire.setEnabledByKey(BTN_FIRE_EMPLOYEE, false);
    MI_ActorContainer* list = actorList(GS_FIRE_EMPLOYEE, CONTAINER_CURRENT_EMPLOYEES);
    if (!list) return;
    list->actorDisplay =
        dynamic_cast<MI_ContainerItemActor*>(fire.getItemByKey(CONTAINER_CURRENT_EMPLOYEES_SELECTED));
    if (list->actorDisplay) list->actorDisplay->clear();
    list->fillWithEmployees();
    if (!list->actorItems.empty()) fire.setEnabledByKey(BTN_FIRE_EMPLOYEE, true);
}

void buttonHandler_city(int key) {
    Stats& s = stats;
    // The range test relies on the trade keys lying between these two in value. The log comes
    // before the switch, so it shows the stock-independent terms as they stood before the refresh.
    if (key >= BTN_MARKET_BUY_FOOD && key <= BTN_MARKET_SELL_WATER) logTrade(key);
    switch (key) {
    case BTN_CITY_PIT_FIGHT:
        pitFight();
        break;
    case BTN_CITY_HIRE_EMPLOYEES:
        ui.showForm(GS_HIRE_EMPLOYEES);
        break;
    case BTN_HIRE_EMPLOYEE:
        hire();
        break;
    case BTN_CANCEL_HIRE_EMPLOYEE:
        hideForm(GS_HIRE_EMPLOYEES);
        break;
    case BTN_FIRE_EMPLOYEE:
        dismiss();
        break;
    case BTN_CANCEL_FIRE_EMPLOYEE:
        hideForm(GS_FIRE_EMPLOYEE);
        break;
    case BTN_CITY_CLOSE:
        hideForm(GS_CITY_MARKET);
        break;
    case BTN_MARKET_BUY_FOOD:
        // Only the stock changes here. The refresh works out costs and gains from unchanged rates,
        // so the button still settles the deal the player saw, and the buy button goes dead once
        // the stock reaches 0.
        s.foodStock -= 1;
        refreshMarketButtons();
        break;
    case BTN_MARKET_BUY_WINE:
        s.wineStock -= 1;
        refreshMarketButtons();
        break;
    case BTN_MARKET_BUY_WATER:
        s.waterStock -= 1;
        refreshMarketButtons();
        break;
    case BTN_MARKET_SELL_FOOD:
        s.foodStock += 1;
        refreshMarketButtons();
        break;
    case BTN_MARKET_SELL_WINE:
        s.wineStock += 1;
        refreshMarketButtons();
        break;
    case BTN_MARKET_SELL_WATER:
        s.waterStock += 1;
        refreshMarketButtons();
        break;
    default:
        break;
    }
}
