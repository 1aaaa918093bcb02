/*
 * Places an animated prop and draws the frame its animation has reached. setup must come first: it
 * stores the animation and may hand currentFrame to ani, which moves it between draws. draw cuts
 * that float down to a frame index and offsets the picture by its box and the camera.
 */
#include "gfx/Scenery.h"

#include <iostream>

#include "core/Camera.h"
#include "core/Utility.h"

void Scenery::setup(std::int32_t px, std::int32_t py, std::int32_t offset, AnimationSingleLayer* animation,
                    std::int32_t centre) {
    currentFrame = 0;
    yOffset = static_cast<float>(offset);
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    inFront = flipped = alphaBlend = false;
    halfW = halfH = 0;
    anim = animation;
    active = true;
    if (!anim) return;
    const AnimFrame& first = anim->frames[0];
    if (centre == 1 && first.loaded && first.bitmap) {
        halfW = al_get_bitmap_width(first.bitmap) / 2;
        halfH = al_get_bitmap_height(first.bitmap) / 2;
    }
    // The random extra time keeps props that share an animation from moving in step. Stopping 0.01
    // short keeps the index in range: 4 frames end at 3.99, which is cut to 3.
    if (anim->frameCount > 1 && randomLoop) {
        int period = util.randomRange(20, 2000) + anim->durationMs;
        ani.startWithTarget(&currentFrame, 0.0f, static_cast<float>(anim->frameCount) - 0.01f,
                            static_cast<std::uint32_t>(period), true);
    }
    // True only without frames: 0 gives -0.01, while a single frame gives 0.99 and stays active.
    if (static_cast<float>(anim->frameCount) - 0.01f < 0) active = false;
}

void Scenery::playReverse() {
    if (!active || !anim || anim->frameCount <= 1) return;
    int period = util.randomRange(20, 2000) + anim->durationMs;
    float last = static_cast<float>(anim->frameCount) - 0.01f;
    ani.startWithTarget(&currentFrame, last, 0.0f, static_cast<std::uint32_t>(period), false);
}

void Scenery::draw() {
    if (!active || !anim) return;
    int frame = static_cast<int>(currentFrame);
    // A frame index past the animation's end restarts it at frame 0 (one just at its end finds no
    // picture and is skipped below); index 30 is past the table, not a frame.
    if (frame > anim->frameCount || frame < 0 || frame >= MAX_FRAMES) {
        ani.running = false;
        currentFrame = 0;
        frame = 0;
    }
    const AnimFrame& f = anim->frames[frame];
    if (!f.loaded) {
        std::cout << "scenery frame not set: currentFrame=" << currentFrame
                  << "  numFrameS: " << anim->frameCount << "  X:" << x << "  Y:" << y << "\n";
        return;
    }
    // Weighs the colour by its alpha for this picture only; the premultiplied blend is put back
    // after the draw.
    if (alphaBlend) al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    float dx = x + f.box.x1 - camera.x;
    float dy = y + f.box.y1 - yOffset - camera.y;
    // Mirrors the box about x: with x at 100 and a box from 10 to 30, the left edge moves from 110
    // to 70.
    if (flipped) dx = x - f.box.x2 - camera.x;
    if (f.bitmap)
        al_draw_bitmap(f.bitmap, dx - halfW, dy - halfH, flipped ? ALLEGRO_FLIP_HORIZONTAL : 0);
    else
        std::cout << " scenery frame: " << frame << " bitmap not loaded and should be.\n";
    if (alphaBlend) al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}
