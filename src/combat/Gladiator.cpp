/*
 * Builds a combatant's starting record, puts gear on and takes it off, and derives mood, stamina,
 * speeds, load, evasion and price from the result. setup fills the record with defaults and random
 * traits and ends by deriving the statistics. Wearing or removing a piece changes equipmentSlots,
 * the drawn layers, the hit polygons and the owner and wearer links in the shared
 * equipmentInstance table, then refreshes the weapon ids. Reach, load and calculateStats read
 * those ids and slots, so the slots must be settled first. Mood is kept as a history list whose
 * weighted mean feeds calculateStats, and updateLoad turns it into bonuses.
 */
#include "combat/Gladiator.h"

#include <cmath>
#include <iostream>
#include <iterator>

#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "gfx/Atlas.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

Gladiator* gladiators[MAX_GLADIATORS] = {};
int controlledGladiatorID = -1;

namespace {
// Fifteen entries carry all the weight that temperamentMean gives out (1 + 14/15 + ... + 1/15 =
// 8), so a filled history yields exactly the chosen mood. One later entry of +1 on a neutral
// history moves the mean by 1/8.
constexpr int TEMPERAMENT_FILL = 15;
// Weight lost per older history entry: newest 1, then 14/15 ... 1/15.
constexpr float TEMPERAMENT_WEIGHT_STEP = 0.06666667f;

bool isLayer(int layer) {
    return layer >= 0 && layer < MAX_LAYERS;
}
bool isPoly(int poly) {
    return poly >= 0 && poly < MAX_POLY_TYPES;
}
// Weapon and shield polygons go with the piece; body polygons stay on.
bool isGearPoly(int poly) {
    // The two range tests depend on the order of the polygon enum: a type inserted between the end
    // points counts as gear and is switched off with a removed piece.
    return poly == POLY_SHIELD_MED || poly == POLY_GLADIUS ||
           (poly >= POLY_ZWEIHANDER && poly <= POLY_TRIDENT) ||
           (poly >= POLY_SHIELD_SMALL && poly <= POLY_GLADIUS2_SHORT);
}
// Answers -1 for an id outside the table, so callers can compare types without checking the id
// first.
int typeOf(int equipmentID) {
    return isEquipmentId(equipmentID) ? equipment[equipmentID].type : -1;
}
int idOfInstance(int instance) {
    return isEquipmentInstance(instance) ? equipmentInstance[instance].equipmentID : EQUIPMENT_NONE;
}
// The null check comes before the field reads, and callers rely on it: after a true answer they
// dereference actors[actorId] directly.
bool actorOnDuty(int actorId) {
    return isActorId(actorId) && actors[actorId] && actors[actorId]->present && actors[actorId]->active;
}
// Each of the Doctore's technique researches and the technique it teaches;
// the two class researches teach none.
struct TechniqueResearch {
    int key;
    int technique;
};
constexpr TechniqueResearch doctoreTechniques[] = {
    {BTN_DOCTORE_TRAIN_NIMBLE, TRAIN_NIMBLE},
    {BTN_DOCTORE_TRAIN_WIND_SPRINT, TRAIN_WIND_SPRINT},
    {BTN_DOCTORE_TRAIN_ENDURANCE, TRAIN_ENDURANCE},
    {BTN_DOCTORE_TRAIN_CRIT, TRAIN_CRIT},
    {BTN_DOCTORE_TRAIN_MIND_CONTROL, TRAIN_MIND_CONTROL},
    {BTN_DOCTORE_TRAIN_MINDFULNESS, TRAIN_MINDFULNESS},
    {BTN_DOCTORE_TRAIN_DEFENSE_SHUFFLE, TRAIN_DEFENSE_SHUFFLE},
    {BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE, TRAIN_ATTACK_SHUFFLE},
    {BTN_DOCTORE_TRAIN_AIMED_DEFENSE, TRAIN_AIMED_DEFENSE},
    {BTN_DOCTORE_TRAIN_AIMED_ATTACK, TRAIN_AIMED_ATTACK},
    {BTN_DOCTORE_TRAIN_ROLL_ATTACK, TRAIN_ROLL_ATTACK},
    {BTN_DOCTORE_TRAIN_THROW_WEAPONS, TRAIN_THROW_WEAPONS},
    {BTN_DOCTORE_TRAIN_EVASIVE_ROLL, TRAIN_EVASIVE_ROLL},
    {BTN_DOCTORE_TRAIN_SHEILD_CONTROL, TRAIN_SHEILD_CONTROL},
    {BTN_DOCTORE_TRAIN_BLADE_CONTROL, TRAIN_BLADE_CONTROL},
    {BTN_DOCTORE_TRAIN_DISARM_WEAPON, TRAIN_DISARM_WEAPON},
    {BTN_DOCTORE_TRAIN_DISARM_SHEILD, TRAIN_DISARM_SHEILD},
    {BTN_DOCTORE_TRAIN_DISMEMBERMENT, TRAIN_DISMEMBERMENT},
    {BTN_DOCTORE_TRAIN_ATTACK_VECTOR, TRAIN_ATTACK_VECTOR},
    {BTN_DOCTORE_TRAIN_STRAP, TRAIN_STRAP},
    {BTN_DOCTORE_TRAIN_NET_DEFENSE, TRAIN_NET_DEFENSE},
    {BTN_DOCTORE_TRAIN_SPEAR_DEFENSE, TRAIN_SPEAR_DEFENSE},
    {BTN_DOCTORE_TRAIN_DEEP_BREATHING, TRAIN_DEEP_BREATHING},
    {BTN_DOCTORE_TRAIN_WEIGHT_TRAINING, TRAIN_WEIGHT_TRAINING},
    {BTN_DOCTORE_TRAIN_INTERPRETIVE_DANCE, TRAIN_INTERPRETIVE_DANCE},
    {BTN_DOCTORE_TRAIN_LOW_MASS_STANCE, TRAIN_LOW_MASS_STANCE},
    {BTN_DOCTORE_TRAIN_BERSERK, TRAIN_BERSERK},
    {BTN_DOCTORE_TRAIN_YEILD, TRAIN_YEILD},
    {BTN_DOCTORE_TRAIN_HUMILITY, TRAIN_HUMILITY},
};
// Stops the build when a technique is added to the enum without a row here. It compares counts
// only, so a row entered twice in place of another would still pass.
static_assert(std::size(doctoreTechniques) == TRAINING_TECHNIQUE_COUNT);
} // namespace

