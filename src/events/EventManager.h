#pragma once
#include <vector>

// Decides which scripted event comes next and shows it. The events are not in
// the game yet: the list of available events stays empty.
class EventManager {
  public:
    virtual ~EventManager() = default;

    void loadEventIDs();
    void displayCurrentEvent();
    void ackOutcome();

    std::vector<int> AvailableEventIDs;
    int eventIndex = 0;
};

extern EventManager eventManager;
