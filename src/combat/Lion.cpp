#include "combat/Lion.h"

void Lion::setup(int id) {
    creatureType = CREATURE_LION;
    Gladiator::setup(id);
}
