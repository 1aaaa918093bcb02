/*
 * Keeps the gear lying on the arena floor: addItemDrop takes a free slot of a fixed pool and lists
 * its index, and the other methods walk that list. Drawing does more than draw: it runs the blink,
 * moves a drop in flight, equips it on arrival and sets the box that checkPickup tests, so a drop
 * cannot be picked up before it has been drawn once. checkPickup hands a match to take, which
 * either equips at once or starts the flight. A drop that has landed is only marked inactive;
 * update later removes it from the list, and cleanup empties the whole pool.
 */
#include "battle/ItemDropManager.h"

#include <allegro5/allegro.h>

#include <cmath>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/UserState.h"
#include "shell/Resources.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "core/Camera.h"
#include "core/Utility.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "platform/Random.h"

ItemDropManager itemDropManager;

namespace {

constexpr int HALF_CELL = 64;

// The range test comes first because the last test indexes the table.
bool liveInstance(int instance) {
    return isEquipmentInstance(instance) && instance != noneInstance && equipmentInstance[instance].inUse;
}

// Null covers an unused instance as well as an equipment id out of range, so callers need this one
// test before they read the item.
const Equipment* itemOf(int instance) {
    if (!liveInstance(instance)) return nullptr;
    const int id = equipmentInstance[instance].equipmentID;
    return isEquipmentId(id) ? &equipment[id] : nullptr;
}

ALLEGRO_BITMAP* particleSprite(int id) {
    return id >= 0 && id < MAX_PARTICLE_TYPES ? atlas.particles[id] : nullptr;
}

// The fill stays on for whatever is drawn next, so each highlight pass must turn it off again.
void setFill(bool on) {
    if (!shaderManager.ready) return;
    shaderManager.setFill(on ? 1.0f : 0.0f);
    if (on) shaderManager.setFillColour(highlightColour);
}

bool downOrOut(const Gladiator& g) {
    return g.currentState == GLAD_DYING || g.currentState == GLAD_DEAD || g.currentState == GLAD_SURRENDER;
}

// Whether an angle lies well away from flat (0, 180 or 360 degrees either way).
bool slanted(float radians) {
    // Works in whole degrees, with the sign kept by the remainder. 170 degrees is 10 from 180 and
    // counts as flat; 150 is 30 from it and counts as slanted, as does -90.
    const int deg = static_cast<int>(radians * 180.0f / ALLEGRO_PI) % 360;
    for (int flat : {0, 180, -180, 360, -360})
        if (std::abs(deg - flat) <= 29) return false;
    return true;
}

} // namespace

// Position and instance are left as they were; addItemDrop overwrites them when it fills the slot
// with a live instance.
void ItemDrop::reset() {
    active = false;
    boxSet = false;
    target = -1;
    flying = false;
}

// A refused flight changes nothing: the drop keeps its target and stays where it lies.
void ItemDrop::flyTo(int gladiatorID) {
    if (!isGladiatorId(gladiatorID) || !gladiators[gladiatorID] || downOrOut(*gladiators[gladiatorID]))
        return;
    target = gladiatorID;
    flying = true;
    speed = 80.0f;
}

