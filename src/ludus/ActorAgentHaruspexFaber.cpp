// The Agent's dirty work, the Haruspex's sacrifices and the Faber's repairs
// and upgrades.
#include <algorithm>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

const ALLEGRO_COLOR upgradeGreen{0.2f, 0.8f, 0.2f, 1.0f};

// The numbers run coin, water, food, wine, days. The entertainment's coin stands as 0 here because
// its price depends on the number of gladiators and is set in openForm; its 0 days count as one
// day.
const StaffTask agentTasks[] = {
    {BTN_AGENT_SPY_MAGISTRATE, "Spying on Magistrate", 0, 0, 0, 0, 3},
    {BTN_AGENT_SPY_LEGATE, "Spying on Legate", 0, 0, 0, 0, 3},
    {BTN_AGENT_WOMEN, "Aquiring Carnal Entertainment", 0, 0, 0, 1, 0},
    {BTN_AGENT_STEAL_ARMOUR, "Stealing Armour", 0, 0, 0, 0, 3},
    {BTN_AGENT_STEAL_WEAPON, "Stealing Weapons", 0, 0, 0, 0, 3},
};

// The sacrifices' costs are the Haruspex's own; the table holds only their texts.
const StaffTask haruspexTasks[] = {
    {BTN_HARUSPEX_SACRIFICE_MAG_TEMP, "Influencing Magistrate Favour", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_SACRIFICE_MAG_DEATH, "Wishing Ill Upon Magistrate", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_SACRIFICE_LEG_TEMP, "Influencing Legate Favour", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_SACRIFICE_LEG_DEATH, "Wishing Ill Upon Legate", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_OPPONENT_HP, "Cursing Opponents: HP", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_OPPONENT_AI, "Cursing Opponents: Proficiency", 0, 0, 0, 0, 1},
    {BTN_HARUSPEX_OPPONENT_BLESSINGS, "Cursing Opponents: Jupiter's Blessings", 0, 0, 0, 0, 1},
};
// Handed to findResearchFlag together with ActorHaruspex::research, so this table and that array
// must keep the same order and the same length of seven. openForm also walks it to reach every
// button of the screen.
const int haruspexKeys[] = {BTN_HARUSPEX_SACRIFICE_MAG_TEMP, BTN_HARUSPEX_SACRIFICE_MAG_DEATH,
                            BTN_HARUSPEX_SACRIFICE_LEG_TEMP, BTN_HARUSPEX_SACRIFICE_LEG_DEATH,
                            BTN_HARUSPEX_OPPONENT_HP,        BTN_HARUSPEX_OPPONENT_AI,
                            BTN_HARUSPEX_OPPONENT_BLESSINGS};

// The numbers run coin, water, food, wine, days: the armour blueprints cost 10 coin and 10 wine
// and take 10 days. A new row also needs a flag of its own in researchFlag and a reset in
// forgetResearch.
const StaffTask faberTasks[] = {
    {BTN_FABER_WEAPON_CHEAPER, "Researching Weapon Blueprints", 55, 0, 0, 0, 10},
    {BTN_FABER_HELM_CHEAPER, "Researching Helmet Blueprints", 20, 0, 0, 0, 10},
    {BTN_FABER_SHIELD_CHEAPER, "Researching Shield Blueprints", 40, 0, 0, 0, 10},
    {BTN_FABER_ARMOR_CHEAPER, "Researching Armor Blueprints", 10, 0, 0, 10, 10},
    {BTN_FABER_AUTO_REPAIR_SPEED, "Improving Anvil", 15, 0, 0, 10, 10},
    {BTN_FABER_AUTO_REPAIR_SPEED_2, "Improving Furnace", 35, 0, 0, 10, 10},
    {BTN_FABER_AUTO_UPGRADE, "Researching Automatic Upgrades", 30, 0, 0, 10, 10},
};

// Falls back to 320, half of a 640 pixel width, while the display has no width yet.
int centreX() {
    return displayManager.gameW > 0 ? displayManager.gameW / 2 : 320;
}
int centreY() {
    return displayManager.gameH > 0 ? displayManager.gameH / 2 : 180;
}

