/*
 * Keeps the table of gear kinds, the fixed pool of gear pieces and the per-style upgrade paths,
 * and paints the gear icons. A piece is an index into the pool whose equipmentID points into the
 * table, so set-up must fill the table before pieces are taken from it. Putting gear on or off
 * goes through the gladiator, while this code keeps the pool entries and their links in step. The
 * icons are cut out of one shared sheet and need both the filled table and the loaded atlas
 * sprites.
 */
#include "combat/Equipment.h"

#include <algorithm>
#include <iostream>

#include "combat/EquipmentTable.h"
#include "combat/Gladiator.h"
#include "gfx/Atlas.h"

// Indexed by FightingStyle, so the order must follow that enum.
const char* const fightingStyleNames[FIGHTING_STYLE_COUNT] = {"DEFAULT", "RETIARIUS", "THRAEX", "MURMILLO"};

Equipment equipment[MAX_EQUIPMENT];
EquipmentInstance equipmentInstance[MAX_EQUIPMENT_INSTANCES];
int noneInstance = -1;
EquipmentManager equipmentManager;

namespace {
constexpr int ICON_SIZE = 64;
constexpr int ICON_SHEET_SIZE = 1024;

// Guards every index into upgradePaths and fightingStyleNames; styles may come in as any int.
bool isStyle(int style) {
    return style >= 0 && style < FIGHTING_STYLE_COUNT;
}

// The loose item's sprite, centred in the icon that is the current target.
void drawParticleIcon(Equipment& item) {
    // An id past the sprite table is as missing as an empty entry.
    ALLEGRO_BITMAP* sprite =
        item.particle >= 0 && item.particle < MAX_PARTICLE_TYPES ? atlas.particles[item.particle] : nullptr;
    if (!sprite) {
        std::cout << "ERROR: particle for " << item.name << " is null?\n";
        return;
    }
    // The recorded size stops at the icon's 64 pixels, but the sprite is drawn at full size and
    // clipped by the icon's edges. A sprite 20 wide starts at 32 - 10 = 22; one 100 wide starts at
    // -18 and loses 18 pixels on each side.
    item.iconW = std::min(ICON_SIZE, al_get_bitmap_width(sprite));
    item.iconH = std::min(ICON_SIZE, al_get_bitmap_height(sprite));
    al_draw_bitmap(sprite, static_cast<float>(ICON_SIZE / 2 - al_get_bitmap_width(sprite) / 2),
                   static_cast<float>(ICON_SIZE / 2 - al_get_bitmap_height(sprite) / 2), 0);
}

// The worn layer as the gladiator shows it standing, facing down, centred in
// the icon that is the current target; false when the frame table lacks it.
bool drawLayerIcon(Equipment& item, int layer) {
    // Only the first frame of the standing animation is used. Both early returns come before the
    // icon size is written, so an item without a picture keeps the 0 it was reset to.
    const AnimFrame2& cell = atlas.gladiatorAnims[DIR_DOWN][ANIM_STAND].frames[0][layer];
    if (!cell.loaded) return false;
    // A cell whose sheet failed to load has nothing to cut its picture from.
    if (cell.sheet < 0 || cell.sheet >= MAX_SHEETS || !atlas.sheets[cell.sheet].bmp) return false;
    const BBox& src = cell.srcBox;
    item.iconW = std::min(ICON_SIZE, static_cast<int>(src.w));
    item.iconH = std::min(ICON_SIZE, static_cast<int>(src.h));
    al_draw_bitmap_region(atlas.sheets[cell.sheet].bmp, static_cast<float>(src.x1),
                          static_cast<float>(src.y1), static_cast<float>(src.w), static_cast<float>(src.h),
                          static_cast<float>(ICON_SIZE / 2 - src.w / 2),
                          static_cast<float>(ICON_SIZE / 2 - src.h / 2), 0);
    return true;
}
} // namespace

