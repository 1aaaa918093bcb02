/*
 * Dresses the members of a crowd at random, animates them and keeps each one's picture ready in
 * its own cell of a shared sheet, so that showing a seat is a single copy. setup must run first:
 * it picks the looks, claims the cell and starts the frame animation. After that update steps the
 * frame and either recomposes the cell through renderFrame or leaves that to
 * Battle::composeChangedSeats, which handles the changed seats in one batch. Both find stale cells
 * by comparing currentFrame with lastRenderedFrame, and both record the drawn area that draw uses
 * to shorten its copy.
 */
#include "battle/Stands.h"
#include "battle/Battle.h"

#include <algorithm>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "core/Camera.h"
#include "core/Utility.h"
#include "gfx/ParticleSpriteNames.h"
#include "platform/Random.h"

namespace {

// With 40 cells to a row the sheet has to be at least 2000 pixels wide. Seat 43 falls in column 3
// of row 1, so its cell starts at (150, 60).
constexpr int CELL_W = 50, CELL_H = 60;
constexpr int CELLS_PER_ROW = 40;
// Set once any compose draws on a cell's top row: a seat's copy takes one row
// of the cell below with it, so from then on every copy is its whole cell.
bool seatTopRowUsed = false;
// These numbers index layerOn and the layers of a loaded frame, and the atlas's drawOrder holds
// the same numbers, so they must agree with the crowd's animation data.
constexpr int LAYER_BODY = 0, LAYER_HAIR1 = 1, LAYER_HAIR2 = 2, LAYER_HAIR3 = 3;
constexpr int LAYER_CLOTHES1 = 4, LAYER_CLOTHES2 = 5, LAYER_CLOTHES3 = 6, LAYER_CLOTHES4 = 7,
              LAYER_CLOTHES5 = 8, LAYER_CLOTHES6 = 9;

float unit() {
    return static_cast<float>(gameRand()) / GAME_RAND_MAX;
}

// The id is looked up on the first call and kept, even if the lookup found nothing, while the
// bitmap is read from the atlas on each call. Callers must expect null.
ALLEGRO_BITMAP* crowdShadow() {
    static const int id = particleSpriteFromName("crowdshadow");
    return id >= 0 && id < MAX_PARTICLE_TYPES ? atlas.particles[id] : nullptr;
}

} // namespace

// Starts from an inside-out box, so the first growUsed replaces both corners whatever its numbers
// are. If nothing is drawn, usedX2 stays below usedX1 and draw copies nothing.
void Spectator::clearUsed() {
    usedKnown = true;
    usedX1 = usedY1 = 1 << 20;
    usedX2 = usedY2 = -(1 << 20);
}

// Widens the used box by a rectangle given in cell pixels, right and bottom edges excluded. The
// rectangle is cut to the cell first, and one that lies wholly outside changes nothing, so the box
// never claims pixels of a neighbouring cell.
void Spectator::growUsed(int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0), x2 = std::min(x2, CELL_W), y2 = std::min(y2, CELL_H);
    if (x2 <= x1 || y2 <= y1) return;
    usedX1 = std::min(usedX1, x1), usedY1 = std::min(usedY1, y1);
    usedX2 = std::max(usedX2, x2), usedY2 = std::max(usedY2, y2);
    if (y1 == 0) seatTopRowUsed = true;
}

