// The keys that belong to no single screen: the gladiator screen's equipment
// viewer, the equipment and slave vendors, the battle set-up screen and its
// gladiator picker, the story page and the chat bot's reconnect button.
#include <algorithm>
#include <iostream>

#include "ludus/CreditsManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "online/IrcBot.h"
#include "online/SteamManager.h"
#include "battle/BattleTally.h"
#include "core/Camera.h"
#include "ui/HPBlinkerManager.h"
#include "ui/MI_Button.h"
#include "ludus/MI_Container.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Answers the keys of the equipment viewer, the two vendors, the battle set-up and the story page,
// and starts the chat bot again on request. buttonHandler_core sends each key to its helper, which
// looks up its form items afresh and gives up if one is missing. Purchases check the coin in the
// global stats, take it, and then pass on the goods. Picked gladiators move between two lists;
// updateBattleSetupForm copies the chosen ones to the set-up screen, and
// refreshBattleSetupControls decides whether the fight may start.
constexpr int WEAPON_CLASS_TWO_HANDED = 3;

// Gives null when the form doesn't exist, when the key finds nothing or when the item is of
// another type, so callers need only one test.
template <class T> T* itemOn(int state, int key) {
    Form& f = ui.forms[state];
    return f.exists ? dynamic_cast<T*>(f.getItemByKey(key)) : nullptr;
}

MI_GladiatorContainer* gladiatorList(int state, int key) {
    return itemOn<MI_GladiatorContainer>(state, key);
}

// Gives null both for an id outside the table and for an empty place in it.
Actor* actorAt(int id) {
    return id >= 0 && id < MAX_ACTORS ? actors[id] : nullptr;
}

bool isPieceId(int id) {
    return id >= 0 && id <= MAX_EQUIPMENT;
}

float coin() {
    return stats.slots[STAT_RES_COIN].value;
}

// Puts the dearest gladiator first.
void sortByPrice(MI_GladiatorContainer& list) {
    list.gladiatorItems.sort([](const MI_ContainerItemGladiator& a, const MI_ContainerItemGladiator& b) {
        return a.price > b.price;
    });
}

// The gladiator screen after its gear changed.
void refreshGladiatorScreen() {
    if (Gladiator* g = ludus.selectedGladiator) g->updateInfoForm();
    if (ui.forms[GS_GLADIATOR_INFO].exists) ui.forms[GS_GLADIATOR_INFO].refreshHover();
}

// The officials' screens show what is left in their stores.
void refreshOfficialsScreens() {
    refreshLegateForm();
    refreshMagistrateForm();
}

// One style's slots to check and the statistic to raise. Slot 0 is a real entry and unused places
// are also 0, so only count tells where the list ends; it must change together with slots.
struct Mastery {
    int style;
    int slots[9];
    int count;
    int stat;
};

// Styles that have no row here are never counted as mastered.
const Mastery masteries[] = {
    {STYLE_MURMILLO, {0, 10, 12, 5, 4, 2, 3, 1}, 8, STAT_MURMILLO_MAXED_OUT},
    {STYLE_THRAEX, {0, 10, 12, 5, 6, 4, 2, 3, 1}, 9, STAT_THRAEX_MAXED_OUT},
    {STYLE_RETIARIUS, {0, 10, 12, 5, 6, 4, 2}, 7, STAT_RETIARIUS_MAXED_OUT},
};

// A gladiator whose every piece has reached the end of his style's stream
// counts once toward that style's career statistic.
void checkMastery(Gladiator& g) {
    // The total reaches count only when every slot adds a full 1, which holds as long as no
    // piece's progress goes above 1. A Retiarius needs 7: six finished pieces and one halfway give
    // 6.5 and don't count. masteryMark keeps later upgrades from counting the same man again.
    for (const Mastery& m : masteries) {
        if (m.style != g.fightingStyle) continue;
        float total = 0.0f;
        for (int i = 0; i < m.count; ++i)
            total += equipmentManager.getProgressInStream(g.fightingStyle, m.slots[i],
                                                          g.getEquipmentIDInSlot(m.slots[i]));
        std::cout << " TOTAL PROGRESS:" << total << "  \n";
        if (total >= static_cast<float>(m.count) && !g.masteryMark) {
            std::cout << " DUDE IS MAXED. YAY.\n";
            stats.increment(1.0f, m.stat, false);
            g.masteryMark = true;
            // The array is filled from the raised statistic before the save, so the save carries
            // the new count.
            stats.setSteamStatsArray();
            SteamManager::saveStats();
        }
    }
}

