#pragma once
#include <list>
#include <mutex>
#include <string>

#include "combat/Equipment.h"

class Gladiator;

// The record of a freed gladiator, kept for the final battle.
class GladiatorRoster {
  public:
    GladiatorRoster();
    virtual ~GladiatorRoster() = default;
    GladiatorRoster(const GladiatorRoster&) = default;
    GladiatorRoster& operator=(const GladiatorRoster&) = default;

    std::string name;
    int maxHP = 0;
    int fightingStyle = STYLE_DEFAULT;
    int price = 0;
    int agility = 1, strength = 1, weaponLvl = 1, defenseLvl = 1;
    int aiProficiency = 0;
    int weight = 0;
    int appearanceLayerA = -1, appearanceLayerB = -1;
    int equipmentIDs[MAX_SLOTS];
};

// Creates, outfits and ends every combatant, and keeps the local player's
// gladiators, the freed men and the chat viewers' names waiting for a gladiator.
class GladiatorManager {
  public:
    static constexpr int MAX_FREE_MEN = 15;

    virtual ~GladiatorManager() = default;

    void setup();
    void cleanup();
    // Each returns the new id, or -1 when every slot is taken.
    int createGladiator(float x, float y, int owner, int style, float weaponProgress, float shieldProgress,
                        float armourProgress);
    int createOutfittedGladiator(float x, float y, int owner, int outfit);
    int createPlayerGladiator(float x, float y);
    int startLion(float x, float y, int owner);
    int startBoss(float x, float y);
    // A record of the kind (a man or a lion) in the given slot, set up and
    // active, for a kept year to fill in; false when the id is out of range.
    bool placeSavedRecord(int id, int creatureType);

    void setGladiatorOwner(int id, int owner);
    // Ends one gladiator and frees its slot; ids outside 0..255 are ignored.
    void endGladiator(int id);
    void endGladiatorsOf(int owner);
    void addFreeMan(int id);

    // Random picks among the local player's gladiators; -1 when none fits.
    int getRandomUnpatronedGladiator();
    int pickStyledHumanGladiator();
    int pickStyledGladiator();

    void reinforceTemperaments();
    // The oldest queued viewer name no active gladiator bears; "" when none,
    // or when the chat thread holds the lock (the main thread never waits).
    std::string takeTwitchName();
    void outfitGladiator(float weaponProgress, int id, int style, float shieldProgress, float armourProgress);
    void outfitSlot(float progress, int id, int style, int slot);

    // Written by the chat thread under twitchMutex; the main thread only try-locks.
    std::list<std::string> twitchNames;
    std::mutex twitchMutex;
    std::list<GladiatorRoster> freeMen;
    std::list<int> localPlayerGladiators;

  private:
    enum class SlotRule { Fresh, NotActive, NotSetUp };
    // The first free slot under the rule, emptied of any old record; -1 when none.
    int takeSlot(SlotRule rule);
    // A new gladiator in a slot free under the rule: set up, active, facing the usual way and
    // posed in animation at (x, y). Its id, or -1 when no slot is free.
    int placeNewGladiator(SlotRule rule, int animation, float x, float y);
    void clearTwitchNames();
    // The ledger's flag follows whether the school has any gladiator left.
    void noteHasGladiators();
    int pickAmongLocal(bool (*passes)(const Gladiator&));
};

extern GladiatorManager gladiatorManager;

// Questions about the running battle's combatants, by id; -1 (or the stated
// value) when an id is out of range or its entry is empty.
struct SafeLocation {
    float x = -2.0f, y = -2.0f;
};
// The nearest opponent still fighting; a lion counts only when nothing else is near.
int findClosestEnemy(int id);
// The first opponent whose reach ellipse covers the gladiator.
int findEnemyInReach(int id);
// The combatant nearest the point, the steered one excluded, within about 316 px.
int findClosestGladiatorTo(float x, float y);
// The centre of the calmest cell of the arena, or (-2, -2) when none qualifies.
SafeLocation findSafeLocation(int id);
// 2: the attacker is not attacking; 0: its current attack already struck the victim; else 1.
int getAttackHitState(int attackerID, int victimID);
// An ordinary gladiator within 25 px of the boss.
int findThrowableGladiator(int bossID);
void setGladiatorVelocity(float vx, float vy, int id, float vz);
void setGladiatorThrown(int id, int direction, int frame);
int getCreatureTypeOf(int id);
int getOwnerOf(int id);
bool hasWoodenWeapon(int id);
int countCardsOf(int id, int card);
int getWeaponClassOf(int id);
