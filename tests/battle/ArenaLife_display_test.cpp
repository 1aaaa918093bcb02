// The arena's life on a real display: weapons lying on the floor and fetched by
// the unarmed, a chained lion held at its post until the chain is struck through,
// and the crowd dressed, animated and drawn in the stands.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FakeClock.h"
#include "shell/DisplayManager.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/CombatFixture.h"
#include "combat/GladiatorAI.h"
#include "combat/Lion.h"
#include "core/Camera.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/ParticleDebris.h"
#include "gfx/ParticleManager.h"

namespace {

// Milliseconds per simulated frame. Loop limits below are counts of these steps: 300 frames are
// 4.8 seconds of game time, with no real waiting.
constexpr int FRAME_MS = 16;
constexpr int GLADIUS = 165;

// Display, sheets and layers are made once for the suite, while the arena, clocks and fighters are
// set afresh for each test. A test calls fighter() first, because startFight() sets up and frees
// from walk orders only those already in battle.gladiatorIDs. It then uses place() for positions
// and frame() to run the game. The pictures are read back from displayManager.b_battle.
class ArenaLife : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_init_image_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        // The display must exist before any sheet is loaded or bitmap created: Allegro ties video
        // bitmaps to the current display.
        display = al_create_display(640, 360);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        loaded = loadFigureSheets();
        const auto cwd = std::filesystem::current_path();
        // The particle atlas is loaded by a relative path, so the working directory moves to the
        // game's folder for this one call and is put back for whatever runs next.
        std::filesystem::current_path(VELMOR_GAME_DIR);
        // The &= still runs this load when the figure sheets failed, and keeps the earlier failure
        // in the result.
        loaded &= atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
        std::filesystem::current_path(cwd);
        for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
            atlas.sheets[sheet].bmp = al_create_bitmap(2048, 2048);
            al_set_target_bitmap(atlas.sheets[sheet].bmp);
            // Allegro leaves a new bitmap's contents undefined, so both sheets start fully
            // transparent. The crowd test counts opaque pixels and would otherwise count
            // leftovers.
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        }
        // The scene's size is set by hand, since displayManager.setup() is not called here.
        // changedPixels() and the crowd test repeat 640 and 360 as literals, so a change of size
        // must reach them too.
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.halfGameW = 320;
        displayManager.halfGameH = 180;
        displayManager.b_battle = al_create_bitmap(640, 360);
        displayManager.b_ui = al_create_bitmap(640, 360);
    }
    static void TearDownTestSuite() {
        // Bitmaps go before the display that holds them, and each pointer is nulled so that
        // nothing later finds a destroyed one.
        for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
            if (atlas.sheets[sheet].bmp) al_destroy_bitmap(atlas.sheets[sheet].bmp);
            atlas.sheets[sheet].bmp = nullptr;
        }
        atlas.reset();
        for (ALLEGRO_BITMAP** b : {&displayManager.b_battle, &displayManager.b_ui}) {
            if (*b) al_destroy_bitmap(*b);
            *b = nullptr;
        }
        displayManager.gameW = displayManager.gameH = 0;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // display or its sheets.
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(loaded);
        CombatTest::SetUp();
        // Both paths are globals shared with other suites; TearDown puts them back.
        savedRes = ResourcesPath;
        savedMap = MapPath;
        ResourcesPath = VELMOR_GAME_DIR;
        MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
        gameState.state = GS_BATTLE;
        gameState.gameTime = 1000;
        gameState.battleTime = 0;
        controlledGladiatorID = -1;
        // The pit is the default; a test that wants another arena must change this before
        // startFight().
        battle.arenaType = ARENA_PIT;
        battle.gladiatorIDs.clear();
    }
    void TearDown() override {
        battle.cleanup();
        battle.arenaType = ARENA_MAIN;
        ResourcesPath = savedRes;
        MapPath = savedMap;
        gameState.state = GS_MAIN_MENU;
        controlledGladiatorID = -1;
        CombatTest::TearDown();
    }
    // A fighter with a gladius in his hand.
    int fighter(int owner) {
        const int id = gladiatorManager.createOutfittedGladiator(0, 0, owner, 0);
        // EXPECT rather than ASSERT, because gtest's fatal asserts can only be used in functions
        // that return void.
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        // Outfitting may already have filled the hand, and that weapon then stays. Tests therefore
        // read the weapon from the slot or from primaryWeaponID and do not assume a gladius.
        if (g.equipmentSlots[SLOT_WEAPON_HAND] == noneInstance) g.equip(piece(GLADIUS), SLOT_WEAPON_HAND);
        battle.gladiatorIDs.push_back(id);
        return id;
    }
    // Set-up, then straight into the fight: no banner, everyone where the test puts them.
    void startFight() {
        ASSERT_TRUE(battle.setup());
        battle.downcountRunning = false;
        battle.fightStartPending = false;
        battle.deadline = 0;
        for (int id : battle.gladiatorIDs) {
            // Walking orders left by the set-up are dropped, or a fighter could walk away from the
            // spot place() gives him.
            gladiators[id]->gotoTarget = false;
            gladiators[id]->walkTargetX = gladiators[id]->walkTargetY = 0.0f;
        }
    }
    void place(int id, float x, float y) {
        gladiators[id]->x = x;
        gladiators[id]->y = y;
    }
    // One frame of the running game: time, update, draw.
    void frame() {
        // The fake clock and both game times move by the same step, so whatever reads one agrees
        // with the others. frameTime is the same step in seconds, 0.016.
        clock.advance(FRAME_MS);
        gameState.gameTime += FRAME_MS;
        gameState.battleTime += FRAME_MS;
        gameState.frameTime = FRAME_MS / 1000.0f;
        battle.update();
        al_set_target_bitmap(displayManager.b_ui);
        // The interface layer is emptied each frame, so nothing from the previous one remains
        // under what is drawn now.
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        battle.draw();
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        // Does nothing when the variable is unset or empty, so ordinary runs write no pictures.
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // How many pixels of the square around (x, y) in the scene differ between two pictures.
    static int changedPixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, int x, int y, int half) {
        int n = 0;
        // The square is 2 * half + 1 pixels a side: half 8 compares 17 x 17 = 289 pixels, fewer
        // where it hangs over the scene's edge. Alpha is ignored, and a difference of one step in
        // any colour channel counts.
        for (int py = y - half; py <= y + half; ++py)
            for (int px = x - half; px <= x + half; ++px) {
                if (px < 0 || py < 0 || px >= 640 || py >= 360) continue;
                unsigned char r1, g1, b1, r2, g2, b2;
                al_unmap_rgb(al_get_pixel(a, px, py), &r1, &g1, &b1);
                al_unmap_rgb(al_get_pixel(b, px, py), &r2, &g2, &b2);
                n += (r1 != r2 || g1 != g2 || b1 != b2) ? 1 : 0;
            }
        return n;
    }

    // gtest builds a new fixture for each test, so each gets its own clock; the static members
    // below are shared by the suite.
    FakeClock clock;
    static ALLEGRO_DISPLAY* display;
    static bool loaded;
    std::string savedRes, savedMap;
};
ALLEGRO_DISPLAY* ArenaLife::display = nullptr;
bool ArenaLife::loaded = false;

