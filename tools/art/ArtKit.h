/*
 * Paints hard-edged shapes, lettering and pixel effects onto a canvas the caller owns, and
 * declares the packer that takes the finished sprites. The shape functions overwrite pixels
 * instead of blending them, so the order of calls decides what shows. Small pieces build the
 * larger ones: disc goes through ellipse, stroke goes through disc, and bannerText combines text5,
 * a recolouring pass and outlineAround. No drawing state is kept between calls, so a result
 * depends on the arguments and on what the canvas already holds.
 */
#pragma once
// Drawing and packing helpers shared by the sprite-sheet generators: shapes on
// our own pixel buffer, a blocky capital font, and a shelf packer that writes a
// sheet image with the property list the atlas loader reads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../PixelCanvas.h"

namespace art {

// The late-Roman palette every sheet draws from.
namespace pal {
constexpr Rgba outline = rgb(0x2A1E16);
constexpr Rgba black = rgb(0x141010);
constexpr Rgba white = rgb(0xF4EEE0);
constexpr Rgba marble = rgb(0xE8E0CF);
constexpr Rgba marbleShade = rgb(0xBDB3A0);
constexpr Rgba stone = rgb(0x9C8F7A);
constexpr Rgba stoneDark = rgb(0x6A5F50);
constexpr Rgba stoneDeep = rgb(0x453D33);
constexpr Rgba sand = rgb(0xD9BF8C);
constexpr Rgba sandDark = rgb(0xB89A66);
constexpr Rgba dirt = rgb(0x8C6B45);
constexpr Rgba dirtDark = rgb(0x5E4630);
constexpr Rgba terracotta = rgb(0xB5553A);
constexpr Rgba terracottaDark = rgb(0x7E3524);
constexpr Rgba ochre = rgb(0xC89B3C);
constexpr Rgba gold = rgb(0xE8B83C);
constexpr Rgba goldLight = rgb(0xFFE08A);
constexpr Rgba goldDark = rgb(0x9A6E1C);
constexpr Rgba bronze = rgb(0xB07A34);
constexpr Rgba bronzeDark = rgb(0x6E4A1E);
constexpr Rgba iron = rgb(0x868C94);
constexpr Rgba steel = rgb(0xC8CDD2);
constexpr Rgba steelDark = rgb(0x4E545C);
constexpr Rgba blood = rgb(0xA01414);
constexpr Rgba bloodDark = rgb(0x5E0A0A);
constexpr Rgba bloodLight = rgb(0xD03A2A);
constexpr Rgba purple = rgb(0x6A2A5E);
constexpr Rgba purpleLight = rgb(0x9A4A8A);
constexpr Rgba red = rgb(0xA8322A);
constexpr Rgba redLight = rgb(0xD65A3A);
constexpr Rgba olive = rgb(0x6B7A3A);
constexpr Rgba leaf = rgb(0x4E6B2E);
constexpr Rgba leafDark = rgb(0x2E4420);
constexpr Rgba leafLight = rgb(0x86A34A);
constexpr Rgba wood = rgb(0x7A5230);
constexpr Rgba woodDark = rgb(0x4A3020);
constexpr Rgba woodLight = rgb(0xA87A48);
constexpr Rgba skin = rgb(0xD09A70);
constexpr Rgba skinDark = rgb(0xA06A48);
constexpr Rgba cloth = rgb(0xE6DDC8);
constexpr Rgba clothShade = rgb(0xB8AC92);
constexpr Rgba blue = rgb(0x3A5A8A);
constexpr Rgba water = rgb(0x3E7FA0);
constexpr Rgba waterLight = rgb(0x8CC8DA);
constexpr Rgba fire = rgb(0xF08A20);
constexpr Rgba fireLight = rgb(0xFFD860);
constexpr Rgba fireDeep = rgb(0xC0401A);
constexpr Rgba green = rgb(0x3E9A3A);
} // namespace pal

inline Rgba alpha(Rgba c, uint8_t a) {
    return Rgba{c.r, c.g, c.b, a};
}
// Scales the colour channels and leaves alpha alone. The clamp lets callers pass k above 1: a
// channel of 200 at k = 1.3 gives 260 and is stored as 255 instead of wrapping to 4.
inline Rgba shade(Rgba c, float k) {
    auto f = [k](uint8_t v) { return uint8_t(std::clamp(int(std::lround(v * k)), 0, 255)); };
    return Rgba{f(c.r), f(c.g), f(c.b), c.a};
}

inline void rect(PixelCanvas& c, int x, int y, int w, int h, Rgba col) {
    c.fillRect(x, y, x + w, y + h, col);
}
// The corners are painted twice, which is harmless while the colour simply replaces what is there.
// The far sides sit at h - 1 and w - 1, so the frame stays inside the w by h box.
inline void frameRect(PixelCanvas& c, int x, int y, int w, int h, Rgba col) {
    rect(c, x, y, w, 1, col);
    rect(c, x, y + h - 1, w, 1, col);
    rect(c, x, y, 1, h, col);
    rect(c, x + w - 1, y, 1, h, col);
}
// A pixel is filled when its centre, at +0.5, lies inside the curve. Whole-number centres
// therefore fall on pixel corners: a disc at (5, 5) with radius 1 fills the 2 x 2 block from (4,
// 4) to (5, 5).
inline void ellipse(PixelCanvas& c, float cx, float cy, float rx, float ry, Rgba col) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.set(x, y, col);
        }
}
inline void disc(PixelCanvas& c, float cx, float cy, float r, Rgba col) {
    ellipse(c, cx, cy, r, r, col);
}
// The band grows inwards from r, so r is the outer radius. A width below one pixel can slip
// between pixel centres and leave gaps, which is why callers that scale the width keep it at 1 or
// more.
inline void ring(PixelCanvas& c, float cx, float cy, float r, float width, Rgba col) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d > r - width) c.set(x, y, col);
        }
}

