/*
 * Drives the particle manager through spawning, updating and clearing, and checks caps, lifetimes,
 * bounces, landings and thrown weapons. Most tests spawn with chosen positions and speeds, step
 * time with frame(), then look at the manager's list. A frame moves both the tween clock and the
 * game time by 16 ms, and the expected numbers follow from that step. Pointers taken from the list
 * are good only while the particle is still in it, so tests check the list again before using them
 * after an update that may remove it. Manager, battle and equipment tables are global, so whatever
 * a test changes has to be put back.
 */
#include <gtest/gtest.h>

#include "battle/ItemDropManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "ParticleFixture.h"
#include "shell/DisplayManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"

namespace {
// Counts one kind by a test on the particle's dynamic type, where liveCount gives only a total.
int countKind(const ParticleManager& pm, auto pred) {
    return static_cast<int>(std::count_if(pm.particles.begin(), pm.particles.end(), pred));
}
} // namespace

TEST_F(ParticleTest, LimitsRefuseAtTheCapAndCosmeticsEarlier) {
    displayManager.maxTextureSize = 8192;
    // 600 lies between the two limits: above 500, where cosmetic kinds are refused, and below
    // MAX_PARTICLES, where everything spawned here is.
    for (int i = 0; i < 600; ++i)
        pm.spawnSpark(300, 300, 10, 0, 0, 0);
    // Over 500 live: dust, dirt and splashes give way; blood and sparks do not.
    pm.spawnDust(300, 300, 0, 0, 0, 0, 1);
    pm.spawnDirt(300, 300, 10, 0, 0, 0);
    pm.spawnRainSplash(1, 300, 300, 1);
    EXPECT_EQ(pm.liveCount, 600);
    pm.spawnBlood(300, 300, 10, 0, 0, 0);
    EXPECT_EQ(pm.liveCount, 601);
    // Asks for far more than fits. The sparks beyond the cap are dropped silently, so the count
    // stops exactly at MAX_PARTICLES.
    for (int i = 0; i < 3000; ++i)
        pm.spawnSpark(300, 300, 10, 0, 0, 0);
    EXPECT_EQ(pm.liveCount, MAX_PARTICLES);
    EXPECT_EQ(pm.particles.size(), static_cast<size_t>(MAX_PARTICLES));
    // At the full cap blood is refused too, although it passed at 600.
    pm.spawnBlood(300, 300, 10, 0, 0, 0);
    pm.spawnAsh(300, 300, 10, 0, 0, 0, 1);
    EXPECT_EQ(pm.particles.size(), static_cast<size_t>(MAX_PARTICLES));
    EXPECT_EQ(pm.freeSlots(), 0);
    // Clearing has to hand back every slot, not just empty the list, or later spawns would find no
    // room.
    pm.clear();
    EXPECT_TRUE(pm.particles.empty());
    EXPECT_EQ(pm.freeSlots(), MAX_PARTICLES);
}

TEST_F(ParticleTest, SmallTextureDisplaysSpawnFewerCosmetics) {
    displayManager.maxTextureSize = 4096;
    pm.spawnDirt(300, 300, 10, 0, 0, 0);
    pm.spawnWood(300, 300, 10, 0, 0, 0);
    pm.spawnRainSplash(1, 300, 300, 1);
    EXPECT_EQ(pm.liveCount, 0);
    // Ten drops are asked for and six arrive: blood is thinned on such displays, while the dirt,
    // wood and splashes above are left out entirely.
    pm.spawnBloodSpray(10, 300, 300, 10, 5, 5, 5);
    EXPECT_EQ(pm.liveCount, 6);
    int dust = 0;
    // Dust is thinned by chance, so its rate is measured over 400 tries. With the six drops of
    // blood at most 406 particles can be live, which stays below 500, where dust would be refused
    // for another reason. The tolerance of 0.08 is about three and a half standard deviations for
    // a chance of 0.7.
    for (int i = 0; i < 400; ++i) {
        int before = pm.liveCount;
        pm.spawnDust(300, 300, 0, 0, 0, 0, 1);
        dust += pm.liveCount - before;
    }
    EXPECT_NEAR(dust / 400.0, 0.7, 0.08);
    displayManager.maxTextureSize = 8192;
}

