/*
 * Runs the interface around a stack of open forms: showForm pushes a form, the newest one alone
 * receives input, and all of them are drawn from oldest to newest. update moves fades, widgets and
 * the tooltip along and takes a form off the stack when its fade out has ended. setup must succeed
 * first, since update and draw return at once until setupDone is set. The rest draws sprites from
 * the table that loadAtlas fills, and the bars and window frames used by other parts of the
 * interface.
 */
#include "ui/UI.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>

#include "core/SuperClock.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/MenuScreen.h"
#include "shell/Resources.h"
#include "gfx/Atlas.h"
#include "gfx/AtlasCallbacks.h"
#include "platform/MessageBox.h"
#include "ui/UIKey.h"
#include "ui/WrappedText.h"

UI ui;

// The interface sprites are filed into this object's table while the
// interface sheet loads.
void UI::loadAtlas() {
    // The table must be set before the load starts, because the sprites are filed while it runs.
    uiSpriteTable = sprites;
    atlas.loadAtlas_cb(atlas_callback_ui, SHEET_UI, "./ui/ui");
}

bool UI::setup() {
    colourWhite = al_map_rgba_f(1, 1, 1, 1);
    colourGreen = al_map_rgba_f(0.17f, 0.78f, 0.17f, 1);
    colourRed = al_map_rgba_f(0.5f, 0.15f, 0.15f, 1);
    colourRedShade = al_map_rgba_f(0.6f, 0.1f, 0.1f, 0.9f);
    colourGreenShade = al_map_rgba_f(0.1f, 0.6f, 0.1f, 0.9f);
    colourShadow = al_map_rgba_f(0, 0, 0, 0.9f);
    colourGlow = al_map_rgba_f(236 / 255.0f, 148 / 255.0f, 23 / 255.0f, 0.1f);
    hpBarFill = al_map_rgba_f(0.7f, 0.1f, 0.1f, 1);
    hpBarBackground = al_map_rgba_f(44 / 255.0f, 44 / 255.0f, 44 / 255.0f, 1);
    hpBarOutline = al_map_rgba_f(0.9f, 0.9f, 0.9f, 1);

    // Linear filtering is added to the current flags for the atlas, whose sprites are drawn at
    // varying scales.
    al_set_new_bitmap_flags(al_get_new_bitmap_flags() | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    loadAtlas();

    // This replaces the flags instead of adding to them, so the two images below are loaded
    // without the linear filters.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    changeDir(UIPath);
    b_window_bg = al_load_bitmap("window_bg.png");
    if (!b_window_bg) {
        showErrorBox(displayManager.display, "Error", "Error", "Failed to load b_window_bg. image!");
        return false;
    }
    b_logo = al_load_bitmap("logo.png");
    if (!b_logo) {
        showErrorBox(displayManager.display, "Error", "Error", "Failed to load b_logo. image!");
        return false;
    }
    // The plate itself is made once the first frame shows (or on first use): the menu draws none.
    portraitBackgroundW = portraitBackgroundH = PORTRAIT_PLATE;
    // Set last: a failed image load returns false and leaves update and draw inactive.
    setupDone = true;
    return true;
}

// The plate behind a battle portrait: a dark disc with a lighter rim.
void UI::makePortraitBackground() {
    // A repeated call replaces the old plate instead of leaking it.
    if (portraitBackground) al_destroy_bitmap(portraitBackground);
    portraitBackgroundW = portraitBackgroundH = PORTRAIT_PLATE;
    portraitBackground = al_create_bitmap(portraitBackgroundW, portraitBackgroundH);
    if (!portraitBackground) return;
    // Drawing into the plate changes Allegro's current target, so the caller's target is kept and
    // put back at the end.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(portraitBackground);
    // A new bitmap's contents are undefined; clearing it leaves the corners outside the disc
    // transparent.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // For the 80-pixel plate r is 40: the disc has radius 39, and the rim, 2 thick around radius
    // 38, covers 37 to 39 and so ends at the disc's edge.
    const float r = static_cast<float>(portraitBackgroundW) / 2.0f;
    al_draw_filled_circle(r, r, r - 1, al_map_rgba_f(0.12f, 0.1f, 0.08f, 0.85f));
    al_draw_circle(r, r, r - 2, al_map_rgba_f(0.45f, 0.38f, 0.25f, 0.9f), 2);
    if (previous) al_set_target_bitmap(previous);
}

void UI::cleanup() {
    if (!setupDone) return;
    for (Form& f : forms)
        if (f.exists) f.cleanup();
    std::cout << "infoBox.cleanup()\n";
    std::cout << " eventBox.cleanup();\n";
    std::cout << "al_destroy_bitmap(b_window_bg);\n";
    if (b_window_bg) al_destroy_bitmap(b_window_bg);
    b_window_bg = nullptr;
    std::cout << "al_destroy_bitmap(b_logo);\n";
    if (b_logo) al_destroy_bitmap(b_logo);
    b_logo = nullptr;
    if (portraitBackground) al_destroy_bitmap(portraitBackground);
    portraitBackground = nullptr;
    // The sheet's bitmap is held by the atlas but released here; clearing the pointer there keeps
    // it from being destroyed twice.
    if (atlas.sheets[SHEET_UI].bmp) {
        al_destroy_bitmap(atlas.sheets[SHEET_UI].bmp);
        atlas.sheets[SHEET_UI].bmp = nullptr;
    }
    std::cout << "done.\n";
    // The stack only points into the forms array, so clearing it frees no form.
    formStack.clear();
    setupDone = false;
}

void UI::showForm(int state) {
    // The state is also the index into forms, so it is checked for range before the lookup.
    if (state < 0 || state >= MAX_GAME_STATES || !forms[state].exists) return;
    forms[state].show();
    formStack.push_back(&forms[state]);
    // The hover that raised a tooltip belongs to the form now covered.
    tooltip.hide();
}

void UI::hideForm(int state) {
    if (state < 0 || state >= MAX_GAME_STATES || !forms[state].exists) return;
    // The form stays on the stack, and so keeps being drawn, while it fades; update removes it
    // afterwards.
    forms[state].hide();
}

void UI::mouseAxes(ALLEGRO_EVENT ev) {
    // Only the newest form hears the pointer, which makes it modal over those beneath. The three
    // handlers below follow the same rule.
    if (!formStack.empty()) formStack.back()->mouseAxes(ev);
}

void UI::mouseUp(ALLEGRO_EVENT ev) {
    if (!formStack.empty()) formStack.back()->mouseUp(ev);
}

void UI::keyDown(ALLEGRO_EVENT ev) {
    if (!formStack.empty()) formStack.back()->keyDown(ev);
}

void UI::click() {
    if (!formStack.empty()) formStack.back()->click();
}

void UI::update() {
    if (!setupDone) return;
    for (Form& f : forms) {
        if (!f.exists) continue;
        // Kept from before the update so that the end of a fade can be seen as a change from
        // fading to not fading.
        const bool wasFadingOut = f.fadingOut;
        // The qualified name calls InfoBox's own update without virtual dispatch; the form's
        // widgets are then updated by the loop below, whether or not the form is showing.
        f.InfoBox::update();
        for (MenuItem* m : f.items)
            m->update();
        // A fade out that was cancelled by showing the form again leaves it visible, and it then
        // stays on the stack.
        if (wasFadingOut && !f.fadingOut && !f.visible) f.removeFromStack = true;
        if (f.removeFromStack) {
            f.removeFromStack = false;
            // The loop walks the forms array, not the stack, so removing here does not disturb it.
            // remove takes out every entry for this form, also when it was shown twice.
            formStack.remove(&f);
        }
    }
    infoBox.update();
    eventBox.update();

    // Decided afresh at each update. Once the delay is over, a pointer that has left the widget
    // drops the item, and it takes a new restart to bring the tooltip back.
    tooltip.visible = false;
    if (static_cast<std::int64_t>(gameFlow.gameTime) > tooltip.showAt && tooltip.item) {
        if (tooltip.item->visible && tooltip.item->isMouseOver())
            tooltip.visible = true;
        else
            tooltip.item = nullptr;
    }
}

void UI::draw() {
    if (!setupDone) return;
    infoBox.draw();
    eventBox.draw();
    // Oldest first, so newer forms cover older ones; the tooltip, key prompt and notice follow and
    // lie over them all.
    for (Form* f : formStack) {
        f->draw();
        // A form on its way out still draws itself, but no longer brings the menu background or
        // logo with it.
        if (f->fadingOut) continue;
        if (f->state == GS_MAIN_MENU) {
            drawMenuBackground();
            drawMenuLogo();
        } else if (f->state == GS_LOAD_NEW_GAME) {
            drawMenuLogo();
        }
    }
    tooltip.draw();
    if (waitingForKey) {
        const float hx = static_cast<float>(displayManager.halfGameW),
                    hy = static_cast<float>(displayManager.halfGameH);
        al_draw_rectangle(hx - 50, hy - 50, hx + 50, hy + 50, al_map_rgba_f(0.4f, 0.4f, 0.4f, 1), 1);
        al_draw_filled_rectangle(hx - 50, hy - 50, hx + 50, hy + 50, al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.8f));
        if (displayManager.font)
            al_draw_text(displayManager.font, al_map_rgba_f(1, 1, 1, 1), hx, hy, ALLEGRO_ALIGN_CENTRE,
                         "Press a key...");
    }
    if (noticeShowing()) {
        const float hx = static_cast<float>(displayManager.halfGameW);
        const float y = static_cast<float>(displayManager.gameH) - 40.0f;
        ALLEGRO_FONT* font = displayManager.font;
        // Half the text's width plus a margin of 8: a text 120 wide gives a box 136 wide. Without
        // a font the box is 200 wide and empty.
        const float half = font ? al_get_text_width(font, noticeText.c_str()) / 2.0f + 8.0f : 100.0f;
        al_draw_filled_rectangle(hx - half, y - 4, hx + half, y + 14, al_map_rgba_f(0.1f, 0.02f, 0.02f, 0.9f));
        al_draw_rectangle(hx - half, y - 4, hx + half, y + 14, al_map_rgba_f(0.8f, 0.2f, 0.2f, 1), 1);
        if (font)
            al_draw_text(font, al_map_rgba_f(1, 0.85f, 0.85f, 1), hx, y, ALLEGRO_ALIGN_CENTRE, noticeText.c_str());
    }
}