// A message in the school's info box that waits for the next click.
void announce(int left, int top, int right, int bottom, const std::string& text) {
    // The four sides are offsets from the middle of the screen, negative meaning left or up. At
    // 640 by 360 the middle is (320, 180), so -100, -130, 100, 0 spans (220, 50) to (420, 180).
    const int cx = centreX(), cy = centreY();
    ui.infoBox.setup(cx + left, cy + top, cx + right, cy + bottom, text);
    ui.infoBox.show();
    soundManager.playTallyBoxHit();
    gameFlow.state = GS_LUDUS_INFOBOX;
}

// Checks the id before it is used as an index, so ids straight from a picker or a list may be
// passed in. The result can be null and callers have to test it.
Gladiator* gladiatorOf(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

// Replaces the piece in the slot with a new one of the id; a two-handed sword
// takes both hands. The new piece is made first: with the pool full the man
// keeps what he has, and the caller reports no upgrade.
bool fitUpgrade(Gladiator& g, int slot, int next, int assignSlot) {
    const int instance = newEquipmentInstance(next);
    if (instance < 0) return false;
    g.takeOff(g.getInstanceInSlot(slot));
    // The id is tested before the table is read. The piece in the slot itself is already off, so
    // for a two-handed weapon this loop is there for the other hand, such as a shield; an empty
    // hand is passed over.
    if (isEquipmentId(next) && equipment[next].weaponClass == 3) {
        for (int hand : {SLOT_SHIELD_HAND, SLOT_WEAPON_HAND}) {
            const int held = g.getInstanceInSlot(hand);
            if (held != noneInstance) g.takeOff(held);
        }
    }
    // The slot emptied and the slot assigned are separate arguments: the Agent's thefts pass -1
    // here, the Faber's upgrades pass the slot they searched.
    assignInstanceToGladiator(instance, g.myID, assignSlot);
    return true;
}

void cleared(bool* flags, int n) {
    std::fill(flags, flags + n, false);
}

} // namespace

// -------------------------------------------------------------------- Agent

const StaffTask* ActorAgent::tasks(int& count) const {
    count = static_cast<int>(std::size(agentTasks));
    return agentTasks;
}

void ActorAgent::startTask(int key) {
    // The pit fight is the screen's own business, not a task of his.
    if (!findTask(key)) return;
    beginTask(key);
    soundManager.npc(SND_CONFIRM);
}

