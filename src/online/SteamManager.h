#pragma once
class CSteamStats {};
class SteamManager {
public:
    static bool init();
};
extern bool steamLoaded;
extern CSteamStats* g_SteamStats;
