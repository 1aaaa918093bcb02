/*
 * Keeps the global table of gladiators, lions and bosses, addressed by slot id: it finds a slot,
 * builds and outfits a record there, gives it an owner and later destroys it. Creation stores the
 * new record in the table before owner and gear are set, because those steps look it up by id. The
 * list of the local player's ids is kept in step with ownership, and a stat mirrors whether that
 * list is empty. The free functions in the second half read the same table, mostly through the ids
 * in the current battle, to answer combat questions such as the nearest enemy or the safest
 * ground.
 */
#include "combat/GladiatorManager.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "battle/Battle.h"
#include "combat/Boss.h"
#include "combat/Gladiator.h"
#include "combat/Lion.h"
#include "core/PolyFrame.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ludus/MI_GladiatorContainer.h"

GladiatorManager gladiatorManager;

namespace {
constexpr int EQUIP_GLADIUS = 165;
constexpr int EQUIP_BASIC_SHIELD = 69;
constexpr int EQUIP_BASIC_QAMA = 163;
// Must stay below MAX_PLAYERS, or setGladiatorOwner ignores it and the boss keeps whatever owner
// its setup gave it.
constexpr int OWNER_ARENA = 11;
constexpr int PICK_DRAWS = 10;

// Resets, deletes and empties one entry of the table.
void destroyRecord(int id) {
    // The id is used as an index unchecked, so callers pass a loop counter or an id that has
    // already gone through isGladiatorId.
    Gladiator* gladiator = gladiators[id];
    if (!gladiator) return;
    MI_GladiatorContainer::forgetGladiator(id);
    gladiator->reset();
    // Emptied before the delete so nothing can reach the record while it goes.
    gladiators[id] = nullptr;
    // The ludus holds a raw pointer rather than an id, so it is compared with the local copy; the
    // table entry is already null here.
    if (ludus.selectedGladiator == gladiator) ludus.selectedGladiator = nullptr;
    // A stale id would hand the player's controls to whoever takes the slot next.
    if (controlledGladiatorID == id) controlledGladiatorID = -1;
    // Lions and bosses are deleted through this base pointer too, which requires a virtual
    // destructor in Gladiator.
    delete gladiator;
}

// An index of an enabled item of the list, drawn at most ten times; -1 when
// the list is empty or every draw hit a disabled item.
int pickEnabled(const std::vector<int>& list) {
    int count = static_cast<int>(list.size());
    if (count == 0) return -1;
    for (int draw = 0; draw < PICK_DRAWS; draw++) {
        // The result indexes the list directly, so this relies on randomRange leaving out its
        // upper bound.
        int index = util.randomRange(0, count);
        if (isEquipmentId(list[index]) && equipment[list[index]].enabled) return index;
    }
    return -1;
}

// The official's patronage ends with its gladiator, while the official is
// still at the school to notice.
void endPatronage(int actorId, int stat) {
    Actor* official = actors[actorId];
    // When the official is gone or inactive, both its patronGladiator and the stat keep their
    // values.
    if (!official || !official->present || !official->active) return;
    official->patronGladiator = -1;
    stats.set(-1.0f, stat);
}

// Human means neither lion nor boss, so a new creature type would count as human until it is added
// here.
bool isHuman(const Gladiator& gladiator) {
    return gladiator.creatureType != CREATURE_LION && gladiator.creatureType != CREATURE_BOSS;
}
bool unpatronedHuman(const Gladiator& gladiator) {
    return gladiator.patron == -1 && isHuman(gladiator);
}
bool styledHuman(const Gladiator& gladiator) {
    return gladiator.fightingStyle != STYLE_DEFAULT && isHuman(gladiator);
}
bool styled(const Gladiator& gladiator) {
    return gladiator.fightingStyle != STYLE_DEFAULT;
}
} // namespace

// A slot that nobody fills in reads as carrying nothing.
GladiatorRoster::GladiatorRoster() {
    for (int& id : equipmentIDs)
        id = EQUIPMENT_NONE;
}

// The stat is derived from the list, so this has to run after each change to
// localPlayerGladiators, not before it.
void GladiatorManager::noteHasGladiators() {
    stats.set(localPlayerGladiators.empty() ? 0.0f : 1.0f, STAT_HAS_GLADIATORS);
}

void GladiatorManager::clearTwitchNames() {
    // The chat thread only holds the lock for one append; the main thread
    // still never waits on it.
    std::unique_lock<std::mutex> lock(twitchMutex, std::try_to_lock);
    // A busy lock leaves the old names in the queue and the caller simply carries on.
    if (!lock.owns_lock()) {
        std::cout << " !twitchMutex.try_lock() failed - cannot clear names.\n";
        return;
    }
    twitchNames.clear();
}

