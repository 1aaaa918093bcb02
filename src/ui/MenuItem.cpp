/*
 * Holds the geometry, hit tests and per-frame look that widgets share. setup stores a rectangle
 * and a label, and autoSize measures the label when no usable rectangle was given. The two hit
 * tests read the pointer from the input manager. draw puts nothing on the screen itself: it fills
 * in colours and a scaled centre and half size from the form's alpha and frame scale, for deriving
 * widgets to draw with.
 */
#include "ui/MenuItem.h"

#include <allegro5/allegro_font.h>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "ui/Form.h"

void MenuItem::setup(int nx1, int ny1, int nx2, int ny2, const std::string& text) {
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    w = h = 0;
    if (x2 != 0 && y2 != 0) {
        w = x2 - x1;
        h = y2 - y1;
    }
    visible = setUp = true;
    focus = hover = false;
    enabled = true;
    txt = text;
    // A zero or inverted corner asks for a size taken from the label. The flags and text are
    // already stored by now because autoSize tests them.
    if (x2 == 0 || y2 == 0 || x2 <= x1 || y2 <= y1) autoSize();
}

void MenuItem::autoSize() {
    // A positive width or height counts as a size already chosen and is kept, so a second call
    // changes nothing once the label has been measured.
    if (!setUp || !visible || txt.empty() || w > 0 || h > 0) return;
    ALLEGRO_FONT* font = displayManager.font;
    if (!font) return;
    // With x1 = 10 and a label 60 pixels wide, x2 becomes 76 and w becomes 66.
    x2 = x1 + al_get_text_width(font, txt.c_str()) + 6;
    y2 = y1 + al_get_font_line_height(font) + 5;
    w = x2 - x1;
    h = y2 - y1;
}

bool MenuItem::isMouseOver() {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    // The edges do not count: a pointer exactly on x1 or x2 misses.
    return x1 < mx && mx < x2 && y1 < my && my < y2;
}

bool MenuItem::isMouseOverInForm(Form* form) {
    int ox = 0, oy = 0;
    // Widgets of a form with relative coordinates are stored from the form's corner, so the corner
    // is added back before comparing with the scene pointer. With a null form the coordinates are
    // taken as they stand.
    if (form && form->relativeCoords) {
        ox = form->x1;
        oy = form->y1;
    }
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    return x1 + ox < mx && mx < x2 + ox && y1 + oy < my && my < y2 + oy;
}

void MenuItem::draw(Form* form) {
    if (!form) return;
    const float a = form->alpha;
    if (enabled) {
        // Colours are multiplied by the alpha, as Allegro's default blending expects, so a fading
        // form dims evenly.
        colText = al_map_rgba_f(a, a, a, a);
        colBorder = al_map_rgba_f(0.5f * a, 0.5f * a, 0.5f * a, a);
    } else {
        colText = al_map_rgba_f(0.4f * a, 0.4f * a, 0.4f * a, a);
        colBorder = al_map_rgba_f(a / 3, a / 3, a / 3, a);
    }
    colBackground = al_map_rgba_f(0.1f * a, 0.1f * a, 0.1f * a, 0.5f * a);
    // A disabled widget keeps its resting fill under the pointer or with the
    // focus: the hover fill is the shade of its grey text, which would vanish.
    colHoverBackground = enabled ? al_map_rgba_f(0.3f * a, 0.3f * a, 0.3f * a, 0.5f * a) : colBackground;
    colHoverOutline = al_map_rgba_f(a, 0.54f * a, 0, a);
    colFocusOutline = al_map_rgba_f(a, 0, 0, a);

    const float t = form->frameScale;
    const int halfWidth = (x2 - x1) / 2;
    const int halfHeight = (y2 - y1) / 2;
    const float fcx = static_cast<float>(form->x1 + (form->x2 - form->x1) / 2);
    const float fcy = static_cast<float>(form->y1 + (form->y2 - form->y1) / 2);
    // Both branches slide the widget's centre from the form's centre at scale 0 to its own place
    // at scale 1. With the form's centre at 400, the widget's at 200 and a scale of 0.5, cx is
    // 300. They differ only in whether the form's corner is added to x1 and y1.
    if (form->relativeCoords) {
        cx = (fcx - form->x1 - halfWidth - x1) * (1 - t) + (halfWidth + form->x1 + x1);
        cy = (fcy - form->y1 - halfHeight - y1) * (1 - t) + (halfHeight + form->y1 + y1);
    } else {
        cx = fcx - (fcx - halfWidth - x1) * t;
        cy = fcy - (fcy - halfHeight - y1) * t;
    }
    halfW = static_cast<int>(halfWidth * t);
    halfH = static_cast<int>(halfHeight * t);
}
