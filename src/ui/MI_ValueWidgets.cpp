/*
 * Implements the form widgets that show or edit one value: label, check box, slider, number box,
 * text box, ratio bar and temperament bar. Their draw methods call MenuItem::draw first and then
 * paint from the centre and half-sizes, mostly through the small helpers below. Clicks, wheel
 * turns and drags change the widget's own value, and the check box, slider and number box report
 * it through widgetHooks with their key. The number box keeps its value and its text in step,
 * while the text box edits a UTF-8 buffer and copies it into txt.
 */
#include "ui/MI_ValueWidgets.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/WordLists.h"
#include "platform/Random.h"
#include "ui/Form.h"
#include "ui/UI.h"
#include "ui/UiSpriteIds.h"
#include "ui/WidgetHooks.h"
#include "ui/WrappedText.h"

namespace {

// The wrapped-text routines take a straight colour and an alpha; the widget
// colours are premultiplied.
ALLEGRO_COLOR straight(ALLEGRO_COLOR c) {
    // A colour with no alpha cannot be divided back, so it becomes plain transparent black.
    if (c.a <= 0.0f) return al_map_rgba_f(0, 0, 0, 0);
    return al_map_rgba_f(c.r / c.a, c.g / c.a, c.b / c.a, 1);
}

void drawWrapped(const MenuItem& m, int x1, int y1, int x2, int y2, const std::string& t, int align = -1) {
    const ALLEGRO_COLOR c = straight(m.colText);
    // A negative align picks the left-aligned routine, which takes no alignment argument.
    if (align < 0)
        drawTextWrappedLeft(x1, y1, x2, y2, m.colText.a, displayManager.font, t, c);
    else
        drawTextWrapped(x1, y1, x2, y2, m.colText.a, displayManager.font, align, t, c);
}

void drawHoverFocus(const MenuItem& m) {
    // One pixel outside the box, so the normal border stays visible. Focus is drawn after hover
    // and covers it when both are set.
    const float l = m.cx - m.halfW - 1, t = m.cy - m.halfH - 1, r = m.cx + m.halfW + 1,
                b = m.cy + m.halfH + 1;
    if (m.hover) al_draw_rectangle(l, t, r, b, m.colHoverOutline, 1);
    if (m.focus) al_draw_rectangle(l, t, r, b, m.colFocusOutline, 1);
}

void fillBox(const MenuItem& m, ALLEGRO_COLOR c) {
    al_draw_filled_rectangle(m.cx - m.halfW, m.cy - m.halfH, m.cx + m.halfW, m.cy + m.halfH, c);
}

void outlineBox(const MenuItem& m, ALLEGRO_COLOR c) {
    al_draw_rectangle(m.cx - m.halfW, m.cy - m.halfH, m.cx + m.halfW, m.cy + m.halfH, c, 1);
}

ALLEGRO_COLOR scaled(ALLEGRO_COLOR c, float a) {
    // Premultiplies by the fade: the channels are scaled by a, and the colour's own alpha is
    // replaced by a, so this suits opaque colours.
    return al_map_rgba_f(c.r * a, c.g * a, c.b * a, a);
}

void drawSprite(int id, float x, float y, float a) {
    ui.drawElement(id, static_cast<int>(x), static_cast<int>(y), a, false, false, false, 1.0f, 0.0f, -1);
}

bool isDigitKey(int keycode, int& digit) {
    // Works on key codes, not characters, so the digit row counts as digits even with shift held.
    // digit is left untouched when the result is false.
    if (keycode >= ALLEGRO_KEY_0 && keycode <= ALLEGRO_KEY_9) {
        digit = keycode - ALLEGRO_KEY_0;
        return true;
    }
    if (keycode >= ALLEGRO_KEY_PAD_0 && keycode <= ALLEGRO_KEY_PAD_9) {
        digit = keycode - ALLEGRO_KEY_PAD_0;
        return true;
    }
    return false;
}

bool isInertEditKey(int keycode) {
    return keycode == ALLEGRO_KEY_DELETE || keycode == ALLEGRO_KEY_HOME || keycode == ALLEGRO_KEY_END ||
           keycode == ALLEGRO_KEY_LEFT || keycode == ALLEGRO_KEY_RIGHT;
}

int wheelSteps(const ALLEGRO_EVENT& ev) {
    // The event is a union, so dz means something only for mouse axes events.
    if (ev.type != ALLEGRO_EVENT_MOUSE_AXES) return 0;
    return ev.mouse.dz;
}

} // namespace

