// Draws the lion sheet (with its hit polygons) and the two crowd sheets with
// their draw-order texts.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <string>

#include "FigureRig.h"
#include "GladiatorArt.h"
#include "SheetWriter.h"

namespace {

// The layers for the prey start right after the swoosh: makeLion writes them as 261 + v, so 261 to
// 265 must stay free.
constexpr int LION_LAYER = 259, LION_SWOOSH = 260, SHADOW = 3;

// The index is not range-checked, so anim must be 0 to 4. Changing a count also moves the frames
// that makeLion picks out by number, such as 3 to 5 of animation 2.
int lionFrames(int anim) {
    static const int counts[5] = {4, 6, 8, 4, 8};
    return counts[anim];
}

// One pose, filled by lionShape and read by both drawLion and the polygon records, so picture and
// hit areas move together. Y grows downwards: points above the ground are negative.
struct LionShape {
    float bodyX, bodyY, headX, headY; // feet-relative screen points
    float legs[4][4];                 // hip x, hip y, paw x, paw y
    float tailX, tailY;
    bool side;
    int face; // +1 head to the right, -1 to the left, 0 toward or away
    bool away;
};

LionShape lionShape(int anim, int dir, int frame, int frames) {
    float t = float(frame) / float(frames), u = frames > 1 ? float(frame) / float(frames - 1) : 0;
    LionShape s{};
    s.side = dir == 1 || dir == 3;
    s.face = dir == 1 ? -1 : dir == 3 ? 1 : 0;
    s.away = dir == 2;
    float gait = anim == 1 ? std::sin(t * 2 * PI_F) : 0.0f;
    float crouch = 0, leap = 0, lie = 0;
    if (anim == 0) crouch = std::sin(t * 2 * PI_F) * 0.5f;
    // With 8 frames u is frame / 7. Frames 1 and 2 crouch by about 1.4 and 2.9, frames 3, 4 and 5
    // rise by about 7.2, 9.9 and 5.1, and frames 6 and 7 are back on the ground.
    if (anim == 2) {
        crouch = u < 0.3f ? u / 0.3f * 3 : 0;
        leap = u >= 0.3f && u < 0.8f ? std::sin((u - 0.3f) / 0.5f * PI_F) * 10 : 0;
        gait = u >= 0.3f ? 0.8f : 0;
    }
    if (anim == 3) crouch = 3 + std::sin(t * 2 * PI_F);
    // The factor 1.6 ends the fall early: of 8 frames, frame 4 gives about 0.91 and frames 5 to 7
    // stay at 1.
    if (anim == 4) lie = std::min(1.0f, u * 1.6f);
    // Height of the body's centre above the feet line: 14 when standing, 5 when fully lying down.
    float bodyH = 14 - crouch - lie * 9 + leap;
    if (s.side) {
        float f = float(s.face);
        s.bodyX = 0, s.bodyY = -bodyH;
        s.headX = f * 15, s.headY = -bodyH - 5 + (anim == 3 ? 4 : 0) + lie * 6;
        s.tailX = -f * 17, s.tailY = -bodyH - 2;
        float legX[4] = {f * 9, f * 7, -f * 8, -f * 10};
        for (int i = 0; i < 4; ++i) {
            // Odd and even legs get opposite signs, so one leg of each pair swings forwards while
            // the other swings back.
            float ph = (i % 2 ? -1 : 1) * gait * 6;
            s.legs[i][0] = legX[i], s.legs[i][1] = -bodyH + 3;
            // The paw rises by the same leap that is already in bodyH, so the legs keep their
            // length in the air instead of stretching to the ground.
            s.legs[i][2] = legX[i] + ph + (lie > 0 ? f * lie * 6 : 0), s.legs[i][3] = -leap - lie * 2;
        }
    } else {
        // Flips the depth offsets. Seen from the front, the hind paws sit higher on the screen
        // than the front ones; seen from behind, lower.
        float k = s.away ? -1.0f : 1.0f;
        s.bodyX = 0, s.bodyY = -bodyH;
        s.headX = 0, s.headY = -bodyH - (s.away ? 8 : 2) + lie * 6;
        s.tailX = 0, s.tailY = -bodyH - (s.away ? -2 : 10);
        float legX[4] = {-5, 5, -5, 5};
        for (int i = 0; i < 4; ++i) {
            float ph = (i % 2 ? -1 : 1) * gait * 2;
            s.legs[i][0] = legX[i] + (lie > 0 ? lie * 8 : 0),
            s.legs[i][1] = -bodyH + 3 + (i < 2 ? 0 : -4) * k;
            // In these views the stride runs along the line of sight, so gait moves the paws up
            // and down by at most 2 px. While falling, paws shift 10 px and hips 8 px to the
            // right, tipping the lion over.
            s.legs[i][2] = legX[i] + lie * 10, s.legs[i][3] = -leap + ph + (i < 2 ? 2 : -3) * k - lie * 2;
        }
    }
    return s;
}

// Paints from far to near, so the order of calls decides what covers what. Each large part is
// drawn in the outline colour first and then slightly smaller in its own colour, which leaves the
// rim.
Piece drawLion(const LionShape& s) {
    Scratch c(160);
    Rgba fur = rgb(0xD0A050), furDark = rgb(0x8A6028), mane = rgb(0x7A4418), out = rgb(0x3A2410);
    auto leg = [&](int i) {
        c.capsule(s.legs[i][0], s.legs[i][1], s.legs[i][2], s.legs[i][3], 2.6f, out);
        c.capsule(s.legs[i][0], s.legs[i][1], s.legs[i][2], s.legs[i][3], 1.8f, i >= 2 ? furDark : fur);
    };
    if (s.side) {
        // Legs 1 and 3 are on the far side and must come before the body; legs 0 and 2 follow it.
        leg(1), leg(3);
        c.capsule(s.bodyX, s.bodyY, s.tailX, s.tailY, 1.0f, out);
        c.disc(s.tailX, s.tailY - 1, 2.0f, mane);
        c.ellipse(s.bodyX, s.bodyY, 14, 6.5f, out);
        c.ellipse(s.bodyX, s.bodyY, 13, 5.5f, fur);
        leg(0), leg(2);
        c.disc(s.headX - s.face * 2, s.headY + 1, 7.5f, out);
        c.disc(s.headX - s.face * 2, s.headY + 1, 6.5f, mane);
        c.ellipse(s.headX + s.face * 1.5f, s.headY + 1, 4.5f, 3.8f, fur);
        c.set(int(s.headX + s.face * 2), int(s.headY), rgb(0x101010));
        c.ellipse(s.headX + s.face * 5, s.headY + 2.5f, 1.6f, 1.2f, rgb(0x402018));
    } else if (!s.away) {
        c.ellipse(s.bodyX, s.bodyY - 3, 8, 9, out);
        c.ellipse(s.bodyX, s.bodyY - 3, 7, 8, fur);
        for (int i = 0; i < 4; ++i)
            leg(i);
        c.disc(s.headX, s.headY, 8, out);
        c.disc(s.headX, s.headY, 7, mane);
        c.ellipse(s.headX, s.headY + 1, 4.5f, 4.5f, fur);
        c.set(int(s.headX) - 2, int(s.headY), rgb(0x101010)),
            c.set(int(s.headX) + 1, int(s.headY), rgb(0x101010));
        c.ellipse(s.headX, s.headY + 3.5f, 1.5f, 1.0f, rgb(0x402018));
    } else {
        // From behind, the head is the farthest part, so it goes first and the body covers it; the
        // tail comes last.
        c.disc(s.headX, s.headY, 7.5f, out);
        c.disc(s.headX, s.headY, 6.5f, mane);
        for (int i = 0; i < 4; ++i)
            leg(i);
        c.ellipse(s.bodyX, s.bodyY, 8, 9, out);
        c.ellipse(s.bodyX, s.bodyY, 7, 8, fur);
        c.capsule(s.bodyX, s.bodyY + 5, s.tailX, s.tailY, 1.0f, out);
        c.disc(s.tailX, s.tailY, 1.8f, mane);
    }
    return c.trim();
}

// Writes a header with the point count, then each point, so a reader knows how many pairs follow.
// The header starts with direction and then animation, the reverse of the lion's frame records.
void polyRec(RecordFile& f, int dir, int anim, int frame, int type,
             std::initializer_list<std::pair<float, float>> pts) {
    f.put({dir, anim, frame, type, int(pts.size())});
    // lround rounds halves away from zero, so mirrored points stay mirrored: 2.5 gives 3 and -2.5
    // gives -3.
    for (auto& p : pts)
        f.put({int(std::lround(p.first)), int(std::lround(p.second))});
}

constexpr int LION_ANCHOR_Y = 14;

// Collects all images and records in memory and saves them only at the end. Each frame's pose is
// computed once and feeds the drawing, the mouth effects and the polygons.
bool makeLion(const std::string& dir) {
    SheetPacker packer(1);
    RecordFile frames, polys;
    auto file = [&](int anim, int d, int layer, int frame, const Piece& p, float x, float y) {
        // An empty piece gets neither a slot nor a record, so a layer can be absent for a frame.
        if (p.empty()) return;
        SheetSlot s = packer.place(p);
        // The lion is drawn 14 px higher than its placement (its anchor), so
        // the feet go that far below the cell's centre, as for the gladiators.
        frames.put({anim, d, layer, frame, s.x, s.y, s.w, s.h, 64 + int(std::lround(x)) + p.ox,
                    64 + LION_ANCHOR_Y + int(std::lround(y)) + p.oy});
    };
    Piece shadow = shadowPiece(14, 3);
    Piece shadowNarrow = shadowPiece(8, 3);
    for (int anim = 0; anim < 5; ++anim) {
        int n = lionFrames(anim);
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < n; ++f) {
                LionShape s = lionShape(anim, d, f, n);
                // Filed at the feet point whatever the pose, so the shadow stays on the ground
                // while the lion leaps.
                file(anim, d, SHADOW, f, s.side ? shadow : shadowNarrow, 0, 0);
                file(anim, d, LION_LAYER, f, drawLion(s), 0, 0);
                float mouthX = s.side ? s.headX + s.face * 5 : s.headX, mouthY = s.headY + 3;
                // These are the three airborne frames of the leap in lionShape; the two ranges
                // have to change together.
                if (anim == 2 && f >= 3 && f <= 5) {
                    // Face is 0 when the lion looks toward or away from the viewer, so 1 stands in
                    // to keep a usable turning direction.
                    float sweep = s.face ? s.face : 1;
                    Piece sw = rotatePiece(wooshPiece(16, int(sweep)),
                                           s.side ? deg(90 * s.face) : (s.away ? PI_F : 0));
                    file(anim, d, LION_SWOOSH, f, sw, mouthX, mouthY);
                }
                if (anim == 3)
                    for (int v = 0; v < 5; ++v) {
                        // The prey in the jaws, in the skin of its body variant.
                        static const int variant[5] = {0, 1, 2, 3, 4};
                        Scratch c(64);
                        Rgba skin = skinFor(variant[v]).skin;
                        float hx = s.side ? s.face * 3.0f : 0.0f;
                        c.capsule(-5 + hx, 2, 5 + hx, 5, 3.0f, shade(skin, 0.45f));
                        c.capsule(-5 + hx, 2, 5 + hx, 5, 2.2f, skin);
                        c.capsule(-5 + hx, 2, -8 + hx, 8, 1.4f, skin);
                        c.disc(2, 4, 1.0f, rgb(0x9A1010));
                        file(anim, d, 261 + v, f, c.trim(), mouthX, mouthY);
                    }
                // The hittable body and the reach of the claws and jaws.
                float bw = s.side ? 14 : 8;
                // The box follows the body's centre, so it rises with a leap and sinks with a
                // fall. Standing sideways it spans x -14 to 14 and y -20 to -8.
                polyRec(polys, d, anim, f, 0,
                        {{s.bodyX - bw, s.bodyY - 6},
                         {s.bodyX + bw, s.bodyY - 6},
                         {s.bodyX + bw, s.bodyY + 6},
                         {s.bodyX - bw, s.bodyY + 6}});
                float ax = s.side ? s.face * 10.0f : 0, ay = s.side ? 0 : (s.away ? -10.0f : 10.0f);
                polyRec(polys, d, anim, f, 25,
                        {{mouthX - 6 + ax * 0.5f, mouthY - 8 + ay * 0.5f},
                         {mouthX + 6 + ax, mouthY - 8 + ay},
                         {mouthX + 6 + ax, mouthY + 8 + ay},
                         {mouthX - 6 + ax * 0.5f, mouthY + 8 + ay * 0.5f}});
                // Frames 0 and n / 2 (3 of 6) are half a cycle apart, where the gait sine passes
                // through zero. Type 9 takes the paw of leg 0 at the first and of leg 2 at the
                // second.
                if (anim == 1 && (f == 0 || f == n / 2)) {
                    polyRec(polys, d, anim, f, 9, {{s.legs[f == 0 ? 0 : 2][2], 0}});
                    polyRec(polys, d, anim, f, 11, {{s.legs[2][2], 0}, {s.legs[2][2] - 6, -4}});
                    polyRec(polys, d, anim, f, 26,
                            {{s.legs[3][2], -1}, {s.legs[3][2] - 6.0f * (s.face ? s.face : 1), -6}});
                }
                // Frame 3 is the first one off the ground. The second point lies 8 px behind the
                // paw, against 6 px in the walk.
                if (anim == 2 && f == 3)
                    polyRec(polys, d, anim, f, 26,
                            {{s.legs[3][2], -1}, {s.legs[3][2] - 8.0f * (s.face ? s.face : 1), -6}});
                if (anim == 3) {
                    polyRec(polys, d, anim, f, 8, {{mouthX, mouthY}, {mouthX, mouthY - 10}});
                    polyRec(polys, d, anim, f, 10, {{mouthX, mouthY}, {mouthX + 2, mouthY - 5}});
                }
                // With 8 frames this is frame 5, the first in which the lion lies completely flat.
                if (anim == 4 && f == n - 3) polyRec(polys, d, anim, f, 11, {{0, 0}, {10, -5}});
                polyRec(polys, d, anim, f, 28, {{s.headX * 0.6f, s.headY + 4}});
            }
    }
    // The chain stops at the first failure: an overflowed sheet writes nothing, and a failed image
    // leaves both record files unwritten.
    bool ok = !packer.overflowed() && packer.save(0, dir + "lion_atlas.png") &&
              frames.save(dir + "lion_atlas.plist.bin") && polys.save(dir + "lion_poly.bin");
    std::printf("lion: %d images\n", packer.distinct());
    return ok;
}