// Takes the lowest free index, so the index of a freed piece is soon handed out again; nobody may
// keep an index after freeing it. Durability is copied from the table, which must be filled by
// then. The new piece has no wearer yet.
int newEquipmentInstance(int equipmentID) {
    // An id outside the table would make every later lookup of the piece read past it.
    if (!isEquipmentId(equipmentID)) return -1;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; i++) {
        EquipmentInstance& piece = equipmentInstance[i];
        if (piece.inUse) continue;
        piece.equipmentID = equipmentID;
        piece.inUse = true;
        piece.durability = equipment[equipmentID].durability;
        piece.gladiatorID = -1;
        return i;
    }
    return -1;
}

// The wearer lets go while the entry is still marked in use; only then are the links cut and the
// entry opened for reuse. A wearer that is missing or inactive is not called. Freeing a piece
// twice changes nothing more, since the first call already cleared the wearer.
int freeEquipmentInstance(int instance) {
    if (!isEquipmentInstance(instance) || instance == noneInstance) return instance;
    EquipmentInstance& piece = equipmentInstance[instance];
    int wearer = piece.gladiatorID;
    if (isGladiatorId(wearer) && gladiators[wearer] && gladiators[wearer]->active)
        gladiators[wearer]->unequip(instance);
    piece.gladiatorID = -1;
    piece.owner = -1;
    piece.inUse = false;
    return instance;
}

// Expects a real gladiator id: -1 is the mark of an unworn piece, so passing it would free all
// loose gear in the pool.
void releaseInstancesOfGladiator(int gladiatorID) {
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; i++) {
        EquipmentInstance& piece = equipmentInstance[i];
        if (piece.gladiatorID != gladiatorID) continue;
        // The shared empty-slot piece and entries already free only lose their link; the former
        // must stay in the pool because every empty slot refers to it.
        if (piece.inUse && i != noneInstance)
            freeEquipmentInstance(i);
        else
            piece.gladiatorID = -1;
    }
}

// Any negative forcedSlot leaves the choice to the gladiator. A refusal is only logged and the
// piece stays in the pool, so a caller that must know the outcome has to look at the gladiator's
// slots, as equipNewPiece does.
void assignInstanceToGladiator(int instance, int gladiatorId, int forcedSlot) {
    if (!isEquipmentInstance(instance) || !isGladiatorId(gladiatorId)) return;
    Gladiator* gladiator = gladiators[gladiatorId];
    if (!gladiator || !gladiator->active) return;
    int id = equipmentInstance[instance].equipmentID;
    bool fits = forcedSlot <= -1 ? gladiator->canEquip(id) : gladiator->canEquip(id, forcedSlot);
    if (!fits) {
        std::cout << "couldnt assignInstanceToGladiator() instance: " << instance;
        if (forcedSlot > -1) std::cout << "  forcedSlot=" << forcedSlot;
        std::cout << " because canEquip failed.\n";
        return;
    }
    if (forcedSlot <= -1)
        gladiator->equip(instance);
    else
        gladiator->equip(instance, forcedSlot);
}

bool equipNewPiece(int gladiatorId, int equipmentId, int slot) {
    const int instance = newEquipmentInstance(equipmentId);
    if (instance < 0) return false;
    assignInstanceToGladiator(instance, gladiatorId, slot);
    // The assignment reports nothing, so success is read from the slots themselves. With a bad
    // gladiator id the pointer is null, the loop never runs and the piece is freed again.
    const Gladiator* gladiator = isGladiatorId(gladiatorId) ? gladiators[gladiatorId] : nullptr;
    bool worn = false;
    for (int s = 0; gladiator && s < MAX_SLOTS && !worn; ++s)
        worn = gladiator->equipmentSlots[s] == instance;
    if (!worn) freeEquipmentInstance(instance);
    return worn;
}

