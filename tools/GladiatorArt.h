/*
 * Paints a posed figure and its gear as small pixel drawings. projectRig flattens a rig into 2D
 * points for one facing, and drawBody paints limbs between those points onto a Scratch the caller
 * owns. The equipment functions instead open a Scratch of their own, paint around (0, 0) with up
 * as negative y, and return the trimmed Piece. Paint order matters throughout: a dark shape goes
 * down first and a slightly smaller, lighter one over it leaves the outline. Facings share one
 * numbering, 0 down, 1 left, 2 up, 3 right, and no state is kept between calls.
 */
#pragma once
// The drawings: a body seen from a facing, and every piece of equipment as a
// small upright sprite around its attachment point (turned per frame later).
#include <cmath>

#include "FigureRig.h"
#include "SheetWriter.h"

// Scales the three colour channels and leaves alpha alone. Factors above 1 brighten and stop at
// 255 instead of wrapping round: 200 at k = 1.5 gives 255, not 44.
inline Rgba shade(Rgba c, float k) {
    auto f = [k](uint8_t v) { return uint8_t(std::clamp(v * k, 0.0f, 255.0f)); };
    return Rgba{f(c.r), f(c.g), f(c.b), c.a};
}

struct Skin {
    Rgba skin, hair;
};
// Body variants: layers 0, 4, 5, 6, 7 and the player character's 266.
inline Skin skinFor(int variant) {
    static const Skin skins[] = {
        {rgb(0xD8A07A), rgb(0x4A2C18)}, {rgb(0xA8704A), rgb(0x1E1410)}, {rgb(0xF0C8A8), rgb(0x8A5A2A)},
        {rgb(0x6E4428), rgb(0x141010)}, {rgb(0xC49060), rgb(0x2A1A10)}, {rgb(0xE0B088), rgb(0x201810)},
    };
    // Out-of-range variants fall back to the first or last entry, so the upper bound must move
    // with the table when a skin is added.
    return skins[std::clamp(variant, 0, 5)];
}

// One screen-space drawing primitive of the body, ordered by depth.
struct BodyPart {
    // The two ends of a capsule. When both are the same point the part is a round dot, which is
    // how the head and the stumps are made.
    S2 a, b;
    float r;
    Rgba c;
    bool face = false;
};

struct Screen {
    S2 pelvis, neck, head, shL, shR, elL, elR, haL, haR, hipL, hipR, knL, knR, ftL, ftR;
};

inline Screen projectRig(const Rig& r, int dir, float k = 1.0f) {
    auto p = [&](V3 v) {
        S2 s = project(v, dir);
        s.x *= 1.0f, s.y *= 1.0f;
        (void)k;
        return s;
    };
    // Screen is filled by position, so this list must keep the exact order of its fields. A
    // swapped pair would still compile and would cross the limbs.
    return {p(r.pelvis), p(r.neck), p(r.head), p(r.shL), p(r.shR), p(r.elL), p(r.elR), p(r.haL),
            p(r.haR),    p(r.hipL), p(r.hipR), p(r.knL), p(r.knR), p(r.ftL), p(r.ftR)};
}

