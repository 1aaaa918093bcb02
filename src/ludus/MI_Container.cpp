/*
 * Keeps a scrolling list of equipment rows and a separate item that shows the details of the
 * selected one. Rows come in through addItem or addInventoryOfType, and redraw measures them,
 * places their boxes and paints the visible ones into a canvas that draw later stretches onto the
 * screen. Clicks and mouse movement test the boxes from the last placement, then repaint. Wheel
 * steps move scrollTarget, and update lets the chaser bring scroll towards it. Select copies a row
 * into selectionDisplay, and removeItem moves that display to a neighbour before the row goes.
 */
#include "ludus/MI_Container.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>
#include <sstream>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "ui/Form.h"
#include "ui/UI.h"
#include "ui/WrappedText.h"

namespace {

const ALLEGRO_COLOR kWhite{1, 1, 1, 1};

void text(float x, float y, ALLEGRO_COLOR c, const std::string& t, int flags = 0) {
    if (displayManager.font) al_draw_text(displayManager.font, c, x, y, flags, t.c_str());
}

// The order of the tests keeps the division away from a zero maximum: 0 of 0 gives 0, and 5 of 0
// gives 1. Otherwise 30 of 40 gives 0.75.
float ratioOf(int hp, int maxHp) {
    if (hp <= 0) return 0.0f;
    if (hp >= maxHp) return 1.0f;
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

// A stream prints 5 as "5" and 2.5 as "2.5", where std::to_string would pad both to six decimals.
std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Values of zero or below are left out, so an item with neither bonus gives an empty line. Redraw
// measures this same text to find the column width.
std::string statsLine(const MI_ContainerItem& row) {
    std::string st;
    if (row.attack > 0) st += " Attack: +" + num(row.attack);
    if (row.defense > 0) st += " Defense: +" + num(row.defense);
    return st;
}

std::string wearLine(const MI_ContainerItem& row, bool counts) {
    return counts ? " Available: " + std::to_string(row.available) + " / " + std::to_string(row.owned)
                  : " HP: " + std::to_string(row.hp) + " / " + std::to_string(row.maxHp);
}

// Multiplies the colour by the alpha for premultiplied blending; the alpha c already had is
// replaced, not combined.
ALLEGRO_COLOR scaled(ALLEGRO_COLOR c, float a) {
    return al_map_rgba_f(c.r * a, c.g * a, c.b * a, a);
}

} // namespace

bool mouseInBox(const BBox& b) {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    return b.x1 < mx && mx < b.x2 && b.y1 < my && my < b.y2;
}

// Row item

MI_ContainerItem::MI_ContainerItem(int nx1, int ny1, int nx2, int ny2, const std::string& t, int k) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    // Items start disabled, so whoever builds a row must enable it before click and hover will
    // accept it.
    enabled = false;
}

void MI_ContainerItem::draw(Form* form) {
    MenuItem::draw(form);
    const float a = form ? form->alpha : 1.0f;
    const float l = cx - halfW, t = cy - halfH;
    al_draw_filled_rectangle(l, t, cx + halfW, cy + halfH,
                             al_map_rgba_f(0.1f * a, 0.1f * a, 0.1f * a, 0.8f * a));
    al_draw_rectangle(l, t, cx + halfW, cy + halfH, al_map_rgba_f(0, 0, 0, a), 1);
    // A display that has had no row copied into it still has instance -1 and shows just its frame.
    if (instance < 0) return;
    const ALLEGRO_COLOR white = al_map_rgba_f(a, a, a, a);
    if (equipmentId == EQUIPMENT_NONE) {
        text(l + 5, t + 5, white, "Nothing");
        return;
    }
    if (icon) {
        const float iw = al_get_bitmap_width(icon), ih = al_get_bitmap_height(icon);
        // Drawn at double size and centred on l + 110, t + 30: an icon 32 wide covers l + 78 to l
        // + 142.
        al_draw_tinted_scaled_bitmap(icon, white, 0, 0, iw, ih, l + 110 - iw, t + 30 - ih, iw * 2, ih * 2, 0);
    } else {
        std::cout << "ERROR: bmp was set but null?" << std::endl;
    }
    text(l + 5, t + 5, white, name);
    float line = t + 5 + 12;
    std::string stats;
    if (attack > 0) stats += " Attack: +" + num(attack);
    if (defense > 0) stats += " Defense: +" + num(defense);
    text(l + 5, line, white, stats);
    text(l + 5, line + 12, white, " HP: " + std::to_string(hp) + " / " + std::to_string(maxHp));
    drawProgressBar(static_cast<int>(l + 5), static_cast<int>(line + 24), static_cast<int>(l + 55),
                    static_cast<int>(line + 29), ratioOf(hp, maxHp), a, scaled(ui.colourGreen, a),
                    scaled(ui.colourRed, a));
    drawTextWrappedLeft(static_cast<int>(l + 7), static_cast<int>(line + 36), static_cast<int>(l + 130),
                        static_cast<int>(line + 81), a, displayManager.font, desc, kWhite);
    text(cx + halfW - 5, cy + halfH - 15, white, " Price: " + std::to_string(price) + " coin",
         ALLEGRO_ALIGN_RIGHT);
}

