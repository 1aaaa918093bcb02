#pragma once
#include <string>
#include <vector>

#include "events/mainEventClass.h"

// Decides which scripted event comes next, shows it, lets the player choose,
// shows the outcome and applies it once acknowledged.
class EventManager {
  public:
    virtual ~EventManager() = default;

    void loadEventIDs();
    void loadRandomEvent();
    void loadEvent(int mainEventId);
    void displayCurrentEvent();
    void showOutcome(const std::string& text);
    void ackOutcome();
    void goToEvent(int eventId);
    // Closes the chat vote on the shown event, when one is open.
    void closeVote();
    // Empties the main event, takes its boxes down and returns to the school.
    void endEvent();

    static int sqlCallback(void* owner, int argc, char** argv, char** columns);
    int callback(int argc, char** argv, char** columns);

    SqlCallbackType sqlCallbackType = CB_EVENT_IDS;
    std::vector<int> AvailableEventIDs;
    int eventIndex = 0;
};

// The length of the chat's vote window for a vote-delay setting.
int voteWindowMs(float delay);
// The chat's announcement of a vote on n options.
std::string voteAnnouncement(int optionCount);

extern EventManager eventManager;
