/*
 * Holds the gear table, the pool of pieces, the upgrade paths and the icon sheet to exact results.
 * One checksum covers the table with its paths and lists, while separate checks name single values
 * so that a failure can be read. Table, pool and atlas are global: the icon tests empty the paths
 * through cleanup() and therefore call setup() again and destroy the bitmaps they made before they
 * end.
 */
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
    // The four bytes go in as they lie in memory, so the pinned checksum belongs to a
    // little-endian machine.
    void add(int32_t v) {
        unsigned char bytes[4];
        std::memcpy(bytes, &v, 4);
        for (unsigned char b : bytes)
            mix(b);
    }
    void add(const std::string& s) {
        for (unsigned char c : s)
            mix(c);
        // The closing zero marks where a string ends. Without it "ab" followed by "c" would give
        // the same bytes as "a" followed by "bc", and text could move between name and description
        // unnoticed.
        mix(0);
    }
    uint64_t hash = 0xcbf29ce484222325ULL;

  private:
    void mix(unsigned char b) {
        // The byte is mixed in before the multiplication, which is what makes this FNV-1a and not
        // FNV-1. The product wraps at 64 bits, which is well defined for unsigned numbers.
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
};

// The order of the calls is part of the result: adding, dropping or swapping a field changes the
// checksum even if the table is the same. The icon bitmaps are left out, so building or dropping
// icons does not affect it.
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
        // Reach and weight lose their fraction here, so a change from 40.0 to 40.5 would not show
        // in the checksum.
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
            // The size goes in ahead of the ids, so moving an id from the end of one path to the
            // start of the next changes the checksum although the sequence of ids stays the same.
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

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Gear : public CombatTest {};
} // namespace

TEST_F(Gear, TableAndPathsMatchTheBalanceSheet) {
    // A mismatch says only that something changed, not where. The counts below and the spot checks
    // in the next test help to narrow it down.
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
    // Items 100 and 101 name the same two hands in opposite order and differ by one in defense, so
    // mixing them up would be caught here.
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
    // The gladius lists its hands as choices, unlike the two items above, which list them in
    // slots.
    EXPECT_EQ(gladius.choiceSlots[0], SLOT_WEAPON_HAND);
    EXPECT_EQ(gladius.choiceSlots[1], SLOT_SHIELD_HAND);
    EXPECT_EQ(gladius.weaponClass, 1);
    EXPECT_EQ(gladius.altWeaponClass, 2);
    EXPECT_EQ(gladius.altHitPoly, 14);
    EXPECT_FLOAT_EQ(gladius.reach, 40.0f);
    EXPECT_EQ(gladius.soundMaterial, 19);

    // "Nothing" is a real, enabled entry with no reach, no weight and no layer, so an empty slot
    // can refer to it like any other item.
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
    // A disabled entry can still carry a type, so the type alone does not tell whether an item is
    // in use.
    EXPECT_FALSE(equipment[145].enabled);
    // The trailing space belongs to the expected name.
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
    // The ids are one below the table, one past its end and far outside; each is answered with -1
    // and not with a piece.
    for (int id : {-1, MAX_EQUIPMENT, 100000})
        EXPECT_EQ(newEquipmentInstance(id), -1) << id;

    int first = piece(165);
    EXPECT_TRUE(equipmentInstance[first].inUse);
    EXPECT_EQ(equipmentInstance[first].equipmentID, 165);
    EXPECT_EQ(equipmentInstance[first].durability, 5000);
    EXPECT_EQ(equipmentInstance[first].gladiatorID, -1);
    EXPECT_EQ(equipmentInstance[first].owner, -1);

    // Freeing returns the index it was given, and it does so for refused indices too, so the
    // return value does not tell whether anything was freed.
    EXPECT_EQ(freeEquipmentInstance(first), first);
    EXPECT_FALSE(equipmentInstance[first].inUse);
    // A freed entry keeps its stale id and is the next one handed out.
    EXPECT_EQ(equipmentInstance[first].equipmentID, 165);
    EXPECT_EQ(piece(69), first);
    EXPECT_EQ(equipmentInstance[first].owner, -1);

    // The empty-slot piece is refused like an index out of range. Empty slots refer to it, so it
    // must stay in use and keep its id.
    for (int bad : {-1, MAX_EQUIPMENT_INSTANCES, noneInstance})
        EXPECT_EQ(freeEquipmentInstance(bad), bad);
    EXPECT_TRUE(equipmentInstance[noneInstance].inUse);
    EXPECT_EQ(equipmentInstance[noneInstance].equipmentID, EQUIPMENT_NONE);
}

