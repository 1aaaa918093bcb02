#pragma once
#include "combat/Gladiator.h"

// A championship opponent. Its own fighting and drawing arrive with the boss
// battles; for now it is a gladiator record marked as a boss.
class Boss : public Gladiator {
  public:
    void setup(int id) override;
};
