#include "ludus/Actor.h"

Actor* actors[MAX_ACTORS] = {};
