#pragma once

// The game's own program does not link Allegro's audio, audio-codec and video
// add-ons, nor the TLS library: they and the many libraries they bring would
// be mapped before main, on the way to the first frame, though nothing plays
// until after it and the chat connects later still. The program calls them
// as ever; the calls are bound here. The sound add-ons are loaded on a worker
// started first thing in main, the TLS library on its first call. Without
// them (a library missing or damaged) the game runs silent and without the
// menu video, or the chat cannot connect, and the log says why. The tests and
// tools link them as usual.

// Starts loading the sound add-ons on a worker; the first call into one waits for it.
void startLoadingSoundLibraries();
