#include "app/Stats.h"

#include <cmath>

Stats stats;

void Stats::reset() {
    for (Stat& s : slots) s.value = 0.0f;
}

float Stats::increment(float amount, int slot, bool sound) {
    if (slot < 0 || slot >= MAX_STATS) return 0.0f;
    if (slots[slot].value + amount < 0.0f) return 0.0f;
    slots[slot].value += amount;
    return std::fabs(amount);
}

void Stats::set(float value, int slot) {
    if (slot < 0 || slot >= MAX_STATS) return;
    slots[slot].value = value;
}