// Container

MI_Container::MI_Container(int nx1, int ny1, int nx2, int ny2, int k, const std::string& t) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    // A container without width or height still asks for a bitmap of at least one pixel a side.
    const int cw = std::max(1, x2 - x1), ch = std::max(1, y2 - y1);
    canvas = al_create_bitmap(cw, ch);
    if (canvas) {
        ALLEGRO_BITMAP* old = al_get_target_bitmap();
        al_set_target_bitmap(canvas);
        // A new bitmap has undefined contents, so it is made transparent before draw can show it.
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        if (old) al_set_target_bitmap(old);
    }
    clickable = true;
}

MI_Container::~MI_Container() {
    // The container owns its canvas, which is why copying it is disabled. Row icons are borrowed
    // and are not freed here.
    if (canvas) al_destroy_bitmap(canvas);
    items.clear();
}

// Ten rows of 50 with a gap of 2 in a list 300 high give 520 - 300 + 5 = 225. A short list gives a
// negative number, so callers clamp it to 0.
int MI_Container::rowsMaxScroll(int count) const {
    return (rowHeight + rowGap) * count - (y2 - y1) + 5;
}

// The y is relative to the canvas, while the box is in the container's own coordinates, where the
// mouse is tested.
void MI_Container::placeRow(BBox& box, int y) const {
    box.x1 = x1;
    box.y1 = y1 + y;
    box.x2 = x2;
    box.y2 = y1 + y + rowHeight;
    box.recalc();
    // Rows that just touch an edge count as visible: with a height of 50, y = -50 is still on
    // screen and y = -51 is not.
    box.overlap = !(y + rowHeight < 0 || y > y2 - y1);
}

// The target is kept apart from scroll, which lags behind it while the chaser runs.
void MI_Container::startScrollTo(int target) {
    scrollTarget = target;
    scrollChaser.start(&scroll, static_cast<float>(scroll), static_cast<float>(target), 500.0f);
}

bool MI_Container::wheelScroll(const ALLEGRO_EVENT& ev) {
    if (ev.type != ALLEGRO_EVENT_MOUSE_AXES || ev.mouse.dz == 0) return false;
    // Steps add to the target, not to the current scroll, so two quick notches down from 0 reach
    // 80 even if the list has barely moved. A step up from 20 gives -20, clamped to 0.
    int target = scrollTarget + (ev.mouse.dz > 0 ? -40 : 40);
    const int top = maxScroll > 0 ? maxScroll : 0;
    target = std::max(0, std::min(top, target));
    // At either end the target stays the same, and returning here avoids restarting the chaser.
    if (target == scrollTarget) return false;
    startScrollTo(target);
    return true;
}

