#pragma once
#include <string>

constexpr int MAX_OPTIONS = 14;
constexpr int TEMPERAMENT_BINS = 100;

// A weighted lottery keyed by a temperament in [-1, 1]: each option has a
// weight in each of 100 temperament bins, a straight line between its two
// ends, so a host's mood shifts the odds. Reward rolls keep amounts in the
// same table. One table, reused by every roll; reset starts a new lottery.
class OptionRoll {
  public:
    static void reset();
    static void add(int lowWeight, int highWeight, const std::string& name, float lowTemperament,
                    float highTemperament);
    static std::string roll(float temperament);
    // Draws, and shows the result rolling on a label of the battle set-up form.
    static std::string rollToLabel(float temperament, int key);
    static std::string rollRewards(float temperament);
    // The bin of a temperament: -1 -> 0, 0 -> 50, 1 -> 99.
    static int bin(float temperament);

    static int optionCount;
    static int optionWeights[TEMPERAMENT_BINS][MAX_OPTIONS];
    static std::string optionRollNames[MAX_OPTIONS];
    static int optionAmounts[MAX_OPTIONS];
};
