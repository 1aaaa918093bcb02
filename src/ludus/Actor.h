#pragma once
#include <string>

#include "gfx/SpriteNames.h"

enum ActorID {
    ACTOR_PLAYER = 1,
    ACTOR_LEGATE = 2,
    ACTOR_MAGISTRATE = 3,
    ACTOR_CITY = 5,
    ACTOR_MAP = 6,
    ACTOR_DOCTORE = 7,
    ACTOR_AGENT = 8,
    ACTOR_MEDICUS = 9,
    ACTOR_ARCHITECT = 10,
    ACTOR_FABER = 11,
    ACTOR_EDUCATOR = 12,
    ACTOR_EMPTOR = 13,
    ACTOR_HARUSPEX = 14,
    ACTOR_AGRICULTOR = 15,
    ACTOR_VINTNER = 16,
    ACTOR_SACERDOS = 17,
    ACTOR_BARD = 18,
    ACTOR_FIGULUS = 19,
    ACTOR_VIATOR = 20,
    ACTOR_NUNTIUS = 21,
    ACTOR_MINISTRATOR = 22,
    ACTOR_DECK = 23,
};

inline bool isActorId(int id) {
    return id >= 0 && id < MAX_ACTORS;
}

// A person or icon of the school screen: the player, the officials, the staff,
// the city, the map and the deck.
class Actor {
  public:
    virtual ~Actor() = default;

    virtual void draw() {}
    virtual void activate() { present = active = true; }
    virtual void deactivate() { present = active = false; }
    // The actor's current frame, greyed, for the staff rows and the employee
    // panel; the staff figures draw themselves once they are in the game.
    virtual void drawPortrait(float alpha, float x, float y) {}

    int id = 0;
    std::string name;
    std::string description;
    std::string upkeepText;
    std::string effectText;
    bool employee = false;
    bool hireable = false;
    bool present = false;
    bool visible = false;
    bool active = false;
    bool hovered = false;
    float temperament = 0.0f;
    int declinedOffers = 0;
    float hirePrice = 100.0f;
    // The gladiator an official sponsors, -1 none.
    int patronGladiator = -1;
};

// The merchant: better refunds and cheaper purchases once researched.
class ActorEmptor : public Actor {
  public:
    bool researchPrices = false;
    bool researchPurchase = false;
};

// The trainer: trains idle gladiators on his own when told to.
class ActorDoctore : public Actor {
  public:
    bool autoTraining = false;
};

// The healer: treats the wounded on his own when told to.
class ActorMedicus : public Actor {
  public:
    bool autoHeal = false;
};

// The smith: each research lowers the upgrade price of one group of gear.
class ActorFaber : public Actor {
  public:
    bool researchArmour = false;  // types 2, 7 and 8
    bool researchHelms = false;   // type 5
    bool researchWeapons = false; // type 1
    bool researchShields = false; // type 3
    bool autoRepair = false;
    bool autoUpgrade = false;
};

// Indexed by ActorID; null where no actor exists.
extern Actor* actors[MAX_ACTORS];
