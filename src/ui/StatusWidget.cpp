/*
 * Runs a panel that fades in, shows a line of text and a progress bar, and fades out again. setup
 * fills it in while it is hidden, show starts the fade, and update then drives everything: queued
 * reports, the timer, the delayed hide, the fades and the hit box. Other threads only add to a
 * queue guarded by a mutex, and update applies that queue in order. isMouseOver answers from the
 * box left by the last update, while draw works the open layout out again for itself.
 */
#include "ui/StatusWidget.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "ui/UI.h"
#include "ui/WrappedText.h"

StatusWidget twitterWidget;
StatusWidget facebookWidget;
StatusWidget twitchWidget;

StatusWidget::StatusWidget() : colour(al_map_rgba_f(1, 0, 0, 1)) {
    // The two vectors trade places at each update and clear keeps their storage, so up to 16
    // reports between updates need no allocation.
    reports.reserve(16);
    draining.reserve(16);
}

void StatusWidget::setup(int top, int right, int bottom, int spriteId, const std::string& t,
                         ALLEGRO_COLOR c) {
    // A panel that is showing or fading keeps its contents, and the new request is dropped, not
    // queued.
    if (visible || fadingIn || fadingOut) {
        std::cout << " infobox NOT setting up:  visible:" << visible << "  exists:" << exists
                  << "  fadingIn:" << fadingIn << "   fadingOut: " << fadingOut << "\n";
        return;
    }
    x1 = 0;
    y1 = top;
    x2 = right;
    y2 = bottom;
    height = bottom - top;
    sprite = spriteId;
    colour = c;
    text = t;
    exists = true;
    visible = false;
    // progressMax has to be raised after setup for steps to count: at 0 the clamp in setText puts
    // progress straight back to 0.
    progressMax = progress = 0;
    fadingIn = fadingOut = false;
    collapsed = true;
    tabWidth = 34;
    expand = 1.0f;
}

void StatusWidget::show() {
    std::cout << "showing widget -- txt=" << text << "\n";
    // Only the box fade starts here; update starts the text fade once this one is done.
    boxFade.startWithTarget(&boxAlpha, 0, 1, 170, false);
    fadingIn = true;
    fadingOut = false;
    textAlpha = 0;
    visible = true;
    // Cancels a hide still pending from an earlier finish, which would otherwise close the panel
    // just opened.
    hideAt = 0;
}

void StatusWidget::hide() {
    // visible stays true through the fade so that draw and update keep working; update clears it
    // when the box fade is done.
    if (!visible) return;
    timerRunning = false;
    fadingOut = true;
    fadingIn = false;
    boxFade.startWithTarget(&boxAlpha, 1, 0, 300, false);
    textFade.startWithTarget(&textAlpha, 1, 0, 100, false);
}

void StatusWidget::setText(const std::string& t) {
    // An empty text keeps the current line but still counts as a step, which is what postStep
    // relies on.
    if (!t.empty()) text = t;
    progress += 1;
    // With progressMax at 3, a fourth step leaves progress at 3.
    if (progress > progressMax) progress = progressMax;
}

void StatusWidget::finish(const std::string& t) {
    text = t;
    // One of one gives a full bar, and progress above 0 also keeps the panel open until the hide
    // that is due 5000 later in game time.
    progress = progressMax = 1;
    hideAt = gameFlow.gameTime + 5000;
}

bool StatusWidget::isMouseOver() {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    return visible && exists && box.x1 < mx && mx < box.x2 && box.y1 < my && my < box.y2;
}

void StatusWidget::post(ReportKind kind, const std::string& t) {
    // Only the queue is touched under the lock; the panel's own fields are left to update.
    std::lock_guard<std::mutex> lock(reportMutex);
    reports.push_back({kind, t});
}

void StatusWidget::postText(const std::string& t) {
    post(ReportKind::Text, t);
}
void StatusWidget::postStep() {
    post(ReportKind::Step, "");
}
void StatusWidget::postFinish(const std::string& t) {
    post(ReportKind::Finish, t);
}
void StatusWidget::postHide() {
    post(ReportKind::Hide, "");
}

