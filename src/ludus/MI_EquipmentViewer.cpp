/*
 * Draws equipment tiles and the three-tile pop-up that offers a gladiator's previous and next
 * piece, and fills the inventory list. Moving the mouse over a tile that has a slot and a fighting
 * style sends it to UI::placeEquipmentViewer, which calls the pop-up's fill and then finds it a
 * place clear of the figure. fill puts ids, labels and prices into the child tiles, and the
 * pop-up's draw gives them their boxes before drawing them. Prices come from downgradeRefund and
 * upgradePrice, which read the staff actors at the moment of the call. A tile's priceShown and
 * discountedPrice together decide whether its price reads as a refund or a cost.
 */
#include "ludus/MI_EquipmentViewer.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>

#include "shell/DisplayManager.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "combat/Equipment.h"
#include "ludus/Actor.h"
#include "ludus/buttonHandler.h"
#include "ui/Form.h"
#include "ui/UI.h"
#include "ui/UIKey.h"
#include "ui/UiSpriteIds.h"
#include "ui/WrappedText.h"

namespace {

// Yields null for an id out of range, an empty place, an actor of another type, or one not both
// present and active, so callers need just one null test before reading research flags.
template <class T> T* presentActor(int id) {
    auto* a = dynamic_cast<T*>(id >= 0 && id < MAX_ACTORS ? actors[id] : nullptr);
    return a && a->present && a->active ? a : nullptr;
}

const ALLEGRO_COLOR kGreenFill{0, 0.3f, 0.1f, 1};
const ALLEGRO_COLOR kRedFill{0.3f, 0, 0.1f, 1};

// The stream lookups in fill may give an id that is no piece to offer; -1 and EQUIPMENT_NONE are
// refused here, so no offer tile is shown for them.
bool realPiece(int id) {
    return id != -1 && id != EQUIPMENT_NONE && isEquipmentId(id);
}

// The box grown to take in the widget; an empty box becomes the widget's.
void takeIn(BBox& b, const MenuItem& m) {
    // Worked out once, before the corners change: testing again after x1 is written would judge a
    // half-updated box.
    const bool empty = b.x2 <= b.x1 || b.y2 <= b.y1;
    b.x1 = empty ? m.x1 : std::min(b.x1, m.x1);
    b.y1 = empty ? m.y1 : std::min(b.y1, m.y1);
    b.x2 = empty ? m.x2 : std::max(b.x2, m.x2);
    b.y2 = empty ? m.y2 : std::max(b.y2, m.y2);
    b.recalc();
}

} // namespace

// Sells back for half the price, or three quarters when the Emptor is present with researchPrices.
// The cast drops the fraction: a piece of 101 gives 50, or 75 with the research. An unknown id
// refunds 0.
int downgradeRefund(int equipmentId) {
    if (!isEquipmentId(equipmentId)) return 0;
    const int price = equipment[equipmentId].price;
    const auto* emptor = presentActor<ActorEmptor>(ACTOR_EMPTOR);
    if (emptor && emptor->researchPrices) return static_cast<int>(price - price * 0.25);
    return static_cast<int>(price * 0.5);
}

// Two discounts can apply, one after the other and each cut to a whole number. A researched piece
// of 200 falls to 150 through the Faber, then to 127 through the Emptor (150 less 22.5), not to
// the 120 that adding the percentages would give.
int upgradePrice(int equipmentId) {
    if (!isEquipmentId(equipmentId)) return 0;
    const Equipment& def = equipment[equipmentId];
    int p = def.price;
    if (const auto* faber = presentActor<ActorFaber>(ACTOR_FABER)) {
        const int t = def.type;
        // Each research flag covers its own piece types, and at most one 25% cut is taken since a
        // piece has a single type. Types outside this list keep the full price here.
        const bool researched = ((t == 2 || t == 7 || t == 8) && faber->researchArmour) ||
                                (t == 5 && faber->researchHelms) || (t == 1 && faber->researchWeapons) ||
                                (t == 3 && faber->researchShields);
        if (researched) p = static_cast<int>(p - p * 0.25);
    }
    const auto* emptor = presentActor<ActorEmptor>(ACTOR_EMPTOR);
    if (emptor && emptor->researchPurchase) p = static_cast<int>(p - p * 0.15);
    return p;
}

// Viewer

