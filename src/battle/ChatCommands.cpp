/*
 * Answers the chat's commands: votes, cheers and requests for a product line. The vote handlers
 * drop names with non-ASCII characters and then let bot.addVote() decide, so only an accepted vote
 * gets a floating text. onCheer() feeds the two cheer totals from which the coin reward of a won
 * battle is worked out, and shows its text even when the cheer adds nothing. The two product
 * commands share promo(), which picks a random line and keeps a separate cooldown for each.
 */
#include "battle/ChatCommands.h"

#include <algorithm>
#include <allegro5/allegro.h>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "shell/UserState.h"
#include "core/GameLinks.h"
#include "core/Utility.h"
#include "battle/Battle.h"
#include "online/IrcBot.h"
#include "ui/HPBlinkerManager.h"
#include "ui/StatusWidget.h"

namespace {
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 360;
constexpr float kBlinkerRise = 250.0f;
constexpr std::uint64_t kPromoCooldownMs = 15000;

// The bot's answers to !velmor and !soundtrack. The game's address (its
// store page, the soundtrack's shop page) follows when the links file sets
// one, and is left out when it does not.
const char* const kProductLines[10] = {
    "Velmor: A Pageant of Blood and Coin - run your own ludus and send them to the sand!",
    "Train them, arm them, cheer them - Velmor awaits your gladiators.",
    "The crowd roars for more! Get Velmor: A Pageant of Blood and Coin.",
    "Build a school of champions and win the favour of Legate and Magistrate in Velmor.",
    "Blood, coin and the mercy of the crowd - play Velmor yourself.",
    "Every gladiator has a name - maybe yours. Velmor.",
    "Thumbs up or thumbs down? Decide in Velmor.",
    "From pit fights to the championship games - Velmor.",
    "Feed them, heal them, send them to glory: Velmor.",
    "Enjoying the show? Velmor: A Pageant of Blood and Coin is waiting.",
};

const char* const kSoundtrackLines[10] = {
    "Like the music? Get the Velmor soundtrack.",
    "Drums of the arena, at home: get the Velmor soundtrack.",
    "Take the roar of the crowd with you - the Velmor soundtrack.",
    "Music for your own triumphs: the Velmor soundtrack.",
    "The ludus plays on: get the soundtrack of Velmor.",
    "Hum along with the gladiators - the Velmor soundtrack.",
    "Battle themes and quiet yards: the Velmor soundtrack.",
    "Want this in your ears all day? The Velmor soundtrack.",
    "Support the music of Velmor - get the soundtrack.",
    "From the sand to your speakers: the Velmor soundtrack.",
};

ALLEGRO_COLOR voteColour() {
    return al_map_rgba(113, 82, 229, 255);
}

// Near the left or the right edge of the view, with even odds.
int blinkerX() {
    // Both ranges are relative to the camera: 30 to 60 pixels from its left edge, or 580 to 610
    // when the second roll is 5 or more.
    int x = static_cast<int>(camera.x + util.randomRange(30, 60));
    if (util.randomRange(0, 10) >= 5)
        x = static_cast<int>(camera.x + util.randomRange(kViewWidth - 60, kViewWidth - 30));
    return x;
}

struct VoteBlinker {
    int x, duration;
    std::string text;
};

VoteBlinker showVoteBlinker(const std::string& user, const std::string& command, float y) {
    // Both times are made signed before the subtraction, so a start later than the current time
    // gives a negative number and not a huge one.
    const long long elapsed =
        static_cast<long long>(gameFlow.gameTime) - static_cast<long long>(twitchWidget.timerStart);
    VoteBlinker b;
    b.duration = voteBlinkerDuration(userState.twitchDelay, elapsed);
    b.x = blinkerX();
    b.text = user + "  votes " + command;
    hpBlinkerManager.addTimed(b.duration, b.text, voteColour(), static_cast<float>(b.x), y, kBlinkerRise);
    return b;
}

// Cheer totals stop at a ceiling instead of wrapping round; the ceiling
// leaves room for the rewards they are added to.
constexpr int kCheerTotalMax = 100000000;
// What one message's bits can add.
constexpr int kCheerBitsMax = 100000;
// Compares with the room left before adding, so the sum cannot overflow: at 99999950 an amount of
// 100 lands on the ceiling. Zero and negative amounts are ignored, so a total never goes down
// here.
void addSaturating(int& total, int amount) {
    if (amount <= 0) return;
    total = total >= kCheerTotalMax - amount ? kCheerTotalMax : total + amount;
}

// lineAt holds the last moment at which the command stays silent. An answer at 20000 sets it to
// 35000, and requests up to and including that time are dropped without a reply, whoever sends
// them.
void promo(std::atomic<std::uint64_t>& lineAt, const char* const (&lines)[10], const std::string& address) {
    const std::uint64_t now = gameFlow.gameTime;
    if (lineAt.load() >= now) return;
    bot.sendAction(promoLine(lines[util.randomRange(0, 10)], address));
    lineAt = now + kPromoCooldownMs;
}
} // namespace

