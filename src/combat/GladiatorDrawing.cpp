// The gladiator's two-stage drawing: its layers composed into its own cell of
// the shared intermediate sheet when the frame changes, and that one cell
// drawn into the scene; plus the interface's preview, portraits and labels.
#include <allegro5/allegro.h>
#include <algorithm>

#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "core/SuperClock.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/UI.h"
#include "ui/UiSpriteIds.h"

namespace {
constexpr int CELL = Gladiator::RENDER_CELL;
constexpr int HALF_CELL = CELL / 2;
// No footsteps while a scene is settling in.
constexpr std::uint32_t FOOTSTEP_START_MS = 4096;

const ALLEGRO_COLOR darkOutline{0.0f, 0.0f, 0.0f, 0.9f};
const ALLEGRO_COLOR wearRed{0.6f, 0.1f, 0.1f, 0.9f};
const ALLEGRO_COLOR wearOrange{0.9255f, 0.5804f, 0.0902f, 0.1f};
const ALLEGRO_COLOR labelGrey{0.8f, 0.8f, 0.8f, 1.0f};
const ALLEGRO_COLOR barBackground{44 / 255.0f, 44 / 255.0f, 44 / 255.0f, 1.0f};
const ALLEGRO_COLOR barOutline{0.9f, 0.9f, 0.9f, 1.0f};
const ALLEGRO_COLOR barFill{222 / 255.0f, 222 / 255.0f, 222 / 255.0f, 1.0f};

// The interface's portrait plate at 0.6 of its size, centred on (x, y).
void drawPortraitBackground(float x, float y) {
    // The plate is made on first use. Making it may fail, in which case the portrait simply has no
    // background.
    if (!ui.portraitBackground) ui.makePortraitBackground();
    ALLEGRO_BITMAP* bg = ui.portraitBackground;
    if (!bg) return;
    const float w = static_cast<float>(ui.portraitBackgroundW),
                h = static_cast<float>(ui.portraitBackgroundH);
    // Cutting the half width to a whole number avoids a half-pixel shift: a width of 95 gives 57,
    // half of that is 28.5, and 28 is used. The same offset serves for both axes.
    const float c = std::trunc(w * 0.6f * 0.5f);
    al_draw_tinted_scaled_bitmap(bg, al_map_rgba_f(0.9f, 0.9f, 0.9f, 0.9f), 0, 0, w, h, x - c, y - c,
                                 w * 0.6f, h * 0.6f, 0);
}

// Has to be asked before the animation tables are indexed, since composeLayers() does not check
// its arguments.
bool framesKnown(int dir, int anim) {
    return dir >= 0 && dir < MAX_DIRS && anim >= 0 && anim < MAX_ANIMATIONS;
}

// A frame can name no sheet or one that is not loaded; both come back as null, and the drawing
// loops skip such a layer.
ALLEGRO_BITMAP* sheetOf(const AnimFrame2& f) {
    return f.sheet >= 0 && f.sheet < MAX_SHEETS ? atlas.sheets[f.sheet].bmp : nullptr;
}

bool layerIn(const int layers[4], int layer) {
    for (int k = 0; k < 4; k++)
        if (layers[k] == layer) return true;
    return false;
}

// The slot each body zone of the preview stands for.
int zoneSlot(int zone) {
    switch (zone) {
    case POLY_TORSO:
        return SLOT_TORSO_HIGH;
    case POLY_LEFT_LEG:
        return SLOT_LEFT_LEG;
    case POLY_RIGHT_LEG:
        return SLOT_RIGHT_LEG;
    case POLY_LEFT_ARM:
        return SLOT_LEFT_ARM;
    case POLY_RIGHT_ARM:
        return SLOT_RIGHT_ARM;
    case POLY_HEAD:
        return SLOT_HELM;
    case POLY_SHIELD_MED:
        return SLOT_TORSO_LOW;
    case POLY_SHIELD_SQUARE:
        return SLOT_SHIELD_HAND;
    default:
        return -1;
    }
}

// The negated comparison catches a maximum of zero, a negative one and a NaN alike, so bars with
// nothing to measure are drawn empty and no division by zero takes place.
float ratio(float value, float max) {
    if (!(max > 0.0f)) return 0.0f;
    return std::min(1.0f, std::max(0.0f, value / max));
}
} // namespace

// Layers 1, 2 and 20 belong to the bare body and give way when the helm, lower torso or upper
// torso slot is filled. Layer 3 is hidden during a throw, but only when the caller asks for that
// rule, as renderFrame() does and the previews do not. The range test comes first because the
// layer number indexes layerOn.
bool Gladiator::layerVisible(int layer, bool thrownRule) const {
    if (layer < 0 || layer >= MAX_LAYERS || !layerOn[layer]) return false;
    switch (layer) {
    case 1:
        return getEquipmentIDInSlot(SLOT_HELM) <= EQUIPMENT_NONE;
    case 2:
        return getEquipmentIDInSlot(SLOT_TORSO_LOW) <= EQUIPMENT_NONE;
    case 20:
        return getEquipmentIDInSlot(SLOT_TORSO_HIGH) == EQUIPMENT_NONE;
    case 3:
        return !(thrownRule && currentState == GLAD_THROWN);
    default:
        return true;
    }
}

