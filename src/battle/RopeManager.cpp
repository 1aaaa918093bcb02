/*
 * Simulates chains as rows of points kept within one segment length of their neighbours, draws
 * them and breaks them. The points live in a space where y is doubled; update tightens them there
 * and halves y into drawPoints, which drawing, sparks and floor marks use. The segments hold
 * pointers into drawPoints, so that vector must keep its size after init. RopeManager owns the
 * ropes, and a break replaces one rope with two shorter ones and deletes it, so pointers and list
 * indices kept elsewhere do not outlast a hit.
 */
#include "battle/RopeManager.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Boss.h"
#include "combat/Gladiator.h"
#include "core/Camera.h"
#include "core/Utility.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"

RopeManager ropeManager;

namespace {

float distance(const RopePoint& a, const RopePoint& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Moves p toward q until it is at most `length` from it.
void pull(RopePoint& p, const RopePoint& q, float length) {
    // Points closer than the length are left alone, so a chain can sag but not stretch. At
    // distance 10 with length 4, k is 0.6: p moves 6 and ends 4 from q. The zero test avoids a
    // division when both coincide.
    const float d = distance(p, q);
    if (d <= length || d <= 0.0f) return;
    const float k = (d - length) / d;
    p.x += (q.x - p.x) * k;
    p.y += (q.y - p.y) * k;
    p.z += (q.z - p.z) * k;
}

ALLEGRO_BITMAP* sprite(int id) {
    return id >= 0 && id < MAX_PARTICLE_TYPES ? atlas.particles[id] : nullptr;
}

float urand(int lo, int hi) {
    return static_cast<float>(util.randomRange(lo, hi));
}

} // namespace

void RopeSegment::hit(int damage) {
    health -= damage;
    flash.startWithTarget(&flashValue, 1.0f, 0.0f, 200, false);
}

void Rope::init(float length, int n) {
    segmentLength = length;
    count = n;
    // n points span n - 1 lengths: 9 points of length 5 make 40, with a half of 20.
    totalLength = static_cast<float>(count - 1) * segmentLength;
    halfLength = totalLength / 2.0f;
    points.clear();
    drawPoints.clear();
    segments.clear();
    anchor = RopePoint{};
    points.resize(static_cast<std::size_t>(count));
    // Sized before the loop takes addresses into it; a later resize could leave the segments
    // pointing at freed memory.
    drawPoints.resize(static_cast<std::size_t>(count));
    segments.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        RopeSegment& s = segments[static_cast<std::size_t>(i)];
        // There are as many segments as points, because the first runs from the anchor to point 0.
        // It has no length while the two coincide, and then no link is drawn for it.
        s.from = i == 0 ? &anchor : &drawPoints[static_cast<std::size_t>(i - 1)];
        s.to = &drawPoints[static_cast<std::size_t>(i)];
        s.flash.running = false;
        s.flash.done = true;
        s.flashValue = 0.0f;
    }
    nextHitTime = 0;
    active = true;
    breakable = true;
    groundMarked = false;
    boxValid = false;
    farEndHeld = false;
    taut = false;
}

void Rope::setAnchor(float x, float y, float z) {
    if (count <= 0) return;
    // The simulated point gets the doubled y and the anchor the plain one, so both name the same
    // place once update has halved the point.
    points[0] = {x, 2.0f * y, z};
    anchor = {x, y, z};
}

