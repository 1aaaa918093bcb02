/*
 * Keeps the running numbers of one campaign in a fixed array of slots and mirrors the career ones
 * into a table for Steam. initNewGame fills the slots from slotDefs; after that increment and set
 * change them, and increment also raises sounds, floating text and a counting status-bar figure
 * through the feedback hooks. The real value changes at once, while updateTweens moves the shown
 * figure towards it. For the career totals, getSteamStatsArray has to run before
 * setSteamStatsArray will write anything.
 */
#include "shell/Stats.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/Random.h"
#include "shell/SoundKind.h"

Stats stats;

// Rows are paired with slots by name, not by position: the first row, stat_victories, belongs to
// slot 46, whose key is STAT_VICTORIES.
SteamStatEntry steamStatsTable[NUM_STEAM_STATS] = {
    {1, 0, "stat_victories", 0},
    {2, 0, "stat_losses", 0},
    {3, 0, "stat_pit_victories", 0},
    {4, 0, "stat_lions_obtained", 0},
    {5, 0, "stat_lions_killed", 0},
    {6, 0, "stat_men_killed_by_your_lion", 0},
    {7, 0, "stat_retiarius_maxed_out", 0},
    {8, 0, "stat_murmillo_maxed_out", 0},
    {9, 0, "stat_thraex_maxed_out", 0},
    {10, 0, "stat_surrendered_bosses", 0},
    {11, 0, "stat_boss_on_boss_victories", 0},
    {12, 0, "stat_thrown_dudes_killed", 0},
    {13, 0, "stat_thrown_weapon_kill_shots", 0},
    {14, 0, "stat_men_killed_in_nets", 0},
    {15, 0, "stat_men_killed_in_chains", 0},
    {16, 0, "stat_unlocked_doctore_items", 0},
    {17, 0, "stat_broken_chain_victories", 0},
    {18, 0, "stat_first_blood_drawn_count", 0},
    {19, 0, "stat_max_men_killed_in_one_match_by_one_gladiator", 0},
    {20, 0, "stat_dismemberments", 0},
    {21, 0, "stat_decapitations", 0},
    {22, 0, "stat_surrenders", 0},
    {23, 0, "stat_blood_spilled", 0},
    {24, 0, "stat_men_sold", 0},
    {25, 0, "stat_men_put_to_death", 0},
    {26, 0, "stat_men_freed", 0},
    {27, 0, "stat_total_employees_hired", 0},
    {28, 0, "stat_total_bosses_beaten", 0},
    {29, 0, "stat_wood_kills", 0},
    {30, 0, "stat_final_victories", 0},
};