// ---- Crowd ----

constexpr int CROWD_CELL_X = 75, CROWD_CELL_Y = 90; // placement is measured back from these
const char* const crowdAnimTokens[4] = {"idle", "booing", "throwing", "cheering"};
const char* const crowdDirTokens[3] = {"down", "left", "up"};
// The position is the layer number that crowdLayer switches on: 0 body, 1 to 3 hair, 4 to 9
// clothes. Reordering one means reordering the other.
const char* const crowdLayerTokens[10] = {"body",     "hair1",    "hair2",    "hair3",    "clothes1",
                                          "clothes2", "clothes3", "clothes4", "clothes5", "clothes6"};
int crowdFrames(int anim) {
    static const int counts[4] = {2, 2, 3, 2};
    return counts[anim];
}

// Joints in pixels relative to the feet, with negative y upwards. All layers of a frame are drawn
// from the same joints, so clothes and hair fit the body.
struct Spectator {
    S2 head, neck, hip, shL, shR, haL, haR, knL, knR, ftL, ftR;
};

// A spectator standing in the stands, feet at (25, 58) of the cell.
Spectator spectatorPose(int anim, int dir, int frame, bool female) {
    Spectator p{};
    float w = female ? 2.5f : 3.0f;
    // In the side view the shoulders and feet close up to 0.4 of their width.
    float side = dir == 1 ? 0.4f : 1.0f;
    p.ftL = {-2 * side, 0, 0}, p.ftR = {2 * side, 0, 0};
    p.knL = {-2 * side, -6, 0}, p.knR = {2 * side, -6, 0};
    p.hip = {0, -12, 0};
    p.neck = {0, -22, 0};
    p.head = {dir == 1 ? -0.5f : 0.0f, -25.5f, 0};
    p.shL = {-w * side, -21, 0}, p.shR = {w * side, -21, 0};
    float raise = 0, shake = 0;
    switch (anim) {
    case 1:
        shake = frame ? 1.5f : -1.5f;
        break; // booing: fists shaken
    case 2:
        // Wind-up, release, follow-through: the throwing hand's height goes from -22 to -30 to
        // -26.
        raise = frame == 1 ? 1.0f : frame == 2 ? 0.6f : 0.2f;
        break; // throwing
    case 3:
        raise = frame ? 1.0f : 0.7f;
        break; // cheering: arms up
    default:
        break;
    }
    if (anim == 0) {
        // Frame 1 lowers both hands by 1 px, which is the whole difference between the two idle
        // frames.
        p.haL = {-w * side - 1, -13 + float(frame), 0}, p.haR = {w * side + 1, -13 + float(frame), 0};
    } else if (anim == 1) {
        // The fists move in opposition: -25.5 and -22.5 in frame 0, swapped in frame 1.
        p.haL = {-w * side - 2, -24 + shake, 0}, p.haR = {w * side + 2, -24 - shake, 0};
    } else if (anim == 2) {
        p.haL = {-w * side - 1, -14, 0};
        // Only in the side view does the hand also move left as it rises, toward the side the
        // spectator faces.
        p.haR = {w * side + 3 - 4 * raise * (dir == 1 ? 1 : 0), -20 - 10 * raise, 0};
    } else {
        p.haL = {-w * side - 3, -22 - 9 * raise, 0}, p.haR = {w * side + 3, -22 - 9 * raise, 0};
    }
    if (anim != 0) p.head.y -= 1, p.neck.y -= 0.5f;
    return p;
}

