// The school's yard and the three arenas: backgrounds, foregrounds, the props
// that animate on them, and where the crowd sits.
#include <cstdio>
#include <functional>

#include "Sheets.h"

namespace art {

namespace {

using Draw = std::function<void(PixelCanvas&)>;

// The outline is added after the drawing callback returns, so it follows the finished shape,
// including pixels the callback erased. Torches pass false, which leaves their flames without a
// dark edge.
PixelCanvas make(int w, int h, const Draw& d, bool outlined = true) {
    PixelCanvas c(w, h);
    d(c);
    if (outlined) outlineAround(c, pal::outline);
    return c;
}

// Trims a full-scene picture to its opaque pixels; the trim says where it goes.
Sprite placed(const std::string& name, const PixelCanvas& full) {
    // The box starts inside out, so the first opaque pixel sets all four bounds, and x1 still at
    // -1 after the scan means nothing was drawn.
    int x0 = full.width(), y0 = full.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (full.get(x, y).a)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // A blank picture becomes a single transparent pixel at 0,0. Without this the size computed
    // next would be negative.
    if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;
    // Both bounds are inclusive, hence the + 1: opaque columns 5 to 9 give a width of 5.
    PixelCanvas img(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.set(x - x0, y - y0, full.get(x, y));
    // The trimmed corner and the full scene size travel with the image, so frames of one prop may
    // trim to different sizes and still line up in the scene.
    return Sprite{name, img, x0, y0, full.width(), full.height()};
}

// ---- shared pieces ----
void tiers(PixelCanvas& c, int x, int y, int w, int h, int step, uint32_t seed) {
    // Bands are counted from y, not from the top of the canvas, so every block of tiers begins
    // with its dark edge. With step 22, rows 0 to 2 are stoneDeep, 3 and 4 marbleShade, and 5 to
    // 21 plain stone. Dividing xx by 3 makes the speckle run in three-pixel dashes.
    for (int yy = y; yy < y + h; ++yy) {
        int band = (yy - y) % step;
        Rgba base = band < 3 ? pal::stoneDeep : band < 5 ? pal::marbleShade : pal::stone;
        for (int xx = x; xx < x + w; ++xx)
            c.set(xx, yy, shade(base, 0.92f + hashUnit(xx / 3, yy, seed) * 0.16f));
    }
}

void sandFloor(PixelCanvas& c, int x, int y, int w, int h, Rgba base, uint32_t seed) {
    grain(c, x, y, w, h, base, 0.22f, seed);
    // The marks darken what grain has just laid down, so they must come second. Hashing xx / 5
    // keeps or skips five pixels at a time, which breaks each line into dashes, and seed + 1 keeps
    // that pattern separate from the grain.
    for (int yy = y + 6; yy < y + h; yy += 9) // rake marks
        for (int xx = x; xx < x + w; ++xx)
            if (hashUnit(xx / 5, yy, seed + 1) < 0.55f) c.set(xx, yy, shade(c.get(xx, yy), 0.9f));
}

PixelCanvas torch(int frame, int height, bool wall) {
    int w = 16;
    return make(
        w, height,
        [&](PixelCanvas& c) {
            if (wall) { // an iron sconce holding a short brand
                rect(c, 6, height / 2, 4, height / 2 - 2, pal::woodDark);
                rect(c, 4, height / 2, 8, 3, pal::iron);
                rect(c, 5, height - 6, 6, 3, pal::iron);
            } else {
                rect(c, 7, 14, 3, height - 14, pal::woodDark);
                rect(c, 4, 13, 9, 4, pal::iron);
                rect(c, 5, height - 3, 7, 3, pal::iron);
            }
            // The flame's foot sits at the iron: row 14 on a standing torch, half the height on a
            // wall one, so 20 for the 40-pixel brand in the pit.
            int base = wall ? height / 2 : 14;
            float flick[] = {0, 1.5f, 0.5f, 2, 1, 0.3f};
            // The tip leans right on odd frames and left on even ones, while the table moves its
            // height between rows 1 and 3. Frame 0 puts it at 7.9, 1 and frame 1 at 9.3, 2.5. Six
            // table entries and a two-frame lean both come round after six frames, so a six-frame
            // loop closes cleanly.
            float fx = 8.5f + (frame % 2 ? 0.8f : -0.6f), top = 1 + flick[frame % 6];
            poly(c,
                 {{3.5f, float(base)},
                  {13.5f, float(base)},
                  {fx + 1.5f, top + 5},
                  {fx, top},
                  {fx - 2, top + 6}},
                 pal::fireDeep);
            poly(c, {{5.5f, float(base)}, {11.5f, float(base)}, {fx + 0.5f, top + 7}, {fx - 1, top + 8}},
                 pal::fire);
            ellipse(c, 8.5f, base - 3.0f, 2, 3, pal::fireLight);
        },
        false);
}

PixelCanvas flag(int frame) {
    return make(34, 110, [&](PixelCanvas& c) {
        rect(c, 1, 4, 3, 106, pal::woodDark);
        disc(c, 2.5f, 3, 2.5f, pal::gold);
        for (int x = 4; x < 33; ++x) {
            // The factor (x - 4) / 28 pins the cloth at the pole and lets it swing a full 2.5
            // pixels at x = 32. A phase step of 1.05 is about a sixth of a turn, so six frames
            // make one cycle.
            float wave = std::sin(x * 0.35f + frame * 1.05f) * 2.5f * (x - 4) / 28.0f;
            // Past x = 26 the lower edge rises one pixel per column, six by x = 32, which cuts the
            // free corner at a slant.
            int y0 = int(8 + wave), y1 = int(44 + wave - (x > 26 ? (x - 26) : 0));
            for (int y = y0; y < y1; ++y) {
                bool band = y - y0 < 4 || y1 - y < 4;
                c.set(x, y,
                      band ? pal::gold
                           : shade(pal::red, 0.85f + 0.15f * std::sin(x * 0.35f + frame * 1.05f)));
            }
            if (x > 12 && x < 24) c.set(x, int(24 + wave), pal::goldLight); // the school's bar
        }
    });
}

PixelCanvas column(int height, bool broken, uint32_t seed) {
    return make(30, height, [&](PixelCanvas& c) {
        // A broken shaft starts near the top of the canvas because it has no capital. A whole one
        // leaves eight rows for it.
        int top = broken ? 2 : 8;
        rect(c, 1, height - 6, 28, 6, pal::marbleShade); // plinth
        rect(c, 4, top, 22, height - 6 - top, pal::marble);
        for (int x = 7; x < 24; x += 4)
            rect(c, x, top, 1, height - 6 - top, pal::marbleShade); // flutes
        rect(c, 22, top, 4, height - 6 - top, pal::marbleShade);
        if (broken) {
            for (int x = 4; x < 26; ++x) {
                // Erases 0 to 5 pixels from the top in steps two columns wide. It has to happen
                // inside the callback so that make outlines the jagged edge rather than the old
                // flat one.
                int cut = int(hashUnit(x / 2, 0, seed) * 6);
                for (int y = top; y < top + cut; ++y)
                    c.set(x, y, Rgba{});
            }
        } else {
            rect(c, 1, 2, 28, 6, pal::marbleShade); // capital
            rect(c, 2, 0, 26, 2, pal::marble);
        }
    });
}

// Callers must pass at least two frames, since the opening is measured in steps of 1 / (frames -
// 1).
PixelCanvas gate(int frame, int frames, int w, int h, bool iron) {
    // Frame 0 shut; the last frame fully open (bars raised / leaves swung in).
    float open = float(frame) / float(frames - 1);
    return make(w, h, [&](PixelCanvas& c) {
        rect(c, 0, 0, w, h, pal::stoneDark);
        rect(c, 4, 6, w - 8, h - 6, pal::black);
        rect(c, 0, 0, w, 6, pal::marbleShade);
        if (iron) {
            // The bars shorten from below, as if drawn up into the lintel. At h = 84 the last
            // frame lifts them 70 pixels and leaves stubs 8 long. The crossbars stop at the same
            // height, so none hangs below the bars.
            int lift = int(open * (h - 14));
            for (int x = 6; x < w - 5; x += 6)
                rect(c, x, 6, 2, h - 6 - lift, pal::iron);
            for (int y = 12; y < h - lift; y += 10)
                rect(c, 4, y, w - 8, 2, pal::iron);
        } else {
            // Each leaf narrows towards its own jamb but never vanishes: at w = 60 it goes from 26
            // pixels shut to 3 fully open. The right leaf's x is worked out from its width to keep
            // its outer edge fixed.
            int leaf = int((w - 8) / 2 * (1 - open * 0.85f));
            rect(c, 4, 6, leaf, h - 6, pal::wood);
            rect(c, w - 4 - leaf, 6, leaf, h - 6, pal::wood);
            for (int y = 14; y < h; y += 14) {
                rect(c, 4, y, leaf, 2, pal::woodDark);
                rect(c, w - 4 - leaf, y, leaf, 2, pal::woodDark);
            }
        }
    });
}

// Each seat takes three lines: the <s> marker, then x, then y. An existing file is overwritten,
// and an empty list gives an empty file.
bool writeCrowd(const std::string& path, const std::vector<std::pair<int, int>>& seats) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    for (auto& [x, y] : seats)
        std::fprintf(f, "<s>\n%d\n%d\n", x, y);
    std::fclose(f);
    return true;
}

// Seats along a row, with a little hashed jitter and a few empty places.
void seatRow(std::vector<std::pair<int, int>>& out, int x0, int x1, int y, int step, uint32_t seed) {
    // x1 is inclusive, so 18 to 48 in steps of 28 gives places at 18 and 46. Everything comes from
    // hashes of position and seed, so the same arguments always seat the same crowd.
    for (int x = x0; x <= x1; x += step) {
        if (hashUnit(x, y, seed) < 0.12f) continue;
        // The shift is -2 to 2 across and -1 to 1 down. Separate seeds keep it independent of the
        // test that leaves places empty.
        out.push_back({x + int(hashUnit(x, y, seed + 1) * 5) - 2, y + int(hashUnit(x, y, seed + 2) * 3) - 1});
    }
}

} // namespace

// Props are drawn on full-scene canvases at their real positions and then trimmed by placed, so
// the coordinates below are all yard coordinates. The first picture that fails to save ends the
// run, leaving later ones unwritten.
bool makeSchool(const std::string& dir) {
    const int W = 640, H = 420;
    PixelCanvas back(W, H);
    // The dirt fills the whole picture first. Everything after it paints over what is already
    // there, so the order of these steps decides what stands in front.
    grain(back, 0, 0, W, H, pal::dirt, 0.25f, 101);
    // the barracks along the top: tiled roof, plastered wall, doors and a colonnade
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < W; ++x)
            back.set(x, y,
                     (y % 8 < 2 || (x + (y / 8) * 6) % 12 == 0)
                         ? pal::terracottaDark
                         : shade(pal::terracotta, 0.95f + hashUnit(x / 12, y / 8, 3) * 0.1f));
    grain(back, 0, 40, W, 56, pal::ochre, 0.12f, 102);
    rect(back, 0, 40, W, 3, pal::terracottaDark);
    for (int x : {60, 150, 250, 380, 430, 560})
        rect(back, x, 58, 22, 38, pal::woodDark); // cell doors
    rect(back, 300, 56, 40, 40, pal::black);      // the main doorway under the awning
    // Drawn after the doors, so a column hides the part of any door it overlaps.
    for (int x = 20; x < W; x += 64) {
        rect(back, x, 46, 10, 56, pal::marble);
        rect(back, x + 7, 46, 3, 56, pal::marbleShade);
        rect(back, x - 2, 44, 14, 4, pal::marbleShade);
    }
    // Painted after the colonnade, covering rows 96 to 101 of the columns so that they appear to
    // stand at the floor's back edge.
    grain(back, 0, 96, W, 10, pal::stone, 0.15f, 103); // the portico floor
    // the training yard: raked sand in a border of stones
    sandFloor(back, 130, 140, 410, 130, pal::sand, 104);
    // The stones are centred on the edges of the sand rectangle, x 130 to 540 and y 140 to 270.
    // Moving or resizing the yard means changing these two loops as well.
    for (int x = 130; x < 540; x += 6)
        disc(back, x + 3, 140, 2.2f, pal::stone), disc(back, x + 3, 270, 2.2f, pal::stone);
    for (int y = 140; y < 272; y += 6)
        disc(back, 130, y + 3, 2.2f, pal::stone), disc(back, 540, y + 3, 2.2f, pal::stone);
    // the doctore's platform
    rect(back, 44, 150, 52, 18, pal::woodLight);
    for (int x = 44; x < 96; x += 8)
        rect(back, x, 150, 1, 18, pal::woodDark);
    rect(back, 44, 168, 52, 4, pal::woodDark);
    // the flagstone court at the front
    for (int y = 288; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Odd rows shift by 11, half a 22-pixel slab, so joints don't line up from row to row:
            // in row 1 a joint falls at x = 11, in row 0 at x = 0. The tone is hashed from the
            // slab's index with the same shift, giving each slab one even colour.
            int row = (y - 288) / 14, bx = (x + (row % 2) * 11) % 22;
            bool joint = (y - 288) % 14 == 0 || bx == 0;
            back.set(x, y,
                     joint ? pal::stoneDark
                           : shade(pal::stone, 0.9f + hashUnit((x + (row % 2) * 11) / 22, row, 105) * 0.2f));
        }
    if (!back.save(dir + "/ludus1_background.png")) return false;

