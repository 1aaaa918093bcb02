#include "events/mainEventClass.h"

#include <cstdio>
#include <iterator>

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
    std::printf("mainEventClass::resolveOption() - event outcomes are not available yet.\n");
}

void mainEventClass::cleanup() {
    events.clear();
    id = 0;
    currentEvent = -1;
    loaded = false;
    eventActive = false;
    displayingOutcome = false;
    optionsShown = false;
}
