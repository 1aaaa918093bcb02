#include "gfx/ParticleManager.h"

ParticleManager particleManager;
