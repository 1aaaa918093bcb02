// Draws the frames of the main menu's background loop: an arena at dusk, its
// torches flickering, dust blowing across the sand, the view swaying gently.
// Every moving thing repeats exactly every LoopSeconds, so the menu can jump
// back to the start without a visible cut. The build turns the frames into
// the Ogg Theora video with ffmpeg.
// Usage: make_menu_video <frames folder> <frames per second> <seconds>
#include "PixelCanvas.h"

#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int W = 640, H = 360;
constexpr float LoopSeconds = 13.0f;
constexpr float TwoPi = 6.28318530718f;
constexpr int HorizonY = 292;

// A wave that repeats `cycles` whole times per loop.
float wave(float t, int cycles, float phase = 0) {
    return std::sin(TwoPi * cycles * t / LoopSeconds + phase);
}

const Rgba SkyBands[] = {rgb(0x140d1c), rgb(0x1e1226), rgb(0x2b1630), rgb(0x3d1a30), rgb(0x56202e),
                         rgb(0x74292a), rgb(0x943a28), rgb(0xb4552c), rgb(0xcc7436)};
constexpr int SkyBandCount = sizeof(SkyBands) / sizeof(SkyBands[0]);
const Rgba Silhouette = rgb(0x120a0e);
const Rgba SilhouetteLit = rgb(0x2a1418);
const Rgba ArchGlow = rgb(0x5a2414);
const Rgba SandNear = rgb(0x4a3424);
const Rgba SandFar = rgb(0x2a1c18);

// Sky with the low sun; drawn once, every frame starts from a copy.
PixelCanvas makeSky() {
    PixelCanvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float level = std::clamp(y / float(HorizonY) * (SkyBandCount - 1), 0.0f, SkyBandCount - 1.001f);
            int i = int(level);
            if (level - i > bayer4(x, y) && i + 1 < SkyBandCount) ++i;
            c.set(x, y, SkyBands[i]);
        }
    // A dim sun sinking behind the arena, with a halo in two rings.
    const float sx = 468, sy = 124;
    for (int y = 50; y < HorizonY; ++y)
        for (int x = 380; x < 560; ++x) {
            float d = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
            if (d < 20)
                c.set(x, y, rgb(0xf0b050));
            else if (d < 23)
                c.set(x, y, rgb(0xe09040));
            else if (d < 60 && bayer4(x, y) < (60 - d) / 60 * 0.8f)
                c.set(x, y, rgb(0xd87a3a));
        }
    return c;
}

// Clouds: streaks of tiled noise that sway a few pixels to and fro.
void drawClouds(PixelCanvas& c, float t) {
    const float sway = 10 * wave(t, 1);
    for (int y = 20; y < 200; ++y)
        for (int x = 0; x < W; ++x) {
            float n = tiledNoise((x + sway) / 48.0f, y / 10.0f, 40, 5) * 0.7f +
                      tiledNoise((x + sway) / 16.0f, y / 5.0f, 80, 9) * 0.3f;
            float band = 1.0f - std::abs(y - 110) / 90.0f;
            float v = n * band;
            if (v > 0.52f) {
                Rgba under = c.get(x, y);
                c.set(x, y, mix(under, v > 0.6f ? rgb(0x6a2c34) : rgb(0x4a2032), 0.55f));
            }
        }
}

struct Torch {
    int x, y;
    float phase;
};

// The arena's outer wall: three arcades and an attic storey, its top curving
// away at both ends. `pan` shifts it sideways for the sway of the view.
void drawArena(PixelCanvas& c, int pan, float t) {
    const int cx = 320 + pan, half = 300;
    for (int x = cx - half; x < cx + half; ++x) {
        float u = (x - cx) / float(half);
        int top = 128 + int(34 * u * u);
        for (int y = top; y < HorizonY + 2; ++y)
            c.set(x, y, Silhouette);
        // The sunset catches the wall's top edge.
        c.set(x, top, SilhouetteLit);
        c.set(x, top + 1, SilhouetteLit);
        // Cornices between the storeys.
        for (int storey = 1; storey <= 3; ++storey) {
            int cy = top + storey * (HorizonY - top) / 4;
            c.set(x, cy, SilhouetteLit);
        }
    }
    // Arches: lit from inside on the ground storey, dusky sky behind above.
    const int spacing = 30;
    for (int ax = cx - half + 14; ax < cx + half - 20; ax += spacing) {
        float u = (ax + 8 - cx) / float(half);
        int top = 128 + int(34 * u * u);
        int storeyH = (HorizonY - top) / 4;
        for (int storey = 1; storey <= 3; ++storey) {
            int y0 = top + storey * storeyH + 4, y1 = top + (storey + 1) * storeyH - 1;
            int aw = std::max(6, int(14 * (1.0f - 0.45f * u * u)));
            Rgba col = storey == 3 ? ArchGlow : rgb(storey == 2 ? 0x3a1620 : 0x2c1424);
            for (int y = y0; y < y1; ++y)
                for (int x = ax; x < ax + aw; ++x) {
                    float rx = (x + 0.5f - (ax + aw / 2.0f)) / (aw / 2.0f);
                    float ry = (y0 + aw / 2.0f - y) / (aw / 2.0f);
                    if (y < y0 + aw / 2 && rx * rx + ry * ry > 1.0f) continue;
                    Rgba k = col;
                    if (storey == 3) k = mix(col, rgb(0x8a3a18), 0.25f + 0.15f * wave(t, 13, ax * 0.3f));
                    c.set(x, y, k);
                }
        }
    }
    // Pennants on masts along the top, flapping.
    for (int i = 0; i < 9; ++i) {
        int mx = cx - 240 + i * 60;
        float u = (mx - cx) / float(half);
        int top = 128 + int(34 * u * u);
        for (int y = top - 22; y < top; ++y)
            c.set(mx, y, Silhouette);
        for (int k = 0; k < 12; ++k) {
            int off = int(std::lround(2 * wave(t, 6, i * 1.3f + k * 0.5f)));
            int len = 4 - k / 4;
            for (int y = 0; y < len; ++y)
                c.set(mx + 1 + k, top - 22 + y + off / 2 + (k > 6), k < 2 ? rgb(0x7a1a1a) : rgb(0x9a2a22));
        }
    }
}

