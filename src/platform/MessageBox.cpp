#include "platform/MessageBox.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <cstdlib>
#include <iostream>

void showErrorBox(ALLEGRO_DISPLAY* parent, const std::string& title, const std::string& heading,
                  const std::string& text) {
    std::cout << "[" << title << "] " << heading << ": " << text << "\n";
    const char* x = std::getenv("DISPLAY");
    if (!al_is_system_installed() || !x || !*x) return;
    if (!al_is_native_dialog_addon_initialized() && !al_init_native_dialog_addon()) return;
    al_show_native_message_box(parent, title.c_str(), heading.c_str(), text.c_str(), nullptr,
                               ALLEGRO_MESSAGEBOX_ERROR);
}
