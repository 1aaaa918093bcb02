#include <allegro5/allegro_font.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Player.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "online/IrcBot.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"
#include "ui/UiSpriteIds.h"

namespace {

constexpr int UISPR_TEAM_MARKER_PLAYER = 55;
constexpr int UISPR_TEAM_MARKER_ENEMY = 56;
constexpr int OWNER_BEASTS = 12;

int viewWidth() {
    return displayManager.gameW > 0 ? displayManager.gameW : 640;
}

int viewHeight() {
    return displayManager.gameH > 0 ? displayManager.gameH : 360;
}

bool living(const Gladiator& g) {
    return g.currentState != GLAD_DYING && g.currentState != GLAD_DEAD;
}

// A video bitmap of `kind`'s format, whatever was last asked for new bitmaps.
ALLEGRO_BITMAP* bitmapLike(ALLEGRO_BITMAP* kind, int w, int h) {
    const int flags = al_get_new_bitmap_flags(), format = al_get_new_bitmap_format();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    al_set_new_bitmap_format(al_get_bitmap_format(kind));
    ALLEGRO_BITMAP* made = al_create_bitmap(w, h);
    al_set_new_bitmap_flags(flags);
    al_set_new_bitmap_format(format);
    return made;
}

// A software renderer starts on a target's drawing only when it is handed the
// work. Handing over what is drawn so far before each long stretch of drawing
// (the particles are the longest) lets it paint that while the next is laid out.
void handOverDrawnSoFar() {
    if (frameShortcuts) glFlush();
}

} // namespace

void Battle::draw() {
    drawScene();
    drawOverlay();
}