void drawGround(PixelCanvas& c, int pan) {
    for (int y = HorizonY; y < H; ++y) {
        float depth = (y - HorizonY) / float(H - HorizonY);
        for (int x = 0; x < W; ++x) {
            float n = tiledNoise((x - pan) / 24.0f, y / 6.0f, 64, 71);
            float v = depth * 0.8f + (n - 0.5f) * 0.3f;
            c.set(x, y, v > bayer4(x, y) ? SandNear : SandFar);
        }
    }
}

void drawTorch(PixelCanvas& c, const Torch& torch, float t) {
    // Flicker is a sum of waves with whole cycles per loop.
    float f = 0.5f + 0.25f * wave(t, 37, torch.phase) + 0.15f * wave(t, 59, torch.phase * 2) +
              0.1f * wave(t, 23, torch.phase * 3);
    int x = torch.x, y = torch.y;
    // Glow first, so the pole and flame sit on top of it.
    float radius = 26 + 6 * f;
    for (int gy = int(y - radius); gy <= int(y + radius); ++gy)
        for (int gx = int(x - radius); gx <= int(x + radius); ++gx) {
            float d = std::hypot(gx + 0.5f - x, gy + 0.5f - (y - 4));
            if (d >= radius) continue;
            float a = (1 - d / radius) * 0.55f;
            if (a > bayer4(gx, gy) * 0.6f) c.set(gx, gy, mix(c.get(gx, gy), rgb(0xd06a28), a));
        }
    for (int py = y; py < y + 18; ++py)
        c.set(x, py, Silhouette), c.set(x + 1, py, Silhouette);
    c.fillRect(x - 1, y - 1, x + 3, y + 1, rgb(0x3a2418));
    int flameH = 5 + int(std::lround(3 * f));
    int lean = int(std::lround(wave(t, 17, torch.phase)));
    for (int k = 0; k < flameH; ++k) {
        int wdt = k < flameH / 3 ? 2 : 1;
        Rgba col = k < 2 ? rgb(0xfff0a0) : (k < flameH - 2 ? rgb(0xf0a030) : rgb(0xc04820));
        int fx = x + (k > flameH / 2 ? lean : 0);
        for (int dx = -wdt + 1; dx <= wdt; ++dx)
            c.set(fx + dx, y - 2 - k, col);
    }
}

struct Mote {
    float x0, y0, phase;
    int laps, bob;
    bool bright;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_menu_video <frames folder> <frames per second> <seconds>\n");
        return 2;
    }
    const int fps = std::atoi(argv[2]);
    const float seconds = float(std::atof(argv[3]));
    if (fps <= 0 || seconds <= 0) {
        std::fprintf(stderr, "make_menu_video: bad frame rate or length\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_menu_video: cannot start Allegro and its image add-on\n");
        return 1;
    }
    const PixelCanvas sky = makeSky();
    const Torch torches[] = {{150, 262, 0.4f}, {250, 266, 1.9f}, {390, 266, 3.1f}, {490, 262, 4.4f}};
    Mote motes[140];
    for (int i = 0; i < 140; ++i)
        motes[i] = Mote{hashUnit(i, 1, 3) * W,       200 + hashUnit(i, 2, 3) * 160, hashUnit(i, 3, 3) * TwoPi,
                        1 + int(hash3(i, 4, 3) % 2), 2 + int(hash3(i, 5, 3) % 3),   hash3(i, 6, 3) % 5 == 0};

    const int frames = int(std::lround(seconds * fps));
    for (int frame = 0; frame < frames; ++frame) {
        const float t = frame / float(fps);
        PixelCanvas c = sky;
        drawClouds(c, t);
        const int pan = int(std::lround(8 * wave(t, 1, 1.0f)));
        drawArena(c, pan, t);
        drawGround(c, int(std::lround(14 * wave(t, 1, 1.0f))));
        for (const Torch& torch : torches)
            drawTorch(c, Torch{torch.x + pan, torch.y, torch.phase}, t);
        for (const Mote& m : motes) {
            float x = std::fmod(m.x0 + W * m.laps * t / LoopSeconds, float(W));
            float y = m.y0 + m.bob * wave(t, 3, m.phase);
            int px = int(x), py = int(y);
            Rgba col = m.bright ? rgb(0xe8c890) : rgb(0xa88a64);
            c.set(px, py, mix(c.get(px, py), col, m.bright ? 0.8f : 0.5f));
            if (m.bright) c.set(px + 1, py, mix(c.get(px + 1, py), col, 0.4f));
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%04d.png", frame);
        if (!c.save(argv[1] + std::string(name))) {
            std::fprintf(stderr, "make_menu_video: cannot write %s%s\n", argv[1], name);
            return 1;
        }
    }
    return 0;
}
