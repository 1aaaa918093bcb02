// The staff, the officials, the player and the yard's clickable icons: each
// person is put together from the same body pieces (legs, tunic, arms, head)
// with their own colours and one thing they carry, posed per frame.
#include <map>
#include <stdexcept>

#include "Sheets.h"
#include "gfx/SpriteNames.h"

namespace art {

namespace {

// Tied to the frame tests in drawPerson and icon: frame 0 is the resting pose and 1 to 3 each
// change something. An index of 4 or more would match none of those tests and repeat frame 0.
constexpr int FRAMES = 4;
// Cell size of a person. The coordinates in drawPerson are written for exactly this cell, with the
// shoes filling its last two rows, 38 and 39. Icons bring their own size.
constexpr int W = 24, H = 40;

enum Prop { NONE, STAFF, SCROLL, WHIP, BAG, HAMMER, SICKLE, CUP, LYRE, POT, JAR, TRAY, BOX, SPEAR_P, BOOK };

// Filled by position in the table of actorSprites, so the field order matters: the five flags are
// all bools, and swapping two would still compile while changing the figures.
struct Person {
    Rgba tunic, trim, hair, skin;
    // The headgear flags exclude one another in drawPerson: a helmet wins over a hood, and long
    // hair counts only when neither is set. A beard is drawn with any of them, and a toga only
    // lengthens and drapes the tunic.
    bool toga = false, beard = false, long_hair = false, helmet = false, hood = false;
    Prop prop = NONE;
};

// Paints from back to front straight onto the canvas, so each part covers what was drawn before
// it: legs, tunic, arms, sleeves, head, then the carried thing. Changing the order changes what
// hides what.
void drawPerson(PixelCanvas& c, const Person& p, int frame) {
    int breathe = frame == 1 || frame == 2 ? 1 : 0; // the chest rises and falls
    // Moves both hands outward. In frame 2 the left hand goes from x 4 to 3 and the right from 19
    // to 20; frame 3 is halfway back, so the loop returns to frame 0 without a jump.
    float sway = frame == 2 ? 1.0f : frame == 3 ? 0.5f : 0.0f;
    // Shoulders, head and hair are all placed from this row, so a breath lifts them together: in
    // frame 1 it is 7 and the tunic starts at row 13 instead of 14. Legs, belt, hem and hands use
    // fixed rows and stay still.
    int top = 8 - breathe;
    // legs
    rect(c, 8, 30, 3, 9, p.skin);
    rect(c, 13, 30, 3, 9, p.skin);
    rect(c, 7, 38, 4, 2, pal::woodDark);
    rect(c, 13, 38, 4, 2, pal::woodDark);
    // tunic (a toga is longer and draped)
    poly(c,
         {{6, float(top + 6)},
          {18, float(top + 6)},
          {19, p.toga ? 36.0f : 31.0f},
          {5, p.toga ? 36.0f : 31.0f}},
         p.tunic);
    // The trim sits on the last row the tunic covers: the polygon ends at 36 for a toga and 31
    // otherwise, which gives rows 35 and 30.
    rect(c, 5, p.toga ? 35 : 30, 15, 1, p.trim);
    if (p.toga) stroke(c, 7, top + 7, 16, 30, 1, shade(p.tunic, 0.85f));
    rect(c, 6, 22, 12, 1, p.trim); // belt
    // arms
    stroke(c, 5, top + 8, 4 - sway, 24, 1.2f, p.skin);
    stroke(c, 18, top + 8, 19 + sway, 24, 1.2f, p.skin);
    // The sleeves come after the arms so that tunic cloth covers the arms' upper ends, which start
    // two rows below the shoulder line.
    rect(c, 4, top + 6, 3, 4, p.tunic);
    rect(c, 17, top + 6, 3, 4, p.tunic);
    // head
    disc(c, 12, top + 1, 4.5f, p.skin);
    if (p.helmet) {
        ellipse(c, 12, top - 1, 5, 3.5f, pal::bronze);
        rect(c, 11, top - 6, 2, 3, pal::red);
    } else if (p.hood) {
        // The hood takes the hair colour, so for a hooded person that table entry sets the cloth
        // and not the hair. The two side strips bring it down past the cheeks.
        ellipse(c, 12, top - 1, 5.5f, 4.5f, p.hair);
        rect(c, 7, top - 1, 2, 6, p.hair);
        rect(c, 15, top - 1, 2, 6, p.hair);
    } else {
        ellipse(c, 12, top - 2.5f, 4.8f, 2.5f, p.hair);
        if (p.long_hair) {
            rect(c, 7, top - 2, 2, 8, p.hair);
            rect(c, 15, top - 2, 2, 8, p.hair);
        }
    }
    if (p.beard) ellipse(c, 12, top + 4, 3.5f, 2, p.hair);
    if (frame != 3) { // eyes, shut for a blink in the last frame
        c.set(10, top + 1, pal::black);
        c.set(14, top + 1, pal::black);
    }
    // what they carry, in the right hand
    float hx = 19 + sway, hy = 24;
    // Every prop is placed from the hand position, so it follows the sway. It keeps its height
    // during a breath, because the hand's row is fixed at 24.
    switch (p.prop) {
    case STAFF:
        stroke(c, hx + 2, 8, hx + 2, 39, 0.6f, pal::woodLight);
        break;
    case SPEAR_P:
        stroke(c, hx + 2, 4, hx + 2, 39, 0.6f, pal::wood);
        // The spear head is the widest reach to the right among the long props: in frame 2 the
        // hand is at 20 and the edge at 23.5, still within the 24 columns.
        poly(c, {{hx + 0.5f, 5}, {hx + 3.5f, 5}, {hx + 2, 0}}, pal::steel);
        break;
    case SCROLL:
        // The cast drops the half pixel of frame 3: 19.5 becomes 19, so props drawn as rectangles
        // shift only in frame 2.
        rect(c, int(hx) - 1, int(hy) - 3, 3, 7, rgb(0xE2CFA0));
        break;
    case BOOK:
        rect(c, int(hx) - 1, int(hy) - 3, 4, 6, pal::red);
        break;
    case WHIP:
        stroke(c, hx, hy, hx + 3, hy + 8, 0.5f, pal::woodDark);
        stroke(c, hx + 3, hy + 8, hx + 1, hy + 14, 0.5f, pal::woodDark);
        break;
    case BAG:
        disc(c, hx + 1, hy + 3, 2.8f, pal::ochre);
        break;
    case HAMMER:
        stroke(c, hx, hy, hx + 2, hy - 7, 0.5f, pal::wood);
        rect(c, int(hx), int(hy) - 9, 5, 3, pal::iron);
        break;
    case SICKLE:
        ring(c, hx + 2, hy - 2, 3, 1, pal::steel);
        break;
    case CUP:
        rect(c, int(hx) - 1, int(hy) - 3, 3, 3, pal::gold);
        break;
    case LYRE:
        ring(c, hx + 1, hy - 3, 3.5f, 1, pal::gold);
        rect(c, int(hx), int(hy) - 6, 1, 6, pal::goldDark);
        break;
    case POT:
        disc(c, hx + 1, hy + 1, 3, pal::terracotta);
        break;
    case JAR:
        ellipse(c, hx + 1, hy, 2.5f, 3.5f, pal::purple);
        break;
    case TRAY:
        rect(c, int(hx) - 3, int(hy) - 2, 7, 1, pal::bronze);
        disc(c, hx, hy - 3, 1.2f, pal::red);
        break;
    case BOX:
        rect(c, int(hx) - 2, int(hy) - 2, 5, 4, pal::woodLight);
        break;
    case NONE:
        break;
    }
    // Has to come last, so that it works on the finished figure with the prop included.
    outlineAround(c, pal::outline);
}

// Draws one frame of an icon on its own 32 x 34 canvas. The last branch takes every kind other
// than 5, 6 and 4, so an actor number without a person entry also ends up as the cards.
PixelCanvas icon(int kind, int frame) {
    // 5 city, 6 map, 4 inventory, 23 the god's deck of cards; each bobs a pixel.
    int bob = frame == 1 || frame == 2 ? 1 : 0;
    PixelCanvas c(32, 34);
    if (kind == 5) { // a temple front: the market in the city
        poly(c, {{2, float(10 + bob)}, {30, float(10 + bob)}, {16, float(2 + bob)}}, pal::terracotta);
        rect(c, 3, 10 + bob, 26, 2, pal::marbleShade);
        // Column left edges run 5, 10, 15, 20, 25; the last one ends at 27, inside the beam that
        // spans 3 to 28.
        for (int i = 0; i < 5; ++i)
            rect(c, 5 + i * 5, 12 + bob, 3, 16, pal::marble);
        rect(c, 2, 28 + bob, 28, 3, pal::marbleShade);
    } else if (kind == 6) { // a rolled map
        rect(c, 4, 8 + bob, 24, 18, rgb(0xE2CFA0));
        rect(c, 2, 6 + bob, 4, 22, pal::woodLight);
        rect(c, 26, 6 + bob, 4, 22, pal::woodLight);
        stroke(c, 8, 22 + bob, 14, 14 + bob, 0.6f, pal::red);
        stroke(c, 14, 14 + bob, 20, 18 + bob, 0.6f, pal::red);
        disc(c, 22, 12 + bob, 2, pal::red);
    } else if (kind == 4) { // a chest
        rect(c, 4, 12 + bob, 24, 16, pal::wood);
        rect(c, 4, 10 + bob, 24, 5, pal::woodLight);
        rect(c, 14, 14 + bob, 4, 5, pal::gold);
    } else { // three stacked cards with the god's seal
        // Each card lies 3 pixels right of and 2 below the one before and covers part of it. The
        // face is inset by one pixel on each side, which leaves the dark gold as a border. The
        // seal is centred at x 20, the middle of the front card.
        for (int i = 0; i < 3; ++i) {
            rect(c, 6 + i * 3, 4 + i * 2 + bob, 16, 22, pal::goldDark);
            rect(c, 7 + i * 3, 5 + i * 2 + bob, 14, 20, rgb(0xE8D8B0));
            rect(c, 7 + i * 3, 5 + i * 2 + bob, 14, 5, pal::purple);
        }
        disc(c, 20, 18 + bob, 3.5f, pal::gold);
        stroke(c, 19, 15 + bob, 21, 18 + bob, 0.5f, pal::goldDark);
        stroke(c, 21, 18 + bob, 19, 21 + bob, 0.5f, pal::goldDark);
    }
    // The shadow ignores the bob, so the icon appears to move against a fixed ground.
    ellipse(c, 16, 32, 11, 2, alpha(pal::black, 70));
    outlineAround(c, pal::outline);
    return c;
}

} // namespace

// Walks the name list in its order and returns four sprites for each distinct actor number, named
// after the first entry that has that number. Later entries with the same number produce no
// sprites under their own names.
std::vector<Sprite> actorSprites() {
    using namespace pal;
    // Keyed by actor number. Numbers 4, 5, 6 and 23 are left out on purpose of the lookup below:
    // whatever is not found here is drawn by icon.
    std::map<int, Person> people = {
        {0, {blue, gold, woodDark, skin, false, true, false, false, false, NONE}},      // the player
        {1, {purpleLight, gold, black, skin, false, false, true, false, false, NONE}},  // the player, female
        {2, {red, gold, stone, skin, true, false, false, true, false, SPEAR_P}},        // legate
        {3, {cloth, purple, stone, skinDark, true, true, false, false, false, SCROLL}}, // magistrate
        {7, {terracottaDark, bronze, black, skinDark, false, true, false, false, false, WHIP}}, // doctore
        {8, {olive, gold, ochre, skin, false, false, false, false, false, BAG}},                // agent
        {9, {cloth, red, stone, skin, false, true, false, false, false, BOOK}},                 // medicus
        {10, {ochre, woodDark, dirtDark, skin, false, false, false, false, false, HAMMER}},     // architect
        {11, {steelDark, iron, black, skinDark, false, true, false, false, false, HAMMER}},     // faber
        {12, {blue, cloth, stone, skin, true, true, false, false, false, SCROLL}},              // educator
        {13, {terracotta, gold, woodDark, skin, false, false, false, false, false, BOX}},       // emptor
        {14, {purple, gold, cloth, skin, false, true, false, false, true, STAFF}},              // haruspex
        {15, {leaf, woodLight, ochre, skinDark, false, false, false, false, false, SICKLE}},    // agricultor
        {16, {purple, leafLight, woodDark, skin, false, false, false, false, false, JAR}},      // vintner
        {17, {cloth, gold, cloth, skin, true, false, false, false, true, CUP}},                 // sacerdos
        {18, {redLight, gold, ochre, skin, false, false, true, false, false, LYRE}},            // bard
        {19, {dirt, terracotta, woodDark, skinDark, false, false, false, false, false, POT}},   // figulus
        {20, {stone, red, black, skin, false, false, false, false, false, STAFF}},              // viator
        {21, {leafLight, cloth, ochre, skin, false, false, false, false, false, SCROLL}},       // nuntius
        {22, {cloth, terracotta, woodDark, skin, false, false, false, false, false, TRAY}},     // ministrator
    };
    std::vector<Sprite> out;
    std::map<int, bool> done;
    for (const ActorSpriteName& entry : actorSpriteNames) {
        if (done[entry.actor]) continue; // a second name of the same actor shares its frames
        done[entry.actor] = true;
        for (int f = 0; f < FRAMES; ++f) {
            PixelCanvas c(W, H);
            // Tested with count because indexing a missing number would insert a blank person and
            // the icon would never be drawn.
            if (people.count(entry.actor)) {
                c = PixelCanvas(W, H);
                drawPerson(c, people[entry.actor], f);
            } else {
                // Replaces the whole canvas, size included, so this sprite is 32 x 34 and not 24 x
                // 40.
                c = icon(entry.actor, f);
            }
            out.push_back(Sprite{std::string(entry.name) + "_stand_down_" + std::to_string(f) + ".png", c});
        }
    }
    return out;
}

} // namespace art