namespace {
struct SlotDef {
    const char* key;
    float start;
};

// Indexed by slot number, so the order must match StatId: entry 20 is RES_WATER with 200 to start,
// as STAT_RES_WATER is 20. Slots 0, 24 and 44 have no key but keep their place, or the later
// entries would shift.
const SlotDef slotDefs[MAX_STATS] = {
    {"", 0},
    {"MAGISTRATE_FAVOUR", 0},
    {"LEGATE_FAVOUR", 0},
    {"CROWD_FAVOUR", 0},
    {"GLADIATOR_MORALE", 0},
    {"HAS_TIGER", 0},
    {"PLAYER_MALE", 0},
    {"PLAYER_FEMALE", 1},
    {"WIFE_ALIVE", 0},
    {"HUSBAND_ALIVE", 1},
    {"LEGATE_ALIVE", 0},
    {"MAGISTRATE_ALIVE", 0},
    {"SON_MARRIED", 0},
    {"DAUGHTER_MARRIED", 0},
    {"DAUGHTER_ALIVE", 1},
    {"SON_ALIVE", 1},
    {"HAS_AGENT", 0},
    {"HAS_DOCTORE", 0},
    {"HAS_MEDICUS", 0},
    {"HAS_GLADIATORS", 0},
    {"RES_WATER", 200},
    {"RES_COIN", 500},
    {"RES_FOOD", 400},
    {"RES_WINE", 40},
    {"", 0},
    {"RES_TRAINING_POINTS", 0},
    {"MAGISTRATE_SECRET", 0},
    {"LEGATE_SECRET", 0},
    {"HAS_ARCHITECT", 0},
    {"HAS_REINFORCED_WALL", 0},
    {"HAS_PRIVATE_QUARTERS", 0},
    {"HAS_WELL", 0},
    {"HAS_WINE_CELLAR", 0},
    {"HAS_GRAIN_SHELTER", 0},
    {"HAS_APOTHACARY", 0},
    {"HAS_BATHS", 0},
    {"LEGATE_PATRONAGE", -1},
    {"LEGATE_ARRANGED_MARRIAGE", 0},
    {"MAGISTRATE_PATRONAGE", -1},
    {"MAGISTRATE_ARRANGED_MARRIAGE", 0},
    {"IN_DROUGHT", 0},
    {"IN_EARTHQUAKE", 0},
    {"IN_FLOOD", 0},
    {"IN_FAMINE", 0},
    {"", 0},
    {"STAT_TOTAL_BOSSES_BEATEN", 0},
    {"STAT_VICTORIES", 0},
    {"STAT_LOSSES", 0},
    {"STAT_PIT_VICTORIES", 0},
    {"STAT_LIONS_OBTAINED", 0},
    {"STAT_LIONS_KILLED", 0},
    {"STAT_MEN_KILLED_BY_YOUR_LION", 0},
    {"STAT_RETIARIUS_MAXED_OUT", 0},
    {"STAT_MURMILLO_MAXED_OUT", 0},
    {"STAT_THRAEX_MAXED_OUT", 0},
    {"STAT_SURRENDERED_BOSSES", 0},
    {"STAT_BOSS_ON_BOSS_VICTORIES", 0},
    {"STAT_THROWN_DUDES_KILLED", 0},
    {"STAT_THROWN_WEAPON_KILL_SHOTS", 0},
    {"STAT_MEN_KILLED_IN_NETS", 0},
    {"STAT_MEN_KILLED_IN_CHAINS", 0},
    {"STAT_UNLOCKED_DOCTORE_ITEMS", 0},
    {"STAT_BLOOD_SPILLED", 0},
    {"STAT_BROKEN_CHAIN_VICTORIES", 0},
    {"STAT_FIRST_BLOOD_DRAWN_COUNT", 0},
    {"STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR", 0},
    {"STAT_DISMEMBERMENTS", 0},
    {"STAT_DECAPITATIONS", 0},
    {"STAT_SURRENDERS", 0},
    {"STAT_MEN_SOLD", 0},
    {"STAT_MEN_PUT_TO_DEATH", 0},
    {"STAT_MEN_FREED", 0},
    {"STAT_WOOD_KILLS", 0},
    {"STAT_FINAL_VICTORIES", 0},
    {"STAT_TOTAL_EMPLOYEES_HIRED", 0},
};

std::string lower(const std::string& s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Checks only the range; the slots without a key (0, 24 and 44) pass as well.
bool validSlot(int slot) {
    return slot >= 0 && slot < MAX_STATS;
}

} // namespace

void Stats::initNewGame() {
    foodStock = 10;
    waterStock = 5;
    wineStock = 0;
    // Each new campaign has to fetch its career starting totals again, since globalStart is zeroed
    // below.
    steamGlobalsLoaded = false;
    accumulate = false;
    for (int i = 0; i < MAX_STATS; ++i) {
        Stat& s = slots[i];
        s.value = 0;
        s.key.clear();
        s.hudFrom = s.hudTo = 0;
        dailyDelta[i] = 0;
        s.hudX = s.hudY = -100;
        s.globalStart = 0;
        s.onHud = false;
        // A tween left running by the last campaign would overwrite the new figure.
        s.hudTween.running = false;
        s.hudTween.done = true;
    }
    demandIndex = 0;
    for (int& d : demandHistory) {
        // Of the 15 remainders, 0-1 give food, 2-4 water, 5-8 wine and 9-14 coin, so the weights
        // are 2, 3, 4 and 6.
        const int r = gameRand() % 15;
        d = r <= 1 ? STAT_RES_FOOD : r <= 4 ? STAT_RES_WATER : r <= 8 ? STAT_RES_WINE : STAT_RES_COIN;
    }
    for (int i = 0; i < MAX_STATS; ++i) {
        slots[i].key = slotDefs[i].key;
        slots[i].value = slotDefs[i].start;
        // The status bar shows the start value at once, not 0 until the first change.
        slots[i].shown = slotDefs[i].start;
    }
    // Only these slots get a place on the status bar; the others keep onHud false and the -100,
    // -100 set above.
    const struct {
        int slot;
        float x;
    } hud[] = {
        {STAT_RES_WATER, 320 - 40},
        {STAT_RES_COIN, 320 - 100},
        {STAT_RES_FOOD, 320 + 30},
        {STAT_RES_WINE, 320 + 95},
        {STAT_RES_TRAINING_POINTS, 320 - 195},
    };
    for (const auto& h : hud) {
        slots[h.slot].onHud = true;
        slots[h.slot].hudX = h.x;
        slots[h.slot].hudY = 15;
    }
    foodRate = 5;
    wineRate = 3;
    waterRate = 7;
}

// Leaves the ledger without keys, so get and getIndex find no named slot until initNewGame loads
// them again.
void Stats::reset() {
    for (int i = 0; i < MAX_STATS; ++i) {
        slots[i].value = 0;
        slots[i].key.clear();
        slots[i].hudFrom = slots[i].hudTo = 0;
        dailyDelta[i] = 0;
    }
    for (int& d : demandHistory)
        d = 0;
    demandIndex = 0;
}

// Adds a signed amount to a slot and returns its size, so spending 40 returns 40. A return of 0
// means nothing changed: the amount was 0, the slot was out of range, or the result would have
// been negative.
float Stats::increment(float amount, int slot, bool sound) {
    if (amount == 0) return 0;
    if (slot == STAT_RES_WATER || slot == STAT_RES_COIN || slot == STAT_RES_FOOD) {
        const Stat& s = slots[slot];
        // Warns on the step that would use the resource up, not while it is already at 0. With 30
        // water, both -30 and -40 warn, though only -30 is then applied. Neither the sound flag
        // nor the days left silence this.
        if (s.value > 0 && s.value + amount <= 0) {
            feedback.playUi(SND_LOW_RESOURCE);
            feedback.floatText("WARNING", al_map_rgba_f(0.8f, 0.2f, 0.2f, 1), s.hudX, s.hudY);
        }
    }
    if (sound && feedback.daysUntilEnd() > 0) {
        if (slot == STAT_RES_COIN) {
            if (amount > 0) {
                feedback.playUi(SND_RES_COIN_UP);
                feedback.playUi(SND_RES_COIN_UP);
            } else {
                feedback.playUi(SND_RES_COIN_DOWN);
            }
        } else if (amount > 0) {
            if (slot == STAT_RES_FOOD) feedback.playUi(SND_RES_FOOD);
            if (slot == STAT_RES_WATER) feedback.playUi(SND_RES_WATER);
            if (slot == STAT_RES_WINE) feedback.playUi(SND_RES_WINE);
        }
    }
    if (!validSlot(slot)) {
        std::cout << "could not increment: id:" << slot << "\n";
        return 0;
    }
    Stat& s = slots[slot];
    // A change is applied whole or not at all; nothing is clamped to 0. A slot that starts at -1,
    // such as LEGATE_PATRONAGE, therefore needs at least +1 in one step.
    if (s.value + amount < 0) return 0;
    // While accumulating, changes are summed in dailyDelta and no floating text appears. Otherwise
    // the text is shown, except for slots 40 to 43, the drought to famine flags.
    if (accumulate)
        dailyDelta[slot] += amount;
    else if (slot < STAT_IN_DROUGHT || slot > STAT_IN_FAMINE)
        showDelta(amount, slot);
    s.hudFrom = s.shown;
    s.hudTo = s.value + amount;
    // The count starts from the figure now on screen, so a second change during a running count
    // carries on without a jump. It must be started before value is raised, because its target is
    // computed as value plus amount.
    s.hudTween.startWithTarget(&s.shown, s.shown, s.value + amount, 1000, false);
    s.value += amount;
    return std::fabs(amount);
}

// Positive amounts need the plus sign added, while negative ones print their own minus. The text
// floats at the slot's status-bar position.
void Stats::showDelta(float amount, int slot) {
    if (!validSlot(slot)) return;
    std::ostringstream text;
    ALLEGRO_COLOR colour;
    if (amount > 0) {
        text << "+" << amount;
        colour = al_map_rgba_f(0, 1, 0, 1);
    } else {
        text << amount;
        colour = al_map_rgba_f(1, 0, 0, 1);
    }
    feedback.floatText(text.str(), colour, slots[slot].hudX, slots[slot].hudY);
}

// Overwrites a value without sound, text or counting. Unlike increment it accepts negative values
// and does not touch dailyDelta.
void Stats::set(float value, int slot) {
    if (!validSlot(slot)) return;
    slots[slot].value = value;
    slots[slot].shown = value;
    // A count still running from an earlier change would carry the shown
    // figure on to that change's old target.
    slots[slot].hudTween.running = false;
    slots[slot].hudTween.done = true;
}

// Matches the key exactly, including case, by scanning the slots. An unknown key is logged and
// yields 0, which a caller cannot tell from a stored 0.
float Stats::get(const std::string& key) {
    for (const Stat& s : slots)
        if (s.key == key) return s.value;
    std::cout << "ERROR: could not find statistitic: " << key << "\n";
    return 0;
}

// Returns 0 for an unknown key, without logging. Slot 0 passes validSlot, so a caller should test
// for 0 before using the result as a slot.
int Stats::getIndex(const std::string& key) {
    for (int i = 0; i < MAX_STATS; ++i)
        if (slots[i].key == key) return i;
    return 0;
}

// Writes career totals into steamStatsTable. Without the starting totals it would replace them
// with this campaign's figures alone, hence the early return.
void Stats::setSteamStatsArray() {
    std::cout << " Stats::setSteamStatsArray()....\n";
    std::cout << " loadedGlobalsForThisPlaythrough=" << (steamGlobalsLoaded ? 1 : 0) << "\n";
    if (!steamGlobalsLoaded) {
        std::cout << " cannot update steam array because we havent got global starting values yet!\n";
        return;
    }
    for (const Stat& s : slots) {
        if (s.key.empty()) continue;
        const std::string k = lower(s.key);
        for (SteamStatEntry& e : steamStatsTable) {
            if (k == e.name) {
                // With 12 victories before this campaign and 3 in it, the row becomes 15. The sum
                // is built from globalStart each time, so repeated calls do not add up. Fractions
                // are cut off by the cast.
                e.value = static_cast<int>(s.globalStart + s.value);
                break;
            }
        }
    }
}

// Takes the table's values as the starting totals of this campaign, matching names in lower case.
void Stats::getSteamStatsArray() {
    std::cout << " Stats::getSteamStatsArray().... \n";
    // A second load would count this campaign twice: once the table holds 12 + 3 = 15, taking 15
    // as the start would make the next total 18.
    if (steamGlobalsLoaded) {
        std::cout
            << "  Stats::getSteamStatsArray() FAILEd - already loaded globals for this playthrough - why are "
               "we doing it again?\n";
        return;
    }
    for (const SteamStatEntry& e : steamStatsTable) {
        const std::string name = lower(e.name);
        for (int i = 0; i < MAX_STATS; ++i) {
            // These two count per playthrough: their store value is this run's own.
            if (i == STAT_UNLOCKED_DOCTORE_ITEMS || i == STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR)
                continue;
            if (slots[i].key.empty() || lower(slots[i].key) != name) continue;
            slots[i].globalStart = static_cast<float>(e.value);
            break;
        }
    }
    steamGlobalsLoaded = true;
}

// Figures that set or initNewGame marked as done are skipped, so they stay at the value given
// there.
void Stats::updateTweens() {
    for (Stat& s : slots)
        if (!s.hudTween.done) s.hudTween.update();
}
