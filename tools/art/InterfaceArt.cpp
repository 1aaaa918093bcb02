// The interface sheet: resource icons, widget parts, banners, cursors, the
// tally's pieces, card frames, credits portraits and the class buttons.
#include <functional>
#include <map>
#include <stdexcept>

#include "Sheets.h"
#include "gfx/SpriteNames.h"

namespace art {

namespace {

using Draw = std::function<void(PixelCanvas&)>;

// Runs the drawing at once on a new canvas, so lambdas may capture the caller's locals by
// reference. The outline is added inside the given size, so outlined drawings need a free pixel
// around them; those that fill their canvas pass false.
PixelCanvas make(int w, int h, const Draw& d, bool outlined = true) {
    PixelCanvas c(w, h);
    d(c);
    if (outlined) outlineAround(c, pal::outline);
    return c;
}

// ---- resource icons, drawn on a unit grid so the small and large ones match ----
void coinIcon(PixelCanvas& c, float s) {
    // Coordinates are in units of a grid about 10 wide, with s pixels to the unit. Each smaller
    // disc covers the middle of the one before, so the rim is what remains between radius 4.6 and
    // 3.9.
    disc(c, 5 * s, 5 * s, 4.6f * s, pal::goldDark);
    disc(c, 5 * s, 5 * s, 3.9f * s, pal::gold);
    // Half a unit would be thinner than a pixel in the small icon, hence the floor of 1. At s =
    // 3.4 the width is 1.7.
    ring(c, 5 * s, 5 * s, 3.0f * s, std::max(1.0f, 0.5f * s), pal::goldDark);
    // Whole-pixel rectangles truncate: at s = 1 the mark is 1 x 3 at (4, 3), and at s = 3.4 it is
    // 3 x 11 at (15, 11).
    rect(c, int(4.5f * s), int(3.3f * s), std::max(1, int(s)), int(3.4f * s), pal::goldDark); // stamped mark
    disc(c, 3.4f * s, 3.4f * s, 0.8f * s, pal::goldLight);
}
// The foot reaches down to 10.9 units, so this icon needs a canvas taller than it is wide. The
// handles have radius 0.5 * s, which makes them single-pixel lines in the small icon and round
// strokes in the large one.
void wineIcon(PixelCanvas& c, float s) { // amphora
    ellipse(c, 5 * s, 6.5f * s, 3.4f * s, 3.6f * s, pal::terracotta);
    rect(c, int(4 * s), int(1 * s), int(2 * s), int(3 * s), pal::terracotta);
    stroke(c, 3.5f * s, 2 * s, 2.5f * s, 4 * s, 0.5f * s, pal::terracottaDark);
    stroke(c, 6.5f * s, 2 * s, 7.5f * s, 4 * s, 0.5f * s, pal::terracottaDark);
    rect(c, int(2.5f * s), int(6 * s), int(5 * s), std::max(1, int(s)), pal::purple);
    disc(c, 5 * s, 10 * s, 0.9f * s, pal::terracottaDark);
}
// The triangle's base runs from 1.4 to 8.6 units, the same span as the disc of radius 3.6 around
// 5, so the straight sides run into the round belly without a step.
void waterIcon(PixelCanvas& c, float s) { // a drop
    poly(c, {{5 * s, 0.3f * s}, {8.6f * s, 6 * s}, {1.4f * s, 6 * s}}, pal::water);
    disc(c, 5 * s, 6.3f * s, 3.6f * s, pal::water);
    disc(c, 3.8f * s, 6 * s, 1.0f * s, pal::waterLight);
}
void foodIcon(PixelCanvas& c, float s) { // a round loaf
    ellipse(c, 5.5f * s, 5.5f * s, 5 * s, 4 * s, pal::ochre);
    ellipse(c, 5.5f * s, 4.8f * s, 4 * s, 2.8f * s, rgb(0xDDB060));
    // Three slashes 2.5 units apart, each leaning half a unit to the left as it goes down.
    for (int i = 0; i < 3; ++i)
        stroke(c, (3 + i * 2.5f) * s, 3 * s, (2.5f + i * 2.5f) * s, 7 * s, std::max(0.5f, 0.35f * s),
               pal::goldDark);
}
void timeIcon(PixelCanvas& c, float s) { // hourglass
    rect(c, 0, 0, int(10 * s), std::max(1, int(s)), pal::wood);
    rect(c, 0, int(9 * s), int(10 * s), std::max(1, int(s)), pal::wood);
    // One six-point outline makes both bulbs, pinched at y = 5 to a neck from 4.4 to 5.6 units.
    // The sand is painted afterwards, as a heap below and a funnel above.
    poly(c,
         {{1.5f * s, 1 * s},
          {8.5f * s, 1 * s},
          {5.6f * s, 5 * s},
          {8.5f * s, 9 * s},
          {1.5f * s, 9 * s},
          {4.4f * s, 5 * s}},
         pal::marble);
    poly(c, {{3 * s, 9 * s}, {7 * s, 9 * s}, {5 * s, 6.5f * s}}, pal::sand);
    poly(c, {{3 * s, 2.2f * s}, {7 * s, 2.2f * s}, {5 * s, 4.5f * s}}, pal::sand);
}
void strengthIcon(PixelCanvas& c, float s) { // a raised fist in a shackle
    // The palm and the fingers overlap by a unit so that rounding to whole pixels cannot open a
    // seam between them. The shackle comes last because it has to cover the wrist.
    rect(c, int(3 * s), int(4 * s), int(5 * s), int(6 * s), pal::skin);
    rect(c, int(3 * s), int(1 * s), int(5 * s), int(4 * s), pal::skin);
    // The finger lines start at 4, 5.3 and 6.6 units. At s = 1 truncation puts them in columns 4,
    // 5 and 6, each kept one pixel wide by the minimum.
    for (int i = 0; i < 3; ++i)
        rect(c, int((4 + i * 1.3f) * s), int(1 * s), std::max(1, int(0.4f * s)), int(2 * s), pal::skinDark);
    rect(c, int(2 * s), int(6.5f * s), int(7 * s), int(2 * s), pal::iron);
    ring(c, 9.5f * s, 8 * s, 1.5f * s, std::max(1.0f, 0.6f * s), pal::iron);
}

// A crested gladiator helmet facing right, about 20 x 20 units.
void helmet(PixelCanvas& c, float x, float y, float s, Rgba metal, Rgba crest, int style) {
    // The crest is drawn first so that the bowl hides its lower edge. It rises to 2 * s above y,
    // so callers must leave that room: classButton passes y = 6 at s = 1.35 and the crest tops out
    // at 3.3. A style other than 0 or 1 gives a bare helmet.
    if (style == 0) // a tall fin crest
        poly(c,
             {{x + 3 * s, y + 5 * s},
              {x + 8 * s, y - 2 * s},
              {x + 17 * s, y + 1 * s},
              {x + 14 * s, y + 6 * s}},
             crest);
    else if (style == 1) // a hooked griffin crest
        poly(c,
             {{x + 4 * s, y + 5 * s},
              {x + 6 * s, y - 1 * s},
              {x + 15 * s, y - 2 * s},
              {x + 17 * s, y + 2 * s},
              {x + 12 * s, y + 5 * s}},
             crest);
    ellipse(c, x + 10 * s, y + 10 * s, 8 * s, 7 * s, metal);
    rect(c, int(x + 1 * s), int(y + 14 * s), int(18 * s), int(3 * s), metal);              // brim
    // The visor covers only the right part of the bowl, and that is what makes the helmet face
    // right. The black slits must follow it, since they lie within its area.
    rect(c, int(x + 10 * s), int(y + 8 * s), int(7 * s), int(6 * s), shade(metal, 0.55f)); // visor
    for (int i = 0; i < 3; ++i)
        rect(c, int(x + 11 * s), int(y + (9 + i * 1.8f) * s), int(5 * s), std::max(1, int(0.5f * s)),
             pal::black);
    // The highlight may reach the limit of the channels: pal::steel times 1.3 clamps to 255 in all
    // three and turns pure white.
    disc(c, x + 7 * s, y + 7 * s, 1.5f * s, shade(metal, 1.3f));
}

PixelCanvas banner(const std::string& text, int scale, Rgba face, Rgba low) {
    return bannerText(text, scale, face, low);
}

PixelCanvas laurel(int frame, int frames) {
    // A laurel branch whose leaves unfurl from the stem over the frames.
    return make(104, 72, [&](PixelCanvas& c) {
        // Integer division paces the growth. With 8 frames the counts are 3, 5, 6, 8, 9, 11, 12
        // and 14, so the last frame carries the full branch. frames must not be zero.
        int leaves = 2 + (12 * (frame + 1)) / frames;
        // The whole stem is drawn in each frame, and only the number of leaves changes. The 60
        // discs lie closer together than their diameter of 2.4, so they read as one line.
        for (int i = 0; i < 60; ++i) {
            float t = i / 60.0f;
            disc(c, 10 + t * 84, 60 - std::sin(t * 2.6f) * 40, 1.2f, pal::goldDark);
        }
        for (int i = 0; i < leaves && i < 14; ++i) {
            float t = 0.06f + i * 0.066f;
            float x = 10 + t * 84, y = 60 - std::sin(t * 2.6f) * 40;
            float side = i % 2 ? 1.0f : -1.0f;
            // The arctangent takes the slope of the stem's curve at t: the derivative of its
            // height over its run of 84. Turning 1.1 radians to alternate sides makes the leaves
            // follow the bend. A change to the stem formula has to be repeated here and in the
            // leaf's starting point.
            float ang = std::atan2(-std::cos(t * 2.6f) * 40 * 2.6f, 84.0f) + side * 1.1f;
            float lx = x + std::cos(ang) * 7, ly = y + std::sin(ang) * 7;
            for (int k = 0; k < 8; ++k) {
                // A leaf is eight discs from stem to tip. The sine makes the radius swell from 0.6
                // at both ends to about 3.1 in the middle.
                float u = k / 7.0f;
                disc(c, x + (lx - x) * u, y + (ly - y) * u, 2.6f * std::sin(u * 3.1416f) + 0.6f,
                     i % 3 ? pal::gold : pal::goldLight);
            }
        }
    });
}

PixelCanvas bigX(int frame) {
    // Two brush strokes: the first across in frames 0-2, the second in 3-5.
    return make(96, 96, [&](PixelCanvas& c) {
        // a gives 1/3, 2/3 and 1 in frames 0 to 2 and then stays at 1. b stays at 0 until frame 3
        // and reaches 1 in frame 5. Each frame is drawn afresh, so the finished first stroke must
        // be repeated under the second.
        float a = std::min(1.0f, (frame + 1) / 3.0f), b = std::clamp((frame - 2) / 3.0f, 0.0f, 1.0f);
        // The ends at 10 and 86 with radius 7 reach from 3 to 93, which leaves space for the
        // outline in 96 pixels.
        stroke(c, 10, 10, 10 + 76 * a, 10 + 76 * a, 7, pal::red);
        stroke(c, 12, 9, 10 + 74 * a, 9 + 74 * a, 2.5f, pal::redLight);
        // Needed because stroke draws a dot even for a line of no length, and that dot would show
        // in the corner before the second stroke begins.
        if (b > 0) {
            stroke(c, 86, 10, 86 - 76 * b, 10 + 76 * b, 7, pal::red);
            stroke(c, 84, 9, 86 - 74 * b, 9 + 74 * b, 2.5f, pal::redLight);
        }
    });
}

// Sets alpha pixel by pixel and skips make, so the soft fade gets no dark outline.
PixelCanvas starburst() {
    PixelCanvas c(160, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            float dx = x + 0.5f - 80, dy = y + 0.5f - 80, d = std::hypot(dx, dy) / 80;
            if (d > 1) continue;
            // The absolute cosine of eight times the angle peaks 16 times round the circle, giving
            // 16 rays. The sixth power narrows them and darkens the gaps between.
            float ray = std::pow(std::abs(std::cos(std::atan2(dy, dx) * 8)), 6.0f);
            // The 0.25 keeps a glow between the rays, and 1 - d fades everything to nothing at the
            // rim. Near the centre a ray can reach about 1.04, or 265 of 255, so the value is
            // capped at 1 before it becomes a byte.
            float a = (ray * 0.8f + 0.25f) * (1 - d);
            if (a > 0.02f)
                c.set(x, y, alpha(mix(pal::goldLight, pal::gold, d), uint8_t(std::min(1.0f, a) * 255)));
        }
    return c;
}

PixelCanvas inkblot() {
    PixelCanvas c(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            float dx = (x - 100) / 95.0f, dy = (y - 60) / 55.0f;
            float n = tiledNoise(x / 14.0f, y / 14.0f, 64, 19) * 0.6f +
                      tiledNoise(x / 5.0f, y / 5.0f, 64, 23) * 0.25f;
            // The left side is the squared distance in an ellipse of 95 x 55, and the noise moves
            // the limit from place to place, which frays the edge. With noise between 0 and 1 the
            // limit runs from 0.35 to about 1.1.
            if (dx * dx + dy * dy < 0.35f + n * 0.9f) c.set(x, y, alpha(pal::bloodDark, 230));
        }
    // Fourteen loose drops of radius 1 to 4. Their places come from hashes of i and not from a
    // random generator, so the blot looks the same in each build.
    for (int i = 0; i < 14; ++i)
        disc(c, 6 + hashUnit(i, 1, 5) * 188, 4 + hashUnit(i, 2, 5) * 112, 1 + hashUnit(i, 3, 5) * 3,
             alpha(pal::bloodDark, 230));
    return c;
}

PixelCanvas parchment(int w, int h, Rgba border) {
    return make(
        w, h,
        [&](PixelCanvas& c) {
            // The grain fills the whole canvas, so both frames have to be drawn after it.
            grain(c, 0, 0, w, h, rgb(0xE2CFA0), 0.18f, 61);
            frameRect(c, 0, 0, w, h, border);
            frameRect(c, 3, 3, w - 6, h - 6, shade(border, 1.2f));
        },
        false);
}

PixelCanvas card(int w, int h) {
    // A card: a gold frame, a purple title band and a parchment field for the text.
    return make(
        w, h,
        [&](PixelCanvas& c) {
            // Nested fills leave a dark edge 2 pixels wide and a gold one 3 wide, and the field
            // starts at 5. Both sides must therefore be longer than 10.
            rect(c, 0, 0, w, h, pal::goldDark);
            rect(c, 2, 2, w - 4, h - 4, pal::gold);
            grain(c, 5, 5, w - 10, h - 10, rgb(0xE8D8B0), 0.12f, 71);
            // A fifth of the height, but at least 8 pixels: 44 on the 220-high card, 22 on the
            // 110-high one, and 8 on the 20-high one, where a fifth would be only 4.
            rect(c, 5, 5, w - 10, std::max(8, h / 5), pal::purple);
            rect(c, 5, 5 + std::max(8, h / 5), w - 10, 1, pal::goldDark);
            int r = std::max(3, w / 14);
            // The seal's centre lies 6 below a fifth of the height while the band ends 5 below it,
            // so on the two larger cards the seal straddles the band's lower edge.
            disc(c, w / 2.0f, h / 5.0f + 6, r, pal::gold); // the seal of the god
            disc(c, w / 2.0f, h / 5.0f + 6, r * 0.6f, pal::goldLight);
            // Two thin strokes sharing their middle point make a bent mark that scales with the
            // seal.
            stroke(c, w / 2.0f - r * 0.4f, h / 5.0f + 6 - r * 0.5f, w / 2.0f + r * 0.1f, h / 5.0f + 6, 0.6f,
                   pal::goldDark);
            stroke(c, w / 2.0f + r * 0.1f, h / 5.0f + 6, w / 2.0f - r * 0.2f, h / 5.0f + 6 + r * 0.6f, 0.6f,
                   pal::goldDark);
        },
        false);
}

// Angles run clockwise on screen because y grows downwards: 0 is right, 90 is down and -90 is up.
// The ring is an ellipse of 30 x 14 around (34, 19), and the arrowhead sits on it at the given
// angle.
PixelCanvas aimCursor(float degrees) {
    return make(
        68, 38,
        [&](PixelCanvas& c) {
            for (int i = 0; i < 96; ++i) { // dashed ring round the feet
                float a = i / 96.0f * 6.2832f;
                // Four points of every six are set, making 16 dashes. Their alpha of 200 is above
                // the threshold in outlineAround, so the dashes get a dark edge as well.
                if (i % 6 < 4)
                    c.set(int(34 + std::cos(a) * 30), int(19 + std::sin(a) * 14), alpha(pal::white, 200));
            }
            float a = degrees * 3.14159f / 180;
            float x = 34 + std::cos(a) * 30, y = 19 + std::sin(a) * 14;
            // The vertical part is flattened to suit the squashed ring and the vector is then
            // brought back to length 1, so the arrowhead keeps its size at each angle. Sine and
            // cosine are not both zero, so len is not zero either.
            float dx = std::cos(a), dy = std::sin(a) * 0.6f, len = std::hypot(dx, dy);
            dx /= len, dy /= len;
            // The tip lies 3 pixels ahead of the ring and the two base corners 5 behind it and 5
            // to either side. At 0 degrees that is (67, 19), (59, 24) and (59, 14), just inside
            // the 68-pixel canvas.
            poly(c,
                 {{x + dx * 3, y + dy * 3},
                  {x - dx * 5 - dy * 5, y - dy * 5 + dx * 5},
                  {x - dx * 5 + dy * 5, y - dy * 5 - dx * 5}},
                 pal::redLight);
        },
        true);
}

// k must be from 0 to 8: it indexes both nine-entry tables without a check. The remainders of k
// vary the features, so the faces differ without a drawing for each.
PixelCanvas portrait(int k) {
    static const Rgba hair[] = {pal::woodDark, pal::black,    pal::ochre, pal::terracottaDark, pal::stone,
                                pal::dirtDark, pal::goldDark, pal::black, pal::woodLight};
    static const Rgba robe[] = {pal::purple,     pal::red,       pal::blue,  pal::olive, pal::cloth,
                                pal::terracotta, pal::steelDark, pal::ochre, pal::leaf};
    return make(
        40, 40,
        [&](PixelCanvas& c) {
            rect(c, 0, 0, 40, 40, shade(robe[k], 0.45f));
            frameRect(c, 0, 0, 40, 40, pal::gold);
            Rgba skin = k % 3 == 1 ? pal::skinDark : pal::skin;
            // The robe's lower points lie at y = 39, so the fill ends in row 38 and the gold
            // frame's bottom row stays whole.
            poly(c, {{6, 39}, {10, 29}, {30, 29}, {34, 39}}, robe[k]);
            stroke(c, 12, 30, 24, 38, 1, shade(robe[k], 0.8f)); // a fold of the toga
            rect(c, 17, 23, 6, 7, skin);
            ellipse(c, 20, 17, 7.5f, 8.5f, skin);
            // Portraits 3 and 7 get no hair.
            if (k % 4 != 3) ellipse(c, 20, 11, 8, 4.5f, hair[k]);
            // The beard covers the mouth's row, so the mouth has to be drawn after it.
            if (k % 2 == 0) ellipse(c, 20, 23, 6.5f, 3.5f, hair[k]); // beard
            rect(c, 16, 16, 2, 2, pal::black);
            rect(c, 22, 16, 2, 2, pal::black);
            rect(c, 18, 21, 4, 1, pal::skinDark);
            if (k == 0 || k == 5) // a laurel
                for (int i = 0; i < 6; ++i)
                    disc(c, 12.5f + i * 3, 9.5f - (i == 0 || i == 5 ? -1 : 0), 1.4f, pal::gold);
        },
        false);
}

// The number picks the picture: 0, 1, and the third drawing for any other value. The disabled
// version is the same picture on a duller ground, turned grey at the end, so a change to the
// drawing reaches both states.
PixelCanvas classButton(int cls, bool enabled) {
    PixelCanvas c = make(
        53, 51,
        [&](PixelCanvas& c) {
            rect(c, 0, 0, 53, 51, enabled ? rgb(0x4A3424) : rgb(0x2E2A26));
            frameRect(c, 0, 0, 53, 51, pal::goldDark);
            if (cls == 0) { // murmillo: fin-crested helmet behind a tall shield
                rect(c, 6, 14, 16, 32, pal::red);
                frameRect(c, 6, 14, 16, 32, pal::gold);
                disc(c, 14, 30, 3, pal::gold);
                helmet(c, 20, 6, 1.35f, pal::steel, pal::red, 0);
            } else if (cls == 1) { // thraex: griffin crest and a curved blade
                helmet(c, 6, 8, 1.35f, pal::bronze, pal::purple, 1);
                for (int i = 0; i < 20; ++i) {
                    float t = i / 19.0f;
                    // A quadratic path from (36, 44) to (48, 24). The t * t term flattens the
                    // climb towards the tip and gives the blade its curve.
                    disc(c, 36 + t * 12, 44 - t * 30 + t * t * 10, 1.3f, pal::steel);
                }
                rect(c, 33, 42, 6, 3, pal::woodDark);
            } else { // retiarius: trident over a net
                // Six slanting lines each way make the mesh. The trident is drawn after them so
                // that it lies on top.
                for (int i = 0; i < 6; ++i) {
                    stroke(c, 6 + i * 7, 12, 10 + i * 7, 46, 0.5f, pal::clothShade);
                    stroke(c, 5, 14 + i * 6, 48, 16 + i * 6, 0.5f, pal::clothShade);
                }
                stroke(c, 12, 46, 40, 10, 1, pal::woodLight);
                stroke(c, 36, 8, 46, 14, 1, pal::steel);
                stroke(c, 34, 8, 37, 4, 1, pal::steel);
                stroke(c, 44, 16, 49, 14, 1, pal::steel);
                stroke(c, 40, 10, 45, 5, 1, pal::steel);
            }
        },
        false);
    if (!enabled)
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                Rgba p = c.get(x, y);
                // The weights add up to 10 but the sum is divided by 14, which dims the grey to
                // about 71%: pure white becomes 182. The result therefore fits in a byte, and
                // alpha is kept.
                uint8_t g = uint8_t((p.r * 3 + p.g * 5 + p.b * 2) / 14);
                c.set(x, y, Rgba{g, g, g, p.a});
            }
    return c;
}

} // namespace