// Sets the costs and button states afresh before the form is shown, since the headcount, the mood,
// the coin and the running task can all differ from the last visit.
void ActorAgent::openForm() {
    Form& f = ui.forms[GS_AGENT_INFO];
    const int gladiatorCount = static_cast<int>(gladiatorManager.localPlayerGladiators.size());
    f.setCostsByKey(BTN_AGENT_SPY_MAGISTRATE, 0, 0, 0, 0, 3);
    f.setCostsByKey(BTN_AGENT_SPY_LEGATE, 0, 0, 0, 0, 3);
    // Two coin a gladiator and one wine for the whole party: five gladiators make it 10 coin and 1
    // wine.
    f.setCostsByKey(BTN_AGENT_WOMEN, 2 * gladiatorCount, 0, 0, 1, 0);
    f.setCostsByKey(BTN_AGENT_STEAL_ARMOUR, 0, 0, 0, 0, 3);
    f.setCostsByKey(BTN_AGENT_STEAL_WEAPON, 0, 0, 0, 0, 3);
    if (f.exists) {
        // The cast gives null when the item is missing or of another type, so agentMode is set
        // only on a real temperament bar.
        if (auto* bar = dynamic_cast<MI_Temperament*>(f.getItemByKey(TEMPERAMENT_AGENT)))
            bar->agentMode = true;
        f.setValByKey(TEMPERAMENT_AGENT, agentMood);
    }
    for (const StaffTask& t : agentTasks)
        f.setEnabledByKey(t.key, false);
    // The loop above has switched every task off, so while one runs nothing is enabled again and a
    // second cannot be bought on top of it. Spying also needs its official alive, and the
    // entertainment needs gladiators.
    if (taskKey == 0) {
        f.setEnabledByKey(BTN_AGENT_SPY_MAGISTRATE, stats.slots[STAT_MAGISTRATE_ALIVE].value > 0);
        f.setEnabledByKey(BTN_AGENT_SPY_LEGATE, stats.slots[STAT_LEGATE_ALIVE].value > 0);
        f.setEnabledByKey(BTN_AGENT_WOMEN, stats.slots[STAT_HAS_GLADIATORS].value > 0);
        f.setEnabledByKey(BTN_AGENT_STEAL_ARMOUR, true);
        f.setEnabledByKey(BTN_AGENT_STEAL_WEAPON, true);
    }

    const float coin = stats.slots[STAT_RES_COIN].value;
    // A wager needs at least 4 coin and more than one day left. The most he can stake is the whole
    // coins in hand, capped at 150: 87.6 coin allows 87, and 400 coin allows 150.
    bool wager = coin >= 4 && ludus.daysUntilEnd > 1;
    if (wager) {
        f.setValByKey(NUMBOX_AGENT_WAGER_AMOUNT, 4);
        f.setMaxByKey(NUMBOX_AGENT_WAGER_AMOUNT,
                      std::min(static_cast<float>(static_cast<int>(coin)), 150.0f));
        f.setMinByKey(NUMBOX_AGENT_WAGER_AMOUNT, 2);
    }
    auto* city = dynamic_cast<ActorCity*>(presentActor(ACTOR_CITY));
    // The city holds the date of the next pit fight, so its market button and the Agent's get the
    // same caption. On day 12 with the next fight on day 15 both read 3 days, and the wager stays
    // shut however much coin there is.
    if (city && city->nextPitFightDay > ludus.daysPast) {
        const std::string caption =
            "Next Pit Fight: " + std::to_string(std::max(1, city->nextPitFightDay - ludus.daysPast)) +
            " days";
        ui.forms[GS_CITY_MARKET].setTxtByKey(BTN_CITY_PIT_FIGHT, caption);
        f.setTxtByKey(BTN_AGENT_PIT, caption);
        wager = false;
    }
    f.setEnabledByKey(NUMBOX_AGENT_WAGER_AMOUNT, wager);
    f.setEnabledByKey(BTN_AGENT_PIT, wager);
    ui.showForm(GS_AGENT_INFO);
    soundManager.npc(SND_HAIL);
}

// Calls Actor::activate directly, not the ActorStaff version, so the task is cleared here. With
// nextCheerAt at 0, an idle Agent cheers up at his first update after the game clock has left 0.
void ActorAgent::activate() {
    Actor::activate();
    taskKey = taskProgress = 0;
    std::cout << "Agent::activate()\n";
    stats.set(1, STAT_HAS_AGENT);
    agentMood = 0.0f;
    nextCheerAt = 0;
}

// Together with activate this keeps STAT_HAS_AGENT in step with his being at work; a new way of
// removing him has to pass through here or clear the stat itself.
void ActorAgent::deactivate() {
    ActorStaff::deactivate();
    stats.set(0, STAT_HAS_AGENT);
}

// Called repeatedly: refreshes the mood from the temperament, then either cheers an idle Agent or
// advances his task. agentMood is only a copy, so a change of temperament made during a task's
// completion shows in it from the next update on.
void ActorAgent::updateTask() {
    agentMood = temperament;
    if (taskKey == 0) {
        if (gameFlow.gameTime > nextCheerAt) {
            // One cheer every three days' worth of game time: at 60000 ms a day the next is due
            // 180000 ms later. The max keeps a negative day length from turning into a huge
            // unsigned number. The due time stands still during a task, so after a long one the
            // cheer comes as soon as he is idle.
            nextCheerAt = gameFlow.gameTime + 3ull * static_cast<std::uint64_t>(std::max(ludus.msPerDay, 0));
            changeTemperament(1.0f, true);
        }
        return;
    }
    if (!advanceTask()) return;
    if (soundManager.ready) soundManager.ui(SND_TRAINING_DONE);
    // The outcome is applied before endTask, which clears the task whose key is needed here.
    completeTask(taskKey);
    endTask();
}