// Swaps the worn piece for the earlier one in the viewer and pays the rebate. All the conditions
// are tested first, so a refused click changes neither coin nor gear, and it makes no sound. A
// mastery already counted stays counted, as masteryMark isn't touched here.
void downgradeEquipment(MI_EquipmentViewerContainer& viewer) {
    MI_EquipmentViewer* prev = viewer.downgradeViewer;
    Gladiator* g = ludus.selectedGladiator;
    if (!prev || !viewer.showDowngrade || !prev->enabled || !isPieceId(prev->equipmentId) || !g) return;
    std::cout << " downgrade ";
    // A discounted price of 0 means there is no discount: 90 against a shown 120 pays 90, while 0
    // against 120 pays 120.
    const int rebate = prev->discountedPrice != 0 ? prev->discountedPrice : prev->priceShown;
    std::cout << " rebate: " << rebate << " \n";
    stats.increment(static_cast<float>(rebate), STAT_RES_COIN, true);
    MI_EquipmentViewer* current = viewer.currentViewer;
    // Stays -1 when nothing is worn, and the two-handed test below then fails before it reads the
    // equipment table. The id is noted here because the piece is off the man by the time it is
    // tested.
    int currentId = -1;
    if (current && current->instance != noneInstance && isEquipmentInstance(current->instance)) {
        currentId = equipmentInstance[current->instance].equipmentID;
        g->takeOff(current->instance);
    }
    const bool wasTwoHanded =
        isEquipmentId(currentId) && equipment[currentId].weaponClass == WEAPON_CLASS_TWO_HANDED;
    const bool prevTwoHanded = isEquipmentId(prev->equipmentId) &&
                               equipment[prev->equipmentId].weaponClass == WEAPON_CLASS_TWO_HANDED;
    // A lighter weapon leaves the second hand empty unless it gets one of its own.
    if (wasTwoHanded && !prevTwoHanded) equipNewPiece(g->myID, prev->equipmentId);
    equipNewPiece(g->myID, prev->equipmentId);
    refreshGladiatorScreen();
    soundManager.ui(SND_DOWNGRADE);
}

// Buys the next piece and puts it in the viewer's slot. The checks run before the charge, and the
// old piece comes off only once the new one is paid for, so a refusal leaves the man as he was.
void upgradeEquipment(MI_EquipmentViewerContainer& viewer) {
    std::cout << " upgrade ";
    MI_EquipmentViewer* next = viewer.upgradeViewer;
    if (!next || !viewer.showUpgrade || !next->enabled || !isPieceId(next->equipmentId)) {
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
        return;
    }
    Gladiator* g = ludus.selectedGladiator;
    if (!g) {
        std::cout << " ludus.selectedGladiator is null - cant upgrade.\n";
        return;
    }
    const int nextId = next->equipmentId;
    // A discount of 0 falls back to the table price, and an id outside the table costs 0 instead
    // of being used as an index.
    const int cost = next->discountedPrice != 0 ? next->discountedPrice
                                                : (isEquipmentId(nextId) ? equipment[nextId].price : 0);
    // Coin equal to the cost is enough; only a shortfall refuses the purchase.
    if (static_cast<float>(cost) > coin()) {
        std::cout << " not enough coin   stats.get(STAT_RES_COIN)=" << coin() << "  coinCost=" << cost
                  << ".\n";
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
        return;
    }
    stats.increment(-static_cast<float>(cost), STAT_RES_COIN, true);
    MI_EquipmentViewer* current = viewer.currentViewer;
    // Two values mean that there is nothing to take off: -1 when there is no viewer for the
    // current piece, and noneInstance for an empty slot.
    const int currentInst = current ? current->instance : -1;
    if (currentInst != -1 && currentInst != noneInstance && isEquipmentInstance(currentInst))
        g->takeOff(currentInst);
    else
        std::cout << " NOT UNEQUIPPING ANYTHING: m->currentEquip->equipInstanceID=" << currentInst
                  << "  EQUIP_INSTANCE_NOTHING=" << noneInstance << " \n";
    // A two-handed weapon needs both hands, so the shield goes too, whichever slot the viewer
    // stands for. The slots are read again here, after the current piece came off, so that piece
    // isn't taken off twice.
    if (isEquipmentId(nextId) && equipment[nextId].weaponClass == WEAPON_CLASS_TWO_HANDED) {
        for (int slot : {SLOT_SHIELD_HAND, SLOT_WEAPON_HAND}) {
            const int inst = g->getInstanceInSlot(slot);
            if (inst != -1 && inst != noneInstance) g->takeOff(inst);
        }
    }
    equipNewPiece(g->myID, nextId, viewer.slot);
    refreshGladiatorScreen();
    // This has to follow the equipping, because it adds up the pieces the man wears at that
    // moment.
    checkMastery(*g);
    soundManager.ui(SND_UPGRADE);
}