bool isSyntheticHover(const ALLEGRO_EVENT& ev) {
    return ev.type == static_cast<unsigned>(ALLEGRO_GET_EVENT_TYPE('M', 'I', 'N', 'E'));
}

std::string formatNumber(float v) {
    std::ostringstream s;
    // The stream's default is six significant digits without trailing zeros: 2.50 prints as 2.5
    // and 1234567 as 1.23457e+06.
    s << v;
    return s.str();
}

float clampUnlessOpen(float value, float min, float max) {
    // Both limits at 0 mean no limits at all. With 0 and 10, -3 becomes 0 and 12 becomes 10;
    // should min exceed max, max wins because it is applied last.
    if (min == 0.0f && max == 0.0f) return value;
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

// Label

MI_Label::MI_Label(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
    intervalTween.startWithTarget(&rollInterval, 100.0f, 100.0f, 1, false);
    intervalTween.done = true;
}

void MI_Label::addRollOption(const std::string& option) {
    rollOptions.push_back(option);
    // A Fisher-Yates shuffle of the whole list on each addition: the last place swaps with a
    // random one at or before it, then the next to last, down to the second. The roll can then
    // step through in order and still look random.
    for (std::size_t i = rollOptions.size(); i > 1; --i)
        std::swap(rollOptions[i - 1], rollOptions[static_cast<std::size_t>(gameRand()) % i]);
    currentOption = 0;
    rollText = rollOptions.front();
}

void MI_Label::startRoll(int durationMs) {
    rolling = true;
    // A negative duration counts as 0, since converting it to unsigned would put the end far in
    // the future. The tween below gets at least 1 ms.
    rollEnd =
        static_cast<std::uint64_t>(gameFlow.gameTime) + static_cast<std::uint64_t>(std::max(durationMs, 0));
    // The gap between lines grows from 10 to 500 ms over the roll, so the text flickers quickly
    // and then slows before it settles.
    intervalTween.startWithTarget(&rollInterval, 10.0f, 500.0f,
                                  static_cast<std::uint32_t>(std::max(durationMs, 1)), false);
}

const std::string& MI_Label::shownText() const {
    // A roll without options has an empty rollText, so the real text shows instead.
    return rolling && !rollText.empty() ? rollText : txt;
}

void MI_Label::draw(Form* form) {
    // A hidden or disabled label does not advance its roll. The end is an absolute game time, so a
    // roll that ran out meanwhile settles on the first draw after it shows again.
    if (!enabled || !visible) return;
    MenuItem::draw(form);
    if (rolling) {
        intervalTween.update();
        const std::uint64_t now = gameFlow.gameTime;
        if (now > nextSwitch) {
            // Guards the remainder below against a division by zero when no options were added.
            if (!rollOptions.empty()) {
                currentOption = (currentOption + 1) % rollOptions.size();
                rollText = rollOptions[currentOption];
            }
            nextSwitch = now + static_cast<std::uint64_t>(rollInterval);
        }
        // Checked before the text is picked, so the final text appears in this same frame.
        if (now > rollEnd) {
            rollText = txt;
            rolling = false;
        }
    }
    const std::string& shown = shownText();
    const int l = static_cast<int>(cx) - halfW + 3, t = static_cast<int>(cy) - halfH + 3;
    const int r = static_cast<int>(cx) + halfW - 3, b = static_cast<int>(cy) + halfH - 3;
    // The icon routine takes no alignment, so align has no effect on a label with tokens.
    if (tokens)
        drawTextWithIcons(l, t, r, b, colText.a, displayManager.font, shown, straight(colText));
    else
        drawWrapped(*this, l, t, r, b, shown, align);
}

// Check box

MI_Checkbox::MI_Checkbox(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k, bool checked) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
    isChecked = checked;
    clickable = true;
}

void MI_Checkbox::draw(Form* form) {
    MenuItem::draw(form);
    // The text starts 10 pixels in to leave room for the box sprite at the left edge.
    drawWrapped(*this, static_cast<int>(cx) - halfW + 10, static_cast<int>(cy) - halfH + 3,
                static_cast<int>(cx) + halfW - 3, static_cast<int>(cy) + halfH - 3, txt);
    drawHoverFocus(*this);
    drawSprite(isChecked ? UISPR_CHECKBOX_CHECKED : UISPR_CHECKBOX_UNCHECKED, cx - halfW, cy - 4,
               form ? form->alpha : 1.0f);
}

void MI_Checkbox::click() {
    focus = false;
    // Flipped before the hook runs, so the handler receives the new state.
    isChecked = !isChecked;
    widgetHooks.checkboxChanged(key, isChecked);
}

