/*
 * Shows gladiators as a scrolling list of rows or tiles, with a detail panel, tooltips and drag
 * and drop within and between lists, and draws the large preview figure. addGladiator copies a
 * gladiator's figures into a row, so a row is a snapshot, while the drawing code still looks up
 * the style and gear of the live gladiator. layout places the rows and sets the boxes that
 * hovering, clicking and dropping test against, so it has to run after the rows or the scroll
 * change. The list order is the order on screen, and selectedGladiator holds the id that scrolling
 * and dragging go by. A registry of all lists lets forgetGladiator remove an id everywhere at
 * once.
 */
#include "ludus/MI_GladiatorContainer.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "ludus/Deck.h"
#include "ludus/buttonHandler.h"
#include "ui/DragHandler.h"
#include "ui/Form.h"
#include "ui/UI.h"
#include "ui/UIKey.h"
#include "ui/UiSpriteIds.h"
#include "ui/WrappedText.h"

namespace {

const ALLEGRO_COLOR kWhite{1, 1, 1, 1};

void text(float x, float y, ALLEGRO_COLOR c, const std::string& t, int flags = 0) {
    if (displayManager.font) al_draw_text(displayManager.font, c, x, y, flags, t.c_str());
}

// Both ends are handled before the division, which then has a positive maxHp: 0 of 0 gives 0, 50
// of 40 gives 1, and 30 of 40 gives 0.75.
float ratioOf(int hp, int maxHp) {
    if (hp <= 0) return 0.0f;
    if (hp >= maxHp) return 1.0f;
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

// An unknown id gives an empty string, so callers can build their lines without checking first.
std::string equipmentName(int id) {
    return isEquipmentId(id) ? equipment[id].name : std::string();
}

std::string styleName(int style) {
    return style >= 0 && style < FIGHTING_STYLE_COUNT ? fightingStyleNames[style] : std::string();
}

// Checks the id only. The entry may still be null, and activity or death is for the caller to
// test, as addGladiator does.
Gladiator* liveGladiator(int id) {
    if (!isGladiatorId(id)) return nullptr;
    return gladiators[id];
}

// The limit is on the name itself: one of 27 characters becomes 26 plus " ...", 30 in all.
std::string cut26(const std::string& s) {
    return s.size() > 26 ? s.substr(0, 26) + " ..." : s;
}

// Stretches the bitmap to 128 by 128 whatever its own size, which is why callers use fixed offsets
// and drawTile has to clip.
void drawPortrait(ALLEGRO_BITMAP* bmp, float x, float y) {
    if (!bmp) {
        std::cout << "bitmap not set." << std::endl;
        return;
    }
    al_draw_scaled_bitmap(bmp, 0, 0, al_get_bitmap_width(bmp), al_get_bitmap_height(bmp), x, y, 128, 128, 0);
}

// Multiplies the colour by the alpha as well, for blending with premultiplied alpha. The colour's
// own alpha is replaced, not combined.
ALLEGRO_COLOR scaled(ALLEGRO_COLOR c, float a) {
    return al_map_rgba_f(c.r * a, c.g * a, c.b * a, a);
}

} // namespace

// Row

MI_ContainerItemGladiator::MI_ContainerItemGladiator(int nx1, int ny1, int nx2, int ny2, const std::string& t,
                                                     int k) {
    setup(nx1, ny1, nx2, ny2, t);
    key = k;
    clear();
    instantTooltip = true;
}

// Returns the row to its empty state. Clearing name and portrait is what blanks the detail panel,
// since draw stops when either is missing, and the id of -1 means that no gladiator is shown.
void MI_ContainerItemGladiator::clear() {
    name.clear();
    weaponText.clear();
    shieldText.clear();
    tooltipEnabled.clear();
    tooltipDisabled.clear();
    gladiatorId = -1;
    weaponLvl = defenseLvl = agility = weaponDamage = offhandDamage = absorb = 0;
    hp = maxHp = victories = losses = price = 0;
    weight = 0.0f;
    portrait = nullptr;
    selected = hovered = false;
    enabled = false;
}

void MI_ContainerItemGladiator::draw(Form* form) {
    if (name.empty() || !portrait) return;
    MenuItem::draw(form);
    // Without a form, the panel draws opaque and at its normal scale.
    const float a = form ? form->alpha : 1.0f, s = form ? form->frameScale : 1.0f;
    const float x = cx - halfW + 5, y = cy - halfH + 5;
    const ALLEGRO_COLOR white = al_map_rgba_f(a, a, a, a);
    std::string style;
    // The style is looked up from the gladiator at each draw; the other values are those selectRow
    // copied from the row.
    if (Gladiator* g = liveGladiator(gladiatorId)) style = styleName(g->fightingStyle);
    // The text position moves down only for lines that are printed, so the block closes up: the
    // weight stands at y + 36 with both weapon and shield lines, and at y + 12 with neither.
    float line = y;
    text(x, line, white, name + "  - " + style);
    line += 12;
    if (weaponDamage > 0 || offhandDamage > 0) {
        std::string t = "A: " + weaponText;
        // The level belongs to the main weapon and is left out when only the off hand deals
        // damage.
        if (weaponDamage > 0) t += "  Lvl: " + std::to_string(weaponLvl);
        text(x, line, white, t);
        line += 12;
    }
    if (absorb > 0) {
        text(x, line, white, "D: " + shieldText + "  Lvl: " + std::to_string(defenseLvl));
        line += 12;
    }
    std::ostringstream w;
    w << " Weight: " << weight << "kg";
    text(x, line, white, w.str());
    text(x, line + 12, white, " Agility Lvl: " + std::to_string(agility));
    text(x, line + 24, white, " Victories: " + std::to_string(victories));
    text(x, line + 36, white, " Losses: " + std::to_string(losses));
    text(x + 85 * s, y + 55 * s, white, " HP: " + std::to_string(hp) + " / " + std::to_string(maxHp));
    drawProgressBar(static_cast<int>(x + 87 * s), static_cast<int>(y + 49 * s), static_cast<int>(x + 135 * s),
                    static_cast<int>(y + 53 * s), ratioOf(hp, maxHp), a, scaled(ui.colourGreen, a),
                    scaled(ui.colourRed, a));
    if (price > 0) {
        ui.drawElement(UISPR_COIN, static_cast<int>(x + 80 * s), static_cast<int>(y + 75 * s), a, false,
                       false, false, 1, 0, -1);
        text(x + 90 * s, y + 75 * s, white, std::to_string(price) + " coin");
    }
    drawPortrait(portrait, x + 45 * s, y - 20 * s);
}

// List

namespace {
// Built on first use, so a list constructed during static start-up already finds it ready.
std::vector<MI_GladiatorContainer*>& allGladiatorLists() {
    // Never destroyed: lists may outlive every other static at exit.
    static auto* lists = new std::vector<MI_GladiatorContainer*>;
    return *lists;
}
} // namespace

MI_GladiatorContainer::MI_GladiatorContainer(int nx1, int ny1, int nx2, int ny2, int k, const std::string& t)
    : MI_Container(nx1, ny1, nx2, ny2, k, t) {
    // The list has no tooltip of its own; isMouseOver and isMouseOverInForm fill it from the row
    // under the pointer.
    instantTooltip = true;
    tooltipEnabled.clear();
    // The registry holds plain pointers, and the destructor takes this one out again. Without
    // that, forgetGladiator would follow a pointer to a destroyed list.
    allGladiatorLists().push_back(this);
}

MI_GladiatorContainer::~MI_GladiatorContainer() {
    auto& lists = allGladiatorLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

// Removes a gladiator from every list and detail panel. This matters because rows and panels hold
// a pointer to the gladiator's bitmap, which they would otherwise go on drawing.
void MI_GladiatorContainer::forgetGladiator(int id) {
    // A cleared panel carries the id -1, so negative ids are turned away before any comparison.
    if (id < 0) return;
    for (MI_GladiatorContainer* list : allGladiatorLists()) {
        if (list->gladiatorDisplay && list->gladiatorDisplay->gladiatorId == id)
            list->gladiatorDisplay->clear();
        const auto before = list->gladiatorItems.size();
        list->gladiatorItems.remove_if(
            [id](const MI_ContainerItemGladiator& r) { return r.gladiatorId == id; });
        // An unchanged size means this list had no such row, so its selection stays and it needs
        // no redraw.
        if (list->gladiatorItems.size() == before) continue;
        if (list->selectedGladiator == id) list->selectedGladiator = -1;
        list->redraw();
    }
}

// Builds the whole tooltip as one string with "\r" ending each line. The name, victories and
// weapon come first for every creature; what follows depends on showStats and on the creature
// type.
std::string MI_GladiatorContainer::tooltipFor(Gladiator& g) const {
    std::ostringstream s;
    const int primary = g.getEquipmentIDInSlot(SLOT_WEAPON_HAND);
    if (g.creatureType == CREATURE_BOSS)
        s << g.name << " - BEHEMOTH\r";
    else if (g.creatureType == CREATURE_LION)
        s << g.name << " - LION\r";
    else
        s << " " << g.name << " - " << styleName(g.fightingStyle) << "\r";
    s << " Victories: " << g.victories << " \r";
    s << "    Weapon: " << equipmentName(primary) << " \r";
    // Lists that hide their stats stop here, before any HP, level or AI value is written.
    if (!showStats) {
        s << " Details are hazy in the low light of this dank pit.\r";
        return s.str();
    }
    s << "          HP: " << static_cast<int>(g.HP) << " / " << static_cast<int>(g.maxHP) << " \r";
    // Shared by the boss and gladiator branches; a lion gets no such block. The values are shown
    // as whole percentages, so 0.75 prints as 75.
    auto aiBlock = [&] {
        s << " ---------------------------\r";
        s << "    AI Skill: " << static_cast<int>(g.aiProficiency * 100.0f) << "\r";
        s << "     Aggro: " << static_cast<int>(g.aggro * 100.0f) << "\r";
        s << "     Turtle: " << static_cast<int>(g.turtle * 100.0f) << "\r";
        s << "  Evasive: " << static_cast<int>(g.evasive * 100.0f) << "\r";
    };
    if (g.creatureType == CREATURE_BOSS) {
        s << " Attack Lvl: " << static_cast<int>(g.weaponLvl) << "\r";
        s << "       Damage: " << static_cast<int>(g.getAttackPotency(primary)) << "-ish HP\r";
        aiBlock();
    } else if (g.creatureType == CREATURE_LION) {
        s << "       Damage: " << static_cast<int>(g.getAttackPotency(primary)) << "-ish HP\r";
    } else {
        s << " Agility Lvl: " << static_cast<int>(g.agility) << "\r";
        s << " Attack Lvl: " << static_cast<int>(g.weaponLvl) << "\r";
        // For an ordinary gladiator with an empty weapon hand, -1 is passed in place of
        // EQUIPMENT_NONE. The boss and lion branches pass the id as it is.
        s << "       Damage: "
          << static_cast<int>(g.getAttackPotency(primary == EQUIPMENT_NONE ? -1 : primary)) << " HP\r";
        s << " Defense Lvl: " << static_cast<int>(g.defenseLvl) << "\r";
        if (g.getInstanceInSlot(SLOT_HELM) != noneInstance)
            s << "        Absorbs: " << static_cast<int>(g.getDefense(SLOT_HELM)) << " HP (helm)\r";
        if (g.getInstanceInSlot(SLOT_TORSO_HIGH) != noneInstance)
            s << "        Absorbs: " << static_cast<int>(g.getDefense(SLOT_TORSO_HIGH)) << " HP (armour)\r";
        const int shieldInstance = g.getInstanceInSlot(SLOT_SHIELD_HAND);
        // One piece can fill both hand slots. It is then the weapon already described above and
        // gets no defence line of its own.
        if (shieldInstance != noneInstance && shieldInstance != g.getInstanceInSlot(SLOT_WEAPON_HAND))
            s << "        Absorbs: " << static_cast<int>(g.getDefense(SLOT_SHIELD_HAND)) << " HP (defense)\r";
        if (!g.cards.empty()) {
            s << " Jupiter's Blessings: ";
            bool first = true;
            // Cards after the first are indented to stand below it, and a null card leaves its
            // title blank.
            for (Card* c : g.cards) {
                if (!first) s << "         ";
                s << (c ? c->title : std::string()) << " \r";
                first = false;
            }
        }
        aiBlock();
    }
    return s.str();
}

// Adds a row and makes it the selected one. It refuses a missing, inactive, dead or dying
// gladiator, a full list and a duplicate. The result matters: mouseUp takes the gladiator out of
// the source list only after this has returned true.
bool MI_GladiatorContainer::addGladiator(int id, bool scrollTo) {
    Gladiator* g = liveGladiator(id);
    if (!g || !g->active || g->currentState == GLAD_DEAD || g->currentState == GLAD_DYING) return false;
    // A negative maxItems means no limit, while 0 accepts nobody.
    if (maxItems >= 0 && static_cast<int>(gladiatorItems.size()) >= maxItems) {
        std::cout << " disallow - maxitems:" << maxItems << " alread reached." << std::endl;
        return false;
    }
    for (MI_ContainerItemGladiator& row : gladiatorItems) {
        // The marks are dropped during the search for a duplicate because the new row is to be the
        // only selected one.
        row.selected = false;
        if (row.gladiatorId == id) {
            std::cout << " disallow - gladiator already appears in this list?" << std::endl;
            return false;
        }
    }
    MI_ContainerItemGladiator row(0, 0, 0, 0, "", key);
    row.gladiatorId = id;
    row.name = g->name;
    row.victories = g->victories;
    row.losses = g->losses;
    // The text is built once, here, so the tooltip shows the gladiator as he was when added.
    row.tooltipEnabled = row.tooltipDisabled = tooltipFor(*g);
    const int primary = g->getEquipmentIDInSlot(SLOT_WEAPON_HAND);
    // An empty weapon hand leaves the damage and text at their cleared values, and the detail
    // panel then omits the line.
    if (primary != EQUIPMENT_NONE) {
        row.weaponDamage = static_cast<int>(g->getAttackPotency(primary));
        row.weaponLvl = static_cast<int>(g->weaponLvl);
        row.weaponText = equipmentName(primary);
    }
    const int offhand = g->getEquipmentIDInSlot(SLOT_SHIELD_HAND);
    if (offhand != EQUIPMENT_NONE && isEquipmentId(offhand)) {
        // Decides what the off hand counts as. A separate weapon adds its damage, and its name
        // goes after the first, as in "Sword, Dagger". A shield, or a piece that fills both hands,
        // is entered as defence instead.
        const bool samePiece =
            g->getInstanceInSlot(SLOT_SHIELD_HAND) == g->getInstanceInSlot(SLOT_WEAPON_HAND);
        if (equipment[offhand].type != EQTYPE_WEAPON || samePiece) {
            row.absorb = static_cast<int>(g->getDefense(SLOT_SHIELD_HAND));
            row.defenseLvl = static_cast<int>(g->defenseLvl);
            row.shieldText = equipmentName(offhand);
        } else {
            row.offhandDamage = static_cast<int>(g->getAttackPotency(offhand));
            row.weaponText += ", " + equipmentName(offhand);
        }
    }
    row.agility = static_cast<int>(g->agility);
    row.weight = g->weight;
    row.price = g->calcPrice(false);
    // The row borrows this bitmap and does not copy it; the detail panel gets the same pointer
    // through selectRow.
    row.portrait = g->renderBMP;
    row.hp = static_cast<int>(g->HP);
    row.maxHp = static_cast<int>(g->maxHP);
    row.enabled = row.selected = true;

    g->frameChanged = false;
    g->forceRender = true;
    // Gladiators and beasts are rendered by different calls, after the two flags above have been
    // set.
    if (g->creatureType == CREATURE_GLADIATOR)
        g->renderPreview();
    else
        g->renderFrame();

    // The id and the row both have to be in place before scrollToSelected, which searches the list
    // for the selected id.
    selectedGladiator = id;
    gladiatorItems.push_back(row);
    if (scrollTo) scrollToSelected();
    return true;
}

// Takes a row out and, if it was the selected one, passes the selection to a neighbour. The detail
// panel is emptied first and filled again only when a neighbour takes over.
void MI_GladiatorContainer::removeGladiator(int id) {
    if (!liveGladiator(id)) return;
    std::cout << " MI_GladiatorContainer::removeGladiator(" << id << ")" << std::endl;
    if (gladiatorDisplay) gladiatorDisplay->clear();
    auto it = std::find_if(gladiatorItems.begin(), gladiatorItems.end(),
                           [&](const MI_ContainerItemGladiator& r) { return r.gladiatorId == id; });
    if (it == gladiatorItems.end()) return;
    if (it->gladiatorId == selectedGladiator) {
        // The next row is preferred, then the previous one. In A, B, C, removing B selects C and
        // removing C selects B; removing the only row leaves -1.
        auto other = std::next(it);
        if (other == gladiatorItems.end())
            other = it == gladiatorItems.begin() ? gladiatorItems.end() : std::prev(it);
        selectedGladiator = -1;
        if (other != gladiatorItems.end()) {
            other->selected = true;
            selectedGladiator = other->gladiatorId;
            selectRow(*other);
        }
    }
    // Erasing comes last because the neighbour was found from this iterator. In a std::list the
    // other rows' iterators remain valid.
    gladiatorItems.erase(it);
    fixGladiatorScroll();
}

// After a removal, the list may be scrolled past its last row. layout refreshes the overlap flags
// and maxScroll, and if no row is in view the list scrolls to its new end.
void MI_GladiatorContainer::fixGladiatorScroll() {
    layout(false);
    bool anyOnScreen = false;
    for (const MI_ContainerItemGladiator& row : gladiatorItems)
        anyOnScreen = anyOnScreen || row.rowBox.overlap;
    if (!anyOnScreen && !gladiatorItems.empty()) {
        std::cout << "items off screen - scrollPos=" << scroll << std::endl;
        startScrollTo(std::max(0, maxScroll));
    }
}

// Rebuilds the list for ownerFilter with the highest price first. Because addGladiator marks each
// row it adds, the marks and the selection are set afresh after the sort.
void MI_GladiatorContainer::fillWithOwner() {
    gladiatorItems.clear();
    selectedGladiator = -1;
    for (int id = 0; id < MAX_GLADIATORS; ++id) {
        Gladiator* g = gladiators[id];
        // Gladiators are offered in id order, so a maxItems limit is used up in that order, before
        // the sort by price.
        if (g && g->active && g->owner == ownerFilter) addGladiator(id, true);
    }
    // std::list::sort is stable, so gladiators of equal price stay in id order.
    gladiatorItems.sort([](const MI_ContainerItemGladiator& a, const MI_ContainerItemGladiator& b) {
        return a.price > b.price;
    });
    for (MI_ContainerItemGladiator& row : gladiatorItems)
        row.selected = false;
    if (!gladiatorItems.empty()) {
        MI_ContainerItemGladiator& first = gladiatorItems.front();
        first.selected = first.hovered = true;
        selectedGladiator = first.gladiatorId;
        selectRow(first);
    }
    // Each addGladiator call above has started a scroll towards its own row; this cancels it so
    // the list opens at the top.
    resetScroll();
    redraw();
}

int MI_GladiatorContainer::lastGladiatorId() const {
    return gladiatorItems.empty() ? -1 : gladiatorItems.back().gladiatorId;
}

void MI_GladiatorContainer::resetScroll() {
    scroll = scrollTarget = 0;
    // Marking the chaser as done keeps update from carrying on with a scroll begun earlier.
    scrollChaser.done = true;
}

// Scrolls so that the selected row's lower edge comes into view. With rows of 60, a gap of 4 and a
// height of 200, the fifth row gives 5 * 64 - 200 + 5 = 125. The second gives -67, which becomes
// 0.
void MI_GladiatorContainer::scrollToSelected() {
    layout(false);
    int n = 0;
    for (const MI_ContainerItemGladiator& row : gladiatorItems) {
        ++n;
        if (row.gladiatorId == selectedGladiator) break;
    }
    int target = n * (rowHeight + rowGap) - (y2 - y1) + 5;
    // maxScroll is negative when everything fits, so it is raised to 0 before it serves as the
    // upper limit.
    target = std::max(0, std::min(maxScroll > 0 ? maxScroll : 0, target));
    startScrollTo(target);
}

// Copies the row into the detail panel, if the list has one. The copy goes field by field so that
// the panel keeps its own box and key, which assigning the whole row would overwrite.
void MI_GladiatorContainer::selectRow(const MI_ContainerItemGladiator& row) {
    if (!gladiatorDisplay) return;
    MI_ContainerItemGladiator& d = *gladiatorDisplay;
    d.name = row.name;
    d.weaponText = row.weaponText;
    d.shieldText = row.shieldText;
    d.weaponLvl = row.weaponLvl;
    d.defenseLvl = row.defenseLvl;
    d.agility = row.agility;
    d.weight = row.weight;
    d.weaponDamage = row.weaponDamage;
    d.offhandDamage = row.offhandDamage;
    d.absorb = row.absorb;
    d.hp = row.hp;
    d.maxHp = row.maxHp;
    d.victories = row.victories;
    d.losses = row.losses;
    d.price = row.price;
    d.gladiatorId = row.gladiatorId;
    d.portrait = row.portrait;
}

void MI_GladiatorContainer::selectFirst() {
    // An empty list has no first row to mark, so the selection is cleared instead.
    if (gladiatorItems.empty()) {
        clearSelection();
    } else {
        MI_ContainerItemGladiator& first = gladiatorItems.front();
        first.selected = first.hovered = true;
    }
    redraw();
}

void MI_GladiatorContainer::clearSelection() {
    MI_Container::clearSelection();
    for (MI_ContainerItemGladiator& row : gladiatorItems)
        row.selected = false;
}

void MI_GladiatorContainer::clearHover() {
    for (MI_ContainerItemGladiator& row : gladiatorItems)
        row.hovered = false;
    // hoverActive records that some row may be lit. Resetting it lets the mouse tests skip the
    // clear and redraw until a row is hovered again.
    hoverActive = false;
}

// Lays the rows or tiles out (their boxes on screen and maxScroll), drawing
// them into the canvas when asked.
void MI_GladiatorContainer::layout(bool draw) {
    // Positions are worked out from the current scroll, starting one gap down. Callers pass false
    // when they only need fresh boxes or maxScroll, for instance before testing where the mouse
    // is.
    const int w = x2 - x1, h = y2 - y1;
    const int count = static_cast<int>(gladiatorItems.size());
    if (!horizontal) {
        int y = rowGap - scroll;
        for (MI_ContainerItemGladiator& row : gladiatorItems) {
            placeRow(row.rowBox, y);
            if (draw && row.rowBox.overlap) drawVerticalRow(row, y);
            y += rowHeight + rowGap;
        }
        maxScroll = rowsMaxScroll(count);
        return;
    }
    // Tiles are squares of rowHeight that fill a line and then wrap; scrolling stays vertical. At
    // width 200, size 60 and gap 5, tiles start at 5, 70 and 135, and the fourth begins a new
    // line.
    const int size = rowHeight, gap = rowGap;
    int x = gap, y = gap - scroll;
    for (MI_ContainerItemGladiator& row : gladiatorItems) {
        BBox& b = row.rowBox;
        // The box is in screen coordinates for the mouse tests, while drawTile gets the same
        // position relative to the canvas.
        b.x1 = x1 + x;
        b.y1 = y1 + y;
        b.x2 = b.x1 + size;
        b.y2 = b.y1 + size;
        b.recalc();
        // A tile partly in view counts as overlapping, so it is drawn and can be hovered. Tiles
        // fully above or below are skipped.
        b.overlap = !(y + size < 0 || y > h);
        if (draw && b.overlap) drawTile(row, x, y);
        x += size + gap;
        if (x + size + gap > w) {
            x = gap;
            y += size + gap;
        }
    }
    // With the same numbers, 200 / 65 is about 3.08 per line, so seven tiles need 3 lines. At a
    // height of 150, maxScroll is then 65 * 3 - 150 + 5 = 50. A negative result means there is
    // nothing to scroll.
    const float perLine = static_cast<float>(w) / static_cast<float>(size + gap);
    const int lines = perLine > 0 ? static_cast<int>(std::ceil(count / perLine)) : count;
    maxScroll = (size + gap) * lines - h + gap;
}

void MI_GladiatorContainer::drawVerticalRow(MI_ContainerItemGladiator& row, int y) {
    const int G = rowGap, w = x2 - x1, H = rowHeight;
    const int rx1 = G, ry1 = y, rx2 = w - G;
    // Disabled rows have their text greyed; clickRows and mouseAxes also pass over them.
    const ALLEGRO_COLOR fg = row.enabled ? kWhite : al_map_rgba_f(0.4f, 0.4f, 0.4f, 0.5f);
    al_draw_filled_rectangle(rx1, ry1, rx2, y + H,
                             row.hovered || row.selected ? al_map_rgba_f(0, 0, 0, 0.1f)
                                                         : al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.1f));
    Gladiator* g = liveGladiator(row.gladiatorId);
    const int creature = g ? g->creatureType : CREATURE_GLADIATOR;
    drawPortrait(row.portrait, rx2 - 90, creature == CREATURE_BOSS ? ry1 - 13 : ry1 - 18);
    std::string title = row.name;
    if (creature == CREATURE_BOSS)
        title += " - BEHEMOTH";
    else if (creature == CREATURE_LION)
        title += " - LION";
    else
        title += " - " + (g ? styleName(g->fightingStyle) : std::string());
    // Texts end where the figure begins.
    const int figureX = rx2 - 40, left = rx1 + 5;
    ALLEGRO_FONT* font = displayManager.font;
    // Where each of the row's three lines ends: the title, the weapon, the shield.
    int ends[3] = {left, left, left};
    // Writes one line and records where it ends, which decides below where the price and HP can
    // go. A line that is never written keeps its end at the left edge and so counts as free.
    auto line = [&](int n, const std::string& words) {
        text(left, ry1 + 5 + 12 * n, fg, words);
        if (font) ends[n] = left + al_get_text_width(font, words.c_str());
    };
    line(0, fitText(font, title, figureX - left));
    // The weapon and shield names are whole (up to 26 characters).
    if (g) {
        const int primary = g->getEquipmentIDInSlot(SLOT_WEAPON_HAND);
        const int second = g->getEquipmentIDInSlot(SLOT_SHIELD_HAND);
        // The off hand is named as a second weapon only when it holds a different instance, so a
        // piece filling both hands is not listed twice.
        const bool secondWeapon =
            second != EQUIPMENT_NONE && isEquipmentId(second) && equipment[second].type == EQTYPE_WEAPON &&
            g->getInstanceInSlot(SLOT_SHIELD_HAND) != g->getInstanceInSlot(SLOT_WEAPON_HAND);
        std::string weapon = equipmentName(primary);
        if (secondWeapon) weapon += " & " + equipmentName(second);
        line(1, " Weapon: " + cut26(weapon));
        if (isEquipmentId(second) && equipment[second].type == EQTYPE_SHIELD)
            line(2, " Shield: " + cut26(equipmentName(second)));
    }
    // The price and HP stand in a column beside the weapon and shield lines.
    // A name that reaches into the column sends them up beside the shorter
    // lines above it, the price still over the HP; only when no two lines
    // leave the column free does a value step right of its name, and give way
    // to the figure.
    const int columnX = rx2 - 100;
    // A line leaves the column free when its text stops at least 4 pixels before it.
    auto clear = [&](int n) { return ends[n] + 4 <= columnX; };
    // Take a column at 200. If only the weapon line reaches it, ending at 230, the price moves up
    // to the title line and HP stays on the third. If only the shield line reaches it, the price
    // goes to the title line and HP to the weapon line.
    int priceLine = 1, hpLine = 2;
    if (!(clear(1) && clear(2))) {
        if (clear(0) && clear(2))
            priceLine = 0;
        else if (clear(0) && clear(1))
            priceLine = 0, hpLine = 1;
    }
    auto beside = [&](int n, const std::string& words) {
        // When no arrangement was free, the value starts after the text: with a name ending at
        // 230, it starts at 234. fitText then limits it to the room left before the figure.
        const int x = std::max(columnX, ends[n] + 4);
        text(x, ry1 + 5 + 12 * n, fg, fitText(font, words, figureX - x));
    };
    beside(priceLine, "Price: " + std::to_string(row.price) + " coin");
    beside(hpLine, "HP: " + std::to_string(row.hp) + " / " + std::to_string(row.maxHp));
    drawBar(rx2 - 100, ry1 + 40, rx2 - 55, ry1 + 44, ui.colourGreen, ui.colourRed,
            al_map_rgba_f(0.9f, 0.9f, 0.9f, 1), ratioOf(row.hp, row.maxHp));
    ALLEGRO_COLOR outline = al_map_rgba_f(0, 0, 0, 0.5f);
    // The selected colour wins over the hovered one when a row is both.
    if (row.selected)
        outline = al_map_rgba_f(1, 0, 0, 1);
    else if (row.hovered)
        outline = al_map_rgba(255, 139, 0, 255);
    al_draw_rectangle(rx1, ry1, rx2, y + H, outline, 1);
}

void MI_GladiatorContainer::drawTile(MI_ContainerItemGladiator& row, int x, int y) {
    // A list that does not allow selection drops any marks here, so its tiles get neither the
    // highlight nor the selected outline.
    if (!selectable) row.selected = row.hovered = false;
    const int size = rowHeight;
    const int tx1 = x, ty1 = y, tx2 = x + size, ty2 = y + size;
    const ALLEGRO_COLOR fg = row.enabled ? kWhite : al_map_rgba_f(0.4f, 0.4f, 0.4f, 0.5f);
    al_draw_filled_rectangle(tx1, ty1, tx2, ty2,
                             row.hovered || row.selected ? al_map_rgba_f(0, 0, 0, 0.1f)
                                                         : al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.1f));
    int cx0, cy0, cw, ch;
    // The portrait is drawn 128 pixels square and can spill over its neighbours, so drawing is
    // clipped to the tile. The old clipping returns before the outline and badge are drawn.
    al_get_clipping_rectangle(&cx0, &cy0, &cw, &ch);
    al_set_clipping_rectangle(tx1, ty1, size, size);
    Gladiator* g = liveGladiator(row.gladiatorId);
    const int creature = g ? g->creatureType : CREATURE_GLADIATOR;
    // The portrait offset differs by creature because each sits differently within its bitmap.
    if (creature == CREATURE_LION)
        drawPortrait(row.portrait, tx2 - 87, ty1 - 25);
    else if (creature == CREATURE_BOSS)
        drawPortrait(row.portrait, tx2 - 87, ty1 - 12);
    else
        drawPortrait(row.portrait, tx2 - 90, ty1 - 18);
    // The name along the bottom, over the figure's feet: centred when it
    // fits, else from the left edge and cut by the tile.
    const int nameWidth = displayManager.font ? al_get_text_width(displayManager.font, row.name.c_str()) : 0;
    if (nameWidth <= size)
        text(tx1 + size / 2.0f, ty2 - 18, fg, row.name, ALLEGRO_ALIGN_CENTRE);
    else
        text(tx1, ty2 - 18, fg, row.name);
    drawBar(tx1 + 5, ty2 - 7, tx2 - 5, ty2 - 3, ui.colourGreen, ui.colourRed,
            al_map_rgba_f(0.9f, 0.9f, 0.9f, 1), ratioOf(row.hp, row.maxHp));
    al_set_clipping_rectangle(cx0, cy0, cw, ch);
    // The selected tile carries the joystick sprite; the others are labelled "AI".
    if (row.selected) {
        al_draw_rectangle(tx1, ty1, tx2, ty2, al_map_rgba_f(1, 0, 0, 1), 1);
        ui.drawElement(UISPR_JOYSTICK, tx2 - 8, ty1 + 5, 1, true, true, false, 1, 0, -1);
    } else {
        al_draw_rectangle(tx1, ty1, tx2, ty2, al_map_rgba_f(0, 0, 0, 0.5f), 1);
        text(tx2 - 3, ty1 + 2, kWhite, "AI", ALLEGRO_ALIGN_RIGHT);
    }
}

