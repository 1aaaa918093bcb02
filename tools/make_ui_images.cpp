// Draws the interface images: the battle/school vignette, the window icon,
// the title logo and the window background texture.
// Usage: make_ui_images <output folder> [desktop icon folder]
// With the second folder it also writes the desktop's icons, the window icon
// at every size a desktop asks for, as velmor-<size>.png.
#include "PixelCanvas.h"
#include "PixelFont.h"

#include <allegro5/allegro_image.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The game's colours: dusk reds, bronze, gold and sand.
const Rgba Ink = rgb(0x140606);
const Rgba BloodDark = rgb(0x3d0c0c);
const Rgba Blood = rgb(0x6b1a1a);
const Rgba Crimson = rgb(0x9a2a22);
const Rgba BronzeDark = rgb(0x6e4220);
const Rgba Bronze = rgb(0xa8692e);
const Rgba Gold = rgb(0xe0b040);
const Rgba GoldLight = rgb(0xf6dc7a);
const Rgba Sand = rgb(0xe2cc94);
const Rgba SandDark = rgb(0x9c8458);
const Rgba Steel = rgb(0xd4d4cc);
const Rgba SteelDark = rgb(0x7c7c84);
const Rgba Leather = rgb(0x4a2c18);

// Black whose alpha rises from a clear centre to dark edges; black keeps it
// right whether the loader premultiplies or not.
PixelCanvas makeVignette() {
    const int w = 640, h = 360;
    PixelCanvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float nx = (x + 0.5f - w / 2.0f) / (w / 2.0f);
            float ny = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float e = std::sqrt(nx * nx + ny * ny);
            float t = std::clamp((e - 0.55f) / (1.40f - 0.55f), 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            c.set(x, y, Rgba{0, 0, 0, uint8_t(std::lround(225 * t))});
        }
    return c;
}

// A sword from the top-left corner to the bottom-right (mirrored when
// `mirror`), with a one-pixel dark outline so it reads on the red disc.
void drawSword(PixelCanvas& c, bool mirror) {
    struct P {
        int x, y;
        Rgba col;
    };
    std::vector<P> px;
    for (int i = 5; i <= 19; ++i) {
        px.push_back({i, i, Steel});
        px.push_back({i + 1, i, i < 7 ? Steel : SteelDark});
    }
    px.push_back({4, 4, Steel});
    for (int k = -3; k <= 3; ++k)
        px.push_back({20 + k, 20 - k, k == 0 ? GoldLight : Gold});
    for (int k = -3; k <= 2; ++k)
        px.push_back({21 + k, 20 - k, BronzeDark});
    px.push_back({22, 22, Leather});
    px.push_back({23, 23, Leather});
    px.push_back({22, 23, Leather});
    px.push_back({24, 24, GoldLight});
    px.push_back({25, 24, Gold});
    px.push_back({24, 25, Gold});
    px.push_back({25, 25, BronzeDark});
    auto X = [mirror](int x) { return mirror ? 31 - x : x; };
    for (const P& p : px)
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                c.set(X(p.x + ox), p.y + oy, Ink);
    for (const P& p : px)
        c.set(X(p.x), p.y, p.col);
}

PixelCanvas makeIcon() {
    PixelCanvas c(32, 32);
    c.fillCircle(16, 16, 16, Ink);
    c.fillCircle(16, 16, 15, Bronze);
    c.fillCircle(16, 16, 14, BronzeDark);
    c.fillCircle(16, 16, 13, BloodDark);
    // A warm light from the top-left on the disc.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x + 0.5f - 12, dy = y + 0.5f - 11;
            Rgba p = c.get(x, y);
            if (p.r == BloodDark.r && p.g == BloodDark.g && dx * dx + dy * dy < 60) c.set(x, y, Blood);
        }
    drawSword(c, false);
    drawSword(c, true);
    // A gold boss where the blades cross.
    c.fillCircle(16, 16, 2.5f, Ink);
    c.fillCircle(16, 16, 1.6f, Gold);
    c.set(15, 15, GoldLight);
    return c;
}