// Draws the visible layers in the animation's own order onto the current target and measures the
// area they cover. The caller has to set and clear the target first and pass a direction,
// animation and frame inside the tables. Only with growBox does it also rebuild the mouse box, so
// a preview leaves that box alone.
void Gladiator::composeLayers(int dir, int anim, int frame, bool thrownRule, bool growBox) {
    const Animation2& a = atlas.gladiatorAnims[dir][anim];
    // Where the cell's top-left lands in the scene, for the mouse box.
    const float cellX = std::floor(x) - camera.x - HALF_CELL;
    const float cellY = std::floor(y) - camera.y - HALF_CELL - z;
    const ALLEGRO_COLOR white = al_map_rgba_f(1, 1, 1, 1);
    // The bounds start inside out, with the low edges at CELL and the high edges at 0, so the
    // first layer drawn sets all four. If nothing is drawn, the clamps below turn them into an
    // area of zero width, which draw() skips.
    float usedX1 = CELL, usedY1 = CELL, usedX2 = 0, usedY2 = 0;
    for (int i = 0; i < a.drawOrderCount && i < MAX_LAYERS; i++) {
        const int layer = a.drawOrder[i];
        if (!layerVisible(layer, thrownRule)) continue;
        const AnimFrame2& f = a.frames[frame][layer];
        ALLEGRO_BITMAP* sheet = sheetOf(f);
        if (!f.loaded || !sheet) continue;
        const float px = f.placeBox.x1 - f.anchorX, py = f.placeBox.y1 - f.anchorY;
        // Layer 2 is the one that carries the team colour; the others keep their own colours.
        al_draw_tinted_bitmap_region(sheet, layer == 2 ? teamColour : white, f.srcBox.x1, f.srcBox.y1,
                                     f.srcBox.w, f.srcBox.h, px, py, 0);
        usedX1 = std::min(usedX1, px);
        usedY1 = std::min(usedY1, py);
        usedX2 = std::max(usedX2, px + f.srcBox.w);
        usedY2 = std::max(usedY2, py + f.srcBox.h);
        if (!growBox) continue;
        const float x1 = std::floor(cellX + px), y1 = std::floor(cellY + py);
        const float x2 = x1 + f.srcBox.w, y2 = y1 + f.srcBox.h;
        // Here overlap serves as the sign that the box has been started: the first layer sets the
        // corners and later ones only widen them. renderFrame() clears it before composing,
        // otherwise the box would keep growing from frame to frame.
        if (!box.overlap) {
            box.fx1 = x1;
            box.fy1 = y1;
            box.fx2 = x2;
            box.fy2 = y2;
            box.overlap = true;
        } else {
            box.fx1 = std::min(box.fx1, x1);
            box.fy1 = std::min(box.fy1, y1);
            box.fx2 = std::max(box.fx2, x2);
            box.fy2 = std::max(box.fy2, y2);
        }
    }
    // The flag is set once more after recalc() because isMouseOver() takes it to mean that a box
    // exists.
    if (growBox && box.overlap) {
        box.recalc();
        box.overlap = true;
    }
    // Whole pixels, inside the cell; nothing drawn leaves an empty part.
    cellUsedX1 = std::clamp(static_cast<int>(std::floor(usedX1)), 0, CELL);
    // Low edges are rounded down and high edges up, so a partly covered pixel stays inside the
    // area. The high edge is clamped from the low one upwards, so the size cannot turn negative.
    cellUsedY1 = std::clamp(static_cast<int>(std::floor(usedY1)), 0, CELL);
    cellUsedX2 = std::clamp(static_cast<int>(std::ceil(usedX2)), cellUsedX1, CELL);
    cellUsedY2 = std::clamp(static_cast<int>(std::ceil(usedY2)), cellUsedY1, CELL);
}

// While this is set, prints wait in the list below instead of each causing its own change of
// drawing target. Whoever sets it has to see that drawPendingFootprints() is called.
bool deferFootprints = false;

namespace {
// Holds plain pointers and owns neither bitmap, so both have to stay alive until the list has been
// drawn.
struct PendingFootprint {
    ALLEGRO_BITMAP* ground;
    ALLEGRO_BITMAP* print;
    float x, y;
};
// A fixed limit, so that leaving a print allocates nothing. Once it is reached, leaveFootprint()
// empties the list and draws directly.
constexpr int MAX_PENDING_FOOTPRINTS = 512;
PendingFootprint pendingFootprints[MAX_PENDING_FOOTPRINTS];
int pendingFootprintCount = 0;
} // namespace

// Stores the print or draws it at once, depending on deferFootprints and the room left. A missing
// ground or print is ignored.
void leaveFootprint(ALLEGRO_BITMAP* ground, ALLEGRO_BITMAP* print, float x, float y) {
    if (!ground || !print) return;
    if (deferFootprints && pendingFootprintCount < MAX_PENDING_FOOTPRINTS) {
        pendingFootprints[pendingFootprintCount++] = {ground, print, x, y};
        return;
    }
    // Older prints go first, so that this one lands on top of them even when the list was full or
    // deferring has just been switched off.
    drawPendingFootprints();
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(ground);
    al_draw_bitmap(print, x, y, 0);
    restoreTarget(previous);
}

// Draws the waiting prints in the order they were left and empties the list. die() calls it before
// printing a corpse, so that earlier footprints do not end up on top of the body.
void drawPendingFootprints() {
    if (pendingFootprintCount == 0) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    for (int i = 0; i < pendingFootprintCount; ++i) {
        const PendingFootprint& f = pendingFootprints[i];
        // Switching targets is costly, and neighbouring entries often share the same ground, so
        // the target changes only when the ground does.
        if (al_get_target_bitmap() != f.ground) al_set_target_bitmap(f.ground);
        al_draw_bitmap(f.print, f.x, f.y, 0);
    }
    pendingFootprintCount = 0;
    restoreTarget(previous);
}