// Even-odd scanline fill of a closed polygon.
inline void poly(PixelCanvas& c, const std::vector<std::pair<float, float>>& pts, Rgba col) {
    if (pts.size() < 3) return;
    float minY = pts[0].second, maxY = pts[0].second;
    for (auto& p : pts)
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // Each edge counts its upper end and not its lower one, so a scanline passing exactly
            // through a corner does not count that corner twice along a side. Horizontal edges
            // fail both tests, which also keeps the division below from dividing by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are taken in pairs, the left one included and the right one excluded:
        // crossings at 2.4 and 6.6 fill x = 2 to 6. Two polygons sharing an edge therefore neither
        // overlap nor leave a gap.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::lround(xs[i])); x < int(std::lround(xs[i + 1])); ++x)
                c.set(x, y, col);
    }
}

// A line with round ends, `r` pixels from its centre.
inline void stroke(PixelCanvas& c, float x0, float y0, float x1, float y1, float r, Rgba col) {
    float len = std::hypot(x1 - x0, y1 - y0);
    // Two samples per pixel of length leave no holes. The minimum of 1 keeps t from dividing by
    // zero, so a line of no length still draws a dot.
    int steps = std::max(1, int(len * 2));
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        // A tiny disc can miss all pixel centres: at radius 0.5 on a whole-number point the
        // nearest centres are 0.71 away and nothing would be drawn. Thin lines therefore set
        // single pixels.
        if (r < 0.75f)
            c.set(int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), col);
        else
            disc(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, col);
    }
}

// One-pixel outline around every opaque pixel, on the transparent side.
inline void outlineAround(PixelCanvas& c, Rgba col) {
    // Neighbours are read from a copy. Reading the canvas being written would make fresh outline
    // pixels count as part of the shape and smear the outline to the right and downwards.
    PixelCanvas copy = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Faint pixels are kept as they are, yet only neighbours with alpha above 128 attract
            // an outline, so soft glows get none. Diagonal neighbours do not count. The canvas
            // does not grow, so a shape touching its border has no outline on that side.
            if (copy.get(x, y).a > 0) continue;
            bool edge = copy.get(x - 1, y).a > 128 || copy.get(x + 1, y).a > 128 ||
                        copy.get(x, y - 1).a > 128 || copy.get(x, y + 1).a > 128;
            if (edge) c.set(x, y, col);
        }
}

// Darkens (k < 1) or lightens the opaque pixels of one side of a shape: a cheap
// light from the top-left.
inline void shadeBelow(PixelCanvas& c, int x0, int y0, int x1, int y1, float k) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba p = c.get(x, y);
            if (p.a) c.set(x, y, shade(p, k));
        }
}

// Grainy fill: the base colour with hashed light and dark specks.
inline void grain(PixelCanvas& c, int x0, int y0, int w, int h, Rgba base, float amount, uint32_t seed) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // Broad patches of about six pixels make up 60% and single-pixel specks 40%. With both
            // sources between 0 and 1, the brightness swings by half of amount each way: 0.2 gives
            // factors from 0.9 to 1.1.
            float n = tiledNoise(x / 6.0f, y / 6.0f, 4096, seed) * 0.6f + hashUnit(x, y, seed + 7) * 0.4f;
            c.set(x, y, shade(base, 1.0f + (n - 0.5f) * amount));
        }
}

