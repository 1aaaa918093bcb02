// The gladiator screen, the appeal dialogue and the armory: what the owner
// does with one man and with the school's store of gear.
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "online/SteamManager.h"
#include "ludus/MI_Container.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The id is checked before it indexes actors, so an id out of range simply counts as not on duty.
bool onDuty(int actorId) {
    return isActorId(actorId) && actors[actorId] && actors[actorId]->present && actors[actorId]->active;
}

Form& gladiatorForm() {
    return ui.forms[GS_GLADIATOR_INFO];
}

void hideIfExists(int state) {
    if (ui.forms[state].exists) ui.forms[state].hide();
}

void voice(const Gladiator& g, SoundKind kind) {
    soundManager.glad(g.myID, kind);
}

// The increment comes first so that the two calls after it see the new total.
void count(int stat) {
    stats.increment(1, stat, true);
    stats.setSteamStatsArray();
    SteamManager::saveStats();
}

// Everyone left feels what happened to one of their own; the yard is laid out anew.
void rebuildSchool(float step) {
    ludus.selectedGladiator = nullptr;
    for (int id : gladiatorManager.localPlayerGladiators)
        if (isGladiatorId(id) && gladiators[id]) gladiators[id]->changeTemperament(step);
    ludus.returnToLudus(false);
}

// The freed man leaves as a remembered free man, his cards and gear left behind.
void release(Gladiator& g) {
    const int id = g.myID;
    gladiatorManager.addFreeMan(id);
    g.unmountAllCards();
    g.unequipAll();
    gladiatorManager.endGladiator(id);
}

// One path for coin and wine: key picks the number box, the stock and the reward. The stock is
// charged before the man is rewarded, and each exit with a man selected refreshes his form.
void rewardWith(int key) {
    Gladiator* g = ludus.selectedGladiator;
    const bool coin = key == BTN_GLADIATOR_REWARD_COIN;
    if (!g) {
        if (coin) std::cout << " could not reward coin: no gladiator selected?\n";
        return;
    }
    Form& f = gladiatorForm();
    const int box = coin ? NUMBOX_GLADITOR_REWARD_COIN : NUMBOX_GLADITOR_REWARD_WINE;
    const int stock = coin ? STAT_RES_COIN : STAT_RES_WINE;
    const float amount = f.getValByKey(box);
    // Written as a negated test so that a value that is not a number is turned away along with
    // zero and negatives.
    if (!(amount > 0)) {
        if (coin)
            std::cout
                << " could not reward coin: value of NUMBOX_GLADIATOR_REWARD_COIN is not greater than zero\n";
        g->updateInfoForm();
        return;
    }
    // A result of 0 means the stock was not charged, so the man gets nothing.
    if (stats.increment(-amount, stock, true) == 0) {
        if (coin) std::cout << " could not reward coin: stats.decrement returned 0\n";
        g->updateInfoForm();
        return;
    }
    g->reward(key, static_cast<int>(amount));
    const float left = stats.slots[stock].value;
    // The box may not offer more than is left: after 30 of 100 coin its maximum is 70. At zero
    // both the box and its button are disabled.
    f.setMaxByKey(box, left);
    if (left <= 0) {
        f.setEnabledByKey(box, false);
        f.setEnabledByKey(key, false);
    }
    voice(*g, SND_VICTORY);
    if (!coin) soundManager.ui(SND_RES_WINE);
    g->updateInfoForm();
}

// The appellant of the dialogue, when he is still a man of the school.
Gladiator* appellant() {
    const int id = ui.forms[GS_GLADIATOR_APPEAL].subjectID;
    if (!isGladiatorId(id)) return nullptr;
    Gladiator* g = gladiators[id];
    return g && g->active && g->inPlay ? g : nullptr;
}

