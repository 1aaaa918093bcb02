#include "ludus/buttonHandler.h"

#include <cstdio>
#include <iostream>

#include "app/CreditsManager.h"
#include "app/OptionHandlers.h"
#include "ui/UIKey.h"

void buttonHandler(int key) {
    switch (key) {
    case BTN_CREDITS:
        creditsManager.start();
        std::cout << "GS_CREDITS\n";
        return;
    case BTN_OPTIONS: openOptions(); return;
    case BTN_OPTIONS_ACCEPT: optionsAccept(); return;
    case BTN_CANCEL_OPTIONS: optionsCancel(); return;
    default: break;
    }
    std::printf("buttonHandler() - key %d has no handler yet.\n", key);
}

// The set-up screen's own controls come with the battle offers.
void updateBattleSetupForm() {}