// Slider

MI_HScroll::MI_HScroll(int nx1, int ny1, int nx2, int ny2, const std::string& text, float initial, int k) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
    value = initial;
    clickable = true;
}

void MI_HScroll::clamp() {
    value = clampUnlessOpen(value, min, max);
}

void MI_HScroll::draw(Form* form) {
    MenuItem::draw(form);
    drawWrapped(*this, static_cast<int>(cx) - halfW + 3, static_cast<int>(cy) - halfH + 3,
                static_cast<int>(cx) + halfW - 3, static_cast<int>(cy) + halfH - 3, txt);
    al_draw_line(cx, cy, cx + halfW, cy, colBorder, 1);
    drawHoverFocus(*this);
    if (!enabled) return;
    float r = 0.0f;
    // The two outer tests also catch min equal to max, so the division never sees a zero range.
    if (value <= min)
        r = 0.0f;
    else if (value >= max)
        r = 1.0f;
    else
        r = (value - min) / (max - min);
    // The track runs from cx to x2. With cx 100, x2 200 and a ratio of 0.25, the knob's left edge
    // lands at 122, the 3 pixels centring it on the value.
    drawSprite(UISPR_H_SLIDER_KNOB, (x2 - cx) * r + cx - 3, static_cast<int>(cy - 4),
               form ? form->alpha : 1.0f);
}

void MI_HScroll::click() {
    if (enabled) focus = true;
}

bool MI_HScroll::keyDown(ALLEGRO_EVENT ev) {
    // Claims plain keys for an enabled slider without changing the value.
    return enabled && ev.keyboard.unichar <= 128;
}

void MI_HScroll::dragTo() {
    const float mx = inputManager.mouse.sceneX;
    // The reverse of the knob placement, pinned to the limits outside the track. Halfway along a
    // range of 0 to 10 gives 5.
    if (mx < cx)
        value = min;
    else if (mx > x2)
        value = max;
    else
        value = min + (mx - cx) / (x2 - cx) * (max - min);
}

void MI_HScroll::mouseAxes(ALLEGRO_EVENT ev) {
    // The drag test further down does not look at the event type, so a synthetic hover let through
    // here would move the knob whenever the button is held.
    if (!enabled || isSyntheticHover(ev)) return;
    const int dz = wheelSteps(ev);
    if (dz != 0) {
        // One step per event, however large the wheel delta.
        value += dz > 0 ? step : -step;
        clamp();
        widgetHooks.valueChanged(key, value);
    }
    if (focus && inputManager.mouse.held[0]) {
        dragTo();
        clamp();
        widgetHooks.valueChanged(key, value);
    }
}

void MI_HScroll::mouseDown() {
    if (!enabled) return;
    // The value jumps to the mouse only if the slider already has focus, but it is clamped and
    // reported either way.
    if (focus && inputManager.mouse.held[0]) dragTo();
    clamp();
    widgetHooks.valueChanged(key, value);
}

// Number box

MI_NumberBox::MI_NumberBox(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k,
                           float initial) {
    // The text shown is made from the initial number; the text argument is not used.
    setup(nx1, ny1, nx2, ny2, formatNumber(initial));
    (void)text;
    key = k;
    value = initial;
    clickable = true;
}

void MI_NumberBox::refresh() {
    // Unlike clampUnlessOpen, limits of 0 and 0 pin the value to 0 here, and min wins if the
    // limits cross. Setting lastValue marks the value as already reported.
    value = std::max(min, std::min(max, value));
    txt = formatNumber(value);
    lastValue = value;
}

void MI_NumberBox::valueFromText() {
    // atof gives 0 for empty text, and refresh then tidies what was typed: 0 followed by 5 makes
    // 05, which is rewritten as 5.
    value = static_cast<float>(std::atof(txt.c_str()));
    refresh();
}

void MI_NumberBox::reportIfChanged() {
    // Compared before clamping, so a step past the limit still reports: 10000 plus 1 differs from
    // lastValue, is cut back to 10000 and sent.
    if (value != lastValue) {
        refresh();
        widgetHooks.valueChanged(key, value);
    }
    refresh();
}

void MI_NumberBox::draw(Form* form) {
    MenuItem::draw(form);
    fillBox(*this, hover || focus ? colHoverBackground : colBackground);
    drawWrapped(*this, static_cast<int>(cx) - halfW + 3, static_cast<int>(cy) - halfH + 3,
                static_cast<int>(cx) + halfW - 3, static_cast<int>(cy) + halfH - 3, txt);
    outlineBox(*this, colBorder);
    drawHoverFocus(*this);
    drawSprite(UISPR_NUMBOX_SCROLL, cx + halfW - 10, static_cast<int>(cy - 4), form ? form->alpha : 1.0f);
}