// Draws a single layer of the pose. The pit flag changes colours and never geometry, which is what
// lets makeCrowd use one set of frame records for both sheets.
Piece crowdLayer(int layer, const Spectator& p, int dir, bool female, bool pit) {
    Scratch s(96);
    Rgba skin = pit ? rgb(0xB88A64) : rgb(0xD8A880), out = rgb(0x3A2418);
    auto limb = [&](S2 a, S2 b, float r, Rgba c) {
        s.capsule(a.x, a.y, b.x, b.y, r + 0.8f, out);
        s.capsule(a.x, a.y, b.x, b.y, r, c);
    };
    // The long robe reaches down to 2 px above the feet line, the short one ends 4 px below the
    // hip. Sleeves cover half the way from shoulder to hand.
    auto dress = [&](Rgba c, bool longRobe, bool sleeves) {
        limb(p.hip, p.neck, female ? 2.6f : 3.0f, c);
        if (longRobe)
            limb(p.hip, {p.hip.x, p.knL.y + 2, 0}, 3.2f, c),
                limb({p.hip.x, p.knL.y + 2, 0}, {0, -2, 0}, 3.0f, c);
        else
            limb(p.hip, {p.hip.x, p.hip.y + 4, 0}, 3.2f, c);
        if (sleeves)
            limb(p.shL, {(p.shL.x + p.haL.x) / 2, (p.shL.y + p.haL.y) / 2, 0}, 1.3f, c),
                limb(p.shR, {(p.shR.x + p.haR.x) / 2, (p.shR.y + p.haR.y) / 2, 0}, 1.3f, c);
    };
    // The pale clothes are mixed half and half with this: brown dulls them for the pit, white
    // lightens them for the town.
    Rgba grime = pit ? rgb(0x6A5A48) : rgb(0xFFFFFF);
    switch (layer) {
    case 0:
        limb(p.hip, p.knL, 1.4f, skin), limb(p.knL, p.ftL, 1.2f, skin);
        limb(p.hip, p.knR, 1.4f, skin), limb(p.knR, p.ftR, 1.2f, skin);
        limb(p.hip, p.neck, female ? 2.4f : 2.8f, skin);
        limb(p.shL, p.haL, 1.0f, skin), limb(p.shR, p.haR, 1.0f, skin);
        s.disc(p.head.x, p.head.y, 3.4f, out), s.disc(p.head.x, p.head.y, 2.6f, skin);
        if (dir == 0)
            s.set(int(p.head.x) - 1, int(p.head.y), out), s.set(int(p.head.x) + 1, int(p.head.y), out);
        if (dir == 1) s.set(int(p.head.x) - 2, int(p.head.y), out);
        break;
    case 1:
    case 2:
    case 3: {
        static const Rgba hairs[3] = {rgb(0x4A2C18), rgb(0x181010), rgb(0xC89A50)};
        Rgba h = hairs[layer - 1];
        s.ellipse(p.head.x, p.head.y - 1.5f, 3.2f, 2.2f, h);
        // From behind, and for women in every view, a second ellipse brings the hair further down
        // over the head; the women's is longer.
        if (female || dir == 2)
            s.ellipse(p.head.x, p.head.y + (female ? 1.5f : 0.0f), 3.0f, female ? 3.5f : 2.0f, h);
        break;
    }
    case 4:
        dress(mix(rgb(0xF0F0F0), grime, 0.5f), false, true);
        break; // tinted grey
    case 5:
        dress(mix(rgb(0xF8F4F0), grime, 0.5f), true, false);
        break; // tinted to the skin tone
    case 6:
        dress(mix(rgb(0xE8E4E0), grime, 0.5f), false, false);
        break;
    case 7:
        dress(pit ? rgb(0x6A4A2A) : rgb(0x8A2A2A), true, true);
        break;
    case 8:
        dress(pit ? rgb(0x4A5A3A) : rgb(0x2A4A8A), false, true);
        break;
    default:
        dress(pit ? rgb(0x5A4A3A) : rgb(0x6A8A3A), true, false);
        break;
    }
    return s.trim();
}

