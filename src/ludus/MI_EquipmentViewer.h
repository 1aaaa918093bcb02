#pragma once
#include <allegro5/allegro.h>
#include <string>

#include "core/BBox.h"
#include "ludus/MI_Container.h"

// A tile showing the piece in one of a gladiator's slots, or the slot's label.
class MI_EquipmentViewer : public MenuItem {
  public:
    MI_EquipmentViewer(int x1, int y1, int x2, int y2, int key, const std::string& text);

    void draw(Form* form) override;
    void click() override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    // The price line's text and whether the school can pay it, as a draw shows it.
    std::string priceText(bool& affordable);

    int instance = -1;
    int equipmentId = -1;
    int pathSlot = 0;
    int slot = -1;
    int fightingStyle = -1;
    std::string label;
    bool showPrice = true;
    bool drawBackground = true;
    bool drawOutline = true;
    bool bottomStrip = true;
    int priceShown = 0;
    int discountedPrice = 0;
    ALLEGRO_COLOR backgroundColour{0.1f, 0.1f, 0.1f, 1};
    ALLEGRO_COLOR outlineColour{0.2f, 0.25f, 0.25f, 1};
};

// The upgrade pop-up: previous piece (refund), current piece and next piece (price).
class MI_EquipmentViewerContainer : public MenuItem {
  public:
    MI_EquipmentViewerContainer(int x1, int y1, int x2, int y2, int key, const std::string& text);
    ~MI_EquipmentViewerContainer() override;
    MI_EquipmentViewerContainer(const MI_EquipmentViewerContainer&) = delete;
    MI_EquipmentViewerContainer& operator=(const MI_EquipmentViewerContainer&) = delete;

    void draw(Form* form) override;
    void mouseAxes(ALLEGRO_EVENT ev) override;
    void fill(int style, int slot, int instance, int pathSlot);

    int slot = -1;
    int count = 0;
    MI_EquipmentViewer* currentViewer = nullptr;
    MI_EquipmentViewer* downgradeViewer = nullptr;
    MI_EquipmentViewer* upgradeViewer = nullptr;
    bool showDowngrade = false;
    bool showUpgrade = false;
    bool showCurrent = false;
};

// Owned or offered equipment for the vendor and armoury screens.
class MI_LocalInventoryContainer : public MI_Container {
  public:
    MI_LocalInventoryContainer(int x1, int y1, int x2, int y2, int key, const std::string& text);

    void fill();

    int typeFilter = 0;
    int ownerFilter = 0;
    bool mergeMode = false;
    bool includeMounted = true;
};

// The gladiator's figure and his gear tiles below it, as one box (empty when
// the screen shows none of them): a tile's offer stands clear of it, and
// stays in view while the pointer crosses it to a bare part of the figure.
BBox figureAndTiles(Form& form);

// The pop-up's refund for selling back the piece, and the price of the next one.
int downgradeRefund(int equipmentId);
int upgradePrice(int equipmentId);
