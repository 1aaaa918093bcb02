#pragma once

// Sends a clicked interface key to the handler of its screen.
void buttonHandler(int key);

// The main menu's, the options' and the in-game options' keys.
void buttonHandler_menu(int key);

// Rebuilds the battle set-up form from its gladiator lists after a gladiator
// was dropped from one list into another.
void updateBattleSetupForm();
