#pragma once

// The ledger of the school's numbers.
class Stats {
public:
    virtual ~Stats() = default;
    void reset();
};

extern Stats stats;
