#include "combat/Gladiator.h"

Gladiator* gladiators[MAX_GLADIATORS] = {};
int controlledGladiatorID = -1;

Gladiator::Gladiator() {
    clearSlots();
    for (int& instance : layerInstance)
        instance = -1;
}

void Gladiator::clearSlots() {
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        equipmentSlots[slot] = noneInstance;
        equipmentIDs[slot] = EQUIPMENT_NONE;
    }
    primaryWeaponID = secondWeaponID = defenceItemID = EQUIPMENT_NONE;
}

void Gladiator::setup(int id) {
    // Only the bookkeeping exists so far; setupDone stays false until the
    // gladiator can really be set up (render cell, body, name, statistics).
    myID = id;
    clearSlots();
}

void Gladiator::setAnimation(int anim, bool loop, float fromFrame, float toFrame) {
    animationID = anim;
}

int Gladiator::getInstanceInSlot(int slot) const {
    if (!isEquipmentSlot(slot)) return noneInstance;
    return equipmentSlots[slot];
}

int Gladiator::getEquipmentIDInSlot(int slot) const {
    if (!isEquipmentSlot(slot)) return EQUIPMENT_NONE;
    return equipmentIDs[slot];
}

bool Gladiator::canEquip(int equipmentID, int slot) {
    if (!isEquipmentId(equipmentID)) return false;
    if (slot >= 0) return isEquipmentSlot(slot) && equipmentSlots[slot] == noneInstance;
    if (slot != -1) return false;
    const Equipment& item = equipment[equipmentID];
    auto empty = [this](int s) { return isEquipmentSlot(s) && equipmentSlots[s] == noneInstance; };
    if (item.slots[0] != -1 && item.slots[1] != -1) return empty(item.slots[0]) && empty(item.slots[1]);
    if (item.slots[0] != -1) return empty(item.slots[0]);
    if (item.slots[1] != -1) return false;
    if (item.choiceSlots[0] != -1 && empty(item.choiceSlots[0])) return true;
    if (item.choiceSlots[1] != -1 && empty(item.choiceSlots[1])) return true;
    return false;
}

void Gladiator::equip(int instance, int slot) {
    if (creatureType == CREATURE_LION || instance == noneInstance || !isEquipmentInstance(instance)) return;
    int id = equipmentInstance[instance].equipmentID;
    if (!isEquipmentId(id)) return;
    const Equipment& item = equipment[id];
    auto empty = [this](int s) { return isEquipmentSlot(s) && equipmentSlots[s] == noneInstance; };
    auto wear = [&](int s) {
        equipmentSlots[s] = instance;
        equipmentIDs[s] = id;
    };
    if (item.slots[0] != -1) {
        if (item.slots[1] != -1) {
            if (empty(item.slots[0]) && empty(item.slots[1])) {
                wear(item.slots[0]);
                wear(item.slots[1]);
            } else {
                return;
            }
        } else if (empty(item.slots[0])) {
            wear(item.slots[0]);
        } else {
            return;
        }
    } else if (item.slots[1] == -1) {
        // A piece with choice slots that finds neither free is still stamped below.
        int first = item.choiceSlots[0], second = item.choiceSlots[1];
        if ((slot == -1 || slot == first) && first != -1 && empty(first))
            wear(first);
        else if ((slot == -1 || slot == second) && second != -1 && empty(second))
            wear(second);
    }
    equipmentInstance[instance].gladiatorID = myID;
    equipmentInstance[instance].owner = owner;
    forceRender = true;
    updateEquippedIDs();
}

int Gladiator::unequip(int instance) {
    if (!isEquipmentInstance(instance) || instance == noneInstance || creatureType == CREATURE_LION)
        return instance;
    equipmentInstance[instance].owner = owner;
    equipmentInstance[instance].gladiatorID = -1;
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        if (equipmentSlots[slot] == instance) {
            equipmentSlots[slot] = noneInstance;
            equipmentIDs[slot] = EQUIPMENT_NONE;
        }
    }
    updateEquippedIDs();
    return instance;
}

void Gladiator::updateEquippedIDs() {
    auto typeOf = [](int id) { return isEquipmentId(id) ? equipment[id].type : -1; };
    int weaponHand = equipmentSlots[SLOT_WEAPON_HAND], shieldHand = equipmentSlots[SLOT_SHIELD_HAND];
    primaryWeaponID = equipmentIDs[SLOT_WEAPON_HAND];
    int shieldId = equipmentIDs[SLOT_SHIELD_HAND];
    int shieldType = typeOf(shieldId);
    secondWeaponID = (shieldType == EQTYPE_WEAPON || shieldType == EQTYPE_NET) ? shieldId : EQUIPMENT_NONE;
    if (weaponHand == shieldHand) secondWeaponID = EQUIPMENT_NONE;
    defenceItemID = shieldType == EQTYPE_SHIELD ? shieldId : primaryWeaponID;
}
