#pragma once
#include <vector>

#include "gfx/Drawable.h"
#include "core/Ani.h"
#include "core/BBox.h"

constexpr int MAX_ROPES = 20;
constexpr int ROPE_POST_SPRITE = 109;
constexpr int ROPE_LINK_SPRITE = 110;

struct RopePoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// One link of a chain; the chain draws its links itself.
class RopeSegment : public Drawable {
  public:
    ~RopeSegment() override = default;
    void hit(int damage);

    const RopePoint* from = nullptr;
    const RopePoint* to = nullptr;
    int endSprite = 0;
    int maxHealth = 0;
    int health = 0;
    Ani flash;
    float flashValue = 0.0f;
};

// A chain: points kept at most a link apart. Point 0 is the held end; the far
// end may be held too (a post, or a boss's hand). Points keep y doubled, so
// the floor's depth counts twice as much as its width.
class Rope {
  public:
    Rope() { box.clear(); }
    virtual ~Rope() = default;
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    void init(float segmentLength, int count);
    void setAnchor(float x, float y, float z);
    void update();
    void draw(float minY, float maxY);
    void reset();
    void setSegmentHealth(int maxHealth, int health);
    void drawGroundMark(int point);

    std::vector<RopePoint> points;
    std::vector<RopePoint> drawPoints;
    RopePoint anchor;
    std::vector<RopeSegment> segments;
    BBox box;
    bool boxValid = false;
    int nextHitTime = 0;
    int health = 0;
    int count = 0;
    float segmentLength = 0.0f;
    float totalLength = 0.0f;
    float halfLength = 0.0f;
    bool groundMarked = false;
    bool breakable = true;
    bool active = false;
    bool farEndHeld = false;
    bool taut = false;
};

// The chains of the running battle, which it owns.
class RopeManager {
  public:
    virtual ~RopeManager();

    void setup();
    void cleanup();
    // Null when MAX_ROPES exist.
    Rope* addRope(float segmentLength, int count, bool farEndHeld, float farX, float farY, float farZ);
    // The chains' scuffs on the arena floor.
    void draw();
    void hitSegment(int ropeIndex, int segmentIndex, int damage);
    void damageRope(Rope* rope);
    int indexOf(const Rope* rope) const;

    std::vector<Rope*> ropes;
};

extern RopeManager ropeManager;
