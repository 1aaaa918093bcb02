// The gladiator screen's upgrade pop-up follows the part of the preview under
// the mouse. An equipment tile's offer is taken up on a bare part of the
// figure, so it stays while the pointer crosses the figure and its tiles;
// any other offer goes when no part and no tile is under the mouse.
#include <iostream>

#include "app/GameState.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "core/Utility.h"
#include "ludus/Ludus.h"
#include "ludus/MI_EquipmentViewer.h"
#include "shell/InputManager.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

void gladiatorInfoUpdate() {
    Gladiator* g = ludus.selectedGladiator;
    Form& form = ui.forms[GS_GLADIATOR_INFO];
    if (!g || !form.exists) return;
    auto* popup = dynamic_cast<MI_EquipmentViewerContainer*>(form.getItemByKey(EQUIP_VIEWER_UPGRADE));
    // Said once as a part of the figure comes under the pointer.
    static int lastZone = -1;
    if (g->previewHoverPoly != lastZone) {
        lastZone = g->previewHoverPoly;
        if (lastZone != -1)
            std::cout << " preview zone " << lastZone << " (slot " << equipmentTypeToSlot(lastZone)
                      << ") under the mouse\n";
    }
    // The tiles lie off the figure: over one, the part the figure last saw
    // under the pointer is gone, and the tile's own offer stays.
    for (int key : {EQUIP_VIEWER_ALT, EQUIP_VIEWER_PRI, EQUIP_VIEWER_SHIELD_HAND_WEAPON}) {
        MenuItem* viewer = form.getItemByKey(key);
        if (viewer && viewer->visible && viewer->isMouseOver()) return;
    }
    if (g->previewHoverPoly != -1) {
        if (!popup) {
            std::cout << "couldnt find equip viewer container pointer\n";
            return;
        }
        const int slot = equipmentTypeToSlot(g->previewHoverPoly);
        const int instance = slot == -1 ? -1 : g->getInstanceInSlot(slot);
        // An off-hand weapon shows with the weapon hand, not as a shield.
        if (instance >= 0 && isEquipmentInstance(instance)) {
            const int id = equipmentInstance[instance].equipmentID;
            if (isEquipmentId(id) && equipment[id].type != EQTYPE_SHIELD && slot == SLOT_SHIELD_HAND &&
                id != EQUIPMENT_NONE)
                return;
        }
        MI_EquipmentViewerContainer* placed = ui.placeEquipmentViewer(static_cast<int>(g->previewHoverX),
                                                                      static_cast<int>(g->previewHoverY + 60),
                                                                      slot, g->fightingStyle, instance, slot);
        if (placed && placed->currentViewer) placed->currentViewer->drawBackground = false;
        return;
    }
    if (!popup) return;
    // A tile's offer is the one drawn with a tile's fill.
    const bool tileOffer = popup->currentViewer && popup->currentViewer->drawBackground;
    const BBox block = figureAndTiles(form);
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    if (popup->visible && tileOffer && block.x1 < mx && mx < block.x2 && block.y1 < my && my < block.y2)
        return;
    popup->visible = false;
}
