/*
 * Offers random draws, which return a new string copied from one list, and fixed lookups, which
 * turn a mood, notoriety or direction value into a word. The lists are exposed as well, so a
 * caller can walk every entry a generator might return.
 */
#pragma once
#include <string>

// The word lists the game invents its people and stories from. Each
// generator draws one entry with util.randomRange over the list's own length.

std::string randomAppealText();
std::string randomDeathDescription();
std::string randomCowardInsult();
std::string randomReplayShareTitle();
std::string randomRomanNomen();
std::string randomCognomen();
std::string randomEpithet();
std::string randomBackstoryOpening();
std::string randomBackstoryHearsay();
std::string randomBackstoryDeed();
std::string randomBackstoryOwner();
std::string randomBackstoryPart();
std::string randomBackstoryManner();
std::string randomBackstoryOccasion();
std::string randomFemaleName();
std::string randomFemaleCognomen();
std::string randomProvince();

// NaN gives an empty string; values beyond -1 or 1 take the word at that end.
std::string temperamentMoodWord(float t);
std::string agentNotorietyWord(float t);
std::string directionName(int direction);

// The lists themselves, for tests and tools.
struct WordList {
    // Points to constant data that nobody has to free. No null entry marks the end, so count is
    // the only limit when walking it.
    const char* const* words;
    int count;
};
extern const WordList appealTextsList;
extern const WordList deathDescriptionsList;
extern const WordList cowardInsultsList;
extern const WordList replayShareTitlesList;
extern const WordList romanNominaList;
extern const WordList cognominaList;
extern const WordList epithetsList;
extern const WordList backstoryOpeningsList;
extern const WordList backstoryHearsayList;
extern const WordList backstoryDeedsList;
extern const WordList backstoryOwnersList;
extern const WordList backstoryPartsList;
extern const WordList backstoryMannersList;
extern const WordList backstoryOccasionsList;
extern const WordList femaleNamesList;
extern const WordList femaleCognominaList;
extern const WordList provincesList;