void StatusWidget::update() {
    {
        std::lock_guard<std::mutex> lock(reportMutex);
        // The lock covers just the swap, so a posting thread does not wait while reports are
        // applied. draining was cleared by the previous update, so the queue starts again empty.
        draining.swap(reports);
    }
    for (const Report& r : draining) {
        switch (r.kind) {
        case ReportKind::Text:
        case ReportKind::Step:
            setText(r.text);
            break;
        case ReportKind::Finish:
            finish(r.text);
            break;
        case ReportKind::Hide:
            hide();
            break;
        }
    }
    draining.clear();

    // Tested after the reports are applied, so a hidden panel still empties its queue and keeps
    // its text and progress current.
    if (!exists || !visible) return;
    const std::uint64_t now = gameFlow.gameTime;
    if (timerRunning) {
        // In timer mode progress is the elapsed game time and progressMax the duration. Started at
        // 10000 with a duration of 30000, the bar is half full at 25000, and the text turns to
        // Done once 40000 has passed.
        progress = static_cast<int>(static_cast<std::uint32_t>(now - timerStart));
        if (progress > progressMax) {
            text =
                gameFlow.state == GS_EVENT
                    ? "Done - Voting window will remain open until local player selects their conscience..."
                    : "Done";
            timerRunning = false;
            progress = progressMax = 1;
        }
    }
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    // This is the box of the previous update: the tab while collapsed, the whole panel while open.
    // The pointer must therefore reach the tab to open the panel, but may then roam all of it
    // without closing it.
    const bool mouseIn = box.x1 < mx && mx < box.x2 && box.y1 < my && my < box.y2;
    collapsed = !(mouseIn || progress > 0);
    if (hideAt != 0 && now >= hideAt) {
        // A fade already under way is not started over.
        if (!fadingOut) hide();
        hideAt = 0;
    }
    if (textFade.running) textFade.update();
    if (!boxFade.done) boxFade.update();
    // The flag is cleared as each fade ends, so the change of state happens once even though the
    // fade stays done on later updates.
    if (boxFade.done) {
        if (fadingIn) {
            fadingIn = false;
            textFade.startWithTarget(&textAlpha, 0, 1, 170, false);
        } else if (fadingOut) {
            fadingOut = false;
            visible = false;
        }
    }
    spareAni.update();
    if (collapsed) {
        box.x1 = x1;
        box.y1 = y1;
        box.x2 = x1 + tabWidth;
        box.y2 = y2;
    } else {
        // Laid out here too, not only when drawn: a panel opened by a pointer
        // that came and clicked before any frame showed it open must still be hit.
        layoutOpenPanel();
        box.x1 = centreX - halfWidth;
        box.y1 = centreY - halfHeight;
        box.x2 = centreX + halfWidth;
        box.y2 = centreY + halfHeight;
    }
    box.recalc();
}

void StatusWidget::layoutOpenPanel() {
    // Halves are whole numbers: from x1 = 0 and x2 = 301 come a half width and centre of 150, so
    // the panel spans 0 to 300. A smaller expand shrinks it about the same centre.
    halfWidth = static_cast<int>(((x2 - x1) / 2) * expand);
    halfHeight = static_cast<int>(((y2 - y1) / 2) * expand);
    centreX = x1 + (x2 - x1) / 2;
    centreY = y1 + (y2 - y1) / 2;
}

