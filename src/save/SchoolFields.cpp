/*
 * Moves the state of a running year between the game's globals and a set of named fields, in
 * either direction. Each walk function opens a section with at and passes its variables to value
 * or values: a writer takes them from there, a reader fills them, so one list serves both saving
 * and loading. walkYear runs the walks in a fixed order. Code under reading() does the extra work
 * of a load, such as clearing old records and linking men and cards again. Men, gear and cards go
 * by their index in the game's pools.
 */
#include "save/SchoolFields.h"

#include <allegro5/allegro.h>
#include <algorithm>
#include <string>
#include <vector>

#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "events/EventManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "ludus/StoryEvents.h"
#include "platform/Random.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"

namespace {

// Makes the field name for one entry of an array: "slot" and 3 give "slot.3".
std::string indexed(const char* name, int i) {
    return std::string(name) + "." + std::to_string(i);
}

void walkFlow(YearFields& f) {
    GameFlow& g = gameFlow;
    f.at("year", 0);
    // Two separate values: this one belongs to the user's settings, the next to the running game.
    // A load overwrites both.
    f.value("difficulty setting", userState.difficulty);
    f.value("difficulty", g.difficulty);
    f.value("win streak", g.winStreak);
    f.value("loss streak", g.lossStreak);
    f.value("battle host", g.battleHost);
    f.value("championship progress", g.bossProgress);
    f.value("year progress", g.gameProgress);
    f.value("school time", g.ludusTime);
    // The texts, rewards and costs of each battle are kept as well as its progress, so a loaded
    // year goes on with the figures it was saved with and not those of the game just set up.
    for (int i = 0; i < BOSS_BATTLE_COUNT; ++i) {
        BossBattle& b = g.bossBattleSetup[i];
        f.at("championship", i);
        f.value("name", b.name);
        f.value("champion", b.champion);
        f.value("second champion", b.champion2);
        f.value("description", b.description);
        f.value("map key", b.mapKey);
        f.value("beaten", b.beaten);
        f.value("champions", b.champions);
        f.value("men sent", b.localGladiators);
        f.value("reward coin", b.rewardCoin);
        f.value("reward food", b.rewardFood);
        f.value("reward water", b.rewardWater);
        f.value("reward wine", b.rewardWine);
        f.value("reward men", b.rewardSlaves);
        f.value("cost coin", b.costCoin);
        f.value("cost water", b.costWater);
        f.value("cost food", b.costFood);
        f.value("cost days", b.costDays);
    }
}

// The time within the day is kept beside the day counts, so a loaded year resumes partway through
// a day and not at its start.
void walkCalendar(YearFields& f) {
    Ludus& l = ludus;
    f.at("calendar", 0);
    f.value("days in year", l.daysInYear);
    f.value("ms into day", l.msIntoDay);
    f.value("ms per day", l.msPerDay);
    f.value("days until end", l.daysUntilEnd);
    f.value("days until battle", l.daysUntilNextBattle);
    f.value("days until event", l.daysUntilNextEvent);
    f.value("days past", l.daysPast);
    f.value("days without magistrate", l.daysWithoutMagistrate);
    f.value("days without legate", l.daysWithoutLegate);
}

void walkYard(YearFields& f) {
    Ludus& l = ludus;
    f.at("yard", 0);
    f.value("max men", l.maxGladiators);
    f.value("over capacity", l.overCapacity);
    f.value("private room man", l.privateRoomGladiatorID);
    f.value("usable staff places", l.usableActorSpots);
    f.value("spot columns", l.spotColumns);
    f.value("spot rows", l.spotRows);
    // Each index opens four sections in turn: the spot, then the post, rocks and coals of the same
    // number. The names "placed", "x" and "y" come back in three of them, and only the at call
    // before them tells them apart.
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        TrainingSpot& s = l.trainingSpots[i];
        f.at("training spot", i);
        f.value("occupied", s.occupied);
        f.value("man", s.gladiatorID);
        f.value("post", s.hasPalus);
        f.value("post index", s.palusIndex);
        f.value("rocks", s.hasRockPile);
        f.value("rocks index", s.rockPileIndex);
        f.value("coals", s.hasCoalPit);
        f.value("coals index", s.coalPitIndex);
        f.at("post", i);
        f.value("placed", l.paluses[i].placed);
        f.value("x", l.paluses[i].x);
        f.value("y", l.paluses[i].y);
        f.at("rocks", i);
        f.value("placed", l.rockPiles[i].placed);
        f.value("x", l.rockPiles[i].x);
        f.value("y", l.rockPiles[i].y);
        f.at("coals", i);
        f.value("placed", l.coalPits[i].placed);
        f.value("x", l.coalPits[i].x);
        f.value("y", l.coalPits[i].y);
    }
    for (int i = 0; i < MAX_ACTOR_SPOTS; ++i) {
        ActorSpot& s = l.actorSpots[i];
        // Empty places are left out when writing. When reading, every place has to be visited,
        // because one that is free in the file may be taken in the school now in memory.
        if (!s.occupied && !f.reading()) continue;
        f.at("staff place", i);
        // A section without "actor" is a place that was empty when saved. Asking has first tells
        // that apart from a field that ought to be there. The cast relies on reading() being true
        // only for a YearReader.
        if (f.reading() && !static_cast<YearReader&>(f).has("actor")) {
            s.occupied = false;
            s.actorID = -1;
            continue;
        }
        s.occupied = true;
        f.value("actor", s.actorID);
    }
}

