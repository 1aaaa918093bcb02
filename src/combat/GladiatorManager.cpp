#include "combat/GladiatorManager.h"

#include <cstdio>

#include "combat/Gladiator.h"
#include "ludus/Ludus.h"

GladiatorManager gladiatorManager;

GladiatorRoster::GladiatorRoster() {
    for (int& id : equipmentIDs)
        id = EQUIPMENT_NONE;
}

// Releases what is still linked to the record, deletes it and empties its slot.
static void releaseRecord(int id) {
    Gladiator* gladiator = gladiators[id];
    // The slot is emptied first so nothing released below can reach the record.
    gladiators[id] = nullptr;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; i++) {
        EquipmentInstance& piece = equipmentInstance[i];
        if (piece.gladiatorID != id) continue;
        if (piece.inUse)
            freeEquipmentInstance(i);
        else
            piece.gladiatorID = -1;
    }
    if (controlledGladiatorID == id) controlledGladiatorID = -1;
    if (ludus.selectedGladiator == gladiator) ludus.selectedGladiator = nullptr;
    delete gladiator;
}

void GladiatorManager::setup() {
    for (int id = 0; id < MAX_GLADIATORS; id++)
        if (gladiators[id]) releaseRecord(id);
    localPlayerGladiators.clear();
    freeMen.clear();
    std::lock_guard<std::mutex> lock(twitchMutex);
    twitchNames.clear();
}

void GladiatorManager::cleanup() {
    std::printf("GladiatorManager::cleanup()...");
    setup();
    std::printf("done.\n");
}

static int notAvailable(const char* what) {
    std::printf("GladiatorManager::%s() - combatants are not available yet.\n", what);
    return -1;
}

int GladiatorManager::createGladiator(float x, float y, int owner, int style, float weaponProgress,
                                      float shieldProgress, float armourProgress) {
    return notAvailable("createGladiator");
}

int GladiatorManager::createOutfittedGladiator(float x, float y, int owner, int outfit) {
    return notAvailable("createOutfittedGladiator");
}

int GladiatorManager::createPlayerGladiator(float x, float y) {
    return notAvailable("createPlayerGladiator");
}

int GladiatorManager::startLion(float x, float y, int owner) {
    return notAvailable("startLion");
}

int GladiatorManager::startBoss(float x, float y) {
    return notAvailable("startBoss");
}

void GladiatorManager::endGladiator(int id) {
    if (!isGladiatorId(id)) return;
    Gladiator* gladiator = gladiators[id];
    if (!gladiator) {
        std::printf("GladiatorManager::endGladiator(%d );\n\t ERROR - gladiators[%d] IS NULL;\n", id, id);
        return;
    }
    // Worn gear goes back to the owner's inventory before the record goes.
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        gladiator->unequip(gladiator->getInstanceInSlot(slot));
    localPlayerGladiators.remove(id);
    for (TrainingSpot& spot : ludus.trainingSpots) {
        if (spot.occupied && spot.gladiatorID == id) {
            spot.occupied = false;
            spot.gladiatorID = -1;
        }
    }
    gladiator->active = false;
    gladiator->inPlay = false;
    releaseRecord(id);
}

void GladiatorManager::endGladiatorsOf(int owner) {
    for (int id = 0; id < MAX_GLADIATORS; id++)
        if (gladiators[id] && gladiators[id]->owner == owner) endGladiator(id);
}
