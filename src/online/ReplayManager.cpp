#include "online/ReplayManager.h"

#include <cstdio>

ReplayManager replayManager;

bool ReplayManager::setup() {
    std::printf("ReplayManager::setup() - replays are not available yet.\n");
    return false;
}

void ReplayManager::update() {}
void ReplayManager::updateFollow() {}
void ReplayManager::capture(ALLEGRO_BITMAP* frame) {}
void ReplayManager::cleanup() {}
