#pragma once
#include <list>
#include <mutex>
#include <string>

#include "combat/Equipment.h"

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

// Creates and ends combatants. Creation is not in the game yet: every create
// call says so and returns -1, and callers test for -1 before use.
class GladiatorManager {
  public:
    virtual ~GladiatorManager() = default;

    void setup();
    void cleanup();
    int createGladiator(float x, float y, int owner, int style, float weaponProgress, float shieldProgress,
                        float armourProgress);
    int createOutfittedGladiator(float x, float y, int owner, int outfit);
    int createPlayerGladiator(float x, float y);
    int startLion(float x, float y, int owner);
    int startBoss(float x, float y);
    // Ends one gladiator and frees its slot; ids outside 0..255 are ignored.
    void endGladiator(int id);
    void endGladiatorsOf(int owner);

    std::list<std::string> twitchNames;
    std::mutex twitchMutex;
    std::list<GladiatorRoster> freeMen;
    std::list<int> localPlayerGladiators;
};

extern GladiatorManager gladiatorManager;