void walkLedger(YearFields& f) {
    Stats& s = stats;
    f.at("ledger", 0);
    // A slot is known in the file by its position alone, so giving the slots another order would
    // make older files load their amounts into the wrong ones.
    for (int i = 0; i < MAX_STATS; ++i)
        f.value(indexed("slot", i).c_str(), s.slots[i].value);
    f.values("demand history", s.demandHistory, 100);
    f.value("demand index", s.demandIndex);
    f.value("food rate", s.foodRate);
    f.value("wine rate", s.wineRate);
    f.value("water rate", s.waterRate);
    f.value("food stock", s.foodStock);
    f.value("water stock", s.waterStock);
    f.value("wine stock", s.wineStock);
    // The figures used for display are not in the file. Setting all three to the loaded value
    // keeps them from holding amounts that belong to the school before the load.
    if (f.reading())
        for (Stat& st : s.slots)
            st.shown = st.hudFrom = st.hudTo = st.value;
}

void walkStory(YearFields& f) {
    StoryEvents& s = storyEvents;
    f.at("story", 0);
    f.value("page", s.storyIndex);
    f.value("legate arrived", s.legateArrived);
    f.value("tutorial", s.tutorialActive);
    // The flags travel as a list of 0 and 1, one per event in array order. When reading, the
    // values gathered here are replaced by those of the file.
    std::vector<int> launched;
    for (const StoryEvent& e : s.events)
        launched.push_back(e.launched ? 1 : 0);
    f.values("pages shown", launched);
    // The file's list may be shorter or longer than the array. With 3 entries, events 0 to 2 are
    // set and the others keep the flag they had; entries past the end of the array are ignored.
    if (f.reading())
        for (int i = 0; i < MAX_STORY_EVENTS && i < static_cast<int>(launched.size()); ++i)
            s.events[i].launched = launched[i] != 0;
}

void walkEvents(YearFields& f) {
    f.at("coming events", 0);
    f.values("ids", eventManager.AvailableEventIDs);
    f.value("next", eventManager.eventIndex);
}

