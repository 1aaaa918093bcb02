#pragma once
#include <list>

#include "ui/InfoBox.h"

class eventClass;
class optionClass;

// A scripted event: its text in a fading box and, below it, the options whose
// requirements are met, numbered from 1, with the chat's votes when streaming.
class EventBox : public InfoBox {
  public:
    ~EventBox() override = default;

    void setupEvent(eventClass* event);
    void draw();
    void clickOption();
    // Forgets the options; the event that owns them is ending.
    void clearOptions();

    std::list<optionClass*> options;
    int hoveredOption = -1;
};
