/*
 * Exchanges career statistics between a shared table and the store client. SteamManager::init
 * starts the client and makes a CSteamStats if there is none; its constructor registers the
 * callbacks and asks for the values. The answer comes back through a plain function to
 * g_SteamStats, which fills the table and sets initialized. Until that has happened StoreStats
 * refuses to send, so a save cannot replace the store's values with ones that were never loaded.
 */
#include "online/SteamManager.h"

#include <cstdio>
#include <iostream>

#include "platform/StoreClient.h"

bool steamLoaded = false;
CSteamStats* g_SteamStats = nullptr;

namespace {
// The store answers through plain functions; they reach the one table object.
void receivedTrampoline(int result) {
    // g_SteamStats is still null while the constructor runs, because the pointer is assigned after
    // it returns. An answer delivered that early is dropped here.
    if (g_SteamStats) g_SteamStats->OnUserStatsReceived(StoreClient::appId(), result);
}
void storedTrampoline(int result) {
    if (g_SteamStats) g_SteamStats->OnUserStatsStored(StoreClient::appId(), result);
}
// What a debugger would show; the console's error stream here.
void debugOutput(const std::string& s) {
    std::fputs(s.c_str(), stderr);
}
} // namespace

CSteamStats::CSteamStats() {
    appId = StoreClient::appId();
    // Registered before the request below, so that its answer finds a receiver.
    StoreClient::setCallbacks(receivedTrampoline, storedTrampoline);
    callbacksRegistered = true;
    RequestStats();
}

CSteamStats::~CSteamStats() {
    if (callbacksRegistered) StoreClient::setCallbacks(nullptr, nullptr);
    callbacksRegistered = false;
}

bool CSteamStats::RequestStats() {
    if (!StoreClient::isRunning()) {
        std::cout << " CSteamStats::RequestStats() ERROR: SteamUserStats()=0    SteamUser() =0 ? \n\n\n";
        return false;
    }
    std::cout << " CSteamStats::RequestStats() CALLED\n\n\n";
    return StoreClient::requestStats();
}

void CSteamStats::OnUserStatsReceived(std::uint64_t gameId, int result) {
    std::cout << "CSteamStats::OnUserStatsReceived() CALLBACK CALLED\n";
    if (gameId != appId) return;
    // Result 1 is the one value taken as success. Any other leaves the table and initialized as
    // they were, so an earlier successful receive still permits saving.
    if (result != 1) {
        debugOutput("RequestStats - failed, " + std::to_string(result) + "\n");
        std::cout << " RequestStats - failed  pCallback->m_eResult=" << result << " \n";
        return;
    }
    debugOutput("Received stats and achievements from Steam\n");
    std::cout << "Received stats and achievements from Steam\n";
    std::cout << " m_iNumStats=" << m_iNumStats << "\n";
    for (int i = 0; i < m_iNumStats; ++i)
        StoreClient::getStat(stats[i].name, &stats[i].value);
    initialized = true;
    std::cout << " DONE\n";
    ::stats.getSteamStatsArray();
}

bool CSteamStats::StoreStats() {
    // Nothing is sent before the values were received.
    if (!initialized) return false;
    std::cout << "saving stats and achievements to Steam\n";
    std::cout << " m_iNumStats=" << m_iNumStats << "\n";
    for (int i = 0; i < m_iNumStats; ++i)
        StoreClient::setStat(stats[i].name, stats[i].value);
    return StoreClient::storeStats();
}

void CSteamStats::OnUserStatsStored(std::uint64_t gameId, int result) {
    if (gameId != appId) return;
    if (result == 1) {
        debugOutput("StoreStats - success\n");
    } else if (result == 8) {
        debugOutput("StoreStats - some failed to validate\n");
        // Goes through the receive path with 1 as the success result: the table is read back from
        // the client, overwriting the local values.
        OnUserStatsReceived(appId, 1);
    } else {
        debugOutput("StoreStats - failed, " + std::to_string(result) + "\n");
    }
}

bool SteamManager::init() {
    // Cleared first, so a failed repeat of init turns off requests and saves even though
    // g_SteamStats may still exist.
    steamLoaded = false;
    std::printf(" SteamAPI_Init()...");
    if (!StoreClient::init()) {
        std::printf(
            "FAILED - STEAM CLIENT NOT RUNNING (or app id not found in text file for debug builds run "
            "outside of steam client?)\n");
        return false;
    }
    std::printf("SUCCESS!\n");
    // A repeated init keeps the existing object and therefore sends no new request from here.
    if (!g_SteamStats) g_SteamStats = new CSteamStats();
    steamLoaded = true;
    return true;
}

void SteamManager::requestStats() {
    if (!steamLoaded || !g_SteamStats) return;
    // True tells only that the request was made; the values come later in OnUserStatsReceived.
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