// equipmentSlots, equipmentIDs and layerInstance have no initialisers in the class, so they hold
// garbage until they are filled here.
Gladiator::Gladiator() {
    clearSlots();
    for (int& instance : layerInstance)
        instance = -1;
    box.floatMode = true;
}

Gladiator::~Gladiator() {
    // The cell is a sub-bitmap of the shared sheet; destroying it leaves the sheet's own pixels in
    // place for the other combatants.
    if (renderBMP) al_destroy_bitmap(renderBMP);
}

// Empties this gladiator's side only. The pieces keep their gladiatorID link, so whoever calls
// this must also release or unequip them if the link has to go.
void Gladiator::clearSlots() {
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        equipmentSlots[slot] = noneInstance;
        equipmentIDs[slot] = EQUIPMENT_NONE;
        slotHitGuardUntil[slot] = 0;
    }
    primaryWeaponID = secondWeaponID = defenceItemID = oneHandedWeaponID = EQUIPMENT_NONE;
}

void Gladiator::setup(int id) {
    aggro = gameRand() / static_cast<float>(GAME_RAND_MAX) * 100.0f;
    turtle = gameRand() / static_cast<float>(GAME_RAND_MAX) * 100.0f;
    evasive = gameRand() / static_cast<float>(GAME_RAND_MAX) * 100.0f;
    // Scales the three leanings to a vector of length 1, so only their proportion counts: rolls of
    // 30, 40 and 0 become 0.6, 0.8 and 0. Three zero rolls are left alone, as there is no length
    // to divide by.
    float length = std::sqrt(aggro * aggro + turtle * turtle + evasive * evasive);
    if (length != 0.0f) {
        aggro /= length;
        turtle /= length;
        evasive /= length;
    }

    counterTarget = -1;
    retargetTime = 0;
    hitsTaken = 0;
    hitsBeforeReaction = 2;
    killsThisBattle = 0;
    attackDamageDealt = 0;
    willYield = false;
    appealsMade = 0;
    introduced = false;
    startsChained = 0;
    brokeChain = false;
    attackPotency = 1.0f;
    criticalCountDown = 100;
    reach = 15;
    lastEventFrame = -1;
    nextBleedTime = 0;
    bleedTicks = 0;
    exhaustedAt = 0;
    stamina = maxStamina = 50.0f;
    staminaRegen = 10.0f;
    berserk = false;
    cardCapacity = 1;
    extraCardPlaces = 0;
    sayStackOffset = 0;
    lastSayTime = 0;
    lastSaid.clear();
    aiMode = aiState = 0;
    aiTarget = -1;
    aiTargetX = aiTargetY = 0.0f;
    replanTime = safeSpotTime = reactionTime = unarmedDeadline = 0;
    meditation = 0.0f;
    attackCount = 0;
    defendUntil = 0;
    inputQueue.clear();
    patron = -1;
    gotoTarget = false;
    pickupInstance = -1;
    hadPrivateRoom = false;
    attackInterrupted = false;
    interruptFrame = -1;
    previewDir = 0;
    previewAnimationID = 0;
    battlesWon = 0;
    coinsGiven = 0;
    leisureTime = 0;
    scheduleIndex = 0;
    for (int& task : schedule)
        task = TASK_NONE;
    scheduleDirty = true;
    // Four equal shares and no rest make up the default training mix until the sliders are read.
    trainStrength = trainAttack = trainAgility = trainDefense = 0.25f;
    trainRest = 0.0f;
    netLayer = -1;
    netInstance = -1;
    rollTime = 0;
    // All needs count as just met, so a new man starts neither hungry nor thirsty.
    lastFed = lastWatered = lastWine = lastCoinReward = gameFlow.ludusTime;

    myID = id;
    if (id == -1) std::cout << " MOTHERFUCK this dude got an index of -1?!?!?!?!?!\n\n\n\n\n\n";
    // Pieces still linked to this id from before are let go, because clearSlots further down
    // forgets them without touching their links.
    releaseInstancesOfGladiator(id);
    appealCountdown = gameRand() % 10 + 5;
    hitByAttacks.clear();
    cards.clear();
    for (int& instance : layerInstance)
        instance = -1;

    x = 330.0f;
    y = 330.0f;
    z = 0.0f;
    // Fills the history with neutral entries; calculateStats at the end of setup takes its mean.
    setTemperament(0.0f);

    // setup can run again on a record that already has a cell, which must be freed before the
    // pointer is overwritten.
    if (renderBMP) al_destroy_bitmap(renderBMP);
    renderBMP = nullptr;
    ALLEGRO_BITMAP* intermediate = atlas.sheets[SHEET_INTERMEDIATE].bmp;
    if (!intermediate) {
        std::cout << " ERROR: SHEET_INTERMEDIATE bitmap not set? \n";
    } else if (isGladiatorId(id)) {
        // Cells are laid out row by row by id. On a sheet 2048 wide there are 16 columns, so id 17
        // gets column 1, row 1, at (128, 128). A sheet narrower than one cell gives 0 columns, and
        // the test below keeps that from becoming a division by zero.
        int columns = al_get_bitmap_width(intermediate) / RENDER_CELL;
        if (columns > 0) {
            renderX = (id % columns) * RENDER_CELL;
            renderY = (id / columns) * RENDER_CELL;
            renderBMP = al_create_sub_bitmap(intermediate, renderX, renderY, RENDER_CELL, RENDER_CELL);
        }
    }

    direction = 1;
    knockbackReady = true;
    knockbackGuardControlled = 500;
    knockbackGuardOther = 100;
    hurtBlinkDone = true;
    hitGuardControlled = 500;
    hitGuardOther = 100;
    walkSpeed = 60.0f;
    runSpeed = 100.0f;
    rollSpeed = 200.0f;
    alpha = 1.0f;
    teamColour = al_map_rgba_f(1, 1, 1, 1);
    ai_cache_delay = 60;
    aiProficiency = 0;

    for (bool& on : layerOn)
        on = false;
    for (bool& on : polyOn)
        on = false;
    layerOn[2] = layerOn[3] = true;
    for (int poly = POLY_TORSO; poly <= POLY_HEAD; poly++)
        polyOn[poly] = true;
    polyOn[POLY_DEFENSE_ZONE] = true;
    // Exactly one of five layers is picked: 0 gives layer 0, and 1 to 4 give layers 4 to 7. Layers
    // 2 and 3 are on for everyone, and layer 1 for about half.
    int variant = gameRand() % 5;
    if (variant == 0)
        layerOn[0] = true;
    else
        layerOn[3 + variant] = true;
    if (gameRand() % 2 == 0) layerOn[1] = true;

    clearSlots();
    agility = strength = weaponLvl = defenseLvl = 1.0f;

    currentState = previousState = GLAD_STANDING;
    animationID = 0;
    active = setupDone = inPlay = false;
    for (bool& known : techniques)
        known = false;
    netted = false;

    name = randomRomanNomen();
    province = randomProvince();

    weight = static_cast<float>(gameRand() % 100 + 50);
    load = weight;
    int voice = gameRand() % 3;
    voiceFolder = voice == 1 ? "Small/" : voice == 2 ? "Medium/" : "Large/";

    // Weight runs from 50 to 149, so hit points run from 125 to 174, with the fraction dropped: a
    // weight of 75 gives 137.5, stored as 137. The bonuses keep theirs, and a weight of 100 gives
    // 6.
    maxHP = HP = static_cast<float>(static_cast<int>(weight * 0.5f + 100.0f));
    attackBonus = defenceBonus = weight / 20.0f + 1.0f;

    // Has to follow the weight, hit points, levels, cleared slots and mood set above, since it
    // reads them all. It is virtual, so a derived kind's own version runs here.
    calculateStats();
    setAnimation(animationID);

    setupDone = true;
    forceRender = true;
    chainMountX = chainMountY = chainMountZ = 0.0f;
}

