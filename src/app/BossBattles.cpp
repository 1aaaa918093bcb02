// The year's championships: nine regional champions on the map, the Grand
// Championship on the last day, and the set-up screen each of them opens.
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameState.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "core/Utility.h"
#include "gfx/WeatherManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "platform/Random.h"
#include "ui/MI_Button.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// setupChampionshipBattle ends the gladiators of all three owners before it builds a new line-up.
// OWNER_ARENA matters most: the rivals list and the chaining of escorts both find their fighters
// by it, so a champion under another owner would not be listed.
constexpr int OWNER_ARENA = 11;
constexpr int OWNER_BEAST = 12;
constexpr int OWNER_BOSS_ESCORT = 2;
constexpr int UISPR_MAP = 46;
constexpr int UISPR_LOCKED = 47;

// Default stream formatting drops the trailing zeros, so 3.0f gives "3" where std::to_string would
// give "3.000000".
std::string streamed(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// k..m inclusive.
int between(int k, int m) {
    // With k = 195 and m = 224 this is a remainder of 30 values, 0 to 29, moved up by 195. It
    // needs m >= k, since m = k - 1 would divide by zero.
    return gameRand() % (m - k + 1) + k;
}

// Joins separately drawn fragments into one sentence. The word "who", the spaces and the full stop
// come from here, so the fragments must read on from each other without their own.
std::string backstory() {
    return randomBackstoryOpening() + " who " + randomBackstoryHearsay() + " " + randomBackstoryDeed() + " " +
           randomBackstoryOwner() + " " + randomBackstoryPart() + " " + randomBackstoryManner() + " " +
           randomBackstoryOccasion() + ".";
}

// Null when the set-up form does not exist, or when the key is missing or belongs to another kind
// of widget; callers test for it before use.
MI_Label* setupLabel(int key) {
    Form& f = ui.forms[GS_BATTLE_SETUP];
    return f.exists ? dynamic_cast<MI_Label*>(f.getItemByKey(key)) : nullptr;
}

// Gives the label its final text and starts its roll; without the label it does nothing. The
// options are added only while the list is empty, because the label outlives one set-up and would
// otherwise collect the same words again each time. The roll length varies from about 4500 to
// 5010, so the labels do not all stop together.
void rollSetupLabel(int key, const std::string& text, std::initializer_list<const char*> options) {
    MI_Label* label = setupLabel(key);
    if (!label) return;
    if (label->rollOptions.empty())
        for (const char* o : options)
            label->addRollOption(o);
    label->txt = text;
    label->startRoll(5000 + util.randomRange(-500, 10));
}

// Follows the same null rule as setupLabel, but for a container on whichever state's form is asked
// for.
MI_GladiatorContainer* containerOn(int state, int key) {
    Form& f = ui.forms[state];
    return f.exists ? dynamic_cast<MI_GladiatorContainer*>(f.getItemByKey(key)) : nullptr;
}

// The parts of a price or a prize that are above zero, joined by ", ".
std::string joinPositive(std::initializer_list<std::pair<const char*, int>> parts,
                         const char* lastSuffix = "") {
    std::string out;
    std::size_t i = 0;
    for (const auto& [token, amount] : parts) {
        // Counts skipped parts too, so lastSuffix belongs to the last part listed, not the last
        // one printed. Coin 200, food 0, water 5, wine 0 and slaves 2 give "%COIN% 200, %WATER% 5,
        // %SLAVE% 2 Slaves"; with slaves 0 the word "Slaves" would go as well. If no part is above
        // zero the result is empty.
        ++i;
        if (amount <= 0) continue;
        if (!out.empty()) out += ", ";
        out += std::string(token) + std::to_string(amount);
        if (i == parts.size()) out += lastSuffix;
    }
    return out;
}

void giveEquipment(int id, std::initializer_list<int> equipmentIds) {
    for (int e : equipmentIds)
        equipNewPiece(id, e);
}

// Turns an id into a pointer, with null both for an id outside the array and for an empty slot.
// The spawn helpers report failure as -1, which therefore also ends as null here.
Gladiator* at(int id) {
    return id >= 0 && id < MAX_GLADIATORS ? gladiators[id] : nullptr;
}

// Accepts a failed spawn's -1 and does nothing. The spawn helpers have already set health, skills
// and equipment by the time this is called, so calculateStats runs on the completed fighter.
void finishChampion(int id, const std::string& name) {
    Gladiator* g = at(id);
    if (!g) return;
    g->name = name;
    g->battlesWon = util.randomRange(12, 35);
    g->calculateStats();
}

// Creates an arena-owned human champion and then overwrites health and the four skills, so hp and
// skill decide those values whatever createGladiator chose. Returns -1 if no gladiator was made,
// and callers must check that before giving a card.
int spawnGladiatorChampion(int style, float progress, float hp, float skill, float ai) {
    const int id = gladiatorManager.createGladiator(0, 0, OWNER_ARENA, style, progress, progress, progress);
    Gladiator* g = at(id);
    if (!g) return -1;
    g->maxHP = g->HP = hp;
    g->strength = g->agility = g->weaponLvl = g->defenseLvl = skill;
    g->aiDifficulty = ai;
    return id;
}

int spawnBoss(float hp, std::initializer_list<int> equipmentIds, float ai) {
    const int id = gladiatorManager.startBoss(0, 0);
    Gladiator* g = at(id);
    if (!g) return -1;
    // startBoss is not told an owner, so it is set here; the rivals list and
    // endGladiatorsOf(OWNER_ARENA) both find the boss through it.
    gladiatorManager.setGladiatorOwner(id, OWNER_ARENA);
    g->maxHP = g->HP = hp;
    giveEquipment(id, equipmentIds);
    g->aiDifficulty = ai;
    return id;
}

} // namespace