void Battle::drawScene(bool vignetteToGrading) {
    vignetteInGrading = false;
    if (!setupDone) return;
    DisplayManager& dm = displayManager;
    if (!dm.b_battle) return;
    const float camX = camera.x, camY = camera.y;
    const bool inBattle = gameFlow.state == GS_BATTLE;

    if (al_get_target_bitmap() != dm.b_battle) al_set_target_bitmap(dm.b_battle);
    // Where the ground (or the near wall, drawn over all the floor holds) is opaque
    // over the whole layer, nothing of the clears shows: the ground is laid over
    // the last frame as it stands, each pixel's colour and depth written outright,
    // as it would have drawn them over the cleared layer.
    const bool groundCovers = frameShortcuts && groundCoversLayer(camX, camY);
    if (!groundCovers) al_clear_to_color(al_map_rgb(41, 27, 10));
    if (shaderManager.ready) al_use_shader(shaderManager.defaultShader);
    shaderManager.useDepth(true, !groundCovers);
    shaderManager.setDrawDepth(0.1f);

    if (groundCovers) {
        int op, src, dst;
        al_get_blender(&op, &src, &dst);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        glDepthFunc(GL_ALWAYS);
        al_draw_bitmap(background, -camX, -camY, 0);
        glDepthFunc(GL_GREATER);
        al_set_blender(op, src, dst);
    } else if (background) {
        al_draw_bitmap(background, -camX, -camY, 0);
    }
    passDone("clear, background");

    // The fighters and their markers in one held batch, each at its depth in its
    // vertices' z (the depth uniform stays 0): only a uniform the shader must see
    // (the chevron's fill, a highlight's outline) lets the batch out first.
    const bool batch = frameShortcuts && shaderManager.ready;
    float lastDepth = 0.1f;
    ALLEGRO_TRANSFORM view, at;
    auto atDepth = [&](float d) {
        lastDepth = d;
        if (!batch) {
            shaderManager.setDrawDepth(d);
            return;
        }
        al_copy_transform(&at, &view);
        al_translate_transform_3d(&at, 0.0f, 0.0f, d);
        al_use_transform(&at);
    };
    // Drawn on its own, outside the batch, at a depth given by the uniform.
    auto drawAlone = [&](float d, auto&& drawIt) {
        if (!batch) {
            atDepth(d);
            drawIt();
            return;
        }
        al_hold_bitmap_drawing(false);
        al_use_transform(&view);
        shaderManager.setDrawDepth(d);
        lastDepth = d;
        drawIt();
        shaderManager.setDrawDepth(0.0f);
        al_hold_bitmap_drawing(true);
    };
    if (batch) {
        al_copy_transform(&view, al_get_current_transform());
        shaderManager.setDrawDepth(0.0f);
        al_hold_bitmap_drawing(true);
    }
    for (int id : gladiatorIDs) {
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || !g->active || !g->inPlay) continue;
        const float depth = depthAt(g->y);
        atDepth(depth);
        if (id == controlledGladiatorID) {
            if (inBattle && !downcountRunning) {
                if (userState.useAimHelper && g->HP > 0.0f)
                    ui.drawElementAt(ui.cursorSprite, static_cast<int>(g->x - camX - 34.0f),
                                     static_cast<int>(g->y - camY - 19.0f), 1.0f);
                drawAlone(1.0f, [&] {
                    shaderManager.setFill(1.0f);
                    shaderManager.setFillColour(highlightColour);
                    ui.drawElementAt(UISPR_CHEVRON, static_cast<int>(g->x - camX - 3.0f),
                                     static_cast<int>(g->y - 55.0f - camY), 1.0f);
                    shaderManager.setFill(0.0f);
                });
                atDepth(depth);
            }
        } else if (userState.useTeamHelper) {
            const int marker = g->owner == localPlayerID ? UISPR_TEAM_MARKER_PLAYER : UISPR_TEAM_MARKER_ENEMY;
            ui.drawElementAt(marker, static_cast<int>(g->x - camX - 14.0f),
                             static_cast<int>(g->y - camY - 6.0f), 0.9f);
        }
        if (batch && g->highlighted) {
            drawAlone(depth + 0.001f, [&] { g->draw(); });
        } else {
            atDepth(depth + 0.001f);
            g->draw();
        }
    }
    if (batch) {
        al_hold_bitmap_drawing(false);
        al_use_transform(&view);
        shaderManager.setDrawDepth(lastDepth);
    }
    passDone("gladiators");
    handOverDrawnSoFar();

    itemDropManager.draw(depthNear, depthFar);
    for (Rope* r : ropeManager.ropes)
        if (r && r->active) r->draw(depthNear, depthFar);

    for (int i = 0; i < numScenery && i < MAX_BATTLE_SCENERY; ++i) {
        Scenery& s = scenery[i];
        if (s.inFront) continue;
        shaderManager.setDrawDepth(depthAt(s.y));
        s.draw();
    }

    passDone("drops, chains, props");
    handOverDrawnSoFar();
    if (inBattle) particleManager.draw(depthNear, depthFar);
    passDone("particles");
    handOverDrawnSoFar();

    if (foreground) {
        // The near wall stands in front of everything on the floor: it passes wherever it is opaque
        // and leaves depth 0 behind, so the seats beyond it (nearer still) draw over it after.
        shaderManager.depthAlwaysPasses();
        shaderManager.setDrawDepth(0.0f);
        if (frameShortcuts)
            al_draw_bitmap_region(foreground, 0, static_cast<float>(foregroundTop),
                                  static_cast<float>(al_get_bitmap_width(foreground)),
                                  static_cast<float>(foregroundRows), -camX, -camY + foregroundTop, 0);
        else
            al_draw_bitmap(foreground, -camX, -camY, 0);
    }
    passDone("foreground");

    shaderManager.useDepth(true, false);
    // Every seat at its own depth, all in one held batch from the one crowd sheet: a held batch
    // keeps each seat's transform in its vertices, so the seat's depth rides in their z, which
    // the vertex shader adds to the depth uniform (here 0).
    shaderManager.setDrawDepth(0.0f);
    {
        ALLEGRO_TRANSFORM view, seatView;
        al_copy_transform(&view, al_get_current_transform());
        al_hold_bitmap_drawing(true);
        for (int i = 0; i < numSpectators && i < MAX_SPECTATORS; ++i) {
            Spectator& seat = spectators[i];
            al_copy_transform(&seatView, &view);
            al_translate_transform_3d(&seatView, 0.0f, 0.0f, depthAt(seat.y));
            al_use_transform(&seatView);
            seat.draw();
        }
        al_hold_bitmap_drawing(false);
        al_use_transform(&view);
    }
    for (int i = 0; i < numScenery && i < MAX_BATTLE_SCENERY; ++i) {
        Scenery& s = scenery[i];
        if (!s.inFront) continue;
        shaderManager.setDrawDepth(depthAt(s.y));
        s.draw();
    }
    shaderManager.useDepth(false, false);
    passDone("seats, front props");

    if (userState.use_twitch_chat_for_cheering && !battleOver && bot.connected) drawCheeringPanel();

    if (dm.vig) {
        const float v = vignetteStrength;
        const ALLEGRO_COLOR tint = al_map_rgba_f(v, v, v, v);
        const int x1 = dm.vigClearX1, y1 = dm.vigClearY1, x2 = dm.vigClearX2, y2 = dm.vigClearY2;
        // Left to the grading, which reads the layer anyway: the pass over
        // most of the layer is saved. Only a layer graded as it stands, at
        // its own size, in one light.
        vignetteInGrading = vignetteToGrading && frameShortcuts && inBattle && !zoomEnabled &&
                            shaderManager.canGradeWithVignette(weatherManager.lightCycleFadeAmount) &&
                            updateVignetteDrawn(tint);
        if (!vignetteInGrading && frameShortcuts && x2 > x1 && y2 > y1) {
            // Around its clear middle only, in four bands that do not overlap.
            const int w = al_get_bitmap_width(dm.vig), h = al_get_bitmap_height(dm.vig);
            auto band = [&](int bx, int by, int bw, int bh) {
                if (bw > 0 && bh > 0)
                    al_draw_tinted_bitmap_region(dm.vig, tint, static_cast<float>(bx), static_cast<float>(by),
                                                 static_cast<float>(bw), static_cast<float>(bh),
                                                 static_cast<float>(bx), static_cast<float>(by), 0);
            };
            al_hold_bitmap_drawing(true);
            band(0, 0, w, y1);
            band(0, y2, w, h - y2);
            band(0, y1, x1, y2 - y1);
            band(x2, y1, w - x2, y2 - y1);
            al_hold_bitmap_drawing(false);
        } else if (!vignetteInGrading) {
            al_draw_tinted_bitmap(dm.vig, tint, 0, 0, 0);
        }
    }

    passDone("vignette");
    ropeManager.draw();
}