void equipmentViewerClick() {
    auto* viewer = itemOn<MI_EquipmentViewerContainer>(GS_GLADIATOR_INFO, EQUIP_VIEWER_UPGRADE);
    if (!viewer || !viewer->enabled) return;
    // Only the offer the player sees can be bought: a pop-up left filled but
    // hidden is no offer. The hands have no part of the figure of their own:
    // their tiles send the player to the figure, and a tile's offer stays in
    // view while the pointer crosses the figure, so a click on a bare part of
    // it takes the offer up.
    const MI_EquipmentViewer* current = viewer->currentViewer;
    if (!viewer->visible) return;
    // An offer made for a piece the man no longer wears there (already
    // changed, or another man's) is stale: buying it would charge for a piece
    // with no free slot to go to.
    const Gladiator* g = ludus.selectedGladiator;
    if (g && current && g->getInstanceInSlot(viewer->slot) != current->instance) return;
    // The first mouse button downgrades and the second upgrades; with both held only the downgrade
    // is done.
    if (inputManager.mouse.held[0])
        downgradeEquipment(*viewer);
    else if (inputManager.mouse.held[1])
        upgradeEquipment(*viewer);
}

// Hands the piece shown in the panel to the local player. The panel shows noneInstance until
// something is chosen, as openVendorInventory leaves it, and that ends here without a charge.
void buyVendorItem() {
    auto* list = itemOn<MI_Container>(GS_VENDOR_INVENTORY, CONTAINER_VENDOR_INVENTORY);
    MI_ContainerItem* chosen = list ? list->selectionDisplay : nullptr;
    if (!chosen) return;
    const int inst = chosen->instance;
    if (inst == noneInstance || !isEquipmentInstance(inst)) {
        std::cout << "instance was equal to nothing.  not doing anything.\n";
        return;
    }
    if (static_cast<float>(chosen->price) > coin()) {
        std::cout << "cant afford this item. not doing anything.\n";
        return;
    }
    equipmentInstance[inst].owner = localPlayerID;
    // The price is read from the panel before the item leaves the list, so the charge doesn't
    // depend on what the panel shows afterwards.
    stats.increment(-static_cast<float>(chosen->price), STAT_RES_COIN, true);
    list->removeItem(inst);
    refreshOfficialsScreens();
}

// Finds the selected gladiator's own row and takes the price from it. A selection without a row,
// or without a living entry in the gladiator table, ends before any coin moves.
void buyVendorGladiator() {
    std::cout << "BTN_VENDOR_GLADIATOR_PURCHASE -- assigning purchased gladiator...\n";
    MI_GladiatorContainer* list = gladiatorList(GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_INVENTORY);
    if (!list) return;
    const int id = list->selectedGladiator;
    auto row = std::find_if(list->gladiatorItems.begin(), list->gladiatorItems.end(),
                            [id](const MI_ContainerItemGladiator& r) { return r.gladiatorId == id; });
    if (id == -1 || row == list->gladiatorItems.end() || !isGladiatorId(id) || !gladiators[id]) {
        std::cout << "ERROR: available->currentgladiator=" << -1 << "\n";
        return;
    }
    // Copied because the row is gone once removeGladiator has run, and the iterator must not be
    // used after that.
    const int price = row->price;
    if (static_cast<float>(price) > coin()) {
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
        return;
    }
    stats.increment(-static_cast<float>(price), STAT_RES_COIN, true);
    gladiatorManager.setGladiatorOwner(id, localPlayerID);
    list->removeGladiator(id);
    list->redraw();
    refreshOfficialsScreens();
    ludus.returnToLudus(false);
}