// Keeps the render cell, the id, the name and the mood history. The rope pointer is only dropped,
// not freed.
void Gladiator::reset() {
    x = y = 0.0f;
    chained = false;
    rope = nullptr;
    netted = false;
    netLayer = -1;
    berserk = false;
    setupDone = inPlay = false;
    canBeGarbageCollected = false;
    box.overlap = false;
    teamColour = al_map_rgba_f(1, 1, 1, 1);
    animationID = 0;
    for (bool& on : layerOn)
        on = false;
    for (bool& on : polyOn)
        on = false;
    clearSlots();
    scheduleIndex = 0;
    for (int& task : schedule)
        task = TASK_NONE;
    for (int& instance : layerInstance)
        instance = -1;
    // A record that was never set up still has id -1 and has no pieces to release.
    if (isGladiatorId(myID)) releaseInstancesOfGladiator(myID);
    layerOn[0] = true;
    agility = strength = weaponLvl = defenseLvl = 1.0f;
    currentFrame = 0.0f;
}

// An owner out of range changes nothing. Worn pieces follow the man to the new owner, but their
// wearer link is left as it is; claimEquipment writes both. inPlay is only ever switched on here,
// so moving a man away from the local player does not clear it.
void Gladiator::setOwner(int newOwner) {
    if (newOwner < 0 || newOwner >= MAX_PLAYERS) return;
    owner = newOwner;
    teamColour = players[newOwner].colour;
    for (int instance : equipmentSlots)
        if (isEquipmentInstance(instance) && instance != noneInstance)
            equipmentInstance[instance].owner = newOwner;
    if (newOwner == localPlayerID) inPlay = true;
}