void GladiatorManager::setup() {
    std::cout << "GladiatorManager::setup()...";
    // Records left over from an earlier game are released rather than lost.
    for (int id = 0; id < MAX_GLADIATORS; id++)
        destroyRecord(id);
    localPlayerGladiators.clear();
    freeMen.clear();
    clearTwitchNames();
    std::cout << "done.\n";
}

void GladiatorManager::cleanup() {
    std::cout << "GladiatorManager::cleanup()...";
    for (int id = 0; id < MAX_GLADIATORS; id++)
        destroyRecord(id);
    localPlayerGladiators.clear();
    freeMen.clear();
    clearTwitchNames();
    std::cout << "done.\n";
}

// Returns the lowest id whose slot is empty or holds an inactive record that the rule lets go, or
// -1 when there is none. The old record is destroyed on the way, so the caller receives an empty
// entry and must fill it.
int GladiatorManager::takeSlot(SlotRule rule) {
    for (int id = 0; id < MAX_GLADIATORS; id++) {
        Gladiator* gladiator = gladiators[id];
        bool free = !gladiator;
        if (gladiator && !gladiator->active) {
            // The rules differ only for inactive leftovers. One with setupDone set is passed over
            // by Fresh and NotSetUp but taken by NotActive; one never set up but flagged
            // canBeGarbageCollected is refused by Fresh alone. Active records are kept under every
            // rule.
            switch (rule) {
            case SlotRule::Fresh:
                free = !gladiator->canBeGarbageCollected && !gladiator->setupDone;
                break;
            case SlotRule::NotActive:
                free = true;
                break;
            case SlotRule::NotSetUp:
                free = !gladiator->setupDone;
                break;
            }
        }
        if (!free) continue;
        // destroyRecord returns at once for an empty slot, so one call serves both cases.
        destroyRecord(id);
        return id;
    }
    return -1;
}

// Shared first half of the gladiator creators. It sets neither owner nor inPlay, so the owner is
// left to the caller, and fights that test inPlay will pass over the newcomer until that flag is
// set elsewhere.
int GladiatorManager::placeNewGladiator(SlotRule rule, int animation, float x, float y) {
    int id = takeSlot(rule);
    if (id < 0) return -1;
    Gladiator* gladiator = new Gladiator();
    gladiators[id] = gladiator;
    gladiator->setup(id);
    gladiator->active = true;
    gladiator->direction = 1;
    gladiator->setAnimation(animation);
    gladiator->x = x;
    gladiator->y = y;
    return id;
}

int GladiatorManager::createGladiator(float x, float y, int owner, int style, float weaponProgress,
                                      float shieldProgress, float armourProgress) {
    int id = placeNewGladiator(SlotRule::Fresh, ANIM_STAND, x, y);
    if (id < 0) return -1;
    Gladiator* gladiator = gladiators[id];
    gladiator->fightingStyle = style;

    if (userState.twitchEnabled && userState.use_twitch_chat) {
        std::string viewer = takeTwitchName();
        // An empty answer means the lock was busy or no unused name was waiting; the gladiator
        // then keeps the name it already has.
        if (!viewer.empty()) gladiator->name = viewer;
    }
    setGladiatorOwner(id, owner);
    noteHasGladiators();
    if (style != STYLE_DEFAULT) outfitGladiator(weaponProgress, id, style, shieldProgress, armourProgress);

    // One name is an old champion's: whoever takes it fights as he did.
    if (gladiator->name == "theferrow") {
        gladiator->meditation = 1.0f;
        gladiator->aiProficiency = 60;
        gladiator->aggro = 1.0f;
        gladiator->battlesWon = 9;
        gladiator->agility = static_cast<float>(util.randomRange(20, 50));
        gladiator->weaponLvl = static_cast<float>(util.randomRange(5, 10));
        gladiator->defenseLvl = static_cast<float>(util.randomRange(5, 10));
    }

    // Remainders 3 to 9 pass the first test, about seven in ten for the local player's own
    // gladiators; only 7 to 9 pass the second, about three in ten for the rest. At a difficulty of
    // 0.7 or more, willYield is left as setup made it.
    if (userState.difficulty < 0.7f) {
        if (owner == localPlayerID)
            gladiator->willYield = gameRand() % 10 > 2;
        else
            gladiator->willYield = gameRand() % 10 > 6;
    }
    return id;
}