// Paints one row in canvas coordinates. Redraw must have set asideColumn and made the canvas the
// target first.
void MI_Container::drawRow(MI_ContainerItem& row, int y) {
    const int W = iconWidth, G = rowGap, w = x2 - x1, H = rowHeight;
    ALLEGRO_COLOR fg = kWhite;
    ALLEGRO_COLOR bg = al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.1f);
    if (!row.enabled) {
        fg = al_map_rgba_f(0.4f, 0.4f, 0.4f, 0.9f);
        bg = al_map_rgba_f(0.2f, 0.2f, 0.2f, 0.9f);
    }
    // Comes after the disabled colours, so a selected or hovered row gets this background even
    // when disabled.
    if (row.hovered || row.selected) bg = al_map_rgba_f(0, 0, 0, 0.1f);
    al_draw_filled_rectangle(G, y, w - G, y + H, bg);
    if (row.equipmentId == EQUIPMENT_NONE) {
        text(W + 2 * G, y + H / 2 - 5, fg, "Nothing");
    } else {
        if (row.icon) {
            const float iw = al_get_bitmap_width(row.icon), ih = al_get_bitmap_height(row.icon);
            const ALLEGRO_COLOR tint = row.enabled ? kWhite : al_map_rgba_f(0.5f, 0.5f, 0.5f, 0.4f);
            // The icon is centred in a square of W pixels at the row's top left: one 32 wide in a
            // square of 48 starts at 8.
            al_draw_tinted_bitmap(row.icon, tint, W / 2.0f - iw / 2, y + W / 2.0f - ih / 2, 0);
        }
        ALLEGRO_FONT* font = displayManager.font;
        const std::string st = statsLine(row), last = wearLine(row, showCounts);
        // With the default sizes and a list 300 wide, left is 52 and right is 294; an asideColumn
        // of 100 puts the second column at 152 with 142 pixels of width.
        const int left = W + 2 * G, right = w - G - 4;
        const int column = left + asideColumn, width = right - column;
        // Leaves room for one text line and two pixels below it: a row of 50 with a 12 pixel font
        // gives y + 36.
        const int lineH = font ? al_get_font_line_height(font) : 12, lastLine = y + H - lineH - 2;
        int line = y + G + 5;
        text(left, line, fg, row.name);
        std::string aside;
        ALLEGRO_COLOR asideColour = fg;
        // A mount takes the place of the price. The id is checked before it indexes gladiators,
        // and an id without a gladiator leaves the name blank.
        if (row.mountedOn != -1) {
            aside = "Mounted to " + (isGladiatorId(row.mountedOn) && gladiators[row.mountedOn]
                                         ? gladiators[row.mountedOn]->name
                                         : std::string());
            asideColour = al_map_rgba_f(1, 0, 0, 1);
        } else if (row.price > 0) {
            aside = "Price: " + std::to_string(row.price) + " coin";
        }
        // The description follows the lines the mount or price took, as far as the row goes.
        int descLine = line + 12;
        if (!aside.empty()) {
            drawTextWrappedWords(column, line, right, lastLine, 1.0f, font, aside, asideColour);
            // A one-row aside of 12 pixels leaves the description at line + 12, and a two-row
            // aside moves it to line + 24. The maximum keeps it below the first line when the font
            // is smaller.
            descLine = std::max(descLine, line + wordWrappedRows(font, width, aside) * lineH);
        }
        line += 12;
        text(left, line, fg, st);
        drawTextWrappedWords(column, descLine, right, lastLine, fg.a, font, row.desc, kWhite);
        if (showCounts) {
            text(left, line + 10, fg, last);
        } else {
            text(left, line + 12, fg, last);
            const float r = ratioOf(row.hp, row.maxHp);
            // A disabled row keeps its wear bar at the same ratio, but in greys.
            if (row.enabled)
                drawProgressBar(G + 4, y + H - 9, W + G - 3, y + H - 5, r, 1.0f, ui.colourGreen,
                                ui.colourRed);
            else
                drawBar(G + 4, y + H - 9, W + G - 3, y + H - 5, al_map_rgb(80, 80, 80),
                        al_map_rgb(30, 30, 30), al_map_rgb(0, 0, 0), r);
        }
    }
    ALLEGRO_COLOR outline = al_map_rgba_f(0, 0, 0, 0.5f);
    if (row.selected)
        outline = al_map_rgba_f(1, 0, 0, 1);
    else if (row.hovered)
        outline = al_map_rgba(255, 139, 0, 255);
    al_draw_rectangle(G, y, w - G, y + H, outline, 1);
}

void MI_Container::drawScrollBar() {
    const int w = x2 - x1, h = y2 - y1;
    al_draw_filled_rectangle(w - 7, 1, w - 1, h - 1, al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.1f));
    // The guard avoids dividing by zero when there is nothing to scroll. The clamp below holds the
    // thumb in the track if scroll lies beyond maxScroll, as it can after rows are removed.
    float r = maxScroll > 0 ? static_cast<float>(scroll) / maxScroll : 0.0f;
    r = std::max(0.0f, std::min(1.0f, r));
    // In a list 300 high, halfway gives a thumb from 142 to 157. At the end it starts at 285 and
    // is cut at 299 to stay inside the track.
    const int top = std::max(1, static_cast<int>(r * (h - 15)));
    const int bottom = std::min(h - 1, top + 15);
    al_draw_filled_rectangle(w - 6, top, w - 4, bottom, al_map_rgba_f(0.3f, 0.3f, 0.3f, 0.4f));
}