void Gladiator::claimEquipment() {
    for (int instance : equipmentSlots) {
        if (!isEquipmentInstance(instance) || instance == noneInstance) continue;
        equipmentInstance[instance].owner = owner;
        equipmentInstance[instance].gladiatorID = myID;
    }
}

int Gladiator::getInstanceInSlot(int slot) const {
    if (!isEquipmentSlot(slot)) return noneInstance;
    return equipmentSlots[slot];
}

// Looks at the live slot, not at equipmentIDs, which may still name a piece lost in a fight.
int Gladiator::getEquipmentIDInSlot(int slot) const {
    if (!isEquipmentSlot(slot) || equipmentSlots[slot] == noneInstance) return EQUIPMENT_NONE;
    return idOfInstance(equipmentSlots[slot]);
}

// Goes by instance, so a piece that fills two slots leaves both, whichever of them was named.
int Gladiator::unequipSlot(int slot) {
    if (!isEquipmentSlot(slot) || equipmentSlots[slot] == noneInstance) return noneInstance;
    return unequip(equipmentSlots[slot]);
}

// A piece in two slots is gone from both after its first visit, so the second slot is skipped. The
// final clearSlots also wipes equipmentIDs, which unequip alone leaves standing, so nothing is
// remembered as missing.
void Gladiator::unequipAll() {
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        if (equipmentSlots[slot] != noneInstance) unequip(equipmentSlots[slot]);
    clearSlots();
    updateLoad();
}

// With a slot given, only its emptiness is tested, not whether the piece belongs there. With -1
// the piece's own slots decide: both fixed slots must be free, or the single fixed one, or either
// of the two choice slots. A piece with no slots at all is refused.
bool Gladiator::canEquip(int equipmentID, int slot) {
    if (!isEquipmentId(equipmentID)) return false;
    auto empty = [this](int s) { return isEquipmentSlot(s) && equipmentSlots[s] == noneInstance; };
    if (slot >= 0) return empty(slot);
    if (slot != -1) return false;
    const Equipment& item = equipment[equipmentID];
    if (item.slots[0] != -1 && item.slots[1] != -1) return empty(item.slots[0]) && empty(item.slots[1]);
    if (item.slots[0] != -1) return empty(item.slots[0]);
    if (item.slots[1] != -1) return false;
    if (item.choiceSlots[0] == -1 && item.choiceSlots[1] == -1) return false;
    if (item.choiceSlots[0] != -1 && empty(item.choiceSlots[0])) return true;
    if (item.choiceSlots[1] != -1 && empty(item.choiceSlots[1])) return true;
    return false;
}

void Gladiator::applyLayerSet(const int layers[4], int hitPoly, int instance) {
    for (int k = 0; k < 4; k++) {
        // Unused places in a layer set hold numbers out of range and must not index the arrays.
        if (!isLayer(layers[k])) continue;
        layerInstance[layers[k]] = instance;
        layerOn[layers[k]] = true;
    }
    if (isPoly(hitPoly)) polyOn[hitPoly] = true;
}

// Mirrors applyLayerSet except for the polygon: one that belongs to the body stays on, so a man
// without armour can still be hit there.
void Gladiator::removeLayerSet(const int layers[4], int hitPoly) {
    for (int k = 0; k < 4; k++) {
        if (!isLayer(layers[k])) continue;
        layerOn[layers[k]] = false;
        layerInstance[layers[k]] = -1;
    }
    if (isPoly(hitPoly) && isGearPoly(hitPoly)) polyOn[hitPoly] = false;
}

