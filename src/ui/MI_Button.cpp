/*
 * Draws a push button with its label, sprite, outlines and a line to its parent, and turns a click
 * into a payment. A click first checks the costs against the shared stats and days left, then
 * calls the button hook, then takes the costs and adds the gains. Drawing has two entries: draw
 * works inside a form and takes fade and scale from it, while drawStandalone works out geometry
 * and colours itself. Both go through the same private helpers, which read cx, cy, halfW and
 * halfH, so those must be set first. The cost strip is a separate call that relies on the same
 * geometry.
 */
#include "ui/MI_Button.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/DisplayManager.h"
#include "shell/Stats.h"
#include "audio/SoundManager.h"
#include "gfx/ShaderManager.h"
#include "ui/Form.h"
#include "ui/UI.h"
#include "ui/WidgetHooks.h"
#include "ui/WrappedText.h"

namespace {
constexpr int SPRITE_COIN = 4, SPRITE_WINE = 5, SPRITE_WATER = 6, SPRITE_FOOD = 7, SPRITE_TIME = 8;

// The wrapped-text routines take a straight colour and an alpha; the widget
// colours are premultiplied.
ALLEGRO_COLOR straight(ALLEGRO_COLOR c) {
    // Avoids dividing by zero for a fully transparent colour. Otherwise the alpha is divided out:
    // a premultiplied 0.4 at alpha 0.5 becomes a straight 0.8.
    if (c.a <= 0.0f) return al_map_rgba_f(0, 0, 0, 0);
    return al_map_rgba_f(c.r / c.a, c.g / c.a, c.b / c.a, 1);
}

bool cannotPay(int cost, int slot) {
    // A cost of zero or less never blocks, and a cost equal to the stock can be paid: 5 against
    // 5.0 passes, 6 does not.
    return cost > 0 && static_cast<float>(cost) > stats.slots[slot].value;
}
} // namespace

MI_Button::MI_Button(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
    clickable = true;
}

void MI_Button::click() {
    if (!clickable) return;
    if (checkCosts) {
        // Every cost is tested before anything is spent, so a refusal leaves all stocks as they
        // were and the hook is not called. Days count only when useDays is set.
        const bool refused = cannotPay(costCoin, STAT_RES_COIN) || cannotPay(costWine, STAT_RES_WINE) ||
                             cannotPay(costFood, STAT_RES_FOOD) || cannotPay(costWater, STAT_RES_WATER) ||
                             (useDays && costTime > 0 && costTime > *widgetHooks.daysLeft);
        if (refused) {
            soundManager.ui(SND_BUTTON_CLICK_DENIED);
            return;
        }
    }
    soundManager.ui(SND_BUTTON_CLICK);
    // The hook runs before payment, so its handler still sees the old stocks. The cost and gain
    // fields are read after it returns, so the handler must not destroy this button.
    widgetHooks.buttonClicked(key);
    // With checkCosts off, the click neither charges costs nor grants gains; the hook is its only
    // effect besides the sound.
    if (!checkCosts) return;
    if (costCoin > 0) stats.increment(-static_cast<float>(costCoin), STAT_RES_COIN, true);
    if (costWater > 0) stats.increment(-static_cast<float>(costWater), STAT_RES_WATER, true);
    if (costFood > 0) stats.increment(-static_cast<float>(costFood), STAT_RES_FOOD, true);
    if (costWine > 0) stats.increment(-static_cast<float>(costWine), STAT_RES_WINE, true);
    if (useDays && costTime > 0) *widgetHooks.daysLeft -= costTime;
    if (gainCoin > 0) stats.increment(static_cast<float>(gainCoin), STAT_RES_COIN, true);
    if (gainWater > 0) stats.increment(static_cast<float>(gainWater), STAT_RES_WATER, true);
    if (gainFood > 0) stats.increment(static_cast<float>(gainFood), STAT_RES_FOOD, true);
    if (gainWine > 0) stats.increment(static_cast<float>(gainWine), STAT_RES_WINE, true);
}

void MI_Button::drawSprite(float tint, float scale, bool clip) {
    if (uiSprite == -1) return;
    ShaderManager& sm = shaderManager;
    // Saturation is shared shader state, so it is set from enabled for this one sprite and put
    // back to true at the end; otherwise later drawing would inherit a disabled button's setting.
    sm.setSaturation(enabled);
    // Allegro takes a width and height here, not a second corner. The reset below opens clipping
    // to the whole target bitmap, so a narrower clip set by a caller does not survive this call.
    if (clip) al_set_clipping_rectangle(x1, y1, (x2 - x1) - 1, (y2 - y1) - 1);
    ui.drawElement(uiSprite, static_cast<int>(cx), static_cast<int>(cy), tint, true, true, false, scale, 0.0f,
                   -1);
    if (clip) al_reset_clipping_rectangle();
    sm.setSaturation(true);
}

