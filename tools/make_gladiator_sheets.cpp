// Draws the gladiator and boss sheets from a posable figure: one drawing per
// body part and piece of equipment, posed, turned and placed per frame; writes
// the frame files, draw orders and hit polygons beside the sheets.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GladiatorArt.h"
#include "GladiatorPoses.h"
#include "SheetWriter.h"

namespace {

// Builder::file adds this to both offsets of a piece, which turns positions relative to the feet
// into positions inside the cell.
constexpr int CELL_HALF = 64; // the composed cell's centre is the feet
// The composer lifts every piece by its kind's anchor (19 for gladiators, 22
// for the boss), so the feet are placed that far below the centre here.
constexpr int GLADIATOR_ANCHOR_Y = 19;
constexpr int BOSS_ANCHOR_Y = 22;
// Sixteen steps make 22.5 degrees each. Pieces are turned to these steps only, which lets many
// frames share one rotated image.
constexpr int ANGLE_STEPS = 16;

// Polygon type ids, as the combat code numbers them.
enum {
    // These values are written into the polygon files, and each later name counts on from this
    // one. Inserting a name in the middle would renumber the types after it, so a new one belongs
    // at the end.
    P_TORSO = 0,
    P_LEFT_LEG,
    P_RIGHT_LEG,
    P_LEFT_ARM,
    P_RIGHT_ARM,
    P_HEAD,
    P_SHIELD_MED,
    P_GLADIUS,
    P_HEAD_EMITTER,
    P_FOOTPRINT,
    P_BLOOD,
    P_DUST,
    P_DEFENSE,
    P_ZWEI,
    P_GLADIUS2,
    P_TRIDENT,
    P_THROW,
    P_STAB,
    P_SHIELD_SMALL,
    P_SHIELD_LARGE,
    P_SHIELD_SQUARE,
    P_GLADIUS_LONG,
    P_GLADIUS2_LONG,
    P_GLADIUS_SHORT,
    P_GLADIUS2_SHORT,
    P_LION_ATTACK,
    P_DIRT_KICK,
    P_SKID,
    P_CHAIN_MOUNT
};

using Poly = std::vector<std::array<float, 2>>;

float screenAngleUp(float dx, float dy) {
    // Screen y grows downward, hence the minus sign. The result is 0 for straight up and grows
    // clockwise: a vector to the right, (1, 0), gives a quarter turn.
    return std::atan2(dx, -dy);
}
int quantize(float a) {
    int i = int(std::lround(a / (2 * PI_F / ANGLE_STEPS)));
    // The remainder of a negative number is negative in C++, so 16 is added and the remainder
    // taken again. An angle of -0.4 rounds to step -1 and becomes 15; a full turn rounds to 16 and
    // becomes 0.
    return ((i % ANGLE_STEPS) + ANGLE_STEPS) % ANGLE_STEPS;
}
float angleOf(int idx) {
    return idx * 2 * PI_F / ANGLE_STEPS;
}

// A thick band along a chain of points.
Poly band(const std::vector<S2>& pts, float r) {
    // Needs at least two points, since the first one takes its direction from pts[1]. Each later
    // point is pushed sideways at right angles to the segment that leads to it, so a bend is not
    // mitred.
    Poly left, right;
    for (size_t i = 0; i < pts.size(); ++i) {
        const S2& a = pts[i == 0 ? 0 : i - 1];
        const S2& b = pts[i == 0 ? 1 : i];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Points closer than 0.01 have no usable direction, so the offset falls back to horizontal
        // and a division by nearly zero is avoided.
        float nx = len > 0.01f ? -dy / len : 1, ny = len > 0.01f ? dx / len : 0;
        left.push_back({pts[i].x + nx * r, pts[i].y + ny * r});
        right.push_back({pts[i].x - nx * r, pts[i].y - ny * r});
    }
    // Round caps keep a degenerate band from collapsing to a line.
    Poly out = left;
    // The right side is appended backwards so that the outline runs around the band without
    // crossing itself. For (0, 0) to (0, 10) with r 2 the result is (-2, 0), (-2, 10), (2, 10),
    // (2, 0).
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        out.push_back(*it);
    return out;
}
Poly ring(float cx, float cy, float rx, float ry, int n = 8) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        // The first point lies to the right of the centre, and as y grows downward the others
        // follow clockwise on screen.
        float a = 2 * PI_F * i / n;
        p.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    return p;
}

struct Output {
    // The page returned by the packer picks the record file, so each sheet image has its own list
    // of frames. The boss has one page and leaves the second list empty.
    RecordFile frames[2]; // per sheet page
    RecordFile draworder, polys;
};

// What a layer shows and where it hangs.
enum class Kind {
    Body,
    Hair,
    Trunks,
    Shadow,
    Helm,
    Torso,
    Belt,
    Skirt,
    ShoulderL,
    ShoulderR,
    LegL,
    LegR,
    // Where a piece of gear has a pair of layers for near and far side, one of the pair is filed
    // per facing and the other skipped. Weapons without an aft layer use Weapon in each facing.
    ShieldAft,
    ShieldFore,
    Weapon,
    WeaponAft,
    Woosh,
    NetCarry,
    NetAft,
    NetCapture,
    Strap,
    Toga,
    PlayerHair
};

struct LayerDef {
    // The number written to the frame and draw-order files. The position of a definition in its
    // list matters as well, since it settles ties between layers of equal rank.
    int id;
    Kind kind;
    int variant = 0; // design number, body variant or weapon index
};

struct Figure {
    // The scale is passed to geometry and to the drawing functions separately; Builder itself
    // reads the boss flag, to choose the anchor.
    float k = 1.0f;
    bool boss = false;
};

// Everything needed to place the pieces of one frame.
struct FrameGeom {
    Pose pose;
    Rig rig;
    Screen q;
    int dir;
    float torsoA; // screen angle of the upper body, from straight up
    S2 wpn, off;  // screen vectors of the weapons, per unit of length
};

S2 vecOf(V3 v, int dir) {
    return project(v, dir);
}

// Turns a pose into screen positions in a fixed order: build the rig, topple it by the pose's
// fall, then project it for the facing. The torso angle and weapon vectors are read from the
// toppled rig, so clothing and blades lean with a falling body.
FrameGeom geometry(const Pose& pose, int dir, float k) {
    FrameGeom g;
    g.pose = pose;
    g.dir = dir;
    g.rig = toppled(buildRig(pose, k), pose.fall, dir);
    g.q = projectRig(g.rig, dir, k);
    S2 up = vecOf(g.rig.torsoUp, dir);
    g.torsoA = screenAngleUp(up.x, up.y);
    g.wpn = vecOf(g.rig.wpnDir, dir);
    g.off = vecOf(g.rig.offDir, dir);
    // With both hands on one weapon the off-hand vector follows the main one; the weapon code then
    // also moves an off-hand weapon to the right hand.
    if (pose.twoHand) g.off = g.wpn;
    return g;
}

// Which side of the body a hand's gear shows on, per facing.
bool mainInFront(int dir) {
    // Direction 0 faces the viewer, 1 left, 2 away and 3 right. The right hand is on the near side
    // when facing the viewer or right, the left hand when facing the viewer or left; facing away,
    // both are behind the body.
    return dir == 0 || dir == 3;
}
bool offInFront(int dir) {
    return dir == 0 || dir == 1;
}