void MI_NumberBox::click() {
    std::cout << "MI_NumberBox::click()" << std::endl;
    focus = true;
    const MouseState& m = inputManager.mouse;
    // The last 13 pixels hold the arrows: above mid-height adds a step, below subtracts one. A
    // click elsewhere only takes focus.
    if (m.sceneX > x2 - 13) {
        if (m.sceneY < y1 + h / 2)
            value += static_cast<float>(step);
        else
            value -= static_cast<float>(step);
    }
    reportIfChanged();
}

void MI_NumberBox::mouseAxes(ALLEGRO_EVENT ev) {
    if (isSyntheticHover(ev)) return;
    const int dz = wheelSteps(ev);
    if (dz != 0) value += dz > 0 ? static_cast<float>(step) : -static_cast<float>(step);
    // Dragging moves ten steps per event, upwards to raise because screen y grows downwards. The
    // type check matters because dy is valid only in axes events.
    if (focus && inputManager.mouse.held[0] && ev.type == ALLEGRO_EVENT_MOUSE_AXES) {
        if (ev.mouse.dy < 0) value += 10.0f * step;
        if (ev.mouse.dy > 0) value -= 10.0f * step;
    }
    reportIfChanged();
}

bool MI_NumberBox::keyDown(ALLEGRO_EVENT ev) {
    if (ev.keyboard.unichar > 128) return false;
    std::cout << " MI_NumberBox::keyDown" << std::endl;
    const int code = ev.keyboard.keycode;
    if (code == ALLEGRO_KEY_BACKSPACE) {
        if (!txt.empty()) txt.pop_back();
        valueFromText();
    } else if (isInertEditKey(code)) {
    } else if (ev.keyboard.unichar >= 32) {
        int digit = 0;
        // Other printable keys add nothing but are still claimed, so they do not reach another
        // handler.
        if (isDigitKey(code, digit)) txt += static_cast<char>('0' + digit);
        valueFromText();
    }
    return true;
}

// Text box

MI_TextBox::MI_TextBox(int nx1, int ny1, int nx2, int ny2, const std::string& t, int k, int maxLen) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    maxLength = maxLen;
    // The buffer and maxLength must be set before replaceText, which empties the one and obeys the
    // other. The widget owns the buffer and frees it in the destructor.
    text = al_ustr_new("");
    replaceText(t);
    clickable = true;
}

MI_TextBox::~MI_TextBox() {
    if (text) al_ustr_free(text);
}

bool MI_TextBox::accepts(int c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    static const std::string extra = " !%'()+,-./:<=>?\\_";
    // The range test keeps the cast to char valid before the lookup in the short list of allowed
    // punctuation.
    return c > 0 && c < 128 && extra.find(static_cast<char>(c)) != std::string::npos;
}

void MI_TextBox::replaceText(const std::string& t) {
    al_ustr_truncate(text, 0);
    appendText(t);
}

void MI_TextBox::appendText(const std::string& t) {
    ALLEGRO_USTR_INFO info;
    // This only refers to the bytes of t without copying them. txt is assigned after the loop, so
    // passing txt itself works.
    const ALLEGRO_USTR* add = al_ref_cstr(&info, t.c_str());
    int pos = 0;
    int32_t c = 0;
    // A negative result means the end or an invalid UTF-8 sequence, and both stop the copy.
    // Characters are not passed through accepts, which filters typing only.
    while ((c = al_ustr_get_next(add, &pos)) >= 0) {
        if (static_cast<int>(al_ustr_length(text)) >= maxLength) break;
        al_ustr_append_chr(text, c);
    }
    txt = al_cstr(text);
}

void MI_TextBox::draw(Form* form) {
    MenuItem::draw(form);
    fillBox(*this, hover || focus ? colHoverBackground : colBackground);
    drawEditText(static_cast<int>(cx) - halfW + 3, static_cast<int>(cy) - halfH + 3,
                 static_cast<int>(cx) + halfW - 3, static_cast<int>(cy) + halfH - 3,
                 form ? form->alpha : 1.0f, displayManager.font, text, focus, straight(colText));
    outlineBox(*this, colBorder);
    drawHoverFocus(*this);
}

void MI_TextBox::click() {
    std::cout << "MI_TextBox::click()" << std::endl;
    focus = true;
}

