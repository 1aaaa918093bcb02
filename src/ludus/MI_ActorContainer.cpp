/*
 * Shows a scrolling list of actors, either candidates for hire or those holding a spot in the
 * school, and a panel with the details of the chosen one. The fill methods rebuild the rows
 * through addActor and finish in selectFirstRow; selectRow copies a row's texts into the panel
 * that actorDisplay points to. Layout turns the scroll offset into row boxes and redraw paints the
 * visible rows into the inherited canvas. Clicks and hover test those boxes, so a layout must have
 * run since the rows or the scroll changed.
 */
#include "ludus/MI_ActorContainer.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "shell/DisplayManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ui/Form.h"
#include "ui/WrappedText.h"

namespace {

void text(float x, float y, ALLEGRO_COLOR c, const std::string& t, int flags = 0) {
    if (displayManager.font) al_draw_text(displayManager.font, c, x, y, flags, t.c_str());
}

// Rows and panels use -1 for no actor, which gives null here, as does an id past the table. A
// valid id can still give null when its slot is empty, so callers test the result.
Actor* actorAt(int id) {
    return id >= 0 && id < MAX_ACTORS ? actors[id] : nullptr;
}

} // namespace

MI_ContainerItemActor::MI_ContainerItemActor(int nx1, int ny1, int nx2, int ny2, const std::string& t,
                                             int k) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    // The text passed in does not become the name: clear empties it, so the panel stays blank
    // until selectRow fills it.
    clear();
    showPrice = true;
}

// Emptying the name is what makes draw skip the panel.
void MI_ContainerItemActor::clear() {
    name.clear();
    desc.clear();
    provides.clear();
    consumes.clear();
    actorId = -1;
    price = 0;
    // showPrice is the panel's own setting, not part of the employee shown:
    // clearing it here lost the price line after the first hire or dismissal.
    selected = hovered = false;
}

// The panel's lines beside the portrait stop short of it; a long need or
// effect takes as many lines as it needs there, and the story follows below.
constexpr int PANEL_TEXT_WIDTH = 140;
// The portrait stands this far in from a row's right edge, on its left side.
constexpr int ROW_PORTRAIT_ROOM = 34;

void MI_ContainerItemActor::draw(Form* form) {
    if (name.empty()) return;
    MenuItem::draw(form);
    const float a = form ? form->alpha : 1.0f, s = form ? form->frameScale : 1.0f;
    const float x = cx - halfW + 5, y = cy - halfH + 5;
    // The alpha goes into the colour channels too, because Allegro's default blending expects
    // premultiplied colours.
    const ALLEGRO_COLOR white = al_map_rgba_f(a, a, a, a);
    if (Actor* actor = actorAt(actorId)) actor->drawPortrait(a, x + 155 * s, y + 45 * s);
    text(x, y, white, name);
    ALLEGRO_FONT* font = displayManager.font;
    // The last line starts a line above the price.
    const int lineH = font ? al_get_font_line_height(font) : 12,
              bottom = static_cast<int>(cy + halfH) - 17 - lineH;
    int line = static_cast<int>(y) + 15;
    for (const std::string& what : {"Consumes: " + consumes, "Provides: " + provides}) {
        drawTextWrappedWords(static_cast<int>(x), line, static_cast<int>(x) + PANEL_TEXT_WIDTH, bottom, a, font,
                             what, al_map_rgba_f(1, 1, 1, 1));
        // A one-row text advances 15 pixels whatever the font height, and further rows add a font
        // line: two rows of 12 pixels move it by 27. Counting at least one row keeps the spacing
        // when the measure gives zero.
        line += std::max(1, wordWrappedRows(font, PANEL_TEXT_WIDTH, what)) * lineH + (15 - lineH);
    }
    // When both lines above take one row, line ends at y + 45 and the description starts at y +
    // 47. One extra 12 pixel row pushes it to y + 59.
    drawTextWrappedWords(static_cast<int>(x), std::max(line + 2, static_cast<int>(y) + 47),
                         static_cast<int>(cx + halfW) - 5, bottom, a, font, desc, al_map_rgba_f(1, 1, 1, 1));
    if (showPrice)
        text(cx + halfW - 25, cy + halfH - 15, white, " Price: " + std::to_string(price) + " coin",
             ALLEGRO_ALIGN_RIGHT);
}

MI_ActorContainer::MI_ActorContainer(int nx1, int ny1, int nx2, int ny2, int k, const std::string& t)
    : MI_Container(nx1, ny1, nx2, ny2, k, t) {}

