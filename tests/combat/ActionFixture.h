/*
 * Overwrites the frame count and duration of every gladiator animation for the length of one test,
 * then puts the loaded values back, so that a test can work out timings by arithmetic. fighter()
 * makes a gladiator that is already active and in play, and wear() and addCards() then add to it.
 * Game state and clock are both left for the test to advance.
 */
#pragma once
#include <list>

#include "combat/CombatFixture.h"
#include "ludus/Deck.h"
#include "support/FakeClock.h"

// A fighter in the arena with frame tables of a known length (10 frames over
// 1000 ms in every facing), a clock driven by hand and cards held by the test.
class ActionTest : public CombatTest {
  protected:
    static constexpr int FRAMES = 10;
    static constexpr int DURATION = 1000;

    void SetUp() override {
        CombatTest::SetUp();
        for (int d = 0; d < MAX_DIRS; d++)
            for (int a = 0; a < MAX_ANIMATIONS; a++) {
                // The atlas is global and outlives the test, so the real values are kept here
                // before they are overwritten; without the copy in TearDown, later tests would run
                // on the pinned tables.
                saved[d][a][0] = atlas.gladiatorAnims[d][a].frameCount;
                saved[d][a][1] = atlas.gladiatorAnims[d][a].durationMs;
                atlas.gladiatorAnims[d][a].frameCount = FRAMES;
                atlas.gladiatorAnims[d][a].durationMs = DURATION;
            }
        gameState.state = GS_BATTLE;
        gameState.gameTime = 10000;
        gameState.frameTime = 1.0f / 60.0f;
        controlledGladiatorID = -1;
    }
    void TearDown() override {
        for (int d = 0; d < MAX_DIRS; d++)
            for (int a = 0; a < MAX_ANIMATIONS; a++) {
                atlas.gladiatorAnims[d][a].frameCount = saved[d][a][0];
                atlas.gladiatorAnims[d][a].durationMs = saved[d][a][1];
            }
        controlledGladiatorID = -1;
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // A bare fighter of owner 2 at (100, 100), weight 100, in play.
    Gladiator& fighter(int owner = 2) {
        int id = gladiatorManager.createOutfittedGladiator(0, 0, owner, 0);
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        g.active = g.setupDone = g.inPlay = true;
        g.x = g.y = 100;
        g.weight = 100;
        g.updateLoad();
        g.currentState = g.previousState = GLAD_ATTACK_IDLE;
        return g;
    }
    int wear(Gladiator& g, int equipmentID, int slot = -1) {
        int instance = piece(equipmentID);
        assignInstanceToGladiator(instance, g.myID, slot);
        return instance;
    }
    void addCards(Gladiator& g, int cardID, int count) {
        for (int k = 0; k < count; k++) {
            held.emplace_back();
            held.back().cardID = cardID;
            g.cards.push_back(&held.back());
        }
    }

    FakeClock clock;
    // A list, not a vector: addCards() stores the address of each new element in the gladiator's
    // cards, and a list does not move its elements as it grows.
    std::list<Card> held;

  private:
    int saved[MAX_DIRS][MAX_ANIMATIONS][2] = {};
};
