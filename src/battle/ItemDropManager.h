#pragma once
#include <cstdint>

#include "gfx/Drawable.h"
#include "core/BBox.h"

constexpr int MAX_ITEM_DROPS = 100;

// A piece of gear lying on the arena floor, blinking so it is seen, until a
// gladiator steps on it; then it flies into his hands.
class ItemDrop : public Drawable {
  public:
    ~ItemDrop() override = default;
    void draw() override;
    // Starts the flight to the gladiator; not to one that is down or has yielded.
    void flyTo(int gladiatorID);
    // Back to free: not lying, not flying, no box.
    void reset();

    std::int64_t nextBlinkTime = 0;
    bool highlight = false;
    int direction = -1, animation = -1, frame = -1, layer = -1;
    BBox box;
    bool boxSet = false;
    int width = 0, height = 0;
    int halfWidth = 0, halfHeight = 0;
    int target = -1;
    bool flying = false;
    float speed = 0.0f;
    int instance = -1;
    float angle = 0.0f;
    bool isItem = false;
};

// The pool of drops and the list of those in use, in the order they were added.
class ItemDropManager {
  public:
    virtual ~ItemDropManager() = default;

    // Returns the drop's index, or -1 when every drop is in use. A direction,
    // animation or frame of -1 makes a plain item drawn from its particle sprite;
    // otherwise the drop shows that cell of the gladiator frames, lying as it was held.
    int addItemDrop(int equipmentInstance, int direction, int animation, int frame, int layer, float x,
                    float y, float angle);
    void checkPickup(int gladiatorID);
    // The position of the nearest weapon on the floor inside the arena; (-1, -1) when none.
    void findNearestDrop(int gladiatorID, float& outX, float& outY) const;
    int countWeaponDrops() const;
    void update();
    void draw(float minY, float maxY);
    // At a battle's end: every drop back to free. Pieces no school keeps (a fallen foe's
    // weapon, the crowd's gift) go back to the equipment pool.
    void cleanup();

    bool cleanupPending = false;
    // Indices into drops; a fixed array so the battle's frame never allocates.
    int activeItemDrops[MAX_ITEM_DROPS] = {};
    int activeCount = 0;
    ItemDrop drops[MAX_ITEM_DROPS];

  private:
    void removeAt(int listIndex);
    bool take(int gladiatorID, int listIndex);
};

extern ItemDropManager itemDropManager;
