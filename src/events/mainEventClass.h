#pragma once
#include <list>
#include <string>

#include "app/BBox.h"

class optionClass {
  public:
    virtual ~optionClass() = default;

    std::string desc;
    int id = 0;
    // Set by the requirement check; only options that met them are listed.
    bool met = false;
    // Where the event box drew the option's text last.
    BBox box;
};

class eventClass {
  public:
    virtual ~eventClass() = default;

    std::string desc;
    int id = 0;
    std::list<optionClass> options;
};

// The scripted event being shown. Loading events is not in the game yet, so
// nothing is ever loaded and choosing an option does nothing.
class mainEventClass {
  public:
    virtual ~mainEventClass() = default;

    // Chooses the n-th listed option, counted from 1 over the options met.
    void selectOption(int n);
    void resolveOption(optionClass& option);
    void cleanup();

    // The id of the option chosen last, -1 none.
    int chosenOption = -1;

    int id = 0;
    bool displayingOutcome = false;
    bool eventActive = false;
    bool optionsShown = false;
    bool loaded = false;
    // Position of the shown event in events, -1 none.
    int currentEvent = -1;
    std::list<eventClass> events;
};

extern mainEventClass mainEvent;
