// The replay's camera follows the fight: the middle of the gladiators,
// drawn toward the one the player controls.
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "core/Camera.h"
#include "online/ReplayManager.h"

void ReplayManager::updateFollow() {
    followChaserX.update();
    followChaserY.update();
    // The box is rebuilt from where the fighters were drawn, so it is in view
    // coordinates already; the fighters' own positions are in the world.
    const BBox& box = battle.gladiatorsBox;
    const int camX = static_cast<int>(camera.x), camY = static_cast<int>(camera.y);
    int cx = box.x1 + (box.x2 - box.x1) / 2 + camX;
    int cy = box.y1 + (box.y2 - box.y1) / 2 + camY;
    if (controlledGladiatorID >= 0 && controlledGladiatorID < MAX_GLADIATORS) {
        const Gladiator* g = gladiators[controlledGladiatorID];
        if (g && g->active) {
            const float x = g->x, y = g->y;
            if (x < cx - 105)
                cx = static_cast<int>(x + 105);
            else if (x > cx + 105)
                cx = static_cast<int>(x - 105);
            if (y < cy - 32)
                cy = static_cast<int>(y + 32);
            else if (y > cy + 32)
                cy = static_cast<int>(y - 32);
        }
    }
    followChaserX.start(&followX, followX, static_cast<float>(cx - camX), 250.0f);
    followChaserY.start(&followY, followY, static_cast<float>(cy - camY), 250.0f);
}