bool Battle::updateVignetteDrawn(const ALLEGRO_COLOR& tint) {
    DisplayManager& dm = displayManager;
    ShaderManager& sm = shaderManager;
    if (!dm.vig || !dm.b_battle || !sm.defaultProgramCurrent()) return false;
    const int w = al_get_bitmap_width(dm.b_battle), h = al_get_bitmap_height(dm.b_battle);
    if (!vignetteDrawn) {
        vignetteDrawn = bitmapLike(dm.b_battle, w, h);
        vignetteDrawnFrom = nullptr;
        if (!vignetteDrawn) return false;
    }
    // The grading reads it where it reads the layer: their textures must match.
    int lw = 0, lh = 0, vw = 0, vh = 0;
    al_get_opengl_texture_size(dm.b_battle, &lw, &lh);
    al_get_opengl_texture_size(vignetteDrawn, &vw, &vh);
    if (lw != vw || lh != vh || al_get_bitmap_width(vignetteDrawn) != w || al_get_bitmap_height(vignetteDrawn) != h)
        return false;
    const float* c = sm.currentFillColour;
    const float with[11] = {tint.r, tint.g, tint.b, tint.a, sm.currentDesaturate, sm.currentMaxBrightness,
                            sm.currentFill, c[0], c[1], c[2], c[3]};
    if (vignetteDrawnFrom == dm.vig && std::equal(with, with + 11, vignetteDrawnWith)) return true;

    // The vignette's pass, with the same program and settings, over a clear
    // bitmap and copied rather than blended: each pixel holds what the pass
    // would blend, and nothing where the program discards.
    ALLEGRO_BITMAP* layer = al_get_target_bitmap();
    al_set_target_bitmap(vignetteDrawn);
    al_use_shader(sm.defaultShader);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    int op, src, dst;
    al_get_blender(&op, &src, &dst);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_tinted_bitmap(dm.vig, tint, 0, 0, 0);
    al_set_blender(op, src, dst);
    al_set_target_bitmap(layer);
    vignetteDrawnFrom = dm.vig;
    std::copy(with, with + 11, vignetteDrawnWith);
    return true;
}