// Lions, the empty-slot piece and invalid ids are turned away silently. Fixed slots win over the
// slot argument, which matters only for pieces with choice slots.
void Gladiator::equip(int instance, int slot) {
    if (creatureType == CREATURE_LION || instance == noneInstance || !isEquipmentInstance(instance)) return;
    int id = equipmentInstance[instance].equipmentID;
    if (!isEquipmentId(id)) return;
    if (instance == pickupInstance) pickupInstance = -1;
    const Equipment& item = equipment[id];
    auto empty = [this](int s) { return isEquipmentSlot(s) && equipmentSlots[s] == noneInstance; };
    auto wear = [&](int s) {
        equipmentSlots[s] = instance;
        equipmentIDs[s] = id;
    };

    if (item.slots[0] != -1) {
        if (item.slots[1] != -1) {
            // Both slots are tested before either is written, so a refused two-slot piece leaves
            // nothing half worn.
            if (!empty(item.slots[0]) || !empty(item.slots[1])) return;
            wear(item.slots[0]);
            wear(item.slots[1]);
        } else {
            if (!empty(item.slots[0])) return;
            wear(item.slots[0]);
        }
        applyLayerSet(item.layers, item.hitPoly, instance);
    } else {
        // A piece whose choice slots are both taken is still stamped below.
        int first = item.choiceSlots[0], second = item.choiceSlots[1];
        // The first choice slot is preferred and uses the main layers; the second uses the
        // alternate ones. With slot -1 and the first slot taken, the piece goes to the second and
        // is drawn with altLayers.
        if ((slot == -1 || slot == first) && first != -1 && empty(first)) {
            wear(first);
            applyLayerSet(item.layers, item.hitPoly, instance);
        } else if ((slot == -1 || slot == second) && second != -1 && empty(second)) {
            wear(second);
            applyLayerSet(item.altLayers, item.altHitPoly, instance);
        }
    }

    equipmentInstance[instance].gladiatorID = myID;
    equipmentInstance[instance].owner = owner;
    forceRender = true;
    // Must come after the slots are written and before updateReach, which reads the
    // primaryWeaponID set here.
    updateEquippedIDs();
    if (item.type == EQTYPE_WEAPON) updateReach();
}

// Returns the instance whether or not anything came off, so the result is no sign of success. The
// piece stays the property of this gladiator's owner and loses only its wearer.
int Gladiator::unequip(int instance) {
    if (!isEquipmentInstance(instance) || instance == noneInstance || creatureType == CREATURE_LION)
        return instance;
    equipmentInstance[instance].owner = owner;
    equipmentInstance[instance].gladiatorID = -1;
    int id = equipmentInstance[instance].equipmentID;
    if (!isEquipmentId(id)) return instance;
    const Equipment& item = equipment[id];
    auto holds = [&](int s) { return isEquipmentSlot(s) && equipmentSlots[s] == instance; };

    // The layers go first: holds looks at the slots, and once these are emptied below it could no
    // longer tell which layer set was in use.
    if (holds(item.slots[0]) || holds(item.choiceSlots[0])) removeLayerSet(item.layers, item.hitPoly);
    if (holds(item.slots[1]) || holds(item.choiceSlots[1])) removeLayerSet(item.altLayers, item.altHitPoly);
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        if (equipmentSlots[slot] == instance) equipmentSlots[slot] = noneInstance;
    updateEquippedIDs();
    if (item.type == EQTYPE_WEAPON) updateReach();
    return instance;
}

int Gladiator::takeOff(int instance) {
    bool held[MAX_SLOTS];
    // Noted beforehand because unequip empties the slots. Afterwards only slots that really became
    // free are forgotten; for a lion, where unequip does nothing, the record stays as it was.
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        held[slot] = instance != noneInstance && equipmentSlots[slot] == instance;
    unequip(instance);
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        if (held[slot] && equipmentSlots[slot] == noneInstance) equipmentIDs[slot] = EQUIPMENT_NONE;
    return instance;
}

void Gladiator::recordEquipment() {
    for (int slot = 0; slot < MAX_SLOTS; slot++)
        equipmentIDs[slot] = getEquipmentIDInSlot(slot);
}

// Works out what each hand does. Sword and shield: the shield defends and the sword counts as
// one-handed. Two weapons: the off-hand one becomes the second weapon and the main one defends.
// Must run after every change to the hand slots.
void Gladiator::updateEquippedIDs() {
    updateLoad();
    int weaponHand = equipmentSlots[SLOT_WEAPON_HAND], shieldHand = equipmentSlots[SLOT_SHIELD_HAND];
    primaryWeaponID = weaponHand == noneInstance ? EQUIPMENT_NONE : idOfInstance(weaponHand);
    int shieldId = shieldHand == noneInstance ? EQUIPMENT_NONE : idOfInstance(shieldHand);
    int shieldType = typeOf(shieldId);
    secondWeaponID = (shieldType == EQTYPE_WEAPON || shieldType == EQTYPE_NET) ? shieldId : EQUIPMENT_NONE;
    // A two-handed weapon puts the same instance in both hands and would otherwise be taken for
    // its own second weapon. The same comparison keeps it out of oneHandedWeaponID.
    if (weaponHand == shieldHand) secondWeaponID = EQUIPMENT_NONE;
    defenceItemID = shieldType == EQTYPE_SHIELD ? shieldId : primaryWeaponID;
    oneHandedWeaponID = weaponHand != shieldHand ? primaryWeaponID : EQUIPMENT_NONE;
}

