/*
 * Drives the weather from absolute deadlines on the game clock: each update compares them with the
 * current time and starts whatever is due. The light cycle, the rain and the ambience affect one
 * another, since a shower forces an early light change, strong rain turns bright cycles cloudy,
 * and ambience holds back while rain sounds or a change is near. The colour grading calls read the
 * fade that update advances, and in turn decide whether rain may fall at the place being shown.
 * Call setup before the first update, because it fills the deadlines and tables.
 */
#include "gfx/WeatherManager.h"

#include <iostream>

#include "shell/GameFlow.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "platform/Random.h"

WeatherManager weatherManager;

namespace {
// Gives 0 to 1, both ends included, as long as gameRand() stays within 0 to 32767.
float unitRand() {
    return static_cast<float>(gameRand()) / 32767.0f;
}
} // namespace

int nextLightCycle(int cycle) {
    switch (cycle) {
    case LIGHT_CYCLE_DAY:
        return LIGHT_CYCLE_SUNSET;
    case LIGHT_CYCLE_SUNSET:
        return LIGHT_CYCLE_EVENING;
    case LIGHT_CYCLE_EVENING:
        return LIGHT_CYCLE_SUNRISE;
    default:
        return LIGHT_CYCLE_DAY; // sunrise and cloudy
    }
}

// Clears the flags because update tests done, not running, and so steps both animations even
// before either has been started.
WeatherManager::WeatherManager() {
    rainAni.running = rainAni.done = rainAni.loop = rainAni.pingPong = false;
    fadeAni.running = fadeAni.done = fadeAni.loop = fadeAni.pingPong = false;
}

// Deadlines here are absolute times, counted from a game clock of zero, while rainInterval,
// rainDuration and the cycle durations are lengths added to the current time.
void WeatherManager::setup() {
    rainIntensity = 0.0f;
    rainTarget = 0.0f;
    lastRainSpawnAt = 0;
    rainSpawnCarry = 0.0f;
    nextEnvironmentSoundAt = 0;
    nextRainAt = 35000;
    rainStopAt = 0;
    rainInterval = 600000;
    rainDuration = 48000;
    // The 5 has to stay equal to MAX_LIGHT_CYCLES; cloudy can be drawn as the first cycle too.
    currentLightCycle = gameRand() % 5;
    previousLightCycle = currentLightCycle;
    nextLightCycleAt = 20000;
    // A finished fade is needed at the start, since update refuses to change the cycle while this
    // is below 0.99.
    lightCycleFadeAmount = 1.0f;
    static const int durations[MAX_LIGHT_CYCLES] = {120000, 90000, 90000, 90000, 45000};
    // Lookup ids by location set (ludus, arena, pit) and light cycle.
    static const int luts[3][MAX_LIGHT_CYCLES] = {{2, 1, 1, 3, 4}, {0, 1, 1, 3, 4}, {5, 5, 5, 5, 5}};
    for (int c = 0; c < MAX_LIGHT_CYCLES; ++c) {
        lightCycleDuration[c] = durations[c];
        for (int s = 0; s < 3; ++s)
            lightCycleLUT[s][c] = luts[s][c];
    }
    rainAllowedAt[0] = true;
    rainAllowedAt[1] = true;
    rainAllowedAt[2] = false;
    rainAllowed = true;
}

// Besides grading, this records whether rain may fall at the location just drawn. An unknown set
// returns early and leaves the earlier permission standing.
void WeatherManager::applyLUT(int locationSet, const float* seeds, ALLEGRO_BITMAP* vignette) {
    if (locationSet < 0 || locationSet > 2) return;
    mixLUTs(lightCycleFadeAmount, lightCycleLUT[locationSet][previousLightCycle],
            lightCycleLUT[locationSet][currentLightCycle], seeds, vignette);
    rainAllowed = rainAllowedAt[locationSet];
}

bool WeatherManager::applyLUTUnderInterface(int locationSet, ALLEGRO_BITMAP* picture, ALLEGRO_BITMAP* interfaceLayer,
                                            float seeds[2], ALLEGRO_BITMAP* vignette) {
    if (locationSet < 0 || locationSet > 2) return false;
    if (!mixLUTsUnderInterface(lightCycleFadeAmount, lightCycleLUT[locationSet][previousLightCycle],
                               lightCycleLUT[locationSet][currentLightCycle], picture, interfaceLayer, seeds, vignette))
        return false;
    // Set only after the mix has succeeded, so a failed call leaves the rain permission alone.
    rainAllowed = rainAllowedAt[locationSet];
    return true;
}

void WeatherManager::startRain(float target) {
    rainTarget = target;
    // A new shower builds up from dry over five seconds, even if rain was already falling.
    rainIntensity = 0.0f;
    rainAni.startWithTarget(&rainIntensity, 0.0f, target, 5000, false);
}

void WeatherManager::stopRain(std::uint32_t ms) {
    rainTarget = 0.0f;
    // Fades from the present intensity rather than the target, so stopping a shower that is still
    // building causes no jump.
    rainAni.startWithTarget(&rainIntensity, rainIntensity, 0.0f, ms, false);
    soundManager.stopEnvironmentRain();
}