TEST_F(Gear, AFullPoolRefusesAndAssigningTheRefusalDoesNothing) {
    // Each success takes one entry, so the loop ends when the pool is used up. The empty-slot
    // piece is among those in use, which is why the count reaches the full size of the pool.
    while (newEquipmentInstance(165) != -1) {
    }
    EXPECT_EQ(inUseCount(), MAX_EQUIPMENT_INSTANCES);
    EXPECT_EQ(newEquipmentInstance(165), -1);

    equipmentInstance[0].inUse = true;
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 1);
    ASSERT_GE(id, 0);
    // A caller may pass the result of newEquipmentInstance() straight on: -1 as the instance
    // changes nothing.
    assignInstanceToGladiator(-1, id, -1);
    // The gladiator was created while the pool was full, so there was no piece to put in its hand
    // either.
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
}

TEST_F(Gear, FreeingAWornPieceTakesItOffAnActiveWearerOnly) {
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 0);
    ASSERT_GE(id, 0);
    int sword = piece(165);
    assignInstanceToGladiator(sword, id, -1);
    ASSERT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), sword);
    freeEquipmentInstance(sword);
    // Both the slot and the weapon id derived from it must be cleared, or the fighter would go on
    // striking with a piece that is back in the pool.
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_WEAPON_HAND), noneInstance);
    EXPECT_EQ(gladiators[id]->primaryWeaponID, EQUIPMENT_NONE);

    // An inactive wearer keeps its slot; only the entry is reset.
    int helm = piece(103);
    assignInstanceToGladiator(helm, id, -1);
    // From here on the wearer is inactive, so freeing resets the pool entry but does not touch the
    // gladiator.
    gladiators[id]->active = false;
    freeEquipmentInstance(helm);
    EXPECT_EQ(gladiators[id]->getInstanceInSlot(SLOT_HELM), helm);
    EXPECT_FALSE(equipmentInstance[helm].inUse);
    EXPECT_EQ(equipmentInstance[helm].gladiatorID, -1);
    // The slot still names the freed helm, an entry that may be handed out again, so the test
    // empties it by hand.
    gladiators[id]->equipmentSlots[SLOT_HELM] = noneInstance;
}

TEST_F(Gear, AssignRefusesBadIndicesAndLogsAFailedFit) {
    int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 0);
    ASSERT_GE(id, 0);
    int sword = piece(165);
    // id + 1 is a valid index with no gladiator created for it, so this covers an unused place as
    // well as both ends of the range.
    for (int gladiatorId : {-1, MAX_GLADIATORS, id + 1})
        assignInstanceToGladiator(sword, gladiatorId, -1);
    assignInstanceToGladiator(MAX_EQUIPMENT_INSTANCES, id, -1);
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, -1);

    int shield = piece(69);
    // The first shield occupies the hand, so the second finds no room, whether the slot is forced
    // or left open with -1.
    assignInstanceToGladiator(shield, id, SLOT_SHIELD_HAND);
    int second = piece(70);
    testing::internal::CaptureStdout();
    assignInstanceToGladiator(second, id, SLOT_SHIELD_HAND);
    assignInstanceToGladiator(second, id, -1);
    std::string log = testing::internal::GetCapturedStdout();
    // The number 6 is the value of SLOT_SHIELD_HAND. The forced call names its slot in the log and
    // the open one does not, so the two messages can be told apart.
    EXPECT_NE(log.find("couldnt assignInstanceToGladiator() instance: " + std::to_string(second) +
                       "  forcedSlot=6 because canEquip failed.\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("couldnt assignInstanceToGladiator() instance: " + std::to_string(second) +
                       " because canEquip failed.\n"),
              std::string::npos)
        << log;
    // A refused piece is not given back by itself: it stays in use without a wearer until someone
    // frees it.
    EXPECT_TRUE(equipmentInstance[second].inUse);
    EXPECT_EQ(equipmentInstance[second].gladiatorID, -1);
}