// Draws the naked figure: limbs as outlined capsules, back to front.
inline void drawBody(Scratch& s, const Screen& q, const Pose& pose, int dir, Rgba skin, float k = 1.0f,
                     bool withHead = true) {
    // The darker tone goes on forearms, shins and the neck, which sets them off from the upper
    // arms and thighs without needing another outline.
    Rgba out = shade(skin, 0.45f), dark = shade(skin, 0.8f);
    std::vector<BodyPart> parts;
    auto limb = [&](S2 a, S2 b, float r, Rgba c) { parts.push_back({a, b, r * k, c}); };
    // lostLimb counts right leg 0, left leg 1, right arm 2, left arm 3. The death poses in
    // gladiatorPose produce the same numbers as anim - 23, so both places have to change together.
    bool noRLeg = pose.lostLimb == 0, noLLeg = pose.lostLimb == 1, noRArm = pose.lostLimb == 2,
         noLArm = pose.lostLimb == 3;
    if (!noLLeg) limb(q.hipL, q.knL, 1.9f, skin), limb(q.knL, q.ftL, 1.6f, dark);
    if (!noRLeg) limb(q.hipR, q.knR, 1.9f, skin), limb(q.knR, q.ftR, 1.6f, dark);
    S2 chest{(q.shL.x + q.shR.x) / 2, (q.shL.y + q.shR.y) / 2, (q.shL.depth + q.shR.depth) / 2};
    limb(q.pelvis, chest, 2.6f, skin);
    limb(q.shL, q.shR, 1.8f, skin);
    limb(q.hipL, q.hipR, 2.0f, skin);
    if (!noLArm) limb(q.shL, q.elL, 1.5f, skin), limb(q.elL, q.haL, 1.3f, dark);
    if (!noRArm) limb(q.shR, q.elR, 1.5f, skin), limb(q.elR, q.haR, 1.3f, dark);
    if (withHead) {
        // The neck belongs to the head: without the head it is left out too, and a blood dot at
        // its base takes its place.
        limb(q.neck, q.head, 1.2f, dark);
        parts.push_back({q.head, q.head, 3.6f * k, skin, true});
    }
    // Stumps bleed.
    Rgba blood = rgb(0x9A1010);
    // A lost limb is dropped whole, both segments, so the stump sits at the hip or shoulder and
    // not at the knee or elbow.
    if (noLLeg) parts.push_back({q.hipL, q.hipL, 1.8f * k, blood});
    if (noRLeg) parts.push_back({q.hipR, q.hipR, 1.8f * k, blood});
    if (noLArm) parts.push_back({q.shL, q.shL, 1.6f * k, blood});
    if (noRArm) parts.push_back({q.shR, q.shR, 1.6f * k, blood});
    // The missing head comes from the withHead argument. pose.headless is not read here, so the
    // caller has to pass it on.
    if (!withHead) parts.push_back({q.neck, q.neck, 1.8f * k, blood});
    // Sorts on the sum of both end depths, which orders parts as their midpoints would. Smaller
    // sums are painted first and larger ones cover them. The stable sort keeps the order of
    // insertion for equal depths, so overlaps do not change between runs.
    std::stable_sort(parts.begin(), parts.end(), [](const BodyPart& a, const BodyPart& b) {
        return (a.a.depth + a.b.depth) < (b.a.depth + b.b.depth);
    });
    for (const BodyPart& p : parts) {
        // Outline and fill are painted per part, not in two passes, so a nearer limb keeps its
        // dark edge where it crosses a farther one.
        s.capsule(p.a.x, p.a.y, p.b.x, p.b.y, p.r + 1.0f, out);
        s.capsule(p.a.x, p.a.y, p.b.x, p.b.y, p.r, p.c);
        if (p.face) {
            // Eyes toward the viewer, or one eye in profile.
            Rgba eye = rgb(0x1A1010);
            // Flooring picks one whole pixel column. The eyes at -2 and +1 are then symmetric
            // about the left edge of column hx. They are painted with the head, so a nearer arm
            // can still cover them, and facing 2 gets none.
            int hx = int(std::floor(p.a.x)), hy = int(std::floor(p.a.y));
            if (dir == 0) s.set(hx - 2, hy, eye), s.set(hx + 1, hy, eye);
            if (dir == 1) s.set(hx - 2, hy, eye);
            if (dir == 3) s.set(hx + 1, hy, eye);
        }
    }
}

// ---- Equipment drawings, upright, origin at the attachment point ----

