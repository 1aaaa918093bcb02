#include "events/mainEventClass.h"

#include <cstdio>
#include <iterator>

#include "ui/UI.h"

mainEventClass mainEvent;

void mainEventClass::selectOption(int n) {
    if (!loaded || currentEvent < 0 || currentEvent >= (int)events.size() || n < 1) return;
    eventClass& event = *std::next(events.begin(), currentEvent);
    int shown = 0;
    for (optionClass& option : event.options) {
        if (!option.met) continue;
        if (++shown == n) {
            resolveOption(option);
            return;
        }
    }
}

void mainEventClass::resolveOption(optionClass& option) {
    chosenOption = option.id;
    std::printf("mainEventClass::resolveOption() - event outcomes are not available yet.\n");
}

void mainEventClass::cleanup() {
    // The event box lists pointers into these options.
    ui.eventBox.clearOptions();
    events.clear();
    id = 0;
    currentEvent = -1;
    loaded = false;
    eventActive = false;
    displayingOutcome = false;
    optionsShown = false;
}
