/*
 * Gathers particle sprites into few draw calls while keeping the picture that drawing them one by
 * one would give. Call begin, then add for each sprite in drawing order, and flush at the end;
 * drawNow handles a sprite that has to be drawn singly. Each sprite gets a level, a group with one
 * texture and one depth-write state, and a sprite never goes below the level of an earlier one it
 * may overlap. Flush sorts the quads by level and draws each level once.
 */
#include "gfx/ParticleBatch.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/ShaderManager.h"

// Only stores the limit; the buffers are made by the first begin.
ParticleBatch::ParticleBatch(int maxQuadCount) : maxQuads(maxQuadCount) {}

void ParticleBatch::allocate() {
    if (!quads.empty()) return;
    const auto n = static_cast<std::size_t>(maxQuads);
    quads.resize(n);
    vertices.resize(n * 4);
    indices.resize(n * 6);
    for (std::size_t q = 0; q < n; ++q) {
        const int v = static_cast<int>(q * 4);
        // Two triangles share a diagonal: quad 2 owns vertices 8 to 11 and gets 8, 9, 10 and 8,
        // 10, 11. This never changes, so it is built once.
        int* i = &indices[q * 6];
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    // One slot per quad is enough, since a quad opens at most one new level.
    levelTexture.resize(n);
    levelWrites.resize(n);
    levelSize.resize(n);
    levelStart.resize(n);
    grid.assign(GRID_W * GRID_H, -1);
}

// Flush sets the depth mask and the shader's depth directly, which needs a display, the primitives
// addon, a video target and the default program in use.
bool ParticleBatch::usable() {
    if (!al_get_current_display() || !al_is_primitives_addon_initialized()) return false;
    if (!shaderManager.ready || shaderManager.depthLoc < 0) return false;
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (!target || (al_get_bitmap_flags(target) & ALLEGRO_MEMORY_BITMAP)) return false;
    return shaderManager.defaultProgramCurrent();
}

// The depthWrites argument must match the state now in force, because later states are worked out
// from it. Quads not yet flushed are dropped.
void ParticleBatch::begin(bool depthWrites, bool leaveOutUnseen) {
    allocate();
    writesNow = depthWrites;
    quadCount = 0;
    levelCount = 0;
    drawCalls = 0;
    leftOut = 0;
    std::fill(grid.begin(), grid.end(), -1);

    // Only where the corners land in the target's pixels as the renderer puts
    // them: the target's own projection, and a flat current transform.
    leaveOut = false;
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (!leaveOutUnseen || !target) return;
    const int w = al_get_bitmap_width(target), h = al_get_bitmap_height(target);
    ALLEGRO_TRANSFORM own;
    al_identity_transform(&own);
    al_orthographic_transform(&own, 0.0f, 0.0f, -1.0f, static_cast<float>(w), static_cast<float>(h), 1.0f);
    const ALLEGRO_TRANSFORM* projection = al_get_current_projection_transform();
    const ALLEGRO_TRANSFORM* current = al_get_current_transform();
    if (!projection || !current || std::memcmp(projection->m, own.m, sizeof own.m) != 0) return;
    // With this last column there is no perspective divide, so x and y can be compared with the
    // clip directly.
    if (current->m[0][3] != 0.0f || current->m[1][3] != 0.0f || current->m[2][3] != 0.0f || current->m[3][3] != 1.0f)
        return;
    // The transform and clip are remembered from here, so neither they nor the target may change
    // before the last add when sprites are left out.
    al_copy_transform(&view, current);
    int cx = 0, cy = 0, cw = 0, ch = 0;
    al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
    clipX1 = static_cast<float>(std::max(cx, 0));
    clipY1 = static_cast<float>(std::max(cy, 0));
    clipX2 = static_cast<float>(std::min(cx + cw, w));
    clipY2 = static_cast<float>(std::min(cy + ch, h));
    leaveOut = true;
}

// Returns false only for a memory bitmap, which cannot be batched; true means queued, left out or
// nothing to draw.
bool ParticleBatch::add(const ParticleSprite& s, float depth) {
    if (!s.bitmap) return true;
    ALLEGRO_BITMAP* parent = al_get_parent_bitmap(s.bitmap);
    // Sub-bitmaps are drawn from their parent, so sprites cut from one sheet can share a level.
    ALLEGRO_BITMAP* texture = parent ? parent : s.bitmap;
    if (al_get_bitmap_flags(texture) & ALLEGRO_MEMORY_BITMAP) return false;
    if (quadCount == maxQuads) flush();

    // The write state the sprite would meet if drawn now, and the one it leaves.
    const unsigned char writes = s.depthOff ? 0 : (writesNow ? 1 : 0);
    // Done before the sprite can be left out, because drawing it would have turned writes back on
    // either way.
    if (s.depthOff) writesNow = true;

    // The scene program discards a texel whose alpha, the tint's times the
    // texture's (at most 1), is under 0.004: such a sprite writes nothing.
    if (leaveOut && s.tint.a < 0.004f) {
        ++leftOut;
        return true;
    }

    // The corners as the bitmap draw places them: pivot, scale, turn, move.
    Quad& q = quads[quadCount];
    const float c = std::cos(s.angle), sn = std::sin(s.angle);
    // Texture coordinates are in the parent's pixels: a sub-bitmap at (64, 32) starts there, plus
    // the sprite's own offset.
    const float u0 = static_cast<float>(parent ? al_get_bitmap_x(s.bitmap) : 0) + s.sx;
    const float v0 = static_cast<float>(parent ? al_get_bitmap_y(s.bitmap) : 0) + s.sy;
    const float local[4][2] = {{0, 0}, {s.sw, 0}, {s.sw, s.sh}, {0, s.sh}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // With pivot (8, 8), scale 2, no turn and target (100, 50), the corner (0, 0) lands at
        // (84, 34).
        const float px = (local[i][0] - s.cx) * s.xscale, py = (local[i][1] - s.cy) * s.yscale;
        ALLEGRO_VERTEX& v = q.v[i];
        v.x = px * c - py * sn + s.dx;
        v.y = px * sn + py * c + s.dy;
        v.z = depth;
        v.u = u0 + local[i][0];
        v.v = v0 + local[i][1];
        v.color = s.tint;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }

    // A pixel is drawn when its centre lies inside: a box whose far edge does
    // not pass the clipping rectangle's near one (or the reverse) covers no
    // centre of the target.
    if (leaveOut) {
        float tx[4], ty[4];
        const auto& m = view.m;
        for (int i = 0; i < 4; ++i) {
            const ALLEGRO_VERTEX& v = q.v[i];
            tx[i] = m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0];
            ty[i] = m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1];
        }
        const float lo = std::min({tx[0], tx[1], tx[2], tx[3]}), hi = std::max({tx[0], tx[1], tx[2], tx[3]});
        const float top = std::min({ty[0], ty[1], ty[2], ty[3]}), bottom = std::max({ty[0], ty[1], ty[2], ty[3]});
        if (hi <= clipX1 || lo >= clipX2 || bottom <= clipY1 || top >= clipY2) {
            ++leftOut;
            return true;
        }
    }

    // Grid cells under the box, a pixel wider all round; far-off boxes clamp to the edge cells.
    auto cell = [](float p, int origin, int n) {
        const float f = (std::floor(p) - static_cast<float>(origin)) / static_cast<float>(1 << CELL_SHIFT);
        // Written as a negation so that NaN also ends in cell 0; the two limits keep the cast
        // within range.
        if (!(f > 0.0f)) return 0;
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(f);
    };
    const int cx0 = cell(minX - 1.0f, GRID_X0, GRID_W), cx1 = cell(maxX + 1.0f, GRID_X0, GRID_W);
    const int cy0 = cell(minY - 1.0f, GRID_Y0, GRID_H), cy1 = cell(maxY + 1.0f, GRID_Y0, GRID_H);
    // Starts at the highest level found under the box and climbs to the first with the same
    // texture and writes. If A is on level 0 and B, with another texture, covers it on level 1, a
    // later sprite with A's texture over B opens level 2, while one on free ground joins level 0.
    int level = 0;
    for (int gy = cy0; gy <= cy1; ++gy)
        for (int gx = cx0; gx <= cx1; ++gx)
            level = std::max(level, grid[gy * GRID_W + gx]);
    while (level < levelCount && (levelTexture[level] != texture || levelWrites[level] != writes))
        ++level;
    if (level == levelCount) {
        levelTexture[level] = texture;
        levelWrites[level] = writes;
        levelSize[level] = 0;
        ++levelCount;
    }
    ++levelSize[level];
    q.level = level;
    // The new level is at least as high as what these cells held, so the grid only rises until it
    // is cleared.
    for (int gy = cy0; gy <= cy1; ++gy)
        for (int gx = cx0; gx <= cx1; ++gx)
            grid[gy * GRID_W + gx] = level;
    ++quadCount;
    return true;
}

