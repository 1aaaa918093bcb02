#pragma once
#include "ui/StatusWidget.h"

// The share and chat panels closed and gone, as before a game shows any.
inline void closeStatusPanels() {
    for (StatusWidget* w : {&twitterWidget, &facebookWidget, &twitchWidget}) {
        w->exists = w->visible = w->fadingIn = w->fadingOut = false;
        w->timerRunning = false;
    }
}