bool Battle::groundCoversLayer(float camX, float camY) const {
    DisplayManager& dm = displayManager;
    if (!background || !shaderManager.ready || !dm.b_battle) return false;
    // Each pixel shows the texel under its centre: the layer's last row reads a
    // covered row whenever top + groundCoverRows reaches the layer's height.
    const float left = -camX, top = -camY;
    return left <= 0.0f && top <= 0.0f &&
           left + static_cast<float>(al_get_bitmap_width(background)) >= static_cast<float>(al_get_bitmap_width(dm.b_battle)) &&
           top + static_cast<float>(groundCoverRows) >= static_cast<float>(al_get_bitmap_height(dm.b_battle));
}

void Battle::drawOverlay() {
    if (!setupDone) return;
    DisplayManager& dm = displayManager;
    if (!dm.b_battle) return;
    const bool inBattle = gameFlow.state == GS_BATTLE;
    if (downcountRunning && downcount_ui_id != -1 && dm.b_ui) {
        if (al_get_target_bitmap() != dm.b_ui) al_set_target_bitmap(dm.b_ui);
        ui.drawElement(downcount_ui_id, static_cast<int>(downcountTrack.x),
                       static_cast<int>(downcountTrack.y), downcountTrack.alpha, true, true, false,
                       downcountTrack.scale * 0.6f, downcountTrack.rotation, -1);
    }

    if (battleOver || !inBattle || !dm.b_ui) return;
    if (al_get_target_bitmap() != dm.b_ui) al_set_target_bitmap(dm.b_ui);
    drawPanel();
    passDone("panel");
}

