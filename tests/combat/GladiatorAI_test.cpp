// The computer's control of a combatant: the delayed-input queue, the choice
// of mode, and the handlers' decisions on the cases that matter.
#include <gtest/gtest.h>

#include "combat/ArenaFixture.h"

namespace {
// Records the samples that reach processInput.
class Spy : public Gladiator {
  public:
    // Overriding processInput keeps a replayed sample from moving the gladiator. Of the twelve
    // arguments just left and targetX are kept, which is enough to tell the samples of these tests
    // apart.
    void processInput(bool left, bool, bool, bool, float targetX, float, bool, bool, bool, bool, bool,
                      bool) override {
        replayed++;
        lastLeft = left;
        lastTargetX = targetX;
    }
    int replayed = 0;
    bool lastLeft = false;
    float lastTargetX = 0;
};

// Everything but left and targetX is fixed, so two samples queued here are repeats exactly when
// both of those match.
void queueSample(Gladiator& g, bool left, float targetX) {
    g.queueInput(left, false, false, false, targetX, 0, false, false, false, false, false, false);
}

class AITest : public ArenaTest {
  protected:
    // The sample is read in place and not taken out, so a test must finish with it before it
    // clears the queue.
    const ControlSample& front(Gladiator& g) {
        EXPECT_FALSE(g.inputQueue.empty());
        return g.inputQueue.front();
    }
};
} // namespace

TEST(InputQueue, ASampleWaitsStrictlyLongerThanTheDelay) {
    Spy g;
    g.ai_cache_delay = 40;
    gameState.gameTime = 5000;
    queueSample(g, true, 1);
    // The sample was queued at 5000, so its age here is 40, equal to the delay, and it stays. At
    // 5041 the age is 41 and it goes.
    gameState.gameTime = 5040;
    g.processInputQueue();
    EXPECT_EQ(g.replayed, 0);
    gameState.gameTime = 5041;
    g.processInputQueue();
    EXPECT_EQ(g.replayed, 1);
    EXPECT_TRUE(g.lastLeft);
    g.processInputQueue();
    EXPECT_EQ(g.replayed, 1) << "an empty queue replays nothing";
}

TEST(InputQueue, RepeatsOfTheOldestSampleAreDroppedAndOneIsReplayedPerCall) {
    Spy g;
    // Even with no delay a sample must be older than 0 ms, which is why the clock moves from 100
    // to 101 before the replay.
    g.ai_cache_delay = 0;
    gameState.gameTime = 100;
    queueSample(g, true, 1);  // A
    queueSample(g, false, 2); // B
    queueSample(g, true, 1);  // A again: dropped though B is behind A
    queueSample(g, false, 2); // B again: not the oldest, so appended
    // What remains is A, B, B. A new sample is compared with the front of the queue alone, so two
    // equal neighbours can stand behind it.
    EXPECT_EQ(g.inputQueue.size(), 3);
    gameState.gameTime = 101;
    float order[3];
    for (float& target : order) {
        g.processInputQueue();
        target = g.lastTargetX;
    }
    EXPECT_EQ(g.replayed, 3);
    EXPECT_FLOAT_EQ(order[0], 1);
    EXPECT_FLOAT_EQ(order[1], 2);
    EXPECT_FLOAT_EQ(order[2], 2);
}

TEST(InputQueue, AFullQueueRefusesRatherThanGrowing) {
    Spy g;
    gameState.gameTime = 100;
    // No later sample has targetX 0 like the oldest, so the repeat rule drops none of them and the
    // capacity alone limits the size. The last five are refused, and sample 0 is still in front.
    for (int k = 0; k < ControlQueue::CAPACITY + 5; k++)
        queueSample(g, k % 2 == 0, static_cast<float>(k));
    EXPECT_EQ(g.inputQueue.size(), ControlQueue::CAPACITY);
    EXPECT_FLOAT_EQ(g.inputQueue.front().targetX, 0);
}

