#include "events/EventManager.h"

#include <cstdio>

#include "events/mainEventClass.h"

EventManager eventManager;

void EventManager::loadEventIDs() {
    AvailableEventIDs.clear();
    eventIndex = 0;
    std::printf("EventManager::loadEventIDs() - scripted events are not available yet.\n");
}

void EventManager::displayCurrentEvent() {
    std::printf("EventManager::displayCurrentEvent() - scripted events are not available yet.\n");
}

void EventManager::ackOutcome() {
    // With no outcome commands yet, acknowledging only ends the event.
    mainEvent.cleanup();
}
