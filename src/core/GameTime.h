#pragma once
#include <cstdint>

// The game's own clock in milliseconds, as the game state keeps it. The floor
// reads it through this one function so that nothing here depends on the game
// state above it; the game state defines it.
std::uint32_t currentGameTime();
