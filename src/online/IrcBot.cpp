#include "online/IrcBot.h"

#include <cstdio>

IrcBot bot;

bool IrcBot::start(std::string nick, std::string token, std::string host, std::string port,
                   std::string channel) {
    std::printf("IrcBot::start() - chat is not available yet.\n");
    return false;
}

void IrcBot::update() {}

void IrcBot::disconnect() {
    connected = false;
    joined = false;
}

bool IrcBot::isConnected() {
    return connected;
}

bool IrcBot::addTrigger(TriggerFunc callback, const std::string& name) {
    for (const triggerCallback& trigger : triggers)
        if (trigger.name == name) return false;
    triggers.emplace_back(name, callback, true);
    return true;
}

void IrcBot::openTrigger(const std::string& name) {
    for (triggerCallback& trigger : triggers) {
        if (trigger.name != name) continue;
        trigger.open = true;
        std::printf("irc trigger: %s is open for voting.\n", name.c_str());
    }
}

void IrcBot::closeTrigger(const std::string& name) {
    for (triggerCallback& trigger : triggers) {
        if (trigger.name != name) continue;
        trigger.open = false;
        std::printf("irc trigger: %s is closed.\n", name.c_str());
    }
}

bool IrcBot::addVote(const std::string& user, const std::string& command) {
    for (const auto& vote : votes)
        if (vote.first == user) return false;
    votes.emplace_back(user, command);
    return true;
}

int IrcBot::countVotes(const std::string& command) {
    int count = 0;
    for (const auto& vote : votes)
        if (vote.second == command) count++;
    return count;
}