// Composes the current frame into the gladiator's cell, and on a new frame leaves a footprint with
// its sound. It draws nothing into the scene; draw() does that from the finished cell. Work is
// done only when the whole frame number has changed or forceRender was set, so changes to
// equipment or layers within a frame need that flag.
void Gladiator::renderFrame() {
    if (!active || !setupDone) return;
    // Both values are cut to whole numbers, so moving from 3.2 to 3.9 does not compose the cell
    // again.
    if (static_cast<int>(currentFrame) == static_cast<int>(lastRenderedFrame) && !forceRender) return;
    forceRender = false;
    if (gameFlow.state == GS_BATTLE_SETUP) return;

    // These animations are shown facing down, so the gladiator's own direction is changed here and
    // not merely the picture that is looked up.
    switch (animationID) {
    case ANIM_LOSE_LEG_RIGHT:
    case ANIM_LOSE_LEG_LEFT:
    case ANIM_LOSE_ARM_RIGHT:
    case ANIM_LOSE_ARM_LEFT:
    case 30:
    case ANIM_VICTORY1:
        direction = DIR_DOWN;
        break;
    default:
        break;
    }
    // A facing or animation outside the tables has nothing to draw.
    if (!framesKnown(direction, animationID)) return;

    const Animation2& a = atlas.gladiatorAnims[direction][animationID];
    const int n = a.frameCount;
    // A frame beyond the animation is reported, then playback is stopped and set back to the
    // start, so that the tables below are not read past the frame count.
    if (static_cast<int>(currentFrame) >= n || currentFrame < 0.0f) {
        std::cout << "\n\n\n\nERRORRRRRR:  myID: " << myID << " currentFrame=" << currentFrame
                  << " numframes: " << n << "\n";
        std::cout << "  direction:" << directionName(direction)
                  << "   animationID:" << gladiatorAnimationName(animationID) << "\n";
        currentFrame = 0.0f;
        frameAni.running = false;
    }
    const int frame = static_cast<int>(currentFrame);

    if (renderBMP) {
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(renderBMP);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        // Tells composeLayers() to start the mouse box afresh.
        box.overlap = false;
        // The layers in held batches: one draw for each run of layers from one sheet.
        const bool hold = frameShortcuts && !al_is_bitmap_drawing_held();
        // The hold is taken only if nobody else has one, and the same flag decides on the release,
        // so a hold set by a caller is left in place.
        if (hold) al_hold_bitmap_drawing(true);
        composeLayers(direction, animationID, frame, true, true);
        // Held draws have to be let out while the cell is still the target, that is, before the
        // old target is restored.
        if (hold) al_hold_bitmap_drawing(false);
        restoreTarget(previous);
    }

    // Not the same test as the one at the top: a forced render of an unchanged frame reaches this
    // point, and without this check it would leave a second footprint and play the step again.
    if (frame != static_cast<int>(lastRenderedFrame)) {
        frameChanged = true;
        const PolyFrame& step = a.polys[frame][POLY_FOOTPRINT_EMITTER];
        // A frame in which a foot comes down is marked by at least one point in its footprint
        // polygon, and the first of these points gives the place of the print.
        if (gameFlow.gameTime > FOOTSTEP_START_MS && step.count >= 1 && groundBitmap) {
            // Chains win over weight. Without them, more than 20 of load beyond the body weight
            // makes a heavy step: a load of 95 on a weight of 70 is 25 and sounds heavy.
            SoundKind sound = chained                 ? SND_FOOT_FALL_CHAINED
                              : load - weight > 20.0f ? SND_FOOT_FALL_HEAVY
                                                      : SND_FOOT_FALL;
            soundManager.gladGeneric(myID, sound);
            const int sprite = particleManager.randomFootprintSprite();
            ALLEGRO_BITMAP* print =
                sprite >= 0 && sprite < MAX_PARTICLE_TYPES ? atlas.particles[sprite] : nullptr;
            if (print) {
                // Moves the print up to 1.5 pixels sideways so that a trail does not look ruled.
                const float r = static_cast<float>(gameRand()) / GAME_RAND_MAX * 3.0f - 1.5f;
                leaveFootprint(groundBitmap, print, x + step.points[0][0] + r, y + step.points[0][1]);
            } else {
                std::cout << "particle " << sprite << " - no bitmap found...";
            }
        }
    }

    if (static_cast<float>(frame) != lastRenderedFrame)
        lastFrameChange = static_cast<int>(gameFlow.gameTime);
    // Updated last, because the two comparisons above still need the frame drawn before this one.
    lastRenderedFrame = static_cast<float>(frame);
}

