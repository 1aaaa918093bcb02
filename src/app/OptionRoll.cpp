/*
 * Picks an option by chance, with odds that follow a temperament, or lists all options with their
 * amounts. A caller empties the table with reset, adds each option, then calls roll, rollToLabel
 * or rollRewards, which read the row of one temperament bin. The table is static and shared, so
 * one lottery must be finished before the next reset.
 */
#include "app/OptionRoll.h"

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "shell/GameStateId.h"
#include "platform/Random.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

// Also the index of the column the next add fills.
int OptionRoll::optionCount = 0;
int OptionRoll::optionWeights[TEMPERAMENT_BINS][MAX_OPTIONS] = {};
std::string OptionRoll::optionRollNames[MAX_OPTIONS];
int OptionRoll::optionAmounts[MAX_OPTIONS] = {};

namespace {
// Gives null when the form has no such item or it is not a label; callers then skip the display
// but still return their result.
MI_Label* setupLabel(int key) {
    return dynamic_cast<MI_Label*>(ui.forms[GS_BATTLE_SETUP].getItemByKey(key));
}

// The label rolls through every option's name before it settles.
void fillRollList(MI_Label* label) {
    // A label that already has names keeps them, so repeated rolls do not add them twice.
    if (!label->rollOptions.empty()) return;
    for (int j = 0; j < OptionRoll::optionCount; ++j)
        label->addRollOption(OptionRoll::optionRollNames[j]);
}
} // namespace

int OptionRoll::bin(float temperament) {
    // The fraction is cut off: 0.5 gives 75. A temperament of 1 gives 100, one past the last row,
    // hence the clamp.
    const int b = static_cast<int>((temperament + 1.0f) * 50.0f);
    return std::clamp(b, 0, TEMPERAMENT_BINS - 1);
}

void OptionRoll::reset() {
    for (auto& row : optionWeights)
        std::fill(std::begin(row), std::end(row), 0);
    for (std::string& name : optionRollNames)
        name.clear();
    std::fill(std::begin(optionAmounts), std::end(optionAmounts), 0);
    optionCount = 0;
}

// Writes one column, following a straight line from lowWeight to highWeight. Weights 0 to 10 over
// -1 to 1 span bins 0 to 99, so bin 50 gets 50 * 10 / 99, cut to 5. Bins outside the range are not
// touched and keep the 0 that reset gave them.
void OptionRoll::add(int lowWeight, int highWeight, const std::string& name, float lowTemperament,
                     float highTemperament) {
    const int lo = bin(lowTemperament);
    const int hi = bin(highTemperament);
    for (int b = lo; b <= hi && optionCount < MAX_OPTIONS; ++b) {
        // A range inside one bin has no slope to follow: it takes its low weight.
        const int w = hi == lo ? lowWeight
                               : static_cast<int>(static_cast<float>(b - lo) *
                                                      static_cast<float>(highWeight - lowWeight) /
                                                      static_cast<float>(hi - lo) +
                                                  static_cast<float>(lowWeight));
        optionWeights[b][optionCount] = w;
        optionRollNames[optionCount] = name;
    }
    optionCount += 1;
    if (optionCount >= MAX_OPTIONS) {
        // Keeps the next column index inside the table; the reading loops therefore see at most 13
        // options.
        optionCount = MAX_OPTIONS - 1;
        std::cout << " ERROR: too many options - MAX_OPTIONS=" << MAX_OPTIONS
                  << " -- needs to be increased\n";
    }
}

// Puts each name in a list as often as its weight, then draws one entry: weights 3 and 1 make four
// entries, so the first name has three chances in four. Weights of zero or less add nothing.
std::string OptionRoll::roll(float temperament) {
    const int b = bin(temperament);
    std::vector<std::string> availableStrings;
    for (int j = 0; j < optionCount; ++j)
        for (int n = 0; n < optionWeights[b][j]; ++n)
            availableStrings.push_back(optionRollNames[j]);
    if (availableStrings.empty()) {
        std::cout << "availableStrings.size() <= 0  numOptions=" << optionCount << "  temp100=" << b
                  << "  temperament:" << temperament << "\n";
        return "";
    }
    // The shuffle uses one gameRand draw per entry after the first, so it also moves the random
    // sequence that later callers see.
    for (std::size_t i = availableStrings.size() - 1; i > 0; --i)
        std::swap(availableStrings[i], availableStrings[static_cast<std::size_t>(gameRand()) % (i + 1)]);
    return availableStrings[static_cast<std::size_t>(gameRand()) % availableStrings.size()];
}

std::string OptionRoll::rollToLabel(float temperament, int key) {
    const std::string s = roll(temperament);
    if (MI_Label* label = setupLabel(key)) {
        label->txt = s;
        fillRollList(label);
        // Adds 0 to 509 to 4500. This draw happens only when the label exists.
        label->startRoll(4500 + gameRand() % 510);
    }
    return s;
}

// Nothing is drawn by chance here: each positive weight in the bin is itself the amount. An option
// without one is left out of the text, and its optionAmounts entry is not written.
std::string OptionRoll::rollRewards(float temperament) {
    const int b = bin(temperament);
    std::string text;
    for (int j = 0; j < optionCount; ++j) {
        const int a = optionWeights[b][j];
        if (a <= 0) continue;
        optionAmounts[j] = a;
        if (!text.empty()) text += ",  ";
        // An amount of 3 reads "%SLAVE% 3 Slaves", while other options put the name before the
        // number.
        if (optionRollNames[j] == "Slaves")
            text += "%SLAVE% " + std::to_string(a) + " " + optionRollNames[j];
        else
            text += optionRollNames[j] + " " + std::to_string(a);
    }
    if (text.empty()) text = "Nothing";
    if (MI_Label* label = setupLabel(LBL_BATTLE_SETUP_REWARD_VICTORY)) {
        label->txt = text;
        fillRollList(label);
    }
    return text;
}
