#include "battle/ItemDropManager.h"

ItemDropManager itemDropManager;

int ItemDropManager::addItemDrop(int equipmentInstance, int direction, int animation, int frame, int layer,
                                 float x, float y, float angle) {
    return -1;
}
