#pragma once

// Join the option widgets to the settings and game switches their keys name.
// Every check box reports its new state here, every slider and number box its
// new value.
void checkboxHandler(int key, bool on);
void valueChangedHandler(int key, float value);