// Moves the selected gladiator to the team, swapping out the last one chosen if the team is full.
// He leaves the available list only when the team has taken him, so a refused pick loses nobody.
void pickGladiator() {
    MI_GladiatorContainer* available =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS);
    MI_GladiatorContainer* chosen =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS);
    if (!available || !chosen) return;
    const int id = available->selectedGladiator;
    if (id == -1) {
        std::cout << " error: available->currentGladiator=" << -1 << "\n";
    } else if (chosen->addGladiator(id, true)) {
        available->removeGladiator(id);
    } else if (chosen->maxItems >= 0 && static_cast<int>(chosen->gladiatorItems.size()) >= chosen->maxItems) {
        // A full team: the new pick takes the place of the last one chosen.
        const int last = chosen->lastGladiatorId();
        if (last == -1) {
            std::cout << " error: selected->getLastGladiatorID()=" << last << "\n";
        } else {
            chosen->removeGladiator(last);
            // A negative maxItems means no limit. It is lifted for this one call so that the man
            // sent back isn't turned away by a full available list, and is then restored.
            const int limit = available->maxItems;
            available->maxItems = -1;
            available->addGladiator(last, false);
            available->maxItems = limit;
            // The team's limit is lifted as well, for a team that is over its limit. With a limit
            // of 3 and 4 chosen, removing one leaves 3, and the new pick would still find the team
            // full.
            const int cap = chosen->maxItems;
            chosen->maxItems = -1;
            if (chosen->addGladiator(id, true)) available->removeGladiator(id);
            chosen->maxItems = cap;
        }
    }
    // This runs after a failed pick too, so both lists and the set-up form agree whichever way the
    // pick ended.
    for (MI_GladiatorContainer* list : {available, chosen}) {
        sortByPrice(*list);
        list->resetScroll();
        list->redraw();
    }
    updateBattleSetupForm();
}

// The reverse of pickGladiator. The man is added to the available list, with its limit lifted,
// before he leaves the team. With nobody selected the lists are only redrawn.
void unpickGladiator() {
    MI_GladiatorContainer* available =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS);
    MI_GladiatorContainer* chosen =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS);
    if (!available || !chosen) return;
    const int id = chosen->selectedGladiator;
    if (id != -1) {
        const int limit = available->maxItems;
        available->maxItems = -1;
        available->addGladiator(id, false);
        available->maxItems = limit;
        chosen->removeGladiator(id);
        sortByPrice(*available);
        sortByPrice(*chosen);
    }
    for (MI_GladiatorContainer* list : {available, chosen}) {
        list->resetScroll();
        list->redraw();
    }
    updateBattleSetupForm();
}

// Closes the story page and takes the first step that applies: credits after a won game, the intro
// in the final battle, the first tutorial, or the opening of the ludus. The order matters, since
// only one of them happens per page.
void acknowledgeStoryPage() {
    if (ui.forms[GS_STORY_EVENT].exists) ui.forms[GS_STORY_EVENT].hide();
    if (gameFlow.gameOver && gameFlow.gameWon) {
        creditsManager.start();
        return;
    }
    std::cout << " BTN_STORY_OK - currentState: " << gameFlow.state << " \n";
    if (gameFlow.state == GS_BATTLE && battle.battleActive && battle.bossIndex == FINAL_BATTLE_INDEX) {
        std::cout << " we've acknowledged story and we're in battle and its loaded and bossfight is 14! \n";
        soundManager.setRunIntro();
    } else if (userState.runTutorial) {
        std::cout << "YES RUN TUTORIAL - THIS IS OUR FIRST RUN\n";
        storyEvents.tutorialActive = true;
        // Cleared and saved at once, so the tutorial isn't started again by a later page or after
        // a restart.
        userState.runTutorial = false;
        userState.saveSettings();
    } else if (storyEvents.storyIndex == 0 && !storyEvents.tutorialActive) {
        // The officials and icons stand on their own places; only the Doctore takes a spot.
        for (int actor : {ACTOR_LEGATE, ACTOR_MAGISTRATE, ACTOR_MAP, ACTOR_DECK})
            if (actors[actor]) actors[actor]->activate();
        ludus.activateActor(ACTOR_DOCTORE);
    }
}

