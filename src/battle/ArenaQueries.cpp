// The battle's answers to what the particles ask of it: they fly over this
// battle's ground, strike its crowd, and throw and break the fighters' gear.
#include "gfx/ArenaQueries.h"

#include <cmath>

#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"

namespace {

int spectatorNear(int from, float x, float y) {
    for (int i = from; i < battle.numSpectators && i < MAX_SPECTATORS; ++i) {
        const Spectator& sp = battle.spectators[i];
        if (sp.active && std::fabs(sp.x - x) <= 30.0f && std::fabs(sp.y - y) <= 30.0f) return i;
    }
    return -1;
}

void jostleSpectator(int index, float dx, float dy) {
    Spectator& sp = battle.spectators[index];
    sp.x -= dx;
    sp.y -= dy;
}

bool lookUpPiece(int instance, PieceLook& out) {
    out = PieceLook{};
    if (!isEquipmentInstance(instance)) return false;
    const EquipmentInstance& ei = equipmentInstance[instance];
    out.equipmentId = ei.equipmentID;
    out.inUse = ei.inUse;
    out.nothing = instance == noneInstance || ei.equipmentID == EQUIPMENT_NONE;
    if (isGladiatorId(ei.gladiatorID) && gladiators[ei.gladiatorID]) {
        const int kind = gladiators[ei.gladiatorID]->creatureType;
        out.wearer = kind == CREATURE_GLADIATOR ? Wearer::Gladiator
                     : kind == CREATURE_BOSS    ? Wearer::Boss
                                                : Wearer::Other;
    }
    if (!isEquipmentId(ei.equipmentID)) return false;
    const Equipment& eq = equipment[ei.equipmentID];
    out.particle = eq.particle;
    out.shadowParticle = eq.shadowParticle;
    out.metal = eq.type == EQTYPE_WEAPON || eq.type == EQTYPE_SHIELD;
    return true;
}

bool throwerActive(int gladiatorId) {
    return isGladiatorId(gladiatorId) && gladiators[gladiatorId] && gladiators[gladiatorId]->active;
}

void landThrownPiece(int instance, float x, float y, float angle) {
    if (!isEquipmentInstance(instance)) return;
    // With every drop taken the piece would be lost but still marked in use; free it instead.
    if (itemDropManager.addItemDrop(instance, -1, -1, -1, -1, x, y, angle) < 0) freeEquipmentInstance(instance);
}

void releaseThrownWeapon(int throwerId, const PartWeapon* weapon) {
    // The thrower must never keep a pointer to a finished weapon, active or not.
    if (isGladiatorId(throwerId) && gladiators[throwerId] && gladiators[throwerId]->thrownWeapon == weapon)
        gladiators[throwerId]->thrownWeapon = nullptr;
}

void freePiece(int instance) {
    freeEquipmentInstance(instance);
}

} // namespace

extern const ArenaQueries arenaQueries = {
    &battle.arenaIsEllipse, &battle.arenaEllipse, &battle.particleBounds, &battle.arenaBox, &battle.lastBloodTime,
    spectatorNear,          jostleSpectator,      lookUpPiece,            throwerActive,    landThrownPiece,
    releaseThrownWeapon,    freePiece,
};