// Collects everything that is written for one family of figures. Pieces go through turned, which
// draws and rotates them once, then through file, which packs them and records their place. It
// also remembers which layers were filed, and writeDrawOrders depends on that. The packer and
// output are held by reference and must outlive the builder.
class Builder {
  public:
    Builder(SheetPacker& packer, Output& out, Figure fig) : packer_(packer), out_(out), fig_(fig) {}

    // Files one piece for a layer of a frame; `at` is the attachment point relative to the feet.
    void file(int anim, int dir, int layer, int frame, const Piece& p, float atX, float atY, int page) {
        // An empty piece leaves no frame record and does not mark its layer as filed, so frame
        // list and draw order stay in step.
        if (p.empty()) return;
        SheetSlot s = packer_.place(p, page);
        // A negative page means the packer gave the piece no slot. The frame is skipped here, and
        // main checks packer.overflowed() at the end.
        if (s.page < 0) return;
        int anchorY = fig_.boss ? BOSS_ANCHOR_Y : GLADIATOR_ANCHOR_Y;
        // Example for a gladiator: a piece attached at (0, 0) with its own offset (-5, -3) gets ox
        // 59 and oy 64 + 19 - 3 = 80. The attachment point is rounded before the offset is added,
        // so pieces sharing a point move together.
        int ox = CELL_HALF + int(std::lround(atX)) + p.ox;
        int oy = CELL_HALF + anchorY + int(std::lround(atY)) + p.oy;
        out_.frames[s.page].put({anim, dir, layer, frame, s.x, s.y, s.w, s.h, ox, oy});
        filed_[{dir, anim}].insert(layer);
    }

    // The piece drawn upright, turned to a quantised angle; cached by key.
    const Piece& turned(const std::string& key, int angleIdx, const std::function<Piece()>& draw) {
        // Two caches work together: one holds the upright drawing per key, the other each turned
        // copy. The draw callback runs once per key, so the key must name everything the drawing
        // depends on; if two drawings shared a key, the second would silently get the first one's
        // image.
        std::string full = key + "@" + std::to_string(angleIdx);
        auto it = cache_.find(full);
        if (it != cache_.end()) return it->second;
        auto base = upright_.find(key);
        if (base == upright_.end()) base = upright_.emplace(key, draw()).first;
        // Rotation starts from the upright drawing each time, so losses do not add up over several
        // turns. The returned reference stays valid when more pieces are cached, because std::map
        // does not move its elements.
        return cache_.emplace(full, angleIdx ? rotatePiece(base->second, angleOf(angleIdx)) : base->second)
            .first->second;
    }

    const std::set<int>& filed(int dir, int anim) { return filed_[{dir, anim}]; }

    void poly(int dir, int anim, int frame, int type, const Poly& p) {
        // A header with the point count comes first, then one record per point. The direction
        // precedes the animation here, the reverse of the frame records. Points stay relative to
        // the feet, without the cell and anchor offsets that file adds.
        out_.polys.put({dir, anim, frame, type, int(p.size())});
        for (auto& pt : p)
            out_.polys.put({int(std::lround(pt[0])), int(std::lround(pt[1]))});
    }

  private:
    SheetPacker& packer_;
    Output& out_;
    Figure fig_;
    std::map<std::string, Piece> cache_, upright_;
    std::map<std::pair<int, int>, std::set<int>> filed_;
};

// A view's drawing of a piece: the right profile is the left one mirrored.
Piece viewed(const std::function<Piece(int)>& draw, int view) {
    // Drawing functions therefore have to handle views 0, 1 and 2 only. A design that is not
    // symmetric appears reversed when facing right.
    return view == 3 ? mirrorPiece(draw(1)) : draw(view);
}

std::string keyOf(const char* kind, int a, int b = 0, int c = 0) {
    return std::string(kind) + ":" + std::to_string(a) + ":" + std::to_string(b) + ":" + std::to_string(c);
}

// LayerDef::variant indexes this table for the weapon kinds. An aft layer of -1 means that one
// layer serves each facing, and several weapons may name the same swoosh layer.
const WeaponArt gladiatorWeapons[] = {
    {8, -1, 9, false, 0, 14},      {10, -1, 9, false, 1, 14},     {11, -1, 12, false, 2, 30},
    {16, -1, 18, false, 4, 36},    {17, -1, 18, false, 11, 36},   {13, -1, 14, true, 0, 14},
    {15, -1, 14, true, 1, 14},     {221, 222, 223, false, 3, 36}, {224, 225, 226, false, 2, 30},
    {227, 228, 229, false, 9, 18}, {230, 231, 232, true, 9, 18},  {233, 234, 235, false, 10, 9},
    {236, 237, 238, true, 10, 9},  {245, 246, 247, false, 5, 36}, {248, 249, 250, false, 6, 36},
    {251, 252, 253, false, 7, 36}, {254, 255, 256, false, 8, 36},
};

// Boss gear: the boss's own weapon layers (fore, back, swoosh).
const WeaponArt bossWeapons[] = {
    {4, 5, 6, false, 2, 34},    // big katana
    {7, 8, 9, false, 5, 42},    // naginata
    {10, 11, 12, false, 8, 30}, // hammer
    {13, 14, 15, false, 4, 40}, // trident
};

// Angle index and length step of a weapon seen from this facing.
void weaponView(S2 v, int& angleIdx, int& fracIdx, float& frac) {
    // A weapon pointing partly toward the viewer looks shorter. Its length is snapped to the
    // nearest of four steps so that a small number of images covers every pose: a length of 0.6
    // becomes 0.5, and one of 0.1 becomes 0.3. On a tie the longer step stays, because the
    // comparison is strict.
    float len = std::min(1.0f, std::hypot(v.x, v.y));
    static const float steps[] = {1.0f, 0.75f, 0.5f, 0.3f};
    fracIdx = 0;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(len - steps[i]) < std::fabs(len - steps[fracIdx])) fracIdx = i;
    frac = steps[fracIdx];
    // Example: (0.6, -0.6) has length 0.85, which gives step 0.75, and points 45 degrees to the
    // right, which is angle index 2.
    angleIdx = quantize(screenAngleUp(v.x, v.y));
}

// Polygons shared by gladiators and bosses: body zones, held gear and emitters.
struct PolyCtx {
    // Bundles the arguments of the polygon helpers for a single frame. It holds references and
    // must not be kept beyond that call.
    Builder& b;
    int dir, anim, frame, frames;
    const FrameGeom& g;
    float k;
};