void ItemDrop::draw() {
    if (!active) return;
    const std::int64_t now = gameFlow.gameTime;
    // The first draw after the time has passed flips the highlight, so each phase lasts at least
    // 500 ms of game time and ends on a frame.
    if (nextBlinkTime < now) {
        highlight = !highlight;
        nextBlinkTime = now + 500;
    }

    if (isGladiatorId(target) && gladiators[target]) {
        Gladiator& g = *gladiators[target];
        const float dt = gameFlow.frameTime;
        float dx = g.x - x, dy = g.y - y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // A drop already exactly on the gladiator has no direction, and dividing by the zero
        // length would spoil its position.
        if (len > 0.0f) {
            x += dx / len * speed * dt;
            y += dy / len * speed * dt;
        }
        speed += 80.0f * dt;
        // Arrival is within 5 units on both axes, or by timeout: speed starts at 80 and gains 80
        // per unit of frame time, so it passes 120 after just over half a unit. A gladiator who
        // outruns the drop therefore still receives it.
        if ((std::fabs(g.x - x) < 5.0f && std::fabs(g.y - y) < 5.0f) || speed > 120.0f) {
            std::cout << "itemDrop now equipping instance: " << instance << "  to gladiator:" << target
                      << "\n";
            g.equip(instance);
            target = -1;
            flying = false;
            // Only the flag is cleared here, because the manager is walking its list while it
            // calls this; update takes the entry out later.
            active = false;
            return;
        }
    } else {
        // A drop at rest sits on whole coordinates, while one in flight keeps its fractions so
        // that slow steps are not lost.
        x = std::floor(x);
        y = std::floor(y);
    }

    const float sx = x - camera.x, sy = y - camera.y;
    const bool showHighlight = highlight && userState.useTeamHelper;
    if (isItem) {
        const Equipment* item = itemOf(instance);
        if (!item) return;
        if (ALLEGRO_BITMAP* shadow = particleSprite(item->shadowParticle)) {
            // Turned with the item, then squashed onto the floor.
            const int p = item->particle;
            // The smaller value sets the shadow lower: 32 - 26 gives 6 pixels below the drop's
            // position, 32 - 30 gives 2.
            const float d = ((p == 56 || p == 58 || p == 59) && slanted(angle)) ? 26.0f : 30.0f;
            ALLEGRO_TRANSFORM saved, t;
            al_copy_transform(&saved, al_get_current_transform());
            al_identity_transform(&t);
            // The order matters: the centre moves to the origin, the sprite turns about it, and
            // only then is the height halved. Squashing before turning would flatten the sprite
            // along its own axis instead of the floor's.
            al_translate_transform(&t, -static_cast<float>(halfWidth), -static_cast<float>(halfHeight));
            al_rotate_transform(&t, angle);
            al_scale_transform(&t, 1.0f, 0.5f);
            al_translate_transform(&t, sx, sy - d + 32.0f);
            // Composed with the saved transform, so the view's own scaling still applies after the
            // shadow's placement.
            al_compose_transform(&t, &saved);
            al_use_transform(&t);
            al_draw_tinted_bitmap(shadow, al_map_rgba_f(0.3f, 0.3f, 0.3f, 0.3f), 0, 0, 0);
            al_use_transform(&saved);
        }
        ALLEGRO_BITMAP* sprite = particleSprite(item->particle);
        if (!sprite) return;
        shaderManager.setDrawDepth(battle.depthAt(y) + 0.01f);
        al_draw_rotated_bitmap(sprite, static_cast<float>(halfWidth), static_cast<float>(halfHeight), sx, sy,
                               angle, 0);
        // The second pass draws the same sprite as a half-strength flat colour at depth 1, the
        // value the manager gives the row at maxY.
        if (showHighlight) {
            shaderManager.setDrawDepth(1.0f);
            setFill(true);
            al_draw_tinted_rotated_bitmap(sprite, al_map_rgba_f(0.5f, 0.5f, 0.5f, 0.5f),
                                          static_cast<float>(halfWidth), static_cast<float>(halfHeight), sx,
                                          sy, angle, 0);
            setFill(false);
        }
        // A 30 by 30 box around the resting place, in world coordinates. It is made once and not
        // moved during a flight, which is harmless because checkPickup skips flying drops.
        if (!boxSet) {
            box.x1 = static_cast<int>(x - 15.0f);
            box.y1 = static_cast<int>(y - 15.0f);
            box.x2 = static_cast<int>(x + 15.0f);
            box.y2 = static_cast<int>(y + 15.0f);
            box.recalc();
            boxSet = true;
        }
        return;
    }

    // The four values index the atlas directly, so one out of range means nothing is drawn and no
    // box is made.
    if (direction < 0 || direction >= MAX_DIRS || animation < 0 || animation >= MAX_ANIMATIONS || frame < 0 ||
        frame >= MAX_FRAMES || layer < 0 || layer >= MAX_LAYERS)
        return;
    const AnimFrame2& f = atlas.gladiatorAnims[direction][animation].frames[frame][layer];
    ALLEGRO_BITMAP* sheet = f.sheet >= 0 && f.sheet < MAX_SHEETS ? atlas.sheets[f.sheet].bmp : nullptr;
    if (!f.loaded || !sheet) return;
    // Goes from the middle of the cell to its corner, then to where the trimmed picture sits
    // inside it.
    const float px = std::floor(sx) - HALF_CELL + f.placeBox.x1 - f.anchorX;
    const float py = std::floor(sy) - HALF_CELL + f.placeBox.y1 - f.anchorY;
    al_draw_bitmap_region(sheet, f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h, px, py, 0);
    if (showHighlight) {
        const float depth = battle.depthAt(y);
        shaderManager.setDrawDepth(1.0f);
        setFill(true);
        al_draw_tinted_bitmap_region(sheet, al_map_rgba_f(0.5f, 0.5f, 0.5f, 0.5f), f.srcBox.x1, f.srcBox.y1,
                                     f.srcBox.w, f.srcBox.h, px, py, 0);
        setFill(false);
        shaderManager.setDrawDepth(depth);
    }
    if (!boxSet) {
        // px and py are view coordinates; adding the camera back puts the box on the floor, where
        // checkPickup compares.
        box.x1 = static_cast<int>(px + camera.x);
        box.y1 = static_cast<int>(py + camera.y);
        box.x2 = box.x1 + f.srcBox.w;
        box.y2 = box.y1 + f.srcBox.h;
        box.recalc();
        boxSet = true;
    }
}