// Rebuilds the whole championship table with new names, stories, prizes and prices. It has to run
// before fillChampionshipMap and setupChampionshipBattle, which read the rows. A difficulty below
// 0.3 counts as easy and allows three of the player's gladiators instead of one in the first three
// championships.
void GameState::initBossBattles() {
    const bool easy = userState.difficulty < 0.3f;
    // row() does not touch prizes or prices, and sets champion2 only for a pair. Without this
    // reset, a second call would keep the old values in those fields.
    for (BossBattle& b : bossBattleSetup)
        b = BossBattle{};
    auto champion = [] { return randomRomanNomen() + " " + randomEpithet(); };
    // Fills what the championships have in common and returns the row itself, so the caller can
    // add prizes and prices to it. A second champion is named only when there are two.
    auto row = [&](int i, const char* name, int champions, int local, int key) -> BossBattle& {
        BossBattle& b = bossBattleSetup[i];
        b.name = name;
        b.champion = champion();
        if (champions == 2) b.champion2 = champion();
        b.description = backstory();
        b.champions = champions;
        b.localGladiators = local;
        b.mapKey = key;
        b.beaten = false;
        return b;
    };
    auto range = [](int a, int b) { return util.randomRange(a, b); };
    // Coin, water and food share one range but are drawn separately. The days start from 8
    // whatever the other limits are.
    auto costs = [&](BossBattle& b, int lo, int hi, int daysHi) {
        b.costCoin = range(lo, hi);
        b.costWater = range(lo, hi);
        b.costFood = range(lo, hi);
        b.costDays = range(8, daysHi);
    };

    BossBattle& b0 = row(0, "Rumble in the Jungle", 1, easy ? 3 : 1, BTN_MAP_POS_1);
    b0.rewardCoin = between(195, 224);
    b0.rewardFood = between(0, 29);
    b0.rewardWater = between(0, 19);
    b0.rewardWine = between(0, 9);
    b0.rewardSlaves = between(1, 2);
    b0.costCoin = between(1, 14);
    b0.costWater = between(1, 14);
    b0.costFood = between(1, 14);
    b0.costDays = between(8, 14);

    BossBattle& b1 = row(1, "Unfinished Business", 1, easy ? 3 : 1, BTN_MAP_POS_2);
    b1.rewardCoin = between(195, 274);
    b1.rewardFood = between(0, 99);
    b1.rewardWater = between(0, 29);
    b1.rewardWine = between(0, 29);
    b1.rewardSlaves = between(1, 2);
    b1.costCoin = between(1, 14);
    b1.costWater = between(1, 14);
    b1.costFood = between(1, 14);
    b1.costDays = between(8, 14);

    // The number columns after the key are limits for the draws below, not final amounts. The last
    // entry, for example, yields 195 to 875 coin, 7 to 9 slaves, 3 to 45 of each supply as its
    // price, and 8 to 45 days. It is also the one entry with two champions, which makes row() draw
    // the champion2 name its second boss needs.
    const struct {
        int index;
        const char* name;
        int champions, local, key, coinHigh, slavesLow, slavesHigh, costLow, costHigh, daysHigh;
    } ranged[] = {
        {2, "Fight of the Centurions", 1, easy ? 3 : 1, BTN_MAP_POS_3, 375, 1, 3, 1, 15, 15},
        {3, "Thrilla in Manila", 1, 2, BTN_MAP_POS_4, 375, 1, 3, 3, 15, 15},
        {4, "The Sound and the Fury", 1, 2, BTN_MAP_POS_5, 475, 1, 3, 1, 15, 15},
        {5, "The Battle of the Ages", 1, 3, BTN_MAP_POS_6, 475, 2, 5, 3, 15, 15},
        {6, "Thunder & Lightning", 1, 4, BTN_MAP_POS_7, 675, 2, 5, 3, 35, 35},
        {7, "Danger Zone", 1, 4, BTN_MAP_POS_8, 675, 1, 3, 3, 45, 45},
        {8, "Twin Beasts of Burden", 2, 2, BTN_MAP_POS_9, 875, 7, 9, 3, 45, 45},
    };
    for (const auto& r : ranged) {
        BossBattle& b = row(r.index, r.name, r.champions, r.local, r.key);
        b.rewardCoin = range(195, r.coinHigh);
        b.rewardFood = range(0, 100);
        b.rewardWater = range(0, 30);
        b.rewardWine = range(0, 30);
        b.rewardSlaves = range(r.slavesLow, r.slavesHigh);
        costs(b, r.costLow, r.costHigh, r.daysHigh);
    }

    // The prize is fixed rather than drawn, and no price is assigned, so the costs stay as the
    // reset left them.
    BossBattle& grand = row(GRAND_CHAMPIONSHIP_INDEX, "The Grand Championship", 1, 15, BTN_MAP_POS_13);
    grand.rewardCoin = 7500;
    grand.rewardFood = 1500;
    grand.rewardWater = 1500;
    grand.rewardWine = 500;
    grand.rewardSlaves = 5;
    row(14, "A Pageant of Blood and Coin", 1, 1, BTN_MAP_POS_14);

    // Nine matches the regional championships in rows 0 to 8; the Grand Championship is not
    // counted.
    stats.set(9.0f, STAT_BOSS_BATTLES);
}