struct MetalLook {
    Rgba base, light, dark, accent;
};
inline MetalLook metalLook(int k) {
    static const MetalLook looks[] = {
        {rgb(0xA8A8B0), rgb(0xE0E0E8), rgb(0x585860), rgb(0xB02020)}, // tin
        {rgb(0xC08838), rgb(0xF0C070), rgb(0x604018), rgb(0x2040A0)}, // bronze
        {rgb(0x707880), rgb(0xB0B8C0), rgb(0x303438), rgb(0xD0A020)}, // iron
        {rgb(0xD8B040), rgb(0xFFF0A0), rgb(0x806010), rgb(0xA01818)}, // gilt
        {rgb(0x383840), rgb(0x686878), rgb(0x101014), rgb(0xC02020)}, // blackened
        {rgb(0x8A5A30), rgb(0xB88050), rgb(0x402810), rgb(0xD0C080)}, // leather
        {rgb(0xB87050), rgb(0xE8A070), rgb(0x5A3020), rgb(0x308040)}, // copper
    };
    // The double modulo brings negative numbers into range as well: -1 gives 6, copper.
    return looks[((k % 7) + 7) % 7];
}

// A helm around the head centre; `view` is the facing (0 down, 1 left, 2 up, 3 right).
inline Piece helmPiece(int k, int view) {
    Scratch s(48);
    // Multiplying by 3, which shares no factor with 7, makes seven consecutive helms take seven
    // different metals.
    MetalLook m = metalLook(k * 3 + 1);
    // Crest and visor are read from different digits of k, so their pairings repeat only after 12
    // helms. For k = 6 the crest is 2 (horns), the visor 1 (bars) and the metal 19 % 7 = 5,
    // leather.
    int crest = k % 4, visor = (k / 4) % 3;
    bool side = view == 1 || view == 3;
    s.ellipse(0, -1, side ? 4.8f : 5.0f, 4.6f, m.dark);
    s.ellipse(0, -1.3f, side ? 3.9f : 4.1f, 3.7f, m.base);
    s.ellipse(-1.2f, -3, 1.5f, 1.0f, m.light);
    // Brim
    for (int x = -5; x <= 5; ++x)
        s.set(x, 2, m.dark);
    if (view == 0) {
        if (visor == 1)
            for (int y = -1; y <= 2; ++y)
                for (int x = -2; x <= 2; x += 2)
                    s.set(x, y, m.dark);
        else if (visor == 2)
            s.capsule(-2.5f, 0.5f, 2.5f, 0.5f, 0.6f, rgb(0x101010));
        else
            s.capsule(-2.5f, 1.0f, 2.5f, 1.0f, 0.4f, rgb(0x201810)), s.set(0, 1, m.base);
    } else if (side) {
        // f points the way the face looks, so the visor slit lies at f and the neck guard at -f.
        int f = view == 1 ? -1 : 1;
        if (visor != 0) s.capsule(f * 2.0f, 0.5f, f * 4.0f, 0.5f, 0.5f, rgb(0x101010));
        s.capsule(-f * 4.5f, 1, -f * 5.5f, 4, 0.8f, m.dark); // neck guard
    }
    switch (crest) {
    case 1:
        // In profile the plume starts 3 px behind the head, on the side away from the face. From
        // the front or back it shrinks to a tuft on top.
        s.capsule(view == 1 ? 3.0f : view == 3 ? -3.0f : 0.0f, -6, 0, -6.5f, 1.6f, m.accent);
        break;
    case 2:
        s.capsule(-4, -3, -7, -7, 0.8f, rgb(0xE8E0C8));
        s.capsule(4, -3, 7, -7, 0.8f, rgb(0xE8E0C8));
        break;
    case 3:
        s.capsule(0, -5, side ? 0.0f : 0.0f, -8, 1.0f, m.light), s.disc(0, -8.5f, 1.3f, m.accent);
        break;
    default:
        break;
    }
    return s.trim();
}

inline Piece hairPiece(Rgba hair, int view) {
    Scratch s(32);
    bool side = view == 1 || view == 3;
    s.ellipse(0, -2.0f, 4.0f, 2.6f, hair);
    // From behind, a second ellipse covers the back of the head. In profile the extra hair is
    // shifted away from the face instead.
    if (view == 2) s.ellipse(0, 0, 3.8f, 2.8f, hair);
    if (side) s.ellipse(view == 1 ? 1.5f : -1.5f, -0.5f, 2.5f, 2.5f, hair);
    return s.trim();
}