// Takes the fields common to all actors first, then those of the actor's own class. The caller has
// already opened the section for this actor.
void walkActor(YearFields& f, Actor& a) {
    f.value("present", a.present);
    f.value("visible", a.visible);
    f.value("active", a.active);
    f.value("hireable", a.hireable);
    f.value("x", a.x);
    f.value("y", a.y);
    f.value("label x", a.labelX);
    f.value("label y", a.labelY);
    f.value("patron of", a.patronGladiator);
    f.value("wine bribe", a.wineBribe);
    f.value("coin bribe", a.coinBribe);
    f.value("upkeep food", a.upkeepFood);
    f.value("upkeep wine", a.upkeepWine);
    f.value("upkeep water", a.upkeepWater);
    f.value("upkeep coin", a.upkeepCoin);
    f.value("days without food", a.daysWithoutFood);
    f.value("days without water", a.daysWithoutWater);
    f.value("days without wine", a.daysWithoutWine);
    f.value("days without coin", a.daysWithoutCoin);
    f.value("patience", a.patience);
    f.value("hire price", a.hirePrice);
    f.values("temperament history", a.temperamentHistory);
    f.value("temperament", a.temperament);
    f.value("task", a.taskKey);
    f.value("task progress", a.taskProgress);
    f.value("task duration", a.taskDuration);
    f.value("task status", a.taskStatus);
    f.value("next period day", a.nextPeriodDay);
    f.value("period days", a.periodDays);
    f.value("declined offers", a.declinedOffers);

    // The class of the live object decides which fields follow, and at most one branch runs. The
    // name "research" is used by several classes with lists of different lengths, so the file's
    // meaning depends on the same class standing at the same actor id.
    if (auto* c = dynamic_cast<ActorCity*>(&a)) {
        f.value("pit fight cost", c->pitFightCost);
        f.value("next pit fight day", c->nextPitFightDay);
    } else if (auto* e = dynamic_cast<ActorEmptor*>(&a)) {
        f.value("flattery countdown", e->flatteryCountdown);
        // Separate members are gathered into one list through this table, and their position is
        // their only name in the file: entry 3 is researchWine. A new flag put in the middle would
        // shift the meaning of those after it.
        bool* flags[] = {&e->researchPurchase, &e->researchPrices,       &e->researchFood,
                         &e->researchWine,     &e->researchWater,        &e->researchLegateFavour,
                         &e->researchLegateBribe, &e->researchLegateSlaves};
        bool r[8];
        for (int i = 0; i < 8; ++i) r[i] = *flags[i];
        f.values("research", r, 8);
        // Copied back in both directions. When writing, this only puts the same values back.
        for (int i = 0; i < 8; ++i) *flags[i] = r[i];
    } else if (auto* d = dynamic_cast<ActorDoctore*>(&a)) {
        f.value("trains on his own", d->autoTraining);
        f.values("research", d->research, DOCTORE_RESEARCH_COUNT);
    } else if (auto* m = dynamic_cast<ActorMedicus*>(&a)) {
        f.value("heals on his own", m->autoHeal);
        f.values("research", m->research, 5);
    } else if (auto* fa = dynamic_cast<ActorFaber*>(&a)) {
        f.value("days to upgrade", fa->daysToAutoUpgrade);
        // Entries 0 to 6 are research, 7 and 8 are standing orders. Entry 6, researchAutoUpgrade,
        // is a different flag from entry 8, autoUpgrade. The array size and both loops have to
        // follow the length of this table.
        bool* flags[] = {&fa->researchWeapons, &fa->researchHelms,   &fa->researchShields,
                         &fa->researchArmour,  &fa->researchAnvil,   &fa->researchFurnace,
                         &fa->researchAutoUpgrade, &fa->autoRepair, &fa->autoUpgrade};
        bool r[9];
        for (int i = 0; i < 9; ++i) r[i] = *flags[i];
        f.values("research and orders", r, 9);
        for (int i = 0; i < 9; ++i) *flags[i] = r[i];
    } else if (auto* ag = dynamic_cast<ActorAgent*>(&a)) {
        f.value("mood", ag->agentMood);
    } else if (auto* ed = dynamic_cast<ActorEducator*>(&a)) {
        f.values("research", ed->research, 6);
    } else if (auto* h = dynamic_cast<ActorHaruspex*>(&a)) {
        f.value("sacrifice coin", h->sacrificeCoin);
        f.value("sacrifice water", h->sacrificeWater);
        f.value("sacrifice wine", h->sacrificeWine);
        f.value("sacrifice food", h->sacrificeFood);
        f.values("research", h->research, 7);
    } else if (auto* ac = dynamic_cast<ActorAgricultor*>(&a)) {
        f.values("research", ac->research, 4);
    } else if (auto* v = dynamic_cast<ActorVintner*>(&a)) {
        f.value("flattery countdown", v->flatteryCountdown);
        f.values("research", v->research, 6);
    } else if (auto* s = dynamic_cast<ActorSacerdos*>(&a)) {
        f.value("defence blessing", s->defenseBlessingCountdown);
        f.value("agility blessing", s->agilityBlessingCountdown);
        f.value("strength blessing", s->strengthBlessingCountdown);
        f.value("weapon blessing", s->weaponBlessingCountdown);
        f.values("research", s->research, 7);
    } else if (auto* b = dynamic_cast<ActorBard*>(&a)) {
        f.values("research", b->research, 7);
    }
}

