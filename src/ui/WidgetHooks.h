#pragma once
#include <string>

class MenuItem;

// A kind of widget the game above the interface adds to the forms, by the name
// its rows carry in the interface database.
struct WidgetKind {
    const char* type;
    MenuItem* (*make)(int x1, int y1, int x2, int y2, int key, const std::string& text);
    // Whether the row's tooltips go on the widget.
    bool tooltips;
    // Sets the value of a widget of this kind and says true; false for a widget of another kind.
    bool (*setValue)(MenuItem* item, float value);
};

// What the widgets hand to the game above them and read from it: the forms
// build the school's own widgets from its kinds and draw the chosen
// gladiator's cards under the gladiator screen, a button's
// click goes to the screens' dispatcher and its price in days comes off the
// school's calendar, check boxes and sliders report to the options, the event
// box hands on the chosen option, and floating texts over the battle's tally
// scroll with it. The game answers (app/WidgetHooks.cpp); the answers are fixed
// when the program is linked, so every program that shows a widget has them.
struct WidgetHooks {
    void (*buttonClicked)(int key);
    // The days the school has left this year; a button's price in days is paid from it.
    int* daysLeft;
    void (*checkboxChanged)(int key, bool on);
    void (*valueChanged)(int key, float value);
    // The n-th listed option of the shown event, from 1.
    void (*eventOptionChosen)(int n);
    // How far the battle's tally has scrolled.
    const int* tallyScroll;
    const WidgetKind* kinds;
    int kindCount;
    // Draws the chosen gladiator's cards over the deck; false with none chosen.
    bool (*drawChosenGladiatorCards)();
};

extern const WidgetHooks widgetHooks;
