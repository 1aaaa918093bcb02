#pragma once
#include <cstdint>

#include "core/BBox.h"

class PartWeapon;

// An oval arena's edge: its centre and its vertical and horizontal radii.
class PEllipse {
  public:
    virtual ~PEllipse() = default;
    float cx = 0.0f, cy = 0.0f;
    float vr = 0.0f, hr = 0.0f;

    bool contains(float px, float py) const {
        if (vr == 0.0f || hr == 0.0f) return false;
        return (py - cy) * (py - cy) / (vr * vr) + (px - cx) * (px - cx) / (hr * hr) < 1.0f;
    }
};

// Who wears a piece, as its broken chunks need to know: the chunks of a piece
// without a particle sprite are cut from the wearer's own frame.
enum class Wearer { Missing, Gladiator, Boss, Other };

// A piece of equipment as a thrown weapon or its chunks see it.
struct PieceLook {
    int equipmentId = -1;    // the raw id the instance holds, -1 for no instance
    bool inUse = false;
    bool nothing = false;    // the manager's empty piece, or the "nothing" equipment
    int particle = -1;       // its particle sprite in flight
    int shadowParticle = -1;
    bool metal = false;      // a weapon or a shield: it strikes sparks off the wall
    Wearer wearer = Wearer::Missing;
};

// What the particles ask of the battle they fly in and of the gear that flies:
// the arena's edge, the crowd in the stands, the battle's clock of spilled
// blood, the equipment a thrown weapon or a broken piece is made of, and where
// a thrown piece ends up. The battle answers (battle/ArenaQueries.cpp); the
// answers are fixed when the program is linked, so every program that flies a
// particle has them. The edge is read through pointers, a load per particle and
// no call; the rest are calls once per throw, landing or hit.
struct ArenaQueries {
    const bool* ellipseArena;     // the edge is `ellipse`, else the box `bounds`
    const PEllipse* ellipse;
    const BBox* bounds;           // a square arena's outer edge, the stands inside it
    const BBox* sand;             // a square arena's fighting ground, inside the stands
    std::uint64_t* lastBloodTime; // the battle's clock of the last blood spilled

    // The first active spectator from index `from` on within 30 of (x, y), or -1.
    int (*spectatorNear)(int from, float x, float y);
    // Shoves a struck spectator back by (dx, dy).
    void (*jostleSpectator)(int index, float dx, float dy);

    // False when `instance` names no instance of known equipment; `out` holds
    // what is known either way.
    bool (*lookUpPiece)(int instance, PieceLook& out);
    // Whether the fighter of this id is in the battle and standing to throw.
    bool (*throwerActive)(int gladiatorId);
    // A thrown piece came down at (x, y): it lies there as an item drop, or,
    // with every drop taken, goes back to the free pieces.
    void (*landThrownPiece)(int instance, float x, float y, float angle);
    // The thrower lets go of a weapon that has finished flying.
    void (*releaseThrownWeapon)(int throwerId, const PartWeapon* weapon);
    // A broken piece is gone for good.
    void (*freePiece)(int instance);
};

extern const ArenaQueries arenaQueries;