// Each progress value runs from 0 to 1 and says how far along the style's upgrade path the gear
// should be. Clamping comes first, so out-of-range input means the first or last piece rather than
// a bad index.
void GladiatorManager::outfitGladiator(float weaponProgress, int id, int style, float shieldProgress,
                                       float armourProgress) {
    if (!isGladiatorId(id) || !gladiators[id]) return;
    weaponProgress = util.clamp(0.0f, 1.0f, weaponProgress);
    shieldProgress = util.clamp(0.0f, 1.0f, shieldProgress);
    armourProgress = util.clamp(0.0f, 1.0f, armourProgress);
    const float counts = 0.001f;

    if (weaponProgress > counts) outfitSlot(weaponProgress, id, style, SLOT_WEAPON_HAND);
    // Both calls read the same path with the same progress, so a murmillo asks for the same piece
    // twice; shieldProgress has no effect on this style.
    if (style == STYLE_MURMILLO) {
        // The second blade goes into the shield hand.
        if (weaponProgress > counts) outfitSlot(weaponProgress, id, style, SLOT_WEAPON_HAND);
    } else {
        if (shieldProgress > counts) outfitSlot(shieldProgress, id, style, SLOT_SHIELD_HAND);
        if (style == STYLE_RETIARIUS) outfitSlot(weaponProgress, id, style, SLOT_ALTERNATE);
    }
    if (armourProgress > counts) {
        // One progress value serves all seven slots, but each slot has its own path, so paths of
        // different lengths can yield pieces at different steps.
        for (int slot : {SLOT_HELM, SLOT_LEFT_LEG, SLOT_RIGHT_LEG, SLOT_LEFT_ARM, SLOT_RIGHT_ARM,
                         SLOT_TORSO_HIGH, SLOT_TORSO_LOW})
            outfitSlot(armourProgress, id, style, slot);
    }
}

void GladiatorManager::outfitSlot(float progress, int id, int style, int slot) {
    // Style and slot both index upgradePaths, so they are checked before the lookup.
    if (style < 0 || style >= FIGHTING_STYLE_COUNT || !isEquipmentSlot(slot)) return;
    const std::vector<int>& path = equipmentManager.upgradePaths[style][slot];
    int count = static_cast<int>(path.size());
    if (count == 0) return;
    // The fraction is cut off, so the last piece needs full progress. With five pieces, 0.5 gives
    // 4 * 0.5 = 2, 0.99 gives 3.96 and so 3, and only 1.0 reaches 4.
    int index = static_cast<int>((count - 1) * progress);
    if (index < 0) index = 0;
    if (index > count - 1) index = count - 1;
    equipNewPiece(id, path[index]);
}

// Builds a gladiator from a numbered outfit instead of a style and progress. An unlisted number is
// no error: the gladiator is still created and its id returned, just without extra gear.
int GladiatorManager::createOutfittedGladiator(float x, float y, int owner, int outfit) {
    int id = placeNewGladiator(SlotRule::NotActive, ANIM_STAND, x, y);
    if (id < 0) return -1;
    Gladiator* gladiator = gladiators[id];
    setGladiatorOwner(id, owner);
    noteHasGladiators();

    EquipmentManager& gear = equipmentManager;
    switch (outfit) {
    case 1:
        equipNewPiece(id, EQUIP_GLADIUS);
        break;
    case 2:
        // The draw needs at least one shield to choose from; with an empty list the gladiator goes
        // without.
        if (!gear.listShields.empty())
            equipNewPiece(id,
                          gear.listShields[util.randomRange(0, static_cast<int>(gear.listShields.size()))]);
        break;
    case 3:
    case 4:
        equipNewPiece(id, EQUIP_BASIC_SHIELD);
        equipNewPiece(id, EQUIP_GLADIUS);
        break;
    case 5: {
        // pickEnabled hands back a position in the list, not an equipment id, hence the second
        // lookup below.
        int weapon = pickEnabled(gear.listWeapons);
        if (weapon >= 0) {
            int weaponId = gear.listWeapons[weapon];
            std::cout << "Outfitting " << gladiator->name << " with weapon type: " << weapon << " ("
                      << equipment[weaponId].name << "   listWeapons.size()=" << gear.listWeapons.size()
                      << "\n";
            equipNewPiece(id, weaponId);
        }
        // Testing the hand itself, not the pick, covers both a failed draw and a weapon that did
        // not end up in the weapon hand.
        if (gladiator->getInstanceInSlot(SLOT_WEAPON_HAND) == noneInstance) {
            std::cout << "FALLBACK - Outfitting " << gladiator->name << " with gladius \n";
            equipNewPiece(id, EQUIP_GLADIUS);
        }
        for (const std::vector<int>* list : {&gear.listHelms, &gear.listShields, &gear.listChestArmour,
                                             &gear.listSkirts, &gear.listGreaves}) {
            int pick = pickEnabled(*list);
            // Armour has no fallback: a kind with no enabled pick is left off, so the sets vary in
            // completeness.
            if (pick < 0) continue;
            equipNewPiece(id, (*list)[pick]);
            // The other leg gets the same greave most of the time.
            if (list == &gear.listGreaves && util.randomRange(0, 10) > 2) equipNewPiece(id, (*list)[pick]);
        }
        // Pauldrons are asked for twice without the roll that the second greave depends on.
        int pauldron = pickEnabled(gear.listPauldrons);
        if (pauldron >= 0) {
            equipNewPiece(id, gear.listPauldrons[pauldron]);
            equipNewPiece(id, gear.listPauldrons[pauldron]);
        }
        break;
    }
    default:
        break;
    }
    return id;
}

