#include "online/IrcBot.h"

IrcBot bot;
bool IrcBot::addTrigger(triggerCallback, const std::string&) { return true; }
void IrcBot::disconnect() { connected = false; }
void onProductCommand(const std::string&, const std::string&) {}
void onSoundtrackCommand(const std::string&, const std::string&) {}
