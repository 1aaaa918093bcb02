#pragma once
#include <string>

// The chat commands the game registers with the bot. Their effects on the game
// come later; for now each only notes that it arrived.
void onProductCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onSoundtrackCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                         int bits);
void onLiveDieVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onCheer(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
void onOptionVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits);