// Builds the player's own character with fixed looks, stats and techniques. It does not set
// controlledGladiatorID, so handing over the controls is a separate step for the caller.
int GladiatorManager::createPlayerGladiator(float x, float y) {
    int id = placeNewGladiator(SlotRule::Fresh, ANIM_ATTACK_IDLE, x, y);
    if (id < 0) return -1;
    Gladiator* gladiator = gladiators[id];
    setGladiatorOwner(id, localPlayerID);

    gladiator->name = "VELMOR";
    gladiator->isPlayerCharacter = true;
    // All layers are cleared first so that exactly the four listed below end up on, whatever setup
    // had chosen.
    for (bool& on : gladiator->layerOn)
        on = false;
    for (int layer : {3, 266, 267, 268})
        gladiator->layerOn[layer] = true;
    gladiator->voiceFolder = "Female/";

    equipNewPiece(id, EQUIP_BASIC_QAMA);

    gladiator->agility = gladiator->strength = gladiator->weaponLvl = gladiator->defenseLvl = 25.0f;
    for (int technique : {TRAIN_ATTACK_SHUFFLE, TRAIN_EVASIVE_ROLL, TRAIN_WIND_SPRINT, TRAIN_CRIT})
        gladiator->techniques[technique] = true;
    gladiator->aiProficiency = 60;
    // Both values are set together so that the character starts at full health.
    gladiator->maxHP = gladiator->HP = 50.0f;
    return id;
}

// Here the caller dictates the id, so ids held elsewhere stay valid; whoever occupies the slot is
// destroyed to make room. Owner, position and stats are left for the caller to fill in.
bool GladiatorManager::placeSavedRecord(int id, int creatureType) {
    if (!isGladiatorId(id)) return false;
    destroyRecord(id);
    Gladiator* record = creatureType == CREATURE_LION ? new Lion() : new Gladiator();
    gladiators[id] = record;
    record->setup(id);
    record->active = true;
    record->direction = 1;
    // The casts give both branches of the conditional the same type, int.
    record->setAnimation(creatureType == CREATURE_LION ? static_cast<int>(ANIM_LION_IDLE) : static_cast<int>(ANIM_STAND));
    return true;
}

int GladiatorManager::startLion(float x, float y, int owner) {
    // Under this rule an inactive record that was once set up still blocks its slot.
    int id = takeSlot(SlotRule::NotSetUp);
    if (id < 0) {
        std::cout << " couldnt start a lion.\n";
        return -1;
    }
    Lion* lion = new Lion();
    gladiators[id] = lion;
    std::cout << "setting up LION " << id << "...";
    lion->setup(id);
    // Only works once the lion is in the table, because the owner is set by id lookup.
    setGladiatorOwner(id, owner);
    lion->inPlay = true;
    lion->active = true;
    lion->direction = 1;
    lion->setAnimation(ANIM_LION_IDLE);
    lion->x = x;
    lion->y = y;
    return id;
}

int GladiatorManager::startBoss(float x, float y) {
    int id = takeSlot(SlotRule::NotActive);
    if (id < 0) return -1;
    Boss* boss = new Boss();
    gladiators[id] = boss;
    std::cout << "\n\n\n\n";
    std::cout << "setting up BOSS " << id << "...\n";
    boss->setup(id);
    setGladiatorOwner(id, OWNER_ARENA);
    boss->inPlay = true;
    boss->active = true;
    boss->x = x;
    boss->y = y;
    // Only remainders 8 and 9 pass, so about two bosses in ten will yield.
    boss->willYield = gameRand() % 10 > 7;
    return id;
}

// The one place that changes the list and the record's owner together; writing the owner directly
// would leave the list wrong.
void GladiatorManager::setGladiatorOwner(int id, int owner) {
    if (!isGladiatorId(id) || !gladiators[id]) return;
    // An owner outside the players' table would leave the lists and the record disagreeing.
    if (owner < 0 || owner >= MAX_PLAYERS) return;
    // The list holds each id at most once. An id already in it returns here, before setOwner, so
    // giving a gladiator to the local player twice does nothing the second time.
    if (owner == localPlayerID) {
        for (int known : localPlayerGladiators)
            if (known == id) return;
        localPlayerGladiators.push_back(id);
    } else {
        localPlayerGladiators.remove(id);
    }
    noteHasGladiators();
    gladiators[id]->setOwner(owner);
}