    PixelCanvas fore(W, H);
    for (int y = 396; y < H; ++y) // a low wall along the front
        for (int x = 0; x < W; ++x)
            fore.set(x, y,
                     y < 400 ? pal::marbleShade
                             : shade(pal::stone, 0.85f + hashUnit(x / 16, y / 8, 106) * 0.15f));
    for (int x : {20, 610}) { // potted shrubs at the corners
        poly(fore, {{float(x - 10), 380}, {float(x + 10), 380}, {float(x + 7), 400}, {float(x - 7), 400}},
             pal::terracotta);
        disc(fore, x, 372, 12, pal::leaf);
        disc(fore, x - 4, 368, 6, pal::leafLight);
    }
    // One pass after wall and shrubs are both drawn, so they share an outline where they overlap.
    outlineAround(fore, pal::outline);
    if (!fore.save(dir + "/ludus1_foreground.png")) return false;

    std::vector<Sprite> props;
    for (int f = 0; f < 7; ++f) { // the well's pool, rippling
        PixelCanvas c(W, H);
        ellipse(c, 595, 245, 36, 22, pal::stoneDark);
        ellipse(c, 595, 243, 32, 18, pal::marbleShade);
        ellipse(c, 595, 244, 27, 14, pal::water);
        for (int r = 0; r < 3; ++r) {
            // A ring grows 3.5 pixels a frame and is dropped at radius 24, inside the 27-pixel
            // water. Frame 0 shows radii of 4, about 12 and about 20. By frame 6 the innermost has
            // reached 25, so that frame is still water before the loop restarts.
            float rr = 4 + ((f + r * 2.3f) * 3.5f);
            if (rr < 24)
                for (int i = 0; i < 48; ++i) {
                    float a = i / 48.0f * 6.2832f;
                    c.set(int(595 + std::cos(a) * rr), int(244 + std::sin(a) * rr * 0.5f), pal::waterLight);
                }
        }
        props.push_back(placed("ludus_yard_pool_" + std::to_string(f) + ".png", c));
    }
    // The leaf hashes take no frame number, so the crown keeps the same shape in every frame and
    // only the sway moves it. Adding f to them would make the leaves jump about.
    auto tree = [&](const std::string& token, float cx, float cy, int frames, uint32_t seed) {
        for (int f = 0; f < frames; ++f) {
            PixelCanvas c(W, H);
            // One full sine turn is spread over however many frames are asked for, so trees of 8
            // and 9 frames both loop without a jerk.
            float sway = std::sin(f * 6.2832f / frames) * 2.0f;
            rect(c, int(cx) - 3, int(cy), 7, 40, pal::woodDark);
            for (int i = 0; i < 16; ++i) {
                float a = hashUnit(i, 1, seed) * 6.2832f, d = hashUnit(i, 2, seed) * 22;
                // Clumps near the middle take the whole sway, while those furthest out, at d close
                // to 22, take little more than a quarter of it. Every third clump is dark to give
                // the crown depth.
                disc(c, cx + std::cos(a) * d * 1.3f + sway * (1 - d / 30), cy - 6 + std::sin(a) * d * 0.8f,
                     10 + hashUnit(i, 3, seed) * 6, i % 3 ? pal::leaf : pal::leafDark);
            }
            for (int i = 0; i < 8; ++i)
                disc(c, cx - 10 + hashUnit(i, 4, seed) * 26 + sway, cy - 22 + hashUnit(i, 5, seed) * 20, 4,
                     pal::leafLight);
            outlineAround(c, pal::outline);
            // Trimming comes after the outline, otherwise the outline's outer pixels would be cut
            // off.
            props.push_back(placed("ludus_yard_" + token + "_" + std::to_string(f) + ".png", c));
        }
    };
    tree("tree1", 42, 228, 8, 111);
    tree("tree2", 600, 140, 9, 112);
    for (int f = 0; f < 6; ++f) { // the striped awning over the doorway
        PixelCanvas c(W, H);
        for (int x = 290; x < 350; ++x) {
            // The hem hangs 13 to 15 rows down, and the wave runs along it by about a sixth of a
            // turn per frame, closing the loop at six.
            int drop = 14 + int(std::sin(x * 0.3f + f * 1.05f) * 1.5f);
            for (int y = 52; y < 52 + drop; ++y)
                c.set(x, y, ((x - 290) / 6) % 2 ? pal::red : pal::cloth);
        }
        outlineAround(c, pal::outline);
        props.push_back(placed("ludus_yard_awning_" + std::to_string(f) + ".png", c));
    }
    auto window = [&](const std::string& token, int x, int frames) {
        for (int f = 0; f < frames; ++f) {
            PixelCanvas c(W, H);
            rect(c, x, 50, 16, 14, pal::woodDark);
            // The light swings between half and full brightness. With four frames it runs 0.75, 1,
            // 0.75, 0.5. The frame and bars never change, so every trimmed frame has the same size
            // and place.
            float glow = 0.75f + 0.25f * std::sin(f * 6.2832f / frames);
            rect(c, x + 2, 52, 12, 10, shade(pal::fire, glow));
            rect(c, x + 7, 52, 2, 10, pal::woodDark);
            rect(c, x + 2, 56, 12, 1, pal::woodDark);
            props.push_back(placed("ludus_yard_" + token + "_" + std::to_string(f) + ".png", c));
        }
    };
    window("window1", 200, 5);
    window("window2", 488, 4);
    return writeSheet(dir + "/ludus_animations", props, 2048);
}

