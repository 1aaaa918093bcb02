#include "combat/Boss.h"

void Boss::setup(int id) {
    creatureType = CREATURE_BOSS;
    Gladiator::setup(id);
}
