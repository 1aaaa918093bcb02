#pragma once
#include <cstdint>
#include <string>

// The store client the career statistics talk to. On this platform it is a
// local store: a small text file ("storestats", one "name value" a line) in
// the user folder. Results are raised as callbacks from runCallbacks, on the
// thread that runs the main loop.
namespace StoreClient {
bool init();
void runCallbacks();
void shutdown();
bool isRunning();
// The game id the store answers for.
std::uint64_t appId();

// The folder of the store file (the user folder by default).
void setFolder(const std::string& folder);
// Callbacks for a finished request (result 1 = OK) and a finished store.
void setCallbacks(void (*received)(int result), void (*stored)(int result));
// Reads the stored values; the received callback follows on the next pump.
bool requestStats();
// An integer statistic by name; false when the store has not been read yet.
bool getStat(const std::string& name, int* value);
bool setStat(const std::string& name, int value);
// Writes every statistic to the file; the stored callback follows.
bool storeStats();
} // namespace StoreClient