MI_EquipmentViewer::MI_EquipmentViewer(int nx1, int ny1, int nx2, int ny2, int k, const std::string& t) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    clickable = true;
}

void MI_EquipmentViewer::click() {
    buttonHandler(key);
}

void MI_EquipmentViewer::mouseAxes(ALLEGRO_EVENT ev) {
    // Tiles without a slot or style open no offer. The pop-up's own three tiles keep the default
    // of -1 for both, as fill does not set them.
    if (slot < 0 || fightingStyle < 0) return;
    // The tile's offer opens with its foot level with the tile's top, beside
    // the figure and its tiles: the tile's hint shows under the pointer, and
    // the bare parts of the figure, where the offer is taken up, stay in view.
    Form& form = ui.forms[GS_GLADIATOR_INFO];
    // The box to keep clear is the figure with its gear tiles, widened by this tile in case it is
    // not one of those that figureAndTiles looks up.
    BBox clear = figureAndTiles(form);
    takeIn(clear, *this);
    // A tile's offer shows the piece on a tile's fill, opaque from its first
    // fill on: it stands over the screen's figures.
    if (auto* popup = dynamic_cast<MI_EquipmentViewerContainer*>(form.getItemByKey(EQUIP_VIEWER_UPGRADE)))
        popup->currentViewer->drawBackground = true;
    ui.placeEquipmentViewer(static_cast<int>(cx), static_cast<int>(cy) - halfH, slot, fightingStyle, instance,
                            pathSlot, &clear);
}

// A non-zero priceShown marks a refund, written with "+" and counted as affordable; zero marks a
// cost, written with "-" and checked against the school's coin. A discountedPrice of 0 means there
// is no special price.
std::string MI_EquipmentViewer::priceText(bool& affordable) {
    const int defPrice = isEquipmentId(equipmentId) ? equipment[equipmentId].price : 0;
    const int P = discountedPrice != 0 ? discountedPrice : defPrice;
    // A special refund replaces the ordinary one in the member itself, so later calls give the
    // same text. With priceShown 40 and discountedPrice 60 the line reads "+60".
    if (discountedPrice != 0 && priceShown != 0) priceShown = discountedPrice;
    if (priceShown != 0) {
        affordable = true;
        return "+" + std::to_string(priceShown);
    }
    // Having exactly the price is enough: 75 coin pays for a piece of 75. fill picks the upgrade
    // tile's colour by the same rule.
    affordable = !(static_cast<float>(P) > stats.slots[STAT_RES_COIN].value);
    return "-" + std::to_string(P);
}

namespace {

// The piece's picture, centred in the box: twice its size where that fits,
// else its own size, else as large as the box holds it.
void drawIcon(const Equipment& def, float x1, float y1, float x2, float y2) {
    const float bw = static_cast<float>(al_get_bitmap_width(def.bmp)),
                bh = static_cast<float>(al_get_bitmap_height(def.bmp));
    // iconW and iconH give the part of the bitmap that holds the picture; where one is not
    // positive, the bitmap's full size stands in. The source rectangle below is taken from the
    // middle of the bitmap.
    const float pw = def.iconW > 0 ? static_cast<float>(def.iconW) : bw,
                ph = def.iconH > 0 ? static_cast<float>(def.iconH) : bh;
    const float fit = std::min((x2 - x1) / pw, (y2 - y1) / ph);
    // A box with no width or height, which a long name can cause by climbing up the tile, leaves
    // nothing to draw.
    if (!(fit > 0.0f)) return;
    // Only shrinking uses a fractional scale. A 32 by 32 picture gets 2 in a box of 70 by 70 (fit
    // 2.19), 1 in 70 by 50 (fit 1.56) and 0.75 in 70 by 24.
    const float k = fit >= 2.0f ? 2.0f : fit >= 1.0f ? 1.0f : fit;
    const float w = pw * k, h = ph * k;
    al_draw_scaled_bitmap(def.bmp, (bw - pw) / 2, (bh - ph) / 2, pw, ph, std::floor((x1 + x2 - w) / 2),
                          std::floor((y1 + y2 - h) / 2), w, h, 0);
}

} // namespace

