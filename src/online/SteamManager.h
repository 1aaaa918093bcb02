#pragma once
#include <cstdint>
#include <string>

#include "shell/Stats.h"

constexpr int STEAM_STAT_COUNT = NUM_STEAM_STATS;

// One career statistic kept with the store: the ledger's table entry.
using SteamStat = SteamStatEntry;

// The career statistics exchanged with the store client. Its answers arrive
// as callbacks from the client's pump on the main loop's thread.
class CSteamStats {
  public:
    CSteamStats();
    ~CSteamStats();

    bool RequestStats();
    bool StoreStats();
    void OnUserStatsReceived(std::uint64_t gameId, int result);
    void OnUserStatsStored(std::uint64_t gameId, int result);

    std::uint64_t appId = 0;
    SteamStat* stats = steamStatsTable;
    int m_iNumStats = STEAM_STAT_COUNT;
    // The values were received from the store at least once.
    bool initialized = false;
    bool callbacksRegistered = false;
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
