#pragma once

// The store client the career statistics talk to. On this platform it is a
// local store in the user folder; these are the calls the game makes on it.
namespace StoreClient {
bool init();
void runCallbacks();
void shutdown();
bool isRunning();
} // namespace StoreClient
