// The task machinery every employee shares, and the staff whose tasks are
// plain researches or buildings: Agricultor, Architect, Bard, Educator,
// Emptor, Sacerdos and Vintner.
#include <iostream>
#include <sstream>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

const ALLEGRO_COLOR white{1.0f, 1.0f, 1.0f, 1.0f};
const ALLEGRO_COLOR blessingGreen{0.2f, 0.8f, 0.2f, 1.0f};

std::string streamed(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// N is deduced from the array, so a tasks() override can't report a stale count after a row is
// added or removed. The reference parameter matters: a plain pointer would lose the length. The
// returned pointer refers to the namespace-level table, so callers may hold on to it.
template <std::size_t N> const StaffTask* table(const StaffTask (&t)[N], int& count) {
    count = static_cast<int>(N);
    return t;
}

// ------------------------------------------------------------ the catalogue

const StaffTask agricultorTasks[] = {
    {BTN_AGRICULTOR_IRRIGATION, "Researching Irrigation", 10, 10, 0, 0, 12},
    {BTN_AGRICULTOR_BOTANY, "Researching Botany", 15, 50, 0, 10, 12},
    {BTN_AGRICULTOR_FOOD_PREP, "Researching Food Preparation", 20, 120, 0, 20, 12},
    {BTN_AGRICULTOR_HYGENIC_STORAGE, "Researching Hygenic Storage", 25, 320, 0, 50, 12},
};
// Position in this list is the link to the flag: the key at index i owns research[i]. The length
// must match the count passed in researchFlag, here 4, and a new research needs a task row, a key
// here and room in the flag array.
const int agricultorKeys[] = {BTN_AGRICULTOR_IRRIGATION, BTN_AGRICULTOR_BOTANY, BTN_AGRICULTOR_FOOD_PREP,
                              BTN_AGRICULTOR_HYGENIC_STORAGE};

// No key list goes with this table, because finished buildings are recorded in stats and in the
// training spots, not in research flags. ActorArchitect::completeTask and openForm both need to
// know a key added here.
const StaffTask architectTasks[] = {
    {BTN_ARCHITECT_PALUS, "Building a Palus", 5, 0, 0, 0, 3},
    {BTN_ARCHITECT_COALS, "Digging a Coal Pit", 5, 0, 0, 0, 3},
    {BTN_ARCHITECT_STONES, "Collecting Stones", 0, 0, 0, 0, 3},
    {BTN_ARCHITECT_WALL, "Reinforcing Walls", 10, 0, 0, 0, 22},
    {BTN_ARCHITECT_QUARTERS, "Building Private Gladiator Quaters", 30, 15, 15, 15, 20},
    {BTN_ARCHITECT_WELL, "Digging a Water Well", 30, 15, 0, 0, 30},
    {BTN_ARCHITECT_APOTHACARY, "Building an Apothecary", 10, 0, 0, 0, 30},
    {BTN_ARCHITECT_WINE_CELLAR, "Building a Wine Cellar", 30, 0, 0, 15, 25},
    {BTN_ARCHITECT_GRAIN_SHELTER, "Building a Grain Shelter", 30, 0, 15, 0, 25},
    {BTN_ARCHITECT_BATHS, "Building Baths", 50, 0, 0, 0, 15},
};

const StaffTask bardTasks[] = {
    {BTN_BARD_SINGING_LESSONS, "Taking Singing Lessons", 3, 10, 0, 0, 5},
    {BTN_BARD_SONG_OF_JUNO, "Rehearsing the Song of Juno", 6, 20, 0, 0, 3},
    {BTN_BARD_SONG_OF_MINERVA, "Rehearsing the Song of Minerva", 8, 20, 0, 0, 4},
    {BTN_BARD_SONG_OF_VENUS, "Rehearsing the Song of Venus", 5, 20, 0, 10, 5},
    {BTN_BARD_SONG_OF_DIANA, "Rehearsing the Song of Diana", 11, 20, 0, 10, 6},
    {BTN_BARD_SONG_OF_VESTA, "Rehearsing the Song of Vesta", 12, 20, 0, 10, 3},
    {BTN_BARD_SONG_OF_CERES, "Rehearsing the Song of Ceres", 14, 20, 0, 10, 5},
};
// Same pairing by index as agricultorKeys, with seven entries. Row order in bardTasks is free to
// differ, since tasks are looked up by key.
const int bardKeys[] = {BTN_BARD_SINGING_LESSONS, BTN_BARD_SONG_OF_JUNO,  BTN_BARD_SONG_OF_MINERVA,
                        BTN_BARD_SONG_OF_VENUS,   BTN_BARD_SONG_OF_DIANA, BTN_BARD_SONG_OF_VESTA,
                        BTN_BARD_SONG_OF_CERES};

const StaffTask educatorTasks[] = {
    {BTN_EDUCATOR_PHILOSOPHY, "Teaching Philosophy", 12, 10, 0, 0, 5},
    {BTN_EDUCATOR_FOCUS, "Teaching Focus", 13, 20, 0, 0, 4},
    {BTN_EDUCATOR_ANATOMY, "Teaching Anatomy", 12, 20, 0, 0, 5},
    {BTN_EDUCATOR_DIOSCORIDES, "Recounting the Teachings of Dioscorides", 11, 20, 0, 10, 6},
    {BTN_EDUCATOR_GALEN, "Recounting the Teachings of Galen", 14, 20, 0, 10, 4},
    {BTN_EDUCATOR_PSYCHOLOGY, "Teaching Psychology", 11, 20, 0, 10, 5},
};
const int educatorKeys[] = {BTN_EDUCATOR_PHILOSOPHY,  BTN_EDUCATOR_FOCUS, BTN_EDUCATOR_ANATOMY,
                            BTN_EDUCATOR_DIOSCORIDES, BTN_EDUCATOR_GALEN, BTN_EDUCATOR_PSYCHOLOGY};

// These keys have no parallel list either: ActorEmptor::researchFlag maps them one by one to named
// members, so a new row needs a new case there.
const StaffTask emptorTasks[] = {
    {BTN_EMPTOR_REDUCE_UPGRADE_COST, "Negotiating Lower Upgrade Costs", 75, 0, 0, 0, 10},
    {BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE, "Negotiating Better Rebates for Downgrades", 15, 0, 0, 0, 14},
    {BTN_EMPTOR_MARKET_FOOD_COST_REDUCED, "Haggling About Food Costs", 35, 0, 0, 0, 15},
    {BTN_EMPTOR_MARKET_WINE_COST_REDUCED, "Haggling About Wine Costs", 55, 0, 0, 10, 15},
    {BTN_EMPTOR_MARKET_WATER_COST_REDUCED, "Haggling About Water Costs", 25, 0, 0, 10, 15},
    {BTN_EMPTOR_MONETIZE_LEGATE_TEMP, "Monetizing Legate Friendship: Incrase Favour", 45, 0, 0, 10, 3},
    {BTN_EMPTOR_MONETIZE_LEGATE_BRIBE, "Monetizing Legate Friendship: Decrease Bribe Amount", 45, 0, 0, 10,
     3},
    {BTN_EMPTOR_MONETIZE_LEGATE_SLAVES, "Monetizing Legate Friendship: Decrease Gladiator Cost", 45, 0, 0, 10,
     3},
};

const StaffTask sacerdosTasks[] = {
    {BTN_SACERDOS_MARS, "Learning the Prayer of Mars", 7, 10, 10, 0, 1},
    {BTN_SACERDOS_VENUS, "Learning the Prayer of Venus", 7, 20, 10, 0, 1},
    {BTN_SACERDOS_NEPTUNE, "Learning the Prayer of Neptune", 7, 20, 20, 0, 1},
    {BTN_SACERDOS_VULCAN, "Learning the Prayer of Vulcan", 7, 20, 20, 10, 1},
    {BTN_SACERDOS_MERCURY, "Learning the Prayer of Mercury", 7, 30, 30, 10, 1},
    {BTN_SACERDOS_APOLLO, "Learning the Prayer of Apollo", 7, 30, 30, 10, 1},
    {BTN_SACERDOS_JUNO, "Learning the Prayer of Juno", 1, 20, 10, 10, 1},
};
// The daily blessings ask for their prayer by key, so they don't depend on this order; only the
// match between this list and the flag array does.
const int sacerdosKeys[] = {BTN_SACERDOS_MARS,   BTN_SACERDOS_VENUS,   BTN_SACERDOS_NEPTUNE,
                            BTN_SACERDOS_VULCAN, BTN_SACERDOS_MERCURY, BTN_SACERDOS_APOLLO,
                            BTN_SACERDOS_JUNO};

const StaffTask vintnerTasks[] = {
    {BTN_VINTNER_QUALITY_CASK, "Researching Quality Casks", 15, 10, 0, 0, 11},
    {BTN_VINTNER_LARGE_CASK, "Researching Large Casks", 12, 20, 0, 0, 11},
    {BTN_VINTNER_MONETIZE_MAGISTRATE_TEMP, "Monetizing Magistrate Friendship: Favour", 45, 20, 0, 0, 1},
    {BTN_VINTNER_MONETIZE_MAGISTRATE_BRIBE, "Monetizing Magistrate Friendship: Bribes", 45, 20, 0, 10, 1},
    {BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES, "Monetizing Magistrate Friendship: Slaves", 45, 20, 0, 10, 1},
    {BTN_VINTNER_VITICULTURE, "Researching Viticulture", 19, 20, 0, 10, 21},
};
const int vintnerKeys[] = {BTN_VINTNER_QUALITY_CASK,
                           BTN_VINTNER_LARGE_CASK,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_TEMP,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_BRIBE,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES,
                           BTN_VINTNER_VITICULTURE};

// A weekly word in an official's ear, for as long as the research holds.
void flatter(Actor& self, int& countdown, bool researched, int officialId, const char* text,
             ALLEGRO_COLOR colour) {
    // The countdown runs down even before the research is done. It is therefore already negative
    // when the research completes, and the first flattery comes on the next daily call instead of
    // after a full wait.
    countdown -= 1;
    if (!researched || countdown >= 0) return;
    // Rearming to 7 makes the next seven calls count 6, 5, 4, 3, 2, 1, 0 and return; the eighth
    // reaches -1 and fires again.
    countdown = 7;
    // The official may be absent, and one whose temperament is 0.4 or higher is left as he is. In
    // both cases the countdown has already been rearmed and the text below still pops up.
    if (Actor* official = presentActor(officialId); official && official->temperament < 0.4f)
        official->changeTemperament(1.0f, true);
    self.popText(text, colour);
}

// The manager's pick can be an id that is no gladiator, which becomes null here. Callers must test
// the result, and two calls may give two different gladiators.
Gladiator* styledHuman() {
    const int id = gladiatorManager.pickStyledHumanGladiator();
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

} // namespace

// Returns the address of the flag itself, so the same lookup serves reading and setting. Both
// arrays must hold at least count entries. An unknown key gives null, and if a key were listed
// twice the first position would win.
bool* findResearchFlag(bool* flags, const int* keys, int count, int key) {
    for (int i = 0; i < count; ++i)
        if (keys[i] == key) return &flags[i];
    return nullptr;
}

// An actor who isn't present counts as not having researched anything, so callers need no presence
// check of their own.
bool staffResearched(int actorId, int key) {
    Actor* a = presentActor(actorId);
    return a && a->researched(key);
}

// ---------------------------------------------------------- task machinery

int ActorStaff::formState() const {
    // The result is used as an index into ui.forms by beginTask and prepareTaskButtons, and as the
    // form to show by openForm. A new kind of staff therefore needs a case here before its tasks
    // can work; any other id falls through to 0.
    switch (id) {
    case ACTOR_DOCTORE:
        return GS_DOCTORE_INFO;
    case ACTOR_AGENT:
        return GS_AGENT_INFO;
    case ACTOR_MEDICUS:
        return GS_MEDICUS_INFO;
    case ACTOR_ARCHITECT:
        return GS_ARCHITECT_INFO;
    case ACTOR_FABER:
        return GS_FABER_INFO;
    case ACTOR_EDUCATOR:
        return GS_EDUCATOR_INFO;
    case ACTOR_EMPTOR:
        return GS_EMPTOR_INFO;
    case ACTOR_HARUSPEX:
        return GS_HARUSPEX_INFO;
    case ACTOR_AGRICULTOR:
        return GS_AGRICULTOR_INFO;
    case ACTOR_VINTNER:
        return GS_VINTNER_INFO;
    case ACTOR_SACERDOS:
        return GS_SACERDOS_INFO;
    case ACTOR_BARD:
        return GS_BARD_INFO;
    default:
        return 0;
    }
}

// Searches the table that the concrete employee supplies through tasks(). The tables are static,
// so the row stays valid after the call; null means this employee has no such task.
const StaffTask* ActorStaff::findTask(int key) const {
    int count = 0;
    const StaffTask* t = tasks(count);
    for (int i = 0; i < count; ++i)
        if (t[i].key == key) return &t[i];
    return nullptr;
}

// Overwrites whatever task was running, with no check and no refund; the disabled buttons from
// prepareTaskButtons are what keep a second task from being picked. A key without a row still
// starts, but keeps the previous status text.
void ActorStaff::beginTask(int key) {
    if (const StaffTask* t = findTask(key)) taskStatus = t->status;
    taskKey = key;
    taskProgress = 0;
    // One day is the fallback, kept when the form gives a day count outside 1 to 9999.
    taskDuration = ludus.msPerDay;
    // The length comes from the button on the form, not from the task row. prepareTaskButtons, or
    // the architect's openForm, copies the rows' days into the form, so that has to happen before
    // a task is started. A button with 12 days gives 12 * msPerDay.
    const std::int64_t days = ui.forms[formState()].getTimeCostByKey(key);
    // A task of 0 days still takes one.
    if (days > 0 && days < 10000) taskDuration = static_cast<int>(days) * ludus.msPerDay;
}

void ActorStaff::startTask(int key) {
    soundManager.npc(SND_CONFIRM);
    beginTask(key);
}

// Key 0 means idle. The comparison is strict: with msPerDay at 1000, a 3 day task has a duration
// of 3000, is still running when progress is exactly 3000, and is done on the next tick that adds
// time.
bool ActorStaff::advanceTask() {
    if (taskKey == 0) return false;
    taskProgress += gameFlow.ludusDelta;
    return taskProgress > taskDuration;
}

// Clearing the key makes the employee idle again, which stops advanceTask and lets the buttons be
// enabled. The status text is needed for the "Done ..." message and is left standing until the
// next task replaces it.
void ActorStaff::endTask() {
    hpBlinkerManager.add("Done " + taskStatus, white, x, y - 50);
    taskKey = taskDuration = taskProgress = 0;
}

// The default result of a task is one flag set to true. A key without a flag changes nothing.
// Employees whose work has another effect, such as the architect, override this.
void ActorStaff::completeTask(int key) {
    if (bool* flag = researchFlag(key)) *flag = true;
}

// The order matters: completeTask needs taskKey, and endTask sets it to 0. Since the key is
// cleared in the same tick, a task completes once and not again on the next update.
void ActorStaff::updateTask() {
    if (!advanceTask()) return;
    if (soundManager.ready) soundManager.ui(SND_TRAINING_DONE);
    completeTask(taskKey);
    endTask();
}

// Rebuilds the whole button state from the table and the flags, so it can be called at any time
// without knowing what the form showed before. Costs are written even for buttons that end up
// disabled.
void ActorStaff::prepareTaskButtons() {
    Form& f = ui.forms[formState()];
    int count = 0;
    const StaffTask* t = tasks(count);
    for (int i = 0; i < count; ++i)
        f.setCostsByKey(t[i].key, t[i].coin, t[i].water, t[i].food, t[i].wine, t[i].days);
    for (int i = 0; i < count; ++i)
        f.setEnabledByKey(t[i].key, false);
    // While a task is running the buttons stay as the loop above left them, all off. This is how
    // an employee is held to one task at a time.
    if (taskKey != 0) return;
    for (int i = 0; i < count; ++i)
        f.setEnabledByKey(t[i].key, !researched(t[i].key));
}

// The buttons are prepared before the form is shown, so the player doesn't see the state from the
// last visit. The architect replaces this method because his offers depend on stats and training
// spots.
void ActorStaff::openForm() {
    prepareTaskButtons();
    ui.showForm(formState());
    soundManager.npc(SND_HAIL);
}

// An employee who is activated again starts from nothing: earlier research is forgotten and an
// unfinished task is dropped. taskDuration can keep its old value, as advanceTask doesn't look at
// it while the key is 0 and beginTask sets it anew.
void ActorStaff::activate() {
    Actor::activate();
    forgetResearch();
    std::cout << className() << "::activate()\n";
    taskKey = taskProgress = 0;
}

void ActorStaff::deactivate() {
    leave(leavingText(), className());
}

// --------------------------------------------------------------- Agricultor

const StaffTask* ActorAgricultor::tasks(int& count) const {
    return table(agricultorTasks, count);
}
// The 4 must equal the length of agricultorKeys; a larger number would read past the list, a
// smaller one would hide the last researches.
bool* ActorAgricultor::researchFlag(int key) {
    return findResearchFlag(research, agricultorKeys, 4, key);
}
void ActorAgricultor::forgetResearch() {
    for (bool& f : research)
        f = false;
}

// Daily food is 4 plus 4 for each finished research: 4 with none, 12 with two, 20 with all four.
// The loop counts flags without looking at keys, so a fifth research would raise the yield as
// well.
void ActorAgricultor::dailyUpkeep() {
    Actor::dailyUpkeep();
    float food = 4.0f;
    for (bool done : research)
        food += done ? 4.0f : 0.0f;
    stats.increment(food, STAT_RES_FOOD, false);
}

// ---------------------------------------------------------------- Architect

const StaffTask* ActorArchitect::tasks(int& count) const {
    return table(architectTasks, count);
}

// STAT_HAS_ARCHITECT mirrors whether he is active; deactivate sets it back to 0. The two must stay
// a pair, or the stat would outlive his stay.
void ActorArchitect::activate() {
    ActorStaff::activate();
    stats.set(1, STAT_HAS_ARCHITECT);
}

void ActorArchitect::deactivate() {
    ActorStaff::deactivate();
    stats.set(0, STAT_HAS_ARCHITECT);
}

// Follows the same costs, disable, enable sequence as prepareTaskButtons, but takes availability
// from the ludus itself. A task that appears in neither group below stays disabled.
void ActorArchitect::openForm() {
    Form& f = ui.forms[GS_ARCHITECT_INFO];
    int count = 0;
    const StaffTask* t = tasks(count);
    for (int i = 0; i < count; ++i)
        f.setCostsByKey(t[i].key, t[i].coin, t[i].water, t[i].food, t[i].wine, t[i].days);
    for (int i = 0; i < count; ++i)
        f.setEnabledByKey(t[i].key, false);
    if (taskKey == 0) {
        // These seven can stand once: the button is on while the stat is below 1, and completeTask
        // sets that same stat to 1. The key and stat pairs here and in completeTask must agree, or
        // a finished building would be offered again.
        const std::pair<int, int> buildings[] = {{BTN_ARCHITECT_WALL, STAT_HAS_REINFORCED_WALL},
                                                 {BTN_ARCHITECT_QUARTERS, STAT_HAS_PRIVATE_QUARTERS},
                                                 {BTN_ARCHITECT_APOTHACARY, STAT_HAS_APOTHACARY},
                                                 {BTN_ARCHITECT_BATHS, STAT_HAS_BATHS},
                                                 {BTN_ARCHITECT_WELL, STAT_HAS_WELL},
                                                 {BTN_ARCHITECT_WINE_CELLAR, STAT_HAS_WINE_CELLAR},
                                                 {BTN_ARCHITECT_GRAIN_SHELTER, STAT_HAS_GRAIN_SHELTER}};
        for (const auto& [key, stat] : buildings)
            f.setEnabledByKey(key, stats.slots[stat].value < 1);
        // The other three can be repeated, once per spot lacking the fixture. A single spot
        // without a palus is enough to enable the button; when every spot has one, or there are no
        // spots, the flag stays false and the button stays off.
        bool noPalus = false, noRocks = false, noCoals = false;
        for (const TrainingSpot& s : ludus.trainingSpots) {
            noPalus |= !s.hasPalus;
            noRocks |= !s.hasRockPile;
            noCoals |= !s.hasCoalPit;
        }
        f.setEnabledByKey(BTN_ARCHITECT_PALUS, noPalus);
        f.setEnabledByKey(BTN_ARCHITECT_STONES, noRocks);
        f.setEnabledByKey(BTN_ARCHITECT_COALS, noCoals);
    }
    ui.showForm(GS_ARCHITECT_INFO);
    soundManager.npc(SND_HAIL);
}

// No research flag is set here. The fixture calls name no spot, so the choice of place is left to
// ludus. Unknown keys do nothing, yet updateTask still ends the task afterwards.
void ActorArchitect::completeTask(int key) {
    switch (key) {
    case BTN_ARCHITECT_PALUS:
        ludus.addPalus();
        break;
    case BTN_ARCHITECT_COALS:
        ludus.addCoalPit();
        break;
    case BTN_ARCHITECT_STONES:
        ludus.addRockPile();
        break;
    case BTN_ARCHITECT_WALL:
        stats.set(1, STAT_HAS_REINFORCED_WALL);
        break;
    case BTN_ARCHITECT_QUARTERS:
        stats.set(1, STAT_HAS_PRIVATE_QUARTERS);
        break;
    case BTN_ARCHITECT_WELL:
        stats.set(1, STAT_HAS_WELL);
        break;
    case BTN_ARCHITECT_APOTHACARY:
        stats.set(1, STAT_HAS_APOTHACARY);
        break;
    case BTN_ARCHITECT_WINE_CELLAR:
        stats.set(1, STAT_HAS_WINE_CELLAR);
        break;
    case BTN_ARCHITECT_GRAIN_SHELTER:
        stats.set(1, STAT_HAS_GRAIN_SHELTER);
        break;
    case BTN_ARCHITECT_BATHS:
        stats.set(1, STAT_HAS_BATHS);
        break;
    default:
        break;
    }
}

// --------------------------------------------------------------------- Bard

const StaffTask* ActorBard::tasks(int& count) const {
    return table(bardTasks, count);
}
bool* ActorBard::researchFlag(int key) {
    return findResearchFlag(research, bardKeys, 7, key);
}
void ActorBard::forgetResearch() {
    for (bool& f : research)
        f = false;
}

// ----------------------------------------------------------------- Educator

const StaffTask* ActorEducator::tasks(int& count) const {
    return table(educatorTasks, count);
}
bool* ActorEducator::researchFlag(int key) {
    return findResearchFlag(research, educatorKeys, 6, key);
}
void ActorEducator::forgetResearch() {
    for (bool& f : research)
        f = false;
}

// ------------------------------------------------------------------- Emptor

const StaffTask* ActorEmptor::tasks(int& count) const {
    return table(emptorTasks, count);
}

// Hands out pointers to named members instead of array slots. Without a case for its key,
// completeTask would find nothing to set and the finished research would have no effect.
bool* ActorEmptor::researchFlag(int key) {
    switch (key) {
    case BTN_EMPTOR_REDUCE_UPGRADE_COST:
        return &researchPurchase;
    case BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE:
        return &researchPrices;
    case BTN_EMPTOR_MARKET_FOOD_COST_REDUCED:
        return &researchFood;
    case BTN_EMPTOR_MARKET_WINE_COST_REDUCED:
        return &researchWine;
    case BTN_EMPTOR_MARKET_WATER_COST_REDUCED:
        return &researchWater;
    case BTN_EMPTOR_MONETIZE_LEGATE_TEMP:
        return &researchLegateFavour;
    case BTN_EMPTOR_MONETIZE_LEGATE_BRIBE:
        return &researchLegateBribe;
    case BTN_EMPTOR_MONETIZE_LEGATE_SLAVES:
        return &researchLegateSlaves;
    default:
        return nullptr;
    }
}

// The countdown is reset along with the flags, so a remainder from an earlier stay can't delay the
// first flattery.
void ActorEmptor::forgetResearch() {
    researchPurchase = researchPrices = researchFood = researchWine = researchWater = false;
    researchLegateFavour = researchLegateBribe = researchLegateSlaves = false;
    flatteryCountdown = 0;
}

void ActorEmptor::dailyUpkeep() {
    Actor::dailyUpkeep();
    flatter(*this, flatteryCountdown, researchLegateFavour, ACTOR_LEGATE, "Whispering Flattery to Legate",
            blessingGreen);
}

// ------------------------------------------------------------------ Vintner

const StaffTask* ActorVintner::tasks(int& count) const {
    return table(vintnerTasks, count);
}
bool* ActorVintner::researchFlag(int key) {
    return findResearchFlag(research, vintnerKeys, 6, key);
}
void ActorVintner::forgetResearch() {
    for (bool& f : research)
        f = false;
    flatteryCountdown = 0;
}

void ActorVintner::dailyUpkeep() {
    Actor::dailyUpkeep();
    // Only the two cask researches and viticulture raise the yield, so it runs from 4 to 16 a day.
    // Looping over the flags, as the Agricultor does, would wrongly count the three magistrate
    // tasks too.
    float wine = 4.0f;
    for (int key : {BTN_VINTNER_LARGE_CASK, BTN_VINTNER_QUALITY_CASK, BTN_VINTNER_VITICULTURE})
        wine += researched(key) ? 4.0f : 0.0f;
    stats.increment(wine, STAT_RES_WINE, false);
    flatter(*this, flatteryCountdown, researched(BTN_VINTNER_MONETIZE_MAGISTRATE_TEMP), ACTOR_MAGISTRATE,
            "Whispering Flattery to Magistrate", al_map_rgba_f(0.8f, 0.8f, 0.8f, 1.0f));
}

// ----------------------------------------------------------------- Sacerdos

const StaffTask* ActorSacerdos::tasks(int& count) const {
    return table(sacerdosTasks, count);
}
bool* ActorSacerdos::researchFlag(int key) {
    return findResearchFlag(research, sacerdosKeys, 7, key);
}
void ActorSacerdos::forgetResearch() {
    for (bool& f : research)
        f = false;
    // From 0, the first upkeep brings these to -1, which already counts as due once the matching
    // prayer is learned.
    defenseBlessingCountdown = agilityBlessingCountdown = strengthBlessingCountdown =
        weaponBlessingCountdown = 0;
}

void ActorSacerdos::dailyUpkeep() {
    Actor::dailyUpkeep();
    // The order of the && matters: water is touched only once the prayer is known, and the wine is
    // added only if taking the water returned a positive result.
    if (researched(BTN_SACERDOS_NEPTUNE) && stats.increment(-1, STAT_RES_WATER, true) > 0)
        stats.increment(1, STAT_RES_WINE, false);
    // The four countdowns run whether or not their prayers are known, so a newly learned prayer
    // takes effect at the next upkeep. After that the random wait applies.
    defenseBlessingCountdown -= 1;
    agilityBlessingCountdown -= 1;
    strengthBlessingCountdown -= 1;
    weaponBlessingCountdown -= 1;

    // Each blessing rearms its countdown whether or not it finds a gladiator.
    auto due = [this](int key, int& countdown) {
        // The countdown is taken by reference because rearming must reach the member. A draw of 5
        // counts 4, 3, 2, 1, 0 and comes due again on the sixth upkeep.
        if (!researched(key) || countdown >= 0) return false;
        countdown = util.randomRange(5, 10);
        return true;
    };
    if (due(BTN_SACERDOS_JUNO, defenseBlessingCountdown)) {
        Gladiator* g = styledHuman();
        if (g && g->defenceItemID != EQUIPMENT_NONE && g->defenseLvl < 200) {
            g->defenseLvl += 1;
            g->say("Defense Level: " + streamed(g->defenseLvl), blessingGreen);
        }
    }
    if (due(BTN_SACERDOS_MERCURY, weaponBlessingCountdown)) {
        // Picked afresh for this blessing, so one upkeep can favour several gladiators, or the
        // same one more than once.
        Gladiator* g = styledHuman();
        if (g && g->primaryWeaponID != EQUIPMENT_NONE && g->weaponLvl < 200) {
            g->weaponLvl += 1;
            g->say("Weapon Level: " + streamed(g->weaponLvl), blessingGreen);
            // A second, different weapon earns another point, so a level of 50 ends at 52. The
            // same id in both slots counts as one weapon and gives 51.
            if (g->secondWeaponID != EQUIPMENT_NONE && g->secondWeaponID != g->primaryWeaponID)
                g->weaponLvl += 1;
        }
    }
    if (due(BTN_SACERDOS_APOLLO, strengthBlessingCountdown)) {
        Gladiator* g = styledHuman();
        if (g && g->strength < 200) {
            g->strength += 1;
            g->maxHP += 1;
            // Current HP rises together with the maximum, so the gap between them is unchanged: 80
            // of 100 becomes 81 of 101. Past the strength limit of 200, neither HP value grows
            // from this blessing.
            g->HP += 1;
            g->say("Max HP: " + streamed(g->maxHP), blessingGreen);
        }
    }
    if (due(BTN_SACERDOS_VULCAN, agilityBlessingCountdown)) {
        Gladiator* g = styledHuman();
        if (g && g->agility < 200) {
            g->agility += 1;
            g->say("Agility: " + streamed(g->agility), blessingGreen);
        }
    }
}