// The full farewell, as opposed to destroyRecord, which only frees the record. It erases the id
// from localPlayerGladiators, so calling it from inside a loop over that list would invalidate the
// loop's iterator.
void GladiatorManager::endGladiator(int id) {
    if (!isGladiatorId(id)) return;
    Gladiator* gladiator = gladiators[id];
    if (!gladiator) {
        std::cout << "GladiatorManager::endGladiator(" << id << " );\n";
        std::cout << "\t ERROR - gladiators[" << id << "] IS NULL;\n";
        return;
    }
    // Only these two patrons have a stat to take back; for the others no official is updated here.
    if (gladiator->patron == ACTOR_MAGISTRATE)
        endPatronage(ACTOR_MAGISTRATE, STAT_MAGISTRATE_PATRONAGE);
    else if (gladiator->patron == ACTOR_LEGATE)
        endPatronage(ACTOR_LEGATE, STAT_LEGATE_PATRONAGE);
    // Worn gear goes back to the owner's inventory before the record goes.
    gladiator->unequipAll();
    localPlayerGladiators.remove(id);
    if (gladiator->owner == localPlayerID) {
        // A spot left occupied would stay blocked, or pass to the next gladiator to receive this
        // id.
        for (TrainingSpot& spot : ludus.trainingSpots) {
            if (spot.occupied && spot.gladiatorID == id) {
                spot.occupied = false;
                spot.gladiatorID = -1;
            }
        }
    }
    noteHasGladiators();
    gladiator->active = false;
    gladiator->inPlay = false;
    destroyRecord(id);
}

void GladiatorManager::endGladiatorsOf(int owner) {
    // Walking the table rather than a list of ids lets endGladiator remove entries without
    // upsetting this loop.
    for (int id = 0; id < MAX_GLADIATORS; id++)
        if (gladiators[id] && gladiators[id]->owner == owner) endGladiator(id);
}

// Copies a gladiator into the list of freed men by value, so the entry outlives the record. Call
// it before endGladiator, which strips the gear and then deletes what is read here.
void GladiatorManager::addFreeMan(int id) {
    if (!isGladiatorId(id) || !gladiators[id]) return;
    Gladiator& gladiator = *gladiators[id];
    GladiatorRoster roster;
    roster.name = gladiator.name;
    // The roster keeps whole numbers, so fractions are dropped: 24.9 becomes 24.
    roster.maxHP = static_cast<int>(gladiator.maxHP);
    roster.fightingStyle = gladiator.fightingStyle;
    roster.price = gladiator.calcPrice(false);
    roster.agility = static_cast<int>(gladiator.agility);
    roster.strength = static_cast<int>(gladiator.strength);
    roster.weaponLvl = static_cast<int>(gladiator.weaponLvl);
    roster.defenseLvl = static_cast<int>(gladiator.defenseLvl);
    roster.aiProficiency = gladiator.aiProficiency;
    roster.weight = static_cast<int>(gladiator.weight);
    // Later layers overwrite earlier ones, so the highest one that is on wins: with 4 and 6 both
    // on, 6 is stored. With none on, the roster's default stays.
    for (int layer : {0, 4, 5, 6, 7})
        if (gladiator.layerOn[layer]) roster.appearanceLayerA = layer;
    roster.appearanceLayerB = gladiator.layerOn[1] ? 1 : -1;
    for (int slot = 0; slot < MAX_SLOTS; slot++) {
        // A worn piece is an instance tied to this gladiator; the roster stores the id of its
        // equipment type, which still means something after the instance is gone.
        int instance = gladiator.equipmentSlots[slot];
        roster.equipmentIDs[slot] =
            isEquipmentInstance(instance) ? equipmentInstance[instance].equipmentID : EQUIPMENT_NONE;
    }

    freeMen.push_back(roster);
    // list::sort is stable: equal prices keep the order they were freed in.
    freeMen.sort([](const GladiatorRoster& a, const GladiatorRoster& b) { return a.price > b.price; });
    // The list runs from dearest to cheapest, so the cheapest go first. That may be the man just
    // added, and among equal prices it is the latest one.
    while (freeMen.size() > MAX_FREE_MEN)
        freeMen.pop_back();
}

// Tries one random entry, then falls back to the first fitting one from the front of the list. The
// choice is therefore not even: of A, B and C with only B and C fitting, B is returned when the
// draw hits A or B, two times in three. Returns -1 when nobody fits.
int GladiatorManager::pickAmongLocal(bool (*passes)(const Gladiator&)) {
    if (localPlayerGladiators.empty()) return -1;
    auto fits = [passes](int id) {
        if (!isGladiatorId(id) || !gladiators[id]) return false;
        const Gladiator& gladiator = *gladiators[id];
        return gladiator.active && gladiator.inPlay && passes(gladiator);
    };
    int start = util.randomRange(0, static_cast<int>(localPlayerGladiators.size()));
    auto at = localPlayerGladiators.begin();
    std::advance(at, start);
    if (fits(*at)) return *at;
    for (int id : localPlayerGladiators)
        if (fits(id)) return id;
    return -1;
}

int GladiatorManager::getRandomUnpatronedGladiator() {
    return pickAmongLocal(unpatronedHuman);
}

int GladiatorManager::pickStyledHumanGladiator() {
    return pickAmongLocal(styledHuman);
}

