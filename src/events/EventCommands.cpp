// What an outcome's commands do to the ledger, the staff, the gladiators and
// the school once the player has acknowledged the outcome.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "app/DisplayManager.h"
#include "app/GameState.h"
#include "app/Player.h"
#include "app/Stats.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "events/EventManager.h"
#include "events/mainEventClass.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"

namespace {

const std::string& word(const std::vector<std::string>& words, std::size_t i) {
    static const std::string none;
    return i < words.size() ? words[i] : none;
}

ALLEGRO_COLOR announceColour() {
    return al_map_rgba_f(0.8f, 0.2f, 0.2f, 1);
}

// The official in the table's slot while it is in the school and at work.
Actor* officialAtWork(int actorId) {
    if (!isActorId(actorId)) return nullptr;
    Actor* actor = actors[actorId];
    return actor && actor->present && actor->active ? actor : nullptr;
}

void changeOfficialTemperament(Actor& actor, float delta) {
    actor.changeTemperament(delta, true);
}

// A ledger value and its shown copy, as a set does, without feedback.
void setLedger(const char* key, float value) {
    const int slot = stats.getIndex(key);
    if (slot > 0) stats.set(value, slot);
}

// One of the player's gladiators at random, or none (logged) when the player
// has none left; the action names the command for the log.
Gladiator* randomOwnGladiator(const char* action) {
    const std::list<int>& own = gladiatorManager.localPlayerGladiators;
    const int n = static_cast<int>(own.size());
    if (n == 0) {
        std::cout << "gladiatorManager.localPlayerGladiators.size() = " << 0 << "\n";
        std::cout << "so we should never have gotten to " << action
                  << " a random glad because a requirement should have stopped it.\n";
        return nullptr;
    }
    const int pick = n == 1 ? own.front() : *std::next(own.begin(), util.randomRange(0, n));
    if (!isGladiatorId(pick) || !gladiators[pick]) return nullptr;
    return gladiators[pick];
}

void damageRandomGladiator(const std::vector<std::string>& words) {
    std::cout << " DAMAGE_RAND_GLADIATOR ...\n";
    Gladiator* g = randomOwnGladiator("damage");
    if (!g) return;
    float fraction = 0.1f;
    if (words.size() > 1) {
        std::string amount = words[1];
        const std::size_t percent = amount.find('%');
        if (percent != std::string::npos) amount.erase(percent, 1);
        fraction = static_cast<float>(std::atof(amount.c_str()) / 100.0);
    }
    int damage = static_cast<int>(g->maxHP * fraction);
    if (static_cast<float>(damage + 1) >= g->HP) {
        if (g->HP > 5) {
            std::cout << "gladiator current HP is greater than 5 so we can damage him up to that.\n";
            damage = static_cast<int>(g->HP - static_cast<float>(util.randomRange(1, 5)));
        } else {
            std::cout << "gladiator prety much dead so not damaging at all....\n";
            damage = 0;
        }
    }
    std::cout << " gladiator " << g->myID << " current hp:" << g->HP << "  hurt(" << damage
              << " points)  amount=" << fraction << " ...\n";
    g->hurt(damage, 0, g->myID);
    std::cout << " DONE : current hp:" << g->HP << " \n";
}

void death() {
    std::cout << " RUNNING DEATH COMMAND... gameState.state=" << gameState.state << ".\n\n\n\n";
    soundManager.stopAll();
    soundManager.ui(SND_GAME_OVER);
    gameState.gameOver = true;
}

void kill(const std::string& what) {
    if (what == "RAND_GLADIATOR") {
        std::cout << " KILL RAND_GLADIATOR ...\n";
        Gladiator* g = randomOwnGladiator("damage");
        if (!g) return;
        g->say(g->name + " has left the building.", announceColour());
        g->kill(ANIM_DIE_GENERIC);
        std::cout << " DONE :  gladiators["
                  << "i"
                  << "] should be dead.\n";
    } else if (what == "MAGISTRATE" || what == "LEGATE") {
        Actor* official = officialAtWork(what == "LEGATE" ? ACTOR_LEGATE : ACTOR_MAGISTRATE);
        const bool isOfficial = what == "LEGATE" ? dynamic_cast<ActorLegate*>(official) != nullptr
                                                 : dynamic_cast<ActorMagistrate*>(official) != nullptr;
        if (isOfficial) official->deactivate();
    }
}

void freeRandomGladiator() {
    std::cout << " FREEING RAND_GLADIATOR ...\n";
    Gladiator* g = randomOwnGladiator("free");
    if (!g) return;
    g->say(g->name + " has left the building.", announceColour());
    gladiatorManager.endGladiator(g->myID);
    ludus.returnToLudus(false);
}

void newGladiator(int style, float progress) {
    const int id = gladiatorManager.createGladiator(1, 1, localPlayerID, style, progress, progress, progress);
    // Every slot taken: nobody joins, and nobody else is touched.
    if (!isGladiatorId(id) || !gladiators[id]) {
        std::cout << "no free gladiator slot: nobody joins the ludus.\n";
        return;
    }
    Gladiator* g = gladiators[id];
    g->groundBitmap = displayManager.b_ludus_ground;
    ludus.returnToLudus(false);
    g->say(g->name + " has entered the ludus.", announceColour());
}

void unlock(const std::string& what) {
    if (what == "SECRET_LEGATE") {
        stats.increment(1, STAT_LEGATE_SECRET, false);
    } else if (what == "SECRET_MAGISTRATE") {
        stats.increment(1, STAT_MAGISTRATE_SECRET, false);
    } else if (what == "LION") {
        stats.increment(1, STAT_LIONS_OBTAINED, false);
        gladiatorManager.startLion(0, 0, localPlayerID);
        ludus.returnToLudus(false);
    } else if (what == "SLAVE") {
        newGladiator(STYLE_DEFAULT, 0.0f);
    } else if (what == "GLADIATOR") {
        const int r = util.randomRange(0, 10);
        const int style = r < 4 ? STYLE_RETIARIUS : (r < 9 ? STYLE_THRAEX : STYLE_MURMILLO);
        const float progress = static_cast<float>(gameRand()) / 32767.0f * 0.4f + 0.3f;
        newGladiator(style, progress);
    }
}

void startDisaster(const char* log, const char* key) {
    std::cout << log;
    for (const char* each : {"IN_FLOOD", "IN_DROUGHT", "IN_EARTHQUAKE", "IN_FAMINE"})
        setLedger(each, std::string(each) == key ? 1.0f : 0.0f);
}

void patronage(int actorId, const char* slotKey, const char* thanks) {
    const int id = gladiatorManager.getRandomUnpatronedGladiator();
    if (!isGladiatorId(id) || !gladiators[id]) return;
    Gladiator* g = gladiators[id];
    g->patron = actorId;
    if (Actor* official = actors[actorId]) {
        official->patronGladiator = id;
        changeOfficialTemperament(*official, 1.0f);
    }
    setLedger(slotKey, static_cast<float>(id));
    g->say(thanks, al_map_rgb(255, 255, 255));
}

void adjust(const std::vector<std::string>& words, float sign) {
    const std::string& key = word(words, 1);
    const float amount = words.size() > 2 ? static_cast<float>(std::atof(words[2].c_str())) : 1.0f;
    const float delta = sign * amount;
    if (key == "MAGISTRATE_FAVOUR" || key == "LEGATE_FAVOUR") {
        if (Actor* official = officialAtWork(key == "LEGATE_FAVOUR" ? ACTOR_LEGATE : ACTOR_MAGISTRATE))
            changeOfficialTemperament(*official, delta);
        return;
    }
    if (key == "GLADIATOR_MORALE") {
        for (int id : gladiatorManager.localPlayerGladiators) {
            if (!isGladiatorId(id) || !gladiators[id]) continue;
            std::cout << " gladiator " << id << " inc_favour(" << sign << " * " << amount << ") = " << delta
                      << "\n";
            gladiators[id]->changeTemperament(delta);
        }
        return;
    }
    const int index = stats.getIndex(key);
    if (index == 0) {
        std::cout << "command could not find stat by key:" << key << "\n";
        return;
    }
    const float value = stats.get(key);
    std::cout << "command found stat ID:" << index << " and current value: " << value << "\n";
    stats.increment(delta, index, true);
}

} // namespace

