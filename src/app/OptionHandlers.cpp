#include "app/OptionHandlers.h"

#include "audio/SoundManager.h"

// The settings and switches behind the keys come with the options screens;
// until then a change is only acknowledged.
void checkboxHandler(int key, bool on) { soundManager.ui(SND_BUTTON_CLICK); }

void valueChangedHandler(int key, float value) { soundManager.ui(SND_BUTTON_HOVER); }