int ItemDropManager::addItemDrop(int instance, int direction, int animation, int frame, int layer, float x,
                                 float y, float angle) {
    int index = -1;
    for (int i = 0; i < MAX_ITEM_DROPS; ++i)
        if (!drops[i].active && !drops[i].flying) {
            // A freed drop may still be listed until the next update; it must not be listed twice.
            bool listed = false;
            for (int k = 0; k < activeCount; ++k)
                listed = listed || activeItemDrops[k] == i;
            if (listed) continue;
            index = i;
            break;
        }
    if (index < 0 || activeCount >= MAX_ITEM_DROPS) return -1;
    ItemDrop& d = drops[index];
    if (liveInstance(instance)) {
        d.active = true;
        d.flying = false;
        d.target = -1;
        d.boxSet = false;
        d.speed = 0.0f;
        d.x = x;
        d.y = y;
        d.instance = instance;
        // A single -1 among the three is enough to make a plain item, and all four cell values are
        // then cleared together.
        if (direction == -1 || animation == -1 || frame == -1) {
            d.highlight = false;
            d.direction = d.animation = d.frame = d.layer = -1;
            d.isItem = true;
            d.angle = angle;
            // Zero makes the next draw flip the highlight from false to true, so a plain item
            // starts lit.
            d.nextBlinkTime = 0;
            const Equipment* item = itemOf(instance);
            ALLEGRO_BITMAP* sprite = item ? particleSprite(item->particle) : nullptr;
            if (sprite) {
                d.width = al_get_bitmap_width(sprite);
                d.height = al_get_bitmap_height(sprite);
            } else {
                d.width = d.height = 0;
                std::cout << "eInstance=" << instance << "\n";
                std::cout << "equipmentInstance[eInstance].equipmentID="
                          << equipmentInstance[instance].equipmentID << "\n";
                std::cout << "equipment[equipmentInstance[eInstance].equipmentID].particle="
                          << (item ? item->particle : -1) << "\n";
                std::cout << "particle bitmap not set\n";
            }
            // Whole halves, used as the pivot for both the sprite and its shadow; an odd width of
            // 31 gives 15.
            d.halfWidth = d.width / 2;
            d.halfHeight = d.height / 2;
        } else {
            d.direction = direction;
            d.animation = animation;
            d.frame = frame;
            d.layer = layer;
            d.isItem = false;
            d.angle = 0.0f;
        }
    }
    // The index goes to the end, which keeps the list in the order of adding.
    activeItemDrops[activeCount++] = index;
    std::cout << "activeItemDrops ADDED curItem:" << index << "\n";
    return index;
}

// Closes the gap by shifting, so order is kept. The following entry now has this index, and a loop
// that removes must not advance.
void ItemDropManager::removeAt(int listIndex) {
    for (int k = listIndex; k + 1 < activeCount; ++k)
        activeItemDrops[k] = activeItemDrops[k + 1];
    --activeCount;
}