void MI_EquipmentViewer::draw(Form* form) {
    if (!visible || !form || form->alpha < 1.0f) return;
    MenuItem::draw(form);
    const float a = form->alpha;
    int ox, oy, ow, oh;
    // The caller's clipping is saved here and put back on the last line. A return added in between
    // would leave later widgets clipped to this tile.
    al_get_clipping_rectangle(&ox, &oy, &ow, &oh);
    al_set_clipping_rectangle(static_cast<int>(cx) - halfW - 1, static_cast<int>(cy) - halfH - 1,
                              2 * halfW + 2, 2 * halfH + 2);
    // The id is read again from the instance on each draw, so a piece swapped within the instance
    // shows without another fill. Tiles with instance -1 keep the id they were given.
    if (instance != -1 && isEquipmentInstance(instance))
        equipmentId = equipmentInstance[instance].equipmentID;
    outlineColour = al_map_rgba_f(0.2f * a, 0.25f * a, 0.25f * a, a);
    const float l = cx - halfW, t = cy - halfH, r = cx + halfW, b = cy + halfH;
    if (drawBackground) al_draw_filled_rectangle(l, t, r, b, backgroundColour);
    if (bottomStrip)
        al_draw_filled_rectangle(l, b - 35, r, b, al_map_rgba_f(0.02f * a, 0.02f * a, 0.02f * a, 0.4f * a));
    ALLEGRO_FONT* font = displayManager.font;
    if (isEquipmentId(equipmentId)) {
        const Equipment& def = equipment[equipmentId];
        const ALLEGRO_COLOR white{1, 1, 1, 1};
        // The name's last line stands two pixels higher than the stats line's
        // spacing alone would put it, so the outline of a letter hanging below
        // the line (p, g, j) stays off the stats. A name of more lines than one
        // climbs up the tile from there: no word of it is cut by the tile's
        // edges, and none runs into the stats or the wear bar.
        const int nameL = static_cast<int>(l + 3), nameR = static_cast<int>(r - 3);
        // At least one row is counted, so an empty name keeps the same layout. With three rows and
        // a line height of 8, the name starts at b - 48 and its last line still stands at b - 32.
        const int rows = std::max(1, wordWrappedRows(font, nameR - nameL, def.name));
        const int lineH = font ? al_get_font_line_height(font) : 0;
        const int nameTop = static_cast<int>(b - 32) - (rows - 1) * lineH;
        // The icon keeps to the room between the slot's label and the name.
        if (def.bmp && drawBackground)
            drawIcon(def, l + 2, label.empty() ? t + 2 : t + 13, r - 2, static_cast<float>(nameTop - 2));
        drawTextWrappedOutlined(nameL, nameTop, nameR, static_cast<int>(b - 22), a, font, 1, def.name, white);
        std::string line;
        // Stats that are zero or less are left out, so a piece with defence alone shows only its D
        // part and weight.
        if (def.potency > 0) line += " A:+" + std::to_string(def.potency);
        if (def.defense > 0) line += " D:+" + std::to_string(def.defense);
        if (def.weight > 0) {
            char w[32];
            // The %g format drops trailing zeros: 2.5 prints as "2.5" and 3 as "3".
            std::snprintf(w, sizeof w, "%g", def.weight);
            line += std::string("  ") + w + "kg";
        }
        drawTextWrapped(static_cast<int>(l + 3), static_cast<int>(b - 21), static_cast<int>(r - 3),
                        static_cast<int>(b - 12), a, font, 1, line, white);
        // Only an owned piece has wear to show. The offered tiles carry instance -1 and so get no
        // gauge.
        if (instance != -1 && equipmentId != EQUIPMENT_NONE && isEquipmentInstance(instance)) {
            const int now = equipmentInstance[instance].durability, most = def.durability;
            float ratio = 0.0f;
            // These two tests also guard the division: with a maximum of 0, one of them holds and
            // the last branch is not reached.
            if (now <= 0)
                ratio = 0.0f;
            else if (now >= most)
                ratio = 1.0f;
            else
                ratio = static_cast<float>(now) / static_cast<float>(most);
            ui.drawGauge(static_cast<int>(l + 3), static_cast<int>(b - 7), static_cast<int>(r - 3),
                         static_cast<int>(b - 3), ratio);
        }
    }
    if (showPrice && font) {
        bool affordable = true;
        const std::string p = priceText(affordable);
        const ALLEGRO_COLOR c =
            affordable ? al_map_rgba_f(0.3f, 1, 0.3f, 1) : al_map_rgba_f(1, 0.3f, 0.3f, 1);
        // The text is centred 4 pixels right of the middle to make room for the coin. For a text
        // 20 wide, it begins at cx - 6 and the coin is drawn at cx - 16.
        util.drawOutlinedText(p, cx + 4, b - 12, ALLEGRO_ALIGN_CENTRE, c);
        const int tw = al_get_text_width(font, p.c_str());
        ui.drawElement(UISPR_COIN, static_cast<int>(cx - tw / 2 - 6), static_cast<int>(b - 10), a, false,
                       false, false, 1, 0, -1);
    }
    if (drawOutline) al_draw_rectangle(l, t, r, b, outlineColour, 1);
    if (!label.empty())
        drawTextWrapped(static_cast<int>(l), static_cast<int>(t + 3), static_cast<int>(r),
                        static_cast<int>(t + 10), a, font, 1, label, al_map_rgba_f(1, 1, 1, 1));
    al_set_clipping_rectangle(ox, oy, ow, oh);
}

