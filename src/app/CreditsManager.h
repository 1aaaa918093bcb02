#pragma once

// The closing credits roll.
class CreditsManager {
public:
    virtual ~CreditsManager() = default;
    bool setup();
    bool running = false;
    bool shown = false;
};

extern CreditsManager creditsManager;