void commandClass::eval() {
    std::cout << "eval() - " << txt << "\n";
    const std::vector<std::string> words = util.split(txt, ' ');
    const std::string& keyword = word(words, 0);
    if (keyword == "SUBEVENT") {
        // Without an event id there is nowhere to go.
        if (words.size() < 2) return;
        std::cout << "going to event:" << words[1] << "\n";
        eventManager.goToEvent(std::atoi(words[1].c_str()));
    } else if (keyword == "DAMAGE_RAND_GLADIATOR") {
        damageRandomGladiator(words);
    } else if (keyword == "DEATH") {
        death();
    } else if (keyword == "HEAL_ALL_GLADIATORS") {
        for (int id : gladiatorManager.localPlayerGladiators)
            if (isGladiatorId(id) && gladiators[id]) gladiators[id]->HP = gladiators[id]->maxHP;
    } else if (keyword == "KILL") {
        kill(word(words, 1));
    } else if (keyword == "FREE_RAND_GLADIATOR") {
        freeRandomGladiator();
    } else if (keyword == "UNLOCK") {
        unlock(word(words, 1));
    } else if (keyword == "START_FLOOD") {
        startDisaster(" START_FLOOD FROM COMMAND\n", "IN_FLOOD");
    } else if (keyword == "START_FAMINE") {
        startDisaster(" START_FAMINE FROM COMMAND\n", "IN_FAMINE");
    } else if (keyword == "START_DROUGHT") {
        startDisaster(" START_DROUGHT FROM COMMAND\n", "IN_DROUGHT");
    } else if (keyword == "START_EARTHQUAKE") {
        startDisaster(" START_EARTHQUAKE FROM COMMAND\n", "IN_EARTHQUAKE");
    } else if (keyword == "LEGATE_PATRONAGE_RAND_GLADIATOR") {
        patronage(ACTOR_LEGATE, "LEGATE_PATRONAGE", "By your grace.");
    } else if (keyword == "MAGISTRATE_PATRONAGE_RAND_GLADIATOR") {
        patronage(ACTOR_MAGISTRATE, "MAGISTRATE_PATRONAGE", "Thank you, your grace.");
    } else if (keyword == "INCREMENT" || keyword == "DECREMENT") {
        // Without a key there is nothing to change.
        if (words.size() < 2) return;
        adjust(words, keyword == "INCREMENT" ? 1.0f : -1.0f);
    }
    // ARENA and any other keyword: nothing.
}

