/*
 * Resets the credits to neither running nor shown; setup always succeeds.
 */
#include "app/CreditsManager.h"

CreditsManager creditsManager;

bool CreditsManager::setup() {
    running = false;
    shown = false;
    return true;
}