// Body armour from the hips (origin) up to the neck (12 px up).
inline Piece torsoPiece(int k, int view, bool toga = false) {
    Scratch s(48);
    bool side = view == 1 || view == 3;
    float hw = side ? 3.0f : 4.6f;
    // A toga ignores k and returns before the armour types. Its trim runs as a diagonal band from
    // the left shoulder of the drawing to the right hip.
    if (toga) {
        Rgba cloth = rgb(0xE8E0D0), trim = rgb(0x6A2A8A);
        s.capsule(0, -1, 0, -10, hw + 0.8f, shade(cloth, 0.6f));
        s.capsule(0, -1, 0, -10, hw, cloth);
        s.capsule(-hw, -11, hw, 0, 0.9f, trim);
        return s.trim();
    }
    // Type repeats every 5 and metal every 7, so k = 7 is mail (type 2) in tin (look 0). Types 0
    // and 1 replace the metal with cloth and leather, but their collar line still uses the metal's
    // light tone.
    int type = k % 5;
    MetalLook m = metalLook(k);
    Rgba base = type == 0 ? rgb(0xD8CCA8) : type == 1 ? metalLook(5).base : m.base;
    s.capsule(0, -2, 0, -10, hw + 0.9f, shade(base, 0.5f));
    s.capsule(0, -2, 0, -10, hw, base);
    switch (type) {
    case 2: // mail
        // Darkens alternate pixels like a chessboard. Testing the alpha keeps the pattern on
        // pixels already painted, so it cannot spill past the body's outline.
        for (int y = -11; y <= -1; ++y)
            for (int x = -5; x <= 5; ++x)
                if (((x + y) & 1) == 0 && s.get(x, y).a) s.set(x, y, shade(base, 0.7f));
        break;
    case 3: // plates
        // Draws dark seams at y = -9, -6 and -3, again only on painted pixels.
        for (int y = -9; y <= -2; y += 3)
            for (int x = -5; x <= 5; ++x)
                if (s.get(x, y).a) s.set(x, y, m.dark);
        break;
    case 4: // muscled cuirass
        if (view == 0) s.set(-2, -8, m.light), s.set(2, -8, m.light), s.set(0, -5, m.dark);
        break;
    default:
        break;
    }
    if (view == 0 || view == 2) s.capsule(-hw, -10.5f, hw, -10.5f, 0.8f, m.light);
    return s.trim();
}

inline Piece beltPiece(int view) {
    Scratch s(32);
    bool side = view == 1 || view == 3;
    float hw = side ? 3.5f : 5.0f;
    s.capsule(-hw, -1, hw, -1, 1.1f, rgb(0x5A3418));
    if (view == 0) s.disc(0, -1, 1.2f, rgb(0xE0C050));
    return s.trim();
}

inline Piece trunksPiece(int view) {
    Scratch s(32);
    bool side = view == 1 || view == 3;
    float hw = side ? 3.2f : 4.6f;
    Rgba cloth = rgb(0xF0F0F0), edge = rgb(0xA0A0A0);
    s.capsule(-hw, 0, hw, 0, 1.9f, edge);
    s.capsule(-hw + 0.5f, 0, hw - 0.5f, 0, 1.2f, cloth);
    // The hanging front cloth shows from the front and back, but not in profile.
    if (!side) s.capsule(0, 0, 0, 3.5f, 1.4f, cloth);
    return s.trim();
}