void WeatherManager::update() {
    const std::uint32_t now = gameFlow.gameTime;

    // 1. Ambience.
    if (nextEnvironmentSoundAt < now) {
        // When rain or a change within 40 seconds blocks the sound, the deadline stays overdue and
        // the test repeats on the next update.
        const bool rainPlaying = soundManager.isPlaying(soundManager.envRain.instance);
        const bool changeSoon = nextLightCycleAt < now + 40000;
        if (!rainPlaying && !changeSoon && gameFlow.isLudusState()) {
            bool started = true;
            switch (currentLightCycle) {
            case LIGHT_CYCLE_DAY:
            case LIGHT_CYCLE_SUNSET:
                soundManager.startEnvironmentDay();
                break;
            case LIGHT_CYCLE_SUNRISE:
                soundManager.startEnvironmentMorning();
                break;
            case LIGHT_CYCLE_EVENING:
                soundManager.startEnvironmentNight();
                break;
            default:
                // Cloudy has no ambience of its own, so the deadline is left overdue and a sound
                // can start once the cycle changes.
                started = false;
                break;
            }
            if (started) {
                nextEnvironmentSoundAt = now + 72000;
                std::cout << " played new environment sound - next sound in " << 72 << "\n";
                std::cout << " currentLightCycle ID: " << currentLightCycle << "  "
                          << lightCycleNames[currentLightCycle] << "\n";
                std::cout << " gametime: " << now << "  nextLightCycleAt=" << nextLightCycleAt << "  ("
                          << static_cast<int>((static_cast<double>(nextLightCycleAt) - now) / 1000.0)
                          << " sec) \n";
            }
        }
    }

    // 2. Light-cycle change; it waits for the last fade to (nearly) finish.
    if (nextLightCycleAt < now && lightCycleFadeAmount >= 0.99f) {
        std::cout << "starting a new light cycle - current cycle: " << lightCycleNames[currentLightCycle]
                  << "  lightCycleFadeAmount=" << lightCycleFadeAmount << "\n";
        previousLightCycle = currentLightCycle;
        int next = nextLightCycle(currentLightCycle);
        // Evening is let through in the rain. From cloudy the next cycle would be day, so lasting
        // rain gives cloudy again.
        if ((rainIntensity > 0.2f || rainTarget > 0.2f) &&
            (next == LIGHT_CYCLE_DAY || next == LIGHT_CYCLE_SUNSET || next == LIGHT_CYCLE_SUNRISE)) {
            std::cout << "rain prevented a day/sunrise/sunset LUT\n";
            next = LIGHT_CYCLE_CLOUDY;
        }
        nextLightCycleAt = now + lightCycleDuration[currentLightCycle] + util.randomRange(1000, 2000);
        currentLightCycle = next;
        // Starting from 0 also locks out another change until the ten-second fade reaches 0.99,
        // even if the deadline is reset to 0 meanwhile.
        lightCycleFadeAmount = 0.0f;
        fadeAni.startWithTarget(&lightCycleFadeAmount, 0.0f, 1.0f, 10000, false);
        std::cout << " started light cycle: " << lightCycleNames[currentLightCycle]
                  << "  lightCycleFadeAmount=" << lightCycleFadeAmount << " and approaching 1.\n";
    }

    // 3.
    if (!fadeAni.done) fadeAni.update();

    // 4. Shower start.
    if (nextRainAt < now && rainAllowed) {
        startRain(0.01f + 0.99f * unitRand());
        rainStopAt = now + rainDuration;
        // The dry interval counts from the end of the shower: a start at 36000 stops at 84000, and
        // the next is due at 684000.
        nextRainAt = rainStopAt + rainInterval;
        // Zero makes a light change due on the next update, though it still waits for a running
        // fade.
        nextLightCycleAt = 0;
        soundManager.stopEnvironment();
        soundManager.startEnvironmentRain();
    }

    // 5. Shower end.
    if (rainStopAt < now && rainIntensity > 0.0f) {
        stopRain(5000);
        rainStopAt = now + nextRainAt + rainDuration;
        nextLightCycleAt = 0;
    }

    // 6.
    if (!rainAni.done) rainAni.update();

    // 7. Rain drops: 250 a second at full strength, at most 5 a batch.
    if (rainIntensity > 0.0f && rainAllowed && now - lastRainSpawnAt > 10) {
        // After 16 ms the budget is 4 drops plus the carry. At intensity 0.5 and no carry, the
        // loop below spawns 2.
        float count = static_cast<float>(now - lastRainSpawnAt) / 1000.0f * 250.0f + rainSpawnCarry;
        // Keeps a long gap between updates from releasing a burst of drops.
        if (count > 5.0f) count = 5.0f;
        for (int i = 0; rainIntensity * count > static_cast<float>(i); ++i) {
            const float vx = 20.0f * unitRand() - 10.0f;
            const float y = rainArea.y1 + unitRand() * static_cast<float>(rainArea.y2 - rainArea.y1);
            const float x = rainArea.x1 + unitRand() * static_cast<float>(rainArea.x2 - rainArea.x1);
            particleManager.spawnRain(x, y, 350.0f, vx + windX, 0.0f, -1200.0f);
        }
        lastRainSpawnAt = now;
        // Carries the unused fraction into the next batch: 18 ms gives 4.5, so 0.5 is kept and the
        // next 18 ms makes a full 5.
        rainSpawnCarry = count - static_cast<float>(static_cast<int>(count));
    }
}