void ActorAgent::completeTask(int key) {
    switch (key) {
    case BTN_AGENT_SPY_MAGISTRATE:
    case BTN_AGENT_SPY_LEGATE: {
        // A spy is never caught: the roll is drawn and the secret comes home anyway.
        (void)util.chanceNotFavoured(agentMood);
        // Three entries of -1 instead of one of -3, because each entry of the history stays within
        // -1..1. As the newest three they weigh 1, 14/15 and 13/15 in the temperament.
        for (int i = 0; i < 3; ++i)
            changeTemperament(-1.0f, true);
        const bool magistrate = key == BTN_AGENT_SPY_MAGISTRATE;
        announce(-100, -130, 100, 0,
                 magistrate ? "Your agent returns from spying on the Magistrate.  He has discovered a secret!"
                            : "Your agent returns from spying on the Legate.  He has discovered a secret!");
        stats.increment(1, magistrate ? STAT_MAGISTRATE_SECRET : STAT_LEGATE_SECRET, true);
        break;
    }
    case BTN_AGENT_WOMEN:
        announce(-110, -130, 110, 10,
                 "The carnal entertainment arranged for your men was well received.  Gladiator morale has "
                 "increased.");
        for (int gid : gladiatorManager.localPlayerGladiators)
            if (Gladiator* g = gladiatorOf(gid)) g->changeTemperament(1.0f);
        break;
    case BTN_AGENT_STEAL_ARMOUR:
        steal(true);
        break;
    case BTN_AGENT_STEAL_WEAPON:
        steal(false);
        break;
    default:
        break;
    }
}

void ActorAgent::steal(bool armour) {
    // The roll and the verdict are taken before the theft sours him, so he is judged by the mood
    // he had when the task finished.
    const bool roll = util.chanceNotFavoured(agentMood);
    // Both conditions must hold. At a mood of 0.3 he gets away whatever the roll says; at 0.2 or
    // below the roll decides.
    const bool caught = roll && agentMood <= 0.2f;
    for (int i = 0; i < 3; ++i)
        changeTemperament(-1.0f, true);
    if (caught) {
        announce(-100, -130, 100, 0,
                 armour
                     ? "Your agent was caught stealing equipment from the military encampment and summarily "
                       "killed."
                     : "Your agent was caught stealing a weapon from the military encampment and summarily "
                       "killed.");
        // updateTask still calls endTask on this object after the return, so deactivating the
        // Agent must not delete him.
        ludus.deactivateActor(ACTOR_AGENT);
        if (Actor* legate = presentActor(ACTOR_LEGATE)) legate->changeTemperament(-1.0f, true);
        return;
    }
    Gladiator* g = gladiatorOf(gladiatorManager.pickStyledGladiator());
    if (!g) return;
    int slot = SLOT_WEAPON_HAND;
    if (armour) {
        // A roll of 0 to 2 picks the upper torso, 3 to 6 the helm, and 7 or more the lower torso.
        const int r = util.randomRange(0, 10);
        slot = r <= 2 ? SLOT_TORSO_HIGH : r >= 7 ? SLOT_TORSO_LOW : SLOT_HELM;
    }
    // Asks for the piece that follows the worn one in the line of the man's fighting style, so a
    // theft moves him one step along rather than handing him a random item.
    const int next = equipmentManager.getNextInStream(g->fightingStyle, slot, g->getEquipmentIDInSlot(slot));
    // The order of the tests matters: the id is proved valid before equipment[next] is read, and
    // fitUpgrade comes last because it already changes the man's gear. No further piece and a full
    // pool both fall through to the empty-handed message.
    if (next > -1 && isEquipmentId(next) && fitUpgrade(*g, slot, next, -1)) {
        g->say((armour ? "Upgraded Armour: " : "Upgraded Weapon: ") + equipment[next].name, upgradeGreen);
        soundManager.ui(SND_UPGRADE);
        return;
    }
    popText("Your agent has returned from the military encampment empty handed.", al_map_rgb(200, 20, 20));
    soundManager.playTallyBoxHit();
    gameFlow.state = GS_LUDUS_INFOBOX;
}

