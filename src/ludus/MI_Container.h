#pragma once
#include <allegro5/allegro.h>
#include <list>
#include <string>

#include "core/BBox.h"
#include "core/Chaser.h"
#include "ui/MenuItem.h"

// One equipment row of a list, and on its own the panel that shows the
// selected row. The row box's overlap flag is the row's on-screen flag.
class MI_ContainerItem : public MenuItem {
  public:
    MI_ContainerItem(int x1, int y1, int x2, int y2, const std::string& text, int key);
    MI_ContainerItem(const MI_ContainerItem&) = default;
    MI_ContainerItem& operator=(const MI_ContainerItem&) = default;

    void draw(Form* form) override;

    std::string name;
    std::string desc;
    float attack = 0.0f;
    float defense = 0.0f;
    int hp = 0;
    int maxHp = 0;
    int owned = 0;
    int available = 0;
    int price = 0;
    ALLEGRO_BITMAP* icon = nullptr;
    int equipmentId = -1;
    int mountedOn = -1;
    int instance = -1;
    bool selected = false;
    bool hovered = false;
    BBox rowBox;
};

// The scrolling list: rows drawn into a bitmap of its own, scrolled by the
// wheel, with hover, selection and a display item mirroring the selection.
class MI_Container : public MenuItem {
  public:
    MI_Container(int x1, int y1, int x2, int y2, int key, const std::string& text);
    ~MI_Container() override;
    MI_Container(const MI_Container&) = delete;
    MI_Container& operator=(const MI_Container&) = delete;

    void draw(Form* form) override;
    void update() override;
    void click() override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    bool isMouseOver() override;
    bool isMouseOverInForm(Form* form) override;
    virtual void selectFirst();
    virtual void clearSelection();

    void addItem(const MI_ContainerItem& item, bool merge);
    void addInventoryOfType(int type);
    void removeItem(int instance);
    void select(MI_ContainerItem& row);
    virtual void redraw();
    virtual void fixScroll();
    virtual void clearHover();
    // The rows' full height less the container's, as the lists compute it.
    int rowsMaxScroll(int count) const;
    // Moves the scroll target by wheel steps within 0..maxScroll; true when it moved.
    bool wheelScroll(const ALLEGRO_EVENT& ev);
    void startScrollTo(int target);

    std::list<MI_ContainerItem> items;
    MI_ContainerItem* selectionDisplay = nullptr;
    int selectedId = 0;
    int scroll = 0;
    int maxScroll = 0;
    Chaser scrollChaser;
    int scrollTarget = 0;
    bool showCounts = false;
    int rowHeight = 50;
    int rowGap = 2;
    int iconWidth = 48;
    ALLEGRO_BITMAP* canvas = nullptr;
    bool hoverActive = false;

  protected:
    // Places a row box at y inside the canvas and sets its on-screen flag.
    void placeRow(BBox& box, int y) const;
    void drawRow(MI_ContainerItem& row, int y);
    // Where the rows' mount or price and description start, right of the icon.
    int asideColumn = 100;
    void drawScrollBar();
};

// Strictly inside the box, in scene pixels.
bool mouseInBox(const BBox& box);