void walkActors(YearFields& f) {
    for (int id = 0; id < MAX_ACTORS; ++id) {
        // Actors are not created by a load: an id with no object is passed over, whatever the file
        // holds for it.
        if (!actors[id]) continue;
        f.at("actor", id);
        walkActor(f, *actors[id]);
    }
}

// Takes what belongs to the man's own record. His id, kind and owner are handled in walkMen, since
// the record must exist before this can fill it, and the cards he holds are linked in walkCards.
void walkMan(YearFields& f, Gladiator& g) {
    f.value("name", g.name);
    f.value("province", g.province);
    f.value("voice", g.voiceFolder);
    f.value("style", g.fightingStyle);
    f.value("player character", g.isPlayerCharacter);
    f.value("x", g.x);
    f.value("y", g.y);
    f.value("agility", g.agility);
    f.value("strength", g.strength);
    f.value("weapon skill", g.weaponLvl);
    f.value("defence skill", g.defenseLvl);
    f.value("max hp", g.maxHP);
    f.value("hp", g.HP);
    f.value("temperament", g.temperament);
    f.values("temperament history", g.temperamentHistory);
    f.value("weight", g.weight);
    f.value("fighting skill", g.aiProficiency);
    f.value("ai difficulty", g.aiDifficulty);
    f.value("aggression", g.aggro);
    f.value("caution", g.turtle);
    f.value("evasion bent", g.evasive);
    f.value("meditation", g.meditation);
    f.value("will yield", g.willYield);
    f.value("appeal countdown", g.appealCountdown);
    f.value("appeals made", g.appealsMade);
    f.value("introduced", g.introduced);
    f.value("battles won", g.battlesWon);
    f.value("victories", g.victories);
    f.value("losses", g.losses);
    f.value("laurels", g.laurelCount);
    f.value("mastery mark", g.masteryMark);
    f.value("patron", g.patron);
    f.value("last fed", g.lastFed);
    f.value("last watered", g.lastWatered);
    f.value("last wine", g.lastWine);
    f.value("last coin reward", g.lastCoinReward);
    f.value("coins given", g.coinsGiven);
    f.value("hp healed", g.hpHealed);
    f.value("had private room", g.hadPrivateRoom);
    f.value("training", g.currentTraining);
    f.value("last training", g.lastTraining);
    f.value("training elapsed", g.trainingElapsed);
    f.value("training duration", g.trainingDuration);
    f.value("next training move", g.nextTrainingMove);
    f.value("healing", g.currentHealing);
    f.value("healing elapsed", g.healingElapsed);
    f.value("healing duration", g.healingDuration);
    f.value("heal start hp", g.healStartHP);
    f.value("heal cost", g.healCost);
    f.value("leisure", g.leisureTime);
    f.value("schedule index", g.scheduleIndex);
    f.values("schedule", g.schedule, SCHEDULE_LENGTH);
    f.value("schedule dirty", g.scheduleDirty);
    f.value("train strength", g.trainStrength);
    f.value("train attack", g.trainAttack);
    f.value("train agility", g.trainAgility);
    f.value("train rest", g.trainRest);
    f.value("train defence", g.trainDefense);
    f.value("training set by hand", g.trainingSetByHand);
    f.values("techniques", g.techniques, TRAINING_TECHNIQUE_COUNT);
    f.value("card capacity", g.cardCapacity);
    f.value("extra card places", g.extraCardPlaces);
    f.value("weapon progress", g.weaponProgress);
    f.value("shield progress", g.shieldProgress);
    f.value("armour progress", g.armourProgress);
    f.value("bleed ticks", g.bleedTicks);
    f.value("bleed damage", g.bleedDamage);
    f.value("bleed interval", g.bleedInterval);
    f.value("critical countdown", g.criticalCountDown);
    f.value("stamina", g.stamina);
    f.value("max stamina", g.maxStamina);
    f.value("stamina regen", g.staminaRegen);
    f.value("berserk", g.berserk);
    f.values("gear worn", g.equipmentSlots, MAX_SLOTS);
    f.values("gear record", g.equipmentIDs, MAX_SLOTS);
    f.values("layer pieces", g.layerInstance, MAX_LAYERS);
    f.values("layers shown", g.layerOn, MAX_LAYERS);
    f.values("hit shapes", g.polyOn, MAX_POLY_TYPES);
}