void StatusWidget::draw() {
    if (!exists || !visible) return;
    const float a = boxAlpha;
    const ALLEGRO_COLOR fillColour = al_map_rgba_f(colour.r * a, colour.g * a, colour.b * a, colour.a * a);
    if (collapsed) {
        al_draw_filled_rectangle(x1, y1, x1 + tabWidth, y2, fillColour);
        ui.drawElement(sprite, x1 + 3, y1 + 4, a, false, false, false, 1.0f, 0.0f, -1);
        return;
    }
    layoutOpenPanel();
    const int left = centreX - halfWidth, top = centreY - halfHeight;
    const int right = centreX + halfWidth, bottom = centreY + halfHeight;
    al_draw_filled_rectangle(left, top, right, bottom, fillColour);
    ui.drawElement(sprite, left + 3, top + 4, a, false, false, false, 1.0f, 0.0f, -1);
    // The id is checked before it indexes the sprite table; an id out of range gives no icon
    // width, and the text moves left.
    const int iconW = (sprite >= 0 && sprite < MAX_UI_ELEMENTS) ? ui.sprites[sprite].frames[0].w : 0;
    ALLEGRO_FONT* font = displayManager.font;
    // A text wider than the panel takes two lines, and the bar moves down under them.
    int barTop = bottom - 10;
    if (font) {
        // The room between the text's start and a 5-pixel right margin, as x1 is 0. With x2 = 300
        // and an icon 32 wide, the text starts at 39 and has 256 pixels.
        layoutText(x2 - 5 - (iconW + 7));
        const ALLEGRO_COLOR ink = al_map_rgba_f(a, a, a, a);
        if (lineCount <= 1) {
            al_draw_text(font, ink, iconW + 7, y2 - halfHeight - 10, 0, lines[0].c_str());
        } else {
            const int lineH = al_get_font_line_height(font);
            al_draw_text(font, ink, iconW + 7, top + 1, 0, lines[0].c_str());
            al_draw_text(font, ink, iconW + 7, top + 1 + lineH, 0, lines[1].c_str());
            // With top at 100, bottom at 140 and a line height of 16, the two lines end at 133, so
            // the bar starts there and not at 130.
            barTop = std::max(barTop, top + 1 + 2 * lineH);
        }
    }
    float ratio = 0.0f;
    if (progress >= progressMax) ratio = 1.0f;
    // Placed after the full test so that 0 of 0 shows an empty bar. The division below is reached
    // only with progress between the two, so progressMax is not 0 there.
    if (progress <= 0)
        ratio = 0.0f;
    else if (progress < progressMax)
        ratio = static_cast<float>(progress) / static_cast<float>(progressMax);
    drawProgressBar(
        iconW + 7, barTop, right - 5, barTop + 3, ratio, a,
        al_map_rgba_f(colour.r * a * 0.75f, colour.g * a * 0.75f, colour.b * a * 0.75f, colour.a * a),
        al_map_rgba_f(0.9f * a, 0.9f * a, 0.9f * a, a));
}

void StatusWidget::layoutText(int width) {
    // Measuring text for every frame is avoided while both text and width are unchanged.
    if (text == laidOut && width == laidOutWidth) return;
    laidOut = text;
    laidOutWidth = width;
    ALLEGRO_FONT* font = displayManager.font;
    lines[0] = text;
    lines[1].clear();
    lineCount = 1;
    if (!font || width <= 0 || al_get_text_width(font, text.c_str()) <= width) return;
    // The first line takes as many whole words as fit; the rest goes below.
    std::size_t cut = std::string::npos;
    // Tries each prefix that ends at a space and keeps the longest that fits. If "Uploading
    // replay" fits but "Uploading replay to" does not, cut is 16 and "to server" goes below. The
    // whole text needs no test here, as it is already known to be too wide.
    for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1)) {
        if (al_get_text_width(font, text.substr(0, i).c_str()) > width) break;
        cut = i;
    }
    // No space gave a prefix that fits, so the text stays on one line and is cut to the width.
    if (cut == std::string::npos) {
        lines[0] = fitText(font, text, width);
        return;
    }
    lines[0] = text.substr(0, cut);
    // Skips a run of spaces at the break. If only spaces follow, the second line is empty and the
    // count stays at one.
    const std::size_t rest = text.find_first_not_of(' ', cut);
    lines[1] = rest == std::string::npos ? "" : fitText(font, text.substr(rest), width);
    lineCount = lines[1].empty() ? 1 : 2;
}