TEST_F(ParticleTest, UpdateRemovesFinishedInOrderAndReachesNewcomers) {
    displayManager.maxTextureSize = 8192;
    // Sparks die 125 ms after their start; the dust in between lives on.
    for (int i = 0; i < 10; ++i) {
        // The kinds alternate, so the finished ones lie scattered through the list. A removal that
        // filled each gap with the last element would empty the list of sparks just as well but
        // break the order checked below.
        pm.spawnSpark(100 + i, 300, 10, 0, 0, 0);
        pm.spawnAsh(200 + i, 300, 10, 0, 0, 0, 1);
    }
    frame(9); // 144 ms
    ASSERT_EQ(pm.particles.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(dynamic_cast<PartAsh*>(pm.particles[i]), nullptr);
        // The allowance of one leaves room for drift. An ash moved several places back would still
        // fail: the first one, started at 200, would need at least 208 at index 9.
        EXPECT_GE(pm.particles[i]->x, 200 + i - 1.0f); // order kept
    }
    EXPECT_EQ(pm.liveCount, 10);
    // The slots of the ten dead sparks are free again after the same updates that removed them.
    EXPECT_EQ(pm.freeSlots(), MAX_PARTICLES - 10);
}

TEST_F(ParticleTest, LifetimesOfSparksDustAndAsh) {
    displayManager.maxTextureSize = 8192;
    pm.spawnSpark(300, 300, 10, 100, 0, 0);
    pm.spawnDust(300, 300, 10, 0, 0, 0, 1);
    pm.spawnSmoke(300, 300, 10, 0, 0, 0, 0);
    pm.spawnAsh(300, 300, 10, 0, 0, 0, 0.5f);
    frame(7); // 112 ms: all alive
    EXPECT_EQ(pm.particles.size(), 4u);
    frame(1); // 128 ms: the spark is gone
    EXPECT_EQ(pm.particles.size(), 3u);
    // Dust grows from 0.7 toward 3.0 while it fades from 0.27.
    auto* dust = dynamic_cast<PartDust*>(pm.particles[0]);
    // With the spark gone, the dust that was spawned second is now at index 0.
    ASSERT_NE(dust, nullptr);
    EXPECT_GT(dust->scale, 0.7f);
    EXPECT_LT(dust->alpha, 0.27f);
    // Moves both clocks, as frame() does, so a lifetime has run out whichever of them it is
    // measured on.
    clock.advance(10000);
    gameState.gameTime += 10000;
    frame(1);
    EXPECT_TRUE(pm.particles.empty());
}

TEST_F(ParticleTest, DustScaleRangesBySize) {
    // Sizes 0 and 1 share one range; size 2 moves both ends up by 2.
    struct Case {
        float size, from, to;
    } cases[] = {{1, 0.7f, 3.0f}, {0, 0.7f, 3.0f}, {2, 2.7f, 5.0f}};
    for (const Case& c : cases) {
        // Set up directly, without the manager, so the ends of its tween can be read before any
        // update touches them.
        PartDust d;
        d.setup(0, 0, 10, 0, 0, 0, c.size);
        EXPECT_FLOAT_EQ(d.scaleTween.from, c.from) << c.size;
        EXPECT_FLOAT_EQ(d.scaleTween.to, c.to) << c.size;
        EXPECT_FLOAT_EQ(d.z, 6.0f);
    }
}

