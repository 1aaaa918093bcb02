#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

#include "core/BBox.h"
#include "core/Ani.h"
#include "gfx/SpriteNames.h"

enum LightCycle {
    LIGHT_CYCLE_DAY = 0,
    LIGHT_CYCLE_SUNSET = 1,
    LIGHT_CYCLE_SUNRISE = 2,
    LIGHT_CYCLE_EVENING = 3,
    LIGHT_CYCLE_CLOUDY = 4,
};

// The passing day and the showers of the ludus and the arenas: which light
// cycle holds, the fade of the colour grading from the last cycle to this
// one, the ambience that goes with it, and rain. Times are game time in ms.
class WeatherManager {
  public:
    WeatherManager();
    virtual ~WeatherManager() = default;

    void setup();
    void update();
    // Location set: 0 the ludus, 1 the arena and the auditorium, 2 the pit.
    // With seeds, the film noise takes those two (see mixLUTs).
    // With a vignette, the grading lays it over the picture first (see mixLUTs).
    void applyLUT(int locationSet, const float* seeds = nullptr, ALLEGRO_BITMAP* vignette = nullptr);
    // applyLUT, with the interface layer graded and laid over in the same pass
    // (mixLUTsUnderInterface); false, with nothing changed, when it cannot be.
    bool applyLUTUnderInterface(int locationSet, ALLEGRO_BITMAP* picture, ALLEGRO_BITMAP* interfaceLayer,
                                float seeds[2], ALLEGRO_BITMAP* vignette = nullptr);
    void startRain(float target);
    void stopRain(std::uint32_t ms);

    BBox rainArea;
    float rainIntensity = 0.0f;
    float rainTarget = 0.0f;
    Ani rainAni;
    std::uint32_t lastRainSpawnAt = 0;
    float rainSpawnCarry = 0.0f;
    std::uint32_t nextEnvironmentSoundAt = 0;
    std::uint32_t nextRainAt = 0;
    std::uint32_t rainStopAt = 0;
    std::uint32_t rainInterval = 0;
    std::uint32_t rainDuration = 0;
    int currentLightCycle = 0;
    int previousLightCycle = 0;
    std::uint32_t nextLightCycleAt = 0;
    float lightCycleFadeAmount = 0.0f;
    Ani fadeAni;
    int lightCycleDuration[MAX_LIGHT_CYCLES] = {};
    int lightCycleLUT[3][MAX_LIGHT_CYCLES] = {};
    bool rainAllowedAt[3] = {};
    bool rainAllowed = false;
};

// The cycle that follows another: day, sunset, evening, sunrise, day; cloudy gives way to day.
int nextLightCycle(int cycle);

extern WeatherManager weatherManager;
