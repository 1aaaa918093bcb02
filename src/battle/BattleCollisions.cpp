/*
 * Works out which fighters touch, and what each contact costs in health, armour and footing.
 * checkCollisions takes one gladiator as the attacker, filters the others by state, team and box,
 * then passes likely pairs to resolveHit or bodyContact. Both rely on a polygon test that reports
 * through a CollisionReturn, and resolveHit lets a guard take its share before hitEffects spends
 * the rest on one body part. Repeated harm is limited by three shared values: attackDamageDealt on
 * the attacker, and hitByAttacks and nextColl on the victim. Chains are tried last, after the
 * opponents.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/Stats.h"
#include "core/Camera.h"
#include "core/SuperClock.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/RopeManager.h"
#include "battle/CollisionReturn.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleDebris.h"
#include "gfx/ParticleManager.h"
#include "ludus/Deck.h"

namespace {

// Above this an attack has done all the harm one swing may do.
constexpr int ATTACK_DAMAGE_CAP = 2250;
// A victim just struck is left alone this long, so one swing crossing several
// polygons over successive frames hurts once.
constexpr int HIT_GUARD_MS = 150;

// A bad id and an empty slot both come back as null, so one test in the caller covers the two
// cases.
Gladiator* glad(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

bool down(const Gladiator& g) {
    return g.currentState == GLAD_DYING || g.currentState == GLAD_DEAD;
}

// The pointer leads into the shared equipment table, so no caller owns it. Where EQUIPMENT_NONE
// has to mean empty hands, callers compare with it themselves.
const Equipment* equipmentOf(int id) {
    return isEquipmentId(id) ? &equipment[id] : nullptr;
}

// A single static instance lets framePolygon return a reference on its failure paths without it
// dangling.
const PolyFrame& emptyPoly() {
    static const PolyFrame none;
    return none;
}

// The value -1 means nobody has bled yet. Once a team is stored, later calls change nothing.
void firstBlood(Battle& b, const Gladiator* attacker) {
    if (b.firstBloodTeam == -1 && attacker) b.firstBloodTeam = attacker->owner;
}

bool boxesOverlap(const BBox& a, const BBox& b) {
    return util.intersectBoxes(a, b).overlap;
}

} // namespace

// Tells body polygons that can be hurt from markers, zones and attack shapes. The range tests
// depend on the order of the polygon constants, so a new one put between them may change what
// counts as flesh.
bool isStruckPoly(int type) {
    if (type < 0 || type >= MAX_POLY_TYPES) return false;
    if (type >= POLY_HEAD_EMITTER && type <= POLY_DEFENSE_ZONE) return false;
    if (type == POLY_THROW_POINT || type == POLY_STAB_POINT) return false;
    return type < POLY_LION_ATTACK;
}

// Each kind of creature has its own animation table and its own limit. Direction and animation are
// checked here, but type is used as an index directly, so callers must bring it into range first.
// The frame is truncated: a currentFrame of 3.9 reads frame 3.
const PolyFrame& framePolygon(const Gladiator& g, int type) {
    if (g.direction < 0 || g.direction >= MAX_DIRS || g.animationID < 0) return emptyPoly();
    const int frame = static_cast<int>(g.currentFrame);
    switch (g.creatureType) {
    case CREATURE_LION:
        if (g.animationID >= MAX_LION_ANIMATIONS) return emptyPoly();
        return atlas.lionAnims[g.direction][g.animationID].polys[frame][type];
    case CREATURE_BOSS:
        if (g.animationID >= MAX_BOSS_ANIMATIONS) return emptyPoly();
        return atlas.bossAnims[g.direction][g.animationID].polys[frame][type];
    default:
        if (g.animationID >= MAX_ANIMATIONS) return emptyPoly();
        return atlas.gladiatorAnims[g.direction][g.animationID].polys[frame][type];
    }
}

namespace {

// The clamp keeps loops over a polygon inside its points array, whatever count the frame data
// holds.
int pointCount(const PolyFrame& p) {
    return std::clamp(static_cast<int>(p.count), 0, MAX_POLY_POINTS);
}

// Marks slot i of the defender as struck on its segment k.
void markSlot(CollisionReturn& r, const Gladiator& d, const PolyFrame& p, int i, int k) {
    const int n = pointCount(p);
    // The modulo needs at least one point. Both polygon tests skip shapes with fewer than two
    // before they call this.
    const int k2 = (k + 1) % n;
    r.polyHit[i] = true;
    r.hit = true;
    // The hit point is the middle of the struck segment: with the defender at x 300 and segment
    // ends at 10 and 20, it is 315.
    r.hitPoint[i][0] = d.x + (p.points[k][0] + p.points[k2][0]) * 0.5f;
    r.hitPoint[i][1] = d.y;
    // Polygon y is measured downwards from the figure's origin while height counts upwards, hence
    // the sign change. A segment around y -40 gives a height of 40, and y itself stays on the
    // defender's floor line.
    r.hitPoint[i][2] = -(p.points[k][1] + p.points[k2][1]) * 0.5f;
    r.segmentStart[i] = k;
    r.segmentEnd[i] = k + 1;
}

// The defence zone and the guarding piece of a defender that holds its guard.
void testGuard(CollisionReturn& r, const Gladiator& d, float fromX, float fromY, bool lionNeverInside) {
    // Set for every guarding defender, even when the zone turns out not to cover the blow.
    // resolveHit therefore has to look at insideDefenseZone as well.
    r.defended = true;
    if (!d.polyOn[POLY_DEFENSE_ZONE]) return;
    if (lionNeverInside) return;
    // The attacker's position is moved into the defender's own space instead of shifting the whole
    // polygon: 130 against a defender at 100 is tested as 30.
    r.insideDefenseZone = util.pointInPolygon(fromX - d.x, fromY - d.y, framePolygon(d, POLY_DEFENSE_ZONE));
}

} // namespace

// Compares every edge of one attacking polygon with the edges of each body polygon switched on for
// the defender. Several parts may be marked in a single call, and hitEffects later picks among
// them.
CollisionReturn Battle::testBodyPolygons(int attackerID, int defenderID, int poly) {
    CollisionReturn r;
    r.attackerID = attackerID;
    r.defenderID = defenderID;
    r.attacker = glad(attackerID);
    r.defender = glad(defenderID);
    Gladiator* a = r.attacker;
    Gladiator* d = r.defender;
    // The range check on poly has to stand before polyOn[poly], which uses it as an index. Any
    // early return here leaves the record without a hit.
    if (!a || !d || poly < 0 || poly >= MAX_POLY_TYPES || !a->polyOn[poly]) return r;

    if (d->currentState == GLAD_DEFENDING) {
        testGuard(r, *d, a->x, a->y, a->creatureType == CREATURE_LION);
        const Equipment* item = equipmentOf(d->defenceItemID);
        // A guarding shield or weapon is marked at its centroid so that the guard code has a point
        // to work with. This does not set r.hit: resolveHit still needs a body crossing from the
        // loop below.
        if (r.insideDefenseZone && d->creatureType == CREATURE_GLADIATOR && item &&
            d->defenceItemID != EQUIPMENT_NONE &&
            (item->type == EQTYPE_SHIELD || item->type == EQTYPE_WEAPON) && item->hitPoly >= 0 &&
            item->hitPoly < MAX_POLY_TYPES && d->polyOn[item->hitPoly]) {
            float mx = 0.0f, my = 0.0f;
            util.polygonCentroid(framePolygon(*d, item->hitPoly), mx, my);
            r.polyHit[item->hitPoly] = true;
            r.hitPoint[item->hitPoly][0] = d->x + mx;
            r.hitPoint[item->hitPoly][1] = d->y;
            r.hitPoint[item->hitPoly][2] = -my;
        }
    }

    const PolyFrame& ap = framePolygon(*a, poly);
    const int an = pointCount(ap);
    if (an < 2) return r;
    for (int i = 0; i < MAX_POLY_TYPES; ++i) {
        if (!isStruckPoly(i) || !d->polyOn[i]) continue;
        const PolyFrame& dp = framePolygon(*d, i);
        const int dn = pointCount(dp);
        if (dn < 2) continue;
        // Ends the search after the first crossing for this part, so a part is marked at most
        // once, while the outer loop still goes on to the other parts.
        bool found = false;
        for (int j = 0; j < an && !found; ++j) {
            // Wraps round to include the closing edge: with four points, point 3 pairs with point
            // 0.
            const int j2 = (j + 1) % an;
            const float ax1 = a->x + ap.points[j][0], ay1 = a->y + ap.points[j][1];
            const float ax2 = a->x + ap.points[j2][0], ay2 = a->y + ap.points[j2][1];
            for (int k = 0; k < dn; ++k) {
                const int k2 = (k + 1) % dn;
                if (util.segmentsIntersect(ax1, ay1, ax2, ay2, d->x + dp.points[k][0], d->y + dp.points[k][1],
                                           d->x + dp.points[k2][0], d->y + dp.points[k2][1])) {
                    markSlot(r, *d, dp, i, k);
                    found = true;
                    break;
                }
            }
        }
    }
    return r;
}

namespace {

// Even-odd test: a ray runs to the right and each edge it meets flips the answer. For a square
// from 0 to 10 and the point 5,5, only the edge at x 10 lies to the right, so one flip leaves it
// inside. The first condition also rules out level edges, which would divide by zero.
bool pointInQuad(float px, float py, const float q[4][2]) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const float xi = q[i][0], yi = q[i][1], xj = q[j][0], yj = q[j][1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

} // namespace

// Unlike the body test, this returns at the first part struck, in order of polygon number, so a
// thrown weapon marks a single body part per call.
CollisionReturn Battle::testWeaponPolygons(int attackerID, int defenderID, PartWeapon* thrown) {
    CollisionReturn r;
    r.attackerID = attackerID;
    r.defenderID = defenderID;
    r.attacker = glad(attackerID);
    r.defender = glad(defenderID);
    Gladiator* a = r.attacker;
    Gladiator* d = r.defender;
    if (!a || !d || !thrown) return r;

    const auto& q = thrown->corners;
    // Corners pair up by index with their earlier positions. Testing those paths catches a weapon
    // that moved so far in one step that it passed right over a thin limb.
    const auto& q0 = thrown->prevCorners;
    // The guard is judged from where the weapon is, not from where its thrower stands. Lions are
    // left out, so their record never says defended.
    if (d->currentState == GLAD_DEFENDING && d->creatureType != CREATURE_LION)
        testGuard(r, *d, thrown->x, thrown->y, false);

    for (int i = 0; i < MAX_POLY_TYPES; ++i) {
        if (!isStruckPoly(i) || !d->polyOn[i]) continue;
        const PolyFrame& dp = framePolygon(*d, i);
        const int dn = pointCount(dp);
        if (dn < 2) continue;
        for (int k = 0; k < dn; ++k) {
            const int k2 = (k + 1) % dn;
            const float x1 = d->x + dp.points[k][0], y1 = d->y + dp.points[k][1];
            const float x2 = d->x + dp.points[k2][0], y2 = d->y + dp.points[k2][1];
            // Needed for a part lying wholly within the weapon's quad, where no edges cross at
            // all.
            bool strikes = pointInQuad(x1, y1, q);
            for (int e = 0; e < 4 && !strikes; ++e) {
                const int e2 = (e + 1) % 4;
                // The quad's edge, then the sweep from where this corner was a moment ago.
                strikes = util.segmentsIntersect(x1, y1, x2, y2, q[e][0], q[e][1], q[e2][0], q[e2][1]) ||
                          util.segmentsIntersect(x1, y1, x2, y2, q[e][0], q[e][1], q0[e][0], q0[e][1]);
            }
            if (strikes) {
                markSlot(r, *d, dp, i, k);
                return r;
            }
        }
    }
    return r;
}

// Applies a blow to one body part. The return value says the blow was used up here, while hit says
// that it counted as a real strike; a blow stopped by the damage cap gives true without setting
// hit. slotB and slotC are -1 for parts covered by a single armour slot.
bool Battle::hitEffects(int poly, int slotA, CollisionReturn record, int damage, bool& hit, int attackerID,
                        int defenderID, int slotB, int slotC) {
    if (poly < 0 || poly >= MAX_POLY_TYPES || !record.polyHit[poly]) return false;
    Gladiator* a = glad(attackerID);
    Gladiator* d = glad(defenderID);
    if (!a || !d) return false;
    const ALLEGRO_COLOR red = al_map_rgba_f(0.8f, 0.2f, 0.2f, 1.0f);

    // A critical blow is tried before the cap and so may go beyond it. It uses up the stored
    // attackPotency, which goes back to 1 for the blows that follow.
    if (a->checkCrit()) {
        damage = static_cast<int>(static_cast<float>(damage) * a->attackPotency);
        a->attackPotency = 1.0f;
        d->say("CRITICAL", red);
        a->attackDamageDealt += damage;
    } else if (a->attackDamageDealt + damage >= ATTACK_DAMAGE_CAP) {
        // With 2000 already dealt, a blow of 300 would reach 2300, past the 2250 cap. It harms
        // nobody, but is still added to the total, so resolveHit turns away the rest of this
        // attack at once.
        a->say("GET SOME", red);
        a->attackDamageDealt += damage;
        return true;
    } else {
        a->attackDamageDealt += damage;
    }

    hit = true;
    float def = d->getDefense(slotA);
    if (slotB != -1) def += d->getDefense(slotB);
    if (slotC != -1) def += d->getDefense(slotC);
    // Wear depends on the armour's own defence, not on the strength of the blow. A defence of 40.5
    // wears by 41, and a blow of 100 leaves 59 for the body.
    const int armourDamage = static_cast<int>(def + 1.0f);
    const int through = static_cast<int>(static_cast<float>(damage) - def);

    // A victim still blinking from an earlier hurt loses no health, yet the armour wear and the
    // guard time further down still apply.
    if (through >= 1 && d->hurtBlinkDone) {
        // Follows the full blow, not the part that got through: 300 gives 20, anything under 90
        // gives 5 and from 825 upwards gives 55.
        int blood = std::clamp(damage / 15, 5, 55);
        d->hurt(through, damage >= 10 ? poly : -1, attackerID);
        firstBlood(*this, a);
        // Reads the health left after hurt, so it must stay below that call. A killing blow bleeds
        // the maximum.
        if (d->HP <= 0.0f) blood = 55;
        const int hx = static_cast<int>(record.hitPoint[poly][0]);
        const int hy = static_cast<int>(record.hitPoint[poly][1]);
        const int hz = static_cast<int>(record.hitPoint[poly][2]);
        particleManager.spawnBloodBurst(blood, hx, hy, hz);
        float ux = d->x - a->x, uy = d->y - a->y;
        const float len = std::sqrt(ux * ux + uy * uy);
        // Two fighters on the same spot give no direction. The spray then gets no sideways speed,
        // and the division by zero is avoided.
        if (len > 0.0f) {
            ux /= len;
            uy /= len;
        } else {
            ux = uy = 0.0f;
        }
        // Sets the spray speed, directed away from the attacker: a blow of 100 gives 250, and the
        // limits keep it between 25 and 500.
        const float s = std::clamp(static_cast<float>(damage), 10.0f, 200.0f);
        particleManager.spawnBloodSpray(blood, hx, hy, hz, ux * s * 2.5f, uy * s * 2.5f, 0.0f);
        d->sprayPoly = poly;
        d->sprayPoint = record.segmentStart[poly];
        // The envelope runs on the effect clock, whereas nextColl below is in game time; the two
        // must not be mixed.
        d->sprayEnvelope.start(1.0f, static_cast<std::uint32_t>(effectClock.getElapsed()), 0, 200, 500);
        d->sprayScale = static_cast<float>(blood) / 10.0f;
    }

    if (slotB != -1 && slotC != -1)
        d->absorbBodyHit(record, armourDamage, slotA, slotB, slotC);
    else
        d->damageEquipment(record, armourDamage, slotA);
    // Set even when armour stopped everything. A victim struck at 10000 is passed over by
    // checkCollisions until 10150, whoever attacks.
    d->nextColl = static_cast<int>(gameFlow.gameTime) + HIT_GUARD_MS;
    return true;
}

// Carries one attack by polygon or by thrown weapon through contact, guard and damage. True means
// the attack is settled, which includes blocked and capped blows, and tells checkCollisions not to
// try the second weapon. False means nothing was touched or no body part took the blow.
bool Battle::resolveHit(int attackerID, int poly, PartWeapon* thrown, int defenderID, int weaponID) {
    Gladiator* a = glad(attackerID);
    Gladiator* d = glad(defenderID);
    if (!a || !d) return false;
    // A swing is known by its start time, and the guard branch below stores it in this list. A
    // blocked swing thus cannot hurt on a later frame, once the guard drops.
    if (std::find(d->hitByAttacks.begin(), d->hitByAttacks.end(), a->attackStartTime) !=
        d->hitByAttacks.end())
        return true;
    if (a->attackDamageDealt >= ATTACK_DAMAGE_CAP) return true;

    CollisionReturn r = thrown ? testWeaponPolygons(attackerID, defenderID, thrown)
                               : testBodyPolygons(attackerID, defenderID, poly);
    if (!r.hit) return false;

    float dmg = 0.0f;
    if (thrown) {
        const int inst = thrown->equipmentInstance;
        const Equipment* piece =
            isEquipmentInstance(inst) ? equipmentOf(equipmentInstance[inst].equipmentID) : nullptr;
        if (piece) {
            dmg = static_cast<float>(piece->potency);
            const int n = a->countCards(CID_THROW_MASTER);
            // One card already multiplies the weapon's potency by four; two cards with a potency
            // of 50 give 400. Without cards the potency stands as it is.
            if (n > 0) dmg = static_cast<float>(n) * dmg * 4.0f;
            // A net that touches is settled here, before the guard and damage code, so holding a
            // guard does not stop it and it costs no health.
            if (piece->type == EQTYPE_NET) {
                d->netted = true;
                // Anyone but the steered gladiator needs ten times the count: a durability of 3
                // becomes 30.
                d->escapeCount = piece->durability * (defenderID != controlledGladiatorID ? 10 : 1);
                const int layer = d->creatureType == CREATURE_BOSS ? piece->layers[1] : piece->layers[0];
                d->netLayer = layer;
                if (layer >= 0 && layer < MAX_LAYERS) d->layerOn[layer] = true;
                d->netInstance = inst;
                // Both steps end the throw. checkCollisions reads thrownWeapon again after each
                // opponent, and would otherwise go on to catch others with the same net.
                thrown->alive = false;
                if (a->thrownWeapon == thrown) a->thrownWeapon = nullptr;
                return true;
            }
        }
    } else {
        dmg = a->getAttackPotency(weaponID);
    }

    if (soundManager.ready) {
        if (const Equipment* held = equipmentOf(a->primaryWeaponID))
            soundManager.equip(attackerID, static_cast<SoundKind>(held->soundMaterial), SND_ATTACK);
    }

    // In the first three cases the blow goes on to the body with dmg unchanged. Only the last one
    // blocks, and there dmg is replaced by what the guard let through.
    if (r.defended) {
        const Equipment* guard = d->defenceItemID != EQUIPMENT_NONE ? equipmentOf(d->defenceItemID) : nullptr;
        if (!r.insideDefenseZone) {
            std::cout << "hit " << d->name
                      << "  defense but was not inside defense zone  FALLING THROUGH...\n";
        } else if (!guard) {
            std::cout << "was inside " << d->name
                      << " dzone but he didnt have any primary defense!  FALLING THROUGH\n";
        } else if (a->creatureType == CREATURE_LION && defenderID != controlledGladiatorID) {
            std::cout << "hit " << d->name
                      << "  defense but was not inside defense zone  FALLING THROUGH...\n";
        } else {
            if (soundManager.ready)
                soundManager.equip(defenderID, static_cast<SoundKind>(guard->soundMaterial), SND_DEFEND);
            d->hitByAttacks.push_back(a->attackStartTime);
            d->bump(a->x, a->y, 50.0f, false);
            a->bump(d->x, d->y, 100.0f, false);
            if (guard->type == EQTYPE_SHIELD) {
                // The extra wear grows with the cards and the blow: one card and a blow of 20 cost
                // the shield 600. It is dealt before absorbHandsHit works out the remainder.
                const int n = a->countCards(CID_SHIELD_BREAKER);
                if (n > 0)
                    d->damageEquipment(r, static_cast<int>(static_cast<float>(n) * dmg * 30.0f),
                                       SLOT_SHIELD_HAND);
            }
            const int k = d->absorbHandsHit(r, static_cast<int>(dmg));
            // Only blows from others can get past a guard. If 30 is left over, an opponent's
            // attack goes on with 30, while the steered gladiator's attack ends here.
            const bool passes = k >= 1 && attackerID != controlledGladiatorID;
            if (attackerID == controlledGladiatorID && a->countCards(CID_REBUFF_TOLERANCE) > 0) {
                a->attackInterrupted = true;
                a->interruptFrame = static_cast<int>(a->currentFrame);
            }
            // Any blocked blow opens the 1500 ms riposte window, even one whose remainder still
            // reaches the body.
            if (d->countCards(CID_RIPOSTE) > 0) d->riposteUntil = gameFlow.gameTime + 1500;
            if (!passes) return true;
            dmg = static_cast<float>(k);
        }
    }

    bool hit = false;
    const int idmg = static_cast<int>(dmg);
    // The chain stops at the first part that uses up the blow, so a swing crossing both head and
    // torso costs only the head. The order of the calls is therefore the order of preference, and
    // the torso is the one part that adds up three armour slots.
    const bool spent =
        hitEffects(POLY_HEAD, SLOT_HELM, r, idmg, hit, attackerID, defenderID, -1, -1) ||
        hitEffects(POLY_LEFT_LEG, SLOT_LEFT_LEG, r, idmg, hit, attackerID, defenderID, -1, -1) ||
        hitEffects(POLY_RIGHT_LEG, SLOT_RIGHT_LEG, r, idmg, hit, attackerID, defenderID, -1, -1) ||
        hitEffects(POLY_LEFT_ARM, SLOT_LEFT_ARM, r, idmg, hit, attackerID, defenderID, -1, -1) ||
        hitEffects(POLY_RIGHT_ARM, SLOT_RIGHT_ARM, r, idmg, hit, attackerID, defenderID, -1, -1) ||
        hitEffects(POLY_TORSO, SLOT_TORSO_HIGH, r, idmg, hit, attackerID, defenderID, SLOT_TORSO_MID,
                   SLOT_TORSO_LOW);
    if (hit) {
        // The push follows the blow within limits: a dmg of 400 counts as 150, giving 225 from a
        // swing and 205 from a thrown weapon.
        const float f = std::clamp(dmg, 0.0f, 150.0f);
        if (thrown)
            d->bump(thrown->x, thrown->y, f + 55.0f);
        else
            d->bump(a->x, a->y, f + 75.0f);
        if (thrown && d->HP <= 0.0f) stats.increment(1.0f, STAT_THROWN_WEAPON_KILL_SHOTS, false);
    }
    return spent;
}

// Runs one gladiator's contacts for this moment, always as the attacker; the reverse direction
// needs a call with the other id.
void Battle::checkCollisions(int id) {
    Gladiator* a = glad(id);
    if (!a) {
        std::cout << " not checking collisions on " << id << ": no such gladiator\n";
        return;
    }
    if (!a->setupDone || !a->active || !a->inPlay) {
        std::cout << " not checking collisions on " << id << ": not ready (setupDone=" << a->setupDone
                  << " active=" << a->active << " inPlay=" << a->inPlay << ")\n";
        return;
    }
    const int now = static_cast<int>(gameFlow.gameTime);
    if (a->nextColl > now + 3000)
        std::cout << "FUCKING HELL: gameState.gameTime=" << gameFlow.gameTime << "  gladiators[" << id
                  << "]->nextColl=" << a->nextColl << "\n";

    // Moving states count as well, because they can lead to bodyContact. Rolling is decided
    // separately just below and needs its training.
    bool canHit = a->currentState != GLAD_STANDING && a->currentState != GLAD_ATTACK_IDLE &&
                  a->currentState != GLAD_THROWN;
    if (a->currentState == GLAD_ROLLING) canHit = a->techniques[TRAIN_ROLL_ATTACK];
    // A finished throw's particle may already serve something else.
    PartWeapon* thrown = a->thrownWeapon && a->thrownWeapon->alive ? a->thrownWeapon : nullptr;
    BBox partBox;
    if (thrown) {
        partBox.x1 = static_cast<int>(thrown->x - 15.0f);
        partBox.x2 = static_cast<int>(thrown->x + 15.0f);
        // Height lifts the weapon on screen, so z is taken off y: a y of 500 and a z of 80 give a
        // box from 405 to 435.
        partBox.y1 = static_cast<int>(thrown->y - thrown->z - 15.0f);
        partBox.y2 = static_cast<int>(thrown->y - thrown->z + 15.0f);
        partBox.recalc();
    }
    if (!canHit && !thrown) return;

    for (int bid : gladiatorIDs) {
        if (bid == id) continue;
        Gladiator* b = glad(bid);
        if (!b || !b->setupDone || !b->active || !b->inPlay) continue;
        // Skipping by nextColl is what makes the guard time work, since hitEffects and bodyContact
        // only store it.
        if (now < b->nextColl || down(*b)) continue;
        if (b->currentState == GLAD_ROLLING && bid == controlledGladiatorID) continue;
        if (b->currentState == GLAD_THROWN || b->owner == a->owner) continue;

        // Boxes are in view coordinates and may overlap while the figures stand at different
        // depths, so the floor distance is checked too.
        if (canHit && std::fabs(b->y - a->y) < 45.0f && boxesOverlap(a->box, b->box)) {
            if (a->currentState == GLAD_ATTACKING) {
                bool spent;
                if (a->primaryWeaponID != EQUIPMENT_NONE) {
                    const Equipment* w = equipmentOf(a->primaryWeaponID);
                    // A weapon without an equipment entry passes -1, which testBodyPolygons turns
                    // away as no contact.
                    spent = resolveHit(id, w ? w->hitPoly : -1, nullptr, bid, a->primaryWeaponID);
                } else {
                    spent =
                        resolveHit(id, a->creatureType == CREATURE_LION ? POLY_LION_ATTACK : POLY_RIGHT_ARM,
                                   nullptr, bid, -1);
                }
                // The second weapon gets its turn only when the first attack settled nothing, and
                // it strikes with its alternative polygon. A fighter with a primary weapon and no
                // second one has no further try.
                if (!spent) {
                    if (a->secondWeaponID != EQUIPMENT_NONE) {
                        const Equipment* s = equipmentOf(a->secondWeaponID);
                        resolveHit(id, s ? s->altHitPoly : -1, nullptr, bid, a->secondWeaponID);
                    } else if (a->primaryWeaponID == EQUIPMENT_NONE) {
                        // The other fist.
                        resolveHit(id, POLY_LEFT_ARM, nullptr, bid, -1);
                    }
                }
            } else if (std::fabs(b->y - a->y) < 13.0f) {
                bodyContact(id, bid);
            }
        }

        if (thrown) {
            if (b->box.x2 <= b->box.x1 && b->box.y2 <= b->box.y1) std::cout << " dudes currentBBOX not set?!";
            if (boxesOverlap(partBox, b->box)) resolveHit(id, -1, thrown, bid, -1);
            thrown = a->thrownWeapon && a->thrownWeapon->alive ? a->thrownWeapon : nullptr;
        }

        if (a->creatureType == CREATURE_LION && down(*b) && b->creatureType == CREATURE_GLADIATOR)
            a->chew(bid);
    }
    // The figure's box is kept in view coordinates, a chain's on the floor.
    BBox reach = a->box;
    // This shifts a copy, so the figure's own box keeps its view coordinates. Float and integer
    // corners move together to stay in step.
    reach.fx1 += camera.x;
    reach.fx2 += camera.x;
    reach.fy1 += camera.y;
    reach.fy2 += camera.y;
    reach.x1 += static_cast<int>(camera.x);
    reach.x2 += static_cast<int>(camera.x);
    reach.y1 += static_cast<int>(camera.y);
    reach.y2 += static_cast<int>(camera.y);
    for (int i = 0; i < static_cast<int>(ropeManager.ropes.size()); ++i) {
        const Rope* r = ropeManager.ropes[static_cast<std::size_t>(i)];
        if (!r || r->nextHitTime >= now || !r->boxValid || !boxesOverlap(r->box, reach)) continue;
        // A break replaces the rope by its pieces: the list has changed under us.
        if (handleRopeCollision(id, i)) break;
    }
}

// Tries the primary weapon's polygon against one chain. True means a segment was struck, and the
// caller must then stop walking the rope list.
bool Battle::handleRopeCollision(int attackerID, int ropeIndex) {
    Gladiator* a = glad(attackerID);
    if (!a || a->currentState != GLAD_ATTACKING || a->creatureType == CREATURE_LION ||
        a->primaryWeaponID == EQUIPMENT_NONE || !isEquipmentId(a->primaryWeaponID))
        return false;
    const int hitPoly = equipment[a->primaryWeaponID].hitPoly;
    if (hitPoly <= 0 || hitPoly >= MAX_POLY_TYPES) return false;
    if (ropeIndex < 0 || ropeIndex >= static_cast<int>(ropeManager.ropes.size())) return false;
    Rope* rope = ropeManager.ropes[static_cast<std::size_t>(ropeIndex)];
    if (!rope || !rope->breakable || rope->count < 2) return false;
    const PolyFrame& wp = framePolygon(*a, hitPoly);
    const int wn = pointCount(wp);
    if (wn < 2) return false;
    for (int k = 0; k < wn; ++k) {
        const int k2 = (k + 1) % wn;
        const float x1 = a->x + wp.points[k][0], y1 = a->y + wp.points[k][1];
        const float x2 = a->x + wp.points[k2][0], y2 = a->y + wp.points[k2][1];
        // A chain is open, so no segment joins its last point to the first: five points make four
        // segments, while the weapon polygon above does close.
        for (int j = 0; j + 1 < rope->count; ++j) {
            const RopePoint& p = rope->drawPoints[static_cast<std::size_t>(j)];
            const RopePoint& q = rope->drawPoints[static_cast<std::size_t>(j + 1)];
            if (!util.segmentsIntersect(x1, y1, x2, y2, p.x, p.y + p.z, q.x, q.y + q.z)) continue;
            // Stored before hitSegment, because a break there replaces the rope and this pointer
            // must not be used afterwards. The chain cannot be struck again for 100 ms.
            rope->nextHitTime = static_cast<int>(gameFlow.gameTime) + 100;
            ropeManager.hitSegment(ropeIndex, j, static_cast<int>(a->getAttackPotency(a->primaryWeaponID)));
            return true;
        }
    }
    return false;
}

// Handles fighters who touch without attacking. Only torso against torso counts; other parts
// marked in the record are ignored.
void Battle::bodyContact(int id, int bid) {
    Gladiator* a = glad(id);
    Gladiator* b = glad(bid);
    if (!a || !b) return;
    const CollisionReturn r = testBodyPolygons(id, bid, POLY_TORSO);
    if (!r.polyHit[POLY_TORSO]) return;
    const int n = a->countCards(CID_BLADED_ARMOR);
    if (n > 0) {
        // A torso defence of 60 with two cards gives 120, and a guard facing the contact halves
        // that to 60. This harm goes straight to hurt and does not count towards the attack's
        // damage cap.
        float d = a->getDefense(SLOT_TORSO_HIGH) * static_cast<float>(n);
        if (r.defended && r.insideDefenseZone) d *= 0.5f;
        b->hurt(static_cast<int>(d), 0, id);
        firstBlood(*this, a);
        const float h = r.hitPoint[POLY_TORSO][2];
        particleManager.spawnBloodBurst(std::clamp(static_cast<int>(d / 15.0f), 5, 55),
                                        static_cast<int>(r.hitPoint[POLY_TORSO][0]),
                                        static_cast<int>(r.hitPoint[POLY_TORSO][1]), static_cast<int>(h));
    }
    if (r.defended) {
        a->bump(b->x, b->y, 100.0f);
        if (soundManager.ready) {
            soundManager.glad(id, SND_HIT_MEDIUM);
            if (const Equipment* guard =
                    b->defenceItemID != EQUIPMENT_NONE ? equipmentOf(b->defenceItemID) : nullptr)
                soundManager.equip(bid, static_cast<SoundKind>(guard->soundMaterial), SND_DEFEND);
        }
    } else {
        bool rolled = false;
        if (a->currentState == GLAD_ROLLING && a->techniques[TRAIN_ROLL_ATTACK]) {
            // A trained roll becomes a real attack with the torso as its striking polygon, so the
            // usual guard and armour rules apply.
            resolveHit(id, POLY_TORSO, nullptr, bid,
                       a->primaryWeaponID != EQUIPMENT_NONE ? a->primaryWeaponID : -1);
            rolled = true;
        }
        // The heavier fighter pushes the lighter one. On equal weight the one who moved in is
        // pushed back, unless the contact was a roll attack.
        if (a->weight > b->weight)
            b->bump(a->x, a->y, 100.0f);
        else if (!rolled)
            a->bump(b->x, b->y, 100.0f);
    }
    // Starts the guard time after every torso contact, so the same touch does not count again on
    // the next frame.
    b->nextColl = static_cast<int>(gameFlow.gameTime) + HIT_GUARD_MS;
}
