#pragma once
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "battle/Battle.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"
#include "support/FakeClock.h"

// Small stand-in sprites in every particle slot, an open box arena and a
// frozen clock; the manager is emptied around each test.
class ParticleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!al_is_system_installed()) al_init();
    }

    void SetUp() override {
        if (!al_get_current_display()) al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        for (int i = 0; i < MAX_PARTICLE_TYPES; ++i) {
            atlas.particles[i] = al_create_bitmap(6, 4);
            al_set_target_bitmap(atlas.particles[i]);
            al_clear_to_color(al_map_rgb(200, 20, 20));
        }
        // A card with big textures spawns every kind; the small-texture test says otherwise.
        displayManager.maxTextureSize = 8192;
        gameSrand(1234);
        gameState.gameTime = 1000;
        gameState.frameTime = 1.0f / 60.0f;
        battle.arenaIsEllipse = false;
        setBox(battle.particleBounds, 105, 218, 690, 470);
        setBox(battle.arenaBox, 105, 225, 690, 470);
        battle.numSpectators = 0;
        // Whatever an earlier test left in the air is not this test's.
        pm.clear();
        pm.setup();
        pm.groundType = 0;
        pm.wallY = 0;
    }

    void TearDown() override {
        pm.clear();
        pm.finalCleanup();
        for (ALLEGRO_BITMAP*& b : atlas.particles) {
            if (b) al_destroy_bitmap(b);
            b = nullptr;
        }
        gameState.gameTime = 0;
    }

    static void setBox(BBox& b, int x1, int y1, int x2, int y2) {
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x2;
        b.y2 = y2;
        b.recalc();
    }

    // One frame of 1/60 s of game time and of the tween clock.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            gameState.gameTime += 16;
            gameState.frameTime = 0.016f;
            pm.update();
        }
    }

    FakeClock clock;
    ParticleManager& pm = particleManager;
};
