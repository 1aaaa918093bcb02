/*
 * Defines the shared settings object and the starting values init gives.
 */
#include "app/UserState.h"

UserState userState;

void UserState::init() {
    followResize = true;
    botNick = "Velmor_Bot";
    runTutorial = true;
}