std::string promoLine(const std::string& line, const std::string& address) {
    return address.empty() ? line : line + " " + address;
}

// Keeps a floating vote on screen for about as long as the voting lasts, between 2 and 8 seconds.
// A delay of 0.5 gives a window of 70000 ms: after 65000 the text gets 5000, after 69500 it still
// gets 2000, and after 10000 it is held to 8000.
int voteBlinkerDuration(float twitchDelay, long long elapsedMs) {
    const float d = std::clamp(twitchDelay, 0.0f, 1.0f);
    const float window = (1.0f - d) * 20000.0f + d * 120000.0f;
    return std::clamp(static_cast<int>(window - static_cast<float>(elapsedMs)), 2000, 8000);
}

void onLiveDieVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    if (bot.containsNonASCII(user)) {
        // The refused name is cut to 64 characters and passed through printableText() before it
        // reaches the log.
        std::cout << "bot.containsNonASCII() == true - vote failed for user: " << printableText(user, 64)
                  << "\n";
        return;
    }
    if (!bot.addVote(user, command)) {
        std::cout << "^^^^ addVote failed.\n";
        return;
    }
    const float y = static_cast<float>(kViewHeight);
    const VoteBlinker b = showVoteBlinker(user, command, y);
    std::cout << " started twitch vote blinker at " << b.x << "," << static_cast<int>(y)
              << "   timeLeft: " << b.duration << "  txt:" << b.text << "\n";
}

// Works like onLiveDieVote(), but a refused vote is dropped without a log line, and the text
// starts at the bottom of the camera's view.
void onOptionVote(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    if (bot.containsNonASCII(user)) {
        std::cout << "bot.containsNonASCII() == true - vote failed for user: " << printableText(user, 64)
                  << "\n";
        return;
    }
    if (!bot.addVote(user, command)) return;
    showVoteBlinker(user, command, kViewHeight + camera.y);
}

void onCheer(std::string user, std::string command, bool mod, bool subscriber, bool turbo, int bits) {
    if (bot.containsNonASCII(user)) {
        std::cout << "bot.containsNonASCII() == true - vote failed for user: " << printableText(user, 64)
                  << "\n";
        return;
    }
    const bool first = bot.addVote(user, command);
    // A viewer's first cheer in a window always counts; later ones only with bits.
    const bool counts = first || bits > 0;
    // A first cheer without bits is worth 1; with bits, first or later, it is worth their number,
    // so 50 bits add 50. A later cheer without bits comes to 0 and does not count.
    const int amount = first && bits <= 0 ? 1 : std::min(bits, kCheerBitsMax);
    std::string text;
    if (command == "!ya") {
        if (counts) addSaturating(battle.cheerYa, amount);
        // Set whether or not the cheer counted, so a viewer who repeats the command still sees an
        // answer.
        text = user + "  YAAA!";
    } else if (command == "!boo") {
        if (counts) addSaturating(battle.cheerBoo, amount);
        text = user + "  BOOO!";
        // Chat callbacks run from the bot's update on the main thread, so the battle is ours to touch.
        if (battle.setupDone)
            for (int i = 0; i < 5; ++i)
                battle.crowdThrow(CROWD_THROW_GARBAGE);
    } else {
        // Any other command leaves before the floating text, although addVote() has already been
        // called for it.
        return;
    }
    const int x = blinkerX();
    hpBlinkerManager.addTimed(3000, text, voteColour(), static_cast<float>(x), kViewHeight + camera.y,
                              kBlinkerRise);
}

void onProductCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                      int bits) {
    promo(bot.productLineAt, kProductLines, gameLinks.storePage);
}

void onSoundtrackCommand(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                         int bits) {
    promo(bot.soundtrackLineAt, kSoundtrackLines, gameLinks.soundtrackShop);
}
