#pragma once
#include <atomic>
#include <string>

typedef void (*triggerCallback)(const std::string& user, const std::string& command);

class IrcBot {
public:
    bool addTrigger(triggerCallback cb, const std::string& name);
    void disconnect();
    bool isConnected() { return connected; }
    bool connected = false;
    bool joined = false;
    std::atomic<bool> threadStarted{false};
};

extern IrcBot bot;
void onProductCommand(const std::string& user, const std::string& command);
void onSoundtrackCommand(const std::string& user, const std::string& command);