void Spectator::setup(int px, int py, int idx) {
    index = idx;
    placed = true;
    usedKnown = false;
    active = true;
    flipped = false;
    cellX = (index % CELLS_PER_ROW) * CELL_W;
    cellY = (index / CELLS_PER_ROW) * CELL_H;
    // An even roll gives 1 and an odd one 0. The value selects the character's animation set and
    // also steers the tints and the hair below.
    t = gameRand() % 2 == 1 ? 0 : 1;
    const float a = unit() * 0.2f + 0.8f, b = unit() * 0.2f + 0.8f, c = unit() * 0.2f + 0.8f;
    tints[0] = al_map_rgba_f(a, b, c, 1.0f);
    const float g = unit() * 0.9f + 0.1f;
    tints[1] = al_map_rgba_f(g, g, g, 1.0f);
    tints[2] = al_map_rgba_f(1.0f, 1.0f, 1.0f, 1.0f);
    // For t 1 the grey is dropped, so the first kind of cloth takes the same tint as the second
    // and third.
    if (t == 1) tints[1] = tints[0];
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    animationID = gameRand() % 4;
    jitterX = jitterY = 0;
    nextJitter = static_cast<std::int64_t>(gameFlow.gameTime) + 500 + util.randomRange(0, 500);
    dir = gameRand() % 4;
    timeOffset = util.randomRange(-250, 800);
    sheet = SHEET_CROWD;

    for (bool& on : layerOn)
        on = false;
    layerOn[LAYER_BODY] = true;
    // At most one clothes layer is switched on. A roll above 12 matches no branch and leaves the
    // seat with the body and perhaps hair.
    const int u = util.randomRange(0, 14);
    if (u <= 2)
        layerOn[LAYER_CLOTHES4] = true;
    else if (u <= 4)
        layerOn[LAYER_CLOTHES2] = true;
    else if (u <= 6)
        layerOn[LAYER_CLOTHES5] = true;
    else if (u <= 8)
        layerOn[LAYER_CLOTHES3] = true;
    else if (u <= 10)
        layerOn[LAYER_CLOTHES6] = true;
    else if (u <= 12)
        layerOn[LAYER_CLOTHES1] = true;
    switch (gameRand() % 4) {
    case 0:
        layerOn[LAYER_HAIR1] = true;
        break;
    case 1:
        layerOn[LAYER_HAIR2] = true;
        break;
    case 2:
        layerOn[LAYER_HAIR3] = true;
        break;
    default:
        // The fourth roll means no hair for t 0, but t 1 falls back to the first hair, so that
        // character always has some.
        if (t == 1) layerOn[LAYER_HAIR1] = true;
        break;
    }

    // This has to follow the choice of t, dir and timeOffset, because setAnimation reads all three
    // to pick the animation and its period.
    setAnimation(animationID);
    // No real frame equals -1, so renderFrame cannot take its early exit. renderFrame does not
    // record what it drew, so the seat still counts as changed for the next compose.
    lastRenderedFrame = -1;
    renderFrame();
    if (dir > 3) std::cout << "ERROR: Spectator dir=" << dir << "\n";
    if (animationID > 3) std::cout << "ERROR: Spectator animationID=" << animationID << "\n";
    if (t > 1) std::cout << "ERROR: Spectator t=" << t << "\n";
}

void Spectator::setAnimation(int animation) {
    animationID = animation;
    // Right-facing seats borrow the left-facing frames, which the compose then mirrors.
    const int d = dir == DIR_RIGHT ? DIR_LEFT : dir;
    if (t < 0 || t >= MAX_CROWD_CHARACTERS || d < 0 || d >= MAX_DIRS || animation < 0 ||
        animation >= MAX_CROWD_ANIMATIONS)
        return;
    const Animation2Crowd& a = atlas.crowdAnims[t][d][animation];
    // timeOffset differs from seat to seat, so neighbours sharing an animation drift apart.
    // Animation 0 ignores its own duration: an offset of -250 makes its cycle 1750 ms, one of 800
    // makes it 2800.
    const int period = animation == 0 ? timeOffset + 2000 : a.durationMs + timeOffset;
    currentFrame = 0.0f;
    // Frames are chosen by truncating currentFrame, so the end value stays just under the count:
    // four frames run to 3.99, which truncates to 3 and never to a missing frame 4.
    const float last = a.frameCount > 0 ? static_cast<float>(a.frameCount) - 0.01f : 0.0f;
    // The animation keeps the address of currentFrame and writes through it, so a seat must stay
    // where it is in memory while it runs. The period is raised to at least 1 ms.
    frameAni.startWithTarget(&currentFrame, 0.0f, last, static_cast<std::uint32_t>(period > 0 ? period : 1),
                             true);
}

