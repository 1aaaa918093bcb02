/*
 * Keeps a table of named integers in memory and moves it to and from a text file. init settles the
 * folder, requestStats fills the table, getStat and setStat then work on it, and storeStats writes
 * it back. Results wait in two pending values until runCallbacks hands them on.
 */
#include "platform/StoreClient.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/UserFolder.h"

namespace {
bool running = false;
bool loaded = false;
std::string folder;
std::map<std::string, int> values;
void (*onReceived)(int) = nullptr;
void (*onStored)(int) = nullptr;
int pendingReceived = 0; // result waiting to be reported, 0 = none
int pendingStored = 0;

std::string filePath() {
    return folder + "storestats";
}
} // namespace

namespace StoreClient {
bool init() {
    // A folder given through setFolder beforehand wins over the user folder.
    if (folder.empty()) folder = resolveUserFolder();
    running = !folder.empty();
    return running;
}

void setFolder(const std::string& f) {
    folder = f;
}

void setCallbacks(void (*received)(int), void (*stored)(int)) {
    onReceived = received;
    onStored = stored;
}

void runCallbacks() {
    if (pendingReceived) {
        // Copied and cleared before the call, so a request made inside the callback keeps its own
        // result.
        const int r = pendingReceived;
        pendingReceived = 0;
        if (onReceived) onReceived(r);
    }
    if (pendingStored) {
        const int r = pendingStored;
        pendingStored = 0;
        if (onStored) onStored(r);
    }
}

void shutdown() {
    running = false;
    loaded = false;
    values.clear();
    pendingReceived = pendingStored = 0;
}

bool isRunning() {
    return running;
}

std::uint64_t appId() {
    return 480017;
}

bool requestStats() {
    if (!running) return false;
    values.clear();
    std::ifstream in(filePath());
    // A missing file is a player with no career yet: every value is 0. A
    // line that is not "name value" is reported and skipped; the others stay.
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream fields(line);
        std::string name, rest;
        long long v = 0;
        if (line.empty()) continue;
        // "wins 12 x" fails on the extra word and "wins 3000000000" on the int range. A name that
        // comes twice keeps its last value.
        if (!(fields >> name >> v) || (fields >> rest) || v < INT_MIN || v > INT_MAX) {
            std::printf("StoreClient: line %d of %s is not \"name value\" - skipped.\n", lineNo,
                        filePath().c_str());
            continue;
        }
        values[name] = static_cast<int>(v);
    }
    loaded = true;
    pendingReceived = 1;
    return true;
}

bool getStat(const std::string& name, int* value) {
    if (!loaded || !value) return false;
    const auto it = values.find(name);
    *value = it == values.end() ? 0 : it->second;
    return true;
}

bool setStat(const std::string& name, int value) {
    // A blank in the name would split it into two fields when the file is read again.
    if (!loaded || name.empty() || name.find_first_of(" \t\r\n") != std::string::npos) return false;
    values[name] = value;
    return true;
}

bool storeStats() {
    if (!running || !loaded) return false;
    std::ostringstream out;
    for (const auto& [name, v] : values)
        out << name << " " << v << "\n";
    const bool ok = replaceFile(filePath(), out.str());
    // 2 stands for failure, since 0 already means that nothing is waiting.
    pendingStored = ok ? 1 : 2;
    return ok;
}
} // namespace StoreClient