// Copies the table into the map's buttons. The buttons hold copies, so a later change to a row
// shows on the map only after another call, and each call locks every place again.
void GameState::fillChampionshipMap() {
    Form& map = ui.forms[GS_MAP];
    if (auto* bg = dynamic_cast<MI_Button*>(map.getItemByKey(BTN_MAP_BG))) {
        bg->uiSprite = UISPR_MAP;
        bg->spriteScale = 1.0f;
        // The picture lies under the places: it must never take their clicks.
        bg->clickable = false;
        bg->wantsMouseAxes = false;
    }
    // Steps through the keys as numbers, so BTN_MAP_POS_1 to BTN_MAP_POS_15 must stay consecutive.
    for (int key = BTN_MAP_POS_1; key <= BTN_MAP_POS_15; ++key) {
        auto* b = dynamic_cast<MI_Button*>(map.getItemByKey(key));
        if (!b) continue;
        b->x2 = b->x1 + 15;
        b->y2 = b->y1 + 15;
        b->parent = nullptr;
        for (const BossBattle& row : bossBattleSetup) {
            if (row.mapKey != key) continue;
            b->tooltipEnabled = row.name + "\rChampion: " + row.champion + " \r\r" + row.description;
            b->costCoin = row.costCoin;
            b->costTime = row.costDays;
            b->costWater = row.costWater;
            b->costFood = row.costFood;
            b->checkCosts = false;
            b->instantTooltip = true;
            b->researched = false;
            break;
        }
        b->enabled = false;
        // Built from the enabled tooltip, so it must come after the row's text has been copied in
        // above.
        b->tooltipDisabled = "LOCKED\r\r" + b->tooltipEnabled;
        b->instantTooltip = true;
        b->uiSprite = UISPR_LOCKED;
        b->spriteScale = 1.0f;
        // A place no championship is held at is not on the map (10 to 12 and 15).
        b->visible = std::any_of(std::begin(bossBattleSetup), std::end(bossBattleSetup),
                                 [key](const BossBattle& row) { return row.mapKey == key; });
    }
}