// Pop-up

MI_EquipmentViewerContainer::MI_EquipmentViewerContainer(int nx1, int ny1, int nx2, int ny2, int k,
                                                         const std::string& t) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    // The pop-up owns these three tiles and deletes them in its destructor. They start hidden and
    // take no clicks or mouse moves themselves; the pop-up sets their focus. The box passed here
    // is a placeholder until draw lays them out.
    for (MI_EquipmentViewer** v : {&currentViewer, &downgradeViewer, &upgradeViewer}) {
        *v = new MI_EquipmentViewer(nx1, ny1, nx2, ny2, k, t);
        (*v)->visible = false;
        (*v)->clickable = false;
        (*v)->wantsMouseAxes = false;
    }
}

MI_EquipmentViewerContainer::~MI_EquipmentViewerContainer() {
    delete currentViewer;
    delete downgradeViewer;
    delete upgradeViewer;
}

// Loads the pop-up for one equipped instance. With no valid instance, count stays 0 and draw lays
// out nothing. Otherwise count ends at 3 whether or not both offers exist, so the current piece
// keeps the middle column and a missing offer leaves its column empty.
void MI_EquipmentViewerContainer::fill(int style, int gladiatorSlot, int inst, int pathSlot) {
    slot = gladiatorSlot;
    count = 0;
    showDowngrade = showUpgrade = showCurrent = false;
    // These labels matter for an empty slot: once the instance turns out to hold a real piece, the
    // label is cleared further down and the piece's name speaks for itself.
    switch (pathSlot) {
    case 0:
        currentViewer->label = "EQUIPPED HELM";
        break;
    case 1:
    case 2:
        currentViewer->label = "EQUIPPED ARM ARMOR";
        break;
    case 3:
    case 4:
        currentViewer->label = "EQUIPPED LEG ARMOR";
        break;
    case 5:
        currentViewer->label = "EQUIPPED WEAPON";
        break;
    case 6:
        currentViewer->label = "EQUIPPED SHIELD";
        break;
    case 10:
    case 11:
    case 12:
        currentViewer->label = "EQUIPPED ARMOR";
        break;
    default:
        break;
    }
    if (inst == -1 || !isEquipmentInstance(inst)) return;

    count = 1;
    showCurrent = true;
    currentViewer->visible = true;
    currentViewer->instance = inst;
    const int currentId = equipmentInstance[inst].equipmentID;
    currentViewer->equipmentId = currentId;
    if (currentId != EQUIPMENT_NONE) currentViewer->label.clear();
    currentViewer->showPrice = false;
    currentViewer->backgroundColour = currentViewer->drawBackground ? al_map_rgba_f(0.1f, 0.1f, 0.1f, 1)
                                                                    : al_map_rgba_f(0.1f, 0.1f, 0.1f, 0);
    currentViewer->drawOutline = currentViewer->drawBackground;

    const int prev = equipmentManager.getPrevInStream(style, pathSlot, currentId);
    count = 2;
    if (realPiece(prev)) {
        showDowngrade = true;
        downgradeViewer->visible = true;
        // With no instance, the tile's draw keeps the equipmentId set below instead of looking one
        // up.
        downgradeViewer->instance = -1;
        downgradeViewer->equipmentId = prev;
        downgradeViewer->label = "DOWNGRADE (L-Click)";
        // The tile shows the previous piece, but the money is for the current one, which is being
        // sold back. At a price of 80 the plain refund is 40; if downgradeRefund gives 60, that
        // goes into discountedPrice, else discountedPrice stays 0.
        const int half = isEquipmentId(currentId) ? static_cast<int>(equipment[currentId].price * 0.5) : 0;
        const int refund = downgradeRefund(currentId);
        downgradeViewer->priceShown = half;
        downgradeViewer->discountedPrice = refund != half ? refund : 0;
        downgradeViewer->backgroundColour = kGreenFill;
    } else {
        downgradeViewer->visible = false;
    }

    const int next = equipmentManager.getNextInStream(style, pathSlot, currentId);
    count = 3;
    if (realPiece(next)) {
        showUpgrade = true;
        upgradeViewer->visible = true;
        upgradeViewer->instance = -1;
        upgradeViewer->equipmentId = next;
        upgradeViewer->label = "UPGRADE (R-Click)";
        // Zero makes priceText treat this tile as a purchase, with the piece's own price or the
        // discounted one below.
        upgradeViewer->priceShown = 0;
        const int p = upgradePrice(next);
        upgradeViewer->backgroundColour =
            stats.slots[STAT_RES_COIN].value >= static_cast<float>(p) ? kGreenFill : kRedFill;
        upgradeViewer->discountedPrice = p != equipment[next].price ? p : 0;
    } else {
        upgradeViewer->visible = false;
    }
}