// Bare hands reach 15, the same value setup starts with; a weapon's reach loses its fraction.
void Gladiator::updateReach() {
    if (primaryWeaponID == EQUIPMENT_NONE || !isEquipmentId(primaryWeaponID))
        reach = 15;
    else
        reach = static_cast<int>(equipment[primaryWeaponID].reach);
}

int Gladiator::countCards(int cardID) const {
    int count = 0;
    for (const Card* card : cards)
        if (card && card->cardID == cardID) count++;
    return count;
}

float Gladiator::temperamentMean() const {
    float weight = 1.0f, sum = 0.0f, weights = 0.0f;
    // New entries are appended at the back, so the walk goes backwards to give the newest the full
    // weight. It stops once the weight falls below zero, and an empty history counts as neutral.
    for (auto entry = temperamentHistory.rbegin(); entry != temperamentHistory.rend(); ++entry) {
        sum += weight * *entry;
        weights += weight;
        weight -= TEMPERAMENT_WEIGHT_STEP;
        if (weight < 0.0f) break;
    }
    return weights > 0.0f ? sum / weights : 0.0f;
}

void Gladiator::setTemperament(float value) {
    temperamentHistory.clear();
    float entry = util.clamp(-1.0f, 1.0f, value);
    for (int k = 0; k < TEMPERAMENT_FILL; k++)
        temperamentHistory.push_back(entry);
    temperament = temperamentMean();
}

// The size of the change sets how many entries are added, each held within -1 to 1: 2.5 adds three
// entries of 1, and -0.3 adds one of -0.3. Zero adds none. The plain mean then replaces
// temperament, without the needs that calculateStats blends in.
void Gladiator::changeTemperament(float delta) {
    // A non-finite change would never finish appending.
    if (std::isfinite(delta) && std::fabs(delta) > 0.0f) {
        int count = static_cast<int>(std::ceil(std::fabs(delta)));
        float entry = util.clamp(-1.0f, 1.0f, delta);
        for (int k = 0; k < count; k++)
            temperamentHistory.push_back(entry);
    }
    temperament = temperamentMean();
}