// A notice is timed on the clock since launch, not on the game's time: ending
// a game sets that back to 0, and a notice shown just after (a new game that
// failed to load) would end before it was ever seen.
bool UI::noticeShowing() const {
    return !noticeText.empty() && static_cast<std::int64_t>(gameClock.getElapsed()) < noticeUntil;
}

void UI::showNotice(const std::string& text, int ms) {
    // There is one notice at a time, so a new one replaces the text and the end time of the last.
    noticeText = text;
    noticeUntil = static_cast<std::int64_t>(gameClock.getElapsed()) + ms;
}

// Tooltip.

void ToolTip::restart(MenuItem* m, int delayMs) {
    // Restarted at game time 1000 with a delay of 500, the tooltip can appear from 1501 on, as
    // update asks for a time later than showAt.
    showAt = static_cast<std::int64_t>(gameFlow.gameTime) + delayMs;
    item = m;
    visible = false;
}

void ToolTip::hide() {
    visible = false;
    item = nullptr;
}

const std::string* ToolTip::text() const {
    if (!item) return nullptr;
    // The result points into the widget's own string, so it must not be kept beyond the widget's
    // life.
    const std::string& t = item->enabled ? item->tooltipEnabled : item->tooltipDisabled;
    return t.empty() ? nullptr : &t;
}