// Draws the gladiator's cell from the shared sheet into the scene, so it shows whatever
// renderFrame() composed last. It settles tint and outline by state: fading when dying or dead,
// blinking after a blow, otherwise plain or highlighted.
void Gladiator::draw() {
    if (!active || !setupDone || !inPlay) return;
    ALLEGRO_BITMAP* sheet = atlas.sheets[SHEET_INTERMEDIATE].bmp;
    if (!sheet || !renderBMP) return;
    const float px = std::floor(x) - camera.x - HALF_CELL;
    const float py = std::floor(y) - camera.y - HALF_CELL - z;

    ALLEGRO_COLOR tint = al_map_rgba_f(1, 1, 1, 1);
    bool outline = false;
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD) {
        // Colour and alpha are scaled together, as premultiplied blending needs; scaling alpha
        // alone would make the body glow while it fades.
        tint = al_map_rgba_f(alpha, alpha, alpha, alpha);
    } else if (hurtBlinkDone || gameFlow.isLudusState()) {
        // Restores full strength after a blink, which may have stopped in its dim phase.
        alpha = 1.0f;
        if (highlighted) {
            tint = highlightColour;
            outline = true;
        }
    } else {
        const bool steered = myID == controlledGladiatorID;
        const int now = static_cast<int>(effectClock.getElapsed());
        // The phase flips each 25 ms for the controlled gladiator and each 50 ms for the others.
        // hurt() sets nextBlinkToggle to zero, so the first flip follows the blow without a wait.
        if (now > nextBlinkToggle) {
            nextBlinkToggle = now + (steered ? 25 : 50);
            blinkPhase = !blinkPhase;
            alpha = blinkPhase ? 1.0f : 0.0f;
        }
        // Raising the lower limit keeps the figure visible in the dim phase. The controlled
        // gladiator flickers between a quarter and full strength in its own colours; the others
        // turn red and drop no lower than half.
        if (steered) {
            alpha = std::min(1.0f, std::max(0.25f, alpha));
            tint = al_map_rgba_f(alpha, alpha, alpha, alpha);
        } else {
            alpha = std::min(1.0f, std::max(0.5f, alpha));
            tint = al_map_rgba_f(1.0f, 0.0f, 0.0f, alpha);
        }
        outline = highlighted;
    }

    if (outline) shaderManager.outlineOn(pixelSizeX, pixelSizeY, outlineColour ? *outlineColour : darkOutline);
    if (frameShortcuts) {
        // Only what the compose drew, and a pixel round it for the outline: the
        // rest of the cell is clear and the shader would discard it anyway.
        const int x1 = std::max(0, cellUsedX1 - 1), y1 = std::max(0, cellUsedY1 - 1);
        // The same offset is added to the source and to the place in the scene, so the trimmed
        // part lands where it would within the full cell: with x1 at 10, both start ten pixels
        // further right. An empty area is not drawn.
        const int x2 = std::min(CELL, cellUsedX2 + 1), y2 = std::min(CELL, cellUsedY2 + 1);
        if (x2 > x1 && y2 > y1)
            al_draw_tinted_bitmap_region(sheet, tint, static_cast<float>(renderX + x1),
                                         static_cast<float>(renderY + y1), static_cast<float>(x2 - x1),
                                         static_cast<float>(y2 - y1), px + x1, py + y1, 0);
    } else {
        al_draw_tinted_bitmap_region(sheet, tint, renderX, renderY, CELL, CELL, px, py, 0);
    }
    if (outline) shaderManager.outlineOff();

    // The mounted cards show over a highlighted gladiator while the deck is open.
    if (deck.isOpen && highlighted) drawCards();
}

// Composes the first standing preview picture into the same cell that the scene uses. Setting
// forceRender makes the next renderFrame() put the real frame back, and the mouse box is left
// untouched.
void Gladiator::renderPreview() {
    if (!active || !setupDone) return;
    forceRender = true;
    previewAnimationID = previewDir = 0;
    previewFrame = 0.0f;
    const int n = atlas.gladiatorAnims[0][0].frameCount;
    if (n <= 0) {
        std::cout << "\n\n\n\nERRORRRRRR:  myID: " << myID << " previewFrame=" << previewFrame
                  << " numframes: " << n << "\n";
        std::cout << "  previewDir:" << directionName(previewDir)
                  << "   previewAnimationID:" << gladiatorAnimationName(previewAnimationID) << "\n";
        previewFrame = 0.0f;
        forceRender = false;
    }
    if (!renderBMP) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(renderBMP);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    composeLayers(previewDir, previewAnimationID, static_cast<int>(previewFrame), false, false);
    if (previous) al_set_target_bitmap(previous);
}

// Starts the idle preview at frame 0 and does nothing if that animation has no frames.
void Gladiator::startPreviewAnimation() {
    previewDir = previewAnimationID = 0;
    previewFrame = 0.0f;
    const Animation2& a = atlas.gladiatorAnims[0][0];
    if (a.frameCount <= 0) return;
    // Weight 50 maps to 0 and 150 to 1, with values outside held at the ends, so a weight of 100
    // adds 75 ms to the cycle. The target stops 0.01 short of the frame count: with 8 frames it is
    // 7.99, which is cut to frame 7 and stays within the table.
    const float f = std::min(1.0f, std::max(0.0f, (weight - 50.0f) / 100.0f));
    // Heavier gladiators breathe slower.
    previewAni.startWithTarget(&previewFrame, 0.0f, static_cast<float>(a.frameCount) - 0.01f,
                               static_cast<std::uint32_t>(a.durationMs + f * 150.0f), true);
}