void MI_Button::drawBackgroundFill() {
    al_draw_filled_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH,
                             (hover || focus) ? colHoverBackground : colBackground);
}

void MI_Button::drawTexts(float a) {
    const int bx1 = static_cast<int>(cx) - halfW + 3, bx2 = static_cast<int>(cx) + halfW - 3;
    const int top = static_cast<int>(cy) - halfH, bottom = static_cast<int>(cy) + halfH;
    // The bottom placement squeezes the label into a strip 12 pixels high; otherwise it gets the
    // full height less 3 pixels at each end.
    if (textAtBottom != 0)
        drawTextWrapped(bx1, bottom - 12, bx2, bottom, colText.a, displayManager.font, align, txt,
                        straight(colText));
    else
        drawTextWrapped(bx1, top + 3, bx2, bottom - 3, colText.a, displayManager.font, align, txt,
                        straight(colText));
    if (!subText.empty())
        drawTextWrapped(bx1, top + 1, bx2, bottom - 3, colText.a, displayManager.font, 2, subText,
                        straight(colText));
}

void MI_Button::drawOutlines(float a) {
    // This switches off more than the border: the researched look and the hover and focus outlines
    // go with it.
    if (!drawBorder) return;
    const float l = cx - halfW, t = cy - halfH, r = cx + halfW, b = cy + halfH;
    al_draw_rectangle(l, t, r, b, colBorder, 1);
    if (researched) {
        al_draw_rectangle(l - 1, t - 1, r + 1, b + 1, al_map_rgba_f(0.1f * a, 0.6f * a, 0.1f * a, 0.5f * a),
                          1);
        drawTextWrapped(static_cast<int>(l) + 3, static_cast<int>(t) + 3, static_cast<int>(r) - 3,
                        static_cast<int>(b) - 3, a, displayManager.font, align, txt,
                        al_map_rgba_f(0.6f, 0.6f, 0.6f, 1));
    } else {
        if (hover) al_draw_rectangle(l - 1, t - 1, r + 1, b + 1, colHoverOutline, 1);
        if (focus) al_draw_rectangle(l - 1, t - 1, r + 1, b + 1, colFocusOutline, 1);
    }
}

void MI_Button::drawParentLine(ALLEGRO_COLOR colour) {
    if (!parent) return;
    const MI_Button& p = *parent;
    // Centres more than 2 pixels apart in height count as different rows and get a vertical line,
    // placed midway between the two centres. Smaller differences count as the same row and get a
    // horizontal one.
    if (std::fabs(cy - p.cy) > 2.0f) {
        const float x = (cx + p.cx) / 2.0f;
        const bool parentAbove = p.cy < cy;
        // The line joins the facing edges. With this button at cy 100, the parent at 50 and both
        // halfH 10, it runs from 90 up to 60.
        const float from = parentAbove ? cy - halfH : cy + halfH;
        const float to = parentAbove ? p.cy + p.halfH : p.cy - p.halfH;
        al_draw_line(x, from, x, to, colour, 1);
    } else {
        const bool parentLeft = p.cx < cx;
        const float from = parentLeft ? cx - halfW : cx + halfW;
        const float to = parentLeft ? p.cx + p.halfW : p.cx - p.halfW;
        al_draw_line(from, cy, to, cy, colour, 1);
    }
}

void MI_Button::draw(Form* form) {
    MenuItem::draw(form);
    // The rest needs the form's alpha and frameScale, so without a form only the base drawing
    // happens.
    if (!form) return;
    const float a = form->alpha;
    // Cleared before the fill, so a researched button shows neither the hover background nor the
    // outlines, and the flags stay cleared afterwards.
    if (researched) focus = hover = false;
    if (drawBackground) drawBackgroundFill();
    drawSprite(a, spriteScale * form->frameScale, true);
    drawTexts(a);
    drawOutlines(a);
    // The colour is premultiplied, so each channel is 0.8 of the line's alpha. At full form alpha
    // that gives 0.4 and 0.5 when enabled, the same values drawStandalone uses.
    const float g = enabled ? 0.5f * a : 0.2f * a;
    drawParentLine(al_map_rgba_f(0.8f * g, 0.8f * g, 0.8f * g, g));
}

