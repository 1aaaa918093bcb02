#pragma once
#include <cstdint>
#include <string>

#include "core/Ani.h"

// A centred message box that fades in and out over a dimmed screen.
class InfoBox {
  public:
    virtual ~InfoBox() = default;

    void setup(int x1, int y1, int x2, int y2, const std::string& text);
    void setupCentred(const std::string& text);
    void show();
    void hide();
    void update();
    void draw();

    bool exists = false;
    bool visible = false;
    Ani boxFade;
    float alpha = 0.0f;
    std::string text;
    Ani textFade;
    float textAlpha = 0.0f;
    float frameScale = 0.0f;
    Ani frameFade;
    std::int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::int32_t w = 0, h = 0;
    std::int32_t halfW = 0, halfH = 0;
    std::int32_t cx = 0, cy = 0;
    bool fadingOut = false;
    bool fadingIn = false;

  protected:
    // Centre and frame half-size for this frame.
    void computeGeometry();
    // The box's words; an event box wraps them its own way.
    virtual void drawBodyText();
};
