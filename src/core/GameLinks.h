#pragma once
#include <string>

constexpr int GAME_LINK_CREDITS = 9;

// The game's web addresses, set by whoever publishes it in the file "links.txt"
// of the game folder: one "name=value" a line, '#' starts a comment. Names:
// store_page, makers_page, soundtrack_shop, credit_1 to credit_9 (the credits
// in their order). Only http(s) addresses are taken; an empty or refused one
// stays empty, and what would open it says so instead.
class GameLinks {
  public:
    // Reads the file; false when it is missing or unreadable (every address empty).
    bool load(const std::string& path);
    void clear();

    std::string storePage;
    std::string makersPage;
    std::string soundtrackShop;
    std::string credits[GAME_LINK_CREDITS];
};

// What a button or credit with no address tells the player.
extern const char* const kNoLinkText;

extern GameLinks gameLinks;