// ----------------------------------------------------------------- Haruspex

const StaffTask* ActorHaruspex::tasks(int& count) const {
    count = static_cast<int>(std::size(haruspexTasks));
    return haruspexTasks;
}

// The four sacrifices have flags here as well, but updateTask never sets them. Their researched()
// therefore stays false and they can be bought again, while a curse can be bought once per hiring.
bool* ActorHaruspex::researchFlag(int key) {
    return findResearchFlag(research, haruspexKeys, 7, key);
}

void ActorHaruspex::forgetResearch() {
    cleared(research, 7);
    // The risen prices go with the flags, so a newly hired Haruspex starts again at 1 of each
    // resource.
    sacrificeCoin = sacrificeWater = sacrificeWine = sacrificeFood = 1.0f;
}

// The same actor object serves again when he is rehired, so the flags, the prices and the task of
// his last stay have to be wiped here.
void ActorHaruspex::activate() {
    Actor::activate();
    taskKey = taskProgress = 0;
    forgetResearch();
    std::cout << "ActorHaruspex::activate()\n";
}

void ActorHaruspex::openForm() {
    Form& f = ui.forms[GS_HARUSPEX_INFO];
    // The prices are kept as fractions and cut to whole numbers only for the button: 2.7 is
    // charged as 2, but the next rise is worked out from 2.7.
    for (int key : haruspexKeys)
        f.setCostsByKey(key, static_cast<int>(sacrificeCoin), static_cast<int>(sacrificeWater),
                        static_cast<int>(sacrificeFood), static_cast<int>(sacrificeWine), 1);
    for (int key : haruspexKeys)
        f.setEnabledByKey(key, false);
    if (taskKey == 0)
        for (int key : haruspexKeys)
            f.setEnabledByKey(key, !researched(key));
    // Must follow the loop that enables the buttons, or it would switch the sacrifices against an
    // absent official back on.
    if (!presentActor(ACTOR_MAGISTRATE)) {
        f.setEnabledByKey(BTN_HARUSPEX_SACRIFICE_MAG_TEMP, false);
        f.setEnabledByKey(BTN_HARUSPEX_SACRIFICE_MAG_DEATH, false);
    }
    if (!presentActor(ACTOR_LEGATE)) {
        f.setEnabledByKey(BTN_HARUSPEX_SACRIFICE_LEG_TEMP, false);
        f.setEnabledByKey(BTN_HARUSPEX_SACRIFICE_LEG_DEATH, false);
    }
    ui.showForm(GS_HARUSPEX_INFO);
    soundManager.npc(SND_HAIL);
}

// Nothing happens until the task is done; then the prices rise before the outcome is looked at, so
// even a sacrifice that finds no target makes the next dearer. Each price draws its own factor: 1
// times about 2.5 is 2.5, shown as 2, and the same factor again gives 6.25, shown as 6.
void ActorHaruspex::updateTask() {
    if (!advanceTask()) return;
    // The gods ask more of every sacrifice: two to three times the last.
    for (float* cost : {&sacrificeCoin, &sacrificeWater, &sacrificeWine, &sacrificeFood})
        *cost *= 2.0f + static_cast<float>(gameRand()) / 32767.0f;
    if (soundManager.ready) soundManager.ui(SND_TRAINING_DONE);

    const int key = taskKey;
    const bool onMagistrate =
        key == BTN_HARUSPEX_SACRIFICE_MAG_TEMP || key == BTN_HARUSPEX_SACRIFICE_MAG_DEATH;
    const bool onLegate = key == BTN_HARUSPEX_SACRIFICE_LEG_TEMP || key == BTN_HARUSPEX_SACRIFICE_LEG_DEATH;
    if (onMagistrate || onLegate) {
        Actor* official = actors[onMagistrate ? ACTOR_MAGISTRATE : ACTOR_LEGATE];
        // The official may have gone since the sacrifice was bought. In that case nothing is done
        // to him, yet the task still ends and the price has risen.
        if (official && (official->present || official->active)) {
            if (key == BTN_HARUSPEX_SACRIFICE_MAG_TEMP || key == BTN_HARUSPEX_SACRIFICE_LEG_TEMP) {
                official->changeTemperament(1.0f, true);
            } else {
                announce(-110, -130, 110, 40,
                         std::string(onMagistrate ? "The Magistrate" : "The Legate") +
                             " has abruptly fallen ill with " + randomDeathDescription() +
                             ".\r\rA coincidence, of course.");
                official->deactivate();
            }
        }
    } else if (bool* flag = researchFlag(key)) {
        *flag = true;
    }
    endTask();
}

