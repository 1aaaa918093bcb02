#pragma once
#include <string>

// Join the option widgets to the settings and game switches their keys name.
// Every check box reports its new state here, every slider and number box its
// new value.
void checkboxHandler(int key, bool on);
void valueChangedHandler(int key, float value);

// Fills the options form from the settings and enables what may be changed.
void updateOptionsForm();

// The options form's own buttons.
void openOptions();
void optionsAccept();
void optionsCancel();

// The vote-time label's text for a stored delay: 20 to 120 " seconds".
std::string voteDelayText(float twitchDelay);
// The difficulty label's text: "Easy" to "Pro Gamer".
const char* difficultyName(float difficulty);
