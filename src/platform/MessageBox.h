#pragma once
#include <functional>
#include <string>

struct ALLEGRO_DISPLAY;

// An error box the player must see. Always logged; shown as a native dialog
// when a desktop is there to show it on.
void showErrorBox(ALLEGRO_DISPLAY* parent, const std::string& title, const std::string& heading,
                  const std::string& text);

// Puts the box somewhere else than on the desktop (the log line stays):
// a program that runs unattended, such as a test, must never wait on one.
// An empty function brings back the native dialog.
using ErrorBoxShower = std::function<void(const std::string& title, const std::string& heading,
                                          const std::string& text)>;
void setErrorBoxShower(ErrorBoxShower shower);