// Needs a valid gladiator and a valid list index; checkPickup has tested both. The running branch
// shortens the list, so the caller must leave its loop after this.
bool ItemDropManager::take(int gladiatorID, int listIndex) {
    Gladiator& g = *gladiators[gladiatorID];
    ItemDrop& d = drops[activeItemDrops[listIndex]];
    // A runner rolls over the item and has it at once, so there is no flight and the drop is freed
    // here.
    if (g.currentState == GLAD_RUNNING) {
        g.tryRoll();
        g.equip(d.instance);
        d.reset();
        removeAt(listIndex);
        return true;
    }
    g.pickup();
    // While this is set checkPickup returns early, so a gladiator takes one item at a time.
    g.pickupInstance = d.instance;
    d.flyTo(gladiatorID);
    cleanupPending = true;
    return true;
}

void ItemDropManager::checkPickup(int gladiatorID) {
    if (!isGladiatorId(gladiatorID) || !gladiators[gladiatorID]) return;
    Gladiator& g = *gladiators[gladiatorID];
    if (g.currentState == GLAD_PICK_UP || g.pickupInstance != -1 || g.creatureType != CREATURE_GLADIATOR ||
        activeCount == 0)
        return;
    // The figure's box is kept in view coordinates, the drops' on the floor: compare on the floor.
    BBox body = g.box;
    // Works on a copy, and moves both the float and the whole-number corners so that they agree.
    // With the camera at 200, a left edge of 50 in view becomes 250 on the floor.
    body.fx1 += camera.x;
    body.fx2 += camera.x;
    body.fy1 += camera.y;
    body.fy2 += camera.y;
    body.x1 += static_cast<int>(camera.x);
    body.x2 += static_cast<int>(camera.x);
    body.y1 += static_cast<int>(camera.y);
    body.y2 += static_cast<int>(camera.y);
    for (int k = 0; k < activeCount;) {
        ItemDrop& d = drops[activeItemDrops[k]];
        // Already landed or freed, and waiting for update; k stays put because the next entry has
        // moved into this place.
        if (!d.active && d.target == -1) {
            removeAt(k);
            continue;
        }
        const Equipment* item = itemOf(d.instance);
        // An empty figure box matches nothing. The last test compares ground positions, since two
        // boxes can overlap while their owners stand on different rows: 30 or more apart in y is
        // no contact.
        if (!d.flying && d.boxSet && item && g.box.x2 > g.box.x1 && g.box.y2 > g.box.y1 &&
            util.intersectBoxes(d.box, body).overlap && std::fabs(g.y - d.y) < 30.0f) {
            const int id = equipmentInstance[d.instance].equipmentID;
            if (g.canEquip(id)) return void(take(gladiatorID, k));
            const bool oneHanded =
                item->type == EQTYPE_WEAPON && item->slots[0] == SLOT_WEAPON_HAND && item->slots[1] == -1;
            // The gear does not fit as things stand. With an empty shield hand, a one-handed
            // weapon may still be taken if the weapon hand is empty or its weapon can move across
            // to the shield hand.
            if (oneHanded && g.equipmentSlots[SLOT_SHIELD_HAND] == noneInstance) {
                const int held = g.equipmentSlots[SLOT_WEAPON_HAND];
                const Equipment* heldItem = itemOf(held);
                if (!heldItem || heldItem->choiceSlots[0] == SLOT_SHIELD_HAND ||
                    heldItem->choiceSlots[1] == SLOT_SHIELD_HAND) {
                    if (heldItem) {
                        // Taken off before it is put on again, which leaves the weapon hand free
                        // for the new piece.
                        g.unequip(held);
                        g.equip(held, SLOT_SHIELD_HAND);
                    }
                    return void(take(gladiatorID, k));
                }
            }
            // Swapping needs the key, so the controlled gladiator does not lose gear just by
            // walking over a drop.
            if (gladiatorID == controlledGladiatorID && actionKeys[7]) {
                bool tossed = false;
                for (int slot : {item->slots[0], item->slots[1], item->choiceSlots[0]}) {
                    if (slot == -1) continue;
                    const int out = g.unequipSlot(slot);
                    if (out == noneInstance || !isEquipmentInstance(out)) continue;
                    // Let go from hand height with a lazy -3..3 on every axis, not thrown; when it cannot
                    // fly it stays in the school's (or its owner's) stock.
                    auto toss = [] { return static_cast<float>(gameRand()) / 32767.0f * 6.0f - 3.0f; };
                    // Separate declarations fix the order of the three random draws; as call
                    // arguments their order would be unspecified.
                    const float vx = toss(), vy = toss(), vz = toss();
                    particleManager.spawnWeapon(g.x, g.y, 20.0f, vx, vy, vz, out, gladiatorID);
                    tossed = true;
                }
                // If nothing came off, no room was made and the drop stays on the floor.
                if (tossed) return void(take(gladiatorID, k));
            }
        }
        ++k;
    }
}