// The pixel-art icon at another size: each pixel made `up` x `up`, then each
// `down` x `down` block averaged (weighted by its cover, so the clear corner
// does not darken the rim): 32 x 3 / 2 gives 48 with every edge as soft as
// the half-size one.
PixelCanvas resized(const PixelCanvas& src, int up, int down) {
    const int w = src.width() * up / down, h = src.height() * up / down;
    PixelCanvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int by = 0; by < down; ++by)
                for (int bx = 0; bx < down; ++bx) {
                    const Rgba p = src.get((x * down + bx) / up, (y * down + by) / up);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            if (a <= 0) continue;
            auto channel = [a](float v) { return uint8_t(std::lround(v / a)); };
            out.set(x, y, Rgba{channel(r), channel(g), channel(b), uint8_t(std::lround(a / (down * down)))});
        }
    return out;
}

// Grows an ink mask by Chebyshev distance; returns each pixel's distance to
// the nearest ink pixel, up to `maxDist` (larger means farther).
std::vector<int> distanceTo(const std::vector<bool>& ink, int w, int h, int maxDist) {
    std::vector<int> d(ink.size(), maxDist + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ink[size_t(y) * w + x]) continue;
            for (int oy = -maxDist; oy <= maxDist; ++oy)
                for (int ox = -maxDist; ox <= maxDist; ++ox) {
                    int px = x + ox, py = y + oy;
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    int dist = std::max(std::abs(ox), std::abs(oy));
                    int& cur = d[size_t(py) * w + px];
                    cur = std::min(cur, dist);
                }
        }
    return d;
}

PixelCanvas makeLogo() {
    const int w = 400, h = 160;
    PixelCanvas c(w, h);
    const std::string title = "VELMOR";
    const std::string subtitle = "A Pageant of Blood and Coin";

    // Title: each glyph pixel is a chiselled 10 x 10 block (5 x 5 at the
    // half size the menu draws it), lit from above.
    const int S = 10;
    const int tx = (w - pixelfont::textWidth(title) * S) / 2, ty = 14;
    std::vector<bool> titleInk(size_t(w) * h, false);
    std::vector<bool> cell(size_t(pixelfont::textWidth(title)) * pixelfont::GlyphH, false);
    const int cw = pixelfont::textWidth(title);
    pixelfont::forEachPixel(title, [&](int gx, int gy) { cell[size_t(gy) * cw + gx] = true; });
    auto inked = [&](int gx, int gy) {
        return gx >= 0 && gy >= 0 && gx < cw && gy < pixelfont::GlyphH && cell[size_t(gy) * cw + gx];
    };
    const Rgba bands[7] = {GoldLight, Gold, Gold, rgb(0xc88a34), Bronze, Bronze, BronzeDark};

    // Subtitle: 2 x 2 blocks.
    const int s = 2;
    const int sx = (w - pixelfont::textWidth(subtitle) * s) / 2, sy = 114;
    std::vector<bool> subInk(size_t(w) * h, false);
    pixelfont::forEachPixel(subtitle, [&](int gx, int gy) {
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                subInk[size_t(sy + gy * s + y) * w + sx + gx * s + x] = true;
    });

    // The rule between them: a gold bar with a diamond at its middle.
    const int ry = 100;
    std::vector<bool> ruleInk(size_t(w) * h, false);
    auto rule = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h) ruleInk[size_t(y) * w + x] = true;
    };
    for (int x = 70; x < w - 70; ++x)
        for (int y = ry - 1; y <= ry; ++y)
            rule(x, y);
    for (int k = 0; k <= 7; ++k)
        for (int x = w / 2 - (7 - k); x < w / 2 + (7 - k); ++x)
            rule(x, ry - k), rule(x, ry + k - 1);
    for (int side : {-1, 1})
        for (int y = -2; y <= 1; ++y)
            for (int x = -2; x <= 1; ++x)
                rule(w / 2 + side * 140 + x, ry + y);

    pixelfont::forEachPixel(title, [&](int gx, int gy) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                titleInk[size_t(ty + gy * S + y) * w + tx + gx * S + x] = true;
    });

    std::vector<bool> all(size_t(w) * h);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = titleInk[i] || subInk[i] || ruleInk[i];

    // Drop shadow, then a two-step outline (dark red, then near black).
    const int shadow = 4;
    std::vector<int> dist = distanceTo(all, w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int px = x - shadow, py = y - shadow;
            if (px >= 0 && py >= 0 && dist[size_t(py) * w + px] <= 4) c.set(x, y, Rgba{10, 2, 2, 150});
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int d = dist[size_t(y) * w + x];
            bool big = false;
            for (int oy = -4; oy <= 4 && !big; ++oy)
                for (int ox = -4; ox <= 4 && !big; ++ox) {
                    int px = x + ox, py = y + oy;
                    if (px >= 0 && py >= 0 && px < w && py < h && titleInk[size_t(py) * w + px]) big = true;
                }
            if (d == 0) continue;
            if (big ? d <= 2 : d <= 1)
                c.set(x, y, Blood);
            else if (d <= (big ? 4 : 2))
                c.set(x, y, Ink);
        }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * w + x;
            if (titleInk[i]) {
                int gx = (x - tx) / S, gy = (y - ty) / S, bx = (x - tx) % S, by = (y - ty) % S;
                Rgba col = bands[std::min(gy, 6)];
                if (by < 2 && !inked(gx, gy - 1))
                    col = mix(col, rgb(0xfff4c0), 0.6f);
                else if (bx < 2 && !inked(gx - 1, gy))
                    col = mix(col, GoldLight, 0.35f);
                else if (by >= S - 2 && !inked(gx, gy + 1))
                    col = mix(col, BloodDark, 0.45f);
                else if (bx >= S - 2 && !inked(gx + 1, gy))
                    col = mix(col, BronzeDark, 0.5f);
                c.set(x, y, col);
            } else if (subInk[i]) {
                c.set(x, y, (y - sy) < 6 ? Sand : mix(Sand, SandDark, 0.5f));
            } else if (ruleInk[i]) {
                c.set(x, y, y < ry ? Gold : Bronze);
            }
        }
    return c;
}

