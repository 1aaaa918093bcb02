#pragma once
#include <allegro5/allegro.h>

// The year players run the real game under a driver of their own. These are
// the game's start-up and shutdown as main runs them, shared by both players.

// Starts the game up to its main menu, with or without the menu video and a
// sound device; false when the game did not start (its log says why).
bool startGameToMenu(bool menuVideo, bool silentSound);

// The game's own shutdown, in its order, so the sanitizers see it too:
// the driver's event source first, then everything the start-up made.
void shutDownGame(ALLEGRO_EVENT_SOURCE& driverSource);
