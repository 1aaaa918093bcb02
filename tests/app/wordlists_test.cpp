/*
 * Checks the fixed word lists and the functions that turn a number or a random draw into a word.
 * The lists are compared by length and by a few entries at known places, the draws by counting
 * words over many seeded calls, and the band and direction functions by values at the edges and
 * past them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "shell/WordLists.h"
#include "platform/Random.h"

TEST(WordLists, ListsHaveTheirLengths) {
    struct Case {
        const WordList& list;
        int count;
    } cases[] = {{appealTextsList, 12},      {deathDescriptionsList, 5},   {cowardInsultsList, 5},
                 {replayShareTitlesList, 5}, {romanNominaList, 282},       {cognominaList, 835},
                 {epithetsList, 29},         {backstoryOpeningsList, 8},   {backstoryHearsayList, 9},
                 {backstoryDeedsList, 11},   {backstoryOwnersList, 13},    {backstoryPartsList, 13},
                 {backstoryMannersList, 12}, {backstoryOccasionsList, 11}, {femaleNamesList, 54},
                 {femaleCognominaList, 35},  {provincesList, 87}};
    for (const Case& c : cases)
        EXPECT_EQ(c.list.count, c.count);
    // Entries at known indices catch a word that moved while the length stayed right; 86 is the
    // last of the 87 provinces.
    EXPECT_STREQ(romanNominaList.words[0], "Vulci");
    EXPECT_STREQ(cognominaList.words[1], "Wiser");
    EXPECT_STREQ(epithetsList.words[10], "the Murderer ");
    EXPECT_STREQ(provincesList.words[86], "Rome");
    EXPECT_STREQ(
        appealTextsList.words[2],
        "I have no stomach for fighting.  Have you the grace of the Gods to see that I am a man who hurts "
        "and bleeds as any Roman does?");
}

TEST(WordLists, DrawsFollowTheListsFrequencies) {
    gameSrand(1234);
    std::map<std::string, int> seen;
    const int draws = 24000;
    for (int i = 0; i < draws; ++i)
        ++seen[randomBackstoryManner()];
    // "off" stands twice in the list of twelve.
    EXPECT_NEAR(seen["off"], draws * 2 / 12, draws / 40);
    // One entry in twelve: 2000 draws expected, give or take 600, against 4000 for the doubled
    // word.
    EXPECT_NEAR(seen["into pulp"], draws / 12, draws / 40);
    // Twelve entries with one repeated leave eleven distinct words.
    EXPECT_EQ(seen.size(), 11u);
}

TEST(WordLists, MoodAndNotorietyBands) {
    // Values beyond -1 and 1 must give the same words as the ends themselves.
    struct Case {
        float t;
        const char* mood;
        const char* notoriety;
    } cases[] = {
        {-2.0f, "Blind Rage", "Bumbling Fool of Your Employ"},
        {-1.0f, "Blind Rage", "Bumbling Fool of Your Employ"},
        {-0.95f, "Livid", "Obviously Your Agent"},
        // The float nearest -0.9 lies just above -0.9 in double precision.
        {-0.9f, "Vengeful", "Seen Doing Your Bidding"},
        {-0.05f, "Disquieted", "A Man of a Certain Height and Build"},
        {0.0f, "Neutral", "A Man"},
        {0.1f, "Satisfied", "A Stranger"},
        {0.95f, "Blissful", "Invisible"},
        {1.0f, "Overjoyed", "Invisible"},
        {5.0f, "Overjoyed", "Invisible"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(temperamentMoodWord(c.t), c.mood) << c.t;
        EXPECT_EQ(agentNotorietyWord(c.t), c.notoriety) << c.t;
    }
    // NaN compares false with every bound, so it fits no band and gives an empty word.
    EXPECT_EQ(temperamentMoodWord(std::nanf("")), "");
    EXPECT_EQ(agentNotorietyWord(std::nanf("")), "");
}

TEST(WordLists, DirectionNames) {
    const char* expected[] = {"-1!", "Down", "Left", "Up", "Right", ""};
    // d + 1 shifts the range -1 to 4 onto slots 0 to 5.
    for (int d = -1; d <= 4; ++d)
        EXPECT_EQ(directionName(d), expected[d + 1]);
    EXPECT_EQ(directionName(-2), "");
}
