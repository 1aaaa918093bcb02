#pragma once

// Every sound of the game is played through this object. Each method does
// nothing while the sound system is not set up.
class SoundManager {
public:
    virtual ~SoundManager() = default;
    bool setup();
    void updateVolumes();
    void update();
    void stopAll();
    void startMainMenuMusic();
    void cleanup();

    bool isSetup = false;
};

extern SoundManager soundManager;
