// The map of championship games: a coast of four provinces round the
// capital, a river from the northern hills to the sea, and the roads from the
// capital to the towns where the championships are held.
#include <algorithm>
#include <array>
#include <cmath>

#include "Sheets.h"

namespace art {

namespace {

struct Point {
    float x, y;
};

// The towns under the map's places, as the map form lays the places out
// (its picture's top-left at the form's 90, 55; a place is 15 pixels square).
constexpr std::array<Point, 11> towns = {{
    {47, 182},  // place 1
    {107, 132}, // place 2
    {67, 72},   // place 3
    {167, 192}, // place 4
    {187, 102}, // place 5
    {247, 52},  // place 6
    {267, 152}, // place 7
    {327, 202}, // place 8
    {337, 102}, // place 9
    {397, 212}, // place 13, the Grand Championship
    {237, 112}, // place 14, in the capital
}};
constexpr Point capital = towns[10];

// The roads: from the capital out, town by town (indices into towns).
constexpr int roads[][2] = {{10, 1}, {1, 0}, {1, 2}, {10, 4}, {4, 3}, {10, 5},
                            {10, 8}, {10, 6}, {6, 7}, {7, 9}, {8, 9}};

// The provinces and the colour of their ground.
struct Province {
    Point seat;
    Rgba ground;
};
const Province provinces[] = {
    {{70, 130}, rgb(0x5E7A36)},  // the western forests
    {{170, 200}, rgb(0xC2A86A)}, // the southern fields
    {{290, 45}, rgb(0x9A8462)},  // the northern hills
    {{350, 170}, rgb(0x88A052)}, // the eastern coast
};

float noise(float x, float y, uint32_t seed) {
    return tiledNoise(x, y, 4096, seed);
}

int provinceAt(float x, float y) {
    // Wavy borders: each distance is bent by a little noise.
    int best = 0;
    float bestD = 1e9f;
    for (int i = 0; i < 4; ++i) {
        const float dx = x - provinces[i].seat.x, dy = y - provinces[i].seat.y;
        const float d = std::sqrt(dx * dx + dy * dy) + noise(x / 14.0f, y / 14.0f, 31 + i) * 40.0f;
        if (d < bestD) bestD = d, best = i;
    }
    return best;
}

// The coast runs down the east side and bends west along the foot of the map.
bool isLand(float x, float y, int w, int h) {
    const float east = w - 40 + (noise(0.5f, y / 18.0f, 7) - 0.5f) * 36.0f;
    const float south = h - 8 + (noise(x / 16.0f, 0.5f, 9) - 0.5f) * 14.0f - std::max(0.0f, x - 300) * 0.12f;
    return x < east && y < south;
}

// A point of a gentle curve from a to b, bowed sideways by `bow`.
Point along(Point a, Point b, float t, float bow) {
    const float nx = -(b.y - a.y), ny = b.x - a.x;
    const float len = std::max(1.0f, std::sqrt(nx * nx + ny * ny));
    const float k = 4.0f * t * (1.0f - t) * bow;
    return {a.x + (b.x - a.x) * t + nx / len * k, a.y + (b.y - a.y) * t + ny / len * k};
}

void road(PixelCanvas& c, Point a, Point b, float bow) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(2, int(len * 1.5f));
    for (int i = 0; i <= steps; ++i) {
        const Point p = along(a, b, float(i) / steps, bow);
        // Dashed: three pixels of road, one of ground.
        if ((i / 3) % 4 == 3) continue;
        c.set(int(p.x), int(p.y) + 1, pal::sandDark);
        c.set(int(p.x), int(p.y), pal::dirtDark);
    }
}

void hill(PixelCanvas& c, float x, float y, float s) {
    poly(c, {{x - 6 * s, y}, {x, y - 7 * s}, {x + 6 * s, y}}, pal::stoneDark);
    poly(c, {{x - 4 * s, y}, {x, y - 7 * s}, {x + 1 * s, y}}, pal::stone);
    poly(c, {{x - 1.5f * s, y - 5 * s}, {x, y - 7 * s}, {x + 1.5f * s, y - 5 * s}}, pal::white);
}

void tree(PixelCanvas& c, float x, float y) {
    disc(c, x, y, 2.2f, pal::leafDark);
    disc(c, x - 0.6f, y - 0.6f, 1.2f, pal::leaf);
    c.set(int(x), int(y + 2), pal::woodDark);
}

void town(PixelCanvas& c, Point p) {
    disc(c, p.x, p.y, 9.5f, alpha(pal::outline, 255));
    disc(c, p.x, p.y, 8.5f, pal::sand);
    for (int i = 0; i < 5; ++i) {
        const float a = i * 1.2566f + 0.4f;
        const float hx = p.x + std::cos(a) * 5.5f, hy = p.y + std::sin(a) * 5.5f;
        rect(c, int(hx) - 1, int(hy) - 1, 3, 2, pal::terracotta);
        rect(c, int(hx) - 1, int(hy) + 1, 3, 1, pal::marbleShade);
    }
}

void capitalCity(PixelCanvas& c, Point p) {
    disc(c, p.x, p.y, 19.5f, pal::outline);
    disc(c, p.x, p.y, 18.5f, pal::stone);
    disc(c, p.x, p.y, 16.5f, pal::marble);
    // Roofs in rings, the great arena in the middle.
    for (int ringNo = 0; ringNo < 2; ++ringNo)
        for (int i = 0; i < 12; ++i) {
            const float a = i * 0.5236f + ringNo * 0.26f;
            const float r = 13.0f - ringNo * 3.5f;
            rect(c, int(p.x + std::cos(a) * r) - 1, int(p.y + std::sin(a) * r) - 1, 3, 2,
                 ringNo ? pal::terracottaDark : pal::terracotta);
        }
    ellipse(c, p.x, p.y, 7.5f, 6.0f, pal::marbleShade);
    ellipse(c, p.x, p.y, 5.0f, 3.8f, pal::sand);
    // Towers on the wall.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.7854f;
        disc(c, p.x + std::cos(a) * 18.0f, p.y + std::sin(a) * 18.0f, 1.6f, pal::stoneDark);
    }
}