// Repaints the canvas and refreshes the boxes in one go. Without a canvas only the boxes and
// maxScroll are updated, so mouse tests still work.
void MI_GladiatorContainer::redraw() {
    if (!canvas) {
        layout(false);
        return;
    }
    // Allegro draws to the current target bitmap, so the previous one is remembered and restored
    // at the end; otherwise later drawing would land on this canvas.
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    layout(true);
    const int w = x2 - x1, h = y2 - y1;
    // The arrows appear only with some distance to go, more than 5 pixels upwards or more than 10
    // downwards, so a list almost at its end shows none.
    if (scroll > 5) ui.drawElement(UISPR_SCROLLUP, w / 2 - 5, 2, 1, false, false, false, 1, 0, 0);
    if (maxScroll - scroll > 10)
        ui.drawElement(UISPR_SCROLLDOWN, w / 2 - 5, h - 12, 1, false, false, false, 1, 0, 0);
    if (old) al_set_target_bitmap(old);
}

// Selects the enabled row under the pointer and unmarks the rest. The mark toggles but
// selectedGladiator does not: pressing a marked row removes its mark and still stores its id.
// Pressing outside the rows leaves -1.
void MI_GladiatorContainer::clickRows() {
    selectedGladiator = -1;
    for (MI_ContainerItemGladiator& row : gladiatorItems) {
        if (row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox)) {
            row.selected = !row.selected;
            selectedGladiator = row.gladiatorId;
            selectRow(row);
        } else {
            row.selected = false;
        }
    }
}