void unequipGladiatorsOf(int owner) {
    for (Gladiator* gladiator : gladiators)
        if (gladiator && gladiator->owner == owner) gladiator->unequipAll();
}

// The names stand in EquipmentSlot order: slot 7, SLOT_BOTH_HANDS, gives "Both Hands".
std::string equipmentSlotName(int slot) {
    static const char* const names[MAX_SLOTS] = {
        "Helm",       "Right Arm", "Left Arm",  "Right Leg",  "Left Leg",  "Weapon Hand", "Shield Hand",
        "Both Hands", "Feet",      "Alternate", "Torso High", "Torso Mid", "Torso Low",   "Any"};
    if (slot == SLOT_NONE) return "Not Set (-1)";
    if (!isEquipmentSlot(slot)) return "";
    return names[slot];
}

std::string gladiatorStateName(int state) {
    static const char* const names[] = {"Standing",
                                        "Attack Idle",
                                        "Walking",
                                        "Running",
                                        "Attacking",
                                        "Defending",
                                        "Rolling",
                                        "Stumble",
                                        "Dying",
                                        "Dead",
                                        "Surrender",
                                        "Victory",
                                        "GLAD_THROWING",
                                        "GLAD_PICK_UP",
                                        "GLAD_THROWING_NET",
                                        "Lion chewing a dude.",
                                        " I believe I can fly - being thrown!",
                                        "here fishy fishy.",
                                        "Boss throwing a dude."};
    // Counted from the array, so a name added at the end is reachable at once. With these 19
    // names, 18 is the last valid state and 19 gives "UNKNOWN STATE: 19!".
    constexpr int count = sizeof(names) / sizeof(names[0]);
    if (state < 0 || state >= count) return "UNKNOWN STATE: " + std::to_string(state) + "!";
    return names[state];
}

bool EquipmentManager::setup() {
    for (Equipment& item : equipment)
        item.bmp = nullptr;

    // The row number is the equipment id, so the order of the rows must not change: pieces and
    // upgrade paths refer to gear by that number.
    for (int id = 0; id < MAX_EQUIPMENT; id++) {
        const EquipmentRecord& row = equipmentTable[id];
        Equipment& item = equipment[id];
        item.enabled = row.enabled;
        item.soundMaterial = row.soundMaterial;
        item.name = row.name;
        item.desc = row.desc;
        for (int k = 0; k < 4; k++) {
            item.layers[k] = row.layers[k];
            item.altLayers[k] = row.altLayers[k];
        }
        item.hitPoly = row.hitPoly;
        item.potency = row.potency;
        item.defense = row.defense;
        item.durability = row.durability;
        item.price = row.price;
        item.material = row.material;
        item.reach = row.reach;
        item.weight = row.weight;
        item.particle = row.particle;
        item.shadowParticle = row.shadowParticle;
        item.altHitPoly = row.altHitPoly;
        item.altWeaponClass = row.altWeaponClass;
        item.type = row.type;
        for (int k = 0; k < 2; k++) {
            item.slots[k] = row.slots[k];
            item.choiceSlots[k] = row.choiceSlots[k];
        }
        item.weaponClass = row.weaponClass;
    }

    listWeapons = listWeaponsTable;
    listHelms = listHelmsTable;
    listChestArmour = listChestArmourTable;
    listGreaves = listGreavesTable;
    listPauldrons = listPauldronsTable;
    listShields = listShieldsTable;
    listSkirts = listSkirtsTable;

    // The empty-slot piece outlives a game (the pool is kept), so a new game
    // takes it over instead of leaving the old one stranded in the pool.
    const bool stillHeld = isEquipmentInstance(noneInstance) && equipmentInstance[noneInstance].inUse &&
                           equipmentInstance[noneInstance].equipmentID == EQUIPMENT_NONE;
    // Must follow the table loop, because the new piece copies its durability from there. The
    // index is kept twice, in the manager and in the global that the free functions compare
    // against, and the two must stay equal.
    if (!stillHeld) noneInstance = newEquipmentInstance(EQUIPMENT_NONE);
    ::noneInstance = noneInstance;

    // Filled afresh: a set-up without a clean-up before it must not lengthen the paths.
    for (auto& style : upgradePaths)
        for (std::vector<int>& path : style)
            path.clear();
    // Ids are appended in table order, and that order is the upgrade order the stream methods
    // walk. Two records for the same style and slot join into one longer path.
    for (const UpgradePathRecord& path : upgradePathTable)
        for (int id : path.ids)
            upgradePaths[path.style][path.slot].push_back(id);
    // False means the pool had no free entry for the empty-slot piece.
    return noneInstance != -1;
}

