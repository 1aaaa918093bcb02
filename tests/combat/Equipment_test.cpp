#include <gtest/gtest.h>

#include <vector>

#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"

namespace {
// Each test leaves the shared pool and gladiator table as it found them.
class EquipmentPool : public ::testing::Test {
  protected:
    void SetUp() override {
        if (noneInstance == -1) equipmentManager.setup();
    }
    void TearDown() override {
        for (int i : taken)
            freeEquipmentInstance(i);
        gladiatorManager.cleanup();
    }
    int take(int id) {
        int i = newEquipmentInstance(id);
        if (i >= 0) taken.push_back(i);
        return i;
    }
    std::vector<int> taken;
};
} // namespace

TEST_F(EquipmentPool, NewInstanceRefusesBadIdsAndAFullPool) {
    for (int id : {-1, MAX_EQUIPMENT, 100000})
        EXPECT_EQ(newEquipmentInstance(id), -1) << id;

    equipment[5].durability = 40;
    int first = take(5);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(equipmentInstance[first].inUse);
    EXPECT_EQ(equipmentInstance[first].equipmentID, 5);
    EXPECT_EQ(equipmentInstance[first].durability, 40);
    EXPECT_EQ(equipmentInstance[first].gladiatorID, -1);
    equipment[5].durability = 0;

    while (take(0) != -1) {
    }
    EXPECT_EQ(newEquipmentInstance(0), -1);
    // A freed entry is the next one handed out.
    freeEquipmentInstance(first);
    EXPECT_EQ(take(0), first);
}

TEST_F(EquipmentPool, OutOfRangeIndicesAreIgnored) {
    for (int i : {-1, MAX_EQUIPMENT_INSTANCES, noneInstance})
        freeEquipmentInstance(i);
    EXPECT_TRUE(equipmentInstance[noneInstance].inUse);
    assignInstanceToGladiator(-1, 0, -1);
    assignInstanceToGladiator(0, -1, -1);
    assignInstanceToGladiator(0, MAX_GLADIATORS, -1);
    gladiatorManager.endGladiator(-1);
    gladiatorManager.endGladiator(MAX_GLADIATORS);

    Gladiator fighter;
    for (int slot : {-2, -1, MAX_SLOTS, 99}) {
        EXPECT_EQ(fighter.getInstanceInSlot(slot), noneInstance) << slot;
        EXPECT_EQ(fighter.getEquipmentIDInSlot(slot), EQUIPMENT_NONE) << slot;
    }
    EXPECT_FALSE(fighter.canEquip(-1, 0));
    EXPECT_FALSE(fighter.canEquip(MAX_EQUIPMENT, 0));
    EXPECT_FALSE(fighter.canEquip(1, MAX_SLOTS));
    EXPECT_FALSE(fighter.canEquip(1, -5));
}

TEST_F(EquipmentPool, GearWornByAnEndedGladiatorReturnsToTheInventory) {
    // A two-handed piece takes both hands at once.
    Equipment& sword = equipment[7];
    sword.type = EQTYPE_WEAPON;
    sword.slots[0] = SLOT_WEAPON_HAND;
    sword.slots[1] = SLOT_SHIELD_HAND;

    auto* fighter = new Gladiator();
    fighter->setup(3);
    fighter->owner = 2;
    fighter->active = true;
    gladiators[3] = fighter;

    int piece = take(7);
    ASSERT_GE(piece, 0);
    assignInstanceToGladiator(piece, 3, -1);
    EXPECT_EQ(fighter->getInstanceInSlot(SLOT_WEAPON_HAND), piece);
    EXPECT_EQ(fighter->getInstanceInSlot(SLOT_SHIELD_HAND), piece);
    EXPECT_EQ(fighter->primaryWeaponID, 7);
    EXPECT_EQ(fighter->secondWeaponID, EQUIPMENT_NONE);
    EXPECT_EQ(fighter->defenceItemID, 7);
    EXPECT_EQ(equipmentInstance[piece].gladiatorID, 3);
    EXPECT_EQ(equipmentInstance[piece].owner, 2);
    // Both hands are taken now.
    EXPECT_FALSE(fighter->canEquip(7));

    gladiatorManager.endGladiator(3);
    EXPECT_EQ(gladiators[3], nullptr);
    EXPECT_TRUE(equipmentInstance[piece].inUse);
    EXPECT_EQ(equipmentInstance[piece].gladiatorID, -1);
    EXPECT_EQ(equipmentInstance[piece].owner, 2);

    sword = Equipment();
}