// The school's men and lions, and the man who carries out the crowd's verdict.
bool kept(int id) {
    const Gladiator* g = gladiators[id];
    // The executioner is kept whoever owns him. Records that are not active do not count, even if
    // they still carry the local player's id.
    return g && g->active && (g->owner == localPlayerID || id == executionerID);
}

void walkMen(YearFields& f, std::string& error) {
    std::vector<int> men;
    for (int id = 0; id < MAX_GLADIATORS; ++id)
        if (kept(id)) men.push_back(id);
    // The men's ids are gathered in rising order, which loses the order of the player's own list,
    // so that list is saved separately.
    std::vector<int> order(gladiatorManager.localPlayerGladiators.begin(),
                           gladiatorManager.localPlayerGladiators.end());
    f.at("school", 0);
    f.values("men", men);
    f.values("men in order", order);
    f.value("executioner", executionerID);

    for (int id : men) {
        // When reading, the ids come from the file, so the range is checked before one is used as
        // an index.
        if (!isGladiatorId(id)) {
            error = "a man's id is out of range";
            return;
        }
        f.at("man", id);
        // When reading, there may be no record at this id yet, so the kind cannot be taken from
        // it.
        int kind = f.reading() ? 0 : gladiators[id]->creatureType;
        f.value("kind", kind);
        if (f.reading()) {
            if (kind != CREATURE_GLADIATOR && kind != CREATURE_LION) {
                error = "a man of an unknown kind";
                return;
            }
            // The place must be free before a record is put there. An id listed twice, or another
            // active man already in that place, ends the load.
            if (gladiators[id] && gladiators[id]->active) {
                error = "two men share one place";
                return;
            }
            // Has to come before the reference below, which needs a record at this id, and after
            // the kind is known, since the record is made for that kind.
            gladiatorManager.placeSavedRecord(id, kind);
        }
        Gladiator& g = *gladiators[id];
        // Read into a local so that the change goes through setOwner once the man's other fields
        // are filled, instead of being written straight into the record.
        int owner = g.owner;
        f.value("owner", owner);
        walkMan(f, g);
        if (f.reading()) {
            // Pictures are not part of the file, so the pointer starts out null.
            g.groundBitmap = nullptr;
            g.setOwner(owner);
            g.inPlay = owner == localPlayerID;
        }
    }
    if (f.reading()) {
        // The list is built anew in two passes. The first follows the saved order; the second goes
        // through all men owned by the player, so that one absent from that order is still
        // reached. With order 7, 3 and men 3, 5, 7, the first pass gives 7 and 3 their places and
        // the second brings in 5.
        gladiatorManager.localPlayerGladiators.clear();
        for (int id : order) gladiatorManager.setGladiatorOwner(id, localPlayerID);
        for (int id : men)
            if (gladiators[id] && gladiators[id]->owner == localPlayerID)
                gladiatorManager.setGladiatorOwner(id, localPlayerID);
    }

    // The count goes ahead of the entries because a reader must size the list before the loop
    // below can fill it. A negative count becomes 0, as the cast to size_t would otherwise turn -1
    // into an enormous size.
    int freed = static_cast<int>(gladiatorManager.freeMen.size());
    f.at("freed men", 0);
    f.value("count", freed);
    if (f.reading()) gladiatorManager.freeMen.assign(static_cast<std::size_t>(std::max(0, freed)), GladiatorRoster{});
    int n = 0;
    for (GladiatorRoster& r : gladiatorManager.freeMen) {
        f.at("freed man", n++);
        f.value("name", r.name);
        f.value("max hp", r.maxHP);
        f.value("style", r.fightingStyle);
        f.value("price", r.price);
        f.value("agility", r.agility);
        f.value("strength", r.strength);
        f.value("weapon skill", r.weaponLvl);
        f.value("defence skill", r.defenseLvl);
        f.value("fighting skill", r.aiProficiency);
        f.value("weight", r.weight);
        f.value("looks", r.appearanceLayerA);
        f.value("looks b", r.appearanceLayerB);
        f.values("gear", r.equipmentIDs, MAX_SLOTS);
    }
}

