#pragma once
#include <string>

#include "core/BBox.h"
#include "core/Ani.h"

constexpr int MAX_CREDITS_ENTRIES = 9;

// One credited part of the team.
struct CreditsEntry {
    std::string name;
    // Opened in the browser when the entry is clicked; empty: not a link.
    std::string link;
    std::string role;
    // Where the entry was last drawn, in scene pixels; clicks are tested against it.
    BBox box;
    int spriteId = -1;
};

// The closing credits: a page that scrolls up over the scene with its own
// music, ending with the career statistics after a won game.
class CreditsManager {
  public:
    virtual ~CreditsManager() = default;

    bool setup();
    void start();
    void update();
    // The player released a mouse button while the credits roll.
    void stopMusic();
    void draw();

    CreditsEntry entries[MAX_CREDITS_ENTRIES];
    bool running = false;
    bool shown = false;
    Ani scrollAni;
    float scrollPos = 0.0f;

    static constexpr float SCROLL_END = -1500.0f;
    static constexpr unsigned SCROLL_MS = 70000;

  private:
    void finish();
    std::string versionLine;
};

extern CreditsManager creditsManager;
