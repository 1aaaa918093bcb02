#pragma once
#include <list>

#include "ui/InfoBox.h"

#include <string>

#include "core/BBox.h"

// One option of an event as its box lists it. The events' options are these.
class EventChoice {
  public:
    virtual ~EventChoice() = default;

    std::string desc;
    // All of the option's requirements were met at load; only these are listed.
    bool met = false;
    // Where the event box drew the option's text last.
    BBox box;
};

// An event screen as its box shows it: its text and its options in order.
// The events' screens are these; choosing goes through the widget hooks.
class ShownEvent {
  public:
    virtual ~ShownEvent() = default;
    // Appends every option, listed or not, in order.
    virtual void appendChoices(std::list<EventChoice*>& out) = 0;

    std::string desc;
};

// A scripted event: its text in a fading box and, below it, the options whose
// requirements are met, numbered from 1, with the chat's votes when streaming.
class EventBox : public InfoBox {
  public:
    ~EventBox() override = default;

    void setupEvent(ShownEvent* event);
    void draw();
    void clickOption();
    // Forgets the options; the event that owns them is ending.
    void clearOptions();

    std::list<EventChoice*> options;
    int hoveredOption = -1;
};