// Changes the drawing target while it works, so it needs a current Allegro display or target to
// return to. If the sheet cannot be created, all items are left without an icon.
void EquipmentManager::buildEquipmentIcons() {
    // A second new game without an atlas reset between would otherwise lose
    // the old sheet; its icons are sub-bitmaps and must go first.
    for (Equipment& item : equipment) {
        if (item.bmp) al_destroy_bitmap(item.bmp);
        item.bmp = nullptr;
        item.iconW = item.iconH = 0;
    }
    AtlasSheet& sheet = atlas.sheets[SHEET_EQUIPMENT];
    if (sheet.bmp) al_destroy_bitmap(sheet.bmp);

    sheet.bmp = al_create_bitmap(ICON_SHEET_SIZE, ICON_SHEET_SIZE);
    if (!sheet.bmp) {
        std::cout
            << "ERROR: EquipmentManager::buildEquipmentIcons() FAILED atlas.sheets[SHEET_EQUIPMENT].bmp="
            << static_cast<void*>(sheet.bmp) << "\n";
        return;
    }
    sheet.builtInCode = true;
    std::cout << "EquipmentManager::buildEquipmentIcons() - atlas.sheets[SHEET_EQUIPMENT].bmp="
              << static_cast<void*>(sheet.bmp);

    ALLEGRO_BITMAP* previousTarget = al_get_target_bitmap();
    al_set_target_bitmap(sheet.bmp);
    // A new bitmap's contents are undefined, so the sheet is cleared to transparent before
    // anything is drawn on it.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));

    // 1024 / 64 gives 16 columns. Id 38 lands in column 6, row 2, at pixel 384, 128; the 183 ids
    // take 12 of the 16 rows. Disabled items leave their cell blank, so an icon's place depends on
    // the id alone.
    const int columns = al_get_bitmap_width(sheet.bmp) / ICON_SIZE;
    for (int id = 0; id < MAX_EQUIPMENT; id++) {
        Equipment& item = equipment[id];
        if (!item.enabled) continue;
        // A sub-bitmap shares its parent's pixels, so drawing into the icon fills the sheet too.
        item.bmp = al_create_sub_bitmap(sheet.bmp, ICON_SIZE * (id % columns), ICON_SIZE * (id / columns),
                                        ICON_SIZE, ICON_SIZE);
        if (!item.bmp) {
            std::cout << " ERROR: could not create sub bitmaps::: equipment[EquipmentID].bmp="
                      << static_cast<void*>(item.bmp) << "  EquipmentID=" << id << " (" << item.name << ")\n";
            continue;
        }
        al_set_target_bitmap(item.bmp);
        // Gear with a loose-item sprite shows that; the worn layer is used only when no particle
        // is set.
        if (item.particle != -1) {
            drawParticleIcon(item);
            continue;
        }
        // Only the first layer is pictured. Layer 0 is refused just like the unset -1.
        int layer = item.layers[0];
        if (layer < 1 || layer >= MAX_LAYERS) {
            std::cout << "Error: couldnt draw equipment: " << id << "  " << item.name << "   dir:" << 0
                      << "  animationID:" << 0 << " frame:" << 0 << " layer:" << layer
                      << " WAS OUT OF BOUNDS!\n";
            continue;
        }
        if (!drawLayerIcon(item, layer)) {
            std::cout << "Error: couldnt draw equipment: " << item.name << "   dir:" << 0
                      << "  animationID:" << 0 << " frame:" << 0 << " layer:" << layer << " WAS NOT SET?\n";
        }
    }
    // Without this, later drawing would land in the last icon.
    al_set_target_bitmap(previousTarget);
}

