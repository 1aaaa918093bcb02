// The members of Utility that reach the game's shared globals (the user and
// replay folders, the main font). They sit apart from the plain helpers so
// those link into tools and tests without the rest of the game.
#include <allegro5/allegro_font.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>

#include "core/Utility.h"
#include "app/init.h"
#include "platform/Spawn.h"

namespace {
// Control characters never reach the console as they stand.
std::string printable(const std::string& s) {
    return printableText(s, 200);
}
} // namespace

void Utility::drawOutlinedText(const std::string& text, float x, float y, int flags, ALLEGRO_COLOR colour) {
    drawOutlinedTextFont(mainFont(), text, x, y, flags, colour);
}

void Utility::outlinedTextColumns(const std::string& text, float x, int flags, int& x1, int& x2) {
    ALLEGRO_FONT* font = mainFont();
    if (!font || text.empty()) {
        x1 = x2 = static_cast<int>(x);
        return;
    }
    // Where the text starts as al_draw_text places it, then its ink from there.
    const float width = static_cast<float>(al_get_text_width(font, text.c_str()));
    float left = x;
    if (flags & ALLEGRO_ALIGN_CENTRE)
        left = x - width / 2.0f;
    else if (flags & ALLEGRO_ALIGN_RIGHT)
        left = x - width;
    int bx = 0, by = 0, bw = 0, bh = 0;
    al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
    const float inkLeft = left + static_cast<float>(std::min(bx, 0));
    const float inkRight = left + static_cast<float>(std::max(bx + bw, static_cast<int>(width)));
    x1 = static_cast<int>(std::floor(inkLeft)) - 2;
    x2 = static_cast<int>(std::ceil(inkRight)) + 2;
}

bool Utility::shellStart(const std::string& target) {
    // Folders of the user folder, and the soundtrack folder of the game folder.
    if (!isOpenableTarget(target, USER_DATA_PATH) &&
        !(!SoundtrackPath.empty() && isOpenableTarget(target, SoundtrackPath))) {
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
    // A replay folder that is a link could point anywhere: it is never cleared.
    for (const std::string& path : {folder, ReplayPath}) {
        std::string bare = path;
        while (bare.size() > 1 && bare.back() == '/')
            bare.pop_back();
        struct stat st {};
        if (!bare.empty() && lstat(bare.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            std::cout << "Utility::clearDirectoryW() - refused to clear \"" << printable(folder)
                      << "\": the replay folder is a symbolic link.\n";
            return -1;
        }
    }
    if (!isReplayFolder(folder, ReplayPath)) {
        std::cout << "Utility::clearDirectoryW() - refused to clear \"" << printable(folder)
                  << "\": not the replay folder.\n";
        return -1;
    }
    char buf[PATH_MAX];
    if (!realpath(folder.c_str(), buf)) return -1;
    return clearRegularFiles(buf);
}
