#pragma once
#include <allegro5/allegro.h>

// Owner of every live particle.
class ParticleManager {
public:
    virtual ~ParticleManager() = default;
    ALLEGRO_BITMAP* tempBMP = nullptr;
};

extern ParticleManager particleManager;