// Floats the failure beside the reconnect button, whether the start was
// refused at once or the connection failed later, above whatever form is
// open (the menu, the options, an offer). The text stands to the button's
// right, not on it; floating texts live in the scene's coordinates, while
// the button keeps to the screen.
void reconnectFailed() {
    MI_Button* b = gameFlow.reconnectButton;
    if (!b) return;
    float x = static_cast<float>(b->x2 + 55), y = static_cast<float>(b->y1 + 3);
    // The tally screen has its own scrolling, so its offset is taken away; elsewhere the camera's
    // position is added to turn screen into scene coordinates. With x2 at 200 and camera.x at 300
    // the text starts at 200 + 55 + 300 = 555.
    if (gameFlow.state == GS_BATTLE_TALLY) {
        y -= static_cast<float>(battle_tally.scrollOffset);
    } else {
        x += camera.x;
        y += camera.y;
    }
    hpBlinkerManager.addOverForms("IrcBot.Start() failed!", al_map_rgb(200, 20, 20), x, y);
}

void reconnectBot() {
    std::cout << " reconnecting bot....\n";
    // With Twitch turned off no start is tried, so no failure text appears either.
    if (!userState.twitchEnabled) return;
    bot.startFromSettings(&reconnectFailed);
}

} // namespace

// Fills the vendor's list with one type of equipment and resets the panel to the empty piece. The
// reset follows the filling, so nothing is on offer until the player picks an item, and
// buyVendorItem refuses the empty piece.
void openVendorInventory(int equipmentType) {
    Form& form = ui.forms[GS_VENDOR_INVENTORY];
    auto* list = itemOn<MI_Container>(GS_VENDOR_INVENTORY, CONTAINER_VENDOR_INVENTORY);
    auto* chosen = itemOn<MI_ContainerItem>(GS_VENDOR_INVENTORY, CONTAINER_VENDOR_ITEM_INV_SELECTED);
    if (!list) return;
    list->selectionDisplay = chosen;
    list->addInventoryOfType(equipmentType);
    if (chosen) {
        chosen->selected = chosen->hovered = false;
        chosen->icon = nullptr;
        chosen->owned = chosen->available = 0;
        // The empty instance may not be a usable index, so it is tested before use; without it
        // EQUIPMENT_NONE and plain defaults fill the panel.
        const EquipmentInstance* none =
            isEquipmentInstance(noneInstance) ? &equipmentInstance[noneInstance] : nullptr;
        const int noneId = none ? none->equipmentID : EQUIPMENT_NONE;
        if (isEquipmentId(noneId)) {
            chosen->name = equipment[noneId].name;
            chosen->desc = equipment[noneId].desc;
            chosen->attack = static_cast<float>(equipment[noneId].potency);
            chosen->defense = static_cast<float>(equipment[noneId].defense);
            chosen->price = equipment[noneId].price;
        }
        chosen->equipmentId = noneId;
        chosen->mountedOn = none ? none->gladiatorID : -1;
        chosen->hp = none ? none->durability : 0;
        chosen->instance = noneInstance;
    }
    form.vendorType = equipmentType;
    // An open form is only refilled, not shown a second time.
    if (!form.visible) ui.showForm(GS_VENDOR_INVENTORY);
}

void openVendorGladiators(int owner) {
    std::cout << "building vendor inventory of gladiators...\n";
    MI_GladiatorContainer* list = gladiatorList(GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_INVENTORY);
    if (!list) return;
    list->gladiatorDisplay =
        itemOn<MI_ContainerItemGladiator>(GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_SELECTED);
    // fillWithOwner takes no argument, so the filter has to be set before the call.
    list->ownerFilter = owner;
    list->fillWithOwner();
    if (!ui.forms[GS_VENDOR_SLAVES].visible) ui.showForm(GS_VENDOR_SLAVES);
}

