#include "ludus/buttonHandler.h"

#include <cstdio>

void buttonHandler(int key) {
    std::printf("buttonHandler() - key %d has no handler yet.\n", key);
}

// The set-up screen's own controls come with the battle offers.
void updateBattleSetupForm() {}
