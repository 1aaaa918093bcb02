#pragma once
#include <allegro5/allegro.h>

// Records the last seconds of a battle for sharing. Not in the game yet:
// setup says so and fails, and capturing does nothing.
class ReplayManager {
  public:
    virtual ~ReplayManager() = default;

    bool setup();
    void update();
    void updateFollow();
    void capture(ALLEGRO_BITMAP* frame);
    void cleanup();
};

extern ReplayManager replayManager;