void MI_GladiatorContainer::click() {
    if (!enabled) return;
    clickRows();
    // A singleClick other than -1 makes the list act as a button. The handler runs after clickRows
    // has stored the choice and before clearSelection drops it, so that order has to stay.
    if (singleClick != -1) {
        soundManager.ui(SND_BUTTON_CLICK);
        // The key is checked against the table's size because the name is only wanted for the log
        // line.
        const char* name = singleClick >= 0 && singleClick < UI_KEY_COUNT ? uiKeyNames[singleClick] : "";
        std::cout << " singleClick handler  -- singleClick=" << singleClick << " " << name << std::endl
                  << " ";
        buttonHandler(singleClick);
        clearSelection();
    }
    redraw();
}

void MI_GladiatorContainer::mouseAxes(ALLEGRO_EVENT ev) {
    wheelScroll(ev);
    for (MI_ContainerItemGladiator& row : gladiatorItems) {
        row.hovered = row.rowBox.overlap && row.enabled && mouseInBox(row.rowBox);
        if (row.hovered) hoverActive = true;
    }
    // A drag starts on the first mouse move with the button held, in lists that allow dragging and
    // have no single-click action. The check for a running drag keeps later moves from starting it
    // again.
    if (singleClick == -1 && inputManager.mouse.held[0] && dragEnabled && !dragHandler.dragging) {
        clickRows();
        Gladiator* g = liveGladiator(selectedGladiator);
        if (selectedGladiator == -1 || !g) {
            std::cout << "ERROR: did not select currentGladiator (==-1)" << std::endl;
        } else {
            // The list's key and the current game state are stored together so that mouseUp, which
            // may run in another list, can find the source again.
            dragHandler.bitmap = g->renderBMP;
            dragHandler.sourceKey = key;
            dragHandler.sourceState = gameFlow.state;
            dragHandler.dragging = true;
            dragHandler.kind = DRAG_GLADIATOR;
            dragHandler.offsetX = dragHandler.offsetY = -60;
            dragHandler.id = selectedGladiator;
        }
    }
    redraw();
}