// Copies `src` onto `dst` at (x, y), blending by source alpha.
inline void blit(PixelCanvas& dst, const PixelCanvas& src, int x, int y, bool mirror = false) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            // Mirroring flips only the column that is read, so the picture still lands in the same
            // box at (x, y).
            Rgba p = src.get(mirror ? src.width() - 1 - sx : sx, sy);
            if (!p.a) continue;
            if (p.a == 255)
                dst.set(x + sx, y + sy, p);
            else
                dst.blend(x + sx, y + sy, p, p.a / 255.0f);
        }
}

// A silhouette of the opaque pixels in a flat colour.
inline PixelCanvas silhouette(const PixelCanvas& src, Rgba col) {
    // Pixels with alpha of 40 or less are left out, which drops faint edges. Those kept take col
    // as it stands, whatever their own alpha was.
    PixelCanvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (src.get(x, y).a > 40) out.set(x, y, col);
    return out;
}

// ---- lettering: blocky 5 x 7 capitals, digits and a little punctuation ----
struct Glyph5 {
    char ch;
    const char* rows[7];
};
// Finds a character by linear search in a table that lives as long as the program, so the pointer
// stays valid. Lower-case letters, the space and other characters not in the table give nullptr.
inline const Glyph5* glyph5(char ch) {
    static const Glyph5 glyphs[] = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'?', {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
        {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
        {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
        {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    };
    for (const Glyph5& g : glyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

// Width of a text at a scale: 5 pixels a letter, 1 between, 3 for a space.
inline int textWidth5(const std::string& s, int scale) {
    int w = 0;
    for (char ch : s)
        w += (ch == ' ' ? 3 : 6) * scale;
    // The gap after the last letter is taken off again: "VS" at scale 5 is 2 * 30 - 5 = 55. The
    // advances must match those in text5, or centred text drifts.
    return s.empty() ? 0 : w - scale;
}

// Draws capitals at (x, y) (top-left), `scale` pixels per font pixel.
inline void text5(PixelCanvas& c, int x, int y, const std::string& s, int scale, Rgba col) {
    for (char ch : s) {
        if (ch == ' ') {
            x += 3 * scale;
            continue;
        }
        // An unknown character draws nothing but still advances by a full letter, as textWidth5
        // counts it.
        if (const Glyph5* g = glyph5(ch))
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (g->rows[gy][gx] == '#') rect(c, x + gx * scale, y + gy * scale, scale, scale, col);
        x += 6 * scale;
    }
}

// Banner lettering: gold face, darker lower half, a dark outline and drop shadow.
inline PixelCanvas bannerText(const std::string& s, int scale, Rgba face, Rgba low) {
    int pad = 3;
    // The padding leaves room for the outline on each side, and the extra 2 pixels hold the
    // shadow's offset. "VS" at scale 5 makes a canvas of 63 x 43.
    PixelCanvas c(textWidth5(s, scale) + pad * 2 + 2, 7 * scale + pad * 2 + 2);
    text5(c, pad + 2, pad + 2, s, scale, pal::black);
    text5(c, pad, pad, s, scale, face);
    // Recolours the lower three of the seven font rows. Face pixels are told from the shadow by
    // red and green alone, so a face colour must differ from pal::black in one of these.
    for (int y = pad + 4 * scale; y < pad + 7 * scale; ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y).r == face.r && c.get(x, y).g == face.g && c.get(x, y).a) c.set(x, y, low);
    // Comes last so that the outline goes round the face and shadow together.
    outlineAround(c, pal::outline);
    return c;
}

// A canvas that can sit in a map by name (maps need a default value).
struct Canvas : PixelCanvas {
    Canvas() : PixelCanvas(1, 1) {}
    // Left implicit so that a PixelCanvas returned by a drawing function can be assigned straight
    // to a map entry.
    Canvas(const PixelCanvas& p) : PixelCanvas(p) {}
};

// ---- packing ----
struct Sprite {
    std::string name; // the key in the list, with its extension
    PixelCanvas img{1, 1};
    int trimX = 0, trimY = 0;     // where the picture sits inside its untrimmed frame
    int sourceW = 0, sourceH = 0; // untrimmed frame size; 0 means the picture's own size
};

// Shelf packing, tallest first (names break ties so the layout never varies).
// Writes "<path>.png" and "<path>.plist"; false when the sheet does not fit.
bool writeSheet(const std::string& path, std::vector<Sprite>& sprites, int sheetW, int maxH = 2048);

} // namespace art