TEST_F(ParticleTest, BloodAboveTheWallLineFallsAndSmears) {
    ALLEGRO_BITMAP* ground = al_create_bitmap(800, 600);
    al_set_target_bitmap(ground);
    // The floor starts fully transparent, so alpha found on it later was painted by the drop.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    pm.groundBitmap = ground;
    pm.wallY = 170;
    // Starts 10 above the wall line at 170, which is why canLand is false; the next test starts
    // below the line and gets true.
    pm.spawnBlood(300, 160, 20, 0, 0, 0);
    auto* drop = dynamic_cast<PartBlood*>(pm.particles[0]);
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->canLand);
    int frames = 0;
    // The limit of 600 frames, 9.6 s, turns a drop that never finishes into a failure instead of
    // an endless loop.
    while (!pm.particles.empty() && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(pm.particles.empty());
    // The smear landed on the floor.
    al_lock_bitmap(ground, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    unsigned char r, g, b, a;
    // The drop has no speed of its own, so its smear is looked for right beside the point where it
    // was spawned.
    al_unmap_rgba(al_get_pixel(ground, 301, 161), &r, &g, &b, &a);
    al_unlock_bitmap(ground);
    EXPECT_GT(a, 0);
    // TearDown() still calls clear() and finalCleanup() on the manager, so it must not be left
    // pointing at a destroyed bitmap.
    pm.groundBitmap = nullptr;
    al_destroy_bitmap(ground);
}

TEST_F(ParticleTest, BloodBelowTheWallSticksAndSlides) {
    pm.wallY = 170;
    // Starts in front of the line, flies back past it and sticks.
    pm.spawnBlood(300, 175, 20, 0, -600, 0);
    auto* drop = dynamic_cast<PartBlood*>(pm.particles[0]);
    ASSERT_TRUE(drop->canLand);
    // Flying back at 600 per second, the drop covers 9.6 in a frame of 0.016 s: from 175 to 165.4,
    // past the line at 170 in the first frame.
    frame(2);
    // Checked before drop is read again, because the pointer is of use only while the particle is
    // in the list.
    ASSERT_EQ(pm.particles.size(), 1u);
    EXPECT_TRUE(drop->landed);
    EXPECT_FLOAT_EQ(drop->vy, 0.0f);
    // Only the tween clock jumps here; game time moves just by the 16 ms of the next frame. The
    // end of a stuck drop is therefore timed on the tween clock.
    clock.advance(1400);
    frame(1);
    EXPECT_TRUE(pm.particles.empty());
}

TEST_F(ParticleTest, SpawnBloodMarksTheLastBloodTime) {
    // A value other than the fixture's 1000, so the stamp checked below can only come from the
    // game time at the moment of spawning.
    gameState.gameTime = 4321;
    pm.spawnBloodBurst(3, 300, 300, 10);
    EXPECT_EQ(pm.liveCount, 3);
    EXPECT_EQ(battle.lastBloodTime, 4321u);
}

TEST_F(ParticleTest, DebrisBouncesOffTheBoxEdgeOncePer100ms) {
    pm.spawnWood(100, 300, 50, -60, 0, 0); // already left of the bounds box
    auto* chip = dynamic_cast<PartWood*>(pm.particles[0]);
    ASSERT_NE(chip, nullptr);
    frame();
    EXPECT_NEAR(chip->vx, 18.0f, 1e-3); // reversed at 30 %
    EXPECT_FLOAT_EQ(chip->spinSign, -1.0f);
    // Put outside the box again by hand, so that only the 100 ms pause can prevent another bounce.
    chip->x = 90;
    frame();
    // A second bounce would have given 18 times -0.3, which is -5.4.
    EXPECT_NEAR(chip->vx, 18.0f, 1e-3); // within 100 ms: no second bounce
    chip->x = 90;
    // Six frames add 96 ms to the 16 ms already gone since the first bounce. At 112 ms the pause
    // is over and the chip turns round once more.
    frame(6);
    EXPECT_LT(chip->vx, 0.0f);
}

TEST_F(ParticleTest, EllipticalArenaBouncesBothAxes) {
    battle.arenaIsEllipse = true;
    battle.arenaEllipse.cx = 710;
    battle.arenaEllipse.cy = 486;
    battle.arenaEllipse.hr = 555;
    battle.arenaEllipse.vr = 255;
    // The ellipse reaches up to 486 - 255 = 231 at its centre line, so a limb at 200 starts
    // outside it. It has left only at the top, yet both speeds are reversed and cut to 30 %: 10
    // becomes -3 and -20 becomes 6.
    pm.spawnLimb(710, 200, 50, 10, -20, 0, 45, -1, -1);
    auto* limb = dynamic_cast<PartLimb*>(pm.particles[0]);
    frame();
    EXPECT_NEAR(limb->vx, -3.0f, 1e-3);
    EXPECT_NEAR(limb->vy, 6.0f, 1e-3);
    EXPECT_FLOAT_EQ(limb->spinSign, -1.0f);
    battle.arenaIsEllipse = false;
}

TEST_F(ParticleTest, WoodChipStopsSpinningAtItsFirstHardBounce) {
    // Falling at 100 per second from a height of 1, the chip would drop 1.6 in one frame, so it
    // hits the floor in the first update.
    pm.spawnWood(300, 300, 1, 0, 0, -100);
    auto* chip = dynamic_cast<PartWood*>(pm.particles[0]);
    frame();
    // The height is held at exactly 0 on impact. The spin checks mean nothing unless the bounce
    // has happened, hence the assertion.
    ASSERT_EQ(chip->z, 0.0f);
    EXPECT_FLOAT_EQ(chip->spinSign, 0.0f);
    EXPECT_GT(chip->vz, 0.0f);
    EXPECT_FALSE(chip->angleTween.running);
}

TEST_F(ParticleTest, CrowdThrowsSettleOnTheFloor) {
    pm.spawnCrowdCoin(300, 300, 30, 0, 0, -50);
    pm.spawnCrowdRose(300, 300, 30, 0, 0, -50);
    pm.spawnCrowdGarbage(300, 300, 30, 0, 0, -50);
    EXPECT_EQ(pm.particles[0]->spriteId, 151);
    const int rose = pm.particles[1]->spriteId;
    // The rose sprites are not one unbroken range: 163 stands apart from 148 to 150, behind the
    // coin and the garbage.
    EXPECT_TRUE(rose == 163 || (rose >= 148 && rose <= 150));
    const int garbage = pm.particles[2]->spriteId;
    EXPECT_TRUE(garbage >= 152 && garbage <= 162);
    frame(600);
    // Settled throws leave only their landing dust behind.
    EXPECT_EQ(countKind(pm, [](Particle* p) { return dynamic_cast<PartCrowdGarbage*>(p) != nullptr; }), 0);
}

TEST_F(ParticleTest, RainLeavesSplashesAndDies) {
    displayManager.maxTextureSize = 8192;
    for (int i = 0; i < 60; ++i)
        pm.spawnRain(300, 400, 30, 0, 0, -1200);
    // Falling at 1200 per second, rain covers 19.2 per frame, so from a height of 30 it reaches
    // the floor in the second frame.
    frame(2);
    EXPECT_EQ(countKind(pm, [](Particle* p) { return dynamic_cast<PartRain*>(p) != nullptr; }), 0);
    const int splashes =
        countKind(pm, [](Particle* p) { return dynamic_cast<PartRainSplash*>(p) != nullptr; });
    EXPECT_GT(splashes, 10);
    // Splashes come in pairs, so an odd count would mean that half of a pair is missing.
    EXPECT_EQ(splashes % 2, 0);
}

TEST_F(ParticleTest, FootprintAndWetMarkSpritesFollowTheGround) {
    struct Case {
        int ground;
        std::vector<int> footprints, wet;
    } cases[] = {{0, {1, 2, 3, 112, 113, 114}, {1, 2, 3}},
                 {1, {115, 116, 117, 118, 119, 120}, {115, 116, 117}},
                 {2, {121, 122, 123, 124, 125, 126}, {124, 125, 126}},
                 {7, {1}, {1}}};
    for (const Case& c : cases) {
        pm.groundType = c.ground;
        // The sprites are picked at random, so each ground is sampled 200 times. This shows that
        // no pick falls outside its set, not that each member turns up. Ground 7 is an unknown
        // type and falls back to sprite 1.
        for (int i = 0; i < 200; ++i) {
            int f = pm.randomFootprintSprite(), w = pm.randomWetMarkSprite();
            EXPECT_NE(std::find(c.footprints.begin(), c.footprints.end(), f), c.footprints.end()) << f;
            EXPECT_NE(std::find(c.wet.begin(), c.wet.end(), w), c.wet.end()) << w;
        }
    }
}

TEST_F(ParticleTest, RotationModesOfTheConfigTable) {
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"spear", 6},         {"gladius", 5},   {"chunk4", 5}, {"shield07", 4},
                 {"rainsplash2", 4},   {"smoke2", 3},    {"head3", 2},  {"blood5", 1},
                 {"crowdgarbage9", 1}, {"crowdcoin", 1}, {"hair1", 0},  {"rain", 0},
                 {"shield20shadow", 0}};
    // The names must exist in the sprite table: the lookup gives -1 for an unknown one, which
    // would index in front of the array.
    for (const Case& c : cases)
        EXPECT_EQ(particleConfigs[particleSpriteFromName(c.name)].rotationMode, c.mode) << c.name;
}

