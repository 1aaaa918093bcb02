// The particle sheet: blood, dust and smoke, the pieces that fly off fighters,
// weapons and shields as they lie on the ground, the crowd's throws and the
// yard's training elements. Weapons are drawn lying flat, point to the right.
#include <functional>
#include <map>
#include <stdexcept>

#include "gfx/ParticleSpriteNames.h"

#include "Sheets.h"

namespace art {

namespace {

using Draw = std::function<void(PixelCanvas&)>;

// The callback paints first and the outline goes on last, so it follows the finished shape and no
// later paint can cover it. Pass outlined as false for shapes that need soft or exact edges, such
// as shadows, spatter and sparks of a few pixels.
PixelCanvas make(int w, int h, const Draw& d, bool outlined = true) {
    PixelCanvas c(w, h);
    d(c);
    if (outlined) outlineAround(c, pal::outline);
    return c;
}

// ---- weapons ----
PixelCanvas sword(int len, Rgba blade, Rgba guard, Rgba grip, int bladeW, int guardH) {
    // The two spare rows leave one free row above and one below the taller of guard and blade.
    // With a guard of 7 and a blade of 4, h is 9 and cy is 4, so the guard fills rows 1 to 7.
    int h = std::max(guardH, bladeW) + 2;
    int cy = h / 2;
    return make(len + 2, h, [&](PixelCanvas& c) {
        // Grip and pommel take about a quarter of the length. For len 26, gx is 6: the grip covers
        // columns 2 to 6, the guard, painted after it, columns 6 and 7, and the blade starts at 8.
        int gx = len / 4;
        disc(c, 2.5f, cy + 0.5f, 1.6f, guard);
        rect(c, 2, cy - 1, gx - 1, 2, grip);
        rect(c, gx, cy - guardH / 2, 2, guardH, guard);
        // The lower edge uses bladeW - bladeW / 2 so that odd widths keep their full size: a width
        // of 3 spans cy - 1 to cy + 2, a width of 4 spans cy - 2 to cy + 2. From len - 3 on, the
        // edges run together to the point.
        poly(c,
             {{float(gx + 2), float(cy - bladeW / 2)},
              {float(len - 3), float(cy - bladeW / 2)},
              {float(len + 1), cy + 0.5f},
              {float(len - 3), float(cy + bladeW - bladeW / 2)},
              {float(gx + 2), float(cy + bladeW - bladeW / 2)}},
             blade);
        // The groove starts one pixel behind the blade's root and stops where the taper begins. It
        // needs len to be greater than gx + 6; the shortest sword drawn here, at 16, leaves it 6
        // pixels.
        rect(c, gx + 3, cy, len - gx - 6, 1, shade(blade, 0.8f)); // fuller
    });
}

// Shaft and butt are shared, and each weapon supplies its head through the callback, which
// receives the shaft's last column and its upper row. A head may reach 13 pixels past that column:
// for len 52, x is 40 and a tip at 53 is the last column of the 54 wide canvas. The shaft is two
// rows thick, so a symmetric head is balanced around cy + 1, not cy.
PixelCanvas polearm(int len, Rgba shaft, const std::function<void(PixelCanvas&, int, int)>& head, int h) {
    int cy = h / 2;
    return make(len + 2, h, [&](PixelCanvas& c) {
        rect(c, 1, cy, len - 12, 2, shaft);
        rect(c, 1, cy, 2, 2, pal::iron); // butt cap
        head(c, len - 12, cy);
    });
}

PixelCanvas trident(Rgba shaft, Rgba metal) {
    return polearm(
        50, shaft,
        [metal](PixelCanvas& c, int x, int cy) {
            // The crossbar spans rows cy - 5 to cy + 6, exactly the reach of the three prongs,
            // which are two rows thick and sit at offsets -5, 0 and 5.
            rect(c, x - 2, cy - 5, 3, 12, metal);
            for (int dy : {-5, 0, 5}) {
                rect(c, x, cy + dy, 11, 2, metal);
                // One more pixel draws each prong out to a point; on the upper prong it sits a row
                // higher, so that the point turns outward.
                c.set(x + 11, cy + dy - (dy < 0 ? 1 : 0), metal);
            }
        },
        14);
}

// The kind is taken modulo 3, so a running shield number can be passed in and cycles through the
// shapes. Each shape paints a full-size rim first and a smaller face over it, and what stays
// visible of the rim is the border. The boss follows the bands or diagonals because it hides the
// place where they cross.
PixelCanvas shield(int kind, Rgba face, Rgba rim, Rgba boss) {
    switch (kind % 3) {
    case 0: // round
        return make(20, 20, [&](PixelCanvas& c) {
            disc(c, 10, 10, 9.5f, rim);
            disc(c, 10, 10, 8, face);
            disc(c, 10, 10, 3, boss);
            disc(c, 9, 9, 1.2f, pal::goldLight);
        });
    case 1: // tall curved oblong
        return make(16, 26, [&](PixelCanvas& c) {
            rect(c, 1, 1, 14, 24, rim);
            rect(c, 2, 2, 12, 22, face);
            rect(c, 7, 2, 2, 22, rim);
            rect(c, 2, 12, 12, 2, rim);
            disc(c, 8, 13, 2.5f, boss);
        });
    default: // small square
        return make(16, 18, [&](PixelCanvas& c) {
            rect(c, 1, 1, 14, 16, rim);
            rect(c, 2, 2, 12, 14, face);
            stroke(c, 3, 3, 12, 14, 0.5f, rim);
            stroke(c, 12, 3, 3, 14, 0.5f, rim);
            disc(c, 8, 9, 2, boss);
        });
    }
}

// ---- body pieces ----
void bloodyEnd(PixelCanvas& c, float x, float y, float r) {
    // Called last by head, arm and leg, so that the wound lies over skin and gear at the cut end.
    disc(c, x, y, r, pal::blood);
    disc(c, x, y, r * 0.5f, pal::bloodLight);
}

// Used with variants 0 to 4: odd ones have the darker skin, and 2 and 4 wear a helmet instead of
// hair. Eyes, mouth and wound are painted after the headgear and therefore stay visible if its
// size is changed.
PixelCanvas head(int variant) {
    static const Rgba hair[] = {pal::woodDark, pal::black, pal::ochre, pal::dirtDark, pal::terracottaDark};
    return make(14, 14, [&](PixelCanvas& c) {
        Rgba skin = variant % 2 ? pal::skinDark : pal::skin;
        disc(c, 7, 6.5f, 5.5f, skin);
        if (variant == 2 || variant == 4) { // still wearing a helmet
            ellipse(c, 7, 4.5f, 6, 4.2f, pal::bronze);
            rect(c, 1, 5, 12, 1, pal::bronzeDark);
            rect(c, 6, 0, 2, 2, pal::red);
        } else {
            ellipse(c, 7, 3, 5.5f, 3, hair[variant % 5]);
        }
        c.set(5, 7, pal::black);
        c.set(9, 7, pal::black);
        rect(c, 5, 10, 4, 1, pal::skinDark);
        bloodyEnd(c, 7, 12, 2.5f);
    });
}

PixelCanvas arm(int variant) {
    return make(18, 8, [&](PixelCanvas& c) {
        Rgba skin = variant % 2 ? pal::skinDark : pal::skin;
        // The far end's height depends on variant % 3, which tilts the arm: 5, 4 and 3 for
        // variants 0, 1 and 2, then 5 and 4 again for 3 and 4. The hand repeats the same
        // expression, so both must change together or the hand comes loose.
        stroke(c, 3, 4, 14, 4 - (variant % 3) + 1, 1.8f, skin);
        disc(c, 15, 4 - (variant % 3) + 1, 2.2f, skin);     // hand
        if (variant >= 3) rect(c, 5, 2, 5, 5, pal::bronze); // arm guard
        bloodyEnd(c, 2.5f, 4, 2.2f);
    });
}

PixelCanvas leg(int variant) {
    return make(20, 10, [&](PixelCanvas& c) {
        Rgba skin = variant % 2 ? pal::skinDark : pal::skin;
        stroke(c, 3, 4, 15, 4, 2.2f, skin);
        rect(c, 15, 3, 3, 6, pal::woodDark); // sandal
        rect(c, 16, 7, 3, 2, pal::woodDark);
        // Variants 0 and 1 are bare, 2 and 3 wear bronze, 4 wears steel. The guard ends at column
        // 14, just before the sandal at 15.
        if (variant >= 2) rect(c, 9, 2, 6, 5, variant == 4 ? pal::steel : pal::bronze); // greave
        bloodyEnd(c, 2.5f, 4, 2.5f);
    });
}

PixelCanvas bloodDrop(int size, uint32_t seed) {
    // The square canvas grows with the splat: size 1 gives 4 by 4 pixels, size 7 gives 16 by 16,
    // and the centre is at size + 1.
    int w = size * 2 + 2;
    return make(
        w, w,
        [&](PixelCanvas& c) {
            float cx = w / 2.0f;
            // The smallest drop is a plain block of 2 by 2 pixels, since the layered discs would
            // blur into each other at this size. The return leaves the callback alone; make still
            // hands back the canvas.
            if (size <= 1) {
                rect(c, 1, 1, 2, 2, pal::blood);
                return;
            }
            disc(c, cx, cx, size * 0.7f, pal::blood);
            for (int i = 0; i < size + 2; ++i) { // spatter around the splat
                // 6.2832 is a full turn, so the hash picks a direction. The distance begins at
                // half the size, which puts spatter around the edge of the main disc: for size 4
                // that disc has radius 2.8, while a hash of 0 places a drop at 2 and a hash of 1
                // at 3.8.
                float a = hashUnit(i, size, seed) * 6.2832f, d = size * (0.5f + hashUnit(i, 3, seed) * 0.45f);
                disc(c, cx + std::cos(a) * d, cx + std::sin(a) * d,
                     0.6f + hashUnit(i, 5, seed) * size * 0.25f, pal::blood);
            }
            // Light and dark patches sit on opposite sides of the centre and come after the
            // spatter, which would otherwise paint over them.
            disc(c, cx - size * 0.2f, cx - size * 0.2f, size * 0.25f, pal::bloodLight);
            disc(c, cx + size * 0.25f, cx + size * 0.25f, size * 0.3f, pal::bloodDark);
        },
        false);
}

PixelCanvas puff(int r, Rgba col, float opacity, uint32_t seed) {
    // The canvas is filled here instead of through make because each pixel needs its own opacity
    // and an outline would harden the edge. The two extra pixels put the centre at r + 1 and keep
    // a clear border around the radius.
    PixelCanvas c(r * 2 + 2, r * 2 + 2);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Adding half a pixel measures from pixel centres, and dividing by r makes d 0 in the
            // middle and 1 at the radius. Past the radius 1 - d turns negative, and with a
            // positive noise factor the threshold below leaves the pixel empty.
            float d = std::hypot(x + 0.5f - (r + 1), y + 0.5f - (r + 1)) / r;
            float n = tiledNoise(x / 3.0f, y / 3.0f, 64, seed);
            float a = (1.0f - d) * (0.6f + n * 0.7f) * opacity;
            // With opacity 0.55, d 0 and n 0.5, a is 0.5225 and the stored alpha 133. The cap at 1
            // has to come before the cast, because a larger product would not fit in eight bits.
            if (a > 0.02f) c.set(x, y, alpha(shade(col, 0.9f + n * 0.2f), uint8_t(std::min(1.0f, a) * 255)));
        }
    return c;
}

PixelCanvas footprint(int variant, Rgba col) {
    // Six variants come from two feet and three forms: odd ones are left feet, 2 and 3 add a toe
    // mark, 4 and 5 leave out the heel. As the sprite names count from 1, footstep1 is variant 0,
    // a right foot, and even numbers are left feet.
    bool left = variant % 2;
    int partial = variant >= 4 ? 1 : 0;
    return make(
        6, 9,
        [&](PixelCanvas& c) {
            ellipse(c, left ? 2.5f : 3.5f, 3, 2.3f, 2.8f, col);
            if (!partial) ellipse(c, left ? 2.8f : 3.2f, 7, 1.6f, 1.6f, col);
            if (variant == 2 || variant == 3) c.set(3, 0, shade(col, 0.8f));
        },
        false);
}

// Pit and glow share one canvas size, so a glow image placed at the pit's position lines up with
// it. The outline is kept for the pit, as a dark edge would spoil the light.
PixelCanvas coalPit(int glow) {
    // glow 0: the pit itself; 1..6: the light patterns that flicker over it.
    return make(
        34, 16,
        [&](PixelCanvas& c) {
            if (glow == 0) {
                ellipse(c, 17, 9, 16.5f, 6.5f, pal::stoneDark);
                ellipse(c, 17, 8.5f, 13.5f, 4.8f, pal::stoneDeep);
                // Every third coal, beginning with the first, is a hot one, which makes 9 of the
                // 26.
                for (int i = 0; i < 26; ++i) {
                    float x = 6 + hashUnit(i, 1, 77) * 22, y = 6 + hashUnit(i, 2, 77) * 5;
                    disc(c, x, y, 1.3f, i % 3 ? pal::black : pal::fireDeep);
                }
                // Nine stones along the front rim, from x 3 to 31.8. The absolute value raises the
                // outer ones, from 12.5 in the middle to 11.3 at both ends, so that the row
                // follows the curve of the ellipse.
                for (int i = 0; i < 9; ++i)
                    disc(c, 3 + i * 3.6f, 12.5f - std::abs(i - 4) * 0.3f, 1.6f, pal::stone);
            } else {
                for (int i = 0; i < 14; ++i) {
                    // Passing glow into the hash gives each pattern its own spots, and the offsets
                    // 9 and 3 keep y and radius from reusing the hash arguments of x.
                    float x = 6 + hashUnit(i, glow, 91) * 22, y = 5 + hashUnit(i, glow + 9, 91) * 6;
                    float r = 0.8f + hashUnit(i, glow + 3, 91) * 1.8f;
                    disc(c, x, y, r + 0.8f, pal::fire);
                    disc(c, x, y, r * 0.6f, glow > 3 ? pal::fireLight : pal::gold);
                }
                disc(c, 10 + glow * 2, 3, 1.2f, pal::fireLight);
            }
        },
        glow == 0);
}

// k counts from 1 as in the sprite names. The default draws number 11, so a number outside 1 to 10
// gives that shape too and raises no error.
PixelCanvas garbage(int k) {
    switch (k) {
    case 1:
        return make(7, 8, [](PixelCanvas& c) {
            disc(c, 3.5f, 4.5f, 3.3f, pal::red);
            rect(c, 3, 0, 1, 2, pal::woodDark);
            c.set(4, 1, pal::leaf);
        });
    case 2:
        return make(10, 6, [](PixelCanvas& c) {
            ellipse(c, 5, 3, 4.8f, 2.8f, pal::ochre);
            rect(c, 3, 1, 1, 3, pal::goldDark);
            rect(c, 6, 1, 1, 3, pal::goldDark);
        });
    case 3:
        return make(11, 5, [](PixelCanvas& c) {
            rect(c, 2, 2, 7, 1, pal::marble);
            disc(c, 1.5f, 1.5f, 1.3f, pal::marble);
            disc(c, 1.5f, 3.5f, 1.3f, pal::marble);
            disc(c, 9.5f, 1.5f, 1.3f, pal::marble);
            disc(c, 9.5f, 3.5f, 1.3f, pal::marble);
        });
    case 4:
        return make(12, 6, [](PixelCanvas& c) {
            ellipse(c, 5, 3, 4.5f, 2.2f, pal::steel);
            poly(c, {{8, 3}, {11.5f, 0.5f}, {11.5f, 5.5f}}, pal::steel);
            c.set(2, 2, pal::black);
        });
    case 5:
        return make(9, 8, [](PixelCanvas& c) {
            disc(c, 4.5f, 4, 3.8f, pal::leafLight);
            stroke(c, 4.5f, 1, 4.5f, 7, 0.5f, pal::leaf);
        });
    case 6:
        return make(6, 11, [](PixelCanvas& c) {
            ellipse(c, 3, 5.5f, 2.6f, 5, pal::woodLight);
            rect(c, 1, 3, 4, 1, pal::woodDark);
            rect(c, 1, 6, 4, 1, pal::woodDark);
        });
    case 7:
        return make(7, 7, [](PixelCanvas& c) {
            poly(c, {{0.5f, 1}, {6.5f, 1}, {5, 6.5f}, {2, 6.5f}}, pal::terracotta);
            rect(c, 1, 1, 5, 1, pal::terracottaDark);
        });
    case 8:
        return make(7, 9, [](PixelCanvas& c) {
            disc(c, 3.5f, 6, 3, pal::leafLight);
            disc(c, 3.5f, 3, 2, pal::leafLight);
            rect(c, 3, 0, 1, 2, pal::woodDark);
        });
    case 9:
        return make(8, 9, [](PixelCanvas& c) {
            // Two rows of three discs. The second row moves one pixel left and 2.5 down, and odd
            // discs drop one pixel more: i 0, 1 and 2 land at (2, 2), (4, 3) and (6, 2), and i 3
            // at (1, 5.5).
            for (int i = 0; i < 6; ++i)
                disc(c, 2 + (i % 3) * 2 - (i / 3), 2 + (i / 3) * 2.5f + (i % 2), 1.4f, pal::purple);
            rect(c, 3, 0, 1, 2, pal::woodDark);
        });
    case 10:
        return make(5, 7, [](PixelCanvas& c) { ellipse(c, 2.5f, 3.5f, 2.3f, 3.2f, pal::white); });
    default:
        return make(8, 9, [](PixelCanvas& c) {
            disc(c, 4, 5.5f, 3.3f, pal::purpleLight);
            disc(c, 4, 6, 2, pal::white);
            rect(c, 3, 0, 1, 2, pal::leaf);
            rect(c, 5, 0, 1, 2, pal::leaf);
        });
    }
}

PixelCanvas rose(int k) {
    static const Rgba petals[] = {pal::red, pal::redLight, pal::purpleLight, pal::bloodLight};
    return make(7, 10, [&](PixelCanvas& c) {
        // The stem starts inside the bloom, so the petals have to follow it to hide its upper end.
        stroke(c, 3.5f, 4, 3.5f, 9.5f, 0.5f, pal::leaf);
        c.set(4 + (k % 2), 7, pal::leafLight);
        disc(c, 3.5f, 3, 2.8f, petals[k % 4]);
        disc(c, 3.5f, 3, 1.2f, shade(petals[k % 4], 0.7f));
    });
}

} // namespace