// Not a mere recalculation: each call with a private room, or after one, appends to the mood
// history, so an extra call shifts the mood again. Techniques gained here also stay, as nothing in
// this method clears them.
void Gladiator::calculateStats() {
    EquipmentManager& gear = equipmentManager;
    if (creatureType != CREATURE_GLADIATOR) {
        weaponProgress = shieldProgress = armourProgress = 0.5f;
    } else {
        weaponProgress = gear.getProgressInStream(fightingStyle, SLOT_WEAPON_HAND, primaryWeaponID);
        // With no shield, defenceItemID equals the main weapon, which must not be rated on the
        // shield path as well.
        shieldProgress = defenceItemID == primaryWeaponID
                             ? 0.0f
                             : gear.getProgressInStream(fightingStyle, SLOT_SHIELD_HAND, defenceItemID);
        float helm = gear.getProgressInStream(fightingStyle, SLOT_HELM, getEquipmentIDInSlot(SLOT_HELM));
        float torso =
            gear.getProgressInStream(fightingStyle, SLOT_TORSO_HIGH, getEquipmentIDInSlot(SLOT_TORSO_HIGH));
        float skirt =
            gear.getProgressInStream(fightingStyle, SLOT_TORSO_LOW, getEquipmentIDInSlot(SLOT_TORSO_LOW));
        armourProgress = (helm + torso + skirt) / 3.0f;
    }

    const bool ours = owner == localPlayerID;
    // Learned techniques stay learned: the Doctore only ever adds to them.
    if (ours && actorOnDuty(ACTOR_DOCTORE)) {
        for (const TechniqueResearch& t : doctoreTechniques)
            if (actors[ACTOR_DOCTORE]->researched(t.key)) techniques[t.technique] = true;
    }

    if (fightingStyle == STYLE_THRAEX) {
        techniques[TRAIN_DEFENSE_SHUFFLE] = true;
        techniques[TRAIN_ATTACK_SHUFFLE] = true;
        techniques[TRAIN_AIMED_ATTACK] = true;
    }

    // Rebuilt from the base on each call, so cards never pile up. Endurance with one card gives
    // 62.5 + 31.25 = 93.75, and Galen raises that to about 117.2. Current stamina is not touched.
    float base = techniques[TRAIN_ENDURANCE] ? 62.5f : 50.0f;
    maxStamina = base;
    int staminaCards = countCards(CID_MAX_STAMINA);
    if (staminaCards > 0) maxStamina = base + staminaCards * (base * 0.5f);
    if (ours && staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_GALEN)) maxStamina *= 1.25f;

    // Cards count first, then each research takes a quarter of what is left, dropping fractions:
    // 60 with one card becomes 30, then 22, then 16. Two cards already bring it to 0, and a third
    // would make it negative without the floor below.
    int delay = 60 - aiProficiency;
    int reactionCards = countCards(CID_AI_REACTION_BOOST);
    if (reactionCards > 0) delay = static_cast<int>(delay - reactionCards * 0.5f * delay);
    if (ours) {
        if (staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_PHILOSOPHY)) delay = static_cast<int>(delay - delay * 0.25f);
        if (staffResearched(ACTOR_SACERDOS, BTN_SACERDOS_MARS)) delay = static_cast<int>(delay - delay * 0.25f);
    }
    if (delay < 0) delay = 0;
    ai_cache_delay = delay;

    const int now = gameFlow.ludusTime;
    const int day = ludus.msPerDay;
    float leisure;
    // The first two cases also cover a clock at zero, so the division is reached only when now is
    // above a positive leisureTime.
    if (leisureTime <= 0)
        leisure = 0.0f;
    else if (leisureTime >= now)
        leisure = 1.0f;
    else
        leisure = static_cast<float>(leisureTime) / static_cast<float>(now);
    // Leisure for 32% of the time counts as full. A share of 16% gives idle 0.5 and rest 0; from
    // 24% on, rest stays at its cap of 0.5.
    float idle = util.clamp(0.0f, 1.0f, leisure / 0.32f);
    float rest = util.clamp(-1.0f, 0.5f, (idle - 0.5f) * 2.0f);
    float health = maxHP > 0.0f ? util.clamp(0.0f, 1.0f, HP / maxHP) : 0.0f;
    // Half health is neutral, three quarters or more gives the cap of 0.5, and no health gives -1.
    float healthNeed = util.clamp(-1.0f, 0.5f, health * 2.0f - 1.0f);
    // Before the school has a day length nobody can have gone a day hungry.
    float food = 0.5f, water = 0.5f;
    if (day > 0) {
        // Food fades over four days and water over two. A meal just eaten gives 0.5 after the
        // clamp, one two days old gives 0, and one four days old gives -1.
        int fedWindowStart = now - 4 * day, waterWindowStart = now - 2 * day;
        food = util.clamp(-1.0f, 0.5f,
                          (static_cast<float>(lastFed - fedWindowStart) / (4.0f * day) - 0.5f) * 2.0f);
        water = util.clamp(-1.0f, 0.5f,
                           (static_cast<float>(lastWatered - waterWindowStart) / (2.0f * day) - 0.5f) * 2.0f);
    }
    float training = actorOnDuty(ACTOR_DOCTORE) ? 1.0f : 0.0f;

    if (ludus.privateRoomGladiatorID == myID)
        changeTemperament(1.0f);
    else if (hadPrivateRoom)
        changeTemperament(-1.0f);

    // With every need at its cap and the Doctore on duty this reaches (0.5 - 0.6 + 0.5 + 0.5 + 0.5
    // + 1) / 6 = 0.4. It is then averaged with the history, so a neutral man ends at 0.2.
    float mood = util.clamp(-1.0f, 1.0f, (healthNeed - 0.6f + rest + food + water + training) / 6.0f);
    temperament = (temperamentMean() + mood) * 0.5f;
    // Any need below zero caps the mood, so the worst one decides: food at -0.8 holds the
    // temperament at -0.8 or lower, however good the rest.
    if (food < 0.0f && temperament > food) temperament = food;
    if (water < 0.0f && temperament > water) temperament = water;
    if (healthNeed < 0.0f && temperament > healthNeed) temperament = healthNeed;
    // Placed after the caps, which would otherwise pull the mood down again. The songs are added
    // last, on top of either result.
    if (countCards(CID_DIVINE_VISION) > 0 && temperament < 0.0f) temperament = 0.9f;
    if (ours && actorOnDuty(ACTOR_BARD)) {
        if (actors[ACTOR_BARD]->researched(BTN_BARD_SONG_OF_JUNO)) temperament += 0.2f;
        if (actors[ACTOR_BARD]->researched(BTN_BARD_SINGING_LESSONS)) temperament += 0.2f;
    }

    walkSpeed = 60.0f;
    runSpeed = 100.0f;
    rollSpeed = 200.0f;
    int rollCards = countCards(CID_ROLL_SPEED_BOOST);
    if (rollCards > 0) rollSpeed = 200.0f + 70.0f * rollCards;
    int runCards = countCards(CID_RUN_SPEED_BOOST);
    if (runCards > 0) runSpeed = 100.0f + 35.0f * runCards;

    // Last, because it reads the temperament and techniques settled above.
    updateLoad();
}