// Turns down the offered battle and goes back to the ludus. Only the Legate and the Magistrate
// take offence, but the loss streak grows whoever the host was.
void declineBattle() {
    soundManager.stopBattleMusic();
    const int hostId = gameFlow.battleHost;
    Actor* host = actorAt(hostId);
    if (host && (hostId == ACTOR_LEGATE || hostId == ACTOR_MAGISTRATE)) {
        host->changeTemperament(-1.0f, true);
        // The count stops at 3, which also limits the loop below. From 0, refusals in a row lower
        // the temperament by 1, then 2, then 3 steps, and every further one by 3.
        host->declinedOffers = std::clamp(host->declinedOffers + 1, 0, 3);
        // Each decline still remembered sours the host once more, without a word.
        for (int i = 0; i < host->declinedOffers - 1; ++i)
            host->changeTemperament(-1.0f, false);
    }
    gameFlow.lossStreak += 1;
    // Chains belong to the declined battle, so active gladiators are freed of them before another
    // offer is made.
    for (Gladiator* g : gladiators) {
        if (!g || !g->active) continue;
        g->startsChained = 0;
        g->chained = false;
    }
    if (ui.forms[GS_BATTLE_SETUP].exists) ui.forms[GS_BATTLE_SETUP].hide();
    gameFlow.state = GS_LUDUS;
}

// Sets the label, the player's control over the team and the start button, and returns whether the
// fight may start. Control needs a Doctore who is present, active and has done the research;
// starting doesn't depend on it.
bool refreshBattleSetupControls() {
    Form& form = ui.forms[GS_BATTLE_SETUP];
    Actor* doctore = actorAt(ACTOR_DOCTORE);
    const bool userCanControl =
        doctore && doctore->present && doctore->active && doctore->researched(BTN_DOCTORE_TRAIN_MIND_CONTROL);
    form.setTxtByKey(LBL_BATTLE_CONFIG_PICK_DUDES,
                     userCanControl ? "Pick Your Gladiators (Click to Select/De-select Player Control)"
                                    : "Pick Your Gladiators (Mind Control Not Researched)");
    MI_GladiatorContainer* local = gladiatorList(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    if (local) local->enabled = userCanControl;
    // Start is closed first and opened only when a team is chosen and the music condition holds,
    // so a missing list leaves it closed.
    form.setEnabledByKey(BTN_BATTLE_SETUP_OK, false);
    // The countdown runs on the battle music's markers, so the fight may only
    // start once that music plays. Without a sound system no music ever comes
    // and the battle counts down on its own.
    const bool musicReady = !soundManager.ready || soundManager.isBattleMusicPlaying();
    const bool ready = local && !local->gladiatorItems.empty() && musicReady;
    if (ready) form.setEnabledByKey(BTN_BATTLE_SETUP_OK, true);
    return ready;
}

// Rebuilds the set-up screen's team from the picker's chosen list, which is the one that counts.
// All four lists are fetched before anything is cleared, so if one is missing the screen keeps its
// old contents.
void updateBattleSetupForm() {
    std::cout << "\n\n\n"
              << "updateBattleSetupForm() ... \n";
    MI_GladiatorContainer* available =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS);
    if (!available) {
        std::cout << "ERROR:  updateBattleSetupForm() could not get pointer - available\n";
        return;
    }
    MI_GladiatorContainer* chosen =
        gladiatorList(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS);
    if (!chosen) {
        std::cout << "ERROR:  updateBattleSetupForm() could not get pointer - selected\n";
        return;
    }
    MI_GladiatorContainer* local = gladiatorList(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    if (!local) {
        std::cout << "ERROR:  updateBattleSetupForm() could not get pointer - local_selected\n";
        return;
    }
    MI_GladiatorContainer* rivals = gladiatorList(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT);
    if (!rivals) {
        std::cout << "ERROR:  updateBattleSetupForm() could not get pointer - opponent_selected\n";
        return;
    }
    local->gladiatorItems.clear();
    local->selectedGladiator = -1;
    std::cout << "local_selected cleared.\n";
    for (const MI_ContainerItemGladiator& row : chosen->gladiatorItems) {
        std::cout << "adding gladiator:" << row.name << " to local_selected\n";
        local->addGladiator(row.gladiatorId, false);
    }
    std::cout << "local_selected->items.size() = " << local->gladiatorItems.size() << "\n";
    local->resetScroll();
    std::cout << "local_selected->scrollToTop()...\n";
    local->clearSelection();
    std::cout << "local_selected->selectNothing()...\n";
    local->redraw();
    std::cout << "local_selected->renderIcons()...\n";
    Actor* doctore = actorAt(ACTOR_DOCTORE);
    const bool userCanControl =
        doctore && doctore->present && doctore->active && doctore->researched(BTN_DOCTORE_TRAIN_MIND_CONTROL);
    // A man is selected for the player only when he may be controlled; otherwise the list stays
    // without a selection.
    if (local->enabled && userCanControl) {
        local->selectFirst();
        std::cout << " local_selected->selectFirstItem()\n";
    } else {
        std::cout << " did not select first item because:  local_selected->enabled=" << local->enabled
                  << "  and userCanControl=" << userCanControl << "\n";
    }
    rivals->resetScroll();
    rivals->redraw();
    // Two picked with a limit of 3 reads "2/3". A negative limit, meaning none, is shown as 0.
    const std::string tally =
        std::to_string(local->gladiatorItems.size()) + "/" + std::to_string(std::max(chosen->maxItems, 0));
    for (int state : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS})
        if (ui.forms[state].exists) ui.forms[state].setTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY, tally);
    // This comes last because it looks at the rebuilt team to decide whether the fight may start.
    refreshBattleSetupControls();
}

