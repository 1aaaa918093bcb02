#include "app/Stats.h"

Stats stats;

void Stats::reset() {}
