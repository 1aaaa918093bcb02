/*
 * Checks a weighted random picker that keeps its options in shared static tables. Adding an option
 * fills one column of weights across 100 temperament bins; a roll turns the temperament into a bin
 * and draws among the options with weight there. The same tables also feed the reward text and the
 * labels that roll through option names on the battle setup form. Because the tables persist
 * between calls, they have to be reset before a new set of options is added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/OptionRoll.h"
#include "platform/Random.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

class OptionRollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OptionRoll::reset();
        // A fixed seed makes the draws repeat from run to run, so the frequency check cannot fail
        // now and then by chance.
        gameSrand(7);
    }
    void TearDown() override {
        ui.forms[GS_BATTLE_SETUP].cleanup();
        ui.forms[GS_BATTLE_SETUP] = Form();
    }
    // Calls one of the roll functions with stdout captured, returns its result and leaves the
    // printed text in log, where each call replaces the one before.
    std::string quietly(std::string (*fn)(float), float t) {
        ::testing::internal::CaptureStdout();
        std::string s = fn(t);
        log = ::testing::internal::GetCapturedStdout();
        return s;
    }
    std::string log;
};

TEST_F(OptionRollTest, TemperamentBins) {
    // The cases fit (t + 1) * 50, held to 0..99: -0.5 gives 25, and 1.0 would give 100 but must
    // stay on the last bin.
    const std::pair<float, int> cases[] = {{-1.0f, 0}, {-2.0f, 0}, {-0.5f, 25}, {0.0f, 50},
                                           {0.5f, 75}, {1.0f, 99}, {3.0f, 99}};
    for (auto [t, b] : cases)
        EXPECT_EQ(OptionRoll::bin(t), b) << t;
}

TEST_F(OptionRollTest, WeightsFollowALineAcrossTheRange) {
    OptionRoll::add(0, 15, "Rising", -1.0f, 1.0f);
    // 0 to 1 covers bins 50 to 99, so bin 49 weighs 0 and the slope starts at bin 50 with 10.
    OptionRoll::add(10, 0, "Falling", 0.0f, 1.0f);
    OptionRoll::add(4, 8, "Narrow", 0.0f, 0.0f);     // one bin: no slope to follow
    OptionRoll::add(6, 6, "Backwards", 0.5f, -0.5f); // an empty range takes a column but no weight
    struct Case {
        int bin, column, weight;
    };
    // For Narrow the single bin takes the starting amount 4, and the end amount 8 has no effect.
    const Case cases[] = {
        {0, 0, 0},  {50, 0, 7},  {99, 0, 15},             // (50 * 15 / 99) = 7.57, truncated
        {49, 1, 0}, {50, 1, 10}, {74, 1, 5},  {99, 1, 0}, // (24 * -10 / 49 + 10) = 5.1
        {49, 2, 0}, {50, 2, 4},  {51, 2, 0},  {25, 3, 0}, {50, 3, 0}, {75, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionRoll::optionWeights[c.bin][c.column], c.weight)
            << "bin " << c.bin << " col " << c.column;
    // Columns follow the order of the add calls, and the backwards option is counted too.
    EXPECT_EQ(OptionRoll::optionCount, 4);
    EXPECT_EQ(OptionRoll::optionRollNames[1], "Falling");
}

TEST_F(OptionRollTest, DrawsFollowTheWeightsOfTheBin) {
    OptionRoll::add(0, 15, "Rising", -1.0f, 1.0f);
    OptionRoll::add(5, 5, "Steady", -1.0f, 1.0f);
    // At t = -1 the rising option weighs 0 and is never drawn.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(OptionRoll::roll(-1.0f), "Steady");
    // At t = 1: 15 against 5.
    std::map<std::string, int> seen;
    // With 8000 draws the share of 0.75 has a standard deviation near 0.005, so 0.03 leaves about
    // six of them as margin.
    const int draws = 8000;
    for (int i = 0; i < draws; ++i)
        ++seen[OptionRoll::roll(1.0f)];
    EXPECT_NEAR(seen["Rising"] / double(draws), 0.75, 0.03);
    // The two counts add up to every draw, so no roll came back empty.
    EXPECT_EQ(seen["Rising"] + seen["Steady"], draws);
}

TEST_F(OptionRollTest, AnEmptyBinGivesNothingAndSaysSo) {
    OptionRoll::add(0, 15, "Rising", -1.0f, 1.0f);
    // At bin 0 the only option weighs 0, so there is nothing to draw from.
    EXPECT_EQ(quietly(&OptionRoll::roll, -1.0f), "");
    EXPECT_EQ(log, "availableStrings.size() <= 0  numOptions=1  temp100=0  temperament:-1\n");
    OptionRoll::reset();
    // Having no options at all gives the same empty answer.
    EXPECT_EQ(quietly(&OptionRoll::roll, 0.0f), "");
}

TEST_F(OptionRollTest, TheFourteenthOptionNeverTakesPart) {
    for (int i = 0; i < 13; ++i)
        OptionRoll::add(0, 0, "Zero" + std::to_string(i), -1.0f, 1.0f);
    ::testing::internal::CaptureStdout();
    OptionRoll::add(9, 9, "Late", -1.0f, 1.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " ERROR: too many options - MAX_OPTIONS=14 -- needs to be increased\n");
    EXPECT_EQ(OptionRoll::optionCount, 13);
    // The other 13 options weigh 0, so if the late one with weight 9 had been stored it would be
    // drawn here.
    EXPECT_EQ(quietly(&OptionRoll::roll, 0.0f), "");
}

TEST_F(OptionRollTest, RewardTextListsAmountsInOrder) {
    struct Option {
        int amount;
        const char* name;
    };
    struct Case {
        std::vector<Option> options;
        const char* text;
    };
    // Zero amounts are left out, and if none remain the text is "Nothing". The amount follows a
    // plain token, but "Slaves" gets a token in front: 3 becomes "%SLAVE% 3 Slaves".
    const Case cases[] = {
        {{{150, "%COIN%"}, {10, "%WINE%"}}, "%COIN% 150,  %WINE% 10"},
        {{{0, "%COIN%"}, {3, "Slaves"}, {20, "%FOOD%"}}, "%SLAVE% 3 Slaves,  %FOOD% 20"},
        {{{0, "%COIN%"}}, "Nothing"},
        {{}, "Nothing"},
    };
    for (const Case& c : cases) {
        OptionRoll::reset();
        for (const Option& o : c.options)
            OptionRoll::add(o.amount, o.amount, o.name, -1.0f, 1.0f);
        // Start and end amounts are equal, so the weight is flat and the temperament does not
        // change the amounts.
        EXPECT_EQ(OptionRoll::rollRewards(0.2f), c.text);
        // Amounts are kept by column, including the zeros that the text skips.
        for (std::size_t j = 0; j < c.options.size(); ++j)
            EXPECT_EQ(OptionRoll::optionAmounts[j], c.options[j].amount) << c.text;
    }
}

TEST_F(OptionRollTest, LabelsRollThroughEveryOption) {
    Form& f = ui.forms[GS_BATTLE_SETUP];
    f.setup(0, 0, 640, 360, GS_BATTLE_SETUP, "");
    // Any key other than the reward label's would do, since rollToLabel is told which label to use
    // while rollRewards finds its own.
    auto* obstacle = new MI_Label(10, 10, 200, 30, "", LBL_BATTLE_SETUP_REWARD_VICTORY + 1);
    auto* reward = new MI_Label(10, 40, 200, 60, "", LBL_BATTLE_SETUP_REWARD_VICTORY);
    f.items.push_back(obstacle);
    f.items.push_back(reward);
    OptionRoll::add(5, 5, "Chains", -1.0f, 1.0f);
    OptionRoll::add(5, 5, "Lions", -1.0f, 1.0f);

    const std::string drawn = OptionRoll::rollToLabel(0.0f, obstacle->key);
    EXPECT_TRUE(drawn == "Chains" || drawn == "Lions");
    EXPECT_EQ(obstacle->txt, drawn);
    // Sorted copy, so the check does not depend on the order in which the label lists the names.
    std::vector<std::string> names = obstacle->rollOptions;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Chains", "Lions"}));
    EXPECT_TRUE(obstacle->rolling);
    // A second roll keeps the list it has.
    OptionRoll::rollToLabel(0.0f, obstacle->key);
    EXPECT_EQ(obstacle->rollOptions.size(), 2u);

    EXPECT_EQ(OptionRoll::rollRewards(0.0f), "Chains 5,  Lions 5");
    EXPECT_EQ(reward->txt, "Chains 5,  Lions 5");
    EXPECT_EQ(reward->rollOptions.size(), 2u);
    // The reward text shows every option at once, so its label gets the list but does not start
    // rolling.
    EXPECT_FALSE(reward->rolling);
}

} // namespace