// The icons share the sheet's pixels, so this has to run before the sheet itself is destroyed.
// Until the next set-up the paths are empty and progress reads 0.
void EquipmentManager::cleanup() {
    std::cout << "EquipmentManager::cleanup() equipment bitmaps...\n";
    for (Equipment& item : equipment) {
        if (item.bmp) al_destroy_bitmap(item.bmp);
        item.bmp = nullptr;
    }
    std::cout << "cleanup upgradePaths[][]...\n ";
    for (auto& style : upgradePaths)
        for (std::vector<int>& path : style)
            path.clear();
    std::cout << "done\n ";
}

// Walks from the end; the test-then-decrement lets the unsigned index reach 0 without wrapping. In
// a path 5, 9, 12 the id 12 gives 9, while 5 and an unknown id both give -1.
int EquipmentManager::getPrevInStream(int fightingStyle, int slot, int equipmentId) {
    if (!isStyle(fightingStyle) || !isEquipmentSlot(slot)) return -1;
    const std::vector<int>& path = upgradePaths[fightingStyle][slot];
    for (size_t i = path.size(); i-- > 0;)
        if (path[i] == equipmentId) return i == 0 ? -1 : path[i - 1];
    return -1;
}

// An empty slot leads to the first piece of the path, or stays EQUIPMENT_NONE when there is no
// path. In 5, 9, 12 the id 9 gives 12; the last id and an unknown one give -1, so callers cannot
// tell those two apart.
int EquipmentManager::getNextInStream(int fightingStyle, int slot, int equipmentId) {
    if (!isStyle(fightingStyle) || !isEquipmentSlot(slot)) return -1;
    const std::vector<int>& path = upgradePaths[fightingStyle][slot];
    if (equipmentId == EQUIPMENT_NONE) return path.empty() ? EQUIPMENT_NONE : path.front();
    for (size_t i = 0; i < path.size(); i++)
        if (path[i] == equipmentId) return i + 1 < path.size() ? path[i + 1] : -1;
    return -1;
}

float EquipmentManager::getProgressInStream(int fightingStyle, int slot, int equipmentId) {
    if (!isStyle(fightingStyle)) {
        std::cout << " EquipmentManager::getProgressInStream() ERROR: streamID out of bounds: "
                  << fightingStyle << "\n";
        return 0.0f;
    }
    if (!isEquipmentSlot(slot)) return 0.0f;
    const std::vector<int>& path = upgradePaths[fightingStyle][slot];
    if (equipmentId == EQUIPMENT_NONE || path.empty()) return 0.0f;
    // Four entries give steps of 0.25, so the third reads 0.75. The sum is built by repeated float
    // addition, so the last entry may miss 1 by a rounding error; do not test it for equality.
    const float step = static_cast<float>(1.0 / static_cast<double>(path.size()));
    float progress = step;
    for (int id : path) {
        if (id == equipmentId) return progress;
        progress += step;
    }
    // Reached only when the path has entries but lacks the id. The id is checked before its name
    // is looked up, since it may lie outside the table.
    std::cout << " EquipmentManager::getProgressInStream() ERROR: did not find equipment " << equipmentId
              << " " << (isEquipmentId(equipmentId) ? equipment[equipmentId].name : std::string())
              << " in upgrade path: Stream:" << fightingStyleNames[fightingStyle]
              << " SlotID=" << equipmentSlotName(slot) << " upgradePath size:" << path.size() << "\n";
    return 0.0f;
}