void compass(PixelCanvas& c, float x, float y) {
    ring(c, x, y, 9, 1, pal::goldDark);
    poly(c, {{x, y - 13}, {x + 2.5f, y}, {x - 2.5f, y}}, pal::gold);
    poly(c, {{x, y + 13}, {x + 2.5f, y}, {x - 2.5f, y}}, pal::goldDark);
    poly(c, {{x - 13, y}, {x, y - 2.5f}, {x, y + 2.5f}}, pal::goldDark);
    poly(c, {{x + 13, y}, {x, y - 2.5f}, {x, y + 2.5f}}, pal::goldDark);
    text5(c, int(x) - 2, int(y) - 21, "N", 1, pal::goldLight);
}

} // namespace

PixelCanvas gamesMap(int w, int h) {
    PixelCanvas c(w, h);
    std::vector<int> region(static_cast<std::size_t>(w * h), -1);
    // Ground and sea.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = noise(x / 5.0f, y / 5.0f, 3) * 0.6f + hashUnit(x, y, 5) * 0.4f;
            if (!isLand(float(x), float(y), w, h)) {
                const bool shallow = isLand(x - 6.0f, float(y), w, h) || isLand(float(x), y - 6.0f, w, h);
                const Rgba sea = shallow ? shade(pal::water, 1.15f) : pal::water;
                c.set(x, y, shade(sea, 1.0f + (n - 0.5f) * 0.18f));
                if (hashUnit(x, y, 11) > 0.985f) c.set(x, y, pal::waterLight);
                continue;
            }
            const int p = provinceAt(float(x), float(y));
            region[static_cast<std::size_t>(y * w + x)] = p;
            c.set(x, y, shade(provinces[p].ground, 1.0f + (n - 0.5f) * 0.22f));
        }
    // The beach, and the dotted borders of the provinces.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int p = region[static_cast<std::size_t>(y * w + x)];
            if (p < 0) continue;
            const int right = x + 1 < w ? region[static_cast<std::size_t>(y * w + x + 1)] : p;
            const int below = y + 1 < h ? region[static_cast<std::size_t>((y + 1) * w + x)] : p;
            const int left = x > 0 ? region[static_cast<std::size_t>(y * w + x - 1)] : p;
            const int above = y > 0 ? region[static_cast<std::size_t>((y - 1) * w + x)] : p;
            if (right < 0 || below < 0 || left < 0 || above < 0)
                c.set(x, y, pal::sand);
            else if ((right != p || below != p) && (x + y) % 3 != 0)
                c.set(x, y, pal::bronzeDark);
        }
    // What grows and stands in each province, kept off the towns and the capital.
    auto clearOfTowns = [](float x, float y, float margin) {
        return std::none_of(towns.begin(), towns.end(), [&](const Point& t) {
            return std::hypot(x - t.x, y - t.y) < (&t == &towns[10] ? 24.0f : 13.0f) + margin;
        });
    };
    for (int y = 6; y < h - 6; y += 7)
        for (int x = 6; x < w - 6; x += 7) {
            const float jx = x + hashUnit(x, y, 21) * 5.0f, jy = y + hashUnit(x, y, 22) * 5.0f;
            const int p = region[static_cast<std::size_t>(int(jy) * w + int(jx))];
            if (p < 0 || !clearOfTowns(jx, jy, 6.0f) || hashUnit(x, y, 23) > 0.55f) continue;
            if (p == 0) tree(c, jx, jy);
            if (p == 2 && hashUnit(x, y, 24) < 0.5f) hill(c, jx, jy + 3, 0.9f + hashUnit(x, y, 25) * 0.5f);
            if (p == 1 && hashUnit(x, y, 26) < 0.5f) stroke(c, jx - 2, jy, jx + 2, jy, 0.5f, pal::ochre);
        }
    // The river: from the northern hills past the capital to the sea.
    const Point river[] = {{300, 0}, {292, 40}, {305, 80}, {290, 120}, {300, 160}, {340, 175}, {380, 180},
                           {w - 10.0f, 190}};
    for (std::size_t i = 0; i + 1 < std::size(river); ++i)
        for (int k = 0; k <= 20; ++k) {
            const Point q = along(river[i], river[i + 1], k / 20.0f, (i % 2 ? 6.0f : -6.0f));
            disc(c, q.x, q.y, 1.6f, pal::water);
            c.set(int(q.x), int(q.y) - 1, pal::waterLight);
        }
    for (const auto& r : roads)
        road(c, towns[std::size_t(r[0])], towns[std::size_t(r[1])], (r[0] + r[1]) % 2 ? 8.0f : -8.0f);
    for (std::size_t i = 0; i + 1 < towns.size(); ++i)
        town(c, towns[i]);
    capitalCity(c, capital);
    text5(c, int(capital.x) - textWidth5("CAPITAL", 1) / 2, int(capital.y) + 22, "CAPITAL", 1, pal::outline);
    compass(c, w - 22.0f, 28.0f);
    frameRect(c, 0, 0, w, h, pal::woodDark);
    frameRect(c, 1, 1, w - 2, h - 2, pal::woodLight);
    return c;
}

} // namespace art
