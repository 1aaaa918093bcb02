#pragma once

// The ropes and chains of a battle; none exist yet.
class RopeManager {
  public:
    virtual ~RopeManager() = default;

    void setup();
    void cleanup();
};

extern RopeManager ropeManager;
