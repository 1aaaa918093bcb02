#include "platform/StoreClient.h"

namespace {
bool running = false;
}

namespace StoreClient {
bool init() {
    running = true;
    return true;
}
void runCallbacks() {}
void shutdown() { running = false; }
bool isRunning() { return running; }
} // namespace StoreClient
