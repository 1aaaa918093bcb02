#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "combat/CombatFixture.h"

namespace {
// FNV-1a over every field of the table, every path and every category list,
// in a fixed order; pinned against the game's balance sheet.
class Fnv {
  public:
    void add(int32_t v) {
        unsigned char bytes[4];
        std::memcpy(bytes, &v, 4);
        for (unsigned char b : bytes)
            mix(b);
    }
    void add(const std::string& s) {
        for (unsigned char c : s)
            mix(c);
        mix(0);
    }
    uint64_t hash = 0xcbf29ce484222325ULL;

  private:
    void mix(unsigned char b) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
};

uint64_t gearChecksum() {
    Fnv f;
    for (const Equipment& e : equipment) {
        f.add(e.enabled ? 1 : 0);
        f.add(e.soundMaterial);
        f.add(e.name);
        f.add(e.desc);
        for (int layer : e.layers)
            f.add(layer);
        f.add(e.hitPoly);
        f.add(e.potency);
        f.add(e.defense);
        f.add(e.durability);
        f.add(e.price);
        f.add(e.material);
        f.add(static_cast<int32_t>(e.reach));
        f.add(static_cast<int32_t>(e.weight));
        f.add(e.particle);
        f.add(e.shadowParticle);
        for (int layer : e.altLayers)
            f.add(layer);
        f.add(e.altHitPoly);
        f.add(e.altWeaponClass);
        f.add(e.type);
        for (int slot : e.slots)
            f.add(slot);
        for (int slot : e.choiceSlots)
            f.add(slot);
        f.add(e.weaponClass);
    }
    for (auto& style : equipmentManager.upgradePaths) {
        for (const std::vector<int>& path : style) {
            f.add(static_cast<int32_t>(path.size()));
            for (int id : path)
                f.add(id);
        }
    }
    const EquipmentManager& m = equipmentManager;
    for (const std::vector<int>* list : {&m.listWeapons, &m.listHelms, &m.listChestArmour, &m.listGreaves,
                                         &m.listPauldrons, &m.listShields, &m.listSkirts}) {
        f.add(static_cast<int32_t>(list->size()));
        for (int id : *list)
            f.add(id);
    }
    return f.hash;
}

class Gear : public CombatTest {};
} // namespace

TEST_F(Gear, TableAndPathsMatchTheBalanceSheet) {
    EXPECT_EQ(gearChecksum(), 0x16c9ff24ef440c85ULL);

    int enabled = 0, filledPaths = 0;
    for (const Equipment& e : equipment)
        enabled += e.enabled ? 1 : 0;
    for (auto& style : equipmentManager.upgradePaths)
        for (auto& path : style)
            filledPaths += path.empty() ? 0 : 1;
    EXPECT_EQ(enabled, 99);
    EXPECT_EQ(filledPaths, 35);
    // Every id a path or list names is an enabled piece.
    for (auto& style : equipmentManager.upgradePaths)
        for (auto& path : style)
            for (int id : path)
                EXPECT_TRUE(isEquipmentId(id) && equipment[id].enabled) << id;
}

