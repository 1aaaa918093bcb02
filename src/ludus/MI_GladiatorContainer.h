#pragma once
#include <allegro5/allegro.h>
#include <list>
#include <string>

#include "core/BBox.h"
#include "ludus/MI_Container.h"

class Gladiator;

// One gladiator row of a list, and on its own the panel showing the selected gladiator.
class MI_ContainerItemGladiator : public MenuItem {
  public:
    MI_ContainerItemGladiator(int x1, int y1, int x2, int y2, const std::string& text, int key);
    MI_ContainerItemGladiator(const MI_ContainerItemGladiator&) = default;
    MI_ContainerItemGladiator& operator=(const MI_ContainerItemGladiator&) = default;

    void draw(Form* form) override;
    void clear();

    std::string name;
    std::string weaponText;
    std::string shieldText;
    int weaponLvl = 0;
    int defenseLvl = 0;
    int agility = 0;
    float weight = 0.0f;
    int weaponDamage = 0;
    int offhandDamage = 0;
    int absorb = 0;
    int hp = 0;
    int maxHp = 0;
    int victories = 0;
    int losses = 0;
    int price = 0;
    int gladiatorId = -1;
    ALLEGRO_BITMAP* portrait = nullptr;
    bool selected = false;
    bool hovered = false;
    BBox rowBox;
};

// Gladiators (and lions and bosses) as rows or square tiles, with a stats
// tooltip per gladiator, selection, an optional single-click key and drag
// and drop between lists.
class MI_GladiatorContainer : public MI_Container {
  public:
    MI_GladiatorContainer(int x1, int y1, int x2, int y2, int key, const std::string& text);
    ~MI_GladiatorContainer() override;

    // Drops the gladiator's rows from every list, and from the panels showing
    // him, before his record and its bitmap go: a hidden list still redraws.
    static void forgetGladiator(int id);

    void update() override;
    void click() override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    void mouseUp(ALLEGRO_EVENT ev) override;
    bool isMouseOver() override;
    bool isMouseOverInForm(Form* form) override;
    void selectFirst() override;
    void clearSelection() override;
    void redraw() override;
    void clearHover() override;

    bool addGladiator(int id, bool scrollTo);
    void removeGladiator(int id);
    void fillWithOwner();
    int lastGladiatorId() const;
    void resetScroll();
    void scrollToSelected();
    void selectRow(const MI_ContainerItemGladiator& row);
    // The tooltip text of a gladiator's row.
    std::string tooltipFor(Gladiator& g) const;

    int singleClick = -1;
    std::list<MI_ContainerItemGladiator> gladiatorItems;
    int selectedGladiator = -1;
    MI_ContainerItemGladiator* gladiatorDisplay = nullptr;
    bool showStats = true;
    int maxItems = -1;
    bool dragEnabled = true;
    bool horizontal = false;
    bool selectable = true;
    int ownerFilter = 0;

  private:
    void clickRows();
    void layout(bool draw);
    void drawVerticalRow(MI_ContainerItemGladiator& row, int y);
    void drawTile(MI_ContainerItemGladiator& row, int x, int y);
    void fixGladiatorScroll();
    // The hovered row, or end when none.
    std::list<MI_ContainerItemGladiator>::iterator hoveredRow();
    std::list<MI_ContainerItemGladiator>::iterator selectedRow();
    bool pastMiddle(const MI_ContainerItemGladiator& row) const;
};

// One gladiator's animated figure.
class MI_GladiatorPreview : public MenuItem {
  public:
    MI_GladiatorPreview(int x1, int y1, int x2, int y2);

    void draw(Form* form) override;
    void mouseDown() override;

    // The figure is drawn as large as its frame holds it with its bulkiest
    // gear, at a whole scale of at most four, centred in the frame.
    float figureScale() const;
    float feetX() const;
    float feetY() const;

    int gladiatorId = -1;
};
