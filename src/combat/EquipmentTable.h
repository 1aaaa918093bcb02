#pragma once
#include <vector>

#include "combat/Equipment.h"

// One row of the gear table as the manager writes it into `equipment`.
struct EquipmentRecord {
    bool enabled;
    int soundMaterial;
    const char* name;
    const char* desc;
    int layers[4];
    int hitPoly;
    int potency;
    int defense;
    int durability;
    int price;
    int material;
    float reach;
    float weight;
    int particle;
    int shadowParticle;
    int altLayers[4];
    int altHitPoly;
    int altWeaponClass;
    int type;
    int slots[2];
    int choiceSlots[2];
    int weaponClass;
};

// One filled upgrade path: a style's gear for one slot, weakest first.
struct UpgradePathRecord {
    int style;
    int slot;
    std::vector<int> ids;
};

constexpr int UPGRADE_PATH_COUNT = 35;

extern const EquipmentRecord equipmentTable[MAX_EQUIPMENT];
extern const UpgradePathRecord upgradePathTable[UPGRADE_PATH_COUNT];
extern const std::vector<int> listWeaponsTable, listHelmsTable, listChestArmourTable, listGreavesTable,
    listPauldronsTable, listShieldsTable, listSkirtsTable;