// Gives end() when no row lies under the pointer, so callers have to compare before using it. It
// relies on boxes from the latest layout and, unlike clickRows, accepts disabled rows.
std::list<MI_ContainerItemGladiator>::iterator MI_GladiatorContainer::hoveredRow() {
    return std::find_if(gladiatorItems.begin(), gladiatorItems.end(), [](const MI_ContainerItemGladiator& r) {
        return r.rowBox.overlap && mouseInBox(r.rowBox);
    });
}

std::list<MI_ContainerItemGladiator>::iterator MI_GladiatorContainer::selectedRow() {
    return std::find_if(
        gladiatorItems.begin(), gladiatorItems.end(),
        [this](const MI_ContainerItemGladiator& r) { return r.gladiatorId == selectedGladiator; });
}

// Tells a drop before a row from a drop after it: by the horizontal middle for tiles and the
// vertical middle for rows.
bool MI_GladiatorContainer::pastMiddle(const MI_ContainerItemGladiator& row) const {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    return horizontal ? mx > row.rowBox.cx : my > row.rowBox.cy;
}

void MI_GladiatorContainer::mouseUp(ALLEGRO_EVENT ev) {
    if (!enabled || !dragHandler.dragging || dragHandler.kind != DRAG_GLADIATOR || !dragEnabled) return;
    // The boxes may be out of date by the time of the drop, so they are computed again before any
    // row is looked up.
    layout(false);
    if (dragHandler.sourceKey == key && dragHandler.sourceState == gameFlow.state) {
        if (gladiatorItems.size() > 1) {
            auto target = hoveredRow();
            // splice inserts before its target, so a drop past the middle aims at the following
            // row. In A, B, C, dropping A on the lower half of B targets C and gives B, A, C.
            if (target != gladiatorItems.end() && pastMiddle(*target)) ++target;
            // The dragged gladiator's own row moves, whatever the press did to its mark.
            auto dragged = std::find_if(
                gladiatorItems.begin(), gladiatorItems.end(),
                [](const MI_ContainerItemGladiator& r) { return r.gladiatorId == dragHandler.id; });
            if (dragged == gladiatorItems.end()) dragged = gladiatorItems.begin();
            if (target != dragged && target != gladiatorItems.end())
                gladiatorItems.splice(target, gladiatorItems, dragged);
            update();
            redraw();
        }
        dragHandler.reset();
        return;
    }
    // The gladiator joins this list before leaving the other. If he is refused, the source list is
    // not touched and he is not lost.
    if (!addGladiator(dragHandler.id, true)) return;
    if (dragHandler.hasSourceForm()) {
        auto* source = dynamic_cast<MI_GladiatorContainer*>(
            ui.forms[dragHandler.sourceState].getItemByKey(dragHandler.sourceKey));
        // The cast fails when the stored key belongs to another kind of widget, and then nothing
        // is removed.
        if (source && source != this) {
            source->removeGladiator(dragHandler.id);
            source->update();
            source->redraw();
        }
    }
    dragHandler.reset();
    // addGladiator has already laid the list out with the new row in it, so that row has a box too
    // and may itself be the one found.
    auto target = hoveredRow();
    // addGladiator appends, so the newcomer is the last row. In X, Y, a drop on the upper half of
    // Y moves him between them; a drop on its lower half targets his own row, and he stays at the
    // end.
    auto added = std::prev(gladiatorItems.end());
    if (target != gladiatorItems.end() && target != added) {
        if (pastMiddle(*target)) ++target;
        if (target != added) gladiatorItems.splice(target, gladiatorItems, added);
    }
    // The move may have changed the newcomer's place, so the scroll worked out when he was added
    // is computed again.
    scrollToSelected();
    update();
    redraw();
    updateBattleSetupForm();
}