// Tests one body zone against the mouse and records it on a hit. Several zones can overlap and a
// later hit overwrites an earlier one, so the order of calls in drawPreview() decides which wins.
// A miss leaves the previous result alone.
void Gladiator::testPreviewHover(int polyType, int x0, int y0, float scale) {
    if (!(scale > 0.0f) || polyType < 0 || polyType >= MAX_POLY_TYPES) return;
    if (!framesKnown(previewDir, previewAnimationID)) return;
    // Undoes the preview's placing and scale to get the mouse in frame units: with the preview at
    // 400, the mouse at 430 and a scale of 3, mx is 10.
    const float mx = -((x0 - inputManager.mouse.sceneX) / scale);
    const float my = -((y0 - inputManager.mouse.sceneY) / scale);
    // The zones are those of frame 0 whatever frame is showing, so they hold still while the
    // figure moves.
    const PolyFrame& p = atlas.gladiatorAnims[previewDir][previewAnimationID].polys[0][polyType];
    // Fewer than three points enclose no area, so such a zone cannot be hit.
    if (p.count < 3 || !util.pointInPolygon(mx, my, p)) return;
    previewHoverPoly = polyType;
    float cx = 0.0f, cy = 0.0f;
    // The middle of the zone is turned back into scene units, the reverse of the mouse conversion
    // above.
    util.polygonCentroid(p, cx, cy);
    previewHoverX = cx * scale + x0;
    previewHoverY = cy * scale + y0;
}

// Draws the large figure layer by layer straight to the scene, without the intermediate cell,
// because each layer may need its own outline, brightness and depth. It first finds the zone under
// the mouse, then the piece worn there, and lights that piece while dimming the rest. The preview
// frame must already be within the animation, as startPreviewAnimation() arranges.
void Gladiator::drawPreview(int x0, int y0, float scale) {
    if (!active || !setupDone || !inPlay) return;
    if (!framesKnown(previewDir, previewAnimationID)) return;
    // Cleared before the tests, since they only record hits and would otherwise leave the zone of
    // an earlier pass in place.
    previewHoverPoly = -1;
    shaderManager.useDepth(true, true);
    shaderManager.setDrawDepth(0.5f);

    testPreviewHover(POLY_TORSO, x0, y0, scale);
    testPreviewHover(POLY_LEFT_LEG, x0, y0, scale);
    if (fightingStyle != STYLE_RETIARIUS) {
        testPreviewHover(POLY_RIGHT_LEG, x0, y0, scale);
        testPreviewHover(POLY_RIGHT_ARM, x0, y0, scale);
    }
    testPreviewHover(POLY_LEFT_ARM, x0, y0, scale);
    testPreviewHover(POLY_HEAD, x0, y0, scale);
    testPreviewHover(POLY_SHIELD_MED, x0, y0, scale);
    if (fightingStyle != STYLE_MURMILLO) testPreviewHover(POLY_SHIELD_SQUARE, x0, y0, scale);

    // Stays at -1 unless a shield is held, and layers that pass layerVisible() are not negative,
    // so without a shield no layer is shifted.
    int shieldLayer = -1;
    const int shieldID = getEquipmentIDInSlot(SLOT_SHIELD_HAND);
    if (isEquipmentId(shieldID) && equipment[shieldID].type == EQTYPE_SHIELD)
        shieldLayer = equipment[shieldID].layers[0];

    // The piece worn where the mouse is, and which of its layer sets shows there.
    const Equipment* hoveredPiece = nullptr;
    int hoveredSlot = -1;
    if (previewHoverPoly >= 0) {
        hoveredSlot = zoneSlot(previewHoverPoly);
        const int id = getEquipmentIDInSlot(hoveredSlot);
        if (id != EQUIPMENT_NONE && isEquipmentId(id)) hoveredPiece = &equipment[id];
    }

    const Animation2& a = atlas.gladiatorAnims[previewDir][previewAnimationID];
    const int frame = static_cast<int>(previewFrame);
    const ALLEGRO_COLOR white = al_map_rgba_f(1, 1, 1, 1);
    // Each layer drawn lies 0.01 above the one before, so the depth test keeps the draw order. A
    // lit layer is drawn at depth 1 to bring it to the front.
    float depth = 0.5f;
    for (int i = 0; i < a.drawOrderCount && i < MAX_LAYERS; i++) {
        const int layer = a.drawOrder[i];
        if (!layerVisible(layer, false)) continue;
        const AnimFrame2& f = a.frames[frame][layer];
        ALLEGRO_BITMAP* sheet = sheetOf(f);
        if (!f.loaded || !sheet) continue;
        float dx = x0 + (f.placeBox.x1 - f.anchorX - HALF_CELL) * scale;
        const float dy = y0 + (f.placeBox.y1 - f.anchorY - HALF_CELL) * scale;
        // The shield stands four pixels of the frame right of the hand, where its zone is, at any scale.
        if (layer == shieldLayer) dx += 4.0f * scale;

        bool lit = false;
        // Layer 2 keeps its colour and brightness even when the rest of the figure is dimmed, so
        // the team colour stays readable.
        if (layer == 2) {
            shaderManager.setSaturation(true);
            shaderManager.setMaxBrightness(1.0f);
            shaderManager.setDrawDepth(depth);
        } else if (previewHoverPoly >= 0) {
            // Limb pieces come in pairs: the left limb shows the first layer set and the right one
            // the alternative, so only the limb under the mouse lights up. Elsewhere a layer from
            // either set counts.
            if (hoveredPiece) {
                if (hoveredSlot == SLOT_LEFT_ARM || hoveredSlot == SLOT_LEFT_LEG)
                    lit = layerIn(hoveredPiece->layers, layer);
                else if (hoveredSlot == SLOT_RIGHT_ARM || hoveredSlot == SLOT_RIGHT_LEG)
                    lit = layerIn(hoveredPiece->altLayers, layer);
                else
                    lit = layerIn(hoveredPiece->layers, layer) || layerIn(hoveredPiece->altLayers, layer);
            }
            if (lit) {
                shaderManager.outlineOn(0.5f / al_get_bitmap_width(sheet), 0.5f / al_get_bitmap_height(sheet),
                                        wearOrange);
                shaderManager.setSaturation(true);
                shaderManager.setMaxBrightness(1.0f);
                shaderManager.setDrawDepth(1.0f);
            } else {
                // With the mouse on a zone, what does not belong to the piece there loses its
                // colour and is dimmed to a fifth.
                shaderManager.setSaturation(false);
                shaderManager.setMaxBrightness(0.2f);
                shaderManager.setDrawDepth(depth);
            }
        } else {
            shaderManager.setDrawDepth(depth);
        }
        al_draw_tinted_scaled_bitmap(sheet, layer == 2 ? teamColour : white, f.srcBox.x1, f.srcBox.y1,
                                     f.srcBox.w, f.srcBox.h, dx, dy, f.srcBox.w * scale, f.srcBox.h * scale,
                                     0);
        // Has to follow each lit layer, or the outline would spread to the layers drawn after it.
        if (lit) shaderManager.outlineOff();
        depth += 0.01f;
    }

    // The shader is shared, so the dimming and the depth test are taken back before the label and
    // later drawing.
    shaderManager.setSaturation(true);
    shaderManager.setMaxBrightness(1.0f);
    shaderManager.useDepth(false, false);

    if (fightingStyle >= 0 && fightingStyle < FIGHTING_STYLE_COUNT)
        util.drawOutlinedText(fightingStyleNames[fightingStyle], x0 + 17.0f * scale, y0 - 47.0f * scale,
                              ALLEGRO_ALIGN_CENTRE, labelGrey);
}