void bodyZones(const PolyCtx& c) {
    const Screen& q = c.g.q;
    bool side = c.dir == 1 || c.dir == 3;
    // Half the width of the torso, narrower in profile. With the boss's scale of 1.4 the values
    // become 4.9 and 7.
    float tw = (side ? 3.5f : 5.0f) * c.k;
    // Six zones are written for each frame, with no test for a missing head or limb. The chains
    // run from the root of a limb to its end, and a band adds its half-width on both sides.
    c.b.poly(c.dir, c.anim, c.frame, P_TORSO, band({q.pelvis, q.neck}, tw));
    c.b.poly(c.dir, c.anim, c.frame, P_LEFT_LEG, band({q.hipL, q.knL, q.ftL}, 2.5f * c.k));
    c.b.poly(c.dir, c.anim, c.frame, P_RIGHT_LEG, band({q.hipR, q.knR, q.ftR}, 2.5f * c.k));
    c.b.poly(c.dir, c.anim, c.frame, P_LEFT_ARM, band({q.shL, q.elL, q.haL}, 2.2f * c.k));
    c.b.poly(c.dir, c.anim, c.frame, P_RIGHT_ARM, band({q.shR, q.elR, q.haR}, 2.2f * c.k));
    c.b.poly(c.dir, c.anim, c.frame, P_HEAD, ring(q.head.x, q.head.y, 4.5f * c.k, 4.5f * c.k));
}

// A blade's hit area from the guard to the tip.
Poly bladePoly(S2 hand, S2 v, float len, float from, float r) {
    // Both ends lie on the weapon's direction, so a vector shorter than 1 shortens the hit area
    // along with the drawn blade.
    S2 a{hand.x + v.x * from, hand.y + v.y * from, 0}, b{hand.x + v.x * len, hand.y + v.y * len, 0};
    // A blade pointing at the viewer would shrink to one spot with no direction. Moving the end
    // one pixel sideways gives band a segment to work from.
    if (std::hypot(b.x - a.x, b.y - a.y) < 1.0f) b.x += 1.0f;
    return band({a, b}, r);
}

void defenseZone(const PolyCtx& c) {
    // The ground in front of the defender, in ground coordinates.
    static const float fx[4] = {0, -1, 0, 1}, fy[4] = {1, 0, -1, 0};
    Poly p{{0, 0}};
    // Seven points from -75 to 75 degrees in steps of 25, together with the feet, make a fan of
    // eight. i 0 lies straight ahead: facing left it is (-90, 0) for a gladiator, while the boss's
    // fan reaches 126.
    for (int i = -3; i <= 3; ++i) {
        float a = deg(25.0f * i);
        float x = fx[c.dir] * std::cos(a) - fy[c.dir] * std::sin(a),
              y = fx[c.dir] * std::sin(a) + fy[c.dir] * std::cos(a);
        p.push_back({x * 90 * c.k, y * 90 * c.k});
    }
    c.b.poly(c.dir, c.anim, c.frame, P_DEFENSE, p);
}

void emitters(const PolyCtx& c, bool run, bool walk, bool stamp) {
    const Screen& q = c.g.q;
    const Pose& pose = c.g.pose;
    // Footfalls where a foot plants; run strides kick up dust and dirt, and a foot stamped down
    // (knee raises) raises dust, which over a coal pit of the yard is smoke.
    if ((run || walk || stamp) && (c.frame == 0 || c.frame == c.frames / 2)) {
        // The right foot lands at frame 0 and the left one halfway: at frames 0 and 4 of an
        // eight-frame stride. Marks are put at height 0, the ground, whatever the height of the
        // projected foot.
        S2 foot = c.frame == 0 ? q.ftR : q.ftL;
        c.b.poly(c.dir, c.anim, c.frame, P_FOOTPRINT, {{foot.x, 0}});
        if (run || stamp) c.b.poly(c.dir, c.anim, c.frame, P_DUST, {{foot.x, 0}, {foot.x - 6, -4}});
        if (run) {
            // Dirt flies behind the runner: to the right when facing left, to the left when facing
            // right, and straight up otherwise.
            float back = c.dir == 1 ? 8.0f : c.dir == 3 ? -8.0f : 0.0f;
            c.b.poly(c.dir, c.anim, c.frame, P_DIRT_KICK, {{foot.x, -1}, {foot.x + back, -6}});
        }
    }
    // The chain shackle rides on the left ankle.
    c.b.poly(c.dir, c.anim, c.frame, P_CHAIN_MOUNT, {{q.ftL.x, std::min(-1.0f, q.ftL.y)}});
    (void)pose;
}

int viewOf(int dir) {
    return dir;
}

} // namespace

// ---------------------------------------------------------------------------