void ToolTip::draw() {
    if (!visible || !item) return;
    const std::string* text = this->text();
    if (!text) return;
    ALLEGRO_FONT* font = displayManager.font;
    box = measureTextWrapped(font, *text);
    const int mx = static_cast<int>(inputManager.mouse.sceneX),
              my = static_cast<int>(inputManager.mouse.sceneY);
    // The measured box is moved below and to the right of the pointer. The right edge moves 3
    // further than the left, which makes room for the 2-pixel indent of the text.
    box.x1 += mx + 12;
    box.x2 += mx + 15;
    box.y1 += my + 12;
    box.y2 += my + 12;
    const int maxX = displayManager.gameW - 6, maxY = displayManager.gameH - 6;
    // The box is pushed back whole, keeping its size: on a screen 800 wide the limit is 794, so a
    // right edge at 810 moves both sides left by 16. The bottom edge is treated the same way.
    if (box.x2 > maxX) {
        const int d = box.x2 - maxX;
        box.x1 -= d;
        box.x2 -= d;
    }
    if (box.y2 > maxY) {
        const int d = box.y2 - maxY;
        box.y1 -= d;
        box.y2 -= d;
    }
    box.recalc();
    al_draw_filled_rectangle(box.x1, box.y1, box.x2, box.y2, al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.85f));
    al_draw_rectangle(box.x1, box.y1, box.x2, box.y2, al_map_rgba_f(1, 1, 1, 1), 1);
    drawTextWrappedLeft(box.x1 + 2, box.y1 + 1, box.x2, box.y2, 1.0f, font, *text, al_map_rgba_f(1, 1, 1, 1));
}