// Everything the timer and the portraits show, as numbers, part by part: a
// part is drawn again only when its numbers change.
int Battle::panelKeyNow() {
    int n = 0;
    int parts = 0;
    auto put = [&](int v) {
        if (n < PANEL_KEY_MAX) panelKeyScratch[n] = v;
        ++n;
    };
    auto putFloat = [&](float f) {
        int v = 0;
        std::memcpy(&v, &f, sizeof v);
        put(v);
    };
    auto endPart = [&] {
        if (parts > 0 && parts <= PANEL_PARTS_MAX) panelPartsScratch[parts - 1].length = n - panelPartsScratch[parts - 1].start;
    };
    auto beginPart = [&](int kind, int id, int x, int y, int x1, int y1, int x2, int y2) {
        endPart();
        if (parts < PANEL_PARTS_MAX) panelPartsScratch[parts] = PanelPart{n, 0, kind, id, x, y, x1, y1, x2, y2};
        ++parts;
    };
    // Stamina shows on the steered fighter's portrait only.
    auto putFighter = [&](const Gladiator& g, bool steered) {
        put(g.myID);
        put(g.owner);
        put(g.isPlayerCharacter ? 1 : 0);
        put(g.creatureType);
        put(static_cast<int>(g.name.size()));
        putFloat(g.HP);
        putFloat(g.maxHP);
        putFloat(steered ? g.stamina : 0.0f);
        putFloat(steered ? g.maxStamina : 0.0f);
        for (int slot = 0; slot < MAX_SLOTS; ++slot) {
            const int instance = g.equipmentSlots[slot];
            put(instance);
            put(isEquipmentInstance(instance) ? equipmentInstance[instance].durability : 0);
        }
        for (int layer = 0; layer < MAX_LAYERS; layer += 32) {
            int bits = 0;
            for (int b = 0; b < 32 && layer + b < MAX_LAYERS; ++b)
                bits |= g.layerOn[layer + b] ? 1 << b : 0;
            put(bits);
        }
    };
    const int w = viewWidth(), h = viewHeight();
    ALLEGRO_FONT* font = displayManager.font;
    ALLEGRO_FONT* large = displayManager.font_large;
    // A change here draws the whole panel again.
    beginPart(PANEL_HEADER, -1, 0, 0, 0, 0, w, h);
    put(w);
    put(h);
    put(controlledGladiatorID);
    put(localPlayerID);
    put(font ? al_get_font_line_height(font) : 0);
    // The time, right-aligned 15 pixels from the edge: "mm:ss" in the large font.
    const std::int64_t now = gameFlow.battleTime;
    const int largeHeight = large ? al_get_font_line_height(large) : 0;
    beginPart(PANEL_TIMER, -1, 0, 0, w - 15 - 8 * std::max(largeHeight, 8) - 4, 76, w - 11, 84 + largeHeight);
    put(deadline > now && large ? static_cast<int>((deadline - now) / 1000) : -1);
    // A portrait's figure stands in a 128-pixel cell round its feet (a lion's a
    // little to the right); its texts and bars lie within that cell's width, or
    // to the right of the steered one.
    const int backHalf = static_cast<int>(std::ceil(ui.portraitBackgroundW * 0.3f)) + 2;
    const int backHigh = static_cast<int>(std::ceil(ui.portraitBackgroundH * 0.6f)) + 2;
    // The same walk as drawPortraits.
    Gladiator* controlled =
        isGladiatorId(controlledGladiatorID) ? gladiators[controlledGladiatorID] : nullptr;
    if (controlled && controlled->HP > 0.0f && controlled->active && controlled->setupDone && controlled->inPlay) {
        const Gladiator& g = *controlled;
        const int bars = static_cast<int>(std::max({g.maxHP, g.maxStamina, 0.0f})) + 42;
        const int name = 42 + (font ? al_get_text_width(font, g.name.c_str()) : 0);
        const int figure = 20 + 72 + backHalf;
        const int digits = 40 + (font ? al_get_text_width(font, "99999/99999") : 0);
        beginPart(PANEL_PORTRAIT, g.myID, 0, 0, 0, 0, std::max({bars, name, figure, digits}) + 2, PANEL_TOP_ROWS);
        putFighter(g, true);
    }
    auto thumbnail = [&](const Gladiator& g, int x, int y) {
        const int ax = x - 30;
        beginPart(PANEL_THUMBNAIL, g.myID, x, y, ax - 72 - backHalf, std::min(y - 72, y - 20 - backHalf),
                  ax + 72 + backHalf, std::max(y + 72, y - 20 + backHigh));
        put(x);
        put(y);
        putFighter(g, false);
    };
    int x = w;
    for (int id : gladiatorIDs) {
        if (x < (controlled ? 150 : 0)) break;
        if (id == controlledGladiatorID) continue;
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || !g->active || !g->inPlay || g->owner != localPlayerID || !living(*g)) continue;
        thumbnail(*g, x, 50);
        x -= 58;
    }
    x = w;
    for (int id : gladiatorIDs) {
        if (x < 10) break;
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || !g->active || !g->inPlay || g->owner == localPlayerID || g->owner == OWNER_BEASTS ||
            !living(*g))
            continue;
        thumbnail(*g, x, h - 20);
        x -= 58;
    }
    endPart();
    panelPartCountScratch = parts;
    return n;
}

