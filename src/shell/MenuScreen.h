#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>

// The main menu's backdrop: its video, the drawn background and logo, and
// the menu's set-up. Start-up (app/) owns them; the interface draws them
// and the menu's buttons return to them.
extern bool menuVideoEnabled;
extern ALLEGRO_VIDEO* menuVideo;

void setupMainMenu();
// Opens the menu's video and starts it, unless it is open or switched off.
void openMenuVideo();
void drawMenuBackground();
void drawMenuLogo();