// Works at most once in 50 ms of game time, however often it is called. Jitter shifts only the
// place where draw puts the copy, so a new jitter needs no recomposing.
void Spectator::update(bool render) {
    const std::int64_t now = gameFlow.gameTime;
    if (!placed || now < nextStep) return;
    nextStep = now + 50;
    if (nextJitter < now) {
        jitterX = util.randomRange(-2, 2);
        jitterY = util.randomRange(-2, 2);
        nextJitter = now + 500 + util.randomRange(0, 500);
    }
    frameAni.update();
    // lastRenderedFrame is left alone here; the difference from currentFrame is what tells
    // composeChangedSeats to redraw this cell.
    if (!render) return;
    renderFrame();
    // Recorded after the call, since renderFrame compares against the old value to decide whether
    // to draw.
    lastRenderedFrame = static_cast<int>(currentFrame);
}

namespace {

// The tint of one body layer of a seat: hair, then the two kinds of cloth.
ALLEGRO_COLOR bodyLayerTint(const ALLEGRO_COLOR (&tints)[3], int layer) {
    // Tints multiply the sheet's colours. Hair uses the white that setup stored, and layers
    // without a case here, such as the body, get plain white too, so both keep the colours they
    // have in the sheet.
    if (layer >= LAYER_HAIR1 && layer <= LAYER_HAIR3) return tints[2];
    if (layer == LAYER_CLOTHES1) return tints[1];
    if (layer == LAYER_CLOTHES2 || layer == LAYER_CLOTHES3) return tints[0];
    return al_map_rgba_f(1, 1, 1, 1);
}

} // namespace

// Composes one seat at once, without batching. The crowd sheet is still the target on return, so a
// caller that draws elsewhere must set its own target again; only the sheet's clip is put back.
void Spectator::renderFrame() {
    const int frame = static_cast<int>(currentFrame);
    if (!placed || frame == lastRenderedFrame) return;
    ALLEGRO_BITMAP* cells = atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp;
    ALLEGRO_BITMAP* layers = sheet >= 0 && sheet < MAX_SHEETS ? atlas.sheets[sheet].bmp : nullptr;
    if (!cells) return;

    // The whole crowd shares one sheet: the clip keeps each seat inside its own cell.
    if (al_get_target_bitmap() != cells) al_set_target_bitmap(cells);
    // Allegro keeps the clip with the target bitmap, so it is read after the switch to the sheet.
    int cx, cy, cw, ch;
    al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
    al_set_clipping_rectangle(cellX, cellY, CELL_W, CELL_H);
    // Clearing obeys the clip, so this wipes one cell and not the whole sheet.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    clearUsed();

    int d = dir;
    bool mirrored = false;
    if (dir == DIR_RIGHT) {
        d = DIR_LEFT;
        mirrored = true;
    }
    const int flags = mirrored ? ALLEGRO_FLIP_HORIZONTAL : 0;
    if (ALLEGRO_BITMAP* shadow = crowdShadow()) {
        // The shadow keeps its place under the feet whichever way the body faces; only its picture turns.
        al_draw_bitmap(shadow, static_cast<float>(cellX + 15), static_cast<float>(cellY + 57), flags);
        growUsed(15, 57, 15 + al_get_bitmap_width(shadow), 57 + al_get_bitmap_height(shadow));
    } else {
        std::cout << "shadow frame not set\n";
    }

    // If an index is out of range the body is skipped and the cell holds just the shadow.
    if (layers && t >= 0 && t < MAX_CROWD_CHARACTERS && d >= 0 && d < MAX_DIRS && animationID >= 0 &&
        animationID < MAX_CROWD_ANIMATIONS && frame >= 0 && frame < MAX_FRAMES) {
        const Animation2Crowd& a = atlas.crowdAnims[t][d][animationID];
        for (int i = 0; i < a.drawOrderCount && i < MAX_CROWD_LAYERS; ++i) {
            const int layer = a.drawOrder[i];
            if (layer < 0 || layer >= MAX_CROWD_LAYERS || !layerOn[layer]) continue;
            const AnimFrame2& f = a.frames[frame][layer];
            if (!f.loaded) continue;
            const int left = 75 - f.placeBox.x1;
            // Mirrors the layer's place as well as its picture. With left 10 and width 20 it
            // covers columns 10 to 29; mirrored it starts at 50 - 10 - 20 = 20 and covers 20 to
            // 39.
            const int px = mirrored ? CELL_W - left - f.srcBox.w : left;
            const int py = 90 - f.placeBox.y1;
            al_draw_tinted_bitmap_region(layers, bodyLayerTint(tints, layer), f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h,
                                         static_cast<float>(cellX + px), static_cast<float>(cellY + py),
                                         flags);
            growUsed(px, py, px + f.srcBox.w, py + f.srcBox.h);
        }
    }
    al_set_clipping_rectangle(cx, cy, cw, ch);
}

