// What an outcome's commands do to the ledger, the staff, the gladiators and
// the school once the player has acknowledged the outcome.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/Stats.h"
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

// Lets callers ask for a word that may not be there. The empty string is static because a
// reference to it is returned.
const std::string& word(const std::vector<std::string>& words, std::size_t i) {
    static const std::string none;
    return i < words.size() ? words[i] : none;
}

ALLEGRO_COLOR announceColour() {
    return al_map_rgba_f(0.8f, 0.2f, 0.2f, 1);
}

// The official in the table's slot while it is in the school and at work.
Actor* officialAtWork(int actorId) {
    // The id is checked before it indexes the table, and callers get nullptr for an official who
    // is missing, absent or inactive.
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
    // getIndex() gives 0 for a key it doesn't know, so an unknown key changes nothing here and is
    // not logged.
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
    // A list has no direct indexing, so the pick is a number of steps from its front: with three
    // gladiators, 0, 1 or 2. A single gladiator needs no draw.
    const int pick = n == 1 ? own.front() : *std::next(own.begin(), util.randomRange(0, n));
    // A listed id whose slot is empty also gives nullptr, so callers have to test the result even
    // when the list isn't empty.
    if (!isGladiatorId(pick) || !gladiators[pick]) return nullptr;
    return gladiators[pick];
}

void damageRandomGladiator(const std::vector<std::string>& words) {
    std::cout << " DAMAGE_RAND_GLADIATOR ...\n";
    Gladiator* g = randomOwnGladiator("damage");
    if (!g) return;
    float fraction = 0.1f;
    if (words.size() > 1) {
        // The amount is a percentage with or without its sign: "25%" and "25" both become 0.25.
        // Text that is no number reads as 0 and does no damage. Without an amount, the fraction
        // stays at a tenth.
        std::string amount = words[1];
        const std::size_t percent = amount.find('%');
        if (percent != std::string::npos) amount.erase(percent, 1);
        fraction = static_cast<float>(std::atof(amount.c_str()) / 100.0);
    }
    int damage = static_cast<int>(g->maxHP * fraction);
    // The command is meant to wound, not to kill, so a hit that would leave one point or less is
    // replaced.
    if (static_cast<float>(damage + 1) >= g->HP) {
        if (g->HP > 5) {
            std::cout << "gladiator current HP is greater than 5 so we can damage him up to that.\n";
            // randomRange() excludes its upper bound, so 1 to 4 points are left: from 20 HP the
            // damage becomes 16 to 19.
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
    std::cout << " RUNNING DEATH COMMAND... gameState.state=" << gameFlow.state << ".\n\n\n\n";
    soundManager.stopAll();
    // Played after stopAll(), which would otherwise silence it too.
    soundManager.ui(SND_GAME_OVER);
    // This function only raises the flag; it does not end the game by itself.
    gameFlow.gameOver = true;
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
        // A dynamic_cast of a null pointer gives null, so this one test covers both an official
        // who is not at work and a table slot that holds another kind of actor.
        const bool isOfficial = what == "LEGATE" ? dynamic_cast<ActorLegate*>(official) != nullptr
                                                 : dynamic_cast<ActorMagistrate*>(official) != nullptr;
        if (isOfficial) official->deactivate();
    }
}

void freeRandomGladiator() {
    std::cout << " FREEING RAND_GLADIATOR ...\n";
    Gladiator* g = randomOwnGladiator("free");
    if (!g) return;
    // He speaks before endGladiator() takes him out of play, since g should not be relied on after
    // that.
    g->say(g->name + " has left the building.", announceColour());
    gladiatorManager.endGladiator(g->myID);
    ludus.returnToLudus(false);
}

// Serves both the SLAVE and the GLADIATOR unlock. The one progress value is passed for all three
// of createGladiator()'s last arguments.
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
        // r runs from 0 to 9: 0 to 3 give a retiarius (40 %), 4 to 8 a thraex (50 %) and 9 a
        // murmillo (10 %).
        const int style = r < 4 ? STYLE_RETIARIUS : (r < 9 ? STYLE_THRAEX : STYLE_MURMILLO);
        // Scales the draw to between 0.3 and 0.7: a draw of 0 gives 0.3 and 32767 gives 0.7.
        const float progress = static_cast<float>(gameRand()) / 32767.0f * 0.4f + 0.3f;
        newGladiator(style, progress);
    }
}

void startDisaster(const char* log, const char* key) {
    std::cout << log;
    // Writes all four flags, one to 1 and the rest to 0, so starting a disaster ends whichever was
    // running. The key has to be spelled as in this list, or every flag is cleared.
    for (const char* each : {"IN_FLOOD", "IN_DROUGHT", "IN_EARTHQUAKE", "IN_FAMINE"})
        setLedger(each, std::string(each) == key ? 1.0f : 0.0f);
}