// Flushes first so that this sprite stays on top of those queued before it. Its depth goes through
// the shader, as a plain bitmap draw carries none.
void ParticleBatch::drawNow(const ParticleSprite& s, float depth) {
    flush();
    shaderManager.setDrawDepth(depth);
    drawParticleSprite(s);
    ++drawCalls;
    if (s.depthOff) writesNow = true;
}

void ParticleBatch::flush() {
    if (quadCount == 0) return;
    int start = 0;
    for (int l = 0; l < levelCount; ++l) {
        // Level sizes 2, 1 and 3 start at vertices 0, 8 and 12. The copy below moves each start
        // forward as its level fills.
        levelStart[l] = start;
        start += levelSize[l] * 4;
    }
    // Stable by level: each level keeps the order the sprites came in.
    for (int i = 0; i < quadCount; ++i) {
        const Quad& q = quads[i];
        ALLEGRO_VERTEX* out = &vertices[levelStart[q.level]];
        levelStart[q.level] += 4;
        out[0] = q.v[0];
        out[1] = q.v[1];
        out[2] = q.v[2];
        out[3] = q.v[3];
    }
    // The vertices carry the depth now.
    shaderManager.setDrawDepth(0.0f);
    int firstQuad = 0;
    for (int l = 0; l < levelCount; ++l) {
        glDepthMask(levelWrites[l] ? GL_TRUE : GL_FALSE);
        // Indices count from the start of the whole vertex array, so only the index pointer moves
        // on from level to level.
        al_draw_indexed_prim(vertices.data(), nullptr, levelTexture[l], &indices[firstQuad * 6], levelSize[l] * 6,
                             ALLEGRO_PRIM_TRIANGLE_LIST);
        firstQuad += levelSize[l];
        ++drawCalls;
    }
    // Leaves the mask as drawing the sprites singly would have left it.
    glDepthMask(writesNow ? GL_TRUE : GL_FALSE);
    quadCount = 0;
    levelCount = 0;
    std::fill(grid.begin(), grid.end(), -1);
}