namespace {

// Draws a region of a bitmap unscaled at (dx, dy), cut to the cell at (cellX,
// cellY): what the cell's clip would let through, without a clip, so that many
// cells can share one held batch.
void drawCut(ALLEGRO_BITMAP* bmp, ALLEGRO_COLOR tint, int sx, int sy, int w, int h, int dx, int dy, int flags,
             Spectator& seat) {
    const int cellX = seat.cellX, cellY = seat.cellY;
    // Each cut counts the pixels that stick out on one side. A 20 wide region at dx 95 for a cell
    // starting at 100 has cutL 5, so 15 columns are drawn from 100 on.
    const int cutL = std::max(0, cellX - dx), cutR = std::max(0, dx + w - (cellX + CELL_W));
    const int cutT = std::max(0, cellY - dy), cutB = std::max(0, dy + h - (cellY + CELL_H));
    if (cutL + cutR >= w || cutT + cutB >= h) return;
    // Mirrored, the columns cut at the cell's left edge are the region's right ones.
    const int srcCut = flags & ALLEGRO_FLIP_HORIZONTAL ? cutR : cutL;
    al_draw_tinted_bitmap_region(bmp, tint, static_cast<float>(sx + srcCut), static_cast<float>(sy + cutT),
                                 static_cast<float>(w - cutL - cutR), static_cast<float>(h - cutT - cutB),
                                 static_cast<float>(dx + cutL), static_cast<float>(dy + cutT), flags);
    // The same visible rectangle, moved from sheet to cell coordinates as growUsed expects.
    seat.growUsed(dx + cutL - cellX, dy + cutT - cellY, dx + w - cutR - cellX, dy + h - cutB - cellY);
}

} // namespace

