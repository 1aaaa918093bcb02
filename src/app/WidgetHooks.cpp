// The game's answers to what the widgets hand up to it.
#include "ui/WidgetHooks.h"

#include <iterator>

#include "battle/BattleTally.h"
#include "events/mainEventClass.h"
#include "combat/Gladiator.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ludus/OptionHandlers.h"
#include "ludus/buttonHandler.h"
#include "app/YearMenu.h"

namespace {
// A plain function, so the hook table can reach the member of mainEvent.
void chooseEventOption(int n) {
    mainEvent.selectOption(n);
}

// Returns false without drawing when no gladiator is selected; otherwise the deck is updated
// before his cards are drawn.
bool drawChosenGladiatorCards() {
    if (!ludus.selectedGladiator) return false;
    deck.update();
    ludus.selectedGladiator->drawCards();
    return true;
}

// For widget kinds that take no value: false tells the caller it was not used.
bool noValue(MenuItem*, float) {
    return false;
}

// Each row pairs a kind's name with the function that makes it and the one that takes its value.
// The makers return a new object that they do not keep.
const WidgetKind schoolWidgetKinds[] = {
    {"equipmentviewercontainer",
     [](int x1, int y1, int x2, int y2, int key, const std::string& text) -> MenuItem* {
         return new MI_EquipmentViewerContainer(x1, y1, x2, y2, key, text);
     },
     true, noValue},
    {"equipmentviewer",
     [](int x1, int y1, int x2, int y2, int key, const std::string& text) -> MenuItem* {
         return new MI_EquipmentViewer(x1, y1, x2, y2, key, text);
     },
     true, noValue},
    // The preview shows the gladiator its value names; its row's key and text are not its own.
    {"gladiatorpreview",
     [](int x1, int y1, int x2, int y2, int, const std::string&) -> MenuItem* {
         return new MI_GladiatorPreview(x1, y1, x2, y2);
     },
     false,
     [](MenuItem* item, float value) {
         // Any other kind of item fails the cast and gives false; for a preview the value is cut
         // to a whole id.
         auto* preview = dynamic_cast<MI_GladiatorPreview*>(item);
         if (preview) preview->gladiatorId = static_cast<int>(value);
         return preview != nullptr;
     }},
};
} // namespace

// A const at namespace scope is local to its file unless declared extern. The entries are matched
// by position, so their order must follow the fields of WidgetHooks. The two addresses let widgets
// see the current numbers.
extern const WidgetHooks widgetHooks = {
    gameButton, &ludus.daysUntilEnd, checkboxHandler, valueChangedHandler, chooseEventOption,
    &battle_tally.scrollOffset,
    schoolWidgetKinds,
    static_cast<int>(std::size(schoolWidgetKinds)),
    drawChosenGladiatorCards,
};