void MI_Container::redraw() {
    if (!canvas) return;
    // The names, stats and wear make the left column of the rows; the mount
    // or price and the description stand right of its widest line, so a long
    // name never runs into them.
    asideColumn = 100;
    // Hidden rows are measured as well, so the column does not shift while scrolling. Starting
    // again from 100 lets it narrow once a long name has left the list.
    if (ALLEGRO_FONT* font = displayManager.font)
        for (const MI_ContainerItem& row : items) {
            if (row.equipmentId == EQUIPMENT_NONE) continue;
            for (const std::string& t : {row.name, statsLine(row), wearLine(row, showCounts)})
                asideColumn = std::max(asideColumn, al_get_text_width(font, t.c_str()) + 8);
        }
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    int y = rowGap - scroll;
    for (MI_ContainerItem& row : items) {
        // Hidden rows are placed too, since click and hover rely on their overlap flag being
        // current.
        placeRow(row.rowBox, y);
        if (row.rowBox.overlap) drawRow(row, y);
        y += rowHeight + rowGap;
    }
    // Must be set before the scroll bar is drawn, which divides by it.
    maxScroll = rowsMaxScroll(static_cast<int>(items.size()));
    // In a list 300 high, five rows take 260 pixels and need no bar; six take 312 and get one.
    if ((rowHeight + rowGap) * static_cast<int>(items.size()) > y2 - y1) drawScrollBar();
    if (old) al_set_target_bitmap(old);
}

void MI_Container::draw(Form* form) {
    MenuItem::draw(form);
    const float a = form ? form->alpha : 1.0f;
    al_draw_filled_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH,
                             al_map_rgba_f(0.1f * a, 0.1f * a, 0.1f * a, 0.8f * a));
    al_draw_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH, al_map_rgba_f(0, 0, 0, a), 1);
    // The canvas keeps the size it was created with and is stretched to the item's present size,
    // with the form's alpha applied as a tint. Rows are not repainted here, so a change to them
    // shows after a redraw.
    if (canvas && halfW > 0 && halfH > 0)
        al_draw_tinted_scaled_bitmap(canvas, al_map_rgba_f(a, a, a, a), 0, 0, al_get_bitmap_width(canvas),
                                     al_get_bitmap_height(canvas), cx - halfW, cy - halfH, 2 * halfW,
                                     2 * halfH, 0);
}

void MI_Container::update() {
    if (scrollChaser.done) return;
    scrollChaser.update();
    redraw();
}

// The row under the mouse is selected and the others lose their mark. A click beside the rows
// unmarks them but leaves selectedId and the display as they were.
void MI_Container::click() {
    for (MI_ContainerItem& row : items) {
        if (row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox))
            select(row);
        else
            row.selected = false;
    }
    redraw();
}

void MI_Container::mouseAxes(ALLEGRO_EVENT ev) {
    // Events of this custom type are dropped before they can scroll the list or change the hover.
    if (ev.type == static_cast<unsigned>(ALLEGRO_GET_EVENT_TYPE('M', 'I', 'N', 'E'))) return;
    wheelScroll(ev);
    for (MI_ContainerItem& row : items) {
        row.hovered = row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox);
        if (row.hovered) hoverActive = true;
    }
    redraw();
}

// Besides answering, this clears the row highlight once the mouse has left, since mouseAxes may
// not be called outside the list. The hoverActive flag limits that repaint to the first query
// after leaving.
bool MI_Container::isMouseOver() {
    const bool over = MenuItem::isMouseOver();
    if (!over && hoverActive) {
        clearHover();
        redraw();
    }
    return over;
}

bool MI_Container::isMouseOverInForm(Form* form) {
    const bool over = MenuItem::isMouseOverInForm(form);
    if (!over && hoverActive) {
        clearHover();
        redraw();
    }
    return over;
}

void MI_Container::clearHover() {
    if (!hoverActive) return;
    for (MI_ContainerItem& row : items)
        row.hovered = false;
    hoverActive = false;
}

// Merging finds a row of the same equipment and raises its counts by one, whatever counts the item
// carries. A row at 1 available of 2 owned becomes 2 of 3 for a free piece and 1 of 3 for a
// mounted one. A new row is stored as given, so its counts must be set beforehand. The caller
// redraws.
void MI_Container::addItem(const MI_ContainerItem& item, bool merge) {
    if (merge) {
        for (MI_ContainerItem& row : items) {
            if (row.equipmentId != item.equipmentId) continue;
            row.owned += 1;
            if (item.mountedOn == -1) {
                row.available += 1;
                std::cout << " found item, adding to owned and to available." << std::endl;
            } else {
                std::cout << " found item, adding to owned only." << std::endl;
            }
            return;
        }
    }
    items.push_back(item);
    std::cout << " didnt find item, adding to list." << std::endl;
}

