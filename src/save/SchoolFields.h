#pragma once
#include <string>

#include "save/YearFields.h"

// Walks every value of the running year: the calendar, the ledger, the yard,
// the staff and officials, the men and their gear, the cards, the coming
// events, the story, the championships, the difficulty and the random source.
// Written, it reads the game; read, it sets the game, which must be a new
// game's fresh school (the men and cards of the file replace that school's).
// False when a read file does not fit the game (error says why).
bool walkYear(YearFields& f, std::string& error);

// What the menu says of a year: the day it is on, its coin and its men.
struct YearSummary {
    int day = 0;
    int coin = 0;
    int men = 0;
};
YearSummary summariseRunningYear();