// Adds what a throw needs: an equipment entry with sprites, an instance of it and an active
// gladiator in slot 5 as the thrower.
class WeaponTest : public ParticleTest {
  protected:
    void SetUp() override {
        ParticleTest::SetUp();
        saved = equipment[10];
        equipment[10].particle = 37; // "gladius"
        equipment[10].shadowParticle = 12;
        equipment[10].type = 1;
        // Instance 0 never makes sparks, so the weapon takes a later one.
        placeholder = newEquipmentInstance(10);
        instance = newEquipmentInstance(10);
        glad = new Gladiator();
        glad->active = true;
        gladiators[5] = glad;
    }
    void TearDown() override {
        // Runs first, while the gladiator still exists: clearing a flying weapon finishes it and
        // resets the thrower's thrownWeapon, which must not happen on a deleted object.
        ParticleTest::TearDown();
        for (int i : {placeholder, instance})
            if (i >= 0) equipmentInstance[i].inUse = false;
        gladiators[5] = nullptr;
        delete glad;
        equipment[10] = saved; // the table may be the game's, loaded by an earlier test
    }
    Equipment saved;
    int placeholder = -1;
    int instance = -1;
    Gladiator* glad = nullptr;
};

TEST_F(WeaponTest, ThrownWeaponIsRefusedOnlyByListSizeAndNeverCounted) {
    // A thrower of 300 or -1 and an instance of 12800 are out of range; each gives a null pointer
    // instead of a weapon.
    EXPECT_EQ(pm.spawnWeapon(300, 300, 30, 10, 0, 0, instance, 300), nullptr);
    EXPECT_EQ(pm.spawnWeapon(300, 300, 30, 10, 0, 0, instance, -1), nullptr);
    EXPECT_EQ(pm.spawnWeapon(300, 300, 30, 10, 0, 0, 12800, 5), nullptr);
    PartWeapon* w = pm.spawnWeapon(300, 300, 30, 10, 0, 0, instance, 5);
    ASSERT_NE(w, nullptr);
    // Spawning a weapon leaves liveCount alone, so right after a throw the count is lower than the
    // size of the list.
    EXPECT_EQ(pm.liveCount, 0);
    EXPECT_EQ(w->shadowBitmap, pm.tempBMP);
    frame();
    EXPECT_EQ(pm.liveCount, 1); // the update recounts it from the list
}

