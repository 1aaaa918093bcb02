#pragma once
#include <string>

constexpr int MAX_PARTICLE_TYPES = 164;

// The particle sprite names in id order.
const std::string& particleSpriteName(int id);
// The id of a particle sprite: the name is lower-cased and cut to its first word; -1 when unknown.
int particleSpriteFromName(std::string name);