// Unlike makeSchool, a failed write doesn't stop the work: ok collects the results with &=, the
// remaining sheets and crowd files are still attempted, and the caller gets false at the end if
// any failed.
bool makeArenas(const std::string& dir) {
    bool ok = true;
    // ---- the main arena ----
    {
        const int W = 800, H = 560;
        PixelCanvas back(W, H);
        tiers(back, 0, 0, W, 150, 22, 201);
        tiers(back, 0, 150, 70, H - 150, 22, 202);
        tiers(back, 730, 150, 70, H - 150, 22, 203);
        for (int x = 0; x < W; x += 100)
            rect(back, x, 0, 4, 20, pal::woodDark);            // velarium masts
        // Starts ten rows above the end of the upper tiers at 150, hiding their lower edge behind
        // the wall's coping.
        grain(back, 70, 140, 660, 85, pal::marble, 0.1f, 204); // the podium wall
        rect(back, 70, 196, 660, 6, pal::red);
        rect(back, 70, 140, 660, 4, pal::marbleShade);
        for (int x = 120; x < 700; x += 80)
            rect(back, x, 150, 16, 40, pal::marbleShade); // niches
        // These dark holes are a few pixels larger than the door sprites made below, 62 by 84 and
        // 60 by 60. The sand, painted later from row 215, covers their lowest rows.
        rect(back, 190, 128, 68, 90, pal::stoneDeep);     // gate openings
        rect(back, 580, 152, 64, 66, pal::stoneDeep);
        rect(back, 70, 140, 30, 360, pal::marbleShade); // side walls
        rect(back, 700, 140, 30, 360, pal::marbleShade);
        sandFloor(back, 100, 215, 600, 285, pal::sand, 205);
        // Darkens sand that is already there, so it must follow sandFloor.
        for (int x = 100; x < 700; ++x)
            for (int y = 215; y < 222; ++y)
                back.set(x, y, shade(back.get(x, y), 0.75f)); // wall shadow
        PixelCanvas fore(W, H);
        // The near wall overlaps the last rows of sand, which end at 500, and its own tiers carry
        // on from 502 to the bottom.
        grain(fore, 60, 478, 680, 24, pal::marble, 0.1f, 206);
        rect(fore, 60, 478, 680, 3, pal::marbleShade);
        rect(fore, 60, 492, 680, 4, pal::red);
        tiers(fore, 0, 502, W, H - 502, 22, 207);
        std::vector<Sprite> s;
        // These sprites carry no trim or offset. The torches, flags, column and doors are drawn on
        // small canvases of their own, so nothing here records where they stand in the arena.
        s.push_back({"arena01_background_0.png", back});
        s.push_back({"arena01_foreground_0.png", fore});
        for (int f = 0; f < 6; ++f)
            s.push_back({"arena01_torch_" + std::to_string(f) + ".png", torch(f, 84, false)});
        for (int f = 0; f < 6; ++f)
            s.push_back({"arena01_flag_" + std::to_string(f) + ".png", flag(f)});
        s.push_back({"arena01_column_0.png", column(92, false, 1)});
        for (int f = 0; f < 6; ++f)
            s.push_back({"arena01_gatedoor_" + std::to_string(f) + ".png", gate(f, 6, 62, 84, true)});
        for (int f = 0; f < 5; ++f)
            s.push_back({"arena01_wooddoor_" + std::to_string(f) + ".png", gate(f, 5, 60, 60, false)});
        ok &= writeSheet(dir + "/arena_01", s, 2048);

        std::vector<std::pair<int, int>> seats;
        // Rows step by 22 to match the depth of the tiers, so each one lands on row 18 of its
        // step, on the plain stone rather than the dark edge. Changing one spacing means changing
        // the other.
        for (int y = 40; y <= 128; y += 22)
            seatRow(seats, 16, 784, y, 17, 210);
        for (int y = 190; y <= 540; y += 24)
            seatRow(seats, 18, 48, y, 28, 211), seatRow(seats, 752, 782, y, 28, 212);
        for (int y = 532; y <= 556; y += 22)
            seatRow(seats, 80, 720, y, 17, 213);
        ok &= writeCrowd(dir + "/arena_01_crowd.txt", seats);
    }
    // ---- the pit ----
    {
        const int W = 720, H = 440;
        PixelCanvas back(W, H);
        grain(back, 0, 0, W, H, pal::woodDark, 0.3f, 301);
        for (int y = 0; y < H; y += 10)
            rect(back, 0, y, W, 1, shade(pal::woodDark, 0.7f));      // boards
        grain(back, 130, 100, 460, 260, pal::stoneDark, 0.25f, 302); // the hole's walls
        grain(back, 150, 165, 420, 160, pal::dirt, 0.35f, 303);      // its muddy floor
        // The ranges leave room for the ellipse's 6 by 2 radius, so the patches stay on the mud
        // and off the walls.
        for (int i = 0; i < 40; ++i)
            ellipse(back, 160 + hashUnit(i, 1, 304) * 400, 175 + hashUnit(i, 2, 304) * 140, 6, 2,
                    pal::dirtDark);
        std::vector<Sprite> s;
        s.push_back({"pit01_background_0.png", back});
        // This canvas starts at the scene's top, so its coordinates match the background's and
        // rows above 100 stay empty.
        PixelCanvas upper(W, 167); // the back wall, laid over the picture with its grime
        for (int y = 100; y < 167; ++y)
            for (int x = 130; x < 590; ++x) {
                // Each course of blocks shifts 9 pixels against a 24-pixel block, so the upright
                // joints climb in steps instead of alternating.
                bool joint = (y - 100) % 12 == 0 || (x + ((y - 100) / 12) * 9) % 24 == 0;
                upper.set(x, y,
                          alpha(joint ? pal::stoneDeep
                                      : shade(pal::stone, 0.8f + hashUnit(x / 24, y / 12, 305) * 0.2f),
                                uint8_t(y > 150 ? 255 - (y - 150) * 4 : 255)));
            }
        s.push_back({"pit01_upper-cement_0.png", upper});
        // Only 148 rows tall, so y here counts from the picture's own top and not from the
        // scene's. Pixels that are neither side nor front are left clear for the pit floor to show
        // through.
        PixelCanvas lower(W, 148); // side walls and the front lip
        for (int y = 0; y < 148; ++y)
            for (int x = 0; x < W; ++x) {
                bool side = (x >= 130 && x < 158) || (x >= 550 && x < 590);
                bool front = y >= 122 && x >= 130 && x < 590;
                if (side || front)
                    lower.set(x, y, shade(pal::stone, 0.75f + hashUnit(x / 10, y / 10, 306) * 0.25f));
            }
        s.push_back({"pit01_lower-cement_0.png", lower});
        for (int f = 0; f < 6; ++f)
            s.push_back({"pit01_torch_" + std::to_string(f) + ".png", torch(f, 40, true)});
        ok &= writeSheet(dir + "/pit_01", s, 2048);

        std::vector<std::pair<int, int>> seats;
        // The three groups of rows go round the hole, which spans x 130 to 590 and y 100 to 360.
        // The side rows stop at 110 and start at 610, so even the two-pixel jitter keeps
        // spectators out of it.
        for (int y = 40; y <= 92; y += 26)
            seatRow(seats, 30, 690, y, 18, 310);
        for (int y = 130; y <= 340; y += 26)
            seatRow(seats, 30, 110, y, 20, 311), seatRow(seats, 610, 690, y, 20, 312);
        for (int y = 388; y <= 432; y += 22)
            seatRow(seats, 30, 690, y, 18, 313);
        ok &= writeCrowd(dir + "/pit_01_crowd.txt", seats);
    }
    // ---- the auditorium ----
    {
        const int W = 1420, H = 800;
        const float cx = 710, cy = 486, rx = 555, ry = 255;
        PixelCanvas back(W, H), fore(W, H);
        sandFloor(back, 0, 0, W, H, pal::sand, 402);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Distance is scaled by the two radii, so d is exactly 1 along the ellipse's edge,
                // for instance at x = 1265, y = 486. Anything inside keeps the sand already laid.
                float d = std::hypot((x - cx) / rx, (y - cy) / ry);
                if (d <= 1.0f) continue;
                Rgba px;
                if (d < 1.05f) {
                    px = d < 1.01f ? pal::red : pal::marble; // the podium wall round the floor
                } else {
                    // A step repeats every 5 / 120 of d, about 23 pixels at the sides but 11 at
                    // the top and bottom, so the tiers look foreshortened with the ellipse. For
                    // example d = 1.06 gives band 1, marbleShade.
                    int band = int((d - 1.05f) * 120) % 5;
                    Rgba seat = band == 0 ? pal::stoneDeep : band == 1 ? pal::marbleShade : pal::stone;
                    px = shade(seat, 0.92f + hashUnit(x / 3, y / 3, 401) * 0.16f);
                }
                back.set(x, y, px);
                // The same colour goes into both pictures, so the foreground matches the
                // background exactly where it covers it, below row 546.
                if (y > cy + 60) fore.set(x, y, px); // the near side of the ring stands in front
            }
        // Cut after the ring is painted, or the tiers would fill it in again. Its middle, x = 686,
        // is the one the seating loop steers clear of.
        rect(back, 650, 140, 72, 92, pal::stoneDeep); // the door's opening
        std::vector<Sprite> s;
        s.push_back({"auditorium_background_0.png", back});
        s.push_back({"auditorium_foreground_0.png", fore});
        // One height per column, index 0 to 11, so the loop bound below must change with the list.
        // Columns under 100 are drawn broken, except the first, which is 92 high but whole.
        const int heights[] = {92, 67, 123, 123, 114, 69, 34, 122, 110, 92, 124, 124};
        s.push_back({"auditorium_column_0.png", column(heights[0], false, 400)});
        for (int k = 1; k <= 11; ++k)
            s.push_back({"auditorium_column" + std::to_string(k) + "_0.png",
                         column(heights[k], heights[k] < 100, 400 + k)});
        for (int f = 0; f < 6; ++f)
            s.push_back({"auditorium_gatedoor_" + std::to_string(f) + ".png", gate(f, 6, 62, 84, true)});
        for (int f = 0; f < 6; ++f)
            s.push_back({"auditorium_torch_" + std::to_string(f) + ".png", torch(f, 84, false)});
        ok &= writeSheet(dir + "/auditorium", s, 2048);

        std::vector<std::pair<int, int>> seats;
        for (float k = 1.12f; k < 1.75f; k += 0.075f) {
            // Approximates the ellipse's perimeter from the root mean square of its radii. The
            // first row, k = 1.12, comes to about 3039 pixels, or 168 places. Equal angles don't
            // give equal gaps, so 18 pixels is only an average, tighter at the left and right
            // ends.
            float circumference = 6.2832f * std::sqrt((rx * rx + ry * ry) / 2) * k;
            int n = int(circumference / 18);
            for (int i = 0; i < n; ++i) {
                float a = i * 6.2832f / n;
                // The + 20 moves every seat down from the row's true ellipse: place 0 of the first
                // row lands at 1331, 506.
                int x = int(cx + std::cos(a) * rx * k), y = int(cy + std::sin(a) * ry * k) + 20;
                // Places may run up to 10 pixels below the picture, but must keep 12 from either
                // side and 40 from the top.
                if (x < 12 || x > W - 12 || y < 40 || y > H + 10) continue;
                if (std::abs(x - 686) < 60 && y < 260) continue; // keep the door clear
                // Leaves about a tenth of the places empty. Including k in the hash gives each row
                // its own gaps, which would otherwise fall at the same place numbers in every row.
                if (hashUnit(i, int(k * 100), 410) < 0.1f) continue;
                seats.push_back({x, y});
            }
        }
        ok &= writeCrowd(dir + "/auditorium_crowd.txt", seats);
    }
    return ok;
}

} // namespace art