void ItemDropManager::findNearestDrop(int gladiatorID, float& outX, float& outY) const {
    // Set before any return, so the caller gets (-1, -1) for an invalid gladiator too.
    outX = outY = -1.0f;
    if (!isGladiatorId(gladiatorID) || !gladiators[gladiatorID]) return;
    const Gladiator& g = *gladiators[gladiatorID];
    const BBox& a = battle.arenaBox;
    // The arena box's corners may come in either order, so they are sorted before the inside test.
    const float lx = static_cast<float>(std::min(a.x1, a.x2)), hx = static_cast<float>(std::max(a.x1, a.x2));
    const float ly = static_cast<float>(std::min(a.y1, a.y2)), hy = static_cast<float>(std::max(a.y1, a.y2));
    float best = 1e9f;
    for (int k = 0; k < activeCount; ++k) {
        const ItemDrop& d = drops[activeItemDrops[k]];
        const Equipment* item = itemOf(d.instance);
        if (!d.active || d.flying || !item || item->type != EQTYPE_WEAPON) continue;
        if (d.x < lx || d.x > hx || d.y < ly || d.y > hy) continue;
        // Depth counts one and a half times. A drop 30 to the side scores 900, one 24 away in y
        // scores 36 squared, 1296, so the first is nearer. Squares suffice for comparing, and on a
        // tie the drop added earlier wins.
        const float dx = g.x - d.x, dy = (g.y - d.y) * 1.5f;
        const float dist = dx * dx + dy * dy;
        if (dist < best) {
            best = dist;
            outX = d.x;
            outY = d.y;
        }
    }
}

int ItemDropManager::countWeaponDrops() const {
    int n = 0;
    for (int k = 0; k < activeCount; ++k) {
        const ItemDrop& d = drops[activeItemDrops[k]];
        const Equipment* item = itemOf(d.instance);
        // Unlike findNearestDrop, this counts weapons in flight and those outside the arena.
        if (d.active && item && item->type == EQTYPE_WEAPON) ++n;
    }
    return n;
}

void ItemDropManager::update() {
    // Worked out afresh on each update: it stays true as long as some listed drop is still flying.
    cleanupPending = false;
    for (int k = 0; k < activeCount;) {
        ItemDrop& d = drops[activeItemDrops[k]];
        if (d.active) {
            if (d.flying) cleanupPending = true;
            ++k;
            continue;
        }
        d.reset();
        removeAt(k);
    }
}

void ItemDropManager::draw(float minY, float maxY) {
    for (int k = 0; k < activeCount; ++k) {
        ItemDrop& d = drops[activeItemDrops[k]];
        if (!d.active) continue;
        float depth;
        // The row sets the depth: with minY 100 and maxY 500, a drop at y 200 gets 0.25. The two
        // outer cases also catch equal limits, so the division never meets zero.
        if (d.y <= minY)
            depth = 0.0f;
        else if (d.y >= maxY)
            depth = 1.0f;
        else
            depth = (d.y - minY) / (maxY - minY);
        shaderManager.setDrawDepth(depth);
        d.draw();
    }
}

void ItemDropManager::cleanup() {
    // Walks the pool rather than the list, so a slot that is in neither state is cleared as well.
    for (ItemDrop& d : drops) {
        // Caught in flight: it lands in the taker's hands now rather than never.
        if (d.active && d.flying && isGladiatorId(d.target) && gladiators[d.target]) {
            gladiators[d.target]->equip(d.instance);
            // Keeps the next test from returning the piece just equipped to the pool.
            d.active = false;
        }
        // Still on the floor and nobody's: the school keeps only what its own gladiators dropped.
        if (d.active && liveInstance(d.instance)) {
            const EquipmentInstance& piece = equipmentInstance[d.instance];
            // Both must hold: no gladiator has the piece and its owner is not the local player.
            if (piece.gladiatorID == -1 && piece.owner != localPlayerID) freeEquipmentInstance(d.instance);
        }
        d.reset();
        d.instance = -1;
    }
    activeCount = 0;
    cleanupPending = false;
}
