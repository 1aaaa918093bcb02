/*
 * Declares the common state and the overridable events of a widget. The event handlers do nothing
 * by default, so a deriving widget overrides just the ones it needs, while setup and autoSize are
 * shared and not virtual. A new widget is invisible and disabled until setup has run.
 */
#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>

class Form;

// The base of every widget. A widget lives in exactly one form, which routes
// input to it and hands itself to draw.
class MenuItem {
  public:
    virtual void draw(Form* form);
    virtual void update() {}
    virtual void click() {}
    // The default reports the key as not handled.
    virtual bool keyDown(ALLEGRO_EVENT ev) { return false; }
    virtual void mouseAxes(ALLEGRO_EVENT ev) {}
    virtual void mouseDown() {}
    virtual void mouseUp(ALLEGRO_EVENT ev) {}
    virtual bool isMouseOver();
    virtual bool isMouseOverInForm(Form* form);
    virtual ~MenuItem() = default;

    void setup(int x1, int y1, int x2, int y2, const std::string& text);
    void autoSize();

    // Scene coordinates, or offsets from the form's corner when the form uses relative
    // coordinates.
    std::int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::int32_t w = 0, h = 0;
    // Recomputed by the base draw from the form's frame scale; an override that uses them must
    // call it first.
    std::int32_t halfW = 0, halfH = 0;
    float cx = 0.0f, cy = 0.0f;
    std::string txt;
    std::int32_t key = 0;
    std::string tooltipEnabled;
    std::string tooltipDisabled;
    ALLEGRO_COLOR colText{}, colBorder{}, colBackground{}, colHoverBackground{}, colHoverOutline{},
        colFocusOutline{};
    bool visible = false;
    bool setUp = false;
    bool focus = false;
    bool hover = false;
    bool enabled = false;
    bool instantTooltip = false;
    bool clickable = false;
    bool wantsMouseAxes = true;
};
