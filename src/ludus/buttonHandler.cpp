#include "ludus/buttonHandler.h"

#include <cstdio>

void buttonHandler(int key) {
    std::printf("buttonHandler() - key %d has no handler yet.\n", key);
}
