/*
 * Stores the menu video's state; DisplayManager::setupForMenu sets the switch from the card's
 * bitmap limit.
 */
#include "shell/MenuScreen.h"

bool menuVideoEnabled = false;
ALLEGRO_VIDEO* menuVideo = nullptr;