TEST_F(Gear, UpgradePathQueries) {
    EquipmentManager& m = equipmentManager;
    struct Step {
        int style, slot, id, next, prev;
    };
    // The two directions are not mirror images: the step after "Nothing" is 119, but the step
    // before 119 is -1. In an empty path the step after "Nothing" is "Nothing" itself, while
    // unknown ids and indices out of range give -1 both ways.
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
    // Progress is the place in the path, counted from one, over its length. The default helm path
    // has 18 entries, so 119 in first place gives 1/18, 103 in second 2/18 and 113 in last 1.
    // "Nothing", an empty path and a slot out of range give 0.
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
    // An id missing from the path and a style out of range also give 0, the same as no progress at
    // all; only the log tells these cases apart.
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
    // SLOT_NONE has a text of its own, while other numbers without a slot give an empty string.
    // States differ: an unknown one gives a text with its number in it.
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
    // Memory bitmaps need no display, so the sheet can be built without opening a window.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    testing::internal::CaptureStdout();
    equipmentManager.buildEquipmentIcons();
    std::string log = testing::internal::GetCapturedStdout();

    ALLEGRO_BITMAP* sheet = atlas.sheets[SHEET_EQUIPMENT].bmp;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(atlas.sheets[SHEET_EQUIPMENT].builtInCode);
    // 1024 pixels hold 16 cells of 64 in a row.
    EXPECT_EQ(al_get_bitmap_width(sheet), 1024);
    for (int id = 0; id < MAX_EQUIPMENT; id++) {
        if (!equipment[id].enabled) {
            EXPECT_EQ(equipment[id].bmp, nullptr) << id;
            continue;
        }
        ASSERT_NE(equipment[id].bmp, nullptr) << id;
        // An icon is a view into the sheet and not a copy, so it must not be used after the sheet
        // is destroyed.
        EXPECT_EQ(al_get_parent_bitmap(equipment[id].bmp), sheet);
        // The cell follows from the id alone: 165 is column 5 of row 10, so it starts at (320,
        // 640). Disabled items leave their cells unused and do not shift the rest.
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
    // cleanup() empties the paths but leaves the category lists filled.
    EXPECT_EQ(equipmentManager.listWeapons.size(), 13u);

    // The icons are already gone at this point, so no view into the sheet is left when it is
    // destroyed. Clearing the pointer keeps a later build from finding a dead bitmap.
    al_destroy_bitmap(atlas.sheets[SHEET_EQUIPMENT].bmp);
    atlas.sheets[SHEET_EQUIPMENT].bmp = nullptr;
    // The next game's set-up fills the paths again and keeps the empty-slot
    // piece it holds; a second set-up writes the same, the pool untouched.
    int before = noneInstance;
    for (int round = 0; round < 2; round++) {
        // The count is taken before each set-up, so a set-up that claimed another empty-slot piece
        // would show up as one entry more.
        const int taken = inUseCount();
        equipmentManager.setup();
        EXPECT_EQ(noneInstance, before);
        EXPECT_EQ(inUseCount(), taken);
        EXPECT_EQ(equipmentManager.upgradePaths[STYLE_DEFAULT][SLOT_HELM].size(), 18u);
        EXPECT_EQ(gearChecksum(), 0x16c9ff24ef440c85ULL);
    }
}

namespace {
// Clearing works on the current target, so the previous one is remembered and put back; callers
// can make bitmaps without losing theirs. The caller owns the result and must destroy it.
ALLEGRO_BITMAP* filled(int w, int h, ALLEGRO_COLOR colour) {
    ALLEGRO_BITMAP* bmp = al_create_bitmap(w, h);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(bmp);
    al_clear_to_color(colour);
    al_set_target_bitmap(old);
    return bmp;
}
// Compares all four channels exactly, with no tolerance, so it relies on bitmaps that store eight
// bits per channel.
bool isColour(ALLEGRO_BITMAP* bmp, int x, int y, unsigned char r, unsigned char g, unsigned char b,
              unsigned char a) {
    unsigned char pr, pg, pb, pa;
    al_unmap_rgba(al_get_pixel(bmp, x, y), &pr, &pg, &pb, &pa);
    return pr == r && pg == g && pb == b && pa == a;
}
// The first enabled item drawn from the given source: a particle sprite, or
// (particle -1) a worn layer.
int firstEnabled(bool withParticle) {
    for (int id = 0; id < MAX_EQUIPMENT; id++) {
        const Equipment& e = equipment[id];
        if (!e.enabled) continue;
        if (withParticle && e.particle >= 0 && e.particle < MAX_PARTICLE_TYPES) return id;
        // Layer 0 and layers past the end are passed over, so the layer returned by this search
        // can be used as an index into the frame slots.
        if (!withParticle && e.particle == -1 && e.layers[0] >= 1 && e.layers[0] < MAX_LAYERS) return id;
    }
    return -1;
}
} // namespace

TEST_F(Gear, IconsAreDrawnFromTheSpriteOrTheWornLayer) {
    ASSERT_TRUE(al_init());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const int oldFormat = al_get_new_bitmap_format();
    // Eight bits per channel let the colours come back exactly as written. The old format is kept,
    // because the setting applies to later bitmaps too.
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888);
    int loose = firstEnabled(true), worn = firstEnabled(false);
    ASSERT_GE(loose, 0);
    ASSERT_GE(worn, 0);
    const int sprite = equipment[loose].particle, layer = equipment[worn].layers[0];

    // A 20 x 10 red sprite, and a sheet holding a 30 x 14 blue piece at (100, 40).
    atlas.particles[sprite] = filled(20, 10, al_map_rgba(255, 0, 0, 255));
    ALLEGRO_BITMAP* sheet = filled(256, 256, al_map_rgba(0, 0, 0, 0));
    // Clearing through a sub-bitmap fills just its rectangle and leaves the rest of the sheet
    // transparent, which later shows whether only the piece was copied.
    ALLEGRO_BITMAP* piece = al_create_sub_bitmap(sheet, 100, 40, 30, 14);
    al_set_target_bitmap(piece);
    al_clear_to_color(al_map_rgba(0, 0, 255, 255));
    // The piece is still the target, so it is released before it is destroyed.
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(piece);
    atlas.sheets[SHEET_GLADIATOR_EQUIPMENT].bmp = sheet;
    // This one cell, facing down, standing, frame 0, is the source of the worn item's icon; the
    // log lines below give the same place as direction 0, animation 0, frame 0.
    AnimFrame2& cell = atlas.gladiatorAnims[DIR_DOWN][ANIM_STAND].frames.slot(0, layer);
    cell.sheet = SHEET_GLADIATOR_EQUIPMENT;
    cell.srcBox.x1 = 100;
    cell.srcBox.y1 = 40;
    cell.srcBox.w = 30;
    cell.srcBox.h = 14;
    cell.loaded = true;
    // A separate small bitmap serves as the caller's target, so the check after the build can tell
    // whether it was put back.
    ALLEGRO_BITMAP* target = filled(8, 8, al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(target);

    testing::internal::CaptureStdout();
    equipmentManager.buildEquipmentIcons();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(al_get_target_bitmap(), target) << "the caller's target comes back";

    // Sprite centred: x 22..41, y 27..36.
    ALLEGRO_BITMAP* icon = equipment[loose].bmp;
    ASSERT_NE(icon, nullptr);
    // The left edge is (64 - 20) / 2 = 22 and the top (64 - 10) / 2 = 27; the last pixel is 19
    // further right and 9 further down. The two opposite corners must be red and the pixels just
    // outside them clear.
    EXPECT_TRUE(isColour(icon, 22, 27, 255, 0, 0, 255));
    EXPECT_TRUE(isColour(icon, 41, 36, 255, 0, 0, 255));
    EXPECT_TRUE(isColour(icon, 21, 27, 0, 0, 0, 0));
    EXPECT_TRUE(isColour(icon, 42, 37, 0, 0, 0, 0));
    EXPECT_EQ(log.find("ERROR: particle for " + equipment[loose].name + " is null?"), std::string::npos);

    // Layer piece centred: x 17..46, y 25..38; nothing from outside its rectangle.
    icon = equipment[worn].bmp;
    ASSERT_NE(icon, nullptr);
    // The same arithmetic for the 30 x 14 piece: (64 - 30) / 2 = 17 and (64 - 14) / 2 = 25, ending
    // at 46 and 38.
    EXPECT_TRUE(isColour(icon, 17, 25, 0, 0, 255, 255));
    EXPECT_TRUE(isColour(icon, 46, 38, 0, 0, 255, 255));
    EXPECT_TRUE(isColour(icon, 16, 25, 0, 0, 0, 0));
    EXPECT_TRUE(isColour(icon, 47, 39, 0, 0, 0, 0));
    EXPECT_EQ(log.find("Error: couldnt draw equipment: " + equipment[worn].name +
                       "   dir:0  animationID:0 frame:0 layer:" + std::to_string(layer) + " WAS NOT SET?\n"),
              std::string::npos);
    // Items whose art is missing say so and stay blank.
    int missing = -1;
    // The search leaves out items that share the prepared layer, because those do have art in this
    // test.
    for (int id = 0; id < MAX_EQUIPMENT && missing < 0; id++)
        if (equipment[id].enabled && equipment[id].particle == -1 && equipment[id].layers[0] >= 1 &&
            equipment[id].layers[0] != layer)
            missing = id;
    // If no such item exists the check is skipped and the test does not fail.
    if (missing >= 0) {
        EXPECT_NE(log.find("Error: couldnt draw equipment: " + equipment[missing].name +
                           "   dir:0  animationID:0 frame:0 layer:" +
                           std::to_string(equipment[missing].layers[0]) + " WAS NOT SET?\n"),
                  std::string::npos);
        EXPECT_TRUE(isColour(equipment[missing].bmp, 32, 32, 0, 0, 0, 0));
    }

    // A sprite gone, or a filed cell whose sheet never loaded: logged, no crash, blank.
    al_destroy_bitmap(atlas.particles[sprite]);
    atlas.particles[sprite] = nullptr;
    // Only the atlas loses the sheet here; the bitmap itself is still held in the local variable
    // and is destroyed at the end. The cell stays filed as loaded, so the build has to cope with a
    // missing sheet behind it.
    atlas.sheets[SHEET_GLADIATOR_EQUIPMENT].bmp = nullptr;
    testing::internal::CaptureStdout();
    equipmentManager.buildEquipmentIcons();
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ERROR: particle for " + equipment[loose].name + " is null?\n"), std::string::npos);
    EXPECT_NE(log.find("Error: couldnt draw equipment: " + equipment[worn].name +
                       "   dir:0  animationID:0 frame:0 layer:" + std::to_string(layer) + " WAS NOT SET?\n"),
              std::string::npos);
    // The centre was coloured in the first build, so a clear pixel shows that the rebuild started
    // from a blank sheet and kept nothing of the old icons.
    EXPECT_TRUE(isColour(equipment[loose].bmp, 32, 32, 0, 0, 0, 0));
    EXPECT_TRUE(isColour(equipment[worn].bmp, 32, 32, 0, 0, 0, 0));

    // The capture only keeps the clean-up's messages out of the test output; the text is thrown
    // away.
    testing::internal::CaptureStdout();
    equipmentManager.cleanup();
    testing::internal::GetCapturedStdout();
    // The target is released first, because it is destroyed on the next line.
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target);
    al_destroy_bitmap(sheet);
    al_destroy_bitmap(atlas.sheets[SHEET_EQUIPMENT].bmp);
    atlas.sheets[SHEET_EQUIPMENT].bmp = nullptr;
    // The prepared cell is removed from the global atlas, or a later test would find a frame that
    // points to a sheet no longer there.
    atlas.gladiatorAnims[DIR_DOWN][ANIM_STAND].frames.clear();
    al_set_new_bitmap_format(oldFormat);
    // cleanup() emptied the upgrade paths, so they are filled again for whatever runs next in this
    // process.
    equipmentManager.setup();
}