// Has two separate modes. During a drag, the list scrolls when the pointer is near its top or
// bottom edge; otherwise it continues any smooth scroll under way.
void MI_GladiatorContainer::update() {
    if (dragHandler.dragging && dragEnabled) {
        const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
        if (!(x1 < mx && mx < x2 && y1 < my && my < y2)) return;
        float v = 0.0f;
        // The speed grows towards the edge over a band of 30 pixels, up to 4 pixels per call.
        // Halfway into the upper band, 15 pixels from the top, it is -2.
        if (my < y1 + 30)
            v = -4.0f * (1.0f - (my - y1) / 30.0f);
        else if (my > y2 - 30)
            v = 4.0f * ((my - (y2 - 30)) / 30.0f);
        scroll = static_cast<int>(scroll + v);
        // The upper limit is applied first, so a negative maxScroll, meaning everything fits,
        // still ends at 0.
        if (scroll > maxScroll) scroll = maxScroll;
        if (scroll < 0) scroll = 0;
        redraw();
        return;
    }
    if (scrollChaser.done) return;
    scrollChaser.update();
    redraw();
}

bool MI_GladiatorContainer::isMouseOver() {
    const bool over = MenuItem::isMouseOver();
    if (over) {
        // The list takes on the tooltip of the row under the pointer, and an empty one between
        // rows, so no earlier row's text remains.
        auto row = hoveredRow();
        tooltipEnabled = row != gladiatorItems.end() ? row->tooltipEnabled : std::string();
        tooltipDisabled = row != gladiatorItems.end() ? row->tooltipDisabled : std::string();
    } else if (hoverActive) {
        clearHover();
        redraw();
    }
    return over;
}

