#include "app/Stats.h"

Stats stats;

void Stats::reset() {}

// The ledger's slots come with the game-state work; until then changes are refused.
float Stats::increment(float amount, int slot, bool sound) { return 0.0f; }
