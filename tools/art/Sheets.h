#pragma once
// The generators of each sheet family; each returns false when a file could not be written.
#include <string>
#include <vector>

#include "ArtKit.h"

namespace art {

std::vector<Sprite> interfaceSprites();
// The map of championship games, drawn at the size of the picture on its screen.
PixelCanvas gamesMap(int w, int h);
std::vector<Sprite> particleSprites();
std::vector<Sprite> actorSprites();
bool makeSchool(const std::string& mapsDir);
bool makeArenas(const std::string& mapsDir);

} // namespace art
