/*
 * Packs a list of sprites into one PNG sheet and writes a plist that tells where each sprite lies
 * on it. Positions are worked out first and checked against the size limits, so a list that does
 * not fit leaves no files behind. The image is saved next and the plist last. Sorting is done on
 * index lists, which lets packing order and plist order differ while both refer to the same
 * sprites.
 */
#include "ArtKit.h"

#include <cstdio>
#include <iostream>
#include <numeric>

namespace art {

namespace {
constexpr int PAD = 2; // transparent gap around every sprite, so filtering never bleeds
}

// Takes the path without an extension and leaves the sprites in their order. Each failure it
// detects prints a message and returns false.
bool writeSheet(const std::string& path, std::vector<Sprite>& sprites, int sheetW, int maxH) {
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so sprites of similar height share a shelf and little space is lost above the
    // short ones. Names break ties, which keeps the layout independent of the order of the input
    // when names differ.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].img.height() != sprites[b].img.height())
            return sprites[a].img.height() > sprites[b].img.height();
        return sprites[a].name < sprites[b].name;
    });
    // Indexed like sprites, not like order, so the copy and the plist can look positions up
    // directly.
    std::vector<std::pair<int, int>> at(sprites.size());
    int x = 0, y = 0, shelfH = 0;
    for (size_t i : order) {
        const PixelCanvas& img = sprites[i].img;
        // Without this check an oversized sprite would be placed past the right edge even on a
        // fresh shelf. The gap counts too: a 1024 sheet takes at most 1022 pixels.
        if (img.width() + PAD > sheetW) {
            std::cerr << "sprite " << sprites[i].name << " is wider than its sheet\n";
            return false;
        }
        // With a 100 wide sheet and sprites 40 wide, two take 84 columns; a third would need 126,
        // so it opens a new shelf.
        if (x + img.width() + PAD > sheetW) {
            y += shelfH;
            x = 0;
            shelfH = 0;
        }
        at[i] = {x, y};
        x += img.width() + PAD;
        shelfH = std::max(shelfH, img.height() + PAD);
    }
    // The last shelf was never added to y, so its height is added here.
    int height = y + shelfH;
    if (height > maxH) {
        std::cerr << path << ": sheet needs " << height << " rows, more than " << maxH << "\n";
        return false;
    }
    // An empty list gives height 0; one row is kept so there is still a bitmap to save.
    PixelCanvas sheet(sheetW, std::max(1, height));
    // Straight copy rather than blending: the packed pixels must keep their exact alpha.
    for (size_t i = 0; i < sprites.size(); ++i)
        for (int sy = 0; sy < sprites[i].img.height(); ++sy)
            for (int sx = 0; sx < sprites[i].img.width(); ++sx)
                sheet.set(at[i].first + sx, at[i].second + sy, sprites[i].img.get(sx, sy));
    if (!sheet.save(path + ".png")) {
        std::cerr << "could not write " << path << ".png\n";
        return false;
    }

    std::FILE* f = std::fopen((path + ".plist").c_str(), "w");
    if (!f) {
        std::cerr << "could not write " << path << ".plist\n";
        return false;
    }
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n    <dict>\n");
    std::fprintf(f, "        <key>frames</key>\n        <dict>\n");
    std::vector<size_t> byName(sprites.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(),
                     [&](size_t a, size_t b) { return sprites[a].name < sprites[b].name; });
    for (size_t i : byName) {
        const Sprite& s = sprites[i];
        int w = s.img.width(), h = s.img.height();
        // A source size of 0 means the sprite was not trimmed, so its own size is written.
        int sw = s.sourceW ? s.sourceW : w, sh = s.sourceH ? s.sourceH : h;
        std::fprintf(f, "            <key>%s</key>\n            <dict>\n", s.name.c_str());
        std::fprintf(f,
                     "                <key>frame</key>\n                <string>{{%d,%d},{%d,%d}}</string>\n",
                     at[i].first, at[i].second, w, h);
        std::fprintf(f, "                <key>offset</key>\n                <string>{0,0}</string>\n");
        std::fprintf(f, "                <key>rotated</key>\n                <false/>\n");
        std::fprintf(f,
                     "                <key>sourceColorRect</key>\n                "
                     "<string>{{%d,%d},{%d,%d}}</string>\n",
                     s.trimX, s.trimY, w, h);
        std::fprintf(f, "                <key>sourceSize</key>\n                <string>{%d,%d}</string>\n",
                     sw, sh);
        std::fprintf(f, "            </dict>\n");
    }
    std::fprintf(f, "        </dict>\n        <key>metadata</key>\n        <dict>\n");
    std::fprintf(f, "            <key>format</key>\n            <integer>2</integer>\n");
    std::fprintf(f, "            <key>size</key>\n            <string>{%d,%d}</string>\n", sheetW, height);
    std::fprintf(f, "        </dict>\n    </dict>\n</plist>\n");
    std::fclose(f);
    return true;
}

} // namespace art