// Prepares one championship and opens its set-up screen. It returns false, with only the progress
// recalculated, when the player has no gladiators or the index is out of range. Otherwise it
// clears the last set-up, writes the terms, spawns the opponents, lists them and shows the form.
bool GameState::setupChampionshipBattle(int index, bool cancelAllowed) {
    calculateProgress();
    if (gladiatorManager.localPlayerGladiators.empty()) return false;
    if (index < 0 || index >= BOSS_BATTLE_COUNT) return false;
    const BossBattle& row = bossBattleSetup[index];

    weatherManager.nextEnvironmentSoundAt = 0;
    // Removes fighters left from an earlier set-up, which would otherwise still be there beside
    // the new opponents.
    for (int owner : {OWNER_ARENA, OWNER_BOSS_ESCORT, OWNER_BEAST})
        gladiatorManager.endGladiatorsOf(owner);
    soundManager.startBattleSetupMusic();
    std::fill(std::begin(battle.rewards), std::end(battle.rewards), 0);
    // applyBossObstacles only ever turns this on, so it has to be cleared here for the
    // championships without chains.
    battle.chainedToBoss = false;
    battle.arenaType = ARENA_AUDITORIUM;
    battleHost = ACTOR_CITY;
    state = GS_BATTLE_SETUP;
    // Stays null if the screen does not exist. Each later use checks it, so the battle's own data
    // is filled in either way.
    Form* form = ui.forms[GS_BATTLE_SETUP].exists ? &ui.forms[GS_BATTLE_SETUP] : nullptr;
    if (form) form->setVisibleByKey(BATTLE_CONFIG_HOST_TEMP, false);

    rollSetupLabel(LBL_BATTLE_SETUP_HOST, "The Emperor", {"Magistrate", "Legate", "The Emperor"});
    rollSetupLabel(LBL_BATTLE_SETUP_SURRENDER_ALLOWED, "No", {"Yes", "No"});
    // The rule and the "No" on the label are set separately and must be changed together.
    battle.yieldAllowed = false;
    if (form) form->setEnabledByKey(BTN_BAT_SET_PICK_GLAD, true);
    rollSetupLabel(LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED, "Yes", {"Yes", "No"});
    rollSetupLabel(LBL_BATTLE_SETUP_OBSTACLES, "It's a mystery.", {"Lions", "Tigers", "Bears", "Oh My"});
    if (form) form->setVisibleByKey(LBL_BATTLE_SETUP_OBSTACLES, true);

    // Three allowed gladiators give "0/3". The same tally is written on both the set-up and the
    // selection screen.
    const int local = std::clamp(row.localGladiators, 1, 15);
    const std::string tally = "0/" + streamed(static_cast<float>(local));
    for (int s : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS})
        if (ui.forms[s].exists) ui.forms[s].setTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY, tally);
    if (MI_GladiatorContainer* sel =
            containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS))
        sel->maxItems = row.localGladiators;

    if (form) {
        form->setTxtByKey(LBL_BATTLE_SETUP_GAME_TYPE, "Championship ");
        form->setTxtByKey(LBL_BATTLE_SETUP_GAME_TYPE_DESC,
                          "A battle to the death against " + row.champion + ".");
    }

    if (MI_Label* label = setupLabel(LBL_BATTLE_SETUP_REWARD_VICTORY)) {
        label->tokens = true;
        // These amounts are only filler for the roll and have nothing to do with the real prize,
        // which is the text set below. As in rollSetupLabel, they are added once and then kept.
        if (label->rollOptions.empty())
            for (int i = 0; i < 3; ++i)
                label->addRollOption("%COIN% " + std::to_string(gameRand() % 199 + 1) + ", " + "%FOOD% " +
                                     std::to_string(gameRand() % 299 + 1) + ", " + "%WATER% " +
                                     std::to_string(gameRand() % 199 + 1) + ", " + "%WINE% " +
                                     std::to_string(gameRand() % 39 + 1) + ", " + "%SLAVE% " +
                                     std::to_string(gameRand() % 9 + 1) + " Slaves");
        label->txt = joinPositive({{"%COIN% ", row.rewardCoin},
                                   {"%FOOD% ", row.rewardFood},
                                   {"%WATER% ", row.rewardWater},
                                   {"%WINE% ", row.rewardWine},
                                   {"%SLAVE% ", row.rewardSlaves}},
                                  " Slaves");
        label->startRoll(4500 + gameRand() % 510);
    }
    // Taken from the same row as the label, so the prize paid matches the prize shown. Slots not
    // named here keep the zero from the fill above.
    battle.rewards[REWARD_COIN] = row.rewardCoin;
    battle.rewards[REWARD_FOOD] = row.rewardFood;
    battle.rewards[REWARD_WINE] = row.rewardWine;
    battle.rewards[REWARD_WATER] = row.rewardWater;
    battle.rewards[REWARD_SLAVES] = row.rewardSlaves;

    if (MI_Label* cost = setupLabel(LBL_BATTLE_SETUP_PARTICIPATION_COST)) {
        cost->tokens = true;
        cost->visible = true;
        cost->txt = joinPositive({{"%COIN% ", row.costCoin},
                                  {"%FOOD% ", row.costFood},
                                  {"%WATER% ", row.costWater},
                                  {"%TIME% ", row.costDays}},
                                 " days");
    }

    if (form) {
        form->setEnabledByKey(BTN_BATTLE_SETUP_OK, false);
        // The argument order is coin, water, food, then a zero before the days, while the label
        // above lists food before water.
        form->setCostsByKey(BTN_BATTLE_SETUP_OK, row.costCoin, row.costWater, row.costFood, 0, row.costDays);
        if (auto* ok = dynamic_cast<MI_Button*>(form->getItemByKey(BTN_BATTLE_SETUP_OK))) ok->useDays = true;
        form->setEnabledByKey(BTN_BATTLE_SETUP_CANCEL, cancelAllowed);
    }

    MI_GladiatorContainer* localPick = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    MI_GladiatorContainer* rivals = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT);
    MI_GladiatorContainer* available =
        containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS);
    MI_GladiatorContainer* picked =
        containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS);
    // The lists may still hold ids of gladiators ended above, so all four are emptied before new
    // fighters are created.
    for (MI_GladiatorContainer* c : {localPick, rivals, available, picked}) {
        if (!c) continue;
        c->gladiatorItems.clear();
        c->redraw();
    }
    if (localPick) {
        localPick->dragEnabled = true;
        localPick->horizontal = true;
    }
    if (available) {
        available->ownerFilter = localPlayerID;
        available->fillWithOwner();
    }

    // The opponents must exist before the obstacles are applied, because the sixth index chains
    // escorts found by scanning the gladiators. Both come before the rivals list is filled.
    spawnBossBattleOpponents(index);
    applyBossObstacles(index);

    if (rivals) {
        rivals->dragEnabled = false;
        rivals->horizontal = true;
        rivals->showStats = true;
        // Searches every slot by owner, so second bosses and arena-owned escorts are listed
        // without their ids being passed back.
        for (int id = 0; id < MAX_GLADIATORS; ++id)
            if (gladiators[id] && gladiators[id]->owner == OWNER_ARENA) rivals->addGladiator(id, false);
        rivals->selectFirst();
        rivals->resetScroll();
        rivals->redraw();
    }

    if (form) {
        form->show();
        ui.formStack.push_back(form);
    }
    controlledGladiatorID = -1;
    // Uses the same base of 5000 as the label rolls started above.
    battleSetupRefreshAt = static_cast<std::uint64_t>(gameTime) + 5000;
    std::cout << "championship set up: " << index << " " << row.name << "\n";
    return true;
}

