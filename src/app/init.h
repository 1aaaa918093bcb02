#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>
#include <sqlite3.h>
#include <string>

#include "shell/MenuScreen.h"
#include "shell/Resources.h"

// Start-up and shutdown. What the subsystems read of it (the folders, the
// databases, the menu's backdrop) is declared in the two headers above.
extern bool initDone;

bool init();
void cleanup();