void Rope::update() {
    groundMarked = false;
    boxValid = false;
    if (count <= 0) return;
    // The first pass follows the near end outward and leaves a held last point alone. The second
    // works back from that point, so when the chain is too short it is the near end that gives
    // way.
    const int m = farEndHeld ? count - 1 : count;
    for (int i = 1; i < m; ++i)
        pull(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i - 1)], segmentLength);
    if (farEndHeld)
        for (int i = count - 1; i >= 1; --i)
            pull(points[static_cast<std::size_t>(i - 1)], points[static_cast<std::size_t>(i)], segmentLength);
    // Taut means the ends are nearly a full chain apart: 9 points of length 5 reach 40, and 38.999
    // already counts.
    taut = farEndHeld && count > 1 &&
           distance(points.front(), points.back()) >=
               static_cast<float>(count - 1) * segmentLength - 1.0f - 1e-3f; // float slack of the passes
    for (int i = 0; i < count; ++i) {
        const RopePoint& p = points[static_cast<std::size_t>(i)];
        RopePoint& d = drawPoints[static_cast<std::size_t>(i)];
        d = {p.x, p.y / 2.0f, p.z};
        // Each point is padded by a segment length on all sides, and the box is the union over the
        // points; height is not part of it.
        const int x1 = static_cast<int>(d.x - segmentLength), x2 = static_cast<int>(d.x + segmentLength);
        const int y1 = static_cast<int>(d.y - segmentLength), y2 = static_cast<int>(d.y + segmentLength);
        if (!boxValid) {
            box.x1 = x1;
            box.y1 = y1;
            box.x2 = x2;
            box.y2 = y2;
            boxValid = true;
        } else {
            box.x1 = std::min(box.x1, x1);
            box.y1 = std::min(box.y1, y1);
            box.x2 = std::max(box.x2, x2);
            box.y2 = std::max(box.y2, y2);
        }
    }
    box.recalc();
    for (RopeSegment& s : segments) {
        s.x = s.from->x;
        s.y = s.from->y;
        s.flash.update();
    }
}

void Rope::draw(float minY, float maxY) {
    ALLEGRO_BITMAP* link = sprite(ROPE_LINK_SPRITE);
    ALLEGRO_BITMAP* post = sprite(ROPE_POST_SPRITE);
    const float camX = camera.x, camY = camera.y;
    // With the shortcuts the links go in one held batch, each at its depth in
    // its vertices' z (the depth uniform stays 0): one draw, not one per link.
    const bool batch = frameShortcuts && shaderManager.ready && !al_is_bitmap_drawing_held();
    ALLEGRO_TRANSFORM view, at;
    float lastDepth = shaderManager.currentDepth;
    if (batch) {
        al_copy_transform(&view, al_get_current_transform());
        shaderManager.setDrawDepth(0.0f);
        al_hold_bitmap_drawing(true);
    }
    for (const RopeSegment& s : segments) {
        if (!s.from || !s.to) continue;
        const float fx = s.from->x - camX, fy = s.from->y - camY + s.from->z;
        const float tx = s.to->x - camX, ty = s.to->y - camY + s.to->z;
        const float midY = (s.from->y + s.to->y) / 2.0f;
        // The link's middle row sets its depth: between minY 100 and maxY 300, a middle of 150
        // gives 0.25. Equal limits give 1 instead of a division by zero, and rows outside are
        // clamped.
        float depth = maxY > minY ? (midY - minY) / (maxY - minY) : 1.0f;
        depth = std::fmin(1.0f, std::fmax(0.0f, depth));
        lastDepth = depth;
        if (batch) {
            // Starts from the saved view for each link; otherwise the depths would add up along
            // the chain.
            al_copy_transform(&at, &view);
            al_translate_transform_3d(&at, 0.0f, 0.0f, depth);
            al_use_transform(&at);
        } else {
            shaderManager.setDrawDepth(depth);
        }
        // The picture is stretched to span its two points: a link 8 wide over a distance of 6 is
        // scaled by 0.75. A zero length is skipped, as it would have no direction.
        const float len = std::sqrt((tx - fx) * (tx - fx) + (ty - fy) * (ty - fy));
        if (link && len > 0.0f) {
            const float w = static_cast<float>(al_get_bitmap_width(link));
            const float h = static_cast<float>(al_get_bitmap_height(link));
            al_draw_scaled_rotated_bitmap(link, w / 2.0f, h / 2.0f, (fx + tx) / 2.0f, (fy + ty) / 2.0f,
                                          len / w, 1.0f, std::atan2(ty - fy, tx - fx), 0);
        }
        if (s.endSprite == ROPE_POST_SPRITE && post) al_draw_bitmap(post, tx - 2.0f, ty - 4.0f, 0);
        if (s.flash.running) {
            const float f = s.flashValue;
            if (batch) {
                // A line is no bitmap: the batch goes out first, the line at the uniform's depth.
                al_hold_bitmap_drawing(false);
                // The batch transform already carries this link's depth; left in place, it would
                // be added to the uniform's.
                al_use_transform(&view);
                shaderManager.setDrawDepth(depth);
            }
            al_draw_line(fx, fy, tx, ty, al_map_rgba_f(f, f, f, f), 2.0f);
            if (batch) {
                shaderManager.setDrawDepth(0.0f);
                al_hold_bitmap_drawing(true);
            }
        }
    }
    if (batch) {
        al_hold_bitmap_drawing(false);
        al_use_transform(&view);
        // Left as drawing link by link would leave it.
        shaderManager.setDrawDepth(lastDepth);
    }
}