// Sprite, frame and bar drawing.

void UI::drawElement(int id, int x, int y, float tint, bool centreV, bool centreH, bool flip, float scale,
                     float angle, int frame) {
    if (id < 0 || id >= MAX_UI_ELEMENTS) return;
    AnimationSingleLayer& s = sprites[id];
    int f = 0;
    // A sprite with one frame stays on frame 0. The animation is advanced by drawing, so here it
    // moves on only when the element is drawn.
    if (s.frameCount > 1) {
        if (!s.ani.done) s.ani.update();
        f = static_cast<int>(s.currentFrame);
    }
    // A frame of 0 or more overrides the animation; -1 leaves the choice to it.
    if (frame >= 0) f = frame;
    if (f < 0) return;
    // The frame is checked against the table's size before the lookup, and one beyond it is
    // handled like a missing picture.
    ALLEGRO_BITMAP* bmp = f < MAX_FRAMES ? s.frames[f].bitmap : nullptr;
    if (!bmp) {
        // Drawn every frame: a missing picture is reported once, then skipped quietly.
        static bool reported[MAX_UI_ELEMENTS][MAX_FRAMES + 1] = {};
        // All frames beyond the table share the extra last column, so they are reported once per
        // element.
        bool& seen = reported[id][f < MAX_FRAMES ? f : MAX_FRAMES];
        if (!seen) std::cout << "ui element " << id << " frame:" << f << " doesnt exist. exiting.\n";
        seen = true;
        return;
    }
    const AnimFrame& fr = s.frames[f];
    // The tint scales all four channels alike, so with Allegro's default blending it acts as
    // opacity.
    const ALLEGRO_COLOR c = al_map_rgba_f(tint, tint, tint, tint);
    const int flags = flip ? ALLEGRO_FLIP_HORIZONTAL : 0;
    // A rotated sprite is placed with its bitmap's centre on x and y; the centring flags and the
    // offset within the cell are not used.
    if (angle != 0.0f) {
        al_draw_tinted_scaled_rotated_bitmap(bmp, c, al_get_bitmap_width(bmp) / 2.0f,
                                             al_get_bitmap_height(bmp) / 2.0f, static_cast<float>(x),
                                             static_cast<float>(y), scale, scale, angle, flags);
        return;
    }
    if (centreV) y = static_cast<int>(y - fr.halfH * scale);
    if (centreH) x = static_cast<int>(x - fr.halfW * scale);
    // The picture is placed at its box within a larger cell, and a flip mirrors that margin too.
    // In a cell 64 wide with the box from 10 to 40, the left offset is 10, or 24 when flipped.
    const float left = flip ? fr.cellW - static_cast<float>(fr.box.x2) : static_cast<float>(fr.box.x1);
    const float top = static_cast<float>(fr.box.y1);
    const int dx = static_cast<int>(x + left * scale);
    const int dy = static_cast<int>(y + top * scale);
    // The whole bitmap is stretched to the frame's recorded size, so a bitmap with other pixel
    // dimensions still covers the same area.
    al_draw_tinted_scaled_bitmap(bmp, c, 0, 0, al_get_bitmap_width(bmp), al_get_bitmap_height(bmp), dx, dy,
                                 fr.w * scale, fr.h * scale, flags);
}