// Draws the small figure for the battle portraits and passes lions and bosses on to methods of
// their own, as their frames lie in other tables. For gladiators, wearFill colours each worn piece
// by the durability it has left. The caller sets previewAnimationID and previewFrame beforehand.
void Gladiator::drawPortraitBody(float ax, float ay, float scale, bool wearFill, bool thumbnail) {
    if (creatureType == CREATURE_LION) {
        // The lion's sprite sits further right in its cell than a man's, and higher in the portrait.
        drawLionPortraitBody(ax + 5.0f, thumbnail ? ay : ay - 10.0f, scale);
        return;
    }
    if (creatureType == CREATURE_BOSS) {
        drawBossPortraitBody(ax, ay, scale);
        return;
    }
    if (creatureType != CREATURE_GLADIATOR) return;
    if (!framesKnown(DIR_DOWN, previewAnimationID)) return;
    const Animation2& a = atlas.gladiatorAnims[DIR_DOWN][previewAnimationID];
    const int frame = static_cast<int>(previewFrame);
    // In the game's frame the layers go out in one held batch, let out only
    // where a layer's wear colour changes the shader's fill.
    const bool batch = frameShortcuts && shaderManager.ready && !al_is_bitmap_drawing_held();
    // Remembers which fill the shader has now, null standing for none, which is what the batch
    // starts with. Comparing pointers is enough because fill only ever points to one of the two
    // wear constants.
    const ALLEGRO_COLOR* fillSet = nullptr;
    if (batch) {
        shaderManager.setFill(0.0f);
        al_hold_bitmap_drawing(true);
    }
    for (int i = 0; i < a.drawOrderCount && i < MAX_LAYERS; i++) {
        const int layer = a.drawOrder[i];
        if (!layerVisible(layer, false)) continue;
        const AnimFrame2& f = a.frames[frame][layer];
        ALLEGRO_BITMAP* sheet = sheetOf(f);
        if (!f.loaded || !sheet) continue;
        const ALLEGRO_COLOR* fill = nullptr;
        const int instance = layerInstance[layer];
        if (wearFill && isEquipmentInstance(instance) && instance != noneInstance) {
            const int id = equipmentInstance[instance].equipmentID;
            const float maxDurability = isEquipmentId(id) ? equipment[id].durability : 0.0f;
            // Share of the full durability that is left. For a piece that starts at 100, 60 left
            // is drawn as it is, 40 is filled with wearRed and 10 with wearOrange.
            const float w =
                maxDurability > 0.0f ? equipmentInstance[instance].durability / maxDurability : 0.0f;
            if (w > 0.5f) {
                // worn lightly: drawn as it is
            } else if (w > 0.25f && w < 0.5f) {
                fill = &wearRed;
            } else {
                fill = &wearOrange;
            }
        }
        if (!batch) {
            shaderManager.setFill(0.0f);
            if (fill) {
                shaderManager.setFill(1.0f);
                shaderManager.setFillColour(*fill);
            }
        } else if (fill != fillSet) {
            // Held layers have not been drawn yet and would take on the new fill, so they are let
            // out before the shader changes and a new hold is started after it.
            al_hold_bitmap_drawing(false);
            shaderManager.setFill(fill ? 1.0f : 0.0f);
            if (fill) shaderManager.setFillColour(*fill);
            al_hold_bitmap_drawing(true);
            fillSet = fill;
        }
        al_draw_scaled_bitmap(sheet, f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h,
                              ax + (f.placeBox.x1 - f.anchorX - HALF_CELL) * scale,
                              ay + (f.placeBox.y1 - f.anchorY - HALF_CELL) * scale, f.srcBox.w * scale,
                              f.srcBox.h * scale, 0);
    }
    if (batch) al_hold_bitmap_drawing(false);
    // Leaves the shader without a fill, so that the last piece's wear colour does not run into the
    // drawing that follows.
    shaderManager.setFill(0.0f);
}

