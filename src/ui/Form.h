#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <list>
#include <string>

#include "ui/InfoBox.h"
#include "ui/MenuItem.h"

// One screen or dialog: the info box's fades plus a list of widgets, a game
// state of its own and the routing of input to its widgets. Game code reaches
// the widgets only through the by-key operations.
class Form : public InfoBox {
  public:
    virtual ~Form() = default;

    void setup(int x1, int y1, int x2, int y2, int state, const std::string& title);
    void setupCentred(int state, const std::string& title);
    // Reads the rectangle, title and widgets of this form's state from the interface database.
    void load();
    void cleanup();
    void show();
    void hide();
    void draw();

    bool isMouseOver();
    void selectItem(MenuItem* item);
    void hoverItem(MenuItem* item);
    void refreshHover();

    bool mouseAxes(ALLEGRO_EVENT ev);
    bool mouseDown();
    void mouseUp(ALLEGRO_EVENT ev);
    bool click();
    bool keyDown(ALLEGRO_EVENT ev);

    MenuItem* getItemByKey(int key);
    std::string getTxtByKey(int key);
    void setTxtByKey(int key, const std::string& text);
    void setValByKey(int key, float value);
    float getValByKey(int key);
    void setEnabledByKey(int key, bool on);
    void setResearchedByKey(int key, bool on);
    void setVisibleByKey(int key, bool on);
    std::int64_t getTimeCostByKey(int key);
    void setCostsByKey(int key, int coin, int water, int food, int wine, int days);
    void setMaxByKey(int key, float max);
    void setMinByKey(int key, float min);

    std::list<MenuItem*> items;
    bool drawFrame = true;
    bool bodyText = false;
    bool closeOnOutsideClick = true;
    std::int32_t prevState = 0;
    std::int32_t state = 0;
    bool relativeCoords = false;
    bool switchesState = false;
    bool removeFromStack = false;
    MenuItem* selectedItem = nullptr;

    // The gladiator the gladiator screen or the appeal dialogue shows.
    int subjectID = -1;
    // The kind of equipment the vendor screen offers.
    int vendorType = -1;
    // The gladiator screen's preview position and its upgrade mode.
    int previewX = 0, previewY = 0;
    bool upgradeMode = false;
    // The appeal dialogue is up.
    bool showing = false;
};