// A skirt of strips from the hips down.
inline Piece skirtPiece(int k, int view) {
    Scratch s(32);
    bool side = view == 1 || view == 3;
    float hw = side ? 3.6f : 5.2f;
    MetalLook m = metalLook(k + 2);
    Rgba strip = k % 3 == 0 ? rgb(0xC8B898) : k % 3 == 1 ? metalLook(5).base : m.base;
    for (int x = int(-hw); x <= int(hw); ++x) {
        // Adding 8 keeps the operand positive, since x goes no lower than -5. Odd columns are 6 px
        // long and bright, even ones 5 px and shaded, which gives the ragged hem.
        int len = 5 + ((x + 8) % 2);
        for (int y = 0; y < len; ++y)
            s.set(x, y, (x & 1) ? strip : shade(strip, 0.7f));
    }
    s.capsule(-hw, 0, hw, 0, 0.8f, m.dark);
    return s.trim();
}

// A shoulder guard at the top of an upper arm (the arm hangs down from the origin).
inline Piece shoulderPiece(int k) {
    Scratch s(24);
    // Each kind of piece shifts k differently before choosing a metal, so one k does not dress a
    // figure in a single metal: k = 0 gives blackened shoulders here and bronze greaves.
    MetalLook m = metalLook(k + 4);
    s.ellipse(0, 0.5f, 3.2f, 3.0f, m.dark);
    s.ellipse(0, 0.2f, 2.4f, 2.2f, m.base);
    s.set(-1, -1, m.light);
    return s.trim();
}

// A greave on the shin, hanging from the knee.
inline Piece greavePiece(int k) {
    Scratch s(24);
    MetalLook m = metalLook(k + 1);
    s.capsule(0, 1, 0, 7, 2.3f, m.dark);
    s.capsule(0, 1, 0, 7, 1.6f, m.base);
    s.set(0, 2, m.light);
    return s.trim();
}

// Shields: 0 small round, 1 medium round, 2 large oval, 3 square.
inline int shieldShape(int k) {
    static const int shapes[21] = {1, 1, 3, 0, 0, 2, 0, 1, 1, 1, 1, 3, 1, 2, 1, 1, 3, 3, 3, 1, 1};
    // The clamp bounds must match the table length. Numbers past 20 reuse the last shape.
    return shapes[std::clamp(k, 0, 20)];
}
// Returns half width and half height, measured from the shield's centre.
inline void shieldSize(int shape, float& hw, float& hh) {
    switch (shape) {
    case 0:
        hw = 4.5f, hh = 4.5f;
        break;
    case 1:
        hw = 6.0f, hh = 6.0f;
        break;
    case 2:
        hw = 6.5f, hh = 9.5f;
        break;
    default:
        hw = 6.5f, hh = 9.0f;
        break;
    }
}
// The shield at the hand that holds it, centred a little above the grip.
inline Piece shieldPiece(int k, int view, bool face) {
    Scratch s(48);
    int shape = shieldShape(k);
    float hw, hh;
    shieldSize(shape, hw, hh);
    bool side = view == 1 || view == 3;
    // Seen edge-on the shield is a narrow strip. This must happen before fill runs, because fill
    // reads hw by reference.
    if (side) hw = 2.0f;
    MetalLook m = metalLook(k * 2 + 1);
    // The outer face takes the accent colour for odd k and the base metal for even k. The inner
    // side is bare wood whatever the k.
    Rgba field = face ? (k % 2 ? m.accent : m.base) : rgb(0x7A5028);
    Rgba rim = face ? m.dark : rgb(0x4A3018);
    auto fill = [&](float grow, Rgba c) {
        // The casts cut toward zero, so a square shield's rim spans x from -7 to 7 and its field
        // from -6 to 6, leaving a border one pixel wide. The shift of y by 1 matches the ellipse
        // centred at -1.
        if (shape == 3)
            for (int y = int(-hh - grow); y <= int(hh + grow); ++y)
                for (int x = int(-hw - grow); x <= int(hw + grow); ++x)
                    s.set(x, y - 1, c);
        else
            s.ellipse(0, -1, hw + grow, hh + grow, c);
    };
    fill(0.8f, rim);
    fill(-0.4f, field);
    if (!side) {
        if (face) {
            s.disc(0, -1, 1.6f, m.light);
            // Only the tall shapes, oval and square, get a spine, which stops 2 px short of each
            // end.
            if (shape >= 2) s.capsule(0, -1 - hh + 2, 0, -1 + hh - 2, 0.5f, m.light);
        } else {
            s.capsule(-hw + 2, -1, hw - 2, -1, 0.6f, rgb(0x3A2410)); // the strap
        }
    } else if (face) {
        s.capsule(0, -hh, 0, hh - 2, 0.5f, m.light);
    }
    return s.trim();
}