bool knownCommandText(const std::string& text) {
    const std::vector<std::string> words = util.split(text, ' ');
    const std::string& keyword = word(words, 0);
    const std::size_t n = words.size();
    for (const char* plain : {"ARENA", "DEATH", "HEAL_ALL_GLADIATORS", "FREE_RAND_GLADIATOR", "START_FLOOD",
                              "START_FAMINE", "START_DROUGHT", "START_EARTHQUAKE",
                              "LEGATE_PATRONAGE_RAND_GLADIATOR", "MAGISTRATE_PATRONAGE_RAND_GLADIATOR"})
        if (keyword == plain) return n == 1;
    if (keyword == "SUBEVENT") return n == 2;
    if (keyword == "DAMAGE_RAND_GLADIATOR") return n <= 2;
    if (keyword == "KILL")
        return n == 2 && (words[1] == "RAND_GLADIATOR" || words[1] == "MAGISTRATE" || words[1] == "LEGATE");
    if (keyword == "UNLOCK")
        return n == 2 && (words[1] == "SECRET_LEGATE" || words[1] == "SECRET_MAGISTRATE" ||
                          words[1] == "LION" || words[1] == "SLAVE" || words[1] == "GLADIATOR");
    if (keyword == "INCREMENT" || keyword == "DECREMENT") {
        if (n < 2 || n > 3) return false;
        const std::string& key = words[1];
        return key == "LEGATE_FAVOUR" || key == "MAGISTRATE_FAVOUR" || key == "GLADIATOR_MORALE" ||
               stats.getIndex(key) > 0;
    }
    return false;
}