// -------------------------------------------------------------------- Faber

const StaffTask* ActorFaber::tasks(int& count) const {
    count = static_cast<int>(std::size(faberTasks));
    return faberTasks;
}

// Each research has a named flag instead of an array entry, so this switch is the link from button
// to flag. Keys that are no research, such as the two checkboxes, give null, which researched()
// reads as not done.
bool* ActorFaber::researchFlag(int key) {
    switch (key) {
    case BTN_FABER_WEAPON_CHEAPER:
        return &researchWeapons;
    case BTN_FABER_HELM_CHEAPER:
        return &researchHelms;
    case BTN_FABER_SHIELD_CHEAPER:
        return &researchShields;
    case BTN_FABER_ARMOR_CHEAPER:
        return &researchArmour;
    case BTN_FABER_AUTO_REPAIR_SPEED:
        return &researchAnvil;
    case BTN_FABER_AUTO_REPAIR_SPEED_2:
        return &researchFurnace;
    case BTN_FABER_AUTO_UPGRADE:
        return &researchAutoUpgrade;
    default:
        return nullptr;
    }
}

void ActorFaber::forgetResearch() {
    researchWeapons = researchHelms = researchShields = researchArmour = false;
    researchAnvil = researchFurnace = researchAutoUpgrade = false;
}

void ActorFaber::activate() {
    Actor::activate();
    taskKey = taskProgress = 0;
    forgetResearch();
    std::cout << "ActorFaber::activate()\n";
    // Measured from 0, the first gap may be the whole age of the ludus clock; updateTask caps what
    // one repair may count, so this cannot mend a piece at one stroke.
    lastRepairAt = 0;
}

void ActorFaber::openForm() {
    prepareTaskButtons();
    Form& f = ui.forms[GS_FABER_INFO];
    f.setValByKey(CHECK_FABER_AUTO_REPAIR, autoRepair ? 1.0f : 0.0f);
    f.setValByKey(CHECK_FABER_AUTO_UPGRADE, autoUpgrade ? 1.0f : 0.0f);
    // The box for automatic upgrades can be ticked only once that research is done; automatic
    // repair needs none.
    f.setEnabledByKey(CHECK_FABER_AUTO_UPGRADE, researchAutoUpgrade);
    ui.showForm(GS_FABER_INFO);
    soundManager.npc(SND_HAIL);
}

// Durability points mended per day of ludus time: 250 plain, 500 with either the anvil or the
// furnace, 750 with both.
int ActorFaber::repairRate() {
    int rate = researchAnvil ? 500 : 250;
    if (researchFurnace) rate += 250;
    return rate;
}

