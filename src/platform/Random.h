#pragma once

// The game's rules expect a generator that yields 0..32767 with its state per
// thread, and divide by 32767 to get 0..1. glibc's rand() is process-wide and
// reaches 2^31-1, so the game uses these instead and never calls std::rand.
constexpr int GAME_RAND_MAX = 32767;

int gameRand();
void gameSrand(unsigned int seed);
// The calling thread's generator state, so a run can show where two plays of
// one seed part ways.
unsigned int gameRandState();
