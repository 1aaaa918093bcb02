#pragma once
#include <cstdint>

class Gladiator;

enum AIMode {
    AI_NONE = 0,
    AI_AVOIDING_ENEMY = 1,
    AI_ATTACKING_ENEMY = 3,
    AI_LION = 4,
    AI_BOSS = 5,
};

enum AIState {
    AIS_NONE = 0,
    AIS_SEEK_WEAPON = 2,
    AIS_APPROACH = 3,
    AIS_ENGAGE = 4,
    AIS_RECOVER = 5,
    AIS_SAFE_SPOT = 6,
    AIS_DYING = 7,
    AIS_DEAD = 8,
    AIS_SURRENDERED = 9,
    AIS_VICTORY = 10,
};

// One time-stamped sample of the twelve controls, in processInput's order.
struct ControlSample {
    std::int64_t time = 0;
    bool left = false, right = false, up = false, down = false;
    float targetX = 0.0f, targetY = 0.0f;
    bool run = false, attack = false, defend = false, throwHeld = false, roll = false, surrender = false;

    // The twelve controls alike; the time is not compared.
    bool sameControls(const ControlSample& o) const {
        return left == o.left && right == o.right && up == o.up && down == o.down && targetX == o.targetX &&
               targetY == o.targetY && run == o.run && attack == o.attack && defend == o.defend &&
               throwHeld == o.throwHeld && roll == o.roll && surrender == o.surrender;
    }
};

// The delayed-input queue, oldest first. A fixed ring, so queueing in battle
// never allocates; identical samples are dropped while the first waits, so a
// few slots suffice even at the longest reaction delay.
class ControlQueue {
  public:
    static constexpr int CAPACITY = 64;

    bool empty() const { return count == 0; }
    int size() const { return count; }
    const ControlSample& front() const { return items[head]; }
    // False (and nothing stored) when full.
    bool push(const ControlSample& s) {
        if (count == CAPACITY) return false;
        items[(head + count) % CAPACITY] = s;
        count++;
        return true;
    }
    void pop() {
        if (count == 0) return;
        head = (head + 1) % CAPACITY;
        count--;
    }
    void clear() { head = count = 0; }

  private:
    ControlSample items[CAPACITY];
    int head = 0;
    int count = 0;
};

// One AI step: chooses the mode when none is set, then runs its handler,
// which queues one control sample (or none).
void updateGladiatorAI(Gladiator& g);
void updateUnarmedAI(Gladiator& g);
void updateAttackAI(Gladiator& g);
void updateLionAI(Gladiator& g);
void updateBossAI(Gladiator& g);