TEST_F(WeaponTest, ClearingAFlyingWeaponFinishesIt) {
    PartWeapon* w = pm.spawnWeapon(300, 300, 300, 10, 0, 50, instance, 5);
    ASSERT_NE(w, nullptr);
    // The link from thrower to weapon is set by hand here; finishing the weapon has to cut it.
    glad->thrownWeapon = w;
    pm.clear();
    EXPECT_EQ(glad->thrownWeapon, nullptr);
    // It lands where it was, as a drop on the floor; clearing the drops at the battle's end frees it.
    EXPECT_EQ(itemDropManager.countWeaponDrops() + itemDropManager.activeCount > 0, true);
    // Set before cleanup(), so that the instance has no owner when the drops are cleared.
    equipmentInstance[instance].owner = -1;
    itemDropManager.cleanup();
    EXPECT_FALSE(equipmentInstance[instance].inUse);
    EXPECT_TRUE(pm.particles.empty());
    EXPECT_EQ(pm.groundBitmap, nullptr);
}

TEST_F(WeaponTest, LandingWeaponLetsGoOfItsThrower) {
    // From a height of 5 at 100 per second the weapon falls 1.6 per frame and is down by the
    // fourth, within the five frames run below.
    PartWeapon* w = pm.spawnWeapon(300, 300, 5, 10, 0, -100, instance, 5);
    glad->thrownWeapon = w;
    glad->active = false; // a thrower who fell meanwhile must not keep the pointer either
    frame(5);
    EXPECT_EQ(glad->thrownWeapon, nullptr);
    EXPECT_EQ(countKind(pm, [](Particle* p) { return dynamic_cast<PartWeapon*>(p) != nullptr; }), 0);
}

