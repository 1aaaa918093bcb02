#pragma once
#include <string>

// Ledger slots by number.
enum StatId {
    STAT_MAGISTRATE_FAVOUR = 1,
    STAT_LEGATE_FAVOUR = 2,
    STAT_CROWD_FAVOUR = 3,
    STAT_GLADIATOR_MORALE = 4,
    STAT_RES_WATER = 20,
    STAT_RES_COIN = 21,
    STAT_RES_FOOD = 22,
    STAT_RES_WINE = 23,
    STAT_RES_TRAINING_POINTS = 25,
    STAT_BOSS_BATTLES = 44,
};
constexpr int MAX_STATS = 75;

// One number of the ledger.
class Stat {
public:
    virtual ~Stat() = default;
    float value = 0.0f;
    std::string key;
};

// The ledger of the school's numbers.
class Stats {
public:
    virtual ~Stats() = default;
    void reset();
    // Applies a change unless it would make the value negative; returns the
    // size of the change, or 0 when refused.
    float increment(float amount, int slot, bool sound);
    void set(float value, int slot);

    Stat slots[MAX_STATS];
};

extern Stats stats;
