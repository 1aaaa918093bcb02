#pragma once
class mainEventClass {
public:
    void cleanup() {}
    bool displayingOutcome = false;
    bool optionsShown = false;
    bool eventActive = false;
};
extern mainEventClass mainEvent;
