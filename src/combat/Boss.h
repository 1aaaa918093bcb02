#pragma once
#include <cstdint>

#include "combat/Gladiator.h"

// The champion of a boss battle: a huge fighter from its own sheet that grabs
// and hurls gladiators, holds the chains of chained gladiators and taunts the crowd.
class Boss : public Gladiator {
  public:
    using Gladiator::bump;
    using Gladiator::setAnimation;

    void setup(int id) override;
    void renderFrame() override;
    void update() override;
    void bump(float fromX, float fromY, float force, bool stumble) override;
    void onClick() override;
    void calculateStats() override;
    void attack() override;
    void processInput(bool left, bool right, bool up, bool down, float targetX, float targetY, bool run,
                      bool attackHeld, bool defendHeld, bool throwHeld, bool roll, bool surrender) override;
    void setAnimation(int anim, bool loop, float fromFrame, float toFrame) override;
    void surender() override;
    void victory() override;
    float getAttackPotency(int equipmentID) override;
    float getDefense(int slot) override;
    void hurt(int amount, int bodyPart, int attackerID) override;

    void roll();
    void defend();
    void grabAndThrow();

    Rope* bossRopes[4] = {};
    std::int64_t nextTauntTime = 0;
    int heldGladiator = -1;

  private:
    void emitBossFrameEffects(int frame);
};
