/*
 * Empties frame tables for reuse and starts one-shot playback. AnimFrame tables destroy their
 * sub-bitmaps on reset, while AnimFrame2 tables merely forget sheet regions. Grid storage survives
 * for the next load.
 */
#include "gfx/FrameTables.h"

#include <algorithm>

namespace {

// Frames hold sub-bitmaps of a sheet: Allegro keeps each one alive until it is destroyed.
void dropFrame(AnimFrame& frame) {
    if (frame.bitmap) al_destroy_bitmap(frame.bitmap);
    frame.bitmap = nullptr;
    frame.loaded = false;
}

} // namespace

void AnimationSingleLayer::play() {
    // Stops 0.01 short of the count: 8 frames end at 7.99, whose whole part, 7, is the last valid
    // index.
    ani.startWithTarget(&currentFrame, 0.0f, static_cast<float>(frameCount) - 0.01f,
                        static_cast<std::uint32_t>(durationMs), false);
}

void AnimationSingleLayer::reset() {
    durationMs = 0;
    frameCount = 0;
    loaded = false;
    for (AnimFrame& frame : frames)
        dropFrame(frame);
}

void Animation::reset() {
    durationMs = 0;
    frameCount = 0;
    drawOrderCount = 0;
    // Must precede clear(), which zeroes the count forEach relies on and would leak the bitmaps.
    frames.forEach(dropFrame);
    frames.clear();
    polys.clear();
    std::fill(std::begin(drawOrder), std::end(drawOrder), 0);
}

void Animation2::reset() {
    durationMs = 0;
    frameCount = 0;
    drawOrderCount = 0;
    frames.clear();
    polys.clear();
    std::fill(std::begin(drawOrder), std::end(drawOrder), 0);
}

void Animation2Crowd::reset() {
    durationMs = 0;
    frameCount = 0;
    drawOrderCount = 0;
    for (auto& row : frames) {
        for (AnimFrame2& layer : row) {
            // Sizes, anchors and placeBox keep their old values here.
            layer.loaded = false;
            layer.sheet = -1;
            layer.srcBox.clear();
        }
    }
    std::fill(std::begin(drawOrder), std::end(drawOrder), 0);
}