void Rope::reset() {
    anchor = RopePoint{};
    active = false;
    boxValid = false;
    nextHitTime = 0;
    // With count at 0, setAnchor and update return early until init is called again.
    segmentLength = totalLength = halfLength = 0.0f;
    count = 0;
    points.clear();
    drawPoints.clear();
    segments.clear();
}

void Rope::setSegmentHealth(int maxHealth, int value) {
    // Kept on the rope as well, since hitSegment gives this value to the pieces of a break.
    health = maxHealth;
    for (RopeSegment& s : segments) {
        s.maxHealth = maxHealth;
        s.health = value;
    }
}

void Rope::drawGroundMark(int j) {
    // A mark joins point j to the one before it, so 0 has no mark.
    if (j < 1 || j >= count) return;
    const RopePoint& a = drawPoints[static_cast<std::size_t>(j - 1)];
    const RopePoint& b = drawPoints[static_cast<std::size_t>(j)];
    // Both ends must be on the floor; a link with one end raised leaves no trace.
    if (a.z >= 0.01f || b.z >= 0.01f) return;
    al_draw_line(a.x, a.y + a.z, b.x, b.y + b.z, al_map_rgba(14, 12, 8, 25), 1.0f);
    al_draw_pixel(b.x, b.y + b.z, al_map_rgba(18, 17, 14, 25));
}

RopeManager::~RopeManager() {
    for (Rope* r : ropes)
        delete r;
}

void RopeManager::setup() {
    std::cout << "setting up ropeManager....";
    ropes.reserve(MAX_ROPES);
    std::cout << "done.\n";
}

void RopeManager::cleanup() {
    std::cout << "cleaning up ropes.\n";
    // Active gladiators let go before the ropes are deleted, so none of them is left with a
    // pointer to freed memory.
    for (Gladiator* g : gladiators)
        if (g && g->active && g->rope) g->detachRope();
    for (Rope* r : ropes) {
        r->reset();
        delete r;
    }
    ropes.clear();
}

// Returns null when the list is full or n is not positive. The manager keeps ownership. Only the
// far end is placed here; the caller sets the near end and then runs update.
Rope* RopeManager::addRope(float length, int n, bool held, float farX, float farY, float farZ) {
    if (static_cast<int>(ropes.size()) >= MAX_ROPES || n <= 0) return nullptr;
    Rope* r = new Rope();
    r->init(length, n);
    r->points.back() = {farX, 2.0f * farY, farZ};
    r->farEndHeld = held;
    r->segments.back().endSprite = held ? ROPE_POST_SPRITE : 0;
    ropes.push_back(r);
    return r;
}

int RopeManager::indexOf(const Rope* rope) const {
    for (std::size_t i = 0; i < ropes.size(); ++i)
        if (ropes[i] == rope) return static_cast<int>(i);
    return -1;
}

void RopeManager::draw() {
    if (displayManager.maxTextureSize <= 4096) return;
    ALLEGRO_BITMAP* ground = battle.background;
    if (!ground) return;
    // Each chain marks the floor once: a frame with nothing new keeps its target.
    if (std::all_of(ropes.begin(), ropes.end(), [](const Rope* r) { return r->groundMarked; })) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    // The marks go into the background bitmap itself and so stay there after the chain has moved
    // on.
    al_set_target_bitmap(ground);
    for (Rope* r : ropes) {
        if (r->groundMarked) continue;
        for (int j = 0; j < r->count; ++j)
            r->drawGroundMark(j);
        r->groundMarked = true;
    }
    if (previous) al_set_target_bitmap(previous);
}

