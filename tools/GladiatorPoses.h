/*
 * Computes the joint angles of a figure for a given animation number and frame. A caller takes the
 * length from gladiatorFrameCount or bossFrameCount and passes it back with frames 0 to length - 1
 * to the matching pose function. gladiatorPose handles the special movements one by one, and what
 * is left falls through to shared defence and attack code steered by aimOf. bossPose mostly
 * forwards to gladiatorPose under another number. The functions keep no state, so frames can be
 * asked for in any order.
 */
#pragma once
// How each gladiator and boss animation moves: frame counts and the pose of
// every frame, from a few key poses eased into one another.
#include <algorithm>

#include "FigureRig.h"

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Smooth step with no speed at either end: 0, 0.5 and 1 map to themselves and 0.25 gives about
// 0.16. It is meant for 0 to 1, so callers clamp their progress first.
inline float ease(float t) {
    return t * t * (3 - 2 * t);
}

// Frames per gladiator animation (each frame lasts 90 ms at the base speed).
inline int gladiatorFrameCount(int anim) {
    switch (anim) {
    case 0:
        return 4; // stand
    case 1:
    case 2:
        return 8; // walk, run
    case 13:
    case 37:
        return 4; // attack idle
    case 14:
        return 10; // decapitate
    case 15:
    case 16:
        return 5; // stumbles
    case 17:
        return 8; // roll
    case 23:
    case 24:
    case 25:
    case 26:
        return 10;
    case 27:
        return 8; // die
    case 28:
        return 6; // knee raises
    case 29:
        return 8; // burpee
    case 30:
    case 31:
        return 6; // surrender, victory
    case 53:
        return 6; // pick up
    case 54:
        return 7; // toss net
    default:
        break;
    }
    // The exact numbers in the switch are settled first, so these ranges only have to cover the
    // defences. Whatever remains, unknown numbers included, counts as a 7-frame attack.
    if ((anim >= 8 && anim <= 12) || (anim >= 18 && anim <= 22))
        return 2; // defences: a held pose and its shuffle
    return 7;     // attacks
}

// The frame at which a throw leaves the hand (the throw point is carried from there on).
constexpr int THROW_RELEASE_FRAME = 3;
// The frame at which a head or limb comes off.
constexpr int CUT_FRAME = 2;

inline bool isAttack(int anim) {
    return (anim >= 3 && anim <= 7) || (anim >= 32 && anim <= 36) || (anim >= 38 && anim <= 52);
}
inline bool isDefence(int anim) {
    return (anim >= 8 && anim <= 12) || (anim >= 18 && anim <= 22);
}
// Apart from the net toss (54), these are the middle and high aims of each attack group of five: 5
// and 6, 34 and 35, and so on. Defences share those aims but are not throws.
inline bool isThrow(int anim) {
    switch (anim) {
    case 5:
    case 6:
    case 34:
    case 35:
    case 40:
    case 41:
    case 45:
    case 46:
    case 50:
    case 51:
    case 54:
        return true;
    default:
        return false;
    }
}
// Aim of an attack or defence: 0 left, 1 right, 2 middle, 3 high, 4 low.
inline int aimOf(int anim) {
    // Attacks 3 to 7 and defences 8 to 12 lie next to each other, so one modulo serves both: 11
    // gives 8 % 5 = 3, high.
    if (anim >= 3 && anim <= 12) return (anim - 3) % 5;
    if (anim >= 18 && anim <= 22) return anim - 18;
    if (anim >= 32 && anim <= 36) return anim - 32;
    if (anim >= 38 && anim <= 52) return (anim - 38) % 5;
    return 2;
}

// The base for idling, defences, attacks and the end of a roll. breathe runs from -1 to 1 and
// swings the weapon between 109 and 121 degrees.
inline Pose guardPose(float breathe) {
    Pose p;
    p.legL = {deg(10), deg(14), deg(20)};
    p.legR = {deg(-14), deg(10), deg(12)};
    p.lean = deg(8);
    p.armR = {deg(40), deg(12), deg(50)};
    p.armL = {deg(55), deg(18), deg(40)};
    p.wpnPitch = deg(115 + breathe * 6);
    p.offPitch = deg(110);
    return p;
}