void patronage(int actorId, const char* slotKey, const char* thanks) {
    const int id = gladiatorManager.getRandomUnpatronedGladiator();
    // With no gladiator free of a patron, nothing is changed or logged.
    if (!isGladiatorId(id) || !gladiators[id]) return;
    Gladiator* g = gladiators[id];
    // The bond is kept in three places: the gladiator's patron, the official's patronGladiator and
    // the ledger slot. Code that changes one has to change the others as well. Unlike the favour
    // commands, this needs the official only to exist, not to be at work.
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
    // The amount defaults to 1 and the sign comes from the command: "DECREMENT GLADIATOR_MORALE 5"
    // gives a delta of -5. A negative amount therefore turns the command round.
    const float amount = words.size() > 2 ? static_cast<float>(std::atof(words[2].c_str())) : 1.0f;
    const float delta = sign * amount;
    if (key == "MAGISTRATE_FAVOUR" || key == "LEGATE_FAVOUR") {
        // Favour belongs to the official and not to a ledger slot, so the change is dropped when
        // the official isn't at work.
        if (Actor* official = officialAtWork(key == "LEGATE_FAVOUR" ? ACTOR_LEGATE : ACTOR_MAGISTRATE))
            changeOfficialTemperament(*official, delta);
        return;
    }
    if (key == "GLADIATOR_MORALE") {
        // Morale applies to each of the player's gladiators alike, passing over ids with an empty
        // slot.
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
    // Read for the log alone; increment() works from the delta, not from this value.
    const float value = stats.get(key);
    std::cout << "command found stat ID:" << index << " and current value: " << value << "\n";
    stats.increment(delta, index, true);
}

void heal() {
    for (int id : gladiatorManager.localPlayerGladiators)
        if (isGladiatorId(id) && gladiators[id]) gladiators[id]->HP = gladiators[id]->maxHP;
}

void subevent(const std::vector<std::string>& words) {
    // Without an event id there is nowhere to go.
    if (words.size() < 2) return;
    std::cout << "going to event:" << words[1] << "\n";
    // atoi() gives 0 for text that is no number, so such an id asks for event 0.
    eventManager.goToEvent(std::atoi(words[1].c_str()));
}

// Fills the argumentOk column for forms with no rule of their own, so that commandForm() can call
// it without a null test.
bool anyArgument(const std::string&) {
    return true;
}

// A key the adjustment can reach: an official's favour, the men's morale or a ledger slot.
bool adjustableKey(const std::string& key) {
    return key == "LEGATE_FAVOUR" || key == "MAGISTRATE_FAVOUR" || key == "GLADIATOR_MORALE" ||
           stats.getIndex(key) > 0;
}

// One form a command is written in: its keyword, the second word that picks
// the form when the keyword takes one, how many words a stored text of the
// form has, and what it does.
struct CommandForm {
    const char* keyword;
    const char* second;
    // The counts include the keyword itself. Only commandForm() checks them; eval() runs a form
    // whatever the number of words.
    std::size_t minWords, maxWords;
    // Asked only when second is null and a second word was written, as a fixed second word has
    // already been matched by then.
    bool (*argumentOk)(const std::string& second);
    void (*run)(const std::vector<std::string>& words);
};

// Both running a command and checking a stored text read this table, so one new row serves both.
// The first matching row wins: a row with a null second placed above others with the same keyword
// would hide them. ARENA is a recognised command that does nothing here.
const CommandForm commandTable[] = {
    {"ARENA", nullptr, 1, 1, anyArgument, [](const std::vector<std::string>&) {}},
    {"SUBEVENT", nullptr, 2, 2, anyArgument, subevent},
    {"DAMAGE_RAND_GLADIATOR", nullptr, 1, 2, anyArgument, damageRandomGladiator},
    {"DEATH", nullptr, 1, 1, anyArgument, [](const std::vector<std::string>&) { death(); }},
    {"HEAL_ALL_GLADIATORS", nullptr, 1, 1, anyArgument, [](const std::vector<std::string>&) { heal(); }},
    {"KILL", "RAND_GLADIATOR", 2, 2, anyArgument,
     [](const std::vector<std::string>&) { kill("RAND_GLADIATOR"); }},
    {"KILL", "MAGISTRATE", 2, 2, anyArgument, [](const std::vector<std::string>&) { kill("MAGISTRATE"); }},
    {"KILL", "LEGATE", 2, 2, anyArgument, [](const std::vector<std::string>&) { kill("LEGATE"); }},
    {"FREE_RAND_GLADIATOR", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) { freeRandomGladiator(); }},
    {"UNLOCK", "SECRET_LEGATE", 2, 2, anyArgument,
     [](const std::vector<std::string>&) { unlock("SECRET_LEGATE"); }},
    {"UNLOCK", "SECRET_MAGISTRATE", 2, 2, anyArgument,
     [](const std::vector<std::string>&) { unlock("SECRET_MAGISTRATE"); }},
    {"UNLOCK", "LION", 2, 2, anyArgument, [](const std::vector<std::string>&) { unlock("LION"); }},
    {"UNLOCK", "SLAVE", 2, 2, anyArgument, [](const std::vector<std::string>&) { unlock("SLAVE"); }},
    {"UNLOCK", "GLADIATOR", 2, 2, anyArgument, [](const std::vector<std::string>&) { unlock("GLADIATOR"); }},
    {"START_FLOOD", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) { startDisaster(" START_FLOOD FROM COMMAND\n", "IN_FLOOD"); }},
    {"START_FAMINE", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) { startDisaster(" START_FAMINE FROM COMMAND\n", "IN_FAMINE"); }},
    {"START_DROUGHT", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) { startDisaster(" START_DROUGHT FROM COMMAND\n", "IN_DROUGHT"); }},
    {"START_EARTHQUAKE", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) {
         startDisaster(" START_EARTHQUAKE FROM COMMAND\n", "IN_EARTHQUAKE");
     }},
    {"LEGATE_PATRONAGE_RAND_GLADIATOR", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) { patronage(ACTOR_LEGATE, "LEGATE_PATRONAGE", "By your grace."); }},
    {"MAGISTRATE_PATRONAGE_RAND_GLADIATOR", nullptr, 1, 1, anyArgument,
     [](const std::vector<std::string>&) {
         patronage(ACTOR_MAGISTRATE, "MAGISTRATE_PATRONAGE", "Thank you, your grace.");
     }},
    // Without a key there is nothing to change.
    {"INCREMENT", nullptr, 2, 3, adjustableKey,
     [](const std::vector<std::string>& words) {
         // eval() does not check the word count, so an INCREMENT without a key does reach this
         // point.
         if (words.size() >= 2) adjust(words, 1.0f);
     }},
    {"DECREMENT", nullptr, 2, 3, adjustableKey,
     [](const std::vector<std::string>& words) {
         if (words.size() >= 2) adjust(words, -1.0f);
     }},
};

