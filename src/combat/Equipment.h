#pragma once
#include <allegro5/allegro.h>
#include <string>
#include <vector>

constexpr int MAX_EQUIPMENT = 183;
constexpr int MAX_EQUIPMENT_INSTANCES = 12800;
constexpr int MAX_SLOTS = 14;
constexpr int EQUIPMENT_NONE = 38;

enum EquipmentSlot {
    SLOT_NONE = -1,
    SLOT_HELM = 0,
    SLOT_RIGHT_ARM = 1,
    SLOT_LEFT_ARM = 2,
    SLOT_RIGHT_LEG = 3,
    SLOT_LEFT_LEG = 4,
    SLOT_WEAPON_HAND = 5,
    SLOT_SHIELD_HAND = 6,
    SLOT_BOTH_HANDS = 7,
    SLOT_FEET = 8,
    SLOT_ALTERNATE = 9,
    SLOT_TORSO_HIGH = 10,
    SLOT_TORSO_MID = 11,
    SLOT_TORSO_LOW = 12,
    SLOT_ANY = 13,
};

enum FightingStyle {
    STYLE_DEFAULT = 0,
    STYLE_RETIARIUS = 1,
    STYLE_THRAEX = 2,
    STYLE_MURMILLO = 3,
};
constexpr int FIGHTING_STYLE_COUNT = 4;
extern const char* const fightingStyleNames[FIGHTING_STYLE_COUNT];

enum EquipmentType {
    EQTYPE_NONE = 0,
    EQTYPE_WEAPON = 1,
    EQTYPE_ARMOUR = 2,
    EQTYPE_SHIELD = 3,
    EQTYPE_HELM = 5,
    EQTYPE_NET = 6,
    EQTYPE_PAULDRON = 7,
    EQTYPE_GREAVES = 8,
};

inline bool isEquipmentId(int id) {
    return id >= 0 && id < MAX_EQUIPMENT;
}
inline bool isEquipmentInstance(int instance) {
    return instance >= 0 && instance < MAX_EQUIPMENT_INSTANCES;
}
inline bool isEquipmentSlot(int slot) {
    return slot >= 0 && slot < MAX_SLOTS;
}

// One kind of gear. The table stays at these defaults until the equipment
// manager fills it for a new game.
class Equipment {
  public:
    virtual ~Equipment() = default;

    bool enabled = false;
    int soundMaterial = -1;
    ALLEGRO_BITMAP* bmp = nullptr;
    // The size of the picture centred in the icon; 0 when it has none.
    int iconW = 0, iconH = 0;
    std::string name;
    std::string desc;
    int layers[4] = {-1, -1, -1, -1};
    int hitPoly = -1;
    int potency = 0;
    int defense = 0;
    int durability = 0;
    int price = 0;
    int material = 0;
    float reach = 0.0f;
    float weight = 1.0f;
    int particle = -1;
    int shadowParticle = -1;
    int altLayers[4] = {-1, -1, -1, -1};
    int altHitPoly = -1;
    int altWeaponClass = 0;
    int type = -1;
    int slots[2] = {-1, -1};
    int choiceSlots[2] = {-1, -1};
    int weaponClass = 0;
};

// One owned piece of gear, referred to everywhere by its index in the pool.
class EquipmentInstance {
  public:
    virtual ~EquipmentInstance() = default;

    int equipmentID = 0;
    bool inUse = false;
    int durability = 0;
    int owner = -1;
    int gladiatorID = -1;
};

extern Equipment equipment[MAX_EQUIPMENT];
extern EquipmentInstance equipmentInstance[MAX_EQUIPMENT_INSTANCES];
// The piece of "Nothing" that marks every empty slot; -1 until the manager's set-up.
extern int noneInstance;

// Takes the first free pool entry for the equipment id; -1 when the id is out
// of range or all entries are in use.
int newEquipmentInstance(int equipmentID);
// Releases an instance, taking it off an active wearer first, and returns it.
// Out-of-range indices and the empty-slot piece are returned untouched.
int freeEquipmentInstance(int instance);
// Frees every piece still linked to the gladiator id, so a reused slot
// inherits no gear.
void releaseInstancesOfGladiator(int gladiatorID);
// Equips the instance on the gladiator; slot -1 lets the gladiator choose.
void assignInstanceToGladiator(int instance, int gladiatorId, int slot);
// A new piece of the id put on the gladiator (slot -1: where it fits); true
// when he wears it. A piece that finds no place goes back to the pool:
// nobody would hold it, so it would otherwise be lost for good.
bool equipNewPiece(int gladiatorId, int equipmentId, int slot = -1);
// Takes the gear off every gladiator (active or not) of the owner.
void unequipGladiatorsOf(int owner);

// Names for logs and tooltips; an empty text for a slot outside the table.
std::string equipmentSlotName(int slot);
std::string gladiatorStateName(int state);

class EquipmentManager {
  public:
    virtual ~EquipmentManager() = default;

    // Writes the gear table, the category lists and the upgrade paths, and
    // takes the empty-slot piece from the pool, or keeps the one it already
    // holds. Once per new game; a second call writes the same.
    bool setup();
    // One 64 x 64 icon per enabled item on the equipment sheet.
    void buildEquipmentIcons();
    // Destroys the icons and empties the upgrade paths; the pool is kept.
    void cleanup();
    int getPrevInStream(int fightingStyle, int slot, int equipmentId);
    int getNextInStream(int fightingStyle, int slot, int equipmentId);
    // (position + 1) / length of the id in the style's path for the slot; 0
    // for "Nothing", an empty path or an id outside it.
    float getProgressInStream(int fightingStyle, int slot, int equipmentId);

    std::vector<int> upgradePaths[FIGHTING_STYLE_COUNT][MAX_SLOTS];
    int noneInstance = -1;
    std::vector<int> listWeapons, listHelms, listChestArmour, listGreaves, listPauldrons, listShields,
        listSkirts;
};

extern EquipmentManager equipmentManager;