void Battle::redrawPanelBox(int x1, int y1, int x2, int y2) {
    x1 = std::max(0, x1), y1 = std::max(0, y1);
    x2 = std::min(viewWidth(), x2), y2 = std::min(viewHeight(), y2);
    if (x2 <= x1 || y2 <= y1) return;
    ++panelBoxesRedrawn;
    al_set_clipping_rectangle(x1, y1, x2 - x1, y2 - y1);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    drawPanelParts(x1, y1, x2, y2);
    al_reset_clipping_rectangle();
}

void Battle::drawPanelParts(int x1, int y1, int x2, int y2) {
    // In the order the whole panel is drawn, so overlaps blend as they would.
    for (int i = 0; i < std::min(panelPartCountScratch, PANEL_PARTS_MAX); ++i) {
        const PanelPart& p = panelPartsScratch[i];
        if (p.x2 <= x1 || p.x1 >= x2 || p.y2 <= y1 || p.y1 >= y2) continue;
        Gladiator* g = isGladiatorId(p.gladiatorId) ? gladiators[p.gladiatorId] : nullptr;
        if (p.kind == PANEL_TIMER)
            drawTimeLeft();
        else if (p.kind == PANEL_PORTRAIT && g)
            g->drawBattlePortrait(1.0f);
        else if (p.kind == PANEL_THUMBNAIL && g)
            g->drawBattleThumbnail(p.x, p.y, 1.0f);
    }
}

int Battle::panelWidth() const {
    return viewWidth();
}

bool Battle::panelBoxWithin(int rowFrom, int rowTo, int& x1, int& y1, int& x2, int& y2) const {
    x1 = y1 = 1 << 20;
    x2 = y2 = -(1 << 20);
    forEachPanelBoxWithin(rowFrom, rowTo, [&](int px1, int py1, int px2, int py2) {
        x1 = std::min(x1, px1), y1 = std::min(y1, py1), x2 = std::max(x2, px2), y2 = std::max(y2, py2);
    });
    return x2 > x1 && y2 > y1;
}

void Battle::preparePanel() {
    panelPrepared = false;
    if (!frameShortcuts || !displayManager.b_ui || !setupDone || battleOver || gameFlow.state != GS_BATTLE) return;
    panelPreparedUsable = updatePanelCache();
    panelPrepared = true;
    passDone("panel brought up to date");
}