// Shows the next or previous living entry of the table that is a gladiator of the local player,
// skipping empty slots, other owners and other creatures. With one man or none there is nowhere to
// go.
void stepGladiator(bool next) {
    if (gladiatorManager.localPlayerGladiators.size() <= 1) return;
    Form& f = gladiatorForm();
    const int cur = f.subjectID;
    if (!isGladiatorId(cur)) return;
    if (!gladiators[cur]) {
        std::cout << (next ? " next gladiator error: curID:" : " prev gladiator error: curID:") << cur
                  << (next ? " nextID:" : " prevID:") << -1
                  << "   ludus.selectedGladiator:" << static_cast<const void*>(ludus.selectedGladiator)
                  << "   gladiators[curID]=" << static_cast<const void*>(gladiators[cur]) << "\n";
        return;
    }
    int id = cur;
    // One full turn round the table and back to where it started at most.
    for (int step = 0; step < MAX_GLADIATORS; ++step) {
        // Adding MAX_GLADIATORS - 1 steps back without going negative: in a table of 10, slot 0
        // leads to 9. The last step of the loop lands on the starting man, who is shown again if
        // no other fits.
        id = next ? (id + 1) % MAX_GLADIATORS : (id + MAX_GLADIATORS - 1) % MAX_GLADIATORS;
        Gladiator* g = gladiators[id];
        if (!g || !g->active || g->owner != localPlayerID || g->creatureType != CREATURE_GLADIATOR) continue;
        ludus.selectedGladiator = nullptr;
        // subjectID must name the new man before his form is refilled, and he becomes the
        // selection only after that.
        f.subjectID = id;
        g->updateInfoForm();
        ludus.selectedGladiator = g;
        return;
    }
}

// The gear comes off before the style changes, so nothing worn for the old style is carried into
// the new one.
void chooseStyle(int style) {
    Gladiator* g = ludus.selectedGladiator;
    if (!g) return;
    soundManager.ui(SND_UPGRADE);
    g->unequipAll();
    g->fightingStyle = style;
    g->updateInfoForm();
}

// Sells the piece shown in the display item, not one looked up in the list. The cast also gives
// null when the item is missing or of another kind.
void sellArmoryPiece() {
    Form& f = ui.forms[GS_ARMORY];
    auto* display = dynamic_cast<MI_ContainerItem*>(f.getItemByKey(CONTAINER_ITEM_ARMORY_SELECTED));
    if (!display) {
        std::cout << " selectedItem is null - cant sell it\n";
        return;
    }
    // Only a piece the school still owns is sold: never one sold before.
    const bool owned = display->instance != noneInstance && isEquipmentInstance(display->instance) &&
                       equipmentInstance[display->instance].inUse &&
                       equipmentInstance[display->instance].owner == localPlayerID;
    if (!owned) {
        std::cout << " no selling nothing!\n";
        return;
    }
    // Instance and price must be read, and the coin paid, before removeItem runs, because that
    // call changes what the display holds.
    const int instance = display->instance;
    std::cout << " armory sells " << display->name << " (instance " << instance << ") for " << display->price
              << " coin\n";
    stats.increment(static_cast<float>(display->price), STAT_RES_COIN, true);
    if (auto* list = dynamic_cast<MI_Container*>(f.getItemByKey(CONTAINER_ARMORY_INVENTORY)))
        list->removeItem(instance);
    // The list has moved the display to the neighbouring piece, with its
    // price, so the next Sell acts on that one.
    freeEquipmentInstance(instance);
}

} // namespace

// Refills the list with one type of the player's gear. Both filters must be set before fill, which
// works from them.
void showArmoryCategory(int type) {
    Form& f = ui.forms[GS_ARMORY];
    auto* list = dynamic_cast<MI_LocalInventoryContainer*>(f.getItemByKey(CONTAINER_ARMORY_INVENTORY));
    auto* display = dynamic_cast<MI_ContainerItem*>(f.getItemByKey(CONTAINER_ITEM_ARMORY_SELECTED));
    if (!list) return;
    list->selectionDisplay = display;
    // Blanks the display so that a piece from the previous category does not linger beside the new
    // list. While instance is noneInstance, sellArmoryPiece refuses to sell.
    if (display) {
        const Equipment& none = equipment[EQUIPMENT_NONE];
        display->name = none.name;
        display->desc = none.desc;
        display->attack = static_cast<float>(none.potency);
        display->defense = static_cast<float>(none.defense);
        display->equipmentId = EQUIPMENT_NONE;
        display->mountedOn = -1;
        display->instance = noneInstance;
        display->price = 0;
        display->icon = nullptr;
    }
    list->typeFilter = type;
    list->ownerFilter = localPlayerID;
    list->fill();
}

