#pragma once

// Gear lying on the arena floor. Drops are not in the game yet, so none can be
// added.
class ItemDropManager {
  public:
    virtual ~ItemDropManager() = default;

    // Returns the drop's index, or -1 when no drop can be added. A direction,
    // animation, frame and layer of -1 make a plain item; otherwise the drop
    // shows that cell of the gladiator frames, lying as it was held.
    int addItemDrop(int equipmentInstance, int direction, int animation, int frame, int layer, float x,
                    float y, float angle);
};

extern ItemDropManager itemDropManager;