bool Battle::updatePanelCache() {
    DisplayManager& dm = displayManager;
    const int w = viewWidth(), h = viewHeight();
    if (!panelCache && dm.b_ui) {
        // Of the interface layer's own kind.
        panelCache = bitmapLike(dm.b_ui, w, h);
        panelKeyLength = -1;
    }
    if (!panelCache) return false;
    const int n = panelKeyNow();
    const int parts = panelPartCountScratch;
    // Parts past the table cannot be drawn again over the numbers one by one.
    if (parts > PANEL_PARTS_MAX && (hpBlinkerManager.anyTouches(0, 0, w, PANEL_TOP_ROWS) ||
                                    hpBlinkerManager.anyTouches(0, h - PANEL_BOTTOM_ROWS, w, h)))
        return false;
    // The same parts in the same places: only those whose numbers changed are drawn again.
    bool whole = n > PANEL_KEY_MAX || n != panelKeyLength || parts > PANEL_PARTS_MAX || parts != panelPartCount;
    for (int i = 0; !whole && i < parts; ++i) {
        const PanelPart &was = panelParts[i], &is = panelPartsScratch[i];
        whole = was.start != is.start || was.length != is.length || was.kind != is.kind ||
                (is.kind == PANEL_HEADER &&
                 std::memcmp(panelKey + is.start, panelKeyScratch + is.start, sizeof(int) * is.length) != 0);
    }
    panelBoxesRedrawn = whole ? -1 : 0;
    const bool changed = whole || std::memcmp(panelKey, panelKeyScratch, sizeof(int) * static_cast<std::size_t>(n)) != 0;
    if (!changed) return true;
    // Drawn over a clear layer as it would be over the interface layer's clear
    // ground, with the program set as the frame sets it for that layer.
    al_set_target_bitmap(panelCache);
    if (shaderManager.ready) al_use_shader(shaderManager.defaultShader);
    shaderManager.setSaturation(true);
    shaderManager.setMaxBrightness(1.0f);
    if (whole) {
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        drawTimeLeft();
        drawPortraits();
    } else {
        // Each changed part's box, old and new, with its changed neighbours merged in.
        int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
        bool open = false;
        for (int i = 0; i < parts; ++i) {
            const PanelPart &was = panelParts[i], &is = panelPartsScratch[i];
            if (std::memcmp(panelKey + is.start, panelKeyScratch + is.start, sizeof(int) * is.length) == 0) continue;
            const int x1 = std::min(was.x1, is.x1), y1 = std::min(was.y1, is.y1);
            const int x2 = std::max(was.x2, is.x2), y2 = std::max(was.y2, is.y2);
            if (open && x1 < bx2 && x2 > bx1 && y1 < by2 && y2 > by1) {
                bx1 = std::min(bx1, x1), by1 = std::min(by1, y1), bx2 = std::max(bx2, x2), by2 = std::max(by2, y2);
                continue;
            }
            if (open) redrawPanelBox(bx1, by1, bx2, by2);
            bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
            open = true;
        }
        if (open) redrawPanelBox(bx1, by1, bx2, by2);
    }
    if (n <= PANEL_KEY_MAX && parts <= PANEL_PARTS_MAX) {
        std::memcpy(panelKey, panelKeyScratch, sizeof(int) * static_cast<std::size_t>(n));
        std::copy(panelPartsScratch, panelPartsScratch + parts, panelParts);
        panelKeyLength = n;
        panelPartCount = parts;
    } else {
        panelKeyLength = -1;
    }
    return true;
}

void Battle::drawPanel() {
    DisplayManager& dm = displayManager;
    const int h = viewHeight();
    const bool prepared = panelPrepared;
    panelPrepared = false;
    panelFromCache = frameShortcuts && panelOverBareLayer && (prepared ? panelPreparedUsable : updatePanelCache());
    if (!panelFromCache) {
        if (al_get_target_bitmap() != dm.b_ui) al_set_target_bitmap(dm.b_ui);
        drawTimeLeft();
        drawPortraits();
        return;
    }
    if (al_get_target_bitmap() != dm.b_ui) al_set_target_bitmap(dm.b_ui);
    // Only where the panel's parts lie in its two bands: the timer, the portrait
    // and our row above, theirs below.
    for (const auto& [from, to] : {std::pair{0, PANEL_TOP_ROWS}, std::pair{h - PANEL_BOTTOM_ROWS, h}}) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (panelBoxWithin(from, to, x1, y1, x2, y2))
            al_draw_bitmap_region(panelCache, static_cast<float>(x1), static_cast<float>(y1),
                                  static_cast<float>(x2 - x1), static_cast<float>(y2 - y1), static_cast<float>(x1),
                                  static_cast<float>(y1), 0);
    }
    // The kept panel is exact only over a clear layer: where hit numbers lie
    // under a band, one box round all of them is drawn again as the whole frame
    // draws it, the numbers first and the panel's parts over them, so each part
    // is drawn again once at most however many numbers crowd over it.
    if (!hpBlinkerManager.anyActive) return;
    struct Box {
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
        void grow(int ax1, int ay1, int ax2, int ay2) {
            x1 = std::min(x1, ax1), y1 = std::min(y1, ay1), x2 = std::max(x2, ax2), y2 = std::max(y2, ay2);
        }
    } top, bottom;
    for (const HPBlinker& b : hpBlinkerManager.blinkers) {
        if (!b.active) continue;
        int x1, y1, x2, y2;
        b.stripBox(x1, y1, x2, y2);
        if (y1 < PANEL_TOP_ROWS) top.grow(x1, y1, x2, std::min(y2, static_cast<int>(PANEL_TOP_ROWS)));
        if (y2 > h - PANEL_BOTTOM_ROWS) bottom.grow(x1, std::max(y1, h - PANEL_BOTTOM_ROWS), x2, y2);
    }
    redrawPanelOverNumbers(top.x1, top.y1, top.x2, top.y2);
    redrawPanelOverNumbers(bottom.x1, bottom.y1, bottom.x2, bottom.y2);
}

