#pragma once
#include <list>
#include <string>

#include "core/BBox.h"
#include "ludus/MI_Container.h"

// One staff row, and on its own the panel showing the selected employee.
class MI_ContainerItemActor : public MenuItem {
  public:
    MI_ContainerItemActor(int x1, int y1, int x2, int y2, const std::string& text, int key);
    MI_ContainerItemActor(const MI_ContainerItemActor&) = default;
    MI_ContainerItemActor& operator=(const MI_ContainerItemActor&) = default;

    void draw(Form* form) override;
    void clear();

    std::string name;
    std::string desc;
    std::string provides;
    std::string consumes;
    bool showPrice = true;
    int price = 0;
    int actorId = -1;
    bool selected = false;
    bool hovered = false;
    BBox rowBox;
};

// The staff for hire, or those working in the school.
class MI_ActorContainer : public MI_Container {
  public:
    MI_ActorContainer(int x1, int y1, int x2, int y2, int key, const std::string& text);

    void update() override;
    void click() override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    void redraw() override;
    void fixScroll() override;
    void clearHover() override;
    // No row chosen and an empty panel.
    void clearSelection() override;

    void addActor(int id);
    void removeActor(int id);
    void fillWithCandidates();
    void fillWithEmployees();
    void selectRow(const MI_ContainerItemActor& row);

    std::list<MI_ContainerItemActor> actorItems;
    int selectedActor = -1;
    bool showPrice = true;
    MI_ContainerItemActor* actorDisplay = nullptr;

  private:
    void layout(bool draw);
    void drawRow(MI_ContainerItemActor& row, int y);
    void selectFirstRow();
};