TEST_F(WeaponTest, WeaponBouncesWithSparksOffTheEdge) {
    // Starts left of the bounds at 105 and high enough not to land in the same frame, so the five
    // sparks come from the edge alone.
    PartWeapon* w = pm.spawnWeapon(100, 300, 200, -100, 0, 0, instance, 5);
    ASSERT_NE(w, nullptr);
    frame();
    EXPECT_NEAR(w->vx, 30.0f, 1e-3);
    EXPECT_EQ(countKind(pm, [](Particle* p) { return dynamic_cast<PartSpark*>(p) != nullptr; }), 5);
}

// Between the outer bounds (y 218) and the sand (y 225) lie the stands: a
// weapon flying there bloodies and shoves only the seated it passes close to.
TEST_F(WeaponTest, AWeaponInTheStandsStrikesOnlyTheActiveSpectatorsWithinReach) {
    struct Seat {
        float x, y;
        bool active, struck;
    };
    const Seat seats[] = {
        {310.0f, 230.0f, true, true},   // within 30 on both axes
        {300.0f, 221.0f, false, false}, // right there, but the seat is empty
        {340.0f, 221.0f, true, false},  // 40 to the side
        {270.0f, 250.0f, true, true},   // 30 on both axes: still within reach
    };
    battle.numSpectators = static_cast<int>(std::size(seats));
    for (int i = 0; i < battle.numSpectators; ++i) {
        battle.spectators[i].x = seats[i].x;
        battle.spectators[i].y = seats[i].y;
        battle.spectators[i].active = seats[i].active;
    }
    // The weapon hangs at 220, inside the strip of the stands, with no speed of its own, so each
    // seat's distance is known in advance.
    PartWeapon* w = pm.spawnWeapon(300, 220, 200, 0, 0, 0, instance, 5);
    ASSERT_NE(w, nullptr);
    frame();
    int struck = 0;
    for (int i = 0; i < battle.numSpectators; ++i) {
        const Spectator& sp = battle.spectators[i];
        const bool moved = sp.x != seats[i].x || sp.y != seats[i].y;
        // A shove shows as a changed position, so an untouched spectator must still be exactly
        // where it was seated.
        EXPECT_EQ(moved, seats[i].struck) << "seat " << i;
        struck += seats[i].struck ? 1 : 0;
    }
    // Five drops for each spectator struck; with two of the four seats struck that makes ten.
    EXPECT_EQ(countKind(pm, [](Particle* p) { return dynamic_cast<PartBlood*>(p) != nullptr; }), 5 * struck);

    // Over the sand nobody sits: the same flight hurts no one.
    battle.spectators[0].x = 300.0f;
    battle.spectators[0].y = 300.0f;
    const float y0 = battle.spectators[0].y;
    // The weapon now shares its exact position with the first spectator, so distance cannot be the
    // reason that nothing happens.
    w->y = 300.0f;
    frame();
    EXPECT_EQ(battle.spectators[0].y, y0);
    battle.numSpectators = 0;
}

TEST_F(ParticleTest, ChatRequestsReachTheListOnlyAtTheNextUpdate) {
    std::thread chat([&] {
        ParticleRequest r;
        r.kind = ParticleRequest::CROWD_COIN;
        r.x = 300;
        r.y = 300;
        r.z = 100;
        for (int i = 0; i < 20; ++i)
            pm.request(r);
    });
    // Joined before looking, so the empty list shows that request() only queues, not that the
    // thread was slow.
    chat.join();
    EXPECT_TRUE(pm.particles.empty());
    pm.update();
    EXPECT_EQ(pm.particles.size(), 20u);
}
