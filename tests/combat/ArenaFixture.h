/*
 * Creates combatants in a battle whose list starts empty and whose intro is over. Each helper
 * takes an id from the gladiator manager, appends it to the battle's list and returns a reference,
 * so a test can go on changing the combatant after it has joined.
 */
#pragma once
#include "battle/Battle.h"
#include "combat/ActionFixture.h"
#include "combat/Boss.h"
#include "combat/Lion.h"

// Fighters placed in the running battle's list, in an arena 1000 x 1000.
class ArenaTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        battle.gladiatorIDs.clear();
        battle.introRunning = false;
        battle.arenaBox.x1 = battle.arenaBox.y1 = 0;
        battle.arenaBox.x2 = battle.arenaBox.y2 = 1000;
    }
    void TearDown() override {
        // The list is emptied before the base class cleans up the manager, so that it holds no ids
        // of gladiators already gone.
        battle.gladiatorIDs.clear();
        ActionTest::TearDown();
    }
    Gladiator& at(float x, float y, int owner) {
        Gladiator& g = fighter(owner);
        g.x = x;
        g.y = y;
        battle.gladiatorIDs.push_back(g.myID);
        return g;
    }
    Lion& lionAt(float x, float y, int owner = 12) {
        int id = gladiatorManager.startLion(x, y, owner);
        EXPECT_GE(id, 0);
        battle.gladiatorIDs.push_back(id);
        return *static_cast<Lion*>(gladiators[id]);
    }
    Boss& bossAt(float x, float y) {
        int id = gladiatorManager.startBoss(x, y);
        EXPECT_GE(id, 0);
        battle.gladiatorIDs.push_back(id);
        Boss& b = *static_cast<Boss*>(gladiators[id]);
        b.maxHP = b.HP = 1000;
        return b;
    }
};
