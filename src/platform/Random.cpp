#include "platform/Random.h"

#include <cstdint>

namespace {
// Constant-initialised, so it is valid before any static constructor runs.
thread_local std::uint32_t randState = 1;
} // namespace

int gameRand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7fffu);
}

void gameSrand(unsigned int seed) {
    randState = seed;
}

unsigned int gameRandState() {
    return randState;
}