// Weapons, drawn upright: the grip at the origin, the business end toward -y.
struct WeaponArt {
    // The layer numbers and offHand play no part in the drawing: weaponPiece reads just shape and
    // length.
    int layer;    // the weapon's drawn layer (the fore layer of a triple)
    int aftLayer; // -1 for single-layer weapons
    int wooshLayer;
    bool offHand;
    int shape; // 0 sword, 1 wooden sword, 2 great sword, 3 spear, 4 trident, 5 partisan, 6 guisarme, 7
               // spetum, 8 halberd, 9 long dagger, 10 dagger, 11 wooden trident
    float length;
};

inline bool isPoleShape(int shape) {
    // These are the shapes that weaponPiece draws in its default branch, so a new shape number has
    // to be placed in both.
    return (shape >= 3 && shape <= 8) || shape == 11;
}

inline Piece weaponPiece(const WeaponArt& w, float frac) {
    Scratch s(128);
    // frac shortens the blade, or the shaft and head, while widths and the sword's grip and guard
    // keep their size. A blade runs from -2 to -L, so L must stay above 2 for it to point up.
    float L = w.length * frac;
    Rgba steel = rgb(0xD0D4DC), steelDark = rgb(0x68707C), wood = rgb(0x8A5A2A), woodDark = rgb(0x4A2E14);
    Rgba gold = rgb(0xD8B040);
    auto shaft = [&](float from, float to, Rgba c, Rgba e) {
        s.capsule(0, from, 0, to, 1.0f, e);
        s.capsule(0, from, 0, to, 0.5f, c);
    };
    switch (w.shape) {
    case 0:
    case 1:
    case 2:
    case 9:
    case 10: {
        bool wooden = w.shape == 1;
        Rgba blade = wooden ? rgb(0xB08050) : steel, edge = wooden ? woodDark : steelDark;
        float bw = w.shape == 2 ? 1.4f : w.shape == 10 ? 0.9f : 1.1f;
        s.capsule(0, 2.5f, 0, 0, 0.9f, woodDark);
        s.capsule(0, -2, 0, -L, bw + 0.7f, edge);
        s.capsule(0, -2, 0, -L, bw, blade);
        s.capsule(-2.5f, -1.5f, 2.5f, -1.5f, 0.7f, wooden ? woodDark : gold);
        break;
    }
    default: {
        bool wooden = w.shape == 11;
        // The hand holds the shaft partway up: for L = 40 it reaches from 14 px below the grip to
        // 32 px above, and the head fills the last 8 px.
        shaft(L * 0.35f, -L * 0.8f, wooden ? rgb(0xA07040) : wood, woodDark);
        float tip = -L * 0.8f;
        Rgba head = wooden ? rgb(0xA07040) : steel;
        Rgba headE = wooden ? woodDark : steelDark;
        auto blade = [&](float x0, float y0, float x1, float y1, float r) {
            s.capsule(x0, y0, x1, y1, r + 0.6f, headE);
            s.capsule(x0, y0, x1, y1, r, head);
        };
        switch (w.shape) {
        case 3:
            blade(0, tip, 0, -L, 1.3f);
            break;
        case 4:
        case 11:
        case 7:
            // A crossbar carries three prongs, the middle one 1 px longer. Shape 7 differs only by
            // its broader middle blade.
            blade(-3, tip, 3, tip, 0.5f);
            blade(-3, tip, -3, -L, 0.5f);
            blade(3, tip, 3, -L, 0.5f);
            blade(0, tip, 0, -L - 1, w.shape == 7 ? 1.2f : 0.5f);
            break;
        case 5:
            blade(0, tip, 0, -L, 1.6f), blade(-3, tip + 1, 3, tip + 1, 0.7f);
            break;
        case 6:
            // The hook leaves the blade to the right, rises 2 px and then turns down.
            blade(0, tip, 0, -L, 0.9f), blade(0, tip - 2, 3, tip - 4, 0.7f),
                blade(3, tip - 4, 3, tip - 1, 0.5f);
            break;
        default:
            blade(0, tip, 0, -L, 0.8f), s.ellipse(2.5f, tip - 2, 2.5f, 3.0f, headE),
                s.ellipse(2.5f, tip - 2, 1.8f, 2.3f, head);
            break;
        }
        break;
    }
    }
    return s.trim();
}

