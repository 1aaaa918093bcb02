// The members of Utility that reach the game's shared globals (the user and
// replay folders, the main font). They sit apart from the plain helpers so
// those link into tools and tests without the rest of the game.
#include <climits>
#include <cstdlib>
#include <iostream>

#include "core/Utility.h"
#include "app/init.h"
#include "platform/Spawn.h"

namespace {
// Control characters never reach the console as they stand.
std::string printable(const std::string& s) {
    std::string out = s.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
} // namespace

void Utility::drawOutlinedText(const std::string& text, float x, float y, int flags, ALLEGRO_COLOR colour) {
    drawOutlinedTextFont(mainFont(), text, x, y, flags, colour);
}

bool Utility::shellStart(const std::string& target) {
    if (!isOpenableTarget(target, USER_DATA_PATH)) {
        std::cout << "Utility::shellStart() - refused to open \"" << printable(target)
                  << "\": not a web address or a folder of the game.\n";
        return false;
    }
    std::string what = target;
    if (target[0] == '/') {
        char buf[PATH_MAX];
        if (realpath(target.c_str(), buf)) what = buf;
    }
    if (spawnProgram({"xdg-open", what}, false) != 0) {
        std::cout << "Utility::shellStart() - could not start xdg-open for \"" << printable(what) << "\".\n";
        return false;
    }
    return true;
}

int Utility::clearDirectoryW(const std::string& folder) {
    if (!isReplayFolder(folder, ReplayPath)) {
        std::cout << "Utility::clearDirectoryW() - refused to clear \"" << printable(folder)
                  << "\": not the replay folder.\n";
        return -1;
    }
    char buf[PATH_MAX];
    if (!realpath(folder.c_str(), buf)) return -1;
    return clearRegularFiles(buf);
}