void Battle::redrawPanelOverNumbers(int x1, int y1, int x2, int y2) {
    x1 = std::max(0, x1), y1 = std::max(0, y1);
    x2 = std::min(viewWidth(), x2), y2 = std::min(viewHeight(), y2);
    if (x2 <= x1 || y2 <= y1) return;
    al_set_clipping_rectangle(x1, y1, x2 - x1, y2 - y1);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    hpBlinkerManager.draw();
    drawPanelParts(x1, y1, x2, y2);
    al_reset_clipping_rectangle();
}

std::string timeLeftText(std::int64_t msLeft) {
    const std::int64_t r = msLeft / 1000;
    const std::int64_t m = r / 60, s = r % 60;
    return std::to_string(m) + (s <= 9 ? ":0" : ":") + std::to_string(s);
}

void Battle::drawTimeLeft() {
    const std::int64_t now = gameFlow.battleTime;
    if (deadline <= now || !displayManager.font_large) return;
    util.drawOutlinedTextFont(displayManager.font_large, timeLeftText(deadline - now),
                              static_cast<float>(viewWidth() - 15), 80.0f, ALLEGRO_ALIGN_RIGHT,
                              al_map_rgb(255, 255, 255));
}

void Battle::drawPortraits() {
    Gladiator* controlled =
        isGladiatorId(controlledGladiatorID) ? gladiators[controlledGladiatorID] : nullptr;
    const bool hasControlled = controlled && controlled->HP > 0.0f;
    if (hasControlled) controlled->drawBattlePortrait(1.0f);

    int x = viewWidth();
    for (int id : gladiatorIDs) {
        if (x < (controlled ? 150 : 0)) break;
        if (id == controlledGladiatorID) continue;
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || !g->active || !g->inPlay || g->owner != localPlayerID || !living(*g)) continue;
        g->drawBattleThumbnail(x, 50, 1.0f);
        x -= 58;
    }
    x = viewWidth();
    for (int id : gladiatorIDs) {
        if (x < 10) break;
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || !g->active || !g->inPlay || g->owner == localPlayerID || g->owner == OWNER_BEASTS ||
            !living(*g))
            continue;
        g->drawBattleThumbnail(x, viewHeight() - 20, 1.0f);
        x -= 58;
    }
}

void Battle::drawCheeringPanel() {
    al_draw_filled_rectangle(3, 198, 63, 252, al_map_rgba(113, 82, 229, 220));
    ALLEGRO_FONT* f = displayManager.font;
    if (f) {
        const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
        const int reward = std::max(0, rewards[REWARD_COIN] - cheerBoo + cheerYa);
        al_draw_text(f, white, 3, 200, 0, ("        !ya:     " + std::to_string(cheerYa)).c_str());
        al_draw_text(f, white, 3, 210, 0, ("      !boo:     " + std::to_string(cheerBoo)).c_str());
        al_draw_text(f, white, 3, 220, 0, (" Reward:     " + std::to_string(reward)).c_str());
        al_draw_text(f, white, 3, 230, 0, "       !velmor");
        al_draw_text(f, white, 3, 240, 0, "    !soundtrack");
    }
    if (ui.sprites[UISPR_COIN].frames[0].bitmap)
        for (int y : {201, 211, 221})
            ui.drawElement(UISPR_COIN, 33, y, 1.0f, false, false, false, 1.0f, 0.0f, 0);
}