// The blur of a fast swing: an arc trailing the blade on the side it came from.
inline Piece wooshPiece(float length, int sweep) {
    Scratch s(128);
    for (int i = 0; i <= 24; ++i) {
        // Step 0 lies on the upright blade and step 24 is 55 degrees away. A positive sweep gives
        // negative angles and so a trail on the left.
        float a = deg(-float(sweep) * 55.0f * i / 24.0f);
        float r0 = length * 0.45f, r1 = length;
        // Only the outer 55 percent of the blade's length leaves a trail, and a radial step under
        // one pixel avoids gaps along each ray.
        for (float r = r0; r <= r1; r += 0.7f) {
            float x = std::sin(a) * r, y = -std::cos(a) * r;
            // Fades from 200 at the blade to 200 - 24 * 7 = 32 at the tail. More steps would need
            // a smaller factor, or the value would drop below zero and wrap.
            uint8_t alpha = uint8_t(200 - i * 7);
            Rgba c{255, 255, 255, alpha};
            s.set(int(std::floor(x)), int(std::floor(y)), c);
        }
    }
    return s.trim();
}

// A net bundle over the shoulder (carried), or draped over the whole figure (a catch).
inline Piece netPiece(bool capture, float k = 1.0f) {
    Scratch s(96);
    Rgba cord = rgb(0xC8B890), knot = rgb(0x6A5A3A);
    // k scales the draped net only; the carried bundle has a fixed size.
    float hw = capture ? 9.0f * k : 4.0f, top = capture ? -40.0f * k : -6.0f, bottom = capture ? 0.0f : 6.0f;
    for (int y = int(top); y <= int(bottom); ++y)
        for (int x = int(-hw); x <= int(hw); ++x) {
            // Narrows the draped net to 85 percent of its width at top and bottom, so with hw = 9
            // the rows reach x = 7 at the ends and 9 in the middle.
            float edge = capture ? 1.0f - std::fabs(float(y - top) / (bottom - top) - 0.5f) * 0.3f : 1.0f;
            if (std::fabs(float(x)) > hw * edge) continue;
            // Two sets of diagonals, 3 px apart, form the mesh. Adding 3 before the second modulo
            // makes negative coordinates follow the same pattern. The darker colour falls on every
            // second x + y diagonal.
            if (((x - y) % 3 + 3) % 3 == 0 || ((x + y) % 3 + 3) % 3 == 0)
                s.set(x, y, ((x + y) % 6 == 0) ? knot : cord);
        }
    return s.trim();
}

inline Piece shadowPiece(float rx, float ry) {
    Scratch s(128);
    s.ellipse(0, 0, rx, ry, Rgba{0, 0, 0, 90});
    return s.trim();
}

inline Piece strapPiece(int view) {
    Scratch s(32);
    if (view == 1 || view == 3) {
        s.capsule(0, -1, 0, -11, 0.8f, rgb(0x5A3418));
    } else {
        float f = view == 0 ? 1.0f : -1.0f;
        // Mirrored between front and back, because one strap seen from behind slants the other
        // way.
        s.capsule(-4 * f, -1, 4 * f, -11, 0.8f, rgb(0x5A3418));
    }
    return s.trim();
}
