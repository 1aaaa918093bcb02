#pragma once

// The ledger of the school's numbers.
// Ledger slot counting the blood drops of the whole game.
constexpr int STAT_BLOOD_SPILLED = 62;

class Stats {
public:
    virtual ~Stats() = default;
    void reset();
    // Applies a change unless it would make the value negative; returns its size, 0 when refused.
    float increment(float amount, int slot, bool sound);
};

extern Stats stats;