void UI::drawElementAt(int id, int x, int y, float tint) {
    drawElement(id, x, y, tint, false, false, false, 1.0f, 0.0f, -1);
}

void UI::drawElementCentred(int id, int x, int y, float tint, bool centred) {
    drawElement(id, x, y, tint, centred, centred, false, 1.0f, 0.0f, -1);
}

void UI::drawElementAligned(int id, int x, int y, float tint, bool centreV, bool centreH) {
    drawElement(id, x, y, tint, centreV, centreH, false, 1.0f, 0.0f, -1);
}

void UI::drawElementScaled(int id, int x, int y, float tint, float scaleX, float scaleY) {
    if (id < 0 || id >= MAX_UI_ELEMENTS) return;
    // Uses frame 0 with no animation and no cell offset, so x and y are the corner of the picture
    // itself.
    const AnimFrame& fr = sprites[id].frames[0];
    if (!fr.bitmap) return;
    al_draw_tinted_scaled_bitmap(fr.bitmap, al_map_rgba_f(tint, tint, tint, tint), 0, 0,
                                 al_get_bitmap_width(fr.bitmap), al_get_bitmap_height(fr.bitmap), x, y,
                                 fr.w * scaleX, fr.h * scaleY, 0);
}

void UI::drawGauge(int x1, int y1, int x2, int y2, float ratio) {
    // The fill lies over a red background, so the unfilled share shows red.
    drawBar(x1, y1, x2, y2, colourGreen, colourRed, colourWhite, ratio);
}

void drawWindowFrame(int x1, int y1, int x2, int y2, float alpha) {
    // Selects the interface layer when there is one; otherwise the current target is drawn on.
    if (displayManager.b_ui) al_set_target_bitmap(displayManager.b_ui);
    if (ui.b_window_bg)
        al_draw_tinted_scaled_bitmap(ui.b_window_bg, al_map_rgba_f(1, 1, 1, alpha), 0, 0,
                                     al_get_bitmap_width(ui.b_window_bg),
                                     al_get_bitmap_height(ui.b_window_bg), x1, y1, x2 - x1, y2 - y1, 0);
    al_draw_rectangle(x1, y1, x2, y2, al_map_rgba_f(0, 0, 0, alpha), 1);
}

void drawBar(int x1, int y1, int x2, int y2, ALLEGRO_COLOR fill, ALLEGRO_COLOR background,
             ALLEGRO_COLOR outline, float ratio) {
    al_draw_filled_rectangle(x1, y1, x2, y2, background);
    // The ratio is not clamped, so callers must keep it from 0 to 1 or the fill leaves the bar.
    // From x1 = 10 to x2 = 110, a ratio of 0.25 fills up to 35.
    al_draw_filled_rectangle(x1, y1, x1 + (x2 - x1) * ratio, y2, fill);
    // The half pixel puts the 1-pixel outline on pixel centres, which keeps it sharp.
    al_draw_rectangle(x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, outline, 1);
}

void drawProgressBar(int x1, int y1, int x2, int y2, float ratio, float alpha, ALLEGRO_COLOR fill,
                     ALLEGRO_COLOR background) {
    // The alpha applies to the outline only; fill and background must come already multiplied by
    // it, as StatusWidget passes them.
    drawBar(x1, y1, x2, y2, fill, background, al_map_rgba_f(0.9f * alpha, 0.9f * alpha, 0.9f * alpha, alpha),
            ratio);
}