std::vector<Sprite> particleSprites() {
    // Drawings are collected by name and put in table order at the end, so they can be added here
    // in a convenient order. One rule remains: a shadow must follow its source, because reading a
    // missing name with operator[] would insert an empty canvas.
    std::map<std::string, Canvas> s;
    // Pads to two digits: 3 becomes 03, while 12 stays 12.
    auto two = [](int k) { return (k < 10 ? "0" : "") + std::to_string(k); };

    s["hair1"] = make(
        8, 5,
        [](PixelCanvas& c) {
            for (int i = 0; i < 6; ++i)
                stroke(c, 1 + i, 4, 2 + i * 1.1f, 0.5f + (i % 2), 0.5f, pal::woodDark);
        },
        false);
    // The three grounds share the same six shapes and differ in colour and opacity.
    for (int k = 1; k <= 6; ++k) {
        s["footstep" + std::to_string(k) + "arena01"] = footprint(k - 1, alpha(pal::sandDark, 150));
        s["footstep" + std::to_string(k) + "ludus01"] = footprint(k - 1, alpha(pal::dirt, 140));
        s["footstep" + std::to_string(k) + "pit01"] = footprint(k - 1, alpha(pal::dirtDark, 160));
    }
    for (int k = 1; k <= 6; ++k)
        s["dust" + std::to_string(k)] = puff(4 + k * 2, pal::sand, 0.55f, 300 + k);

    // Weapons as they lie on the ground.
    std::map<std::string, Canvas> weapons;
    // Weapons get a map of their own so that the loop after them can give each one a shadow.
    weapons["gladius"] = sword(26, pal::steel, pal::bronze, pal::woodDark, 4, 7);
    weapons["woodengladius"] = sword(26, pal::woodLight, pal::wood, pal::woodDark, 4, 7);
    weapons["pugio"] = sword(16, pal::steel, pal::bronze, pal::woodDark, 3, 5);
    weapons["qama"] = sword(20, pal::iron, pal::goldDark, pal::black, 5, 5);
    weapons["zwei"] = sword(46, pal::steel, pal::iron, pal::woodDark, 5, 11);
    weapons["zwei02"] = sword(46, pal::iron, pal::gold, pal::purple, 6, 11);
    weapons["spear"] = polearm(
        52, pal::wood,
        [](PixelCanvas& c, int x, int cy) {
            poly(c,
                 {{float(x), cy - 2.0f},
                  {x + 8.0f, cy - 2.0f},
                  {x + 13.0f, cy + 1.0f},
                  {x + 8.0f, cy + 4.0f},
                  {float(x), cy + 4.0f}},
                 pal::steel);
        },
        8);
    weapons["spetum"] = polearm(
        52, pal::wood,
        [](PixelCanvas& c, int x, int cy) {
            poly(c, {{float(x), cy - 1.0f}, {x + 13.0f, cy + 1.0f}, {float(x), cy + 3.0f}}, pal::steel);
            stroke(c, x + 1, cy, x + 5, cy - 4, 0.6f, pal::steel);
            stroke(c, x + 1, cy + 2, x + 5, cy + 6, 0.6f, pal::steel);
        },
        12);
    weapons["partisan"] = polearm(
        52, pal::woodDark,
        [](PixelCanvas& c, int x, int cy) {
            poly(c,
                 {{float(x), cy - 4.0f},
                  {x + 3.0f, cy - 1.0f},
                  {x + 13.0f, cy + 1.0f},
                  {x + 3.0f, cy + 3.0f},
                  {float(x), cy + 6.0f}},
                 pal::steel);
        },
        12);
    weapons["halberd"] = polearm(
        52, pal::wood,
        [](PixelCanvas& c, int x, int cy) {
            poly(c,
                 {{x - 2.0f, cy - 6.0f}, {x + 5.0f, cy - 6.0f}, {x + 6.0f, cy + 1.0f}, {x - 2.0f, cy + 1.0f}},
                 pal::steel);
            poly(c, {{x + 4.0f, cy}, {x + 13.0f, cy + 1.0f}, {x + 4.0f, cy + 2.0f}}, pal::steel);
            stroke(c, x, cy + 2, x + 3, cy + 5, 0.6f, pal::steel);
        },
        14);
    weapons["guisarme"] = polearm(
        52, pal::wood,
        [](PixelCanvas& c, int x, int cy) {
            poly(c,
                 {{float(x), cy - 1.0f},
                  {x + 10.0f, cy - 1.0f},
                  {x + 13.0f, cy - 5.0f},
                  {x + 12.0f, cy + 2.0f},
                  {float(x), cy + 3.0f}},
                 pal::steel);
            stroke(c, x + 4, cy + 3, x + 7, cy + 5, 0.6f, pal::steel);
        },
        12);
    weapons["trident"] = trident(pal::wood, pal::steel);
    weapons["woodentrident"] = trident(pal::woodDark, pal::woodLight);
    // Each shadow is taken from the finished image, so a change to a weapon's shape carries over
    // to its shadow.
    for (auto& [name, img] : weapons) {
        s[name] = img;
        s[name + "shadow"] = silhouette(img, alpha(pal::black, 90));
    }
    s["zweishadow"] = silhouette(weapons["zwei"], alpha(pal::black, 90));

    // Shields: 01 the round bronze, 02 the tall red one, then a run of colours and shapes.
    static const Rgba faces[] = {pal::bronze,     pal::red,   pal::blue,  pal::purple,    pal::olive,
                                 pal::terracotta, pal::cloth, pal::ochre, pal::woodLight, pal::steelDark};
    for (int k = 1; k <= 20; ++k) {
        // Ten colours serve twenty shields, so k and k + 10 share a face. Because 10 leaves 1 when
        // divided by 3, they still differ in shape: 3 is round and 13 is tall. Every fourth rim is
        // steel.
        Rgba face = faces[(k - 1) % 10], rim = k % 4 == 0 ? pal::steel : pal::goldDark;
        // Shields 1 and 2 are pinned to round and tall, where k % 3 would give tall and small
        // square. From 3 on the number itself picks the shape.
        PixelCanvas sh = shield(k == 2 ? 1 : k == 1 ? 0 : k, face, rim, pal::gold);
        s["shield" + two(k)] = sh;
        s["shield" + two(k) + "shadow"] = silhouette(sh, alpha(pal::black, 90));
    }

    s["torso01"] = make(16, 18, [](PixelCanvas& c) {
        poly(c, {{2, 1}, {14, 1}, {13, 16}, {3, 16}}, pal::cloth);
        rect(c, 3, 10, 10, 2, pal::red);
        disc(c, 8, 1.5f, 2.5f, pal::blood);
        rect(c, 4, 16, 8, 1, pal::clothShade);
    });
    s["torso01shadow"] = silhouette(s["torso01"], alpha(pal::black, 90));
    s["shoulder07"] = make(12, 12, [](PixelCanvas& c) {
        // The plates are 4 pixels tall and 2.5 apart, so each narrower one overlaps the plate
        // above it by 1.5.
        for (int i = 0; i < 4; ++i)
            ellipse(c, 6, 2.5f + i * 2.5f, 5.5f - i * 0.5f, 2, i % 2 ? pal::steel : pal::iron);
    });
    s["shoulder07shadow"] = silhouette(s["shoulder07"], alpha(pal::black, 90));

    // Names count from 1 and variants from 0, so the helmeted heads are head3 and head5.
    for (int k = 1; k <= 5; ++k) {
        s["head" + std::to_string(k)] = head(k - 1);
        s["arm" + std::to_string(k)] = arm(k - 1);
        s["leg" + std::to_string(k)] = leg(k - 1);
    }
    for (int k = 1; k <= 7; ++k)
        s["blood" + std::to_string(k)] = bloodDrop(k == 1 ? 1 : k, 500 + k);
    for (int k = 1; k <= 6; ++k)
        s["chunk" + std::to_string(k)] = make(
            3 + k, 3 + k / 2 + 1,
            [k](PixelCanvas& c) {
                // Integer division makes the height grow at every second step: chunk1 is 4 by 4,
                // chunk2 5 by 5, chunk3 6 by 5 and chunk6 9 by 7.
                ellipse(c, (3 + k) / 2.0f, (3 + k / 2 + 1) / 2.0f, (3 + k) / 2.0f - 0.5f,
                        (3 + k / 2 + 1) / 2.0f - 0.5f, pal::blood);
                c.set(1, 1, pal::bloodLight);
                // For k 1 this is the pixel set just before, and the paler colour wins; from k 2
                // on it lies further right.
                c.set(k / 2 + 1, 1, rgb(0xE8A0A0));
            },
            false);
    s["chunkshadow"] = make(
        8, 4, [](PixelCanvas& c) { ellipse(c, 4, 2, 4, 2, alpha(pal::black, 90)); }, false);

    s["net01"] = make(
        24, 20,
        [](PixelCanvas& c) {
            for (int i = 0; i <= 5; ++i) {
                stroke(c, 1 + i * 4.4f, 1, 1 + i * 4.4f + 2, 19, 0.5f, pal::clothShade);
                stroke(c, 1, 1 + i * 3.6f, 23, 1 + i * 3.6f + 1, 0.5f, pal::clothShade);
            }
            for (int i = 0; i < 6; ++i)
                disc(c, 2 + i * 4, 19, 1, pal::iron); // weights
        },
        false);
    s["net01shadow"] = silhouette(s["net01"], alpha(pal::black, 70));
    s["chainlink4"] = make(
        6, 4, [](PixelCanvas& c) { ring(c, 3, 2, 2.6f, 1.2f, pal::iron); }, false);
    s["chainlink8"] = make(
        10, 6,
        [](PixelCanvas& c) {
            ellipse(c, 5, 3, 4.6f, 2.6f, pal::iron);
            // The inner ellipse opens the link by painting an empty colour over its middle, so it
            // has to come second.
            ellipse(c, 5, 3, 2.8f, 1.2f, Rgba{});
        },
        false);
    s["chaingroundanchor"] = make(12, 16, [](PixelCanvas& c) {
        rect(c, 4, 4, 4, 10, pal::steelDark);
        ring(c, 6, 3.5f, 3.4f, 1.3f, pal::iron);
        ellipse(c, 6, 14, 5.5f, 1.8f, pal::stoneDark);
    });
    s["spark1"] = make(
        3, 3,
        [](PixelCanvas& c) {
            c.set(1, 0, pal::fireLight);
            c.set(0, 1, pal::fireLight);
            c.set(2, 1, pal::fireLight);
            c.set(1, 2, pal::fireLight);
            c.set(1, 1, pal::white);
        },
        false);

    s["rain"] = make(
        2, 8,
        [](PixelCanvas& c) {
            // Rows 0 to 5 use column 0 and rows 6 and 7 column 1, which slants the drop. Alpha
            // climbs from 60 to 186, so it fits the eight bits.
            for (int y = 0; y < 8; ++y)
                c.set(y / 6, y, alpha(pal::waterLight, uint8_t(60 + y * 18)));
        },
        false);
    s["rainsplash1"] = make(
        6, 3,
        [](PixelCanvas& c) {
            c.set(0, 1, alpha(pal::waterLight, 180));
            c.set(5, 1, alpha(pal::waterLight, 180));
            c.set(2, 0, alpha(pal::white, 200));
            c.set(3, 2, alpha(pal::waterLight, 160));
        },
        false);
    s["rainsplash2"] = make(
        8, 4,
        [](PixelCanvas& c) {
            ellipse(c, 4, 2, 3.8f, 1.6f, alpha(pal::waterLight, 120));
            ellipse(c, 4, 2, 2.2f, 0.8f, Rgba{});
        },
        false);
    s["crowdshadow"] = make(
        26, 8, [](PixelCanvas& c) { ellipse(c, 13, 4, 12.5f, 3.5f, alpha(pal::black, 80)); }, false);

    // Both states come from one lambda and one canvas size, so the hit image can replace the plain
    // one without a shift.
    auto post = [](bool hit) {
        return make(18, 48, [hit](PixelCanvas& c) {
            rect(c, 5, 2, 8, 42, pal::wood);
            rect(c, 5, 2, 2, 42, pal::woodLight);
            rect(c, 11, 2, 2, 42, pal::woodDark);
            for (int y : {12, 16, 20})
                rect(c, 4, y, 10, 2, pal::clothShade); // rope wraps
            ellipse(c, 9, 44.5f, 8, 2.5f, pal::dirtDark);
            if (hit) {
                // Five rays leave (9, 18) and end at x 1, 5, 9, 13 and 17, with heights
                // alternating between 10 and 14. The white block then covers the spot where they
                // meet.
                for (int i = 0; i < 5; ++i)
                    stroke(c, 9, 18, 9 + (i - 2) * 4, 10 + (i % 2) * 4, 0.5f, pal::fireLight);
                rect(c, 7, 15, 4, 6, pal::white);
            }
        });
    };
    s["palus1"] = post(false);
    s["palus1hit"] = post(true);
    s["wood1"] = make(
        5, 3,
        [](PixelCanvas& c) {
            rect(c, 0, 1, 5, 1, pal::woodLight);
            c.set(1, 0, pal::wood);
        },
        false);
    s["wood2"] = make(
        4, 3,
        [](PixelCanvas& c) {
            stroke(c, 0, 2, 3, 0, 0.5f, pal::wood);
            c.set(1, 2, pal::woodLight);
        },
        false);
    for (int k = 1; k <= 7; ++k) {
        // burningcoals1 is the pit; 2 to 7 are the glow patterns 1 to 6.
        int glow = k == 1 ? 0 : k - 1;
        s["burningcoals" + std::to_string(k)] = coalPit(glow);
    }
    s["rocks1"] = make(32, 20, [](PixelCanvas& c) {
        const float rocks[][3] = {{8, 14, 6}, {17, 15, 6.5f}, {25, 14, 5.5f},
                                  {12, 8, 5}, {21, 8, 5},     {16, 4, 3.5f}};
        int i = 0;
        for (auto& r : rocks) {
            // The list runs from the bottom row up, so higher rocks overlap lower ones. Each
            // highlight sits up and to the left in proportion to the radius: the first rock,
            // radius 6 at (8, 14), gets one of radius 2.4 at (6.2, 11.9).
            disc(c, r[0], r[1], r[2], i % 2 ? pal::stone : pal::stoneDark);
            disc(c, r[0] - r[2] * 0.3f, r[1] - r[2] * 0.35f, r[2] * 0.4f, pal::marbleShade);
            ++i;
        }
    });
    s["smoke1"] = puff(9, rgb(0x8A8680), 0.6f, 41);
    s["smoke2"] = puff(12, rgb(0x6E6A66), 0.55f, 42);
    s["ash"] = make(
        2, 2,
        [](PixelCanvas& c) {
            rect(c, 0, 0, 2, 2, rgb(0x9A948C));
            c.set(1, 1, rgb(0x5A5650));
        },
        false);
    for (int k = 1; k <= 4; ++k)
        s["crowdrose" + std::to_string(k)] = rose(k - 1);
    s["crowdcoin"] = make(6, 6, [](PixelCanvas& c) {
        disc(c, 3, 3, 2.9f, pal::gold);
        c.set(2, 2, pal::goldLight);
        c.set(3, 3, pal::goldDark);
    });
    for (int k = 1; k <= 11; ++k)
        s["crowdgarbage" + std::to_string(k)] = garbage(k);

    // Exactly the names the particle table knows, in its order; a name drawn
    // here but not known, or known but not drawn, is a mistake caught at build.
    std::vector<Sprite> out;
    // One sprite is appended per id, so a position in the result equals the particle id.
    for (int id = 0; id < MAX_PARTICLE_TYPES; ++id) {
        const std::string& name = particleSpriteName(id);
        auto it = s.find(name);
        // The search goes from table to drawings: an id without a drawing stops the run, and a
        // drawing that no id names is not copied to the result.
        if (it == s.end()) throw std::runtime_error("no particle drawn for " + name);
        out.push_back(Sprite{name + ".png", it->second});
    }
    return out;
}

} // namespace art
