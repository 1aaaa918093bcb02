#pragma once

// Sends a clicked interface key to the handler of its screen.
void buttonHandler(int key);

// Rebuilds the battle set-up form from its gladiator lists after a gladiator
// was dropped from one list into another.
void updateBattleSetupForm();