void ActorFaber::updateTask() {
    // Research and mending exclude each other: while a task runs no gear is repaired.
    if (taskKey != 0) {
        ActorStaff::updateTask();
        return;
    }
    if (!autoRepair) return;
    // Signed on purpose: with unsigned times a clock that has gone back would give an enormous gap
    // instead of the negative one tested below.
    const std::int64_t now = gameFlow.ludusTime;
    const std::int64_t elapsed = now - static_cast<std::int64_t>(lastRepairAt);
    if (elapsed < 0) {
        // A ludus clock started afresh (a new game) begins a new count.
        lastRepairAt = static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0));
        return;
    }
    // At most one repair per 1500 ms of ludus time. The day length is a divisor further down, so
    // zero must not get past here.
    if (elapsed <= 1500 || ludus.msPerDay <= 0) return;

    // The last worn gladiator of the list is served, at his first worn piece.
    Gladiator* target = nullptr;
    int targetInstance = -1;
    for (int gid : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorOf(gid);
        if (!g || !g->active || g->creatureType != CREATURE_GLADIATOR) continue;
        for (int s = 0; s < MAX_SLOTS; ++s) {
            const int inst = g->equipmentSlots[s];
            if (inst == noneInstance || !isEquipmentInstance(inst)) continue;
            const EquipmentInstance& e = equipmentInstance[inst];
            // A piece counts as worn only below the full durability of its type; the id is tested
            // first because it indexes the equipment table.
            if (!isEquipmentId(e.equipmentID) || e.durability >= equipment[e.equipmentID].durability)
                continue;
            target = g;
            targetInstance = inst;
            break;
        }
    }
    // With nothing to mend lastRepairAt is left alone, so the first piece to wear is served
    // without waiting out a new interval.
    if (!target) return;

    EquipmentInstance& e = equipmentInstance[targetInstance];
    const Equipment& def = equipment[e.equipmentID];
    // The gap is over 1500 ms by now, so the min makes each step worth exactly 1500 ms and idle
    // time is not saved up. At a rate of 250 and 60000 ms a day that is 250 * 1500 / 60000 = 6.25,
    // cut to 6 points.
    e.durability += static_cast<int>(static_cast<float>(repairRate()) *
                                     static_cast<float>(std::min<std::int64_t>(elapsed, 1500)) /
                                     static_cast<float>(ludus.msPerDay));
    const ALLEGRO_COLOR blue = al_map_rgb(80, 80, 205);
    // A step may overshoot, so the durability is brought back to the full value of the type, which
    // the search above takes as not worn.
    if (e.durability >= def.durability) {
        e.durability = def.durability;
        target->say("Faber fixed " + def.name, blue);
    } else {
        target->lastSaid.clear();
        target->say("+", blue);
        popText("+", blue);
    }
    soundManager.ui(SND_UPGRADE);
    lastRepairAt = static_cast<std::uint64_t>(now);
}

bool ActorFaber::autoUpgradeOnce() {
    Gladiator* g = gladiatorOf(gladiatorManager.pickStyledHumanGladiator());
    if (!g) return false;
    // A random start spreads the upgrades over the body; always starting at the first slot would
    // favour the same pieces. The loop then goes round the slots once, from the last back to 0,
    // until it is at the start again.
    const int start = gameRand() % MAX_SLOTS;
    int slot = start, next = -1;
    do {
        const bool skipped = slot == SLOT_BOTH_HANDS || slot == SLOT_FEET || slot == SLOT_ALTERNATE ||
                             slot == SLOT_TORSO_MID || slot == SLOT_ANY;
        // A skipped slot leaves next as it was, which is still below 0, because any higher value
        // has already ended the loop.
        if (!skipped)
            next = equipmentManager.getNextInStream(g->fightingStyle, slot, g->getEquipmentIDInSlot(slot));
        // Leaves before slot moves on, so slot still names the place the found piece belongs to.
        if (next > -1) break;
        slot = (slot + 1) % MAX_SLOTS;
    } while (slot != start);
    // The search stops at the first answer above -1, so an answer that is no real piece ends this
    // attempt without trying the remaining slots.
    if (next <= -1 || next == EQUIPMENT_NONE || !isEquipmentId(next)) return false;
    if (!fitUpgrade(*g, slot, next, slot)) return false;
    g->say("Faber Upgraded to " + equipment[next].name, upgradeGreen);
    soundManager.ui(SND_UPGRADE);
    return true;
}

void ActorFaber::dailyUpkeep() {
    Actor::dailyUpkeep();
    // Counts down even while automatic upgrades are off, so ticking the box after a long wait
    // takes effect at the next upkeep. Only a successful upgrade draws a new wait; after a failure
    // the count stays at or below 0 and he tries again the next day. A draw of 4 brings the next
    // attempt on the fourth upkeep from then.
    daysToAutoUpgrade -= 1;
    if (autoUpgrade && daysToAutoUpgrade <= 0 && autoUpgradeOnce())
        daysToAutoUpgrade = util.randomRange(2, 6);
}
