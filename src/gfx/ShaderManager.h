#pragma once
#include "gfx/Ani.h"

// GLSL programs, colour grading, blur and depth. Every operation does nothing
// until the programs are loaded (`ready`).
class ShaderManager {
public:
    virtual ~ShaderManager() = default;
    void cleanup();
    // Full colour (true) or grey (false).
    void setSaturation(bool saturated) {}
    // Depth testing on the current target on or off, optionally clearing it.
    void useDepth(bool enable, bool clear) {}

    bool ready = false;
    float currentDepth = 0.0f;
    float blurAmount = 0.0f;
    Ani blurAni;
};

void loadShaders();

extern ShaderManager shaderManager;
