// Names the chat's viewers give for the school's next gladiators. The chat
// bot collects them as they speak; the queue is the gladiator manager's.
#include <iostream>
#include <mutex>
#include <string>

#include "combat/GladiatorManager.h"
#include "online/IrcBot.h"

namespace {
constexpr std::size_t kQueuedNameMax = 25;

// One write per line, so the chat thread's lines never splice into the main thread's.
void logLine(const std::string& text) {
    std::cout << (text + "\n");
}
} // namespace

void IrcBot::collectUsername(const std::string& name) {
    // An empty display name would make a nameless gladiator.
    if (name.empty() || name.size() > kQueuedNameMax || containsNonASCII(name)) return;
    std::unique_lock<std::mutex> lock(gladiatorManager.twitchMutex);
    if (gladiatorManager.twitchNames.size() > 25) {
        lock.unlock();
        std::cout
            << "IrcBot::collectUsername -- more than 25 names in queue, not bothering adding because it'll "
               "be a waste of resources.\n";
        return;
    }
    for (const std::string& queued : gladiatorManager.twitchNames)
        if (queued == name) return;
    logLine("adding " + name + " to twitchNames");
    gladiatorManager.twitchNames.push_back(name);
}
