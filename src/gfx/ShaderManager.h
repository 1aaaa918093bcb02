#pragma once
#include "gfx/Ani.h"

// GLSL programs, colour grading, blur and depth. Every operation does nothing
// until the programs are loaded (`ready`).
class ShaderManager {
public:
    virtual ~ShaderManager() = default;
    void cleanup();

    bool ready = false;
    float currentDepth = 0.0f;
    float blurAmount = 0.0f;
    Ani blurAni;
};

void loadShaders();

extern ShaderManager shaderManager;
