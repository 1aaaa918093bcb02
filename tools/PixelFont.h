#pragma once
// The lettering of the title art: 5-pixel-wide glyphs, 7 rows above the
// baseline and 2 below for descenders. Only the letters the art spells are
// drawn; asking for any other is an error, so nothing goes missing silently.
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace pixelfont {

constexpr int GlyphW = 5;
constexpr int GlyphH = 9;
using Glyph = std::array<const char*, GlyphH>;

inline const Glyph& glyph(char c) {
    static const std::map<char, Glyph> glyphs = {
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....", "....."}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####.", ".....", "....."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####", ".....", "....."}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####", ".....", "....."}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", ".....", "....."}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#....", ".....", "....."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", ".....", "....."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#..", ".....", "....."}},
        {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
        {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", ".....", "....."}},
        {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", ".....", "....."}},
        {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#...", ".....", "....."}},
        {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
        {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
        {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
        {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
        {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
        {'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##.", ".....", "....."}},
    };
    auto it = glyphs.find(c);
    if (it == glyphs.end()) throw std::runtime_error(std::string("no pixel glyph for '") + c + "'");
    return it->second;
}

// Width in glyph pixels, with one pixel between letters; a blank is 3 wide.
inline int textWidth(const std::string& s) {
    int w = 0;
    for (char c : s)
        w += (c == ' ' ? 3 : GlyphW) + 1;
    return s.empty() ? 0 : w - 1;
}

// Calls plot(gx, gy) for every inked glyph pixel of the text, in glyph-pixel
// coordinates from the text's top-left corner.
template <class Plot> void forEachPixel(const std::string& s, Plot plot) {
    int x = 0;
    for (char c : s) {
        const Glyph& g = glyph(c);
        if (c != ' ')
            for (int gy = 0; gy < GlyphH; ++gy)
                for (int gx = 0; gx < GlyphW; ++gx)
                    if (g[gy][gx] == '#') plot(x + gx, gy);
        x += (c == ' ' ? 3 : GlyphW) + 1;
    }
}

} // namespace pixelfont
