#pragma once
#include <string>

constexpr int MAX_LAYERS = 318;
constexpr int MAX_BOSS_LAYERS = 46;
constexpr int NAMED_GLADIATOR_LAYERS = 269;
constexpr int LAYER_LION = 259;

// Gladiator layer ids 0..268 and boss layer ids 0..45 by name (first word, exact); -1 when unknown.
int gladiatorLayerFromName(std::string name);
// The gladiator layer's name, or "LAYER NOT FOUND: <id>".
std::string gladiatorLayerName(int id);
// The boss layer's name as the frame loaders print it; empty for unnamed ids.
std::string bossLayerName(int id);