bool MI_TextBox::keyDown(ALLEGRO_EVENT ev) {
    const int c = ev.keyboard.unichar;
    if (c > 128) return false;
    const int code = ev.keyboard.keycode;
    if (code == ALLEGRO_KEY_BACKSPACE) {
        const int len = static_cast<int>(al_ustr_length(text));
        // Length counts characters but removal wants a byte offset, so the last index is converted
        // first. A two-byte letter is then removed whole.
        if (len > 0) al_ustr_remove_chr(text, al_ustr_offset(text, len - 1));
    } else if (isInertEditKey(code)) {
    } else if (c >= 32 && static_cast<int>(al_ustr_length(text)) < maxLength && accepts(c)) {
        al_ustr_append_chr(text, c);
    }
    txt = al_cstr(text);
    return true;
}

// Current / maximum box

MI_HPBox::MI_HPBox(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
}

void MI_HPBox::draw(Form* form) {
    MenuItem::draw(form);
    const float a = form ? form->alpha : 1.0f;
    fillBox(*this, scaled(ui.colourRed, a));
    const std::string t = formatNumber(value) + "/" + formatNumber(max);
    if (displayManager.font)
        al_draw_text(displayManager.font, colText, cx, cy + halfH + 2, ALLEGRO_ALIGN_CENTRE, t.c_str());
    float r = 0.0f;
    // As in the slider, equal limits never reach the division. At 50 between 0 and 100 the green
    // ends at the centre.
    if (min >= value)
        r = 0.0f;
    else if (value >= max)
        r = 1.0f;
    else
        r = (value - min) / (max - min);
    al_draw_filled_rectangle(cx - halfW, cy - halfH, cx - halfW + 2 * halfW * r, cy + halfH,
                             scaled(ui.colourGreen, a));
    outlineBox(*this, scaled(ui.colourWhite, a));
}

// Temperament bar

MI_Temperament::MI_Temperament(int nx1, int ny1, int nx2, int ny2, const std::string& text, int k) {
    setup(nx1, ny1, nx2, ny2, text);
    key = k;
}

void MI_Temperament::barEnds(float centre, int hw, float v, float& from, float& to) {
    from = centre;
    to = centre + hw * v;
    // Keeps at least 3 pixels visible on the value's side. With centre 100 and half-width 50, 0.5
    // ends at 125, 0 at 103 and -0.02 at 97 rather than 99.
    if (v >= 0.0f && to - centre < 3.0f) to = centre + 3.0f;
    if (v < 0.0f && centre - to < 3.0f) to = centre - 3.0f;
}

void MI_Temperament::draw(Form* form) {
    MenuItem::draw(form);
    const float a = form ? form->alpha : 1.0f;
    fillBox(*this, colBackground);
    if (ALLEGRO_FONT* f = displayManager.font) {
        al_draw_text(f, colText, cx - halfW - 2, cy - 6, ALLEGRO_ALIGN_RIGHT, "-");
        al_draw_text(f, colText, cx + halfW + 2, cy - 6, ALLEGRO_ALIGN_LEFT, "+");
        al_draw_text(f, colText, cx - halfW - 10, cy - 6, ALLEGRO_ALIGN_RIGHT, txt.c_str());
        if (showWord) {
            const std::string word = agentMode ? agentNotorietyWord(value) : temperamentMoodWord(value);
            al_draw_text(f, colText, cx, cy + halfH + 2, ALLEGRO_ALIGN_CENTRE, word.c_str());
        }
    }
    // The clamped value is stored, so one set outside the limits stays that way until a draw
    // reaches this line.
    value = clampUnlessOpen(value, min, max);
    // Maps -1 to 0 and +1 to 1 for the mix from red to green: a value of 0.5 gives three quarters
    // green.
    const float t = std::max(0.0f, std::min(1.0f, (value + 1.0f) / 2.0f));
    const ALLEGRO_COLOR red = ui.colourRed, green = ui.colourGreen;
    const ALLEGRO_COLOR bar =
        al_map_rgba_f(((1 - t) * red.r + t * green.r) * a, ((1 - t) * red.g + t * green.g) * a,
                      ((1 - t) * red.b + t * green.b) * a, a);
    float from = 0, to = 0;
    barEnds(cx, halfW, value, from, to);
    // For negative values the end lies left of the centre, so the two are put in order first.
    al_draw_filled_rectangle(std::min(from, to), cy - halfH, std::max(from, to), cy + halfH, bar);
    outlineBox(*this, al_map_rgba_f(0.3f * a, 0.3f * a, 0.3f * a, a));
}
