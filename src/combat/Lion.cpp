#include "combat/Lion.h"

#include "app/WordLists.h"

void Lion::setup(int id) {
    creatureType = CREATURE_LION;
    Gladiator::setup(id);
    name = randomRomanNomen();
}