void MI_EquipmentViewerContainer::draw(Form* form) {
    if (!visible || !form || form->alpha < 1.0f) return;
    MenuItem::draw(form);
    // Nothing to lay out while the pop-up holds no pieces.
    if (count <= 0) return;
    // The columns share or overlap a pixel or two so that their outlines join. At 300 wide, a is
    // 100 and the tiles span 1 to 102, 101 to 199 and 198 to 299 from the left edge. The count
    // test above also prevents a division by zero.
    const int a = (x2 - x1) / count;
    const int x0 = static_cast<int>(cx) - halfW;
    const int top = static_cast<int>(cy) - halfH + 1, bottom = static_cast<int>(cy) + halfH - 1;
    auto place = [&](MI_EquipmentViewer* v, int l, int r) {
        v->x1 = l;
        v->x2 = r;
        v->y1 = top;
        v->y2 = bottom;
        v->w = r - l;
        v->h = bottom - top;
    };
    if (showDowngrade) place(downgradeViewer, x0 + 1, x0 + a + 2);
    place(currentViewer, x0 + a + 1, x0 + 2 * a - 1);
    currentViewer->bottomStrip = true;
    if (showUpgrade) place(upgradeViewer, x0 + 2 * a - 2, x0 + 3 * a - 1);
    if (showDowngrade) downgradeViewer->draw(form);
    if (showCurrent) currentViewer->draw(form);
    if (showUpgrade) upgradeViewer->draw(form);
}

void MI_EquipmentViewerContainer::mouseAxes(ALLEGRO_EVENT ev) {
    // Both flags are dropped first, so focus does not stay behind on a tile the pointer has left.
    // Hidden offers cannot gain it.
    downgradeViewer->focus = upgradeViewer->focus = false;
    for (MI_EquipmentViewer* v : {upgradeViewer, downgradeViewer})
        if (v->visible && v->isMouseOver()) v->focus = true;
}

// Inventory

MI_LocalInventoryContainer::MI_LocalInventoryContainer(int nx1, int ny1, int nx2, int ny2, int k,
                                                       const std::string& t)
    : MI_Container(nx1, ny1, nx2, ny2, k, t) {}