namespace {

struct GladiatorLayers {
    std::vector<LayerDef> defs;
    std::map<int, int> rank; // draw-order rank per layer, per facing
};

// Lists each layer once, in the order that later breaks ties of equal rank. The ids are fixed
// numbers shared with the output files, while variant tells the drawing code which design, skin or
// weapon to use.
std::vector<LayerDef> gladiatorLayerDefs() {
    std::vector<LayerDef> d;
    int bodies[] = {0, 4, 5, 6, 7, 266};
    for (int i = 0; i < 6; ++i)
        d.push_back({bodies[i], Kind::Body, i});
    d.push_back({1, Kind::Hair, 0});
    d.push_back({268, Kind::PlayerHair, 5});
    d.push_back({267, Kind::Toga, 0});
    d.push_back({2, Kind::Trunks, 0});
    d.push_back({3, Kind::Shadow, 0});
    d.push_back({20, Kind::Strap, 0});
    // Design 6 has no layer, which leaves id 26 out of the run from 21 to 39.
    for (int k = 1; k <= 19; ++k)
        if (k != 6) d.push_back({20 + k, Kind::Helm, k});
    for (int k = 1; k <= 16; ++k)
        d.push_back({40 + k, Kind::Torso, k});
    d.push_back({61, Kind::Belt, 1});
    for (int k = 1; k <= 14; ++k)
        d.push_back({80 + k, Kind::Skirt, k});
    for (int k = 1; k <= 19; ++k) {
        // The two sides of a shield take neighbouring ids: design 1 has 101 for the back and 102
        // for the face, design 19 has 137 and 138.
        d.push_back({99 + 2 * k + (k == 1 ? 0 : 0), Kind::ShieldAft, k});
        d.push_back({100 + 2 * k, Kind::ShieldFore, k});
    }
    for (int k = 1; k <= 8; ++k) {
        d.push_back({140 + k, Kind::ShoulderL, k});
        d.push_back({160 + k, Kind::ShoulderR, k});
    }
    for (int k = 1; k <= 7; ++k) {
        d.push_back({180 + k, Kind::LegL, k});
        d.push_back({200 + k, Kind::LegR, k});
    }
    for (int w = 0; w < int(std::size(gladiatorWeapons)); ++w) {
        const WeaponArt& a = gladiatorWeapons[w];
        d.push_back({a.layer, Kind::Weapon, w});
        if (a.aftLayer >= 0) d.push_back({a.aftLayer, Kind::WeaponAft, w});
    }
    // Weapons that share a swoosh layer have the same length in the table, so the first one can
    // stand for the rest. The set stops the layer from being listed, and its frames filed, a
    // second time.
    std::set<int> wooshes;
    for (int w = 0; w < int(std::size(gladiatorWeapons)); ++w)
        if (wooshes.insert(gladiatorWeapons[w].wooshLayer).second)
            d.push_back({gladiatorWeapons[w].wooshLayer, Kind::Woosh, w});
    d.push_back({19, Kind::NetCarry, 0});
    d.push_back({258, Kind::NetAft, 0});
    d.push_back({257, Kind::NetCapture, 0});
    return d;
}

// Back-to-front rank of a layer for a facing.
int rankOf(const LayerDef& L, int dir) {
    // Ranks leave gaps for additions. Gear on the far side ranks below the body at 40, gear on the
    // near side above the clothes at 200 and more, and a capturing net at 250 covers everything.
    bool mainFront = mainInFront(dir), offFront = offInFront(dir);
    bool shieldFront = offFront;
    // For other kinds variant is a design number, not an index into the weapon table, so the
    // lookup is limited to these three.
    const WeaponArt* w = (L.kind == Kind::Weapon || L.kind == Kind::WeaponAft || L.kind == Kind::Woosh)
                             ? &gladiatorWeapons[L.variant]
                             : nullptr;
    bool front = w ? (w->offHand ? offFront : mainFront) : false;
    switch (L.kind) {
    case Kind::Shadow:
        return 0;
    case Kind::Weapon:
    case Kind::WeaponAft:
    case Kind::Woosh:
        return front ? 200 : 10;
    case Kind::ShieldAft:
        return shieldFront ? 210 : 20;
    case Kind::ShieldFore:
        return shieldFront ? 210 : 20;
    case Kind::NetAft:
        return 30;
    case Kind::Body:
        return 40;
    case Kind::Trunks:
        return 50;
    case Kind::LegL:
    case Kind::LegR:
        return 60;
    case Kind::Skirt:
        return 70;
    case Kind::Torso:
        return 80;
    case Kind::Toga:
        return 85;
    case Kind::Belt:
        return 90;
    case Kind::Strap:
        return 95;
    case Kind::ShoulderL:
        // Facing right, the left shoulder is on the far side and slips just under the body at 40.
        // The right shoulder does the same when facing left.
        return (dir == 3) ? 35 : 100;
    case Kind::ShoulderR:
        return (dir == 1) ? 35 : 100;
    case Kind::Hair:
    case Kind::PlayerHair:
        return 110;
    case Kind::Helm:
        return 120;
    case Kind::NetCarry:
        return 130;
    case Kind::NetCapture:
        return 250;
    }
    return 100;
}

// Animations the player character plays itself (the others are swapped for these).
bool playerPlays(int anim) {
    // For the animations listed here the player's body, hair and toga are not filed, so those
    // layers are also missing from their draw orders.
    switch (anim) {
    case 0:
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 28:
    case 29:
        return false;
    default:
        return true;
    }
}

// The shield's visible face for a facing.
bool shieldShowsFace(int dir) {
    return offInFront(dir);
}

// Files each layer that shows in one frame. Bodies are drawn afresh because each pose differs; the
// rest are cached drawings, turned by a step and attached to a joint. prev is the preceding frame
// of the same animation and facing, or null for the first one, in which case no swoosh is drawn.
void fileGladiatorFrame(Builder& b, const std::vector<LayerDef>& defs, int anim, int dir, int frame,
                        int frames, const FrameGeom& g, const FrameGeom* prev) {
    const Screen& q = g.q;
    const Pose& pose = g.pose;
    int view = viewOf(dir);
    int torsoIdx = quantize(g.torsoA);
    bool headGone = pose.headless;
    // lostLimb numbers the right leg 0, the left leg 1, the right arm 2 and the left arm 3. Gear
    // worn on or held by a lost limb is left out below.
    bool noRArm = pose.lostLimb == 2, noLArm = pose.lostLimb == 3;
    bool noRLeg = pose.lostLimb == 0, noLLeg = pose.lostLimb == 1;
    // Limb pieces are drawn hanging down, so here 0 means straight down, unlike the torso angle. A
    // limb pointing right gives minus a quarter turn, which is step 12.
    auto limbIdx = [](S2 a, S2 c) { return quantize(std::atan2(-(c.x - a.x), c.y - a.y)); };

    // Bodies: the whole figure in one image per variant.
    for (const LayerDef& L : defs) {
        if (L.kind != Kind::Body) continue;
        if (L.id == 266 && !playerPlays(anim)) continue;
        Scratch s(160);
        drawBody(s, q, pose, dir, skinFor(L.variant).skin, 1.0f, !headGone);
        Piece p = s.trim();
        // The body is drawn relative to the feet already, so it attaches at (0, 0).
        b.file(anim, dir, L.id, frame, p, 0, 0, 0);
    }
    for (const LayerDef& L : defs) {
        switch (L.kind) {
        case Kind::Body:
            break;
        case Kind::Shadow: {
            // The shadow widens as the head moves away from the left foot: 16 pixels apart gives 7
            // + 8 = 15. Clamping to 7 to 20 and rounding to whole pixels limits this to 14
            // different drawings.
            float spread = std::fabs(q.head.x - q.ftL.x) * 0.5f;
            int w = int(std::lround(std::clamp(7.0f + spread, 7.0f, 20.0f)));
            const Piece& p = b.turned(keyOf("shadow", w), 0, [&] { return shadowPiece(float(w), 2.5f); });
            b.file(anim, dir, L.id, frame, p, (q.ftL.x + q.ftR.x) / 2, 0, 0);
            break;
        }
        case Kind::Hair:
        case Kind::PlayerHair: {
            if (headGone) break;
            if (L.kind == Kind::PlayerHair && !playerPlays(anim)) break;
            Rgba hair = skinFor(L.variant).hair;
            // The layer id is in the key because the two hair layers may differ in colour; view
            // alone would mix them up.
            const Piece& p = b.turned(keyOf("hair", L.id, view), torsoIdx, [&] {
                return viewed([&](int v) { return hairPiece(hair, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.head.x, q.head.y, 0);
            break;
        }
        case Kind::Trunks: {
            const Piece& p =
                b.turned(keyOf("trunks", view), torsoIdx, [&] { return viewed(trunksPiece, view); });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 0);
            break;
        }
        case Kind::Toga: {
            if (!playerPlays(anim)) break;
            const Piece& p = b.turned(keyOf("toga", view), torsoIdx, [&] {
                return viewed([](int v) { return torsoPiece(0, v, true); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 0);
            break;
        }
        case Kind::Helm: {
            if (headGone) break;
            const Piece& p = b.turned(keyOf("helm", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return helmPiece(L.variant, v); }, view);
            });
            // The last argument is the sheet page: bodies, hair, trunks, toga and shadow go to
            // page 0, equipment to page 1.
            b.file(anim, dir, L.id, frame, p, q.head.x, q.head.y, 1);
            break;
        }
        case Kind::Torso: {
            const Piece& p = b.turned(keyOf("torso", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return torsoPiece(L.variant, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 1);
            break;
        }
        case Kind::Strap: {
            const Piece& p =
                b.turned(keyOf("strap", view), torsoIdx, [&] { return viewed(strapPiece, view); });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 1);
            break;
        }
        case Kind::Belt: {
            const Piece& p = b.turned(keyOf("belt", view), torsoIdx, [&] { return viewed(beltPiece, view); });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 1);
            break;
        }
        case Kind::Skirt: {
            const Piece& p = b.turned(keyOf("skirt", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return skirtPiece(L.variant, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y - 1, 1);
            break;
        }
        case Kind::ShoulderL:
        case Kind::ShoulderR: {
            bool left = L.kind == Kind::ShoulderL;
            if (left ? noLArm : noRArm) break;
            S2 a = left ? q.shL : q.shR, c = left ? q.elL : q.elR;
            // No view in the key: one drawing serves both shoulders in every facing, and the upper
            // arm's angle does the rest.
            const Piece& p = b.turned(keyOf("shoulder", L.variant), limbIdx(a, c),
                                      [&] { return shoulderPiece(L.variant); });
            b.file(anim, dir, L.id, frame, p, a.x, a.y, 1);
            break;
        }
        case Kind::LegL:
        case Kind::LegR: {
            bool left = L.kind == Kind::LegL;
            if (left ? noLLeg : noRLeg) break;
            S2 a = left ? q.knL : q.knR, c = left ? q.ftL : q.ftR;
            const Piece& p =
                b.turned(keyOf("greave", L.variant), limbIdx(a, c), [&] { return greavePiece(L.variant); });
            b.file(anim, dir, L.id, frame, p, a.x, a.y, 1);
            break;
        }
        case Kind::ShieldAft:
        case Kind::ShieldFore: {
            if (noLArm) break;
            bool face = L.kind == Kind::ShieldFore;
            // The face is filed when the left hand is on the viewer's side and the back otherwise,
            // so exactly one of the two layers passes in each facing.
            if (face != shieldShowsFace(dir)) break;
            const Piece& p = b.turned(keyOf("shield", L.variant, view, face), torsoIdx, [&] {
                return viewed([&](int v) { return shieldPiece(L.variant, v, face); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.haL.x, q.haL.y, 1);
            break;
        }
        case Kind::Weapon:
        case Kind::WeaponAft: {
            const WeaponArt& w = gladiatorWeapons[L.variant];
            if (w.offHand ? noLArm : noRArm) break;
            bool front = w.offHand ? offInFront(dir) : mainInFront(dir);
            // A weapon with a fore and an aft layer shows the one on the viewer's side.
            if (w.aftLayer >= 0 && (L.kind == Kind::Weapon) != front) break;
            S2 v = w.offHand ? g.off : g.wpn;
            S2 hand = w.offHand ? q.haL : q.haR;
            // In a two-handed pose the left hand no longer carries its own weapon, so the weapon
            // moves to the right hand; geometry has already given it the same direction.
            if (pose.twoHand && w.offHand) hand = q.haR;
            int ai, fi;
            float frac;
            weaponView(v, ai, fi, frac);
            // The key holds the index of the length step and not the length, and angle and step
            // together bound the number of images per weapon.
            const Piece& p =
                b.turned(keyOf("weapon", L.variant, fi), ai, [&] { return weaponPiece(w, frac); });
            b.file(anim, dir, L.id, frame, p, hand.x, hand.y, 1);
            break;
        }
        case Kind::Woosh: {
            // Shown while the blade sweeps fast through an attack.
            if (!isAttack(anim) || !prev) break;
            const WeaponArt& w = gladiatorWeapons[L.variant];
            if (w.offHand ? noLArm : noRArm) break;
            S2 v = w.offHand ? g.off : g.wpn, pv = w.offHand ? prev->off : prev->wpn;
            float a0 = screenAngleUp(pv.x, pv.y), a1 = screenAngleUp(v.x, v.y);
            // remainder brings the difference into half a turn either way. From 160 to -160
            // degrees the plain difference is -320, but the blade moved by 40, and that value also
            // gives the sweep its direction.
            float da = std::remainder(a1 - a0, 2 * PI_F);
            if (std::fabs(da) < deg(30)) break;
            int ai, fi;
            float frac;
            weaponView(v, ai, fi, frac);
            int sweep = da > 0 ? 1 : -1;
            float len = w.length * frac;
            S2 hand = w.offHand ? q.haL : q.haR;
            // The length is cut to a whole number for the key, so nearly equal lengths share an
            // image: 14 * 0.75 = 10.5 and 36 * 0.3 = 10.8 both use 10, and the one drawn first
            // serves both.
            const Piece& p =
                b.turned(keyOf("woosh", int(len), sweep), ai, [&] { return wooshPiece(len, sweep); });
            b.file(anim, dir, L.id, frame, p, hand.x, hand.y, 1);
            break;
        }
        case Kind::NetCarry:
        case Kind::NetAft: {
            bool carry = L.kind == Kind::NetCarry;
            // Carried over the left shoulder: seen in front of the body unless facing away.
            if (carry == (dir == 2)) break;
            const Piece& p = b.turned(keyOf("net", 0), torsoIdx, [] { return netPiece(false); });
            S2 at{(q.shL.x + q.pelvis.x) / 2, (q.shL.y + q.pelvis.y) / 2, 0};
            b.file(anim, dir, L.id, frame, p, at.x, at.y, 1);
            break;
        }
        case Kind::NetCapture: {
            const Piece& p = b.turned(keyOf("netcap", 0), torsoIdx, [] { return netPiece(true); });
            // The net hangs 17 pixels below the hips of a standing figure. The cosine shrinks this
            // as the body tips over, down to nothing when it lies flat.
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y + 17 * std::cos(g.torsoA), 1);
            break;
        }
        }
    }
}

// Writes zones for each weapon and shield type in each frame, whatever gear a fighter may wear,
// because the sheets are shared by all combinations of equipment.
void gladiatorPolys(Builder& b, int anim, int dir, int frame, int frames, const FrameGeom& g) {
    PolyCtx c{b, dir, anim, frame, frames, g, 1.0f};
    const Screen& q = g.q;
    bodyZones(c);
    // Weapons and shields at the hands that hold them.
    struct Blade {
        int type;
        bool off;
        float len, from;
    };
    // These lengths repeat those of the weapon table: 14, 18, 9, 30 and 36. If a weapon's drawn
    // length changes, its entry here has to change too, or the hit area no longer matches the
    // picture.
    static const Blade blades[] = {
        {P_GLADIUS, false, 14, 2},      {P_GLADIUS_LONG, false, 18, 2}, {P_GLADIUS_SHORT, false, 9, 1},
        {P_ZWEI, false, 30, 2},         {P_TRIDENT, false, 36, 6},      {P_GLADIUS2, true, 14, 2},
        {P_GLADIUS2_LONG, true, 18, 2}, {P_GLADIUS2_SHORT, true, 9, 1},
    };
    for (const Blade& bl : blades) {
        S2 v = bl.off ? g.off : g.wpn;
        S2 hand = bl.off && !g.pose.twoHand ? q.haL : q.haR;
        float len = std::hypot(v.x, v.y);
        S2 unit = v;
        // Only vectors longer than 1 are cut back. Shorter ones are foreshortened and must stay so
        // to match the drawing.
        if (len > 1) unit.x /= len, unit.y /= len;
        b.poly(dir, anim, frame, bl.type, bladePoly(hand, unit, bl.len, bl.from, 2.0f));
    }
    static const std::pair<int, int> shields[] = {
        {P_SHIELD_SMALL, 0}, {P_SHIELD_MED, 1}, {P_SHIELD_LARGE, 2}, {P_SHIELD_SQUARE, 3}};
    for (auto [type, shape] : shields) {
        // The gladiator screen's figure stands (animation 0) and reads the medium shield's zone as the
        // skirt's: there it lies over the hips where the skirt hangs, not inside the shield hand's.
        if (anim == 0 && type == P_SHIELD_MED) {
            // Half the hip width plus half a pixel: 4.1 in profile and 5.7 from front or back.
            const float hw = (dir == 1 || dir == 3 ? 3.6f : 5.2f) + 0.5f;
            b.poly(dir, anim, frame, type,
                   {{q.pelvis.x - hw, q.pelvis.y - 2},
                    {q.pelvis.x + hw, q.pelvis.y - 2},
                    {q.pelvis.x + hw, q.pelvis.y + 6},
                    {q.pelvis.x - hw, q.pelvis.y + 6}});
            continue;
        }
        float hw, hh;
        shieldSize(shape, hw, hh);
        // Seen from the side, each shield shows its edge, so shapes of any width shrink to 5
        // pixels across.
        if (dir == 1 || dir == 3) hw = 2.5f;
        Poly p;
        if (shape == 3)
            p = {{q.haL.x - hw, q.haL.y - 1 - hh},
                 {q.haL.x + hw, q.haL.y - 1 - hh},
                 {q.haL.x + hw, q.haL.y - 1 + hh},
                 {q.haL.x - hw, q.haL.y - 1 + hh}};
        else
            p = ring(q.haL.x, q.haL.y - 1, hw, hh);
        // That screen draws the shield 16 px right of the hand at four times the frame: its zone
        // goes with it, off the hips.
        if (anim == 0 && type == P_SHIELD_SQUARE)
            for (auto& pt : p)
                pt[0] += 4.0f;
        b.poly(dir, anim, frame, type, p);
    }
    if (isDefence(anim)) defenseZone(c);
    emitters(c, anim == 2, anim == 1 || anim == 53, anim == 28);
    // Rolls and falls throw up dust where the body lands.
    if ((anim == 17 && frame >= 5) ||
        ((anim == 27 || anim == 14 || (anim >= 23 && anim <= 26)) && frame == frames - 3)) {
        // The landing spot is under the hips, at ground level. For the falls it comes once, at the
        // third frame from the end; the roll repeats it from frame 5 on.
        c.b.poly(dir, anim, frame, P_DUST, {{q.pelvis.x, 0}, {q.pelvis.x + 8, -4}});
        c.b.poly(dir, anim, frame, P_DIRT_KICK,
                 {{q.pelvis.x, -1}, {q.pelvis.x + (dir == 3 ? -6.0f : 6.0f), -6}});
    }
    // Severing: the head or limb flies from where it was cut, and the wound bleeds.
    if (anim == 14 || (anim >= 23 && anim <= 26)) {
        // Picks the joint where the cut was made: neck for 14, right and left hip for 23 and 24,
        // right and left shoulder for 25 and 26.
        S2 at = anim == 14 ? q.neck : anim == 23 ? q.hipR : anim == 24 ? q.hipL : anim == 25 ? q.shR : q.shL;
        // The flying piece starts in this one frame, so it is launched once, while the wound
        // bleeds for five frames from the same moment.
        if (frame == CUT_FRAME)
            b.poly(dir, anim, frame, P_HEAD_EMITTER, {{at.x, at.y}, {at.x + 4, at.y - 10}});
        if (frame >= CUT_FRAME && frame < CUT_FRAME + 5)
            b.poly(dir, anim, frame, P_BLOOD, {{at.x, at.y}, {at.x + 2, at.y - 5}});
    }
    if (anim == 27 && frame >= 1 && frame <= 3)
        b.poly(dir, anim, frame, P_BLOOD, {{q.neck.x, q.neck.y + 3}, {q.neck.x + 3, q.neck.y - 2}});
    // Throws let go from the throwing hand.
    if (isThrow(anim) && frame >= THROW_RELEASE_FRAME) {
        // Animation 54 throws with the left hand, the others with the right. The second point lies
        // along the weapon's direction and so shows where the throw is heading.
        S2 hand = anim == 54 ? q.haL : q.haR;
        S2 v = anim == 54 ? g.off : g.wpn;
        b.poly(dir, anim, frame, P_THROW, {{hand.x, hand.y}, {hand.x + v.x * 10, hand.y + v.y * 10}});
    }
}

void writeDrawOrders(Builder& b, const std::vector<LayerDef>& defs, RecordFile& out, int anims,
                     const std::function<int(const LayerDef&, int)>& rank,
                     const std::vector<int>& first = {}) {
    // Must run after the last frame has been filed, as it lists just the layers that got an image
    // somewhere in the animation. Each record starts with direction, animation and layer count,
    // followed by the ids from back to front. Layers named in first are left out for the caller to
    // handle.
    for (int dir = 0; dir < 4; ++dir)
        for (int anim = 0; anim < anims; ++anim) {
            const std::set<int>& have = b.filed(dir, anim);
            if (have.empty()) continue;
            std::vector<std::pair<int, int>> order;
            for (size_t i = 0; i < defs.size(); ++i) {
                const LayerDef& L = defs[i];
                if (!have.count(L.id)) continue;
                if (std::find(first.begin(), first.end(), L.id) != first.end()) continue;
                bool dup = false;
                for (auto& o : order)
                    dup |= o.second == L.id;
                // The list position fills the lower three digits, so equal ranks keep the order of
                // the definitions. This holds while there are fewer than 1000 of them. An id
                // listed twice counts once, with its first definition.
                if (!dup) order.push_back({rank(L, dir) * 1000 + int(i), L.id});
            }
            std::stable_sort(order.begin(), order.end());
            out.put({dir, anim, int(order.size())});
            for (auto& o : order)
                out.put(o.second);
        }
}

// ---- Boss ----

std::vector<LayerDef> bossLayerDefs() {
    // Boss layers have their own numbering, which overlaps the gladiators'. Helm, torso, skirt,
    // shoulder and leg variants name gladiator designs, while body variants index bossSkins.
    std::vector<LayerDef> d;
    d.push_back({0, Kind::Body, 0});
    d.push_back({2, Kind::Body, 3});
    d.push_back({3, Kind::Body, 1});
    d.push_back({44, Kind::Shadow, 0});
    for (int k = 0; k < 4; ++k)
        d.push_back({36 + k, Kind::Helm, 7 + k * 3});
    for (int k = 0; k < 4; ++k)
        d.push_back({40 + k, Kind::Torso, 3 + k});
    d.push_back({32, Kind::Belt, 0});
    d.push_back({33, Kind::Belt, 1});
    d.push_back({34, Kind::Skirt, 4});
    d.push_back({35, Kind::Skirt, 8});
    d.push_back({26, Kind::ShoulderL, 1});
    d.push_back({27, Kind::ShoulderL, 2});
    d.push_back({28, Kind::ShoulderR, 3});
    d.push_back({29, Kind::ShoulderR, 4});
    d.push_back({30, Kind::LegL, 5});
    d.push_back({31, Kind::LegR, 6});
    for (int w = 0; w < 4; ++w) {
        d.push_back({bossWeapons[w].layer, Kind::Weapon, w});
        d.push_back({bossWeapons[w].aftLayer, Kind::WeaponAft, w});
        d.push_back({bossWeapons[w].wooshLayer, Kind::Woosh, w});
    }
    for (int s = 0; s < 3; ++s) {
        d.push_back({20 + 2 * s, Kind::ShieldFore, 11 + s * 5});
        d.push_back({21 + 2 * s, Kind::ShieldAft, 11 + s * 5});
    }
    d.push_back({16, Kind::NetCarry, 0});
    d.push_back({17, Kind::NetAft, 0});
    d.push_back({18, Kind::NetCarry, 1}); // bola, carried at the hip
    d.push_back({19, Kind::NetAft, 1});
    d.push_back({45, Kind::NetCapture, 0});
    return d;
}

// Rig, gear and polygons all read this constant, so body, equipment and hit areas grow together.
constexpr float BOSS_SCALE = 1.4f;

void fileBossFrame(Builder& b, const std::vector<LayerDef>& defs, int anim, int dir, int frame,
                   const FrameGeom& g, const FrameGeom* prev) {
    const Screen& q = g.q;
    const float k = BOSS_SCALE;
    int view = dir;
    int torsoIdx = quantize(g.torsoA);
    auto limbIdx = [](S2 a, S2 c) { return quantize(std::atan2(-(c.x - a.x), c.y - a.y)); };
    static const Rgba bossSkins[] = {rgb(0xB07850), rgb(0x8A5030), rgb(0x5A3A28), rgb(0xC89878)};
    auto scaled = [&](const std::string& key, int idx, const std::function<Piece()>& draw) -> const Piece& {
        // Enlarging happens inside the draw callback, so it runs once per key, before any
        // rotation. The prefix keeps these keys apart from unscaled ones.
        return b.turned("boss:" + key, idx, [&] {
            Piece p = draw();
            // Boss gear is the gladiator's drawn larger.
            Piece out;
            out.w = int(p.w * k + 0.5f), out.h = int(p.h * k + 0.5f);
            // Offsets are often negative, and floor rounds them away from the anchor where a cast
            // would round toward it: -3 becomes -4.2 and then -5, not -4.
            out.ox = int(std::floor(p.ox * k)), out.oy = int(std::floor(p.oy * k));
            out.px.resize(size_t(out.w) * out.h);
            // Copies the nearest source pixel, which keeps edges hard. A piece 10 wide becomes 14,
            // and column 13 reads 13 / 1.4 = 9. The minimum guards against rounding past the last
            // row or column.
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    out.px[size_t(y) * out.w + x] =
                        p.at(std::min(p.w - 1, int(x / k)), std::min(p.h - 1, int(y / k)));
            return out;
        });
    };
    for (const LayerDef& L : defs) {
        switch (L.kind) {
        case Kind::Body: {
            Scratch s(200);
            drawBody(s, q, g.pose, dir, bossSkins[L.variant], k, true);
            // A beard and a scar make the champion stand apart.
            b.file(anim, dir, L.id, frame, s.trim(), 0, 0, 0);
            break;
        }
        case Kind::Shadow: {
            const Piece& p = b.turned(keyOf("bshadow", 0), 0, [] { return shadowPiece(13, 3.5f); });
            b.file(anim, dir, L.id, frame, p, (q.ftL.x + q.ftR.x) / 2, 0, 0);
            break;
        }
        case Kind::Helm: {
            const Piece& p = scaled(keyOf("helm", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return helmPiece(L.variant, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.head.x, q.head.y, 0);
            break;
        }
        case Kind::Torso: {
            const Piece& p = scaled(keyOf("torso", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return torsoPiece(L.variant, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 0);
            break;
        }
        case Kind::Belt: {
            const Piece& p =
                scaled(keyOf("belt", L.variant, view), torsoIdx, [&] { return viewed(beltPiece, view); });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y, 0);
            break;
        }
        case Kind::Skirt: {
            const Piece& p = scaled(keyOf("skirt", L.variant, view), torsoIdx, [&] {
                return viewed([&](int v) { return skirtPiece(L.variant, v); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y - 1, 0);
            break;
        }
        case Kind::ShoulderL:
        case Kind::ShoulderR: {
            bool left = L.kind == Kind::ShoulderL;
            S2 a = left ? q.shL : q.shR, c = left ? q.elL : q.elR;
            const Piece& p =
                scaled(keyOf("shoulder", L.variant), limbIdx(a, c), [&] { return shoulderPiece(L.variant); });
            b.file(anim, dir, L.id, frame, p, a.x, a.y, 0);
            break;
        }
        case Kind::LegL:
        case Kind::LegR: {
            bool left = L.kind == Kind::LegL;
            S2 a = left ? q.knL : q.knR, c = left ? q.ftL : q.ftR;
            const Piece& p =
                scaled(keyOf("greave", L.variant), limbIdx(a, c), [&] { return greavePiece(L.variant); });
            b.file(anim, dir, L.id, frame, p, a.x, a.y, 0);
            break;
        }
        case Kind::ShieldFore:
        case Kind::ShieldAft: {
            bool face = L.kind == Kind::ShieldFore;
            if (face != shieldShowsFace(dir)) break;
            const Piece& p = scaled(keyOf("shield", L.variant, view, face), torsoIdx, [&] {
                return viewed([&](int v) { return shieldPiece(L.variant, v, face); }, view);
            });
            b.file(anim, dir, L.id, frame, p, q.haL.x, q.haL.y, 0);
            break;
        }
        case Kind::Weapon:
        case Kind::WeaponAft: {
            const WeaponArt& w = bossWeapons[L.variant];
            bool front = mainInFront(dir);
            // Each boss weapon has a fore and an aft layer, so no test for a missing one is needed
            // here.
            if ((L.kind == Kind::Weapon) != front) break;
            int ai, fi;
            float frac;
            weaponView(g.wpn, ai, fi, frac);
            // Not passed through scaled: the boss weapon table holds full-size lengths, and a
            // second enlargement would make them too long.
            const Piece& p =
                b.turned(keyOf("bweapon", L.variant, fi), ai, [&] { return weaponPiece(w, frac); });
            b.file(anim, dir, L.id, frame, p, q.haR.x, q.haR.y, 0);
            break;
        }
        case Kind::Woosh: {
            if (!(anim >= 2 && anim <= 4) || !prev) break;
            const WeaponArt& w = bossWeapons[L.variant];
            float a0 = screenAngleUp(prev->wpn.x, prev->wpn.y), a1 = screenAngleUp(g.wpn.x, g.wpn.y);
            float da = std::remainder(a1 - a0, 2 * PI_F);
            if (std::fabs(da) < deg(30)) break;
            int ai, fi;
            float frac;
            weaponView(g.wpn, ai, fi, frac);
            int sweep = da > 0 ? 1 : -1;
            float len = w.length * frac;
            const Piece& p =
                b.turned(keyOf("woosh", int(len), sweep), ai, [&] { return wooshPiece(len, sweep); });
            b.file(anim, dir, L.id, frame, p, q.haR.x, q.haR.y, 0);
            break;
        }
        case Kind::NetCarry:
        case Kind::NetAft: {
            bool carry = L.kind == Kind::NetCarry;
            if (carry == (dir == 2)) break;
            const Piece& p = scaled(keyOf("net", L.variant), torsoIdx, [] { return netPiece(false); });
            b.file(anim, dir, L.id, frame, p, (q.shL.x + q.pelvis.x) / 2, (q.shL.y + q.pelvis.y) / 2, 0);
            break;
        }
        case Kind::NetCapture: {
            // netPiece receives the scale itself, so this drawing bypasses scaled as well.
            const Piece& p = b.turned(keyOf("bnetcap", 0), torsoIdx, [&] { return netPiece(true, k); });
            b.file(anim, dir, L.id, frame, p, q.pelvis.x, q.pelvis.y + 17 * k * std::cos(g.torsoA), 0);
            break;
        }
        default:
            break;
        }
    }
}

int bossRank(const LayerDef& L, int dir) {
    // Uses the same scale of ranks as rankOf, but both shoulders stay above the torso in each
    // facing.
    switch (L.kind) {
    case Kind::Shadow:
        return 0;
    case Kind::Weapon:
    case Kind::WeaponAft:
    case Kind::Woosh:
        return mainInFront(dir) ? 200 : 10;
    case Kind::ShieldFore:
    case Kind::ShieldAft:
        return offInFront(dir) ? 210 : 20;
    case Kind::Body:
        return 40;
    case Kind::LegL:
    case Kind::LegR:
        return 60;
    case Kind::Skirt:
        return 70;
    case Kind::Torso:
        return 80;
    case Kind::Belt:
        return 90;
    case Kind::ShoulderL:
    case Kind::ShoulderR:
        return 100;
    case Kind::Helm:
        return 120;
    case Kind::NetAft:
        return 30;
    case Kind::NetCarry:
        return 130;
    case Kind::NetCapture:
        return 250;
    default:
        return 100;
    }
}

void bossPolys(Builder& b, int anim, int dir, int frame, int frames, const FrameGeom& g) {
    const float k = BOSS_SCALE;
    PolyCtx c{b, dir, anim, frame, frames, g, k};
    const Screen& q = g.q;
    bodyZones(c);
    // Boss weapons all strike through the sword polygon; shields through the square one.
    S2 v = g.wpn;
    float len = std::hypot(v.x, v.y);
    if (len > 1) v.x /= len, v.y /= len;
    // One length stands for every boss weapon: 36 * 1.4 * 0.85 is about 43 pixels, measured from
    // the right hand.
    b.poly(dir, anim, frame, P_GLADIUS, bladePoly(q.haR, v, 36 * k * 0.85f, 3, 2.5f * k));
    float hw = (dir == 1 || dir == 3) ? 3.0f : 6.5f * k, hh = 9.0f * k;
    b.poly(dir, anim, frame, P_SHIELD_SQUARE,
           {{q.haL.x - hw, q.haL.y - hh},
            {q.haL.x + hw, q.haL.y - hh},
            {q.haL.x + hw, q.haL.y + hh},
            {q.haL.x - hw, q.haL.y + hh}});
    if (anim == 10) defenseZone(c);
    emitters(c, anim == 9, false, false);
    // The hurled gladiator rides the raised hands until it is let go.
    if (anim == 7 && frame < BOSS_HOLD_FRAMES) {
        // The point lies midway between the hands and 4 pixels above them, and it is written until
        // the hold ends.
        S2 at{(q.haL.x + q.haR.x) / 2, (q.haL.y + q.haR.y) / 2 - 4, 0};
        b.poly(dir, anim, frame, P_THROW, {{at.x, at.y}, {at.x, at.y - 6}});
    }
    if (anim == 5 && frame == frames - 3)
        b.poly(dir, anim, frame, P_DUST, {{q.pelvis.x, 0}, {q.pelvis.x + 10, -5}});
}

} // namespace

// Returns 2 for wrong usage and 1 for a failed start, a full sheet or a failed write. Gladiators
// and boss run one after the other in separate blocks, each with its own packer, output and
// builder, so nothing carries over between them.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gladiator_sheets <gladiators folder>\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_gladiator_sheets: cannot start Allegro and its image add-on\n");
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/";
    // Failures are gathered rather than ending the run, so later files are still attempted. Within
    // a pair joined by &&, the second file is skipped when the first cannot be saved.
    bool ok = true;

    // Gladiators: bodies on the first sheet, equipment on the second.
    {
        SheetPacker packer(2);
        Output out;
        Builder b(packer, out, Figure{});
        std::vector<LayerDef> defs = gladiatorLayerDefs();
        // The count of 55 is repeated in the writeDrawOrders call below. Raise both together, or
        // the new animations get frames without a draw order.
        for (int anim = 0; anim < 55; ++anim) {
            int frames = gladiatorFrameCount(anim);
            for (int d = 0; d < 4; ++d) {
                FrameGeom prev;
                for (int f = 0; f < frames; ++f) {
                    FrameGeom g = geometry(gladiatorPose(anim, f, frames), d, 1.0f);
                    // prev is passed from the second frame on, once it has been filled by the
                    // assignment at the end of the loop. It starts empty for each direction, so a
                    // swoosh cannot span two facings.
                    fileGladiatorFrame(b, defs, anim, d, f, frames, g, f > 0 ? &prev : nullptr);
                    gladiatorPolys(b, anim, d, f, frames, g);
                    prev = g;
                }
            }
        }
        writeDrawOrders(b, defs, out.draworder, 55, rankOf);
        ok &= !packer.overflowed();
        ok &= packer.save(0, dir + "gladiator_atlas.png") &&
              out.frames[0].save(dir + "gladiator_atlas.plist.bin");
        ok &= packer.save(1, dir + "gladiator_equipment.png") &&
              out.frames[1].save(dir + "gladiator_equipment.plist.bin");
        ok &=
            out.draworder.save(dir + "gladiator_draworder.bin") && out.polys.save(dir + "gladiator_poly.bin");
        std::printf("gladiators: %d images, sheets %d and %d rows high\n", packer.distinct(),
                    packer.usedHeight(0), packer.usedHeight(1));
    }
    // The boss: one sheet.
    {
        SheetPacker packer(1);
        Output out;
        Builder b(packer, out, Figure{BOSS_SCALE, true});
        std::vector<LayerDef> defs = bossLayerDefs();
        for (int anim = 0; anim < 13; ++anim) {
            int frames = bossFrameCount(anim);
            // An animation with a frame count of 0 is skipped and leaves no records.
            for (int d = 0; d < 4 && frames; ++d) {
                FrameGeom prev;
                for (int f = 0; f < frames; ++f) {
                    FrameGeom g = geometry(bossPose(anim, f, frames), d, BOSS_SCALE);
                    fileBossFrame(b, defs, anim, d, f, g, f > 0 ? &prev : nullptr);
                    bossPolys(b, anim, d, f, frames, g);
                    prev = g;
                }
            }
        }
        // The shadow and the body are drawn first by the boss itself.
        writeDrawOrders(b, defs, out.draworder, 13, bossRank, {44, 0});
        ok &= !packer.overflowed();
        ok &= packer.save(0, dir + "boss_atlas.png") && out.frames[0].save(dir + "boss_atlas.plist.bin");
        ok &= out.draworder.save(dir + "boss_draworder.bin") && out.polys.save(dir + "boss_poly.bin");
        std::printf("boss: %d images, sheet %d rows high\n", packer.distinct(), packer.usedHeight(0));
    }
    if (!ok) {
        std::fprintf(stderr, "make_gladiator_sheets: could not write every sheet\n");
        return 1;
    }
    return 0;
}