// Dark weathered parchment over stone; the noise wraps every 64 pixels, so
// the texture tiles.
PixelCanvas makeWindowBackground() {
    const int n = 64;
    PixelCanvas c(n, n);
    const Rgba shades[5] = {rgb(0x1a1310), rgb(0x231a15), rgb(0x2c211a), rgb(0x362920), rgb(0x413126)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0.55f * tiledNoise(x / 16.0f, y / 16.0f, 4, 11) +
                      0.30f * tiledNoise(x / 8.0f, y / 8.0f, 8, 23) +
                      0.15f * tiledNoise(x / 4.0f, y / 4.0f, 16, 37);
            v = std::clamp((v - 0.25f) / 0.5f, 0.0f, 0.999f);
            float level = v * 4.0f;
            int idx = int(level);
            if (level - idx > bayer4(x, y)) ++idx;
            idx = std::min(idx, 4);
            // Scattered fibres and pits.
            uint32_t hsh = hash3(x, y, 97);
            if ((hsh & 63) == 0)
                idx = std::max(idx - 2, 0);
            else if ((hsh & 127) == 1)
                idx = std::min(idx + 1, 4);
            c.set(x, y, shades[idx]);
        }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_ui_images <output folder> [desktop icon folder]\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_ui_images: cannot start Allegro and its image add-on\n");
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Out {
        const char* name;
        PixelCanvas image;
    };
    const Out outs[] = {{"vignette.png", makeVignette()},
                        {"icon-32.png", makeIcon()},
                        {"logo.png", makeLogo()},
                        {"window_bg.png", makeWindowBackground()}};
    for (const Out& o : outs)
        if (!o.image.save(dir + o.name)) {
            std::fprintf(stderr, "make_ui_images: cannot write %s%s\n", dir.c_str(), o.name);
            return 1;
        }
    if (argc == 3) {
        struct Size {
            int pixels, up, down;
        };
        const PixelCanvas icon = makeIcon();
        for (const Size& z : {Size{16, 1, 2}, Size{32, 1, 1}, Size{48, 3, 2}, Size{64, 2, 1}, Size{128, 4, 1},
                              Size{256, 8, 1}}) {
            const std::string name = std::string(argv[2]) + "/velmor-" + std::to_string(z.pixels) + ".png";
            if (!resized(icon, z.up, z.down).save(name)) {
                std::fprintf(stderr, "make_ui_images: cannot write %s\n", name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
