#pragma once

// Gear lying on the arena floor. Drops are not in the game yet, so none can be
// added.
class ItemDropManager {
  public:
    virtual ~ItemDropManager() = default;

    // Returns the drop's index, or -1 when no drop can be added.
    int addItemDrop(int equipmentInstance, int r, int g, int b, int a, float x, float y, float angle);
};

extern ItemDropManager itemDropManager;
