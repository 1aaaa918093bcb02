#include "battle/ItemDropManager.h"

ItemDropManager itemDropManager;

int ItemDropManager::addItemDrop(int equipmentInstance, int r, int g, int b, int a, float x, float y,
                                 float angle) {
    return -1;
}