// Gathers the drawings by name and then hands them out in the order of uiSpriteNames, so the order
// of the entries below does not affect the result. A drawing whose name is not in that list is
// left out without a message.
std::vector<Sprite> interfaceSprites() {
    std::map<std::string, std::vector<PixelCanvas>> s;
    // Stores a single-frame sprite and replaces any frames already under that name. Animations
    // append to s directly instead.
    auto one = [&](const std::string& name, PixelCanvas img) { s[name] = {std::move(img)}; };

    one("CHECKBOX-CHECKED", make(
                                9, 9,
                                [](PixelCanvas& c) {
                                    rect(c, 0, 0, 9, 9, pal::outline);
                                    rect(c, 1, 1, 7, 7, pal::cloth);
                                    stroke(c, 2, 4, 4, 6, 0.5f, pal::green);
                                    stroke(c, 4, 6, 7, 2, 0.5f, pal::green);
                                    // Repeats the short arm of the tick one pixel lower to thicken
                                    // it.
                                    stroke(c, 2, 5, 4, 7, 0.5f, pal::green);
                                },
                                false));
    one("CHECKBOX-UNCHECKED", make(
                                  9, 9,
                                  [](PixelCanvas& c) {
                                      rect(c, 0, 0, 9, 9, pal::outline);
                                      rect(c, 1, 1, 7, 7, pal::cloth);
                                  },
                                  false));
    one("NUMBOX-SCROLL", make(
                             8, 9,
                             [](PixelCanvas& c) {
                                 // Both arrows share one picture. The upper fills rows 0 to 3 and
                                 // the lower rows 5 to 8, so row 4 stays empty between them.
                                 poly(c, {{0, 4}, {8, 4}, {4, 0}}, pal::gold);
                                 poly(c, {{0, 5}, {8, 5}, {4, 9}}, pal::gold);
                             },
                             false));
    one("H-SLIDER-KNOB", make(
                             7, 9,
                             [](PixelCanvas& c) {
                                 rect(c, 0, 0, 7, 9, pal::goldDark);
                                 rect(c, 1, 1, 5, 7, pal::gold);
                                 rect(c, 3, 2, 1, 5, pal::goldDark);
                             },
                             false));

    // The small icons use one pixel to the unit and fill their canvas, so they go without an
    // outline. The large ones below call the same functions at 3.2 to 3.4 pixels to the unit, with
    // a margin for the outline.
    one("COIN", make(
                    10, 10, [](PixelCanvas& c) { coinIcon(c, 1); }, false));
    one("WINE", make(
                    10, 11, [](PixelCanvas& c) { wineIcon(c, 1); }, false));
    one("WATER", make(
                     10, 11, [](PixelCanvas& c) { waterIcon(c, 1); }, false));
    one("FOOD", make(
                    11, 10, [](PixelCanvas& c) { foodIcon(c, 1); }, false));
    one("TIME", make(
                    10, 10, [](PixelCanvas& c) { timeIcon(c, 1); }, false));
    one("STRENGTH", make(
                        12, 11, [](PixelCanvas& c) { strengthIcon(c, 1); }, false));
    one("JOYSTICK", make(
                        10, 11,
                        [](PixelCanvas& c) {
                            rect(c, 1, 7, 8, 4, pal::steelDark);
                            rect(c, 4, 2, 2, 6, pal::iron);
                            disc(c, 5, 2.5f, 2.4f, pal::red);
                        },
                        false));
    one("COIN-LARGE", make(36, 36, [](PixelCanvas& c) { coinIcon(c, 3.4f); }));
    one("WINE-LARGE", make(36, 38, [](PixelCanvas& c) { wineIcon(c, 3.3f); }));
    one("WATER-LARGE", make(36, 38, [](PixelCanvas& c) { waterIcon(c, 3.4f); }));
    one("FOOD-LARGE", make(38, 36, [](PixelCanvas& c) { foodIcon(c, 3.3f); }));
    one("STRENGTH-LARGE", make(38, 36, [](PixelCanvas& c) { strengthIcon(c, 3.2f); }));

    one("SPOT-MARKER", make(
                           32, 14,
                           [](PixelCanvas& c) {
                               ring(c, 16, 7, 6.5f, 1.5f, Rgba{});
                               ellipse(c, 16, 7, 15.5f, 6.5f, alpha(pal::white, 90));
                               // Painting the default colour over the middle leaves a band 2.5
                               // pixels wide at the sides and 2 at the top and bottom.
                               ellipse(c, 16, 7, 13, 4.5f, Rgba{});
                           },
                           false));
    one("SPOT-MARKER-HI", make(
                              32, 14,
                              [](PixelCanvas& c) {
                                  ellipse(c, 16, 7, 15.5f, 6.5f, alpha(pal::goldLight, 220));
                                  // This replaces the brighter ellipse in the middle instead of
                                  // adding to it, so the centre ends at alpha 70 inside a rim of
                                  // 220.
                                  ellipse(c, 16, 7, 12.5f, 4.2f, alpha(pal::gold, 70));
                              },
                              false));

    // Banner texts may use only the characters known to glyph5, because others leave a blank. The
    // canvas size follows from the text: this one is 205 + 8 = 213 wide and 43 high.
    one("VICTORY-TEXT", banner("VICTORY", 5, pal::gold, pal::goldDark));
    one("LOSS-TEXT", banner("DEFEAT", 5, pal::redLight, pal::red));
    // Frames must be pushed in playing order, since their position becomes the number in the
    // sprite's key.
    for (int f = 0; f < 8; ++f)
        s["ACCOLADES"].push_back(laurel(f, 8));
    one("STARBURST", starburst());
    one("ROUNDUP-BOX", parchment(140, 150, pal::bronzeDark));
    for (int f = 0; f < 6; ++f)
        s["BIGREDX"].push_back(bigX(f));
    one("INKBLOT", inkblot());
    one("BOX-SHADOW",
        make(
            144, 154, [](PixelCanvas& c) { rect(c, 0, 0, 144, 154, alpha(pal::black, 110)); }, false));
    one("VU-BOX", make(
                      32, 90,
                      [](PixelCanvas& c) {
                          rect(c, 0, 0, 32, 90, pal::woodDark);
                          rect(c, 2, 2, 28, 86, rgb(0xE2CFA0));
                          for (int i = 0; i <= 8; ++i) { // the fate scale: red for death, green for mercy
                              // Steps of 15 degrees from -150 to -30 around the pivot at (15, 78).
                              // With y growing downwards, i = 4 gives -90 and points straight up,
                              // which is where the colours change sides.
                              float a = (-150 + i * 15) * 3.14159f / 180;
                              stroke(c, 15 + std::cos(a) * 20, 78 + std::sin(a) * 20, 15 + std::cos(a) * 26,
                                     78 + std::sin(a) * 26, 0.6f,
                                     i < 4   ? pal::red
                                     : i > 4 ? pal::green
                                             : pal::black);
                          }
                          disc(c, 15, 78, 3, pal::bronze);
                      },
                      false));
    one("VU-NEEDLE", make(
                         3, 50,
                         [](PixelCanvas& c) {
                             // The ink stays in the upper 25 of the 50 rows, so the hub's lower
                             // edge lies exactly at mid-height.
                             rect(c, 1, 1, 1, 24, pal::black);
                             rect(c, 0, 22, 3, 3, pal::bronzeDark);
                         },
                         false));

    one("DOWNCOUNT-1", banner("1", 7, pal::gold, pal::goldDark));
    one("DOWNCOUNT-2", banner("2", 7, pal::gold, pal::goldDark));
    one("DOWNCOUNT-3", banner("3", 7, pal::gold, pal::goldDark));
    one("DOWNCOUNT-4", banner("4", 7, pal::gold, pal::goldDark));
    one("DOWNCOUNT-YA", banner("YAAA!", 6, pal::redLight, pal::red));
    one("DOWNCOUNT-PREP", banner("PREPARE", 5, pal::marble, pal::marbleShade));
    one("DOWNCOUNT-FIGHT", banner("FIGHT!", 6, pal::gold, pal::goldDark));
    one("DOWNCOUNT-BLEED-ON", banner("BLEED!", 6, pal::bloodLight, pal::blood));
    one("VS", banner("VS", 5, pal::gold, pal::goldDark));

    one("CHEVRON", make(
                       7, 5,
                       [](PixelCanvas& c) {
                           stroke(c, 0, 4, 3, 1, 0.6f, pal::gold);
                           stroke(c, 3, 1, 6, 4, 0.6f, pal::gold);
                       },
                       false));
    one("PATRON", make(
                      9, 9,
                      [](PixelCanvas& c) {
                          disc(c, 4.5f, 4.5f, 4.3f, pal::purple);
                          disc(c, 4.5f, 4.5f, 2, pal::gold);
                      },
                      false));
    one("PRIVATE-ROOM", make(
                            8, 10,
                            [](PixelCanvas& c) {
                                rect(c, 0, 0, 8, 10, pal::stoneDark);
                                rect(c, 1, 2, 6, 8, pal::wood);
                                disc(c, 5.5f, 6, 0.8f, pal::gold);
                            },
                            false));
    one("TWITCH", make(24, 24, [](PixelCanvas& c) {
            rect(c, 2, 2, 20, 15, rgb(0x7150E4));
            poly(c, {{6, 16}, {12, 16}, {6, 22}}, rgb(0x7150E4));
            rect(c, 9, 6, 2, 6, pal::white);
            rect(c, 14, 6, 2, 6, pal::white);
        }));
    one("TWITTER", make(24, 24, [](PixelCanvas& c) {
            disc(c, 12, 12, 11, rgb(0x33AAEE));
            text5(c, 10, 9, "T", 1, pal::white);
            rect(c, 9, 8, 7, 1, pal::white);
        }));
    one("FACEBOOK", make(24, 24, [](PixelCanvas& c) {
            rect(c, 1, 1, 22, 22, rgb(0x3B5998));
            text5(c, 10, 9, "F", 1, pal::white);
        }));
    one("gladiator-class-select", make(
                                      144, 221,
                                      [](PixelCanvas& c) {
                                          grain(c, 0, 0, 144, 221, rgb(0x4A3424), 0.2f, 81);
                                          frameRect(c, 0, 0, 144, 221, pal::goldDark);
                                          frameRect(c, 3, 3, 138, 215, pal::gold);
                                          // At scale 4 the helmet's middle, 10 units in, falls at
                                          // 32 + 40 = 72, the centre of the panel. The text is
                                          // centred on the same column: "CHOOSE" at scale 2 is 70
                                          // wide and starts at 37.
                                          helmet(c, 32, 50, 4, pal::steel, pal::red, 0);
                                          text5(c, 72 - textWidth5("CHOOSE", 2) / 2, 170, "CHOOSE", 2,
                                                pal::gold);
                                      },
                                      false));
    one("DECK-BACKGROUND", make(
                               107, 180,
                               [](PixelCanvas& c) {
                                   grain(c, 0, 0, 107, 180, pal::wood, 0.3f, 83);
                                   for (int y = 0; y < 180; y += 12)
                                       rect(c, 0, y, 107, 1, pal::woodDark);
                                   // Drawn after the plank lines because it covers the one at y =
                                   // 0.
                                   rect(c, 0, 0, 107, 3, pal::goldDark);
                               },
                               false));
    one("JUPITER-SMALL", card(16, 20));
    one("JUPITER-MEDIUM", card(90, 110));
    one("JUPITER-LARGE", card(180, 220));
    one("JUPITER-SLOT", make(
                            12, 15,
                            [](PixelCanvas& c) {
                                // Only even positions are painted, so the border is dotted and the
                                // inside is left empty.
                                for (int i = 0; i < 12; i += 2) {
                                    c.set(i, 0, pal::gold);
                                    c.set(i, 14, pal::gold);
                                }
                                for (int i = 0; i < 15; i += 2) {
                                    c.set(0, i, pal::gold);
                                    c.set(11, i, pal::gold);
                                }
                            },
                            false));
    // The map fills the picture of its screen (the map form's 460 x 240 backdrop).
    one("MAP", gamesMap(460, 240));
    one("LOCKED", make(12, 14, [](PixelCanvas& c) {
            ring(c, 6, 5, 4, 1.5f, pal::iron);
            // The body covers the lower part of the ring, so only the upper arc shows as the
            // shackle.
            rect(c, 1, 6, 10, 8, pal::gold);
            rect(c, 5, 8, 2, 4, pal::black);
        }));
    one("REPLAY-WATERMARK", make(62, 14, [](PixelCanvas& c) {
            text5(c, 3, 3, "REPLAY", 1, alpha(pal::white, 200));
            disc(c, 52, 7, 3.5f, alpha(pal::red, 220));
        }));
    one("DECK-ORGANIZE", make(14, 14, [](PixelCanvas& c) {
            for (int i = 0; i < 3; ++i)
                rect(c, 1, 2 + i * 4, 7 + i * 2, 2, pal::cloth);
            poly(c, {{10, 2}, {14, 7}, {6, 7}}, pal::gold);
        }));
    one("DECK-GARBAGE", make(14, 16, [](PixelCanvas& c) {
            rect(c, 1, 2, 12, 2, pal::iron);
            rect(c, 5, 0, 4, 2, pal::iron);
            poly(c, {{2, 5}, {12, 5}, {11, 16}, {3, 16}}, pal::steelDark);
            for (int i = 0; i < 3; ++i)
                rect(c, 4 + i * 3, 7, 1, 7, pal::iron);
        }));
    one("HUD-SHADOW", make(
                          640, 40,
                          [](PixelCanvas& c) {
                              for (int y = 0; y < 40; ++y)
                                  rect(c, 0, y, 640, 1, alpha(pal::black, uint8_t(150 - y * 150 / 40)));
                          },
                          false));
    one("TEAM-MARKER-PLAYER", make(
                                  28, 11,
                                  [](PixelCanvas& c) {
                                      ellipse(c, 14, 5.5f, 13.5f, 5, pal::green);
                                      ellipse(c, 14, 5.5f, 11.5f, 3.2f, Rgba{});
                                  },
                                  false));
    one("TEAM-MARKER-ENEMY", make(
                                 28, 11,
                                 [](PixelCanvas& c) {
                                     ellipse(c, 14, 5.5f, 13.5f, 5, pal::redLight);
                                     ellipse(c, 14, 5.5f, 11.5f, 3.2f, Rgba{});
                                 },
                                 false));

    // The first word names the nearer axis: RIGHT-UP is 25 degrees off the horizontal, while
    // UP-RIGHT is 65 degrees off it and so 25 off the vertical. LEFT-UP is 180 + 25 = 205.
    const std::pair<const char*, float> aims[] = {{"RIGHT", 0},      {"LEFT", 180},      {"UP", -90},
                                                  {"DOWN", 90},      {"RIGHT-UP", -25},  {"RIGHT-DOWN", 25},
                                                  {"LEFT-UP", 205},  {"LEFT-DOWN", 155}, {"UP-LEFT", -115},
                                                  {"UP-RIGHT", -65}, {"DOWN-LEFT", 115}, {"DOWN-RIGHT", 65}};
    for (auto& [dir, deg] : aims)
        one(std::string("ATTACK-MOUSE-") + dir, aimCursor(deg));
    one("NORMAL-MOUSE", make(48, 40, [](PixelCanvas& c) { // the tip sits at (36, 17), where the pointer is
            poly(c, {{36, 17}, {36, 31}, {39.5f, 27.5f}, {42.5f, 33}, {44.5f, 32}, {41.5f, 26.5f}, {46, 26}},
                 pal::marble);
            stroke(c, 37, 20, 37, 27, 0.5f, pal::goldLight);
        }));

    // The position in this list selects the portrait. A tenth name would also need a larger loop
    // bound and another entry in both colour tables of portrait.
    const char* credits[] = {"ALDER", "BIRCH",  "CEDAR", "HAZEL", "MAPLE",
                             "ROWAN", "WILLOW", "ASPEN", "FERROW"};
    for (int k = 0; k < 9; ++k)
        one(std::string("CREDIT-") + credits[k], portrait(k));
    // The order must match the numbers classButton tests for, or names and pictures get swapped.
    const char* classes[] = {"MURMILLO", "THRAEX", "RETIARIUS"};
    for (int k = 0; k < 3; ++k) {
        one(std::string("GLADIATOR-CLASS-SELECT-") + classes[k] + "-ENABLED", classButton(k, true));
        one(std::string("GLADIATOR-CLASS-SELECT-") + classes[k] + "-DISABLED", classButton(k, false));
    }
    one("MAP-CHECKMARK", make(12, 12, [](PixelCanvas& c) {
            stroke(c, 1.5f, 6, 4.5f, 9.5f, 1, pal::green);
            stroke(c, 4.5f, 9.5f, 10.5f, 2, 1, pal::green);
        }));
    one("SCROLLUP", make(
                        10, 6,
                        [](PixelCanvas& c) {
                            poly(c, {{0, 6}, {10, 6}, {5, 0}}, pal::gold);
                        },
                        false));
    one("SCROLLDOWN", make(
                          10, 6,
                          [](PixelCanvas& c) {
                              poly(c, {{0, 0}, {10, 0}, {5, 6}}, pal::gold);
                          },
                          false));

    // Exactly the interface's names, frame by frame; anything missing stops the build.
    std::vector<Sprite> out;
    for (const std::string& name : uiSpriteNames) {
        // The lookup uses the name before it is put in lower case, so the spelling above must
        // match the list exactly, capitals included.
        auto it = s.find(name);
        if (it == s.end()) throw std::runtime_error("no interface sprite drawn for " + name);
        std::string key;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char ch : name)
            key += char(std::tolower(static_cast<unsigned char>(ch)));
        // Eight frames of ACCOLADES become accolades_0.png to accolades_7.png, and single pictures
        // get _0 too. The trim and source fields keep their zeros, so each picture counts as its
        // own full frame.
        for (size_t f = 0; f < it->second.size(); ++f)
            out.push_back(Sprite{key + "_" + std::to_string(f) + ".png", it->second[f]});
    }
    return out;
}

} // namespace art