// Does the work of renderFrame for the changed seats together. Drawing sheet by sheet instead of
// seat by seat lets Allegro batch the copies, which is why drawCut replaces the clip. It leaves
// the crowd sheet as the target.
void Battle::composeChangedSeats() {
    auto* seats = spectators;
    const int count = std::min(numSpectators, MAX_SPECTATORS);
    ALLEGRO_BITMAP* cells = atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp;
    if (!cells) return;
    int pending = 0;
    for (int i = 0; i < count; ++i) {
        auto& s = seats[i];
        if (s.placed && static_cast<int>(s.currentFrame) != s.lastRenderedFrame) ++pending;
    }
    // With nothing changed the target is not even switched.
    if (pending == 0) return;
    if (al_get_target_bitmap() != cells) al_set_target_bitmap(cells);
    int cx, cy, cw, ch;
    al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
    // Each changed cell cleared, then every shadow (one sheet), then every
    // body (the crowd's sheet): within a cell the order stays shadow, then the
    // layers in their drawing order, and no cell draws into another.
    for (int i = 0; i < count; ++i) {
        auto& s = seats[i];
        if (!s.placed || static_cast<int>(s.currentFrame) == s.lastRenderedFrame) continue;
        al_set_clipping_rectangle(s.cellX, s.cellY, CELL_W, CELL_H);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        s.clearUsed();
    }
    // Without this the clip of the last cleared cell would hide the drawing of the other seats.
    al_reset_clipping_rectangle();
    const ALLEGRO_COLOR white = al_map_rgba_f(1, 1, 1, 1);
    al_hold_bitmap_drawing(true);
    if (ALLEGRO_BITMAP* shadow = crowdShadow()) {
        const int sw = al_get_bitmap_width(shadow), sh = al_get_bitmap_height(shadow);
        for (int i = 0; i < count; ++i) {
            auto& s = seats[i];
            if (!s.placed || static_cast<int>(s.currentFrame) == s.lastRenderedFrame) continue;
            const int flags = s.dir == DIR_RIGHT ? ALLEGRO_FLIP_HORIZONTAL : 0;
            drawCut(shadow, white, 0, 0, sw, sh, s.cellX + 15, s.cellY + 57, flags, s);
        }
    }
    for (int i = 0; i < count; ++i) {
        auto& s = seats[i];
        const int frame = static_cast<int>(s.currentFrame);
        if (!s.placed || frame == s.lastRenderedFrame) continue;
        // Marked in the last of the passes, because the earlier ones test the same difference to
        // find the changed seats. It comes before the checks below, so a seat without a usable
        // body is not retried until its frame changes.
        s.lastRenderedFrame = frame;
        ALLEGRO_BITMAP* layers = s.sheet >= 0 && s.sheet < MAX_SHEETS ? atlas.sheets[s.sheet].bmp : nullptr;
        const bool mirrored = s.dir == DIR_RIGHT;
        const int d = mirrored ? DIR_LEFT : s.dir;
        if (!layers || s.t < 0 || s.t >= MAX_CROWD_CHARACTERS || d < 0 || d >= MAX_DIRS || s.animationID < 0 ||
            s.animationID >= MAX_CROWD_ANIMATIONS || frame < 0 || frame >= MAX_FRAMES)
            continue;
        const int flags = mirrored ? ALLEGRO_FLIP_HORIZONTAL : 0;
        const Animation2Crowd& a = atlas.crowdAnims[s.t][d][s.animationID];
        for (int k = 0; k < a.drawOrderCount && k < MAX_CROWD_LAYERS; ++k) {
            const int layer = a.drawOrder[k];
            if (layer < 0 || layer >= MAX_CROWD_LAYERS || !s.layerOn[layer]) continue;
            const AnimFrame2& f = a.frames[frame][layer];
            if (!f.loaded) continue;
            const int left = 75 - f.placeBox.x1;
            const int px = mirrored ? CELL_W - left - f.srcBox.w : left;
            const int py = 90 - f.placeBox.y1;
            drawCut(layers, bodyLayerTint(s.tints, layer), f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h, s.cellX + px, s.cellY + py,
                    flags, s);
        }
    }
    // The held draws are released before the old clip returns, or that clip could cut them.
    al_hold_bitmap_drawing(false);
    al_set_clipping_rectangle(cx, cy, cw, ch);
}

void Spectator::draw() {
    if (!placed) return;
    ALLEGRO_BITMAP* cells = atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp;
    if (!cells) return;
    // (x, y) is a world position: half the cell's width is taken off to centre the seat on x, and
    // 58 rows to lift the picture above y.
    const float dx = x - camera.x - 25 + jitterX, dy = y - camera.y - 30 - 28 + jitterY;
    const int flags = flipped ? ALLEGRO_FLIP_HORIZONTAL : 0;
    // The copy starts a row into the cell and ends on the first row of the cell
    // below. With the shortcuts only what the compose drew is copied: the rest
    // is clear, and the pixel program would discard it texel by texel.
    if (frameShortcuts && usedKnown && !seatTopRowUsed) {
        // Row 0 is outside the copy, so the used box starts at row 1 at the earliest, and row y1
        // lands at dy + y1 - 1. Used columns 10 to 34 go to dx + 10, or when flipped to dx + 50 -
        // 35 = dx + 15.
        const int y1 = std::max(usedY1, 1);
        if (usedX2 > usedX1 && usedY2 > y1)
            al_draw_bitmap_region(cells, static_cast<float>(cellX + usedX1), static_cast<float>(cellY + y1),
                                  static_cast<float>(usedX2 - usedX1), static_cast<float>(usedY2 - y1),
                                  dx + static_cast<float>(flipped ? CELL_W - usedX2 : usedX1),
                                  dy + static_cast<float>(y1 - 1), flags);
        return;
    }
    al_draw_bitmap_region(cells, cellX, cellY + 1, CELL_W, CELL_H, dx, dy, flags);
}