// The list is filled before the form is shown, so the store opens on its weapons with nothing left
// over from the last visit.
void openArmory() {
    if (!ui.forms[GS_ARMORY].exists) return;
    showArmoryCategory(EQTYPE_WEAPON);
    ui.showForm(GS_ARMORY);
    std::cout << "GS_ARMORY\n";
}

// The selected man is read once and may be null, so each case that uses him checks first. Cases
// that end him must not touch g afterwards.
void buttonHandler_gladiator(int key) {
    Gladiator* g = ludus.selectedGladiator;
    switch (key) {
    case BTN_GLADIATOR_TRAIN_STAMINA:
        // Moves on to his next task and then closes the screen as the close button does.
        if (g) g->nextScheduledTask();
        [[fallthrough]];
    case BTN_GLADIATOR_CLOSE:
        ui.hideForm(GS_GLADIATOR_INFO);
        if (ludus.selectedGladiator) ludus.selectedGladiator->highlighted = false;
        ludus.selectedGladiator = nullptr;
        break;
    case BTN_GLADIATOR_HEAL: {
        Form& f = gladiatorForm();
        f.setEnabledByKey(BTN_GLADIATOR_HEAL, false);
        f.setEnabledByKey(LBL_GLADIATOR_HEAL_COST, false);
        // A medicus who is present and active gives the fast healing; without one the man heals at
        // the ordinary task. Button and cost are disabled so the order cannot be given twice.
        const int task = onDuty(ACTOR_MEDICUS) ? TASK_HEALING_FAST : TASK_HEALING;
        if (g) g->startTask(task);
        break;
    }
    case BTN_GLADIATOR_REWARD_COIN:
    case BTN_GLADIATOR_REWARD_WINE:
        rewardWith(key);
        break;
    case BTN_GLADIATOR_PUT_TO_DEATH:
        hideIfExists(GS_GLADIATOR_INFO);
        if (g) {
            // He speaks and cries out before kill, while he is still alive. rebuildSchool then
            // lowers the others' temper by 1.
            g->say("Curse you!", al_map_rgb(200, 30, 30));
            voice(*g, SND_DIE);
            g->kill(27);
            g->highlighted = false;
            count(STAT_MEN_PUT_TO_DEATH);
        }
        rebuildSchool(-1.0f);
        break;
    case BTN_GLADIATOR_AWARD_PRIVATE_ROOM:
        if (!g) {
            std::cout << " cant award private room - ludus.selectedGladiator is null\n";
            break;
        }
        std::cout << "awarding private room to: " << g->myID << "...\n";
        // There is one private room, held by a single id, so awarding it takes it from whoever had
        // it. hadPrivateRoom stays set on the earlier holder.
        ludus.privateRoomGladiatorID = g->myID;
        gladiatorForm().setEnabledByKey(BTN_GLADIATOR_AWARD_PRIVATE_ROOM, false);
        g->updateInfoForm();
        g->hadPrivateRoom = true;
        voice(*g, SND_VICTORY);
        break;
    case BTN_GLADIATOR_GRANT_FREEDOM:
        ui.hideForm(GS_GLADIATOR_INFO);
        if (!g) break;
        g->say("Thank you!", al_map_rgb(20, 220, 20));
        voice(*g, SND_VICTORY);
        // He is released before rebuildSchool, so the yard is laid out and spirits are raised
        // without him.
        release(*g);
        rebuildSchool(1.0f);
        count(STAT_MEN_FREED);
        break;
    case BTN_GLAD_SELECT_RETIARIUS:
        chooseStyle(STYLE_RETIARIUS);
        break;
    case BTN_GLAD_SELECT_THRAXE:
        chooseStyle(STYLE_THRAEX);
        break;
    case BTN_GLAD_SELECT_MURMILLO:
        chooseStyle(STYLE_MURMILLO);
        break;
    case BTN_GLAD_APPEAL_APPROVE:
        if (Gladiator* a = appellant()) {
            a->say("Gratitude!", al_map_rgb(20, 200, 20));
            voice(*a, SND_VICTORY);
            release(*a);
            // The men left gain 1 in temper, as after a grant of freedom, and here each also gives
            // voice.
            for (int id : gladiatorManager.localPlayerGladiators) {
                if (!isGladiatorId(id) || !gladiators[id]) continue;
                gladiators[id]->changeTemperament(1.0f);
                voice(*gladiators[id], SND_SWING_LARGE);
            }
            ludus.returnToLudus(false);
            count(STAT_MEN_FREED);
        }
        // Outside the test, so the dialogue closes even when the appellant is gone; then nobody is
        // freed and nothing is counted.
        ui.hideForm(GS_GLADIATOR_APPEAL);
        break;
    case BTN_GLAD_APPEAL_DENY:
        if (Gladiator* a = appellant()) {
            // Only the refused man takes it badly; the others' temper does not change.
            a->appealsMade += 1;
            a->changeTemperament(-1.0f);
        }
        hideIfExists(GS_GLADIATOR_APPEAL);
        break;
    case BTN_GLADIATOR_SELL:
        hideIfExists(GS_GLADIATOR_INFO);
        if (!g) break;
        g->say(g->name + " has been sold at market.", al_map_rgb(20, 200, 20));
        // Runs while his cards and gear are still on him; after the next two calls it would see a
        // stripped man.
        g->calcPrice(true);
        g->unmountAllCards();
        g->unequipAll();
        gladiatorManager.endGladiator(g->myID);
        // Cleared by hand because a sale does not go through rebuildSchool: the others' temper is
        // left as it was.
        ludus.selectedGladiator = nullptr;
        ludus.returnToLudus(false);
        count(STAT_MEN_SOLD);
        break;
    case BTN_NEXT_GLADIATOR:
        stepGladiator(true);
        break;
    case BTN_PREV_GLADIATOR:
        stepGladiator(false);
        break;
    default:
        break;
    }
}