// Does the same as isMouseOver but uses the form's own hit test, so a change to the tooltip or
// hover handling belongs in both.
bool MI_GladiatorContainer::isMouseOverInForm(Form* form) {
    const bool over = MenuItem::isMouseOverInForm(form);
    if (over) {
        auto row = hoveredRow();
        tooltipEnabled = row != gladiatorItems.end() ? row->tooltipEnabled : std::string();
        tooltipDisabled = row != gladiatorItems.end() ? row->tooltipDisabled : std::string();
    } else if (hoverActive) {
        clearHover();
        redraw();
    }
    return over;
}

// Preview

MI_GladiatorPreview::MI_GladiatorPreview(int nx1, int ny1, int nx2, int ny2) {
    setup(nx1, ny1, nx2, ny2, "Gladiator");
    key = PREVIEW_GLADIATOR;
    enabled = false;
    wantsMouseAxes = false;
}

void MI_GladiatorPreview::draw(Form* form) {
    if (!visible || !form || form->alpha < 1.0f) return;
    MenuItem::draw(form);
    const float a = form->alpha;
    al_draw_filled_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH,
                             al_map_rgba_f(0.1f * a, 0.1f * a, 0.1f * a, 0.9f * a));
    // Without a gladiator, only the background and the frame are drawn.
    if (Gladiator* g = liveGladiator(gladiatorId))
        g->drawPreview(static_cast<int>(feetX()), static_cast<int>(feetY()), figureScale() * a);
    al_draw_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH, al_map_rgba_f(0, 0, 0, a), 1);
}

