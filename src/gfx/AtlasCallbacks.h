#pragma once
#include <string>

#include "core/BBox.h"
#include "gfx/FrameTables.h"

// The interface's 88 sprite animations. The UI object owns them and points this at its
// table before it loads the interface sheet; while it is null the interface callback files nothing.
extern AnimationSingleLayer* uiSpriteTable;

bool atlas_callback_ui(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                       BBox sourceColorRect, float sourceW, float sourceH);
bool atlas_callback_particle(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                             BBox sourceColorRect, float sourceW, float sourceH);
bool atlas_callback_arena(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                          BBox sourceColorRect, float sourceW, float sourceH);
bool atlas_callback_actor(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                          BBox sourceColorRect, float sourceW, float sourceH);
bool atlas_callback_ludus(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                          BBox sourceColorRect, float sourceW, float sourceH);
