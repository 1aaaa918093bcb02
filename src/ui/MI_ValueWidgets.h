#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ani.h"
#include "ui/MenuItem.h"

// The small widgets that show or edit one value on a form.

// A text, optionally rolling through random lines for a while before it
// settles, optionally with resource tokens drawn as icons.
class MI_Label : public MenuItem {
  public:
    MI_Label(int x1, int y1, int x2, int y2, const std::string& text, int key);

    void draw(Form* form) override;
    void addRollOption(const std::string& option);
    void startRoll(int durationMs);
    void setCentred() { align = 1; }
    // The string a draw shows now.
    const std::string& shownText() const;

    int align = 0;
    bool rolling = false;
    std::uint64_t nextSwitch = 0;
    std::uint64_t rollEnd = 0;
    float rollInterval = 100.0f;
    Ani intervalTween;
    std::string rollText;
    std::vector<std::string> rollOptions;
    std::size_t currentOption = 0;
    bool tokens = false;
};

class MI_Checkbox : public MenuItem {
  public:
    MI_Checkbox(int x1, int y1, int x2, int y2, const std::string& text, int key, bool checked);

    void draw(Form* form) override;
    void click() override;

    bool isChecked = false;
};

// A horizontal slider; its track is the right half of the widget.
class MI_HScroll : public MenuItem {
  public:
    MI_HScroll(int x1, int y1, int x2, int y2, const std::string& text, float initial, int key);

    void draw(Form* form) override;
    void click() override;
    bool keyDown(ALLEGRO_EVENT ev) override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    void mouseDown() override;
    void clamp();

    float value = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.1f;

  private:
    void dragTo();
};

class MI_NumberBox : public MenuItem {
  public:
    MI_NumberBox(int x1, int y1, int x2, int y2, const std::string& text, int key, float initial);

    void draw(Form* form) override;
    void click() override;
    bool keyDown(ALLEGRO_EVENT ev) override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    // Clamps the value and rewrites the text from it.
    void refresh();
    // Reads the leading number of the text back into the value.
    void valueFromText();

    float value = 0.0f;
    float min = 0.0f;
    float max = 10000.0f;
    float lastValue = 0.0f;
    int step = 1;

  private:
    void reportIfChanged();
};

class MI_TextBox : public MenuItem {
  public:
    MI_TextBox(int x1, int y1, int x2, int y2, const std::string& text, int key, int maxLength);
    ~MI_TextBox() override;
    MI_TextBox(const MI_TextBox&) = delete;
    MI_TextBox& operator=(const MI_TextBox&) = delete;

    void draw(Form* form) override;
    void click() override;
    bool keyDown(ALLEGRO_EVENT ev) override;
    // The edit buffer becomes the text, cut to the maximum length.
    void replaceText(const std::string& t);
    // Adds to the edit buffer, never past the maximum length.
    void appendText(const std::string& t);
    static bool accepts(int c);

    ALLEGRO_USTR* text = nullptr;
    int maxLength = 50;
};

// Current over maximum: a red box filled green to the ratio, the numbers under it.
class MI_HPBox : public MenuItem {
  public:
    MI_HPBox(int x1, int y1, int x2, int y2, const std::string& text, int key);

    void draw(Form* form) override;

    float value = 50.0f;
    float min = 0.0f;
    float max = 100.0f;
};

// A value from -1 to +1 drawn from the centre, red on the left, green on the right.
class MI_Temperament : public MenuItem {
  public:
    MI_Temperament(int x1, int y1, int x2, int y2, const std::string& text, int key);

    void draw(Form* form) override;
    // The bar's two ends for the current value, from the widget's centre and half-width.
    static void barEnds(float cx, int hw, float value, float& from, float& to);

    float value = 0.0f;
    float min = -1.0f;
    float max = 1.0f;
    bool agentMode = false;
    bool showWord = true;
};

// Form::refreshHover sends this event type; wheel and drag handlers ignore it.
bool isSyntheticHover(const ALLEGRO_EVENT& ev);
// A float the way the game prints numbers (the stream's default format).
std::string formatNumber(float v);
// Raises to min then lowers to max, unless both are 0.
float clampUnlessOpen(float value, float min, float max);
