#include "gfx/ShaderManager.h"

#include <iostream>

ShaderManager shaderManager;

void loadShaders() {
    std::cout << "\nloadShaders()\n";
    // The programs come with the colour-grading work; until then scenes are
    // drawn with the default pipeline and `ready` stays false.
    std::cout << "loadShaders() - no shader programs in this build, drawing ungraded.\n";
}

void ShaderManager::cleanup() { ready = false; }