// The school's own gear and what its men and the executioner wear; the
// officials' men for sale and their gear are drawn again on their market days.
bool keptPiece(const EquipmentInstance& e) {
    // A piece can qualify through its owner or through its wearer. The wearer's id is checked for
    // range first, because kept uses it as an index.
    return e.inUse && (e.owner == localPlayerID || (isGladiatorId(e.gladiatorID) && kept(e.gladiatorID)));
}

void walkGear(YearFields& f) {
    std::vector<int> held;
    // The piece at noneInstance is left out here and also spared by the clearing below, so a load
    // neither saves nor blanks it.
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i)
        if (i != noneInstance && keptPiece(equipmentInstance[i])) held.push_back(i);
    f.at("armory", 0);
    f.values("pieces", held);
    // The whole pool is blanked, not just the listed pieces, so nothing from the school before the
    // load stays in use. The list of indices has already been read by then.
    if (f.reading()) {
        for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
            if (i == noneInstance) continue;
            equipmentInstance[i] = EquipmentInstance{};
        }
    }
    for (int i : held) {
        // An index outside the pool is skipped and the load goes on, unlike a man's id, which ends
        // it.
        if (!isEquipmentInstance(i)) continue;
        EquipmentInstance& e = equipmentInstance[i];
        f.at("gear", i);
        // Needed after the blanking above. When writing it changes nothing, as only pieces in use
        // were listed.
        e.inUse = true;
        f.value("kind", e.equipmentID);
        f.value("wear", e.durability);
        f.value("owner", e.owner);
        f.value("worn by", e.gladiatorID);
    }
}

