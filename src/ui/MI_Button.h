#pragma once
#include <string>

#include "ui/MenuItem.h"

// The push button. A click is the one road by which the player spends the
// school's resources: costs that cannot be paid refuse it with the denied sound.
class MI_Button : public MenuItem {
  public:
    MI_Button(int x1, int y1, int x2, int y2, const std::string& text, int key);

    void draw(Form* form) override;
    void click() override;
    void drawCosts();
    void drawStandalone();
    void setCentred() { align = 1; }

    bool useDays = false;
    bool drawBackground = true;
    bool researched = false;
    MI_Button* parent = nullptr;
    int parentTreeKey = -1;
    int align = 0;
    int textAtBottom = 0;
    std::string subText;
    int costTime = 0;
    int costCoin = 0;
    int costFood = 0;
    int costWater = 0;
    int costWine = 0;
    int gainCoin = 0;
    int gainFood = 0;
    int gainWater = 0;
    int gainWine = 0;
    bool checkCosts = true;
    bool drawBorder = true;
    int uiSprite = -1;
    float spriteScale = 1.0f;

  private:
    void drawSprite(float tint, float scale, bool clip);
    void drawBackgroundFill();
    void drawTexts(float a);
    void drawOutlines(float a);
    void drawParentLine(ALLEGRO_COLOR colour);
};