// Unlike pickStyledHumanGladiator, this also accepts a lion or boss that has a style.
int GladiatorManager::pickStyledGladiator() {
    return pickAmongLocal(styled);
}

void GladiatorManager::reinforceTemperaments() {
    for (int id : localPlayerGladiators) {
        if (!isGladiatorId(id) || !gladiators[id]) continue;
        Gladiator& gladiator = *gladiators[id];
        // A temperament of exactly 0 goes with the negative ones.
        gladiator.changeTemperament(gladiator.temperament > 0.0f ? 1.0f : -1.0f);
    }
}

// Hands out the first waiting name that no active gladiator bears and drops it from the queue,
// along with the taken names passed over before it. With ana, bo and cy waiting and ana already
// fighting, it returns bo and leaves only cy.
std::string GladiatorManager::takeTwitchName() {
    std::unique_lock<std::mutex> lock(twitchMutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        std::cout << " !twitchMutex.try_lock() failed - cannot return name.\n";
        return "";
    }
    if (twitchNames.empty()) {
        // Releasing the lock first keeps the console output from holding up the chat thread.
        lock.unlock();
        std::cout << " twitchNames.size()=" << 0 << " - cannot return name.\n";
        return "";
    }
    // Names are collected as copies and removed after the loop, since erasing from the list while
    // walking it would break the iteration. Removal goes by value, so repeated entries of a name
    // vanish together.
    std::list<std::string> used;
    std::string result;
    bool found = false;
    for (const std::string& viewer : twitchNames) {
        bool taken = false;
        for (const Gladiator* gladiator : gladiators) {
            if (gladiator && gladiator->active && gladiator->name == viewer) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            result = viewer;
            found = true;
            break;
        }
        used.push_back(viewer);
    }
    for (const std::string& viewer : used)
        twitchNames.remove(viewer);
    if (found) twitchNames.remove(result);
    return result;
}

// ---- Battle queries ----

namespace {
constexpr int EQUIP_NOTHING = 38;
constexpr int EQUIP_WOODEN_GLADIUS = 132;
constexpr int EQUIP_WOODEN_TRIDENT = 99;
constexpr int SAFE_GRID = 25;
constexpr float WALL_MARGIN = 120.0f;

Gladiator* entry(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

// Queries use this when a retired record should count as absent; entry also returns inactive ones.
Gladiator* activeEntry(int id) {
    Gladiator* g = entry(id);
    return g && g->active ? g : nullptr;
}

// Someone who has surrendered is still in the table and may be active, yet is no longer a target.
bool outOfFight(const Gladiator& g) {
    return g.currentState == GLAD_DYING || g.currentState == GLAD_DEAD || g.currentState == GLAD_SURRENDER;
}

// Only the instance is checked; the equipment id it returns still needs its own range check before
// it indexes the equipment table.
int equipmentIDOfInstance(int instance) {
    if (instance < 0 || instance >= MAX_EQUIPMENT_INSTANCES) return -1;
    return equipmentInstance[instance].equipmentID;
}

// 0 when close enough to the near wall to count fully, rising to 1 at the margin.
float wallShare(float distance) {
    if (distance <= 0.0f) return 0.0f;
    if (distance >= WALL_MARGIN) return 1.0f;
    return distance / WALL_MARGIN;
}

struct Point {
    float x, y;
};

// Turns the vector about the origin by a radians.
Point rotated(Point p, float a) {
    return {p.x * std::cos(a) - p.y * std::sin(a), p.y * std::cos(a) + p.x * std::sin(a)};
}

// The ground an enemy covers as seen from (fromX, fromY): a trapezoid that
// starts just in front of it and widens behind it.
PolyFrame dangerZone(const Gladiator& e, float fromX, float fromY) {
    Point v{e.x - fromX, e.y - fromY};
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Two fighters on the same spot give no direction. The vector then stays zero and all four
    // corners fall on the enemy, instead of dividing by zero.
    if (len != 0.0f) {
        v.x /= len;
        v.y /= len;
    }
    v.x *= 1000.0f;
    v.y *= 1000.0f;
    Point u = v;
    len = std::sqrt(u.x * u.x + u.y * u.y);
    if (len != 0.0f) {
        u.x /= len;
        u.y /= len;
    }
    u.x *= -150.0f;
    u.y *= -150.0f;
    // The far corners lie 1000 beyond the enemy, the near ones 150 back towards the viewer. Seen
    // from (0, 0), an enemy at (100, 0) gets near corners at about (-45, 37) and (-45, -37) and
    // far ones at about (952, 523) and (952, -523). The corners are listed in order around the
    // outline so that its sides do not cross.
    const Point corners[4] = {rotated(u, -0.25f), rotated(v, 0.55f), rotated(v, -0.55f), rotated(u, 0.25f)};
    PolyFrame zone;
    zone.count = 4;
    for (int k = 0; k < 4; k++) {
        zone.points[k][0] = e.x + corners[k].x;
        zone.points[k][1] = e.y + corners[k].y;
    }
    return zone;
}
} // namespace

int findClosestEnemy(int id) {
    const Gladiator* self = entry(id);
    if (!self) return -1;
    float best = 1e9f;
    int found = -1;
    for (int other : battle.gladiatorIDs) {
        if (other == id) continue;
        const Gladiator* b = activeEntry(other);
        if (!b || outOfFight(*b) || b->owner == self->owner) continue;
        // Distances are compared squared, with vertical gaps stretched by half: 80 down counts as
        // 120 and loses to 100 across.
        const float dy = (self->y - b->y) * 1.5f, dx = self->x - b->x;
        float d = dy * dy + dx * dx;
        // On squared distance this makes a lion seem about ten times farther away, so one at 50 is
        // chosen only when no other enemy is within roughly 500.
        if (b->creatureType == CREATURE_LION) d *= 101.0f;
        if (d < best) {
            best = d;
            found = other;
        }
    }
    return found;
}

// Returns the first enemy in battle order whose own reach covers this gladiator, not the nearest
// one. Dying or surrendered enemies are not filtered out.
int findEnemyInReach(int id) {
    const Gladiator* self = entry(id);
    if (!self) return -1;
    for (int other : battle.gladiatorIDs) {
        if (other == id) continue;
        const Gladiator* b = activeEntry(other);
        if (!b || b->owner == self->owner) continue;
        const int a = b->reach + 30;
        const int c = a / 2;
        // A reach of -30 or less would leave no ellipse at all.
        if (a <= 0 || c <= 0) continue;
        // The area is an ellipse half as high as it is wide. A reach of 70 gives half-axes 100 and
        // 50: a gap of 60 across and 30 down sums to 0.72 and is inside, while 80 and 40 sum to
        // 1.28 and are outside.
        const float ex = (self->x - b->x) / static_cast<float>(a);
        const float ey = (self->y - b->y) / static_cast<float>(c);
        if (ex * ex + ey * ey < 1.0f) return other;
    }
    return -1;
}

int findClosestGladiatorTo(float x, float y) {
    // This is a squared distance, so it also limits the search to about 316 units.
    float best = 100000.0f;
    int found = -1;
    for (int other : battle.gladiatorIDs) {
        if (other == controlledGladiatorID) continue;
        const Gladiator* b = activeEntry(other);
        if (!b) continue;
        const float dx = b->x - x, dy = b->y - y;
        const float d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            found = b->myID;
        }
    }
    return found;
}