namespace {
// How far the standing figure reaches from the point between his feet, at
// his own size, with the bulkiest piece of each slot: a shield and a
// polearm's blade at his sides, a crest and his style's name above, a
// polearm's butt below.
constexpr float FIGURE_LEFT = 12, FIGURE_RIGHT = 19, FIGURE_UP = 48, FIGURE_DOWN = 25;
constexpr float FIGURE_MARGIN = 2;
} // namespace

// Gives the largest whole scale from 1 to 4 at which the figure fits, counting 31 units across and
// 73 down. A box of 120 by 200 allows 116 / 31 = 3.74 and 196 / 73 = 2.68, so the scale is 2. A
// box too small for the figure still gets 1.
float MI_GladiatorPreview::figureScale() const {
    const float fitW = (2.0f * halfW - 2 * FIGURE_MARGIN) / (FIGURE_LEFT + FIGURE_RIGHT);
    const float fitH = (2.0f * halfH - 2 * FIGURE_MARGIN) / (FIGURE_UP + FIGURE_DOWN);
    // Whole scales keep the figure's pixels square.
    return std::max(1.0f, std::floor(std::min({4.0f, fitW, fitH})));
}

// The figure reaches further right of his feet than left, so the feet stand left of the middle to
// centre the whole. At scale 2 that is 7 pixels, and he spans from cx - 31 to cx + 31.
float MI_GladiatorPreview::feetX() const {
    return std::floor(cx + figureScale() * (FIGURE_LEFT - FIGURE_RIGHT) / 2.0f);
}

// He reaches further up than down, so the feet go below the middle. At scale 2 they stand at cy +
// 23, and the figure spans from cy - 73 to cy + 73.
float MI_GladiatorPreview::feetY() const {
    return std::floor(cy + figureScale() * (FIGURE_UP - FIGURE_DOWN) / 2.0f);
}

void MI_GladiatorPreview::mouseDown() {
    buttonHandler(PREVIEW_GLADIATOR);
}
