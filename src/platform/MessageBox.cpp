/*
 * Logs an error and then shows it, either through a replacement function or as a native desktop
 * dialog. showErrorBox prints first, so the text is in the log whichever way it goes on. The
 * dialog calls are looked up at run time, and a step that fails ends the attempt without a box.
 */
#include "platform/MessageBox.h"

#include "platform/LateLibraryNames.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {

// The dialog add-on brings a whole desktop toolkit with it, and is only
// needed when something has gone wrong: it is loaded on the first box, so
// the game starts without it.
struct DialogAddon {
    bool (*isInitialized)() = nullptr;
    bool (*init)() = nullptr;
    int (*show)(ALLEGRO_DISPLAY*, const char*, const char*, const char*, const char*, int) = nullptr;
    bool tried = false;

    bool load() {
        // One attempt serves the whole run: show is non-null only after all three calls were
        // found, so it doubles as the remembered answer.
        if (tried) return show != nullptr;
        tried = true;
        void* lib = dlopen(late_library::dialog.file, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            std::cout << "the message box cannot be shown: " << (why ? why : "no dialog library") << "\n";
            return false;
        }
        isInitialized = reinterpret_cast<decltype(isInitialized)>(dlsym(lib, "al_is_native_dialog_addon_initialized"));
        init = reinterpret_cast<decltype(init)>(dlsym(lib, "al_init_native_dialog_addon"));
        show = reinterpret_cast<decltype(show)>(dlsym(lib, "al_show_native_message_box"));
        if (isInitialized && init && show) return true;
        std::cout << "the message box cannot be shown: the dialog library lacks its calls\n";
        // Clearing show makes later calls of load answer false even when only one of the others
        // was missing.
        show = nullptr;
        return false;
    }
};

DialogAddon dialogs;
ErrorBoxShower elsewhere;

} // namespace

void setErrorBoxShower(ErrorBoxShower shower) {
    elsewhere = std::move(shower);
}

void showErrorBox(ALLEGRO_DISPLAY* parent, const std::string& title, const std::string& heading,
                  const std::string& text) {
    std::cout << "[" << title << "] " << heading << ": " << text << "\n";
    if (elsewhere) {
        elsewhere(title, heading, text);
        return;
    }
    const char* x = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY both count as having no desktop.
    if (!al_is_system_installed() || !x || !*x) return;
    if (!dialogs.load()) return;
    if (!dialogs.isInitialized() && !dialogs.init()) return;
    dialogs.show(parent, title.c_str(), heading.c_str(), text.c_str(), nullptr, ALLEGRO_MESSAGEBOX_ERROR);
}