void RopeManager::damageRope(Rope* rope) {
    // The pointer is looked up before it is read, so one that is no longer in the list does
    // nothing.
    const int i = indexOf(rope);
    if (i >= 0) hitSegment(i, rope->count / 2, 75);
}

void RopeManager::hitSegment(int ropeIndex, int s, int damage) {
    if (ropeIndex < 0 || ropeIndex >= static_cast<int>(ropes.size())) return;
    Rope* rope = ropes[static_cast<std::size_t>(ropeIndex)];
    // A break at s leaves pieces of s and count - s points, so these limits give each at least
    // two. With 9 points, s runs from 2 to 7.
    if (!rope || s < 2 || s > rope->count - 2) return;
    RopeSegment& seg = rope->segments[static_cast<std::size_t>(s)];
    seg.hit(damage);
    soundManager.equip(-1, SND_CHAIN_BREAK, SND_CHAIN_BREAK);
    const RopePoint& at = rope->drawPoints[static_cast<std::size_t>(s)];
    particleManager.spawnSparks(5, static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.z));
    // Health of exactly 0 still holds. A segment with 100 hit for 75 goes to 25, then to -50 and
    // breaks on the second hit.
    if (seg.health >= 0) return;

    const int last = rope->count - 1;
    // Debris comes from up to four points around the break: s = 4 of 9 points gives 2 to 5.
    for (int j = std::max(s - 2, 0); j < std::min(s + 2, last); ++j) {
        const RopePoint& p = rope->drawPoints[static_cast<std::size_t>(j)];
        particleManager.spawnSparks(12, static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z));
        particleManager.spawnDirt(p.x, p.y, p.z, urand(-3, 3), urand(-3, 3), urand(3, 6));
    }
    Gladiator* released = nullptr;
    // Gladiators and bosses give up the pointer here, because the rope is deleted at the end.
    for (Gladiator* g : gladiators) {
        if (!g) continue;
        if (g->rope == rope) {
            g->detachRope();
            g->brokeChain = true;
            released = g;
        }
        if (g->creatureType == CREATURE_BOSS)
            for (Rope*& held : static_cast<Boss*>(g)->bossRopes)
                if (held == rope) held = nullptr;
    }
    // These copies have doubled y, and addRope doubles what it is given, hence the halving below:
    // 240 is passed as 120 and stored as 240 again. Both pieces get the break point, one as its
    // first point and one as its last.
    const RopePoint oldFirst = rope->points.front(), oldAt = rope->points[static_cast<std::size_t>(s)];
    const RopePoint oldLast = rope->points.back();
    const float length = rope->segmentLength;
    const int count = rope->count, health = rope->health;
    const bool held = rope->farEndHeld;

    // The pieces join the list first; with the list full a piece that finds no room is not made.
    if (Rope* far = addRope(length, count - s, held, oldLast.x, oldLast.y / 2.0f, oldLast.z)) {
        far->setSegmentHealth(health, health);
        far->points.front() = oldAt;
        far->anchor = {oldAt.x, oldAt.y / 2.0f, oldAt.z};
        far->breakable = false;
        far->update();
    }
    if (Rope* near = addRope(length, s, false, oldAt.x, oldAt.y / 2.0f, oldAt.z)) {
        near->setSegmentHealth(health, health);
        near->points.front() = oldFirst;
        near->anchor = {oldFirst.x, oldFirst.y / 2.0f, oldFirst.z};
        near->breakable = false;
        // The gladiator who was chained leaves with the piece that begins at the old first point.
        if (released) released->attachRope(near);
        near->update();
    }

    rope->active = false;
    rope->reset();
    std::cout << "erasing rope: " << ropeIndex << " ...\n";
    // The pieces were added at the end, so the index still names the old rope. The ropes after it
    // move down by one.
    ropes.erase(ropes.begin() + ropeIndex);
    delete rope;
    std::cout << "done rope split.\n";
}