// Scores the centre of each cell in a 25 by 25 grid over the arena, lower being better, and
// returns either the cell the gladiator stands in or the best one. An inactive or unknown id gets
// a default SafeLocation.
SafeLocation findSafeLocation(int id) {
    const Gladiator* self = activeEntry(id);
    if (!self) return {};
    const BBox& arena = battle.arenaBox;
    const float x1 = static_cast<float>(arena.x1), y1 = static_cast<float>(arena.y1);
    const float x2 = static_cast<float>(arena.x2), y2 = static_cast<float>(arena.y2);
    const float w = (x2 - x1) / SAFE_GRID, h = (y2 - y1) / SAFE_GRID;

    std::vector<PolyFrame> zones;
    for (int other : battle.gladiatorIDs) {
        if (other == id) continue;
        const Gladiator* e = activeEntry(other);
        if (!e || !e->inPlay || e->owner == self->owner) continue;
        zones.push_back(dangerZone(*e, self->x, self->y));
    }

    SafeLocation best, current;
    // Starting at 1 means a cell has to score below 1 to become best, so a cell whose centre lies
    // in a danger zone cannot win.
    float bestScore = 1.0f, currentScore = 1.0f;
    for (int i = 0; i < SAFE_GRID; i++) {
        for (int j = 0; j < SAFE_GRID; j++) {
            const int left = static_cast<int>(i * w + x1);
            const int right = static_cast<int>(left + w);
            const int cx = static_cast<int>(left + w * 0.5f);
            const int top = static_cast<int>(j * h + y1);
            const int bottom = static_cast<int>(top + h);
            const int cy = static_cast<int>(top + h * 0.5f);

            float score = 0.0f;
            // Overlapping zones add up, so ground threatened by two enemies costs 20. Wall costs
            // stay far smaller and matter mainly between cells outside the zones.
            for (const PolyFrame& zone : zones)
                if (util.pointInPolygon(static_cast<float>(cx), static_cast<float>(cy), zone)) score += 10.0f;
            // A cell 30 units from the wall pays 1 - 30/120 = 0.75. Each wall is charged
            // separately, so corners cost the most.
            if (left - x1 < WALL_MARGIN) score += 1.0f - wallShare(left - x1);
            if (x2 - right < WALL_MARGIN) score += 1.0f - wallShare(x2 - right);
            if (top - y1 < WALL_MARGIN) score += 1.0f - wallShare(top - y1);
            if (y2 - bottom < WALL_MARGIN) score += 1.0f - wallShare(y2 - bottom);

            if (self->x >= left && self->x <= right && self->y >= top && self->y <= bottom) {
                current = {static_cast<float>(cx), static_cast<float>(cy)};
                currentScore = score;
            }
            if (score < bestScore) {
                bestScore = score;
                best = {static_cast<float>(cx), static_cast<float>(cy)};
            }
        }
    }
    // Moving has to gain at least about 0.3, or the gladiator would drift between nearly equal
    // cells. Scores of 0.5 here and 0.3 elsewhere mean staying; 10 here and 0 elsewhere mean
    // going.
    return currentScore - 0.3f < bestScore ? current : best;
}