TEST_F(Gear, SpotChecksOfTheTable) {
    const Equipment& zwei = equipment[100];
    EXPECT_EQ(zwei.name, "Zweihander");
    EXPECT_EQ(zwei.slots[0], SLOT_WEAPON_HAND);
    EXPECT_EQ(zwei.slots[1], SLOT_SHIELD_HAND);
    EXPECT_EQ(zwei.weaponClass, 3);
    EXPECT_EQ(zwei.defense, 144);
    EXPECT_EQ(equipment[101].slots[0], SLOT_SHIELD_HAND);
    EXPECT_EQ(equipment[101].slots[1], SLOT_WEAPON_HAND);
    EXPECT_EQ(equipment[101].defense, 145);

    const Equipment& gladius = equipment[165];
    EXPECT_EQ(gladius.choiceSlots[0], SLOT_WEAPON_HAND);
    EXPECT_EQ(gladius.choiceSlots[1], SLOT_SHIELD_HAND);
    EXPECT_EQ(gladius.weaponClass, 1);
    EXPECT_EQ(gladius.altWeaponClass, 2);
    EXPECT_EQ(gladius.altHitPoly, 14);
    EXPECT_FLOAT_EQ(gladius.reach, 40.0f);
    EXPECT_EQ(gladius.soundMaterial, 19);

    const Equipment& nothing = equipment[EQUIPMENT_NONE];
    EXPECT_TRUE(nothing.enabled);
    EXPECT_EQ(nothing.price, 1);
    EXPECT_FLOAT_EQ(nothing.reach, 0.0f);
    EXPECT_FLOAT_EQ(nothing.weight, 0.0f);
    EXPECT_EQ(nothing.layers[0], -1);

    EXPECT_EQ(equipment[126].durability, 75);
    EXPECT_EQ(equipment[126].defense, 0);
    EXPECT_EQ(equipment[126].type, EQTYPE_NET);
    EXPECT_EQ(equipment[145].type, EQTYPE_GREAVES);
    EXPECT_FALSE(equipment[145].enabled);
    EXPECT_EQ(equipment[36].name, "EQUIP_BELT_20 ");
    EXPECT_EQ(
        equipment[69].desc,
        "Standard wooden shield. \nNot particularily effective.\nHeld together by a thin coat of paint and "
        "shear force of will.  \nExtra text.\nBlah.");
    EXPECT_EQ(equipment[98].slots[1], SLOT_TORSO_MID);
    EXPECT_EQ(equipment[173].slots[1], -1);
    EXPECT_EQ(equipment[76].choiceSlots[0], SLOT_LEFT_ARM);
    EXPECT_EQ(equipment[148].choiceSlots[0], SLOT_LEFT_LEG);
}

TEST_F(Gear, InstancesAreTakenAndGivenBack) {
    for (int id : {-1, MAX_EQUIPMENT, 100000})
        EXPECT_EQ(newEquipmentInstance(id), -1) << id;

    int first = piece(165);
    EXPECT_TRUE(equipmentInstance[first].inUse);
    EXPECT_EQ(equipmentInstance[first].equipmentID, 165);
    EXPECT_EQ(equipmentInstance[first].durability, 5000);
    EXPECT_EQ(equipmentInstance[first].gladiatorID, -1);
    EXPECT_EQ(equipmentInstance[first].owner, -1);

    EXPECT_EQ(freeEquipmentInstance(first), first);
    EXPECT_FALSE(equipmentInstance[first].inUse);
    // A freed entry keeps its stale id and is the next one handed out.
    EXPECT_EQ(equipmentInstance[first].equipmentID, 165);
    EXPECT_EQ(piece(69), first);
    EXPECT_EQ(equipmentInstance[first].owner, -1);

    for (int bad : {-1, MAX_EQUIPMENT_INSTANCES, noneInstance})
        EXPECT_EQ(freeEquipmentInstance(bad), bad);
    EXPECT_TRUE(equipmentInstance[noneInstance].inUse);
    EXPECT_EQ(equipmentInstance[noneInstance].equipmentID, EQUIPMENT_NONE);
}

TEST_F(Gear, AFullPoolRefusesAndAssigningTheRefusalDoesNothing) {
    while (newEquipmentInstance(165) != -1) {
    }
    EXPECT_EQ(inUseCount(), MAX_EQUIPMENT_INSTANCES);
    EXPECT_EQ(newEquipmentInstance(165), -1);

    equipmentInstance[0].inUse = true;
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 1);
    ASSERT_GE(id, 0);
    assignInstanceToGladiator(-1, id, -1);
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
}

TEST_F(Gear, FreeingAWornPieceTakesItOffAnActiveWearerOnly) {
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 0);
    ASSERT_GE(id, 0);
    int sword = piece(165);
    assignInstanceToGladiator(sword, id, -1);
    ASSERT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), sword);
    freeEquipmentInstance(sword);
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
    EXPECT_EQ(gladiators[id]->primaryWeaponID, EQUIPMENT_NONE);

    // An inactive wearer keeps its slot; only the entry is reset.
    int helm = piece(103);
    assignInstanceToGladiator(helm, id, -1);
    gladiators[id]->active = false;
    freeEquipmentInstance(helm);
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_HELM), helm);
    EXPECT_FALSE(equipmentInstance[helm].inUse);
    EXPECT_EQ(equipmentInstance[helm].gladiatorID, -1);
    gladiators[id]->equipmentSlots[SLOT_HELM] = noneInstance;
}

