#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <list>

#include "core/BBox.h"
#include "shell/GameStateId.h"
#include "gfx/FrameTables.h"
#include "gfx/SpriteNames.h"
#include "ui/EventBox.h"
#include "ui/Form.h"
#include "ui/InfoBox.h"

// The hover tooltip of the newest form.
class MI_EquipmentViewerContainer;

class ToolTip {
  public:
    virtual ~ToolTip() = default;

    // Shows the widget's tooltip once game time passes now + delayMs.
    void restart(MenuItem* item, int delayMs);
    void hide();
    bool isShowingFor(const MenuItem* m) const { return visible && item == m; }
    // The text the widget shows now: its disabled tooltip while it is off; null when it has none.
    const std::string* text() const;
    void draw();

    std::int64_t showAt = 0;
    bool visible = false;
    BBox box;
    MenuItem* item = nullptr;
};

// Owner of every screen (one form per game state), the open-form stack, the
// message box, the tooltip, the interface sprites and the shared colours.
class UI {
  public:
    virtual ~UI() = default;

    bool setup();
    void cleanup();
    void update();
    void draw();
    void showForm(int state);
    void hideForm(int state);
    void mouseAxes(ALLEGRO_EVENT ev);
    void mouseUp(ALLEGRO_EVENT ev);
    void keyDown(ALLEGRO_EVENT ev);
    void click();
    // The gladiator screen's upgrade pop-up, filled for the slot and placed
    // centred on x with its bottom at y, or beside keepClear when it would
    // cover it, and always whole on the screen; null when the screen has none.
    MI_EquipmentViewerContainer* placeEquipmentViewer(int x, int y, int slot, int style, int instance,
                                                      int slotType, const BBox* keepClear = nullptr);

    void drawElement(int id, int x, int y, float tint, bool centreV, bool centreH, bool flip, float scale,
                     float angle, int frame);
    void drawElementAt(int id, int x, int y, float tint);
    void drawElementCentred(int id, int x, int y, float tint, bool centred);
    void drawElementAligned(int id, int x, int y, float tint, bool centreV, bool centreH);
    void drawElementScaled(int id, int x, int y, float tint, float scaleX, float scaleY);
    void drawGauge(int x1, int y1, int x2, int y2, float ratio);
    // A line for the player drawn over every form, at the foot of the
    // screen, until game time passes now + ms (a refused entry, say).
    void showNotice(const std::string& text, int ms);

    std::int32_t cursorSprite = 0;
    ALLEGRO_COLOR colourWhite{}, colourGreen{}, colourRed{};
    ALLEGRO_BITMAP* b_window_bg = nullptr;
    ALLEGRO_BITMAP* b_logo = nullptr;
    AnimationSingleLayer sprites[MAX_UI_ELEMENTS];
    InfoBox infoBox;
    EventBox eventBox;
    bool setupDone = false;
    ToolTip tooltip;
    Form forms[MAX_GAME_STATES];
    ALLEGRO_COLOR colourRedShade{}, colourGreenShade{}, colourShadow{}, colourGlow{};
    // Every HP bar of the combatants: fill, background and outline.
    ALLEGRO_COLOR hpBarFill{}, hpBarBackground{}, hpBarOutline{};
    // The plate behind the battle portraits and thumbnails.
    ALLEGRO_BITMAP* portraitBackground = nullptr;
    int portraitBackgroundW = 0, portraitBackgroundH = 0;
    std::list<Form*> formStack;
    std::string noticeText;
    std::int64_t noticeUntil = 0;
    // Whether draw shows the notice this frame.
    bool noticeShowing() const;

    // Makes portraitBackground: the game once its first frame shows, a portrait on first use.
    void makePortraitBackground();
    static constexpr int PORTRAIT_PLATE = 80;

  private:
    void loadAtlas();
};

// A window: the stretched background in the interface layer, outlined.
// Leaves the interface layer as the drawing target.
void drawWindowFrame(int x1, int y1, int x2, int y2, float alpha);
void drawBar(int x1, int y1, int x2, int y2, ALLEGRO_COLOR fill, ALLEGRO_COLOR background,
             ALLEGRO_COLOR outline, float ratio);
void drawProgressBar(int x1, int y1, int x2, int y2, float ratio, float alpha, ALLEGRO_COLOR fill,
                     ALLEGRO_COLOR background);

extern UI ui;