// Answers 0 when this attack has already struck the victim, 1 when it has not or when either
// fighter is missing or inactive, and 2 when there is no current attack. The attack's start time
// serves as its identity.
int getAttackHitState(int attackerID, int victimID) {
    const Gladiator* attacker = activeEntry(attackerID);
    const Gladiator* victim = activeEntry(victimID);
    if (!attacker || !victim) return 1;
    const std::int64_t start = attacker->attackStartTime;
    // An attack stays current for 250 units of game time: at 1000, a start of 750 still counts and
    // 749 does not. Signed arithmetic matters early on, when time 100 gives a limit of -150.
    if (start < 0 || start < static_cast<std::int64_t>(gameFlow.gameTime) - 250) return 2;
    for (std::int64_t struck : victim->hitByAttacks)
        if (struck == start) return 0;
    return 1;
}

// Finds the nearest active fighter of the plain gladiator type within 25 units of the boss,
// exactly 25 included. Ownership is not tested.
int findThrowableGladiator(int bossID) {
    if (battle.gladiatorIDs.empty()) return -1;
    const Gladiator* boss = entry(bossID);
    if (!boss) return -1;
    float best = 100000.0f;
    const Gladiator* found = nullptr;
    for (int other : battle.gladiatorIDs) {
        if (other == bossID) continue;
        const Gladiator* b = activeEntry(other);
        if (!b || b->creatureType != CREATURE_GLADIATOR) continue;
        const float dx = b->x - boss->x, dy = b->y - boss->y;
        const float d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            found = b;
        }
    }
    // The distance is still squared here, hence 25 times 25.
    if (!found || best > 25.0f * 25.0f) return -1;
    return found->myID;
}

// The id sits between vy and vz, and numbers convert silently between int and float, so swapped
// arguments would still compile.
void setGladiatorVelocity(float vx, float vy, int id, float vz) {
    Gladiator* g = entry(id);
    if (!g) return;
    g->vx = vx;
    g->vy = vy;
    g->vz = vz;
    std::cout << "setGladiatorVelocity -- " << g->name << "   vx:" << vx << "\n";
}

void setGladiatorThrown(int id, int direction, int frame) {
    Gladiator* g = activeEntry(id);
    if (!g) return;
    g->forceRender = true;
    // A negative direction keeps the present facing.
    if (direction >= 0) g->direction = direction;
    g->currentState = GLAD_THROWN;
    g->animationID = 17;
    g->currentFrame = static_cast<float>(frame);
    // The animation is stopped so that the pose stays on the frame just set; drawing comes last,
    // once state, animation and frame are in place.
    g->frameAni.running = false;
    g->renderFrame();
}

int getCreatureTypeOf(int id) {
    const Gladiator* g = activeEntry(id);
    return g ? g->creatureType : -1;
}

int getOwnerOf(int id) {
    const Gladiator* g = activeEntry(id);
    return g ? g->owner : -1;
}

bool hasWoodenWeapon(int id) {
    const Gladiator* g = activeEntry(id);
    if (!g) return false;
    // The shield hand is checked too, because it can hold a second blade.
    for (int slot : {SLOT_WEAPON_HAND, SLOT_SHIELD_HAND}) {
        const int equipmentID = equipmentIDOfInstance(g->equipmentSlots[slot]);
        if (equipmentID == EQUIP_WOODEN_GLADIUS || equipmentID == EQUIP_WOODEN_TRIDENT) return true;
    }
    return false;
}

int countCardsOf(int id, int card) {
    // Inactive records are counted too; -1 sets a missing gladiator apart from one holding none of
    // that card.
    const Gladiator* g = entry(id);
    return g ? g->countCards(card) : -1;
}

int getWeaponClassOf(int id) {
    const Gladiator* g = activeEntry(id);
    if (!g) return 0;
    const int equipmentID = equipmentIDOfInstance(g->equipmentSlots[SLOT_WEAPON_HAND]);
    // No fighter, no valid item and the item that stands for an empty hand all give 0, so callers
    // cannot tell them apart.
    if (equipmentID < 0 || equipmentID >= MAX_EQUIPMENT || equipmentID == EQUIP_NOTHING) return 0;
    return equipment[equipmentID].weaponClass;
}