// Each tab refills the one list with another type and blanks the shown piece. With the store
// closed, only the weapons key opens it; the other tabs refill the list without showing the form.
void buttonHandler_armory(int key) {
    switch (key) {
    case BTN_ARMOURY_CLOSE:
        hideIfExists(GS_ARMORY);
        break;
    case TAB_ARMORY_WEAPONS:
        // The gladiator screen's own "Armory" button carries this key and opens the store on its weapons.
        if (!ui.forms[GS_ARMORY].visible)
            openArmory();
        else
            showArmoryCategory(EQTYPE_WEAPON);
        break;
    case TAB_ARMORY_SHIELDS:
        showArmoryCategory(EQTYPE_SHIELD);
        break;
    case TAB_ARMORY_HELMETS:
        showArmoryCategory(EQTYPE_HELM);
        break;
    case TAB_ARMORY_ARMOUR:
        showArmoryCategory(EQTYPE_ARMOUR);
        break;
    case TAB_ARMORY_GREAVES:
        showArmoryCategory(EQTYPE_GREAVES);
        break;
    case TAB_ARMORY_ARMS:
        // The arms tab lists gear of the pauldron type.
        showArmoryCategory(EQTYPE_PAULDRON);
        break;
    case BTN_ARMORY_SELL_ITEM:
        sellArmoryPiece();
        break;
    default:
        break;
    }
}
