#pragma once
#include <cstdint>
#include <string>
#include <thread>

#include "shell/SoundKind.h"
#include "platform/SoundEngine.h"

// A long-lived sound: the instance playing now and the event it came from.
struct SoundSlot {
    SoundPlayHandle instance;
    SoundEventHandle description;
};

// The one owner of the sound engine: banks, music, ambiences, crowd loops,
// one-shots and the working volumes. Every method does nothing until set-up
// has succeeded (`ready`).
class SoundManager {
  public:
    SoundManager();

    bool setup();
    // Starts reading the bank's samples on the worker, when setup() was told
    // to wait for it (start-up does so once the menu's first frame shows).
    void loadDeferredSamples();
    // Opens the audio device on a worker while the main thread goes on (the
    // window); setup waits for it. Nothing else may touch the engine meanwhile.
    void openDeviceInBackground();
    // Waits for that worker and closes the device: for a start-up that fails before setup.
    void closeDevice();
    ~SoundManager();
    void cleanup();
    void update();
    void updateVolumes();
    // Logs the player's levels the mix was made from and the music's working gain.
    void logVolumes() const;
    void stopAll();
    bool isPlaying(SoundPlayHandle instance) const;

    void startMainMenuMusic();
    void stopMainMenuMusic();
    void startDrone();
    void startLightMusic();
    void startEnvironmentNight();
    void startEnvironmentMorning();
    void startEnvironmentDay();
    void startEnvironmentRain();
    void stopEnvironment();
    void stopEnvironmentRain();
    void startCreditsMusic();
    void stopCreditsMusic();

    // Battle music, config roll, result stings, crowd loops.
    void startBattleSetupMusic();
    void startConfigRoll();
    void startBattleMusic();
    void setRunIntro();
    void stopBattleMusic();
    bool isBattleMusicPlaying() const;
    void playVictory();
    void playDefeat();
    void stopBattleResult();
    void startCrowdIdle();
    void stopCrowdIdle();
    void startCrowdVote();
    void startCrowdBoo();
    void setCrowdVote(float value);
    void setCrowdBoo(float value);
    void stopCrowdVote();

    // One-shots.
    void ui(SoundKind kind);
    void npc(SoundKind kind);
    void glad(int gladiatorId, SoundKind kind);
    void gladGeneric(int gladiatorId, SoundKind kind);
    void boss(int gladiatorId, SoundKind kind);
    void lion(int gladiatorId, SoundKind kind);
    void equip(int gladiatorId, SoundKind material, SoundKind action);
    void crowdTaunt();
    void crowdReaction();
    void crowdFinishCheer();
    void crowdFinishBoo();
    void playTallyBoxHit();
    void magGood();
    void magBad();
    void legGood();
    void legBad();

    // The combatants and the battle live elsewhere; they tell the sound
    // system what it needs through these.
    // Fills the position and voice folder of a gladiator id; false for an empty entry.
    bool (*gladiatorLookup)(int id, float* x, float* y, const char** voiceFolder) = nullptr;
    // Receives the battle music's markers ("CNT1" to "CNT4", "HEAVY").
    void (*musicMarkerHandler)(const std::string& name) = nullptr;
    // Silent runs the engine without an audio device (tests, headless runs).
    SoundEngine::Output output = SoundEngine::Output::Auto;

    SoundEngine engine;
    std::thread deviceOpener;
    SoundEngine* system = nullptr;
    SoundBankHandle masterBank, stringsBank;
    SoundSlot crowdIdle, crowdVote, battleMusic, configRoll, resultSting, creditsMusic, menuMusic, drone,
        lightMusic, envNight, envMorning, envDay, envRain;
    int voteParamIndex = -1;
    int runIntroIndex = -1;
    bool ready = false;
    bool battleCanRun = false;
    // The bank's samples are being read in the background; the log says when they are all in.
    bool sampleLoadPending = false;
    // Set before setup(): the samples wait for loadDeferredSamples(). Until
    // then a sound finds none of its samples.
    bool deferSampleLoad = false;
    int ludusMusicState = 2;
    int ludusMusicChecks = 0;
    std::uint64_t lastMusicChange = 0;
    std::uint64_t nextMusicCheck = 0;

    float vol_music = 1, vol_light_music = 1, vol_drone = 1, vol_weapons = 1, vol_environment = 1,
          vol_npc = 1, vol_creature = 1, vol_gladiator = 1, vol_ui = 1, vol_crowd = 1, vol_crowd_base = 1;
    static constexpr int VOLUME_COUNT = 11;
    static constexpr float mixFactors[VOLUME_COUNT] = {0.3f, 0.4f,  0.5f,  0.7f,  0.5f, 0.55f,
                                                       1.2f, 0.16f, 0.75f, 0.75f, 0.75f};
    int nextBattleTrack = 3;

    // The last engine error, formatted and kept only for inspection.
    char lastError[1024] = {};
    int errorCount = 0;
    // The newest one-shot (released: it names nothing once it has ended).
    SoundPlayHandle lastOneShot;

  private:
    void check(SoundResult r, int line);
    void startSlot(SoundSlot& slot, const char* path, float volume);
    void stopSlot(SoundSlot& slot);
    void oneShot(const char* prefix, const char* part1, const char* part2, float volume, int placement,
                 float x = 0, float y = 0);
    void placeListener(bool withCamera);
    bool gladiatorAt(int id, float* x, float* y, const char** voice) const;
    float* volumeSlot(int i);
    std::uint64_t now() const;
    void reportSampleLoad();
};

SoundResult ConfigRollCallback(SoundPlayHandle instance, const char* marker, void* user);
SoundResult MarkerCallback(SoundPlayHandle instance, const char* marker, void* user);

extern SoundManager soundManager;
