#pragma once
#include <string>

// The chat commands the game registers with the bot. They run from
// IrcBot::update on the main thread.
void onProductCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onSoundtrackCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                         int bits);
void onLiveDieVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onCheer(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onOptionVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);

// How long a vote's floating text stays: what is left of the vote window,
// 2 to 8 seconds.
int voteBlinkerDuration(float twitchDelay, long long elapsedMs);

// A promotional answer: the line, then the address when one is set.
std::string promoLine(const std::string& line, const std::string& address);