TEST_F(Gear, AssignRefusesBadIndicesAndLogsAFailedFit) {
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 0);
    ASSERT_GE(id, 0);
    int sword = piece(165);
    for (int gladiatorId : {-1, MAX_GLADIATORS, id + 1})
        assignInstanceToGladiator(sword, gladiatorId, -1);
    assignInstanceToGladiator(MAX_EQUIPMENT_INSTANCES, id, -1);
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, -1);

    int shield = piece(69);
    assignInstanceToGladiator(shield, id, SLOT_SHIELD_HAND);
    int second = piece(70);
    testing::internal::CaptureStdout();
    assignInstanceToGladiator(second, id, SLOT_SHIELD_HAND);
    assignInstanceToGladiator(second, id, -1);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("couldnt assignInstanceToGladiator() instance: " + std::to_string(second) +
                       "  forcedSlot=6 because canEquip failed.\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("couldnt assignInstanceToGladiator() instance: " + std::to_string(second) +
                       " because canEquip failed.\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(equipmentInstance[second].inUse);
    EXPECT_EQ(equipmentInstance[second].gladiatorID, -1);
}

TEST_F(Gear, UpgradePathQueries) {
    EquipmentManager& m = equipmentManager;
    struct Step {
        int style, slot, id, next, prev;
    };
    const Step steps[] = {
        {STYLE_DEFAULT, SLOT_HELM, EQUIPMENT_NONE, 119, -1}, // "Nothing" starts a path
        {STYLE_DEFAULT, SLOT_HELM, 119, 103, -1},            // first of its path
        {STYLE_DEFAULT, SLOT_HELM, 103, 104, 119},
        {STYLE_DEFAULT, SLOT_HELM, 113, -1, 111},                               // last of its path
        {STYLE_DEFAULT, SLOT_HELM, 165, -1, -1},                                // not in the path
        {STYLE_MURMILLO, SLOT_SHIELD_HAND, EQUIPMENT_NONE, EQUIPMENT_NONE, -1}, // empty path
        {STYLE_THRAEX, SLOT_WEAPON_HAND, 165, 163, 132},
        {4, SLOT_HELM, 103, -1, -1}, // style out of range
        {-1, SLOT_HELM, 103, -1, -1},
        {STYLE_DEFAULT, 14, 103, -1, -1}, // slot out of range
        {STYLE_DEFAULT, -1, 103, -1, -1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m.getNextInStream(s.style, s.slot, s.id), s.next)
            << s.style << "/" << s.slot << "/" << s.id;
        EXPECT_EQ(m.getPrevInStream(s.style, s.slot, s.id), s.prev)
            << s.style << "/" << s.slot << "/" << s.id;
    }

    struct Progress {
        int style, slot, id;
        float expected;
    };
    const Progress progress[] = {
        {STYLE_DEFAULT, SLOT_HELM, 113, 1.0f},
        {STYLE_DEFAULT, SLOT_HELM, 119, 1.0f / 18.0f},
        {STYLE_DEFAULT, SLOT_HELM, 103, 2.0f / 18.0f},
        {STYLE_DEFAULT, SLOT_ALTERNATE, 126, 1.0f},
        {STYLE_RETIARIUS, SLOT_ALTERNATE, 126, 1.0f},
        {STYLE_THRAEX, SLOT_WEAPON_HAND, 132, 0.5f},
        {STYLE_DEFAULT, SLOT_HELM, EQUIPMENT_NONE, 0.0f},
        {STYLE_MURMILLO, SLOT_SHIELD_HAND, 69, 0.0f},
        {STYLE_DEFAULT, 14, 103, 0.0f},
    };
    for (const Progress& p : progress)
        EXPECT_NEAR(m.getProgressInStream(p.style, p.slot, p.id), p.expected, 1e-5f) << p.id;

    testing::internal::CaptureStdout();
    EXPECT_EQ(m.getProgressInStream(STYLE_DEFAULT, SLOT_HELM, 165), 0.0f);
    EXPECT_EQ(m.getProgressInStream(4, SLOT_HELM, 103), 0.0f);
    EXPECT_EQ(m.getProgressInStream(-1, SLOT_HELM, 103), 0.0f);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(
        log.find(" EquipmentManager::getProgressInStream() ERROR: did not find equipment 165 Gladius in "
                 "upgrade path: Stream:DEFAULT SlotID=Helm upgradePath size:18\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find(" EquipmentManager::getProgressInStream() ERROR: streamID out of bounds: 4\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("streamID out of bounds: -1\n"), std::string::npos) << log;
}

TEST_F(Gear, SlotAndStateNames) {
    const std::pair<int, const char*> slots[] = {{SLOT_HELM, "Helm"},
                                                 {SLOT_SHIELD_HAND, "Shield Hand"},
                                                 {SLOT_ANY, "Any"},
                                                 {SLOT_NONE, "Not Set (-1)"},
                                                 {14, ""},
                                                 {-2, ""}};
    for (auto& [slot, name] : slots)
        EXPECT_EQ(equipmentSlotName(slot), name) << slot;
    EXPECT_EQ(gladiatorStateName(GLAD_STANDING), "Standing");
    EXPECT_EQ(gladiatorStateName(GLAD_THROWN), " I believe I can fly - being thrown!");
    EXPECT_EQ(gladiatorStateName(GLAD_BOSS_THROWING), "Boss throwing a dude.");
    EXPECT_EQ(gladiatorStateName(19), "UNKNOWN STATE: 19!");
    EXPECT_EQ(gladiatorStateName(-1), "UNKNOWN STATE: -1!");
}

TEST_F(Gear, IconSheetHoldsOneCellPerEnabledItem) {
    ASSERT_TRUE(al_init());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    testing::internal::CaptureStdout();
    equipmentManager.buildEquipmentIcons();
    std::string log = testing::internal::GetCapturedStdout();

    ALLEGRO_BITMAP* sheet = atlas.sheets[SHEET_EQUIPMENT].bmp;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(atlas.sheets[SHEET_EQUIPMENT].builtInCode);
    EXPECT_EQ(al_get_bitmap_width(sheet), 1024);
    for (int id = 0; id < MAX_EQUIPMENT; id++) {
        if (!equipment[id].enabled) {
            EXPECT_EQ(equipment[id].bmp, nullptr) << id;
            continue;
        }
        ASSERT_NE(equipment[id].bmp, nullptr) << id;
        EXPECT_EQ(al_get_parent_bitmap(equipment[id].bmp), sheet);
        EXPECT_EQ(al_get_bitmap_x(equipment[id].bmp), 64 * (id % 16)) << id;
        EXPECT_EQ(al_get_bitmap_y(equipment[id].bmp), 64 * (id / 16)) << id;
        EXPECT_EQ(al_get_bitmap_width(equipment[id].bmp), 64);
    }
    // "Nothing" has no sprite at all.
    EXPECT_NE(
        log.find("Error: couldnt draw equipment: 38  Nothing   dir:0  animationID:0 frame:0 layer:-1 WAS OUT "
                 "OF BOUNDS!\n"),
        std::string::npos)
        << log;

    // A rebuild replaces the sheet; cleanup drops the icons and the paths.
    equipmentManager.buildEquipmentIcons();
    EXPECT_NE(equipment[165].bmp, nullptr);
    testing::internal::CaptureStdout();
    equipmentManager.cleanup();
    log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "EquipmentManager::cleanup() equipment bitmaps...\ncleanup upgradePaths[][]...\n done\n ");
    for (const Equipment& e : equipment)
        EXPECT_EQ(e.bmp, nullptr);
    EXPECT_TRUE(equipmentManager.upgradePaths[STYLE_DEFAULT][SLOT_HELM].empty());
    EXPECT_EQ(equipmentManager.listWeapons.size(), 13u);

    al_destroy_bitmap(atlas.sheets[SHEET_EQUIPMENT].bmp);
    atlas.sheets[SHEET_EQUIPMENT].bmp = nullptr;
    // The next game's set-up fills the paths again.
    int before = noneInstance;
    equipmentManager.setup();
    EXPECT_NE(noneInstance, before);
    EXPECT_EQ(equipmentManager.upgradePaths[STYLE_DEFAULT][SLOT_HELM].size(), 18u);
    EXPECT_EQ(gearChecksum(), 0x16c9ff24ef440c85ULL);
}
