/*
 * Defines the slot numbers, the record kept in each slot and the ledger that owns them all. Code
 * reaches a number by its StatId or by its text key, and the two agree only while the enum and the
 * ledger's table of starting values keep the same order. Each slot holds a real value and a
 * separate displayed figure that catches up over time. Sounds and floating text go out through
 * replaceable function pointers, so the ledger does not depend on those systems directly.
 */
#pragma once
#include <allegro5/allegro.h>
#include <string>

#include "core/Ani.h"

// Slot numbers of the ledger.
enum StatId {
    // The numbers are array indexes and must match the order of slotDefs. Slot 0 has no name here,
    // which lets getIndex use 0 for an unknown key.
    STAT_MAGISTRATE_FAVOUR = 1,
    STAT_LEGATE_FAVOUR = 2,
    STAT_CROWD_FAVOUR = 3,
    STAT_GLADIATOR_MORALE = 4,
    STAT_HAS_TIGER = 5,
    STAT_PLAYER_MALE = 6,
    STAT_PLAYER_FEMALE = 7,
    STAT_WIFE_ALIVE = 8,
    STAT_HUSBAND_ALIVE = 9,
    STAT_LEGATE_ALIVE = 10,
    STAT_MAGISTRATE_ALIVE = 11,
    STAT_SON_MARRIED = 12,
    STAT_DAUGHTER_MARRIED = 13,
    STAT_DAUGHTER_ALIVE = 14,
    STAT_SON_ALIVE = 15,
    STAT_HAS_AGENT = 16,
    STAT_HAS_DOCTORE = 17,
    STAT_HAS_MEDICUS = 18,
    STAT_HAS_GLADIATORS = 19,
    STAT_RES_WATER = 20,
    STAT_RES_COIN = 21,
    STAT_RES_FOOD = 22,
    STAT_RES_WINE = 23,
    // Slot 24 is left out here and has an empty key in slotDefs.
    STAT_RES_TRAINING_POINTS = 25,
    STAT_MAGISTRATE_SECRET = 26,
    STAT_LEGATE_SECRET = 27,
    STAT_HAS_ARCHITECT = 28,
    STAT_HAS_REINFORCED_WALL = 29,
    STAT_HAS_PRIVATE_QUARTERS = 30,
    STAT_HAS_WELL = 31,
    STAT_HAS_WINE_CELLAR = 32,
    STAT_HAS_GRAIN_SHELTER = 33,
    STAT_HAS_APOTHACARY = 34,
    STAT_HAS_BATHS = 35,
    STAT_LEGATE_PATRONAGE = 36,
    STAT_LEGATE_ARRANGED_MARRIAGE = 37,
    STAT_MAGISTRATE_PATRONAGE = 38,
    STAT_MAGISTRATE_ARRANGED_MARRIAGE = 39,
    // The four IN_ flags must stay next to each other: increment tests them as one range to keep
    // their changes from floating as text.
    STAT_IN_DROUGHT = 40,
    STAT_IN_EARTHQUAKE = 41,
    STAT_IN_FLOOD = 42,
    STAT_IN_FAMINE = 43,
    // This slot has no key in slotDefs, so it is reached by number and takes no part in the Steam
    // exchange.
    STAT_BOSS_BATTLES = 44,
    STAT_TOTAL_BOSSES_BEATEN = 45,
    STAT_VICTORIES = 46,
    STAT_LOSSES = 47,
    STAT_PIT_VICTORIES = 48,
    STAT_LIONS_OBTAINED = 49,
    STAT_LIONS_KILLED = 50,
    STAT_MEN_KILLED_BY_YOUR_LION = 51,
    STAT_RETIARIUS_MAXED_OUT = 52,
    STAT_MURMILLO_MAXED_OUT = 53,
    STAT_THRAEX_MAXED_OUT = 54,
    STAT_SURRENDERED_BOSSES = 55,
    STAT_BOSS_ON_BOSS_VICTORIES = 56,
    STAT_THROWN_DUDES_KILLED = 57,
    STAT_THROWN_WEAPON_KILL_SHOTS = 58,
    STAT_MEN_KILLED_IN_NETS = 59,
    STAT_MEN_KILLED_IN_CHAINS = 60,
    STAT_UNLOCKED_DOCTORE_ITEMS = 61,
    STAT_BLOOD_SPILLED = 62,
    STAT_BROKEN_CHAIN_VICTORIES = 63,
    STAT_FIRST_BLOOD_DRAWN_COUNT = 64,
    STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR = 65,
    STAT_DISMEMBERMENTS = 66,
    STAT_DECAPITATIONS = 67,
    STAT_SURRENDERS = 68,
    STAT_MEN_SOLD = 69,
    STAT_MEN_PUT_TO_DEATH = 70,
    STAT_MEN_FREED = 71,
    STAT_WOOD_KILLS = 72,
    STAT_FINAL_VICTORIES = 73,
    STAT_TOTAL_EMPLOYEES_HIRED = 74,
};