void Gladiator::updateLoad() {
    // Starts again from body weight, so repeated calls do not add the gear twice over.
    load = weight;
    for (int instance : equipmentSlots) {
        if (instance == noneInstance) continue;
        int id = idOfInstance(instance);
        if (isEquipmentId(id)) load += equipment[id].weight;
    }
    float factor;
    if (load <= 50.0f)
        factor = 0.0f;
    else if (load > 300.0f)
        factor = 1.0f;
    else
        factor = (load - 50.0f) / 250.0f;
    // Load costs up to 25 points of evasion, rising evenly from 50 to 300. At a load of 175 the
    // factor is 0.5, so agility 60 gives 30 - 12.5 = 17.5.
    evasion = agility * 0.5f - factor * 25.0f;
    if (techniques[TRAIN_WEIGHT_TRAINING]) evasion += 25.0f;
    if (techniques[TRAIN_INTERPRETIVE_DANCE]) evasion += 25.0f;
    // Strong feeling helps whichever way it points: a temperament of -0.8 gives 12 to both bonuses
    // and 20 to evasion.
    temperamentAttackBonus = temperamentDefenceBonus = std::fabs(temperament) * 15.0f;
    evasion += std::fabs(temperament) * 25.0f;
    // The floor comes after all the bonuses, so they can first make up for a heavy load.
    if (evasion < 0.0f) evasion = 0.0f;
    if (battlesWon <= 0)
        laurelCount = 0;
    else if (battlesWon <= 2)
        laurelCount = 1;
    else if (battlesWon <= 5)
        laurelCount = 2;
    else
        laurelCount = 3;
}

// Adds levels and gear, applies a staff discount, then adds the wins. Two levels at 50 and gear
// worth 100 give 3 + 25 + 25 + 100 = 153; the 0.85 factor makes it 130, and three wins bring it to
// 190. The log flag affects only the printing.
int Gladiator::calcPrice(bool log) {
    int price = 3;
    if (log) std::cout << "calcPrice -" << name << " is baseprice: " << 3 << "\n";
    struct Level {
        float value;
        const char* label;
    };
    const Level levels[] = {{agility, " lvlAgility bonus: "},
                            {strength, " lvlStrength bonus: "},
                            {weaponLvl, " lvlAttack bonus: "},
                            {defenseLvl, " lvlDefense bonus: "}};
    for (const Level& level : levels) {
        if (level.value <= 1.0f) continue;
        // A level adds half its value, up to 100 from level 200 on, and the fraction is dropped
        // after each one. An untrained level of 1 is skipped above.
        price = static_cast<int>(price + util.clamp(0.0f, 1.0f, level.value / 200.0f) * 100.0f);
        if (log) std::cout << level.label << price;
    }
    int gearPrice = 0;
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        int instance = equipmentSlots[slot];
        if (instance == noneInstance) continue;
        // A piece that fills both hands, or both upper torso slots in the next test, is charged
        // once.
        if (slot == SLOT_SHIELD_HAND && instance == equipmentSlots[SLOT_WEAPON_HAND]) continue;
        if (slot == SLOT_TORSO_MID && instance == equipmentSlots[SLOT_TORSO_HIGH]) continue;
        int id = idOfInstance(instance);
        if (!isEquipmentId(id)) continue;
        gearPrice += equipment[id].price;
        if (log) std::cout << "    equip: " << equipment[id].name << " $" << equipment[id].price << "\n";
    }
    price += gearPrice;
    if (log) std::cout << "  equip added: " << price;
    if (owner == 0 && actorOnDuty(ACTOR_EMPTOR) && actorOnDuty(ACTOR_LEGATE) &&
        actors[ACTOR_EMPTOR]->researched(BTN_EMPTOR_MONETIZE_LEGATE_SLAVES)) {
        price = static_cast<int>(price * 0.85f);
        if (log) std::cout << "  legate/emptor discount: " << price;
    } else if (owner == 1 && actorOnDuty(ACTOR_VINTNER) && actorOnDuty(ACTOR_MAGISTRATE) &&
               actors[ACTOR_VINTNER]->researched(BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES)) {
        price = static_cast<int>(price * 0.75f);
        if (log) std::cout << "  magistrate/vintner discount: " << price;
    }
    // Added after the discount, so each win is worth its full 20.
    price += battlesWon * 20;
    if (log) {
        std::cout << "  equip added: " << price;
        std::cout << "  final cost: " << price
                  << " (may not be what was withdrawn because the sell button has a discount!)\n\n\n";
    }
    return price;
}

void Gladiator::readTrainingSliders() {
    Form& form = ui.forms[GS_GLADIATOR_INFO];
    trainStrength = form.getValByKey(HSCROLL_DOCTORE_STRENGTH);
    trainAgility = form.getValByKey(HSCROLL_DOCTORE_AGILITY);
    trainAttack = form.getValByKey(HSCROLL_DOCTORE_ATTACK);
    trainDefense = form.getValByKey(HSCROLL_DOCTORE_DEFENSE);
    trainRest = form.getValByKey(HSCROLL_DOCTORE_REST);
    // The new weights leave the present schedule out of date, so it is marked as such.
    scheduleDirty = true;
}