void Gladiator::drawLionPortraitBody(float ax, float ay, float scale) {
    // The lion's idle frame facing the viewer, its body and whatever is in its jaws, without the
    // shadow.
    constexpr int firstBodyLayer = 259, lastJawsLayer = 265;
    const Animation& a = atlas.lionAnims[DIR_DOWN][0];
    if (a.frameCount <= 0) return;
    // previewFrame is set with the gladiator animations in mind, so it is brought into the lion's
    // own frame count. The test for an empty animation above has to come first, as the upper limit
    // would be -1 otherwise.
    const int frame = std::clamp(static_cast<int>(previewFrame), 0, a.frameCount - 1);
    for (int layer = firstBodyLayer; layer <= lastJawsLayer; layer++) {
        if (!layerOn[layer]) continue;
        const AnimFrame& f = a.frames[frame][layer];
        if (!f.loaded || !f.bitmap) continue;
        // Lion frames each have a bitmap of their own instead of a region on a sheet, so the
        // source starts at 0, 0.
        al_draw_scaled_bitmap(f.bitmap, 0, 0, static_cast<float>(f.w), static_cast<float>(f.h),
                              ax + (f.box.x1 - f.anchorX - HALF_CELL) * scale,
                              ay + (f.box.y1 - f.anchorY - HALF_CELL) * scale, f.w * scale, f.h * scale, 0);
    }
}

void Gladiator::drawBossPortraitBody(float ax, float ay, float scale) {
    // The champion's own body layers of the frame shown, in the order its sprite stacks them,
    // without its shadow and net.
    constexpr int shadowLayer = 44, netLayerId = 45;
    // The boss table has its own number of animations, so an id chosen for gladiators is held
    // within it, and the frame below likewise.
    const int anim = std::clamp(previewAnimationID, 0, MAX_BOSS_ANIMATIONS - 1);
    const Animation2& a = atlas.bossAnims[DIR_DOWN][anim];
    if (a.frameCount <= 0) return;
    const int frame = std::clamp(static_cast<int>(previewFrame), 0, a.frameCount - 1);
    // Checks the range and layerOn itself, so both the direct call and the loop can pass it a
    // layer number untested.
    auto drawLayer = [&](int layer) {
        if (layer < 0 || layer >= MAX_LAYERS || !layerOn[layer]) return;
        const AnimFrame2& f = a.frames[frame][layer];
        ALLEGRO_BITMAP* sheet = sheetOf(f);
        if (!f.loaded || !sheet) return;
        al_draw_scaled_bitmap(sheet, f.srcBox.x1, f.srcBox.y1, f.srcBox.w, f.srcBox.h,
                              ax + (f.placeBox.x1 - f.anchorX - HALF_CELL) * scale,
                              ay + (f.placeBox.y1 - f.anchorY - HALF_CELL) * scale, f.srcBox.w * scale,
                              f.srcBox.h * scale, 0);
    };
    // Layer 0 goes underneath the rest wherever the draw order lists it, and the loop skips it so
    // that it is not drawn twice.
    drawLayer(0);
    for (int i = 0; i < a.drawOrderCount && i < MAX_LAYERS; i++) {
        const int layer = a.drawOrder[i];
        if (layer == 0 || layer == shadowLayer || layer == netLayerId) continue;
        drawLayer(layer);
    }
}

// Draws the fixed portrait in the corner with stamina, health and name. It overwrites
// previewAnimationID and previewFrame, which drawPreview() also reads, so an idle preview does not
// carry on through it.
void Gladiator::drawBattlePortrait(float scale) {
    if (!active || !setupDone || !inPlay) return;
    previewAnimationID = isPlayerCharacter ? ANIM_ATTACK_IDLE : ANIM_STAND;
    previewFrame = 0.0f;
    drawPortraitBackground(20.0f, 31.0f);
    drawPortraitBody(20.0f, 50.0f, scale, true);

    // Both bars are as many pixels long as the maximum they measure, so a stronger gladiator has
    // longer bars. A maxHP of 120 puts the right end at 160 and centres the text at 100.
    drawBar(40, 20, static_cast<int>(maxStamina) + 40, 25, barFill, barBackground, barOutline,
            ratio(stamina, maxStamina));
    drawBar(40, 5, static_cast<int>(maxHP) + 40, 15, ui.hpBarFill, ui.hpBarBackground, ui.hpBarOutline,
            ratio(HP, maxHP));
    const int hpRight = static_cast<int>(maxHP) + 40;
    util.drawOutlinedText(std::to_string(static_cast<int>(HP)) + "/" +
                              std::to_string(static_cast<int>(maxHP)),
                          static_cast<float>((hpRight - 40) / 2 + 40), 4.0f, ALLEGRO_ALIGN_CENTRE, labelGrey);
    util.drawOutlinedText(name, 40.0f, 30.0f, ALLEGRO_ALIGN_LEFT, labelGrey);
}