// One more than the last StatId. Raising it without adding a slotDefs entry would leave a null key
// there, which cannot be assigned to a std::string.
constexpr int MAX_STATS = 75;
constexpr int NUM_STEAM_STATS = 30;

// One number of the ledger and the status-bar figure that follows it.
class Stat {
  public:
    virtual ~Stat() = default;

    // The true figure, up to date as soon as increment returns; game rules should read this and
    // not shown.
    float value = 0.0f;
    std::string key;
    float hudFrom = 0.0f;
    float hudTo = 0.0f;
    Ani hudTween;
    // What the status bar displays. hudTween is given its address and moves it towards value.
    float shown = 0.0f;
    bool onHud = false;
    float hudX = 0.0f, hudY = 0.0f;
    // Career total from before this campaign; it stays 0 for the two statistics that count per
    // playthrough.
    float globalStart = 0.0f;
};

// One career statistic as the store keeps it.
struct SteamStatEntry {
    int id;
    int type;
    // Must be in lower case, because setSteamStatsArray compares it unchanged with a lowered slot
    // key.
    const char* name;
    int value;
};

// The career statistics exchanged with the store, in the store's order.
extern SteamStatEntry steamStatsTable[NUM_STEAM_STATS];

// The ledger of the school's numbers.
class Stats {
  public:
    virtual ~Stats() = default;

    void initNewGame();
    void reset();
    float increment(float amount, int slot, bool sound);
    void showDelta(float amount, int slot);
    void set(float value, int slot);
    float get(const std::string& key);
    int getIndex(const std::string& key);
    void setSteamStatsArray();
    void getSteamStatsArray();
    // Steps every status-bar figure still moving; once per main-loop pass.
    void updateTweens();

    bool steamGlobalsLoaded = false;
    Stat slots[MAX_STATS];
    // Holds StatId numbers of resources, drawn at random by initNewGame; reset fills it with 0,
    // which is no resource.
    int demandHistory[100] = {};
    int demandIndex = 0;
    float foodRate = 0.0f, wineRate = 0.0f, waterRate = 0.0f;
    int foodStock = 0, waterStock = 0, wineStock = 0;
    // Signed sum per slot of the changes made through increment while accumulate is on.
    float dailyDelta[MAX_STATS] = {};
    bool accumulate = false;

    // Where a change is heard and seen. The defaults reach the sound system,
    // the floating texts and the ludus; tests put recorders here.
    struct Feedback {
        void (*playUi)(int soundKind);
        void (*floatText)(const std::string& text, ALLEGRO_COLOR colour, float x, float y);
        int (*daysUntilEnd)();
    };
    // Shared by every Stats object. All three pointers must be set before increment is used, as it
    // calls them directly.
    static Feedback feedback;
};

extern Stats stats;
