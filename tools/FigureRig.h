#pragma once
// The posable figure behind every gladiator and boss frame: a handful of
// joints in the figure's own space (lateral, forward, up), posed by a few
// angles, then seen from one of the four facings.
#include <cmath>

constexpr float PI_F = 3.14159265f;
inline float deg(float d) {
    return d * PI_F / 180.0f;
}

struct V3 {
    float l = 0, f = 0, u = 0; // figure's left, forward, up
    V3 operator+(V3 o) const { return {l + o.l, f + o.f, u + o.u}; }
    V3 operator-(V3 o) const { return {l - o.l, f - o.f, u - o.u}; }
    V3 operator*(float k) const { return {l * k, f * k, u * k}; }
};

// A direction from a swing (pitch: 0 hanging down, 90 forward, 180 straight up)
// and a sideways spread (roll, toward the limb's own side).
inline V3 limbDir(float pitch, float roll, float side) {
    float c = std::cos(roll);
    return {side * std::sin(roll), c * std::sin(pitch), -c * std::cos(pitch)};
}
// Turns about the lateral axis (positive tips the top forward).
inline V3 pitchAbout(V3 v, V3 centre, float a) {
    V3 d = v - centre;
    float c = std::cos(a), s = std::sin(a);
    return centre + V3{d.l, d.f * c + d.u * s, -d.f * s + d.u * c};
}
// Turns about the forward axis (positive tips the top toward the figure's left).
inline V3 rollAbout(V3 v, V3 centre, float a) {
    V3 d = v - centre;
    float c = std::cos(a), s = std::sin(a);
    return centre + V3{d.l * c + d.u * s, d.f, -d.l * s + d.u * c};
}

struct Limb {
    float pitch = 0, roll = 0, bend = 0;
};

struct Pose {
    float lean = 0; // upper body tipped forward
    float fall = 0; // whole figure toppled (backward in profile, sideways from front or back)
    float spin = 0; // somersault about the hips
    float lift = 0; // feet off the ground
    float shiftF = 0;
    Limb armL{deg(8), deg(8), deg(10)}, armR{deg(8), deg(8), deg(10)};
    Limb legL{0, deg(4), 0}, legR{0, deg(4), 0};
    float wpnPitch = deg(60), wpnRoll = 0; // weapon in the right hand
    float offPitch = deg(60), offRoll = 0; // weapon in the left hand
    bool twoHand = false;                  // left hand on the grip too
    bool headless = false;
    int lostLimb = -1; // 0 right leg, 1 left leg, 2 right arm, 3 left arm
    bool lying = false;
};

// Joints of a posed figure, still in figure space.
struct Rig {
    V3 pelvis, neck, head, shL, shR, elL, elR, haL, haR, hipL, hipR, knL, knR, ftL, ftR;
    V3 wpnDir, offDir, shieldUp, torsoUp;
};

struct RigSize {
    float scale = 1.0f;
};