// Replaces the whole list, despite its name, with the unmounted pieces of one type whose owner is
// 0.
void MI_Container::addInventoryOfType(int type) {
    items.clear();
    scroll = scrollTarget = 0;
    showCounts = false;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
        const EquipmentInstance& inst = equipmentInstance[i];
        // The id is checked here because the next line uses it as an index into equipment.
        if (!inst.inUse || inst.owner != 0 || !isEquipmentId(inst.equipmentID)) continue;
        const Equipment& def = equipment[inst.equipmentID];
        if (def.type != type) continue;
        if (inst.gladiatorID != -1) {
            std::cout << "not adding: gladiatorid=" << inst.gladiatorID << " ";
            continue;
        }
        MI_ContainerItem row(0, 0, 0, 0, "", 0);
        row.name = def.name;
        row.desc = def.desc;
        row.attack = static_cast<float>(def.potency);
        row.defense = static_cast<float>(def.defense);
        row.maxHp = def.durability;
        row.price = def.price;
        row.icon = inst.equipmentID >= 1 ? def.bmp : nullptr;
        // Current wear comes from the single piece, while maxHp above comes from its definition.
        row.hp = inst.durability;
        row.equipmentId = inst.equipmentID;
        row.mountedOn = inst.gladiatorID;
        row.instance = i;
        // A row costing more than the coin in hand is listed but greyed out, and cannot be
        // clicked.
        row.enabled = stats.slots[STAT_RES_COIN].value >= static_cast<float>(def.price);
        addItem(row, false);
    }
    redraw();
}

// Must run while the instance still has its equipmentID: once that is EQUIPMENT_NONE the call
// returns and the row stays. It also does nothing without a selectionDisplay.
void MI_Container::removeItem(int inst) {
    if (inst < 0 || inst >= MAX_EQUIPMENT_INSTANCES ||
        equipmentInstance[inst].equipmentID == EQUIPMENT_NONE || !selectionDisplay)
        return;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const MI_ContainerItem& r) { return r.instance == inst; });
    if (it == items.end()) return;
    // The display moves off the removed piece whenever it shows it, also when
    // the selection mark was lost to a click beside the rows: a display left
    // on a piece that is gone would sell or buy it a second time.
    if (it->instance == selectedId || selectionDisplay->instance == inst) {
        it->selected = false;
        // The row below is preferred, then the row above. Both are found from this iterator, so
        // the erase has to wait until the display has moved.
        auto next = std::next(it);
        if (next != items.end())
            select(*next);
        else if (it != items.begin())
            select(*std::prev(it));
        else {
            selectedId = noneInstance;
            clearSelection();
        }
    }
    items.erase(it);
    fixScroll();
    redraw();
}

// Marks the row and copies its values, so the display survives the row being erased. It does not
// unmark other rows, and without a display selectedId stays unchanged.
void MI_Container::select(MI_ContainerItem& row) {
    row.selected = true;
    if (!selectionDisplay) return;
    MI_ContainerItem& d = *selectionDisplay;
    d.name = row.name;
    d.desc = row.desc;
    d.attack = row.attack;
    d.defense = row.defense;
    d.hp = row.hp;
    d.maxHp = row.maxHp;
    d.owned = row.owned;
    d.available = row.available;
    d.price = row.price;
    d.icon = row.icon;
    d.equipmentId = row.equipmentId;
    d.mountedOn = row.mountedOn;
    d.instance = row.instance;
    selectedId = row.instance;
}

void MI_Container::selectFirst() {
    if (items.empty()) return;
    items.front().selected = true;
    items.front().hovered = true;
    select(items.front());
}

// Resets just the display. The rows' marks and selectedId are untouched, which is why removeItem
// sets selectedId itself.
void MI_Container::clearSelection() {
    if (!selectionDisplay) return;
    MI_ContainerItem& d = *selectionDisplay;
    d.name = "Nothing";
    d.desc.clear();
    d.attack = d.defense = 0;
    d.hp = d.maxHp = d.owned = d.available = d.price = 0;
    d.icon = nullptr;
    d.equipmentId = EQUIPMENT_NONE;
    d.mountedOn = -1;
    d.instance = noneInstance;
}

// Places the boxes again after a removal and, if no row is in view, glides to the end of the list.
// An empty list 300 high computes -295, which becomes a target of 0.
void MI_Container::fixScroll() {
    int y = rowGap - scroll, onScreen = 0;
    for (MI_ContainerItem& row : items) {
        placeRow(row.rowBox, y);
        if (row.rowBox.overlap) ++onScreen;
        y += rowHeight + rowGap;
    }
    if (onScreen == 0) {
        maxScroll = rowsMaxScroll(static_cast<int>(items.size()));
        startScrollTo(std::max(0, maxScroll));
    }
}
