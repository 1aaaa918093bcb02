#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <vector>

#include "gfx/Particle.h"

// Draws a frame's particle sprites in a few calls instead of one each, and
// gives the same picture as drawing them one by one in order.
//
// Every sprite becomes a quad whose vertices carry its depth in z (the scene
// shaders add it to the depth uniform). Quads that share a texture and a
// depth-write state go into one call. Reordering is only safe between sprites
// that cannot touch the same pixel, so each quad is given a "level": never
// below the level of any earlier quad whose box shares a grid cell with its
// own, and a level holds one state only. Drawing level by level, each in the
// original order, then keeps every overlapping pair in its order, so depth
// tests, depth writes and blending all come out as before.
//
// The buffers are made once, before the first batch; nothing is allocated per frame. Main thread only.
class ParticleBatch {
  public:
    explicit ParticleBatch(int maxQuads);
    // Makes the buffers (a few megabytes), once: the particle set-up calls it,
    // so a game that never shows a particle never makes them.
    void allocate();

    // Whether batches can be drawn now: a display and the primitives add-on, the scene program current
    // with its depth uniform, and a target on the graphics card.
    static bool usable();

    // Starts a frame; depthWrites is the depth write state in force. With
    // leaveOutUnseen, sprites that cannot change a pixel of the target (wholly
    // outside its clipping rectangle, or too faint for the scene program to
    // keep any of their texels) never reach the renderer.
    void begin(bool depthWrites, bool leaveOutUnseen = false);
    // Takes one sprite at depth (0 back, 1 front). False when its bitmap
    // cannot join a batch (a memory bitmap); then call drawNow with it.
    bool add(const ParticleSprite& s, float depth);
    // Draws what is pending, then this sprite on its own.
    void drawNow(const ParticleSprite& s, float depth);
    // Draws what is pending and leaves depth writes as drawing in order would.
    void flush();

    // Calls made since begin, and sprites left out as unseen (for the benchmark and tests).
    int drawCalls = 0;
    int leftOut = 0;

  private:
    static constexpr int CELL_SHIFT = 4; // 16-pixel cells
    static constexpr int GRID_W = 96, GRID_H = 64;
    static constexpr int GRID_X0 = -256, GRID_Y0 = -256;

    struct Quad {
        ALLEGRO_VERTEX v[4];
        int level;
    };

    int maxQuads;
    std::vector<Quad> quads;
    // Four corners a quad, and the two triangles of every quad as indices into
    // them: a third fewer corners for the renderer to transform than six a quad.
    std::vector<ALLEGRO_VERTEX> vertices;
    std::vector<int> indices;
    std::vector<ALLEGRO_BITMAP*> levelTexture;
    std::vector<unsigned char> levelWrites;
    std::vector<int> levelSize;
    std::vector<int> levelStart;
    std::vector<int> grid;
    int quadCount = 0;
    int levelCount = 0;
    bool writesNow = true;
    // Where a sprite can still show: the target's clipping rectangle, and the
    // current transform that takes the corners there (none: nothing is left out).
    bool leaveOut = false;
    ALLEGRO_TRANSFORM view;
    float clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
};