// Creates the champion, and any escorts, for one championship. Arena fighters are ended first, so
// a repeated call replaces the opponents instead of adding to them. bossIndex is stored before the
// range check, so an index out of range is still recorded, with nobody to fight.
void GameState::spawnBossBattleOpponents(int index) {
    gladiatorManager.endGladiatorsOf(OWNER_ARENA);
    battle.gladiatorIDs.clear();
    battle.bossIndex = index;
    if (index < 0 || index >= BOSS_BATTLE_COUNT) return;
    const BossBattle& row = bossBattleSetup[index];
    const float setting = userState.difficulty;
    int id = -1;
    switch (index) {
    case 0:
        id = spawnGladiatorChampion(STYLE_THRAEX, 1.0f, 500, 20, 1.0f);
        // Needs a valid id, hence the check; finishChampion below does its own.
        if (id >= 0) giveCardToGladiator(11, id);
        break;
    case 1:
        id = spawnGladiatorChampion(STYLE_MURMILLO, 0.8f, 550, 25, 0.8f);
        if (id >= 0) giveCardToGladiator(23, id);
        break;
    case 2:
        id = spawnGladiatorChampion(STYLE_RETIARIUS, 0.8f, 600, 30, 1.0f);
        if (id >= 0) giveCardToGladiator(pickRandomCardType(), id);
        break;
    case 3:
        // The bosses of indexes 3 to 5 take their AI level from the player's difficulty setting.
        // From index 6 on it is fixed, rising from 0.6 to 1.0 for the Grand Championship.
        id = spawnBoss(300, {130, 67, 124}, setting);
        break;
    case 4:
        id = spawnBoss(400, {50, 128, 62, 58}, setting);
        break;
    case 5:
        id = spawnBoss(600, {51, 146, 128, 54, 67, 61, 59}, setting);
        generateOpponentGladiators(3, 0.3f, 0.3f, 0.5f, 0.5f, 0.4f, 0.4f);
        break;
    case 6:
        id = spawnBoss(700, {52, 147, 131, 55, 66, 60, 125}, 0.6f);
        generateOpponentGladiators(4, 0.4f, 0.4f, 0.6f, 0.6f, 0.5f, 0.7f);
        break;
    case 7:
        id = spawnBoss(900, {53, 128, 56, 67, 62, 124, 125}, 0.7f);
        break;
    case 8: {
        id = spawnBoss(500, {51, 128, 54, 67, 61, 124}, 0.8f);
        const int second = spawnBoss(500, {51, 128, 54, 67, 61, 124}, 0.8f);
        // The shared call after the switch finishes only the fighter in id, so the second boss
        // gets its name and stats here.
        finishChampion(second, row.champion2);
        break;
    }
    case GRAND_CHAMPIONSHIP_INDEX:
        id = spawnBoss(1400, {51, 146, 128, 67, 60, 124, 125}, 1.0f);
        generateOpponentGladiators(7, 0.3f, 0.7f, 0.6f, 0.6f, 0.6f, 0.7f);
        break;
    default:
        return;
    }
    finishChampion(id, row.champion);
}

// Puts the chains on for the two championships that use them: at index 7 the player's gladiators
// wear them, at index 6 the boss's escorts do. Any other index changes nothing.
void GameState::applyBossObstacles(int index) {
    std::cout << "generating boss obstacles: " << index << "\n";
    if (index == 7) {
        battle.chainedToBoss = true;
        // This runs before the player has picked anyone, so it marks every local gladiator that is
        // active and fully set up, not just those who will fight.
        for (int id : gladiatorManager.localPlayerGladiators)
            if (Gladiator* g = at(id); g && g->active && g->setupDone) g->startsChained = 1;
    } else if (index == 6) {
        battle.chainedToBoss = true;
        // The creature type check leaves the boss itself unmarked, though it has the same owner as
        // its escorts.
        for (Gladiator* g : gladiators)
            if (g && g->owner == OWNER_ARENA && g->creatureType != CREATURE_BOSS) g->startsChained = 1;
    }
}