// Fills both packers in lockstep. The two sheets get the same pieces in the same order, differing
// only in colour, so each piece should land on the same spot in both.
bool makeCrowd(const std::string& dir) {
    // The pit sheet keeps the same layout, so both sheets share one set of frame records.
    SheetPacker town(1), pit(1);
    RecordFile framesTown, framesPit;
    std::string orders[2];
    for (int t = 0; t < 2; ++t) {
        bool female = t == 1;
        for (int anim = 0; anim < 4; ++anim)
            for (int d = 0; d < 3; ++d) {
                int direction = d == 0 ? 0 : d == 1 ? 1 : 2;
                // Starts a group for this animation and direction. The line break goes in front of
                // every group but the first, so the text has no blank first line.
                orders[t] += std::string(orders[t].empty() ? "" : "\n") + "<group>\n" +
                             crowdAnimTokens[anim] + "_" + crowdDirTokens[d];
                // Back view: the face is hidden behind the hair, so hair goes after the clothes either way.
                for (int layer : {0, 4, 5, 6, 7, 8, 9, 1, 2, 3})
                    orders[t] += std::string("\n<layer>\n") + crowdLayerTokens[layer];
                for (int f = 0; f < crowdFrames(anim); ++f) {
                    Spectator p = spectatorPose(anim, direction, f, female);
                    // Layers are packed and recorded in number order; the order for drawing them
                    // exists only in the text built above.
                    for (int layer = 0; layer < 10; ++layer) {
                        Piece a = crowdLayer(layer, p, direction, female, false);
                        Piece b = crowdLayer(layer, p, direction, female, true);
                        // Skips the piece for both sheets at once. Skipping it for one alone would
                        // shift everything placed afterwards.
                        if (a.empty()) continue;
                        SheetSlot sa = town.place(a);
                        SheetSlot sb = pit.place(b);
                        // The shared records hold only the town position, so any difference would
                        // make the pit sheet show wrong cut-outs. Stop before anything is saved.
                        if (sa.x != sb.x || sa.y != sb.y) {
                            std::fprintf(stderr, "crowd sheets fell out of step\n");
                            return false;
                        }
                        // Feet at (25, 58) of the 50 x 60 cell; the cell position is CROWD_CELL - offset.
                        int left = 25 + a.ox, top = 58 + a.oy;
                        // The stored place works out as 50 - ox and 32 - oy. A piece with ox = -4
                        // and oy = -29 has left 21 and top 29, and is stored as 54, 61.
                        framesTown.put({t, anim, direction, layer, f, sa.x, sa.y, a.w, a.h,
                                        CROWD_CELL_X - left, CROWD_CELL_Y - top});
                    }
                }
            }
    }
    framesPit = framesTown;
    bool ok = !town.overflowed() && !pit.overflowed();
    // Unlike the lion's chain, &= still evaluates its right side after a failure, so the pit files
    // are attempted even if the town's failed.
    ok &= town.save(0, dir + "crowd.png") && framesTown.save(dir + "crowd.plist.bin");
    ok &= pit.save(0, dir + "crowd_pit.png") && framesPit.save(dir + "crowd_pit.plist.bin");
    // Indexed by t, the same 0 for male and 1 for female that opens each crowd frame record.
    const char* names[2] = {"crowd-male_draw-order.txt", "crowd-female_draw-order.txt"};
    for (int t = 0; t < 2; ++t) {
        std::FILE* f = std::fopen((dir + names[t]).c_str(), "w");
        if (!f) return false;
        ok &= std::fwrite(orders[t].data(), 1, orders[t].size(), f) == orders[t].size();
        // Buffered text may reach the disk only on closing, so a full disk can show up here even
        // though fwrite succeeded.
        ok &= std::fclose(f) == 0;
    }
    std::printf("crowd: %d images\n", town.distinct());
    return ok;
}

} // namespace

// Returns 2 for wrong arguments, 1 when start-up or any sheet fails, and 0 on success, so a build
// step can tell them apart.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_lion_crowd_sheets <gladiators folder> <crowd folder>\n");
        return 2;
    }
    // The image add-on needs the core library running first; the || keeps that order and skips the
    // add-on if the core fails.
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_lion_crowd_sheets: cannot start Allegro and its image add-on\n");
        return 1;
    }
    bool ok = makeLion(std::string(argv[1]) + "/");
    // The crowd sheets are made even when the lion failed, so one run reports on both.
    ok &= makeCrowd(std::string(argv[2]) + "/");
    if (!ok) {
        std::fprintf(stderr, "make_lion_crowd_sheets: could not write every sheet\n");
        return 1;
    }
    return 0;
}
