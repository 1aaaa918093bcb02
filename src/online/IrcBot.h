#pragma once
#include <atomic>
#include <string>
#include <utility>
#include <vector>

// What a chat command runs: (user, command, mod, subscriber, turbo, bits).
using TriggerFunc = void (*)(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                             int bits);

// One chat command the game answers, and whether it is accepted now.
class triggerCallback {
  public:
    triggerCallback() = default;
    triggerCallback(std::string name, TriggerFunc callback, bool open)
        : name(std::move(name)), callback(callback), open(open) {}
    virtual ~triggerCallback() = default;

    std::string name;
    TriggerFunc callback = nullptr;
    bool open = false;
};

// The stream-chat bot. Connecting is not in the game yet: start says so and
// refuses. The command registry and the vote list are kept already, so the
// game can register its commands and count votes as it will later.
class IrcBot {
  public:
    virtual ~IrcBot() = default;

    bool start(std::string nick, std::string token, std::string host, std::string port, std::string channel);
    void update();
    void disconnect();
    bool isConnected();

    // Registers a command, open; false (and nothing changes) when the name exists.
    bool addTrigger(TriggerFunc callback, const std::string& name);
    void openTrigger(const std::string& name);
    void closeTrigger(const std::string& name);
    // Records a vote, one per user until the votes are cleared.
    bool addVote(const std::string& user, const std::string& command);
    int countVotes(const std::string& command);

    bool connected = false;
    bool joined = false;
    std::atomic<bool> threadStarted{false};
    std::vector<triggerCallback> triggers;
    std::vector<std::pair<std::string, std::string>> votes;
};

extern IrcBot bot;
