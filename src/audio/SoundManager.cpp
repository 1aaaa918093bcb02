#include "audio/SoundManager.h"

#include <iostream>

SoundManager soundManager;

bool SoundManager::setup() {
    std::cout << "SoundManager::setup() - no sound banks in this build, running silent.\n";
    return false;
}
void SoundManager::updateVolumes() {}
void SoundManager::update() {}
void SoundManager::stopAll() {}
void SoundManager::startMainMenuMusic() {}
void SoundManager::cleanup() { isSetup = false; }