TEST_F(AITest, TheModeFollowsTheKindOfCombatantAndItsWeapon) {
    Lion& lion = lionAt(100, 100);
    Boss& boss = bossAt(300, 300);
    Gladiator& bare = at(500, 500, 2);
    bare.primaryWeaponID = 38;
    Gladiator& armed = at(700, 700, 2);
    armed.primaryWeaponID = 165;
    // The casts give the braced list one element type; Lion*, Boss* and Gladiator* side by side
    // would not compile.
    for (Gladiator* g : {static_cast<Gladiator*>(&lion), static_cast<Gladiator*>(&boss), &bare, &armed})
        updateGladiatorAI(*g);
    EXPECT_EQ(lion.aiMode, AI_LION);
    EXPECT_EQ(boss.aiMode, AI_BOSS);
    EXPECT_EQ(armed.aiMode, AI_ATTACKING_ENEMY);
    EXPECT_EQ(bare.aiMode, AI_AVOIDING_ENEMY);
    // The deadline is set as the avoiding mode is chosen, 35000 ms ahead. The next test steps just
    // past it.
    EXPECT_EQ(bare.unarmedDeadline, gameState.gameTime + 35000);
}

TEST_F(AITest, AnUnarmedGladiatorRunsToSafetyAndOnlyWalksAfter35Seconds) {
    Gladiator& g = at(500, 500, 2);
    g.primaryWeaponID = 38;
    at(540, 500, 5).inPlay = true;
    updateGladiatorAI(g);
    EXPECT_EQ(g.aiState, AIS_SAFE_SPOT);
    // The spot at (140, 140) lies up and to the left of (500, 500), away from the other combatant
    // at x 540, hence the left and up controls below.
    EXPECT_FLOAT_EQ(g.aiTargetX, 140);
    EXPECT_FLOAT_EQ(g.aiTargetY, 140);
    const ControlSample& s = front(g);
    EXPECT_TRUE(s.run && s.left && s.up);

    // Without clearing, front() would still return the running sample of the first step.
    g.inputQueue.clear();
    g.reactionTime = gameState.gameTime + 100000; // no escape roll in the way
    // One millisecond past the 35000 ms deadline, yet well before the reaction time set above.
    gameState.gameTime += 35001;
    updateGladiatorAI(g);
    EXPECT_FALSE(front(g).run);
    EXPECT_FALSE(front(g).roll);
}

TEST_F(AITest, AnUnarmedGladiatorThatFindsAWeaponChoosesAgainAndQueuesNothing) {
    Gladiator& g = at(500, 500, 2);
    g.primaryWeaponID = 38;
    updateGladiatorAI(g);
    g.inputQueue.clear();
    g.primaryWeaponID = 165;
    // Zero leaves no replanning wait, so the next step notices the weapon.
    g.replanTime = 0;
    updateGladiatorAI(g);
    // That step merely resets the mode. Choosing the new one is left to a later step, so no sample
    // is queued for this one.
    EXPECT_EQ(g.aiMode, AI_NONE);
    EXPECT_TRUE(g.inputQueue.empty());
}

TEST_F(AITest, AHurtAttackerCounterAttacksOnItsNextStep) {
    Gladiator& me = at(500, 500, 2);
    me.primaryWeaponID = 165;
    Gladiator& enemy = at(800, 800, 5);
    // The third argument names the attacker, and hurt() stores it as the target of the counter.
    me.hurt(1, -1, enemy.myID);
    EXPECT_EQ(me.counterTarget, enemy.myID);
    me.reactionTime = gameState.gameTime + 100000;
    updateGladiatorAI(me);
    const ControlSample& s = front(me);
    EXPECT_TRUE(s.attack);
    EXPECT_FALSE(s.defend || s.roll);
    EXPECT_FLOAT_EQ(s.targetX, 800);
    EXPECT_EQ(me.aiState, AIS_ENGAGE);
    // The counter is spent by one step; -1 means none is pending.
    EXPECT_EQ(me.counterTarget, -1);
}

