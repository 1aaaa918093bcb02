#pragma once
#include <string>

constexpr int STEAM_STAT_COUNT = 30;

// One career statistic kept with the store.
struct SteamStat {
    int id;
    int type;
    const char* name;
    int value;
    float floatValue;
    float avgNumerator;
    float avgDenominator;
};

// The career statistics table. Exchanging values with the store is not in the
// game yet, so the table is never received and never pushed.
class CSteamStats {
  public:
    CSteamStats();
    virtual ~CSteamStats() = default;

    bool RequestStats();
    bool StoreStats();

    SteamStat stats[STEAM_STAT_COUNT];
    int m_iNumStats = STEAM_STAT_COUNT;
    // The values were received from the store at least once.
    bool initialized = false;
};

class SteamManager {
  public:
    static bool init();
    static void requestStats();
    static void saveStats();
};

// The store client started and g_SteamStats was made.
extern bool steamLoaded;
extern CSteamStats* g_SteamStats;
