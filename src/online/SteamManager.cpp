#include "online/SteamManager.h"
#include "platform/StoreClient.h"
bool steamLoaded = false;
CSteamStats* g_SteamStats = nullptr;
bool SteamManager::init() {
    if (!StoreClient::init()) return false;
    g_SteamStats = new CSteamStats;
    steamLoaded = true;
    return true;
}