TEST_F(AITest, ABossCounterAttacksOnlyWithMeditationAboveAHalf) {
    // 0.5 sits on the limit and must fail, while 0.6 passes. A boss that does not counter keeps
    // its counterTarget.
    for (float meditation : {0.5f, 0.6f}) {
        Boss& boss = bossAt(500, 500);
        Gladiator& enemy = at(900, 900, 3);
        boss.meditation = meditation;
        boss.counterTarget = enemy.myID;
        boss.reactionTime = gameState.gameTime + 100000;
        updateGladiatorAI(boss);
        EXPECT_EQ(boss.counterTarget<0, meditation> 0.5f) << meditation;
        EXPECT_EQ(front(boss).attack, meditation > 0.5f) << meditation;
        // Both combatants leave the battle before the next round, which would otherwise find them
        // still standing there as extra targets.
        battle.gladiatorIDs.clear();
        gladiatorManager.endGladiator(boss.myID);
        gladiatorManager.endGladiator(enemy.myID);
    }
}

TEST_F(AITest, AGladiatorThatWillYieldSurrendersBelowATenthOfItsHP) {
    struct Case {
        float hp;
        // With 100 maxHP, 9 is below a tenth, but 10 is exactly a tenth and fights on.
        bool surrenders;
    } cases[] = {{9, true}, {10, false}};
    for (const Case& c : cases) {
        Gladiator& g = at(500, 500, 2);
        g.primaryWeaponID = 165;
        g.willYield = true;
        g.maxHP = 100;
        g.HP = c.hp;
        g.reactionTime = gameState.gameTime + 100000;
        updateGladiatorAI(g);
        EXPECT_EQ(front(g).surrender, c.surrenders) << c.hp;
        battle.gladiatorIDs.clear();
        gladiatorManager.endGladiator(g.myID);
    }
}

TEST_F(AITest, AnAttackerInReachStrikesTwiceThenRecovers) {
    Gladiator& me = at(500, 500, 2);
    me.primaryWeaponID = 165;
    me.reach = 40;
    Gladiator& enemy = at(520, 500, 5);
    me.reactionTime = gameState.gameTime + 100000;
    me.aggro = 1; // walks in while engaged
    me.turtle = me.evasive = 0;
    // The enemy is 20 away with a reach of 40. This first step picks the target and engages; the
    // strike comes with the second.
    updateGladiatorAI(me);
    EXPECT_EQ(me.aiTarget, enemy.myID);
    EXPECT_EQ(me.aiState, AIS_ENGAGE) << "in reach on the first look";
    me.inputQueue.clear();
    updateGladiatorAI(me);
    EXPECT_TRUE(front(me).attack);
    EXPECT_TRUE(front(me).right);
    // The samples stay in the queue, so attack() never runs to raise the count. It is set by hand
    // as if two strikes had been made.
    me.attackCount = 2;
    me.inputQueue.clear();
    updateGladiatorAI(me);
    EXPECT_EQ(me.aiState, AIS_RECOVER);
    EXPECT_EQ(me.attackCount, 0);
    EXPECT_FALSE(front(me).attack);
}

TEST_F(AITest, AChainedLionNeverBreaksOffToASafeSpot) {
    for (bool chained : {false, true}) {
        Lion& lion = lionAt(500, 500);
        Gladiator& prey = at(520, 500, 3);
        // This step settles mode and prey, so that the forced state and count below meet a lion
        // already hunting.
        updateGladiatorAI(lion);
        lion.aiState = AIS_ENGAGE;
        lion.attackCount = 7; // beyond any break-off count of 4 to 7
        lion.chained = chained;
        updateGladiatorAI(lion);
        EXPECT_EQ(lion.aiState == AIS_SAFE_SPOT, !chained) << chained;
        battle.gladiatorIDs.clear();
        gladiatorManager.endGladiator(lion.myID);
        gladiatorManager.endGladiator(prey.myID);
    }
}

TEST_F(AITest, ALionChoosesItsPreyAgainEvery3Point5Seconds) {
    Lion& lion = lionAt(500, 500);
    Gladiator& a = at(600, 500, 3);
    updateGladiatorAI(lion);
    EXPECT_EQ(lion.aiTarget, a.myID);
    EXPECT_EQ(lion.retargetTime, gameState.gameTime + 3500);
    // The newcomer is 50 away against 100 for the first prey, but it is considered once the 3500
    // ms have run out.
    Gladiator& b = at(550, 500, 3);
    gameState.gameTime += 3501;
    updateGladiatorAI(lion);
    EXPECT_EQ(lion.aiTarget, b.myID);
}
