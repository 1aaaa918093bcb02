#include "online/SteamManager.h"

#include <cstdio>

#include "platform/StoreClient.h"

bool steamLoaded = false;
CSteamStats* g_SteamStats = nullptr;

namespace {
const char* const statNames[STEAM_STAT_COUNT] = {
    "stat_victories",
    "stat_losses",
    "stat_pit_victories",
    "stat_lions_obtained",
    "stat_lions_killed",
    "stat_men_killed_by_your_lion",
    "stat_retiarius_maxed_out",
    "stat_murmillo_maxed_out",
    "stat_thraex_maxed_out",
    "stat_surrendered_bosses",
    "stat_boss_on_boss_victories",
    "stat_thrown_dudes_killed",
    "stat_thrown_weapon_kill_shots",
    "stat_men_killed_in_nets",
    "stat_men_killed_in_chains",
    "stat_unlocked_doctore_items",
    "stat_broken_chain_victories",
    "stat_first_blood_drawn_count",
    "stat_max_men_killed_in_one_match_by_one_gladiator",
    "stat_dismemberments",
    "stat_decapitations",
    "stat_surrenders",
    "stat_blood_spilled",
    "stat_men_sold",
    "stat_men_put_to_death",
    "stat_men_freed",
    "stat_total_employees_hired",
    "stat_total_bosses_beaten",
    "stat_wood_kills",
    "stat_final_victories",
};
} // namespace

CSteamStats::CSteamStats() {
    for (int i = 0; i < STEAM_STAT_COUNT; i++)
        stats[i] = SteamStat{i + 1, 0, statNames[i], 0, 0.0f, 0.0f, 0.0f};
}

bool CSteamStats::RequestStats() {
    std::printf(" CSteamStats::RequestStats() - reading statistics from the store is not available yet.\n");
    return false;
}

bool CSteamStats::StoreStats() {
    // Nothing is sent before the values were received.
    return initialized;
}

bool SteamManager::init() {
    steamLoaded = false;
    std::printf(" SteamAPI_Init()...");
    if (!StoreClient::init()) {
        std::printf(
            "FAILED - STEAM CLIENT NOT RUNNING (or app id not found in text file for debug builds run "
            "outside of steam client?)\n");
        return false;
    }
    std::printf("SUCCESS!\n");
    if (!g_SteamStats) g_SteamStats = new CSteamStats();
    steamLoaded = true;
    return true;
}

void SteamManager::requestStats() {
    if (!steamLoaded || !g_SteamStats) return;
    bool requested = g_SteamStats->RequestStats();
    std::printf("  SteamManager::requestStats()%s", requested ? " success.\n" : " failed.\n");
}

void SteamManager::saveStats() {
    if (!steamLoaded) {
        std::printf("  SteamManager::saveStats() - ERROR - not loaded, cant push stats.\n");
        return;
    }
    if (!g_SteamStats) {
        std::printf("  SteamManager::saveStats() ERROR: g_SteamStats not initialized.\n");
        return;
    }
    std::printf("  SteamManager::saveStats() pushing stats to steam client...");
    std::fputs(g_SteamStats->StoreStats() ? " SUCCESS.\n" : " FAILED.\n", stdout);
}