TEST_F(ArenaLife, ADisarmedWeaponLandsBlinksAndTheAiSendsTheUnarmedToFetchIt) {
    const int a = fighter(localPlayerID);
    const int b = fighter(5);
    startFight();
    const float cx = static_cast<float>(battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f;
    const float cy = static_cast<float>(battle.arenaBox.y1 + battle.arenaBox.y2) / 2.0f;
    place(a, cx - 60.0f, cy);
    place(b, cx + 120.0f, cy + 40.0f);
    controlledGladiatorID = b; // the foe stands still: nobody steers it
    Gladiator& g = *gladiators[a];

    // Knocked out of his hand, the sword flies and lands ahead of him.
    const int sword = g.equipmentSlots[SLOT_WEAPON_HAND];
    ASSERT_TRUE(isEquipmentInstance(sword) && sword != noneInstance);
    // The instance index names this very sword, the equipment ID only its kind. The drop is
    // checked by the first, the hand by the second.
    const int swordId = equipmentInstance[sword].equipmentID;
    g.unequip(sword);
    ASSERT_EQ(g.primaryWeaponID, EQUIPMENT_NONE);
    g.aiMode = AI_NONE;
    particleManager.spawnWeapon(g.x + 10.0f, g.y, 40.0f, 60.0f, 0.0f, 10.0f, sword, a);
    int frames = 0;
    // Ends on landing or after 300 frames; the assert on the drop count afterwards tells the two
    // apart.
    while (itemDropManager.countWeaponDrops() == 0 && frames++ < 300)
        frame();
    ASSERT_EQ(itemDropManager.countWeaponDrops(), 1) << "the sword never landed";
    // Held by reference, so the loops below see highlight and active change as frames run.
    const ItemDrop& drop = itemDropManager.drops[itemDropManager.activeItemDrops[0]];
    EXPECT_TRUE(drop.isItem);
    EXPECT_EQ(drop.instance, sword);

    // It blinks every half second while it lies there, and it is drawn.
    int toggles = 0;
    bool last = drop.highlight;
    bool sawSeek = false;
    // This copy makes sure there is a picture to compare and free even if the loop body never
    // runs. The one taken after the loop's first frame replaces it.
    ALLEGRO_BITMAP* withDrop = al_clone_bitmap(displayManager.b_battle);
    // 80 frames are 1280 ms, long enough for two half-second blinks, though only one is demanded
    // because he may fetch the sword sooner.
    for (int i = 0; i < 80 && g.primaryWeaponID == EQUIPMENT_NONE; ++i) {
        frame();
        sawSeek = sawSeek || g.aiState == AIS_SEEK_WEAPON;
        // Only a drop still on the floor counts: once it is taken, a change of highlight is no
        // blink.
        if (drop.active && drop.highlight != last) {
            ++toggles;
            last = drop.highlight;
        }
        if (i == 0) {
            al_destroy_bitmap(withDrop);
            withDrop = al_clone_bitmap(displayManager.b_battle);
        }
    }
    save(withDrop, "drop_on_floor.png");
    // World position less the camera gives the pixel in the scene where the sword lies.
    const int dx = static_cast<int>(drop.x - camera.x), dy = static_cast<int>(drop.y - camera.y);

    // The unarmed gladiator is sent to it and takes it back into his hand.
    for (int i = 0; i < 1500 && g.primaryWeaponID == EQUIPMENT_NONE; ++i) {
        frame();
        sawSeek = sawSeek || g.aiState == AIS_SEEK_WEAPON;
    }
    EXPECT_TRUE(sawSeek);
    EXPECT_GE(toggles, 1);
    EXPECT_EQ(g.primaryWeaponID, swordId);
    EXPECT_EQ(equipmentInstance[sword].gladiatorID, a);
    // A few more frames let the drop leave the list and the scene be drawn without it before the
    // two are compared.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(itemDropManager.countWeaponDrops(), 0);
    // Where the sword lay, the floor is bare again.
    EXPECT_GT(changedPixels(withDrop, displayManager.b_battle, dx, dy, 8), 10);
    save(displayManager.b_battle, "drop_taken.png");
    al_destroy_bitmap(withDrop);
}

TEST_F(ArenaLife, AChainedLionIsHeldAtItsPostUntilTheChainIsStruckThrough) {
    const int hunter = fighter(localPlayerID);
    const int lionId = gladiatorManager.startLion(0, 0, 12);
    ASSERT_GE(lionId, 0);
    battle.gladiatorIDs.push_back(lionId);
    Lion& lion = *static_cast<Lion*>(gladiators[lionId]);
    // Must be set before startFight(): the asserts right after it expect the chain to exist
    // already.
    lion.startsChained = 1;
    lion.gnawsChain = false;
    startFight();
    ASSERT_TRUE(lion.chained);
    ASSERT_NE(lion.rope, nullptr);
    ASSERT_EQ(ropeManager.ropes.size(), 1u);
    Rope& chain = *lion.rope;
    // The chain's last point is its post. Rope points keep y doubled, so it is halved to get the
    // floor position fighters use; a stored y of 500 means 250.
    const float postX = chain.points.back().x, postY = chain.points.back().y / 2.0f;
    // The lion's prey waits far beyond the chain's reach, toward the middle of the floor.
    const float middle = static_cast<float>(battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f;
    // The prey stands 200 to the side of the post that faces the middle, so it stays on the floor
    // whichever side the post is on.
    place(hunter, postX + (postX > middle ? -200.0f : 200.0f), postY);
    controlledGladiatorID = hunter;
    // Beasts alone never keep a battle going: hold off the end test while the lion is watched.
    battle.nextEndCheck = gameState.gameTime + 100000000;

    float farthest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        frame();
        farthest = std::fmax(farthest, std::fabs(lion.x - postX));
    }
    save(displayManager.b_battle, "chained_lion.png");
    // Held: the lion never gets much past the chain's length from its post.
    EXPECT_LT(farthest, chain.count * chain.segmentLength + 15.0f);
    EXPECT_TRUE(lion.chained);

    // A blow of 75 on the middle link leaves the chain whole; the second goes through.
    ropeManager.damageRope(&chain);
    ASSERT_TRUE(lion.chained);
    ASSERT_EQ(ropeManager.ropes.size(), 1u);
    ropeManager.damageRope(lion.rope);
    // The lion may still trail a piece of chain. It counts as held only if it is chained, has a
    // rope and that rope's far end is fixed, all at once.
    EXPECT_FALSE(lion.chained && lion.rope && lion.rope->farEndHeld);
    EXPECT_TRUE(lion.brokeChain);
    // The cut turns one rope into two, and neither piece can be broken again.
    ASSERT_EQ(ropeManager.ropes.size(), 2u);
    for (const Rope* piece : ropeManager.ropes)
        EXPECT_FALSE(piece->breakable);

    // Free, it runs for its prey.
    for (int i = 0; i < 300; ++i)
        frame();
    EXPECT_GT(std::fabs(lion.x - postX), chain.count * 8.0f + 15.0f);
}

TEST_F(ArenaLife, AGladiatorsBlowThroughAChainHitsTheLinkItCrosses) {
    const int a = fighter(localPlayerID);
    fighter(5);
    startFight();
    Gladiator& g = *gladiators[a];
    place(a, 300.0f, 250.0f);
    g.currentState = GLAD_ATTACKING;
    // The attack animation is set before framePolygon() is read, so the polygon is the one for
    // this pose.
    g.setAnimation(ANIM_ATTACK_MID_SWORD, false);
    const int hitPoly = equipment[g.primaryWeaponID].hitPoly;
    const PolyFrame& weapon = framePolygon(g, hitPoly);
    ASSERT_GE(weapon.count, 2);
    // A chain laid straight across the first edge of the blade, its fifth link on the edge's middle.
    const float x0 = g.x + weapon.points[0][0], y0 = g.y + weapon.points[0][1];
    const float x1 = g.x + weapon.points[1][0], y1 = g.y + weapon.points[1][1];
    const float len = std::hypot(x1 - x0, y1 - y0);
    ASSERT_GT(len, 0.0f);
    // The unit vector at right angles to the edge. An edge running (3, 4) has length 5 and gives
    // (-0.8, 0.6).
    const float nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
    const float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
    Rope* chain = ropeManager.addRope(8.0f, 10, true, mx, my, 0.0f);
    ASSERT_NE(chain, nullptr);
    chain->setSegmentHealth(100, 100);
    for (int i = 0; i < 10; ++i) {
        // Offsets run from -36 to 36 in steps of 8. Points 4 and 5 fall at -4 and +4, so the
        // edge's middle lies inside link 4, the fifth.
        const float k = (static_cast<float>(i) - 4.5f) * 8.0f;
        // Simulated points hold y doubled and draw points hold it plain. Both are written here
        // because no frame runs before the collision test to bring them into step.
        chain->points[static_cast<std::size_t>(i)] = {mx + nx * k, 2.0f * (my + ny * k), 0.0f};
        chain->drawPoints[static_cast<std::size_t>(i)] = {mx + nx * k, my + ny * k, 0.0f};
    }
    const int index = ropeManager.indexOf(chain);
    ASSERT_TRUE(battle.handleRopeCollision(a, index));
    int struck = -1;
    for (int j = 0; j < chain->count; ++j)
        if (chain->segments[static_cast<std::size_t>(j)].flash.running) struck = j;
    EXPECT_EQ(struck, 4); // the link whose span holds the blade's edge flashes
    // Damage is cut to a whole number before it is taken off: a potency of 12.7 would leave 88 of
    // 100.
    EXPECT_EQ(chain->segments[4].health, 100 - static_cast<int>(g.getAttackPotency(g.primaryWeaponID)));
    EXPECT_GT(chain->nextHitTime, static_cast<int>(gameState.gameTime));
    // Not while idle.
    g.currentState = GLAD_ATTACK_IDLE;
    EXPECT_FALSE(battle.handleRopeCollision(a, index));
}

TEST_F(ArenaLife, EveryLiveSeatIsDressedAnimatedAndDrawnInTheStands) {
    // Replaces the pit chosen in SetUp, and must come before startFight() so that the set-up fills
    // this arena's stands.
    battle.arenaType = ARENA_MAIN;
    fighter(localPlayerID);
    fighter(5);
    startFight();
    ASSERT_GT(battle.numSpectators, 100);
    for (int i = 0; i < 30; ++i)
        frame();
    ALLEGRO_BITMAP* cells = atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp;
    ALLEGRO_LOCKED_REGION* lock =
        al_lock_bitmap(cells, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    ASSERT_NE(lock, nullptr);
    int bare = 0;
    for (int i = 0; i < battle.numSpectators; ++i) {
        const Spectator& s = battle.spectators[i];
        EXPECT_TRUE(s.placed && s.layerOn[0]) << i;
        // Cells are 50 x 60, forty to a row, in seat order: seat 83 is column 3 of row 2, at (150,
        // 120).
        EXPECT_EQ(s.cellX, (i % 40) * 50);
        EXPECT_EQ(s.cellY, (i / 40) * 60);
        int opaque = 0;
        for (int y = s.cellY; y < s.cellY + 60; ++y) {
            // Rows are found through the lock's pitch, which need not equal width times four and
            // may be negative. In this format alpha is the fourth byte of each pixel.
            const auto* row = static_cast<const unsigned char*>(lock->data) + y * lock->pitch;
            for (int x = s.cellX; x < s.cellX + 50; ++x)
                opaque += row[x * 4 + 3] > 0 ? 1 : 0;
        }
        // A cell has 3000 pixels; fewer than 100 with any opacity counts as no figure.
        if (opaque < 100) ++bare;
    }
    al_unlock_bitmap(cells);
    EXPECT_EQ(bare, 0) << "seats with no picture composed";

    // The stands in view are full of people: drawing without them changes the picture.
    camera.x = camera.y = 0.0f;
    battle.draw();
    ALLEGRO_BITMAP* full = al_clone_bitmap(displayManager.b_battle);
    save(full, "crowd_stands.png");
    const int seats = battle.numSpectators;
    // Only draw() runs between the two pictures, so the missing crowd is the difference looked
    // for. The real count goes back at once, before the loop below and the clean-up need it.
    battle.numSpectators = 0;
    battle.draw();
    battle.numSpectators = seats;
    int seatsShown = 0, seatsInView = 0;
    for (int i = 0; i < seats; ++i) {
        const Spectator& s = battle.spectators[i];
        const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y) - 40;
        // With the camera at zero, world and scene positions agree. The margin of 10 keeps the
        // whole 13 x 13 square compared below inside the scene.
        if (sx < 10 || sy < 10 || sx > 630 || sy > 350) continue;
        ++seatsInView;
        seatsShown += changedPixels(full, displayManager.b_battle, sx, sy, 6) > 0 ? 1 : 0;
    }
    al_destroy_bitmap(full);
    ASSERT_GT(seatsInView, 20);
    // Nine seats in ten must show, in whole numbers: of 27 in view, 25 pass (250 against 243) and
    // 24 do not (240).
    EXPECT_GE(seatsShown * 10, seatsInView * 9) << seatsShown << " of " << seatsInView;
}

} // namespace