inline Pose gladiatorPose(int anim, int frame, int frames) {
    // t stops short of 1, because frame 0 follows the last frame of a loop: with 8 frames it ends
    // at 0.875. u reaches exactly 1 on the last frame, so a one-shot movement finishes. A single
    // frame gives 0 for both and avoids dividing by zero.
    float t = frames > 1 ? float(frame) / float(frames) : 0.0f;     // looping phase
    float u = frames > 1 ? float(frame) / float(frames - 1) : 0.0f; // one-shot progress
    float cyc = std::sin(t * 2 * PI_F);
    Pose p;
    switch (anim) {
    case 0: { // stand, breathing
        p.armR = {deg(10), deg(10), deg(14 + 4 * cyc)};
        p.armL = {deg(10), deg(10), deg(14 + 4 * cyc)};
        p.wpnPitch = deg(40);
        p.lean = deg(2 + 2 * cyc);
        return p;
    }
    case 1:
    case 2: { // walk and run
        bool run = anim == 2;
        float swing = deg(run ? 38 : 24);
        p.lean = deg(run ? 14 : 4);
        // The legs swing in opposite phase, each knee bending further while its own leg has a
        // negative pitch. Each arm moves against the leg on its side.
        p.legL = {swing * cyc, deg(4), std::max(0.0f, -cyc) * deg(run ? 70 : 30) + deg(5)};
        p.legR = {-swing * cyc, deg(4), std::max(0.0f, cyc) * deg(run ? 70 : 30) + deg(5)};
        p.armL = {-swing * 0.8f * cyc, deg(8), deg(run ? 70 : 20)};
        p.armR = {swing * 0.8f * cyc + deg(10), deg(8), deg(run ? 70 : 20)};
        // The absolute value gives two hops per cycle, one for each step.
        p.lift = run ? std::fabs(std::sin(t * 2 * PI_F)) * 2.0f : 0.0f;
        p.wpnPitch = deg(run ? 90 : 50);
        return p;
    }
    case 13:
    case 37: { // guard, two-handed for the great sword
        p = guardPose(cyc);
        // Replaces both arms and the weapon angle of the guard, and keeps its legs and lean.
        if (anim == 37) {
            p.twoHand = true;
            p.armR = {deg(45), deg(-10), deg(40)};
            p.armL = {deg(45), deg(-40), deg(40)};
            p.wpnPitch = deg(140 + 4 * cyc);
        }
        return p;
    }
    case 28: { // knee raises
        p.armL = p.armR = {deg(70), deg(10), deg(80)};
        // Each knee owns one half of the cycle: the positive half of the sine lifts the left one,
        // the negative half the right.
        float up = std::max(0.0f, cyc), other = std::max(0.0f, -cyc);
        p.legL = {deg(85) * up, deg(4), deg(90) * up};
        p.legR = {deg(85) * other, deg(4), deg(90) * other};
        p.lift = 0;
        return p;
    }
    case 29: { // burpee: crouch, plank, crouch, jump
        // Stage per frame: 0 stands in the default pose, 1 crouches, 2 is the plank and 3 the
        // jump. The modulo keeps larger frame numbers inside the table.
        float k[8] = {0, 1, 2, 2, 1, 0, 3, 0};
        int s = int(k[frame % 8]);
        if (s == 1) {
            p.legL = p.legR = {deg(100), deg(8), deg(150)};
            p.lean = deg(40);
            p.armL = p.armR = {deg(30), deg(8), 0};
        } else if (s == 2) {
            p.spin = deg(80);
            p.lying = true;
            p.armL = p.armR = {deg(90), deg(8), 0};
        } else if (s == 3) {
            p.armL = p.armR = {deg(175), deg(15), 0};
            p.lift = 6;
        }
        return p;
    }
    case 30: { // surrender: kneel with the hands raised
        // The kneel is complete halfway through, so with 6 frames the last three are identical and
        // hold the pose.
        float k = ease(std::min(1.0f, u * 2));
        p.legL = {deg(80) * k, deg(8), deg(90) * k};
        p.legR = {deg(-20) * k, deg(8), deg(100) * k};
        p.armL = p.armR = {deg(10 + 150 * k), deg(20), deg(30)};
        p.lean = deg(-5) * k;
        p.wpnPitch = deg(60 + 100 * k);
        return p;
    }
    case 31: { // victory: weapon thrust to the sky
        p.armR = {deg(165 + 10 * cyc), deg(15), deg(5)};
        p.armL = {deg(20), deg(20), deg(60)};
        p.wpnPitch = deg(175);
        p.legL = {deg(8), deg(12), 0};
        p.legR = {deg(-8), deg(12), 0};
        p.lift = std::max(0.0f, cyc) * 2;
        return p;
    }
    case 53: { // pick up
        // A half sine goes down and comes back up, returning legs and lean to zero on the last
        // frame.
        float k = std::sin(u * PI_F);
        p.legL = {deg(70) * k, deg(8), deg(110) * k};
        p.legR = {deg(40) * k, deg(8), deg(90) * k};
        p.lean = deg(50) * k;
        p.armR = {deg(20 + 40 * k), deg(8), deg(10)};
        p.armL = {deg(10 + 30 * k), deg(8), deg(10)};
        return p;
    }
    case 15:
    case 16: { // stumbles
        float k = std::sin(u * PI_F);
        // One movement serves both stumbles: the sign flips the lean and the stride, while the
        // arms fly up the same way.
        float dirn = anim == 15 ? -1.0f : 1.0f;
        p.lean = dirn * deg(28) * k;
        p.legL = {-dirn * deg(20) * k, deg(10), deg(10)};
        p.legR = {dirn * deg(25) * k, deg(10), deg(20)};
        p.armL = {deg(40 + 60 * k), deg(30), deg(20)};
        p.armR = {deg(40 + 80 * k), deg(30), deg(20)};
        p.wpnPitch = deg(90 + 60 * k);
        return p;
    }
    case 17: { // forward roll
        float k = u;
        p.legL = p.legR = {deg(100), deg(6), deg(140)};
        p.armL = p.armR = {deg(80), deg(10), deg(90)};
        p.lean = deg(45);
        // One full turn between u = 0.1 and 0.85. Since 360 degrees looks like none, the switch to
        // the guard below shows no jump.
        p.spin = deg(360) * std::clamp((k - 0.1f) / 0.75f, 0.0f, 1.0f);
        // With 8 frames this holds for frames 6 and 7. The whole pose is replaced, which also
        // clears the spin, and the bent knees absorb the landing.
        if (k > 0.85f) {
            p = guardPose(0);
            p.legL.bend = p.legR.bend = deg(60);
        }
        return p;
    }
    case 14:
    case 27:
    case 23:
    case 24:
    case 25:
    case 26: { // deaths
        // The body stays up for the first fifth, then tips over and lies still from u = 0.8. The
        // sine terms bend the knees in mid-fall and straighten them again.
        float k = ease(std::clamp((u - 0.2f) / 0.6f, 0.0f, 1.0f));
        p.legL = {deg(20) * k, deg(10), deg(40) * std::sin(k * PI_F)};
        p.legR = {deg(-10) * k, deg(10), deg(60) * std::sin(k * PI_F)};
        p.armL = {deg(30 + 100 * k), deg(20 + 30 * k), deg(20)};
        p.armR = {deg(40 + 90 * k), deg(20 + 40 * k), deg(20)};
        p.wpnPitch = deg(60 + 80 * k);
        p.lean = deg(-10) * k;
        p.fall = deg(88) * k;
        // In a 10-frame death the cut at frame 2 comes at u = 0.22, just as the fall starts. The
        // part stays off for every later frame.
        if (anim == 14) p.headless = frame >= CUT_FRAME;
        // Gives 0 right leg, 1 left leg, 2 right arm, 3 left arm, the numbering drawBody uses to
        // leave a limb out.
        if (anim >= 23 && anim <= 26 && frame >= CUT_FRAME) p.lostLimb = anim - 23;
        return p;
    }
    case 54: { // net toss: wind up with the left hand, then cast forward
        // The factor 1.4 ends the cast early, so of 7 frames the last two hold the arm stretched
        // out. Both halves of the swing meet at -40 degrees, which keeps the motion continuous.
        float k = std::clamp(u * 1.4f, 0.0f, 1.0f);
        float swing = k < 0.45f ? lerp(deg(20), deg(-40), ease(k / 0.45f))
                                : lerp(deg(-40), deg(120), ease((k - 0.45f) / 0.55f));
        p.armL = {swing, deg(25), deg(20)};
        p.armR = {deg(30), deg(10), deg(40)};
        p.lean = deg(12) * std::sin(u * PI_F);
        p.legL = {deg(20), deg(10), deg(15)};
        p.legR = {deg(-15), deg(10), deg(10)};
        p.offPitch = swing + deg(30);
        return p;
    }
    default:
        break;
    }
    int aim = aimOf(anim);
    if (isDefence(anim)) {
        p = guardPose(0);
        // Only the second of the two frames widens the stance, by 8 degrees per leg.
        float shuffle = frame == 1 ? 1.0f : 0.0f;
        p.legL.pitch += deg(8) * shuffle;
        p.legR.pitch -= deg(8) * shuffle;
        // Defences 8 to 12 raise the left arm with the shield. 18 to 22 put the same arm position
        // on the right and turn the weapon across the body.
        bool shield = anim <= 12;
        Limb guard = aim == 3   ? Limb{deg(140), deg(10), deg(30)}
                     : aim == 4 ? Limb{deg(35), deg(15), deg(30)}
                     : aim == 0 ? Limb{deg(75), deg(45), deg(50)}
                     : aim == 1 ? Limb{deg(75), deg(-25), deg(50)}
                                : Limb{deg(80), deg(10), deg(55)};
        if (shield) {
            p.armL = guard;
        } else {
            p.armR = guard;
            p.wpnPitch = aim == 4 ? deg(60) : deg(150);
            p.wpnRoll = aim == 3 ? deg(70) : deg(40);
        }
        return p;
    }
    // Attacks: wind-up over the first frames, the strike, then recovery.
    bool twoHanded = anim >= 32 && anim <= 36;
    bool pole = anim >= 43 && anim <= 52;
    bool multi = anim >= 43 && anim <= 47;
    bool dual = anim >= 38 && anim <= 42;
    p = guardPose(0);
    // The three phases follow one another: with 7 frames, 0 to 2 wind up, 3 and 4 strike, 5 and 6
    // recover. Frame 3, where throws are released, is exactly halfway through the strike.
    float wind = ease(std::clamp(u / 0.35f, 0.0f, 1.0f));
    float strike = ease(std::clamp((u - 0.35f) / 0.3f, 0.0f, 1.0f));
    float back = ease(std::clamp((u - 0.7f) / 0.3f, 0.0f, 1.0f));
    p.lean = deg(8) + deg(18) * strike - deg(14) * back;
    p.legL = {deg(10 + 20 * strike), deg(12), deg(25)};
    // Thrusts return from here with their own lean, arms and weapon angles. Of the phases above,
    // only the left leg's step still shows.
    if (pole) {
        // Thrusts: draw the shaft back, drive it forward (twice for the flurry).
        float thrust = multi ? std::fabs(std::sin(u * 2 * PI_F)) : std::sin(u * PI_F);
        float pitch = aim == 3 ? 110 : aim == 4 ? 65 : 90;
        float roll = aim == 0 ? 25 : aim == 1 ? -25 : 0;
        p.twoHand = true;
        p.armR = {deg(40 + 50 * thrust), deg(-5), deg(60 - 55 * thrust)};
        p.armL = {deg(60 + 30 * thrust), deg(-30), deg(40)};
        p.wpnPitch = deg(pitch);
        p.wpnRoll = deg(roll);
        p.lean = deg(5 + 15 * thrust);
        return p;
    }
    // Swings: where the blade starts and where it ends.
    float fromP, toP, fromR, toR;
    // Angles in degrees at the end of the wind-up and at the end of the strike. Both the start and
    // the finish of a swing are the guard, at pitch 115 and roll 0.
    switch (aim) {
    case 0:
        fromP = 95, toP = 95, fromR = -80, toR = 70;
        break; // sweep across to the left
    case 1:
        fromP = 95, toP = 95, fromR = 70, toR = -80;
        break; // and to the right
    case 3:
        fromP = 110, toP = 100, fromR = 0, toR = 0;
        break; // high thrust
    case 4:
        fromP = 140, toP = 20, fromR = -20, toR = 10;
        break; // low sweep
    default:
        fromP = 200, toP = 60, fromR = 0, toR = 0;
        break; // overhead chop
    }
    // The phases are nested, so each starts where the last one ended. For the overhead chop the
    // weapon is at 130 on frame 3, 60 on frame 4, about 83 on frame 5 and back at 115 on frame 6.
    float pitch = lerp(lerp(115, fromP, wind), toP, strike);
    float roll = lerp(lerp(0, fromR, wind), toR, strike);
    pitch = lerp(pitch, 115, back);
    roll = lerp(roll, 0, back);
    p.wpnPitch = deg(pitch);
    p.wpnRoll = deg(roll);
    // Only the high thrust straightens the elbow, from 50 to 5 degrees at full strike, and bends
    // it again during recovery.
    float reach = aim == 3 ? strike * (1 - back) : 0.0f;
    // The arm trails the weapon by 30 degrees. The clamp matters for the low sweep, whose final 20
    // would otherwise pull the arm to -10.
    p.armR = {deg(std::clamp(pitch - 30, 20.0f, 175.0f)), deg(roll * 0.5f - 10), deg(50 - 45 * reach)};
    if (twoHanded) {
        p.twoHand = true;
        // Copies the right arm and turns it 30 degrees inward to bring the left hand to the same
        // grip, so it has to come after armR is set.
        p.armL = {p.armR.pitch, p.armR.roll - deg(30), p.armR.bend};
    }
    if (dual) {
        // The second blade follows half a beat behind, mirrored.
        float s2 = ease(std::clamp((u - 0.5f) / 0.3f, 0.0f, 1.0f));
        // Uses the same wind-up but strikes from u = 0.5 to 0.8, so it only starts when the first
        // blade is halfway. There is no recovery term, and frames 5 and 6 hold the end of the
        // stroke.
        float pitch2 = lerp(lerp(115, fromP, wind), toP, s2);
        p.offPitch = deg(pitch2);
        p.offRoll = deg(-lerp(lerp(0, fromR, wind), toR, s2));
        p.armL = {deg(std::clamp(pitch2 - 30, 20.0f, 175.0f)), deg(10), deg(40)};
    }
    return p;
}