// The small version for a row of gladiators. Its health bar is 50 pixels wide whatever maxHP is,
// and the wear colours appear only on the local player's own gladiators.
void Gladiator::drawBattleThumbnail(int x0, int y0, float scale) {
    if (!active || !setupDone || !inPlay) return;
    previewAnimationID = isPlayerCharacter ? ANIM_ATTACK_IDLE : ANIM_STAND;
    previewFrame = 0.0f;
    const float ax = static_cast<float>(x0 - 30);
    drawPortraitBackground(ax, static_cast<float>(y0 - 20));
    drawPortraitBody(ax, static_cast<float>(y0), scale, owner == localPlayerID, true);
    drawBar(static_cast<int>(ax) - 25, y0 - 3, static_cast<int>(ax) + 25, y0 + 5, ui.hpBarFill,
            ui.hpBarBackground, ui.hpBarOutline, ratio(HP, maxHP));
    util.drawOutlinedText(std::to_string(static_cast<int>(HP)) + "/" +
                              std::to_string(static_cast<int>(maxHP)),
                          ax, static_cast<float>(y0 - 5), ALLEGRO_ALIGN_CENTRE, labelGrey);
    util.drawOutlinedText(name, ax, static_cast<float>(y0 + 5), ALLEGRO_ALIGN_CENTRE, labelGrey);
}

// Shows the name, task, marks and health of a highlighted gladiator, and below that a progress bar
// for healing or training, which appears without highlighting too.
void Gladiator::drawStatusLabel() {
    const float sx = x - camera.x, sy = y - camera.y;
    if (highlighted) {
        // Indexed by the task number, so the order has to follow the task values; the empty places
        // belong to tasks that are worded elsewhere or not at all. The range test before its use
        // keeps the index inside the table.
        static const char* const taskText[] = {"",
                                               "",
                                               "",
                                               "Strength Training",
                                               "Agility Training",
                                               "Weapon Training",
                                               "Defense Training",
                                               "Resting",
                                               "Meditating"};
        std::string label = name;
        // Healing is asked first, so it decides the label when a training task is set as well. The
        // branch after it also resets currentTraining, which means that drawing this label can
        // change the gladiator's state.
        if (currentHealing == TASK_HEALING || currentHealing == TASK_HEALING_FAST) {
            label = "Healing " + name;
        } else if (currentTraining == TASK_HEALING || currentTraining == TASK_HEALING_FAST) {
            label = "Being Healed";
            std::cout << name << " TRAINING BUG: currentTraining=" << currentTraining
                      << " and currentHealing=" << currentHealing
                      << " - setting currentTraining = TASK_NONE\n";
            currentTraining = TASK_NONE;
        } else if (currentTraining > TASK_HEALING_FAST && currentTraining <= TASK_MEDITATING) {
            label = name + " is " + taskText[currentTraining];
        }
        util.drawOutlinedText(label, sx, sy - 70.0f, ALLEGRO_ALIGN_CENTRE, labelGrey);

        const bool privateRoom = ludus.privateRoomGladiatorID == myID;
        // The width of the row of marks at 9 pixels each, needed to centre it. It starts at 18 for
        // laurels and patron, loses 9 for each that is missing and gains 9 for a private room:
        // laurels and a private room without a patron give 18.
        const int w = 18 - 9 * ((laurelCount <= 0 ? 1 : 0) + (patron < 0 ? 1 : 0)) + (privateRoom ? 9 : 0);
        int ix = static_cast<int>(x - static_cast<float>(w / 2) - camera.x);
        const int iy = static_cast<int>(sy - 55.0f);
        if (laurelCount > 0) {
            // The laurels are stacked upwards, 4 pixels apart, so however many there are they take
            // up a single place in the row.
            for (int i = 0; i < laurelCount; i++)
                ui.drawElementAt(UISPR_CHEVRON, ix, iy - 4 * i, 1.0f);
            ix += 9;
        }
        if (patron >= 0) {
            ui.drawElementAt(UISPR_PATRON, ix, iy, 1.0f);
            ix += 9;
        }
        if (privateRoom) ui.drawElementAt(UISPR_PRIVATE_ROOM, ix, iy, 1.0f);
        drawHPBar();
    }
    // Healing takes precedence over training here as well, and resting shows no bar. A duration of
    // zero gives an empty bar through ratio().
    const bool healing = currentHealing == TASK_HEALING || currentHealing == TASK_HEALING_FAST;
    if (healing) {
        drawBar(static_cast<int>(sx - 8), static_cast<int>(sy), static_cast<int>(sx + 8),
                static_cast<int>(sy + 4), barFill, barBackground, barOutline,
                ratio(static_cast<float>(healingElapsed), healingDuration));
    } else if (currentTraining != TASK_NONE && currentTraining != TASK_RESTING) {
        drawProgressBar(static_cast<int>(sx - 8), static_cast<int>(sy), static_cast<int>(sx + 8),
                        static_cast<int>(sy + 4),
                        ratio(static_cast<float>(trainingElapsed), trainingDuration), 1.0f, barFill,
                        barBackground);
    }
}

void Gladiator::drawHPBar() {
    const int sx = static_cast<int>(x - camera.x), sy = static_cast<int>(y - camera.y);
    drawBar(sx - 8, sy + 5, sx + 8, sy + 9, ui.hpBarFill, ui.hpBarBackground, ui.hpBarOutline,
            ratio(HP, maxHP));
}

// Tests the mouse against the box that composeLayers() last built, edges included. Without a
// composed box, or once the gladiator is dying or dead, it cannot be hit.
bool Gladiator::isMouseOver() {
    if (!active || !setupDone || !inPlay) return false;
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD || !box.overlap) return false;
    const float mx = camera.x + inputManager.mouse.sceneX, my = camera.y + inputManager.mouse.sceneY;
    if (mx < box.fx1 || mx > box.fx2 || my < box.fy1 || my > box.fy2) return false;
    // Makes the next renderFrame() compose again even if the frame has not changed, which also
    // brings the box up to date while the mouse rests on the gladiator.
    forceRender = true;
    return true;
}
