#include "combat/Equipment.h"

#include <cstdio>

#include "combat/Gladiator.h"

const char* const fightingStyleNames[FIGHTING_STYLE_COUNT] = {"DEFAULT", "RETIARIUS", "THRAEX", "MURMILLO"};

Equipment equipment[MAX_EQUIPMENT];
EquipmentInstance equipmentInstance[MAX_EQUIPMENT_INSTANCES];
int noneInstance = -1;
EquipmentManager equipmentManager;

int newEquipmentInstance(int equipmentID) {
    if (!isEquipmentId(equipmentID)) return -1;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; i++) {
        EquipmentInstance& piece = equipmentInstance[i];
        if (piece.inUse) continue;
        piece.inUse = true;
        piece.equipmentID = equipmentID;
        piece.durability = equipment[equipmentID].durability;
        piece.owner = -1;
        piece.gladiatorID = -1;
        return i;
    }
    return -1;
}

void freeEquipmentInstance(int instance) {
    if (!isEquipmentInstance(instance) || instance == noneInstance) return;
    EquipmentInstance& piece = equipmentInstance[instance];
    int wearer = piece.gladiatorID;
    if (isGladiatorId(wearer) && gladiators[wearer] && gladiators[wearer]->active)
        gladiators[wearer]->unequip(instance);
    piece.owner = -1;
    piece.gladiatorID = -1;
    piece.inUse = false;
}

void assignInstanceToGladiator(int instance, int gladiatorId, int slot) {
    if (!isEquipmentInstance(instance) || !isGladiatorId(gladiatorId) || !gladiators[gladiatorId]) return;
    Gladiator* gladiator = gladiators[gladiatorId];
    if (!gladiator->canEquip(equipmentInstance[instance].equipmentID, slot)) {
        std::printf("couldnt assignInstanceToGladiator() instance: %d because canEquip failed.\n", instance);
        return;
    }
    gladiator->equip(instance, slot);
}

bool EquipmentManager::setup() {
    if (noneInstance == -1) noneInstance = newEquipmentInstance(EQUIPMENT_NONE);
    ::noneInstance = noneInstance;
    // The empty-slot piece is all a new game gets until the gear table is written.
    std::printf("EquipmentManager::setup() - the equipment table is not available yet.\n");
    return false;
}

void EquipmentManager::buildEquipmentIcons() {
    std::printf("EquipmentManager::buildEquipmentIcons() - no equipment icons to build yet.\n");
}

void EquipmentManager::cleanup() {}

int EquipmentManager::getPrevInStream(int fightingStyle, int slot, int equipmentId) {
    if (fightingStyle < 0 || fightingStyle >= FIGHTING_STYLE_COUNT || !isEquipmentSlot(slot)) return -1;
    const std::vector<int>& path = upgradePaths[fightingStyle][slot];
    for (size_t i = 0; i < path.size(); i++)
        if (path[i] == equipmentId) return i == 0 ? -1 : path[i - 1];
    return -1;
}

int EquipmentManager::getNextInStream(int fightingStyle, int slot, int equipmentId) {
    if (fightingStyle < 0 || fightingStyle >= FIGHTING_STYLE_COUNT || !isEquipmentSlot(slot)) return -1;
    const std::vector<int>& path = upgradePaths[fightingStyle][slot];
    if (equipmentId == EQUIPMENT_NONE) return path.empty() ? EQUIPMENT_NONE : path.front();
    for (size_t i = 0; i < path.size(); i++)
        if (path[i] == equipmentId) return i + 1 < path.size() ? path[i + 1] : -1;
    return -1;
}