// Boss animations borrow the gladiator's movements.
inline int bossFrameCount(int anim) {
    switch (anim) {
    case 0:
    case 1:
        return 4;
    case 2:
    case 3:
    case 4:
        return 7;
    case 5:
        return 8;
    case 6:
        return 6;
    case 7:
        return 8;
    case 8:
        return 8;
    case 9:
        return 8;
    case 10:
        return 2;
    case 12:
        return 6;
    default:
        return 0;
    }
}

// Frames of the boss's throw in which the victim is still held overhead.
constexpr int BOSS_HOLD_FRAMES = 5;

inline Pose bossPose(int anim, int frame, int frames) {
    switch (anim) {
    case 0:
        return gladiatorPose(13, frame, frames);
    case 1:
        return gladiatorPose(0, frame, frames);
    case 2:
        return gladiatorPose(5, frame, frames);
    case 3:
        return gladiatorPose(3, frame, frames);
    case 4:
        return gladiatorPose(6, frame, frames);
    case 5:
        return gladiatorPose(27, frame, frames);
    case 6:
        // Stops at frame 2 of 6, where the kneel is about 90 percent done, so the boss holds a
        // slightly unfinished surrender from there on.
        return gladiatorPose(30, std::min(frame, 2), 6);
    case 8:
        return gladiatorPose(17, frame, frames);
    case 9:
        return gladiatorPose(2, frame, frames);
    case 10:
        return gladiatorPose(10, frame, frames);
    case 12:
        return gladiatorPose(31, frame, frames);
    case 7: { // lift a gladiator overhead and hurl it
        Pose p;
        // Divides by frames - 1, so this case needs at least two frames; bossFrameCount gives it
        // 8.
        float u = float(frame) / float(frames - 1);
        // The arms are fully up on frames 3 and 4. From frame 5 they drop at once to 65 degrees
        // while the lean jumps from -8 to 30, and that sudden change is the throw.
        float up = frame < BOSS_HOLD_FRAMES ? ease(std::min(1.0f, u * 2.5f)) : 0.3f;
        p.armL = p.armR = {deg(20 + 150 * up), deg(20), deg(20)};
        p.lean = frame < BOSS_HOLD_FRAMES ? deg(-8) * up : deg(30);
        p.legL = {deg(12), deg(14), deg(20)};
        p.legR = {deg(-12), deg(14), deg(20)};
        p.wpnPitch = deg(40);
        return p;
    }
    default:
        return Pose{};
    }
}