// An optional listener, null until set. It is told of a key after the key has been handled, and
// also of keys the switch doesn't know.
void (*keyDispatchObserver)(int key) = nullptr;

void buttonHandler_core(int key) {
    switch (key) {
    case PREVIEW_GLADIATOR:
        equipmentViewerClick();
        break;
    case BTN_VENDOR_PURCHASE:
        buyVendorItem();
        break;
    case BTN_VENDOR_CANCEL:
        ui.hideForm(GS_VENDOR_INVENTORY);
        break;
    case BTN_BATTLE_SETUP_OK:
        gameFlow.initBattle();
        break;
    case BTN_BATTLE_SETUP_CANCEL:
        declineBattle();
        break;
    case BTN_BATTLE_SETUP_ADD_GLADIATOR:
        pickGladiator();
        break;
    case BTN_BATTLE_SETUP_REMOVE_GLADIATOR:
        unpickGladiator();
        break;
    case BTN_VENDOR_GLADIATOR_PURCHASE:
        buyVendorGladiator();
        break;
    case BTN_VENDOR_GLADIATOR_CANCEL:
        ui.hideForm(GS_VENDOR_SLAVES);
        break;
    case BTN_BAT_SET_PICK_GLAD:
        ui.showForm(GS_SELECT_GLADIATORS);
        // The state moves together with the form, here and on accepting, because other code such
        // as acknowledgeStoryPage acts on the state and not on which form is visible.
        gameFlow.state = GS_SELECT_GLADIATORS;
        break;
    case BTN_BAT_SET_PICK_GLAD_ACCEPT:
        ui.hideForm(GS_SELECT_GLADIATORS);
        gameFlow.state = GS_BATTLE_SETUP;
        // The team may have changed in the picker, so the set-up screen is rebuilt on the way
        // back.
        updateBattleSetupForm();
        break;
    case BTN_STORY_OK:
        acknowledgeStoryPage();
        break;
    case BTN_STORY_RUN_TUTORIAL:
        if (ui.forms[GS_STORY_EVENT].exists) ui.forms[GS_STORY_EVENT].hide();
        std::cout << "YES RUN TUTORIAL\n";
        // A tutorial asked for by this button leaves userState.runTutorial and the saved settings
        // as they are.
        storyEvents.tutorialActive = true;
        break;
    case BTN_RECONNECT_BOT:
        reconnectBot();
        break;
    default:
        break;
    }
    if (keyDispatchObserver) keyDispatchObserver(key);
}