// The form a command's words are written in: the keyword must match exactly,
// and so must the second word of a keyword that takes a fixed one.
const CommandForm* formOf(const std::vector<std::string>& words) {
    // Empty text yields an empty keyword, which matches no row, so the result is nullptr.
    const std::string& keyword = word(words, 0);
    for (const CommandForm& form : commandTable)
        if (keyword == form.keyword && (!form.second || word(words, 1) == form.second)) return &form;
    return nullptr;
}

std::string formName(const CommandForm& form) {
    return form.second ? std::string(form.keyword) + " " + form.second : std::string(form.keyword);
}

} // namespace

void commandClass::eval() {
    std::cout << "eval() - " << txt << "\n";
    // Each single space separates, so a doubled one makes an empty word: "KILL  LEGATE" has "" as
    // its second word and matches no form.
    const std::vector<std::string> words = util.split(txt, ' ');
    // Any other keyword, or a second word the keyword does not take: nothing.
    if (const CommandForm* form = formOf(words)) form->run(words);
}

// The list is built on the first call and kept, in table order, so the returned reference stays
// valid between calls.
const std::vector<std::string>& commandForms() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CommandForm& form : commandTable)
            out.push_back(formName(form));
        return out;
    }();
    return names;
}

// Gives the form's name, such as "KILL LEGATE" or "INCREMENT", or an empty string when the text
// does not fit. It is stricter than eval() and runs nothing.
std::string commandForm(const std::string& text) {
    const std::vector<std::string> words = util.split(text, ' ');
    const CommandForm* form = formOf(words);
    // "DEATH now" is refused here for its extra word, although eval() would run it as DEATH.
    if (!form || words.size() < form->minWords || words.size() > form->maxWords) return "";
    // For INCREMENT and DECREMENT this refuses a key that adjust() could not find. A third word,
    // the amount, is not looked at.
    if (!form->second && words.size() > 1 && !form->argumentOk(words[1])) return "";
    return formName(*form);
}

// No form has an empty name, since each row has a keyword, so an empty result can only mean a
// refusal.
bool knownCommandText(const std::string& text) {
    return !commandForm(text).empty();
}
