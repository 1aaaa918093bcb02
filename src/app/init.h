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
// True from a successful init() until finishStartUp() has run.
extern bool startUpPending;
// What the menu's first frame does not need, made once it has shown (or when
// input or a new game comes first): the layers and pictures of later screens,
// the other screens' forms, the school's and arena's programs, and the menu's
// music and video while the menu shows. False when the layers or pictures could not be made.
bool finishStartUp();
void cleanup();