void walkCards(YearFields& f) {
    // Only active cards are listed, while "slots used" counts the gaps too: with 5 slots used and
    // slot 2 inactive, the list is 0, 1, 3, 4 and the count stays 5.
    std::vector<int> held;
    for (int i = 0; i < deck.cardCount && i < MAX_CARDS; ++i)
        if (deck.cards[i].active) held.push_back(i);
    f.at("deck", 0);
    f.value("slots used", deck.cardCount);
    f.values("cards", held);
    f.values("candidates", deck.candidates);
    if (f.reading()) {
        // The men hold pointers into the deck's own array, so their lists are emptied before the
        // cards are destroyed. The dragged and hovered cards are pointers of the same sort and are
        // dropped as well.
        for (int id = 0; id < MAX_GLADIATORS; ++id)
            if (gladiators[id]) gladiators[id]->cards.clear();
        for (Card& c : deck.cards)
            deck.destroyCard(&c);
        deck.draggedCard = deck.hoveredCard = nullptr;
    }
    for (int i : held) {
        if (i < 0 || i >= MAX_CARDS) continue;
        Card& c = deck.cards[i];
        // A pointer cannot be saved, so the holder is found by searching the men's lists for this
        // card's address and stored as an id, -1 when nobody has it. The search does not run when
        // reading, where the id comes from the file.
        int holder = -1;
        for (int id = 0; id < MAX_GLADIATORS && holder < 0 && !f.reading(); ++id)
            if (gladiators[id] && std::find(gladiators[id]->cards.begin(), gladiators[id]->cards.end(), &c) !=
                                      gladiators[id]->cards.end())
                holder = id;
        f.at("card", i);
        f.value("kind", c.cardID);
        f.value("title", c.title);
        f.value("text", c.description);
        f.value("applied", c.applied);
        f.value("held by", holder);
        if (f.reading()) {
            // The flag is set aside across setup and put back, so the saved value stands whatever
            // setup does to it.
            const bool applied = c.applied;
            c.setup(c.cardID, c.title, c.description);
            c.applied = applied;
            if (c.bitmapCreated) c.render();
            // Needs the men in place, so this walk must follow walkMen. Cards are added in the
            // order of their deck slots: a man who held slots 9 and 4 in that order gets them back
            // as 4, 9.
            if (isGladiatorId(holder) && gladiators[holder]) gladiators[holder]->cards.push_back(&c);
        }
    }
}

} // namespace

// Returns false with the reason in error. The text must be empty on entry, since anything left in
// it stops the walk after the men. A failed load does not undo what was already read into the
// globals.
bool walkYear(YearFields& f, std::string& error) {
    if (f.reading()) {
        // The new school's own men make way for the kept ones, before the
        // kept gear takes the pool over.
        for (int id = 0; id < MAX_GLADIATORS; ++id)
            if (kept(id)) gladiatorManager.endGladiator(id);
    }
    walkFlow(f);
    walkCalendar(f);
    walkLedger(f);
    walkStory(f);
    walkEvents(f);
    walkActors(f);
    // The men before their gear: placing a man frees whatever the pool still
    // links to his id.
    walkMen(f, error);
    if (!error.empty()) return false;
    walkGear(f);
    walkYard(f);
    walkCards(f);
    // Last: setting the men up above draws from it.
    f.at("year", 0);
    // Taken into a local because the generator is reached only through its two functions. A load
    // then seeds it with the saved state, so the draws that follow continue from the point of the
    // save.
    unsigned int rand = gameRandState();
    f.value("random state", rand);
    if (f.reading()) gameSrand(rand);
    if (f.reading()) {
        // Asked once at the end, so a missing field does not interrupt the walk but still makes
        // the load fail.
        const std::string& missing = static_cast<YearReader&>(f).missing();
        if (!missing.empty()) {
            error = "the file lacks " + missing;
            return false;
        }
    }
    return true;
}

YearSummary summariseRunningYear() {
    YearSummary s;
    // Days are counted from 0 in daysPast, so a school with no day behind it shows day 1.
    s.day = ludus.daysPast + 1;
    s.coin = static_cast<int>(stats.slots[STAT_RES_COIN].value);
    // Counts the player's whole list without looking at the kind, so a lion on it counts as one of
    // the men.
    s.men = static_cast<int>(gladiatorManager.localPlayerGladiators.size());
    return s;
}
