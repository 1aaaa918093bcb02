/*
 * Reads name=value lines into the table of web addresses and keeps a value only if isWebAddress()
 * accepts it. load() empties the table first, so a missing file or a refused value leaves no
 * address from an earlier load. A bad line is skipped by itself and does not make load() fail.
 */
#include "core/GameLinks.h"

#include <fstream>
#include <iostream>

#include "core/Utility.h"

GameLinks gameLinks;

const char* const kNoLinkText = "No web page is set for this copy of the game.";

namespace {
std::string stripBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
// A few lines of addresses: a file far larger is not ours.
constexpr std::size_t kMaxLine = 2048;
constexpr int kMaxLines = 200;
} // namespace

void GameLinks::clear() {
    storePage.clear();
    makersPage.clear();
    soundtrackShop.clear();
    for (std::string& c : credits)
        c.clear();
}

bool GameLinks::load(const std::string& path) {
    clear();
    std::ifstream in(path);
    if (!in) {
        std::cout << "links: " << printableText(path, 300) << " not found - the game's web pages are not set\n";
        return false;
    }
    std::string line;
    for (int n = 0; n < kMaxLines && std::getline(in, line); ++n) {
        // An overlong line is skipped but still counts toward kMaxLines.
        if (line.size() > kMaxLine) continue;
        line = stripBlanks(line);
        if (line.empty() || line[0] == '#') continue;
        // The first '=' splits the line, so a value may contain more of them, as query strings do.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = stripBlanks(line.substr(0, eq));
        const std::string value = stripBlanks(line.substr(eq + 1));
        std::string* slot = nullptr;
        // A credit name has exactly eight characters: credit_3 fills credits[2], while credit_0
        // and credit_10 are unknown.
        if (name == "store_page") slot = &storePage;
        else if (name == "makers_page") slot = &makersPage;
        else if (name == "soundtrack_shop") slot = &soundtrackShop;
        else if (name.rfind("credit_", 0) == 0 && name.size() == 8 && name[7] >= '1' &&
                 name[7] < '1' + GAME_LINK_CREDITS)
            slot = &credits[name[7] - '1'];
        if (!slot) {
            std::cout << "links: unknown name \"" << printableText(name, 60) << "\" - ignored\n";
            continue;
        }
        // An empty value does not erase one that an earlier line set.
        if (value.empty()) continue;
        // Only an address the browser may be handed is kept.
        if (!isWebAddress(value)) {
            std::cout << "links: " << name << " is not an http(s) address - left unset\n";
            continue;
        }
        *slot = value;
    }
    return true;
}
