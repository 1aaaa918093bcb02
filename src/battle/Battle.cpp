#include "battle/Battle.h"

#include <cstdio>

const char* const rewardNames[REWARD_TYPE_COUNT] = {"Coin",
                                                    "Food",
                                                    "Wine",
                                                    "Water",
                                                    "Slaves",
                                                    "A Blessing From Jupiter",
                                                    "Crowd Favour",
                                                    "Consolation Prize",
                                                    "New Employee",
                                                    "Blessing Capacity",
                                                    "Weapon Upgrade",
                                                    "Armor Upgrade",
                                                    "Host Temperament",
                                                    "Achievement Unlocked"};

const char* const rewardTokens[REWARD_TYPE_COUNT] = {"%COIN%",           "%FOOD%",
                                                     "%WINE%",           "%WATER%",
                                                     "%SLAVE%",          "A Blessing From Jupiter",
                                                     "%COIN%",           "%COIN%",
                                                     "New Employee",     "Blessing Capacity",
                                                     "Weapon Upgrade",   "Armor Upgrade",
                                                     "Host Temperament", "Achievement Unlocked"};

Battle battle;

bool Battle::setup() {
    std::printf("Battle::setup() - arena battles are not available yet.\n");
    return false;
}

void Battle::update() {}
void Battle::draw() {}

void Battle::cleanup() {
    battleActive = false;
    introRunning = false;
    gladiatorIDs.clear();
}

void Battle::selectNextGladiator() {}
void Battle::onMusicMarker(std::string markerName) {}
