#pragma once
#include <string>

struct ALLEGRO_DISPLAY;

// An error box the player must see. Always logged; shown as a native dialog
// when a desktop is there to show it on.
void showErrorBox(ALLEGRO_DISPLAY* parent, const std::string& title, const std::string& heading,
                  const std::string& text);
