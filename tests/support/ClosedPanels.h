#pragma once
#include "ui/StatusWidget.h"

// The share and chat panels closed and gone, as before a game shows any;
// reports an export posted and no frame took are dropped with them.
inline void closeStatusPanels() {
    for (StatusWidget* w : {&twitterWidget, &facebookWidget, &twitchWidget}) {
        w->update();
        w->exists = w->visible = w->fadingIn = w->fadingOut = false;
        w->timerRunning = false;
        w->text.clear();
        w->progress = w->progressMax = 0;
    }
}
