#pragma once
#include <cstdint>

// Milliseconds from a monotonic source: a reading never runs backwards and a
// 64-bit count never wraps in practice.
std::uint64_t monotonicMs();
// Seconds of wall-clock time, for seeding generators.
unsigned int wallSeconds();
