#pragma once
#include <allegro5/allegro.h>
#include <string>
#include <vector>

#include "combat/Drawable.h"
#include "combat/Equipment.h"
#include "gfx/GladiatorLayerNames.h"
#include "gfx/SpriteNames.h"

class Card;
class PartWeapon;

constexpr int MAX_GLADIATORS = 256;

inline bool isGladiatorId(int id) {
    return id >= 0 && id < MAX_GLADIATORS;
}

enum GladiatorState {
    GLAD_STANDING = 0,
    GLAD_ATTACK_IDLE = 1,
    GLAD_WALKING = 2,
    GLAD_RUNNING = 3,
    GLAD_ATTACKING = 4,
    GLAD_DEFENDING = 5,
    GLAD_ROLLING = 6,
    GLAD_STUMBLE = 7,
    GLAD_DYING = 8,
    GLAD_DEAD = 9,
    GLAD_SURRENDER = 10,
    GLAD_VICTORY = 11,
    GLAD_THROWING = 12,
    GLAD_PICK_UP = 13,
    GLAD_THROWING_NET = 14,
    GLAD_LION_CHEWING = 15,
    GLAD_THROWN = 16,
    GLAD_FISHING = 17,
    GLAD_BOSS_THROWING = 18,
};

enum CreatureType {
    CREATURE_GLADIATOR = 0,
    CREATURE_LION = 1,
    CREATURE_BOSS = 2,
};

enum TrainingTechnique {
    TRAIN_DEFENSE_SHUFFLE,
    TRAIN_ATTACK_SHUFFLE,
    TRAIN_AIMED_DEFENSE,
    TRAIN_AIMED_ATTACK,
    TRAIN_ROLL_ATTACK,
    TRAIN_EVASIVE_ROLL,
    TRAIN_SHEILD_CONTROL,
    TRAIN_BLADE_CONTROL,
    TRAIN_DISARM_WEAPON,
    TRAIN_DISARM_SHEILD,
    TRAIN_DISMEMBERMENT,
    TRAIN_ATTACK_VECTOR,
    TRAIN_STRAP,
    TRAIN_NET_DEFENSE,
    TRAIN_SPEAR_DEFENSE,
    TRAIN_DEEP_BREATHING,
    TRAIN_WEIGHT_TRAINING,
    TRAIN_INTERPRETIVE_DANCE,
    TRAIN_LOW_MASS_STANCE,
    TRAIN_BERSERK,
    TRAIN_YEILD,
    TRAIN_HUMILITY,
    TRAIN_THROW_WEAPONS,
    TRAIN_NIMBLE,
    TRAIN_WIND_SPRINT,
    TRAIN_ENDURANCE,
    TRAIN_CRIT,
    TRAIN_MIND_CONTROL,
    TRAIN_MINDFULNESS,
    TRAINING_TECHNIQUE_COUNT
};

// One combatant: a gladiator of any school, the player character, and the
// base of bosses and lions. Its fighting, drawing and school life are not in
// the game yet; what is here is the record and the bookkeeping of worn gear.
class Gladiator : public Drawable {
  public:
    Gladiator();
    ~Gladiator() override = default;

    virtual void setup(int id);
    virtual void renderFrame() {}
    virtual void update() {}
    virtual void calculateStats() {}
    virtual void setAnimation(int anim, bool loop, float fromFrame, float toFrame);
    virtual void setAnimation(int anim, bool loop) { setAnimation(anim, loop, 0.0f, -1.0f); }
    virtual void setAnimation(int anim) { setAnimation(anim, true); }
    // Puts the instance into its slot; slot -1 lets the gladiator choose.
    virtual void equip(int instance, int slot);
    virtual void equip(int instance) { equip(instance, -1); }
    virtual bool canEquip(int equipmentID, int slot);
    virtual bool canEquip(int equipmentID) { return canEquip(equipmentID, -1); }

    // Takes the instance off every slot that holds it; returns it.
    int unequip(int instance);
    // The instance in the slot; the empty-slot piece when empty or out of range.
    int getInstanceInSlot(int slot) const;
    int getEquipmentIDInSlot(int slot) const;

    int myID = -1;
    std::string name;
    std::string lastSaid;
    std::string voiceFolder;
    int direction = 1;
    int fightingStyle = STYLE_DEFAULT;
    int creatureType = CREATURE_GLADIATOR;
    int currentState = GLAD_STANDING;
    int animationID = 0;
    int owner = 0;
    bool setupDone = false;
    bool inPlay = false;
    bool introduced = false;
    bool highlighted = false;
    bool forceRender = true;
    bool canBeGarbageCollected = false;
    bool trainingSetByHand = false;
    int startsChained = 0;
    ALLEGRO_BITMAP* footprintTarget = nullptr;
    ALLEGRO_BITMAP* renderBMP = nullptr;
    ALLEGRO_BITMAP* portrait = nullptr;
    int previewHoverPoly = -1;
    float previewHoverX = 0.0f, previewHoverY = 0.0f;

    float weight = 0.0f;
    float strength = 1.0f, agility = 1.0f;
    float weaponLvl = 1.0f, defenseLvl = 1.0f;
    float maxHP = 0.0f, HP = 0.0f;
    int aiProficiency = 0;
    float aiDifficulty = 0.0f;
    int ai_cache_delay = 60;
    float aggro = 0.0f, turtle = 0.0f, evasive = 0.0f;
    int battlesWon = 0;
    int victories = 0, losses = 0;
    float weaponProgress = 0.0f, shieldProgress = 0.0f, armourProgress = 0.0f;

    int cardCapacity = 1;
    int extraCardPlaces = 0;
    std::vector<Card*> cards;

    int equipmentSlots[MAX_SLOTS];
    int equipmentIDs[MAX_SLOTS];
    int primaryWeaponID = EQUIPMENT_NONE;
    int secondWeaponID = EQUIPMENT_NONE;
    int defenceItemID = EQUIPMENT_NONE;
    bool techniques[TRAINING_TECHNIQUE_COUNT] = {};
    int layerInstance[MAX_LAYERS];
    bool layerOn[MAX_LAYERS] = {};
    bool polyOn[MAX_POLY_TYPES] = {};
    PartWeapon* thrownWeapon = nullptr;

  private:
    void clearSlots();
    void updateEquippedIDs();
};

// Indexed by gladiator id; a null entry is a free slot.
extern Gladiator* gladiators[MAX_GLADIATORS];
// The gladiator the player steers in battle, -1 none.
extern int controlledGladiatorID;
