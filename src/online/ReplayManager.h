#pragma once
class ReplayManager {
public:
    bool setup() { return true; }
    void update() {}
    void cleanup() {}
};
extern ReplayManager replayManager;
