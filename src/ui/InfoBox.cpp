/*
 * Takes a message box through setup, show, hide and the fades between them, drawn over a dimmed
 * screen. The three tweens write straight into alpha, frameScale and textAlpha; update advances
 * them and draw only reads the results. The words wait until the box has opened, while on closing
 * all three fades start together. update has to run every frame, because it alone ends a fade and
 * finally clears visible.
 */
#include "ui/InfoBox.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>

#include "shell/DisplayManager.h"
#include "ui/UI.h"
#include "ui/WrappedText.h"

void InfoBox::setup(int nx1, int ny1, int nx2, int ny2, const std::string& t) {
    // A box that is showing or mid-fade keeps its text and position; the call only logs, so new
    // text has to wait until the closing fade has ended.
    if (visible || fadingIn || fadingOut) {
        std::cout << " infobox NOT setting up:  visible:" << visible << "  exists:" << exists
                  << "  fadingIn:" << fadingIn << "   fadingOut: " << fadingOut << "\n";
        return;
    }
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    w = x2 - x1;
    h = y2 - y1;
    fadingIn = fadingOut = false;
    exists = true;
    visible = false;
    text = t;
}

void InfoBox::setupCentred(const std::string& t) {
    const int hw = displayManager.halfGameW, hh = displayManager.halfGameH;
    setup(hw - 200, hh - 130, hw + 200, hh + 130, t);
}

void InfoBox::show() {
    boxFade.startWithTarget(&alpha, 0, 1, 170, false);
    fadingIn = true;
    frameFade.startWithTarget(&frameScale, 0, 1, 170, false);
    // Keeps the words hidden while the frame grows; update starts their fade once boxFade is done.
    textAlpha = 0;
    visible = true;
    fadingOut = false;
}

void InfoBox::hide() {
    fadingOut = true;
    fadingIn = false;
    boxFade.startWithTarget(&alpha, 1, 0, 300, false);
    frameFade.startWithTarget(&frameScale, 1, 0, 300, false);
    textFade.startWithTarget(&textAlpha, 1, 0, 100, false);
}

void InfoBox::update() {
    if (!exists || !visible) return;
    if (!textFade.done) textFade.update();
    if (!boxFade.done) boxFade.update();
    if (boxFade.done) {
        if (fadingIn) {
            fadingIn = false;
            textFade.startWithTarget(&textAlpha, 0, 1, 170, false);
        } else if (fadingOut) {
            fadingOut = false;
            visible = false;
        }
    }
    if (!frameFade.done) frameFade.update();
}

void InfoBox::computeGeometry() {
    cx = x1 + (x2 - x1) / 2;
    cy = y1 + (y2 - y1) / 2;
    // Scaling the half-sizes makes the box grow from its centre: a width of 400 at frameScale 0.5
    // gives halfW 100.
    halfW = static_cast<int>(((x2 - x1) / 2) * frameScale);
    halfH = static_cast<int>(((y2 - y1) / 2) * frameScale);
}

void InfoBox::drawBodyText() {
    drawTextWrappedWords(cx - halfW + 45, cy - halfH + 40, cx + halfW - 40, cy + halfH - 60, textAlpha,
                         displayManager.font, text, al_map_rgba_f(1, 1, 1, 1));
}

void InfoBox::draw() {
    if (!exists || !visible) return;
    al_draw_filled_rectangle(0, 0, displayManager.gameW, displayManager.gameH,
                             al_map_rgba_f(0, 0, 0, 0.7f * alpha));
    computeGeometry();
    drawWindowFrame(cx - halfW, cy - halfH, cx + halfW, cy + halfH, alpha);
    drawBodyText();
    if (displayManager.font)
        al_draw_text(displayManager.font, al_map_rgba_f(textAlpha, textAlpha, textAlpha, textAlpha), x2 - 30,
                     y2 - 30, ALLEGRO_ALIGN_RIGHT, "Press any key...");
}