// Paints in canvas coordinates, so the canvas must be the target bitmap, as redraw arranges before
// it calls layout.
void MI_ActorContainer::drawRow(MI_ContainerItemActor& row, int y) {
    const int G = rowGap, w = x2 - x1, H = rowHeight;
    const ALLEGRO_COLOR fg = row.enabled ? al_map_rgba_f(1, 1, 1, 1) : al_map_rgba_f(0.4f, 0.4f, 0.4f, 0.5f);
    al_draw_filled_rectangle(G, y, w - G, y + H,
                             row.hovered || row.selected ? al_map_rgba_f(0, 0, 0, 0.1f)
                                                         : al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.1f));
    // Copied at each paint, so a change of the list's flag reaches the rows at the next redraw.
    row.showPrice = showPrice;
    const int rx1 = G, ry1 = y, rx2 = w - G;
    const int x = rx1 + 5, ty = ry1 + 5;
    if (Actor* actor = actorAt(row.actorId)) actor->drawPortrait(1.0f, rx2 - 20, ry1 + 45);
    text(x, ty, fg, row.name);
    if (row.showPrice) text(rx2 - 120, ty, fg, "Price: " + std::to_string(row.price) + " coin");
    // A row has a line for each; the panel beside the list shows them whole.
    const int room = rx2 - ROW_PORTRAIT_ROOM - x;
    text(x, ty + 15, fg, fitText(displayManager.font, "Consumes: " + row.consumes, room));
    text(x, ty + 30, fg, fitText(displayManager.font, "Provides: " + row.provides, room));
    ALLEGRO_COLOR outline = al_map_rgba_f(0, 0, 0, 0.5f);
    // Selection is tested first, so a row both selected and hovered gets the red outline.
    if (row.selected)
        outline = al_map_rgba_f(1, 0, 0, 1);
    else if (row.hovered)
        outline = al_map_rgba(255, 139, 0, 255);
    al_draw_rectangle(G, y, w - G, y + H, outline, 1);
}

// Places the row boxes, including hidden ones, and updates maxScroll; draw adds the painting. With
// rows of 50, a gap of 2 and a scroll of 60, the rows start at -58, -6 and 46: the first is hidden
// and the second partly visible.
void MI_ActorContainer::layout(bool draw) {
    int y = rowGap - scroll;
    for (MI_ContainerItemActor& row : actorItems) {
        placeRow(row.rowBox, y);
        if (draw && row.rowBox.overlap) drawRow(row, y);
        y += rowHeight + rowGap;
    }
    maxScroll = rowsMaxScroll(static_cast<int>(actorItems.size()));
}

void MI_ActorContainer::redraw() {
    // Without a canvas the boxes are still placed, so clicks and hover keep working.
    if (!canvas) {
        layout(false);
        return;
    }
    // The target bitmap is Allegro state shared with other drawing, so it must be put back after
    // painting.
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    layout(true);
    if (old) al_set_target_bitmap(old);
}

// Rows can all end up above the view when a removal shortens the list. The scroll then glides to
// the new end, and update repaints along the way. An empty list keeps its scroll.
void MI_ActorContainer::fixScroll() {
    layout(false);
    const bool any = std::any_of(actorItems.begin(), actorItems.end(),
                                 [](const MI_ContainerItemActor& r) { return r.rowBox.overlap; });
    if (!any && !actorItems.empty()) startScrollTo(std::max(0, maxScroll));
}

void MI_ActorContainer::clearHover() {
    for (MI_ContainerItemActor& row : actorItems)
        row.hovered = false;
    hoverActive = false;
}

// Copies values, so the panel holds no reference to a row that may be erased later. The row's
// selected mark and selectedActor are left to the caller.
void MI_ActorContainer::selectRow(const MI_ContainerItemActor& row) {
    if (!actorDisplay) return;
    actorDisplay->name = row.name;
    actorDisplay->desc = row.desc;
    actorDisplay->actorId = row.actorId;
    actorDisplay->price = row.price;
    actorDisplay->consumes = row.consumes;
    actorDisplay->provides = row.provides;
}

