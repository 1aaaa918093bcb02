#include "platform/Clock.h"

#include <ctime>

std::uint64_t monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

unsigned int wallSeconds() {
    return static_cast<unsigned int>(std::time(nullptr));
}