void MI_Button::drawStandalone() {
    // No form supplies geometry here, so it comes from the corners. These writes, like the colours
    // and drawBorder below, stay on the button after the call.
    halfW = (x2 - x1) / 2;
    halfH = (y2 - y1) / 2;
    cx = static_cast<float>(x1 + halfW);
    cy = static_cast<float>(y1 + halfH);
    drawBorder = true;
    hover = isMouseOver();
    colText = al_map_rgba_f(1, 1, 1, 1);
    colBorder = al_map_rgba_f(0.5f, 0.5f, 0.5f, 1);
    colBackground = al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.5f);
    colHoverBackground = al_map_rgba_f(0.3f, 0.3f, 0.3f, 0.5f);
    colHoverOutline = al_map_rgba_f(1, 0.54f, 0, 1);
    colFocusOutline = al_map_rgba_f(1, 0, 0, 1);
    if (researched) focus = hover = false;
    // The sprite goes under the half-transparent fill here, so the background tints it; draw
    // paints the fill first.
    drawSprite(1.0f, spriteScale, false);
    drawBackgroundFill();
    drawTexts(1.0f);
    drawOutlines(1.0f);
    drawParentLine(enabled ? al_map_rgba_f(0.4f, 0.4f, 0.4f, 0.5f)
                           : al_map_rgba_f(0.16f, 0.16f, 0.16f, 0.2f));
}

void MI_Button::drawCosts() {
    ALLEGRO_FONT* font = displayManager.font;
    if (!font) return;
    struct Entry {
        int value;
        int sprite;
        char sign;
        bool red;
    };
    // Sized for the nine add calls below. A tenth kind of entry needs this array, texts and
    // offsets enlarged together, as add does no bounds check.
    Entry entries[9];
    int count = 0;
    auto add = [&](int value, int sprite, char sign, bool red) {
        if (value > 0) entries[count++] = {value, sprite, sign, red};
    };
    add(costCoin, SPRITE_COIN, '-', cannotPay(costCoin, STAT_RES_COIN));
    // daysLeft is read even when costTime is 0, so the hook must point at a valid number before
    // costs are drawn.
    add(costTime, SPRITE_TIME, '-', *widgetHooks.daysLeft < costTime);
    add(costWine, SPRITE_WINE, '-', cannotPay(costWine, STAT_RES_WINE));
    add(costFood, SPRITE_FOOD, '-', cannotPay(costFood, STAT_RES_FOOD));
    add(costWater, SPRITE_WATER, '-', cannotPay(costWater, STAT_RES_WATER));
    add(gainCoin, SPRITE_COIN, '+', false);
    add(gainWine, SPRITE_WINE, '+', false);
    add(gainFood, SPRITE_FOOD, '+', false);
    add(gainWater, SPRITE_WATER, '+', false);
    if (count == 0) return;

    char texts[9][32];
    int offsets[9];
    int offset = 10;
    for (int i = 0; i < count; ++i) {
        const bool coinCost = i == 0 && entries[i].sign == '-' && entries[i].sprite == SPRITE_COIN;
        // The spaces in front leave room for the sprite and those behind separate the entries. A
        // coin cost in first place gets one space less.
        std::snprintf(texts[i], sizeof texts[i], "%s%c%d      ", coinCost ? " " : "  ", entries[i].sign,
                      entries[i].value);
        offsets[i] = offset;
        // Offsets add up from 10: two texts 40 pixels wide start at 10 and 50, and the final 90
        // becomes the panel's width.
        offset += al_get_text_width(font, texts[i]);
    }
    const float left = cx - halfW, top = cy - halfH;
    al_draw_filled_rectangle(left, top - 20, left + offset, top - 1, al_map_rgba(10, 10, 10, 215));
    al_draw_rectangle(left, top - 20, left + offset, top - 1,
                      enabled ? al_map_rgba(180, 180, 180, 120) : al_map_rgba(120, 120, 120, 50), 1);
    for (int i = 0; i < count; ++i) {
        ui.drawElement(entries[i].sprite, static_cast<int>(left) + offsets[i] - 2, static_cast<int>(top) - 11,
                       1.0f, true, true, false, 1.0f, 0.0f, -1);
        al_draw_text(font, entries[i].red ? al_map_rgb(255, 80, 80) : colText, left + offsets[i], top - 17, 0,
                     texts[i]);
    }
}
