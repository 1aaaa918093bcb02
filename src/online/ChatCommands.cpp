/*
 * Receives the bot's chat commands and prints a line for each, leaving the game's state untouched.
 * The functions share one signature so that IrcBot can keep them as trigger callbacks.
 */
#include "online/ChatCommands.h"

#include <cstdio>

static void notHandled(const std::string& command) {
    // The viewer's name is left out: it is outside input and the line adds nothing with it.
    std::printf("chat command %s is not handled yet.\n", command.c_str());
}

// The command is the registered trigger name that was found in the message, not the viewer's own
// text.
void onProductCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                      int bits) {
    notHandled(command);
}
void onSoundtrackCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                         int bits) {
    notHandled(command);
}
void onLiveDieVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    notHandled(command);
}
void onCheer(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    notHandled(command);
}
void onOptionVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    notHandled(command);
}
