// The gladiator screen's upgrade pop-up follows the part of the preview under
// the mouse, and goes away when the mouse leaves both the figure and the
// screen's own equipment tiles.
#include <iostream>

#include "app/GameState.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "core/Utility.h"
#include "ludus/Ludus.h"
#include "ludus/MI_EquipmentViewer.h"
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
    for (int key : {EQUIP_VIEWER_ALT, EQUIP_VIEWER_PRI, EQUIP_VIEWER_SHIELD_HAND_WEAPON}) {
        MenuItem* viewer = form.getItemByKey(key);
        if (viewer && viewer->isMouseOver()) return;
    }
    if (popup) popup->visible = false;
}