// Rebuilds the list from the instance table, keeping rows by owner, type and, unless
// includeMounted is set, by not being worn. Scrolling restarts at the top because the old offset
// belonged to the old rows.
void MI_LocalInventoryContainer::fill() {
    showCounts = mergeMode;
    scroll = scrollTarget = 0;
    items.clear();
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
        const EquipmentInstance& inst = equipmentInstance[i];
        if (!inst.inUse || inst.owner != ownerFilter || !isEquipmentId(inst.equipmentID)) continue;
        const Equipment& def = equipment[inst.equipmentID];
        // Nets have a type of their own but are listed with the weapons.
        if (!(def.type == typeFilter || (typeFilter == EQTYPE_WEAPON && def.type == EQTYPE_NET))) continue;
        if (!includeMounted && inst.gladiatorID != -1) continue;
        MI_ContainerItem row(0, 0, 0, 0, "", 0);
        row.name = def.name;
        row.desc = def.desc;
        row.attack = static_cast<float>(def.potency);
        row.defense = static_cast<float>(def.defense);
        row.maxHp = def.durability;
        row.hp = inst.durability;
        // Listed at 85% of the price with the fraction dropped, so a piece of 50 shows 42. This is
        // separate from the pop-up's refund and upgrade rules.
        row.price = static_cast<int>(def.price * 0.85);
        row.icon = inst.equipmentID >= 1 ? def.bmp : nullptr;
        row.equipmentId = inst.equipmentID;
        row.mountedOn = inst.gladiatorID;
        // The index into equipmentInstance ties the row back to the actual piece; equipmentId only
        // tells its kind.
        row.instance = i;
        row.enabled = true;
        if (mergeMode) {
            // Each instance counts as one owned, and as one available only while no gladiator
            // wears it.
            row.owned = 1;
            row.available = inst.gladiatorID == -1 ? 1 : 0;
        }
        addItem(row, mergeMode);
    }
    redraw();
}

BBox figureAndTiles(Form& form) {
    BBox b;
    for (int key : {PREVIEW_GLADIATOR, EQUIP_VIEWER_PRI, EQUIP_VIEWER_SHIELD_HAND_WEAPON, EQUIP_VIEWER_ALT}) {
        // A missing or hidden widget adds nothing, so the box covers just what the player can see.
        const MenuItem* m = form.getItemByKey(key);
        if (m && m->visible) takeIn(b, *m);
    }
    return b;
}

// The upgrade pop-up of the gladiator screen, placed by the slot under the mouse.
MI_EquipmentViewerContainer* UI::placeEquipmentViewer(int x, int y, int slot, int style, int instance,
                                                      int slotType, const BBox* keepClear) {
    // The cast gives null both when the form has no such widget and when the widget is of another
    // type; callers get null in either case.
    auto* popup = dynamic_cast<MI_EquipmentViewerContainer*>(
        forms[GS_GLADIATOR_INFO].getItemByKey(EQUIP_VIEWER_UPGRADE));
    if (!popup) return nullptr;
    popup->w = 300;
    popup->h = 100;
    // Without a slot or an instance there is nothing to offer, so the pop-up is hidden but still
    // returned.
    if (slot == -1 || instance == -1) {
        popup->visible = false;
        return popup;
    }
    popup->fill(style, slot, instance, slotType);
    const int W = popup->w, H = popup->h, gap = 4;
    // x is the pop-up's middle and y its foot. For x 400 and y 300, it starts at left 250 and top
    // 200; the top is not set above 30 at this stage.
    int left = x - W / 2;
    int top = std::max(y - H, 30);
    // Reads left and top as they stand at the call. Boxes that only touch along an edge do not
    // count as covering.
    const auto covers = [&](const BBox& b) {
        return left < b.x2 && b.x1 < left + W && top < b.y2 && b.y1 < top + H;
    };
    // Tries right, then left, then above. For a box from 300 to 450 on a screen 800 wide, the
    // right side fits (450 + 4 + 300 = 754) and left becomes 454. On a screen 640 wide it does
    // not, the left side would start at -4, and so the pop-up goes above.
    if (keepClear && covers(*keepClear)) {
        // Beside it, on the first side with room for the whole pop-up.
        if (keepClear->x2 + gap + W <= displayManager.gameW)
            left = keepClear->x2 + gap;
        else if (keepClear->x1 - gap - W >= 0)
            left = keepClear->x1 - gap - W;
        else
            top = keepClear->y1 - gap - H;
    }
    // Whole on the screen: a piece cut at its edge hides its name and price.
    left = std::clamp(left, 0, std::max(0, displayManager.gameW - W));
    // The inner max keeps the upper limit from falling below 0 on a screen smaller than the
    // pop-up; std::clamp requires its limits in order. This step comes last and so overrides the
    // place chosen above.
    top = std::clamp(top, 0, std::max(0, displayManager.gameH - H));
    popup->x1 = left;
    popup->x2 = left + W;
    popup->y1 = top;
    popup->y2 = top + H;
    popup->visible = true;
    return popup;
}
