#pragma once
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "shell/Player.h"
#include "shell/UserState.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "gfx/Atlas.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"

// The gear table is written as a new game would, once per process unless a
// test ended a game since (its clean-up empties the upgrade paths).
inline void ensureGear() {
    if (noneInstance == -1 || equipmentManager.upgradePaths[STYLE_DEFAULT][SLOT_HELM].empty())
        equipmentManager.setup();
}

// Every pool entry back to free, except the empty-slot piece.
inline void emptyPool() {
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; i++) {
        if (i == noneInstance) continue;
        equipmentInstance[i].inUse = false;
        equipmentInstance[i].owner = -1;
        equipmentInstance[i].gladiatorID = -1;
    }
}

// A clean table, pool and school for each test, with a seeded generator.
class CombatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureGear();
        gladiatorManager.cleanup();
        emptyPool();
        gameSrand(1234);
        localPlayerID = 3;
        userState.twitchEnabled = false;
        userState.difficulty = 0.5f;
        gameState.ludusTime = 0;
        ludus.msPerDay = 0;
    }
    void TearDown() override {
        gladiatorManager.cleanup();
        emptyPool();
    }
    // A new piece of the id, or a failed test.
    int piece(int equipmentID) {
        int instance = newEquipmentInstance(equipmentID);
        EXPECT_GE(instance, 0) << "pool full";
        return instance;
    }
    int inUseCount() {
        int count = 0;
        for (const EquipmentInstance& entry : equipmentInstance)
            count += entry.inUse ? 1 : 0;
        return count;
    }
};