inline Rig buildRig(const Pose& p, float k = 1.0f) {
    Rig r;
    const float hip = 17 * k, thigh = 8.5f * k, shin = 8.5f * k, torso = 12 * k, upper = 6.5f * k,
                fore = 6.5f * k;
    r.pelvis = {0, p.shiftF, hip};
    r.hipL = r.pelvis + V3{3 * k, 0, 0};
    r.hipR = r.pelvis + V3{-3 * k, 0, 0};
    auto leg = [&](V3 h, const Limb& L, float side, V3& kn, V3& ft) {
        kn = h + limbDir(L.pitch, L.roll, side) * thigh;
        ft = kn + limbDir(L.pitch - L.bend, L.roll, side) * shin;
    };
    leg(r.hipL, p.legL, 1, r.knL, r.ftL);
    leg(r.hipR, p.legR, -1, r.knR, r.ftR);
    // Upper body, laid out upright then tipped forward by the lean.
    V3 neck = r.pelvis + V3{0, 0, torso};
    V3 shL = neck + V3{4.5f * k, 0, -1 * k}, shR = neck + V3{-4.5f * k, 0, -1 * k};
    V3 head = neck + V3{0, 0, 4.5f * k};
    auto arm = [&](V3 s, const Limb& L, float side, V3& el, V3& ha) {
        el = s + limbDir(L.pitch, L.roll, side) * upper;
        ha = el + limbDir(L.pitch + L.bend, L.roll, side) * fore;
    };
    V3 elL, elR, haL, haR;
    arm(shL, p.armL, 1, elL, haL);
    arm(shR, p.armR, -1, elR, haR);
    if (p.twoHand) haL = haR + limbDir(p.wpnPitch, p.wpnRoll, -1) * (3 * k);
    V3 wpn = limbDir(p.wpnPitch, p.wpnRoll, -1), off = limbDir(p.offPitch, p.offRoll, 1);
    V3 origin{0, 0, 0};
    auto lean = [&](V3 v) { return pitchAbout(v, r.pelvis, p.lean); };
    r.neck = lean(neck), r.head = lean(head), r.shL = lean(shL), r.shR = lean(shR);
    r.elL = lean(elL), r.elR = lean(elR), r.haL = lean(haL), r.haR = lean(haR);
    r.wpnDir = pitchAbout(wpn, origin, p.lean);
    r.offDir = pitchAbout(off, origin, p.lean);
    r.torsoUp = pitchAbout(V3{0, 0, 1}, origin, p.lean);
    r.shieldUp = r.torsoUp;
    V3* all[] = {&r.pelvis, &r.neck, &r.head, &r.shL, &r.shR, &r.elL, &r.elR, &r.haL,
                 &r.haR,    &r.hipL, &r.hipR, &r.knL, &r.knR, &r.ftL, &r.ftR};
    V3* dirs[] = {&r.wpnDir, &r.offDir, &r.shieldUp, &r.torsoUp};
    if (p.spin != 0) {
        V3 c = r.pelvis;
        for (V3* v : all)
            *v = pitchAbout(*v, c, p.spin);
        for (V3* v : dirs)
            *v = pitchAbout(*v, origin, p.spin);
    }
    // Ground the figure: its lowest point rests on the floor unless it is in the air.
    float low = 1e9f;
    for (V3* v : all)
        low = std::min(low, v->u);
    float rest = p.lying ? 2.5f * k : 0.0f;
    for (V3* v : all)
        v->u += rest - low + p.lift;
    (void)r;
    return r;
}

// The figure seen from a facing: screen x right, screen y down, depth toward the viewer.
struct S2 {
    float x = 0, y = 0, depth = 0;
};

inline S2 project(V3 v, int dir) {
    const float k = 0.35f; // how much the ground plane shows
    switch (dir) {
    case 0:
        return {v.l, -v.u + k * v.f, v.f}; // facing the viewer
    case 2:
        return {-v.l, -v.u - k * v.f, -v.f}; // facing away
    case 1:
        return {-v.f, -v.u + k * v.l, v.l}; // facing left: the left side is near
    default:
        return {v.f, -v.u - k * v.l, -v.l}; // facing right: the right side is near
    }
}

// A fall seen from this facing topples across the screen, never toward the viewer.
inline Rig toppled(Rig r, float fall, int dir) {
    if (fall == 0) return r;
    V3 origin{0, 0, 0};
    V3* all[] = {&r.pelvis, &r.neck, &r.head, &r.shL, &r.shR, &r.elL, &r.elR, &r.haL,
                 &r.haR,    &r.hipL, &r.hipR, &r.knL, &r.knR, &r.ftL, &r.ftR};
    V3* dirs[] = {&r.wpnDir, &r.offDir, &r.shieldUp, &r.torsoUp};
    V3 pivot = (r.ftL + r.ftR) * 0.5f;
    bool side = dir == 0 || dir == 2;
    for (V3* v : all)
        *v = side ? rollAbout(*v, pivot, fall) : pitchAbout(*v, pivot, -fall);
    for (V3* v : dirs)
        *v = side ? rollAbout(*v, origin, fall) : pitchAbout(*v, origin, -fall);
    float low = 1e9f;
    for (V3* v : all)
        low = std::min(low, v->u);
    for (V3* v : all)
        v->u += 2.0f - low;
    return r;
}
