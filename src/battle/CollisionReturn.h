#pragma once
#include "gfx/SpriteNames.h"

class Gladiator;

// The result of one polygon hit test: which of the defender's polygons were
// struck and where. A new record is all false and zero with ids -1 and no
// gladiators.
class CollisionReturn {
  public:
    virtual ~CollisionReturn() = default;

    bool polyHit[MAX_POLY_TYPES] = {};
    // Per polygon: x, ground y and height of the contact.
    float hitPoint[MAX_POLY_TYPES][3] = {};
    bool defended = false;
    bool hit = false;
    bool insideDefenseZone = false;
    int segmentStart[MAX_POLY_TYPES] = {};
    int segmentEnd[MAX_POLY_TYPES] = {};
    int attackerID = -1, defenderID = -1;
    Gladiator* defender = nullptr;
    Gladiator* attacker = nullptr;
};
