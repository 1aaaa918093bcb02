#pragma once

// The game's own program does not link Allegro's audio, audio-codec and video
// add-ons: they and the many libraries they bring would be mapped before
// main, on the way to the first frame, though nothing plays until after it.
// The program calls them as ever; the calls are bound here, when the add-ons
// are loaded on a worker started first thing in main. Without them (a
// library missing) the game runs silent and without the menu video, and the
// log says why. The tests and tools link the add-ons as usual.

// Starts loading the add-ons on a worker; the first call into one waits for it.
void startLoadingSoundLibraries();