TEST_F(ArenaLife, APieceGivenUpForAnotherIsLetGoLightlyFromTheHand) {
    const int a = fighter(localPlayerID);
    fighter(5);
    startFight();
    controlledGladiatorID = a;
    battle.nextEndCheck = gameState.gameTime + 100000000;
    Gladiator& g = *gladiators[a];
    place(a, 300.0f, 300.0f);
    const int blade = g.equipmentSlots[SLOT_WEAPON_HAND];
    ASSERT_NE(blade, noneInstance);
    constexpr int ZWEIHANDER = 100; // both hands: it cannot go beside the blade
    testing::internal::CaptureStdout();
    ASSERT_GE(itemDropManager.addItemDrop(piece(ZWEIHANDER), -1, -1, -1, -1, 300.0f, 300.0f, 0.0f), 0);
    frame(); // drawn once: the piece on the floor has its pick-up box
    // Emptied just before the pick-up, so a weapon particle found afterwards can only come from
    // it.
    particleManager.clear();
    actionKeys[7] = true; // the use key held over it
    itemDropManager.checkPickup(a);
    // The key table is global, so the key is released as soon as the one call that needs it is
    // done.
    actionKeys[7] = false;
    testing::internal::GetCapturedStdout();
    const PartWeapon* tossed = nullptr;
    // Other kinds of particle fail the cast and are passed over; the instance index then picks out
    // his own blade.
    for (const Particle* p : particleManager.particles)
        if (auto* w = dynamic_cast<const PartWeapon*>(p); w && w->equipmentInstance == blade) tossed = w;
    ASSERT_NE(tossed, nullptr) << "the blade leaves his hand";
    // No update runs after the pick-up, so height and speed are still those the blade was released
    // with.
    EXPECT_FLOAT_EQ(tossed->z, 20.0f);
    for (float v : {tossed->vx, tossed->vy, tossed->vz}) {
        EXPECT_GE(v, -3.0f);
        EXPECT_LE(v, 3.0f);
    }
}
