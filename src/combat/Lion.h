#pragma once
#include <cstdint>

#include "combat/Gladiator.h"

// A beast of the arena: claws only, no gear, never tired, no reaction delay.
// It leaps at its prey and eats the gladiators its blows kill.
class Lion : public Gladiator {
  public:
    using Gladiator::bump;
    using Gladiator::canEquip;
    using Gladiator::equip;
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
    void equip(int instance, int slot) override {}
    void equip(int instance) override {}
    bool canEquip(int equipmentID) override { return false; }
    void surender() override;
    void victory() override;
    float getAttackPotency(int equipmentID) override;
    float getDefense(int slot) override;
    void hurt(int amount, int bodyPart, int attackerID) override;
    void detachRope() override;
    void chew(int victim) override;

    // Ends a meal whose time is up and spits out the remains.
    void finishChewing();
    // Faces the way it wants to run: a neighbouring facing at once, the opposite one after a short
    // turn through the facing in between.
    void turnToward(int want);
    // The facing shown halfway through a turn from one facing to its opposite.
    static int inBetweenFacing(int from, int to);

    // How long a turn about takes.
    static constexpr int TURN_MS = 120;

    bool gnawsChain = false;
    std::int64_t nextGnawTime = 0;
    int chewEndTime = 0;
    int chewLayer = -1;
    // A turn about under way: the facing it ends on (-1 none), the one it began from, and when.
    int turnTo = -1;
    int turnFrom = -1;
    std::int64_t turnAt = 0;
};