// Appends a row and makes it the one selected, without filling the panel. An id with no actor is
// ignored, and an actor already listed would get a second row.
void MI_ActorContainer::addActor(int id) {
    Actor* actor = actorAt(id);
    if (!actor) return;
    for (MI_ContainerItemActor& row : actorItems)
        row.selected = false;
    MI_ContainerItemActor row(0, 0, 0, 0, actor->name, key);
    row.name = actor->name;
    // The cast drops any fraction of the price.
    row.price = static_cast<int>(actor->hirePrice);
    row.consumes = actor->upkeepText;
    row.provides = actor->effectText;
    row.desc = actor->description;
    row.actorId = id;
    actor->hovered = false;
    row.enabled = row.selected = true;
    selectedActor = id;
    actorItems.push_back(row);
    // Scroll so the new row is in view.
    layout(false);
    const int n = static_cast<int>(actorItems.size());
    // Ten rows of 50 with a gap of 2 in a list 300 high give 520 - 300 + 5 = 225. Two rows give
    // -191, which the clamp turns into 0.
    int target = n * (rowHeight + rowGap) - (y2 - y1) + 5;
    target = std::max(0, std::min(maxScroll > 0 ? maxScroll : 0, target));
    startScrollTo(target);
}

void MI_ActorContainer::removeActor(int id) {
    if (!actorAt(id)) return;
    if (actorDisplay) actorDisplay->clear();
    auto it = std::find_if(actorItems.begin(), actorItems.end(),
                           [&](const MI_ContainerItemActor& r) { return r.actorId == id; });
    if (it == actorItems.end()) return;
    if (it->actorId == selectedActor) {
        // The row below takes over the selection, or the row above when the last one goes:
        // removing C from A, B, C selects B. A single row leaves selectedActor at -1.
        auto other = std::next(it);
        if (other == actorItems.end()) other = it == actorItems.begin() ? actorItems.end() : std::prev(it);
        selectedActor = -1;
        if (other != actorItems.end()) {
            other->selected = true;
            selectedActor = other->actorId;
            selectRow(*other);
        }
    }
    // The erase comes last because the neighbour is found from this iterator.
    actorItems.erase(it);
    fixScroll();
}

void MI_ActorContainer::clearSelection() {
    selectedActor = -1;
    for (MI_ContainerItemActor& row : actorItems)
        row.selected = false;
    if (actorDisplay) actorDisplay->clear();
    redraw();
}

void MI_ActorContainer::selectFirstRow() {
    for (MI_ContainerItemActor& row : actorItems)
        row.selected = false;
    if (!actorItems.empty()) {
        MI_ContainerItemActor& first = actorItems.front();
        first.selected = first.hovered = true;
        selectedActor = first.actorId;
        selectRow(first);
    }
    // Each addActor started a scroll towards the end of the list. Marking the chaser done stops
    // that motion; otherwise update would carry the list away from its first row.
    scroll = scrollTarget = 0;
    scrollChaser.done = true;
    redraw();
}

// Rebuilds the rows in id order from actors that are hireable and neither present nor active. The
// selection moves along with each addActor, so selectFirstRow settles it at the end.
void MI_ActorContainer::fillWithCandidates() {
    selectedActor = -1;
    actorItems.clear();
    for (int id = 0; id < MAX_ACTORS; ++id) {
        Actor* actor = actors[id];
        if (actor && actor->hireable && !actor->present && !actor->active) addActor(id);
    }
    selectedActor = -1;
    selectFirstRow();
}

void MI_ActorContainer::fillWithEmployees() {
    selectedActor = -1;
    actorItems.clear();
    // A negative count gives no rows, and a count above MAX_ACTOR_SPOTS is cut to that limit
    // before it bounds the index.
    const int spots = std::max(0, std::min(ludus.usableActorSpots, MAX_ACTOR_SPOTS));
    for (int i = 0; i < spots; ++i)
        if (ludus.actorSpots[i].occupied) addActor(ludus.actorSpots[i].actorID);
    selectedActor = -1;
    selectFirstRow();
}

// The boxes leave a gap between rows and mouseInBox is strict, so one row at most matches. A click
// in a gap leaves selectedActor at -1 and the rows unmarked.
void MI_ActorContainer::click() {
    selectedActor = -1;
    for (MI_ContainerItemActor& row : actorItems) {
        if (row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox)) {
            row.selected = true;
            selectedActor = row.actorId;
            selectRow(row);
        } else {
            row.selected = false;
        }
    }
    redraw();
}

// Hover is tested against the boxes of the last layout; the redraw then places them for the
// current scroll.
void MI_ActorContainer::mouseAxes(ALLEGRO_EVENT ev) {
    wheelScroll(ev);
    for (MI_ContainerItemActor& row : actorItems) {
        row.hovered = row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox);
        if (row.hovered) hoverActive = true;
    }
    redraw();
}

void MI_ActorContainer::update() {
    if (scrollChaser.done) return;
    // The chaser was given the address of scroll in startScrollTo, so the redraw after it places
    // the rows at the moved offset.
    scrollChaser.update();
    redraw();
}
