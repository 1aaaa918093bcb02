// The gladiator's movement rules: the arena bounds, knock-back and its guard,
// damping, landing from a throw, regeneration, speech and the envelope.
#include <gtest/gtest.h>

#include <list>

#include "shell/Stats.h"
#include "battle/Battle.h"
#include "combat/CombatFixture.h"
#include "combat/Envelope.h"
#include "ludus/Deck.h"
#include "support/FakeClock.h"
#include "ui/HPBlinkerManager.h"

namespace {
// Runs each test in a battle on an elliptical floor centred at (100, 100), reaching 50 to each
// side and 20 up and down, with no gladiator steered. The game state, the arena and the steered id
// are globals that outlive the fixture, so SetUp fills them after the base class has done its part
// and TearDown puts them back before the base class cleans up.
class Movement : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        gameState.state = GS_BATTLE;
        // The tests count from this moment: the guard cases add their delay to it, and the landing
        // test expects it back as the roll time.
        gameState.gameTime = 10000;
        gameState.frameTime = 1.0f / 60.0f;
        battle.arenaIsEllipse = true;
        battle.arenaEllipse.cx = 100;
        battle.arenaEllipse.cy = 100;
        battle.arenaEllipse.hr = 50;
        battle.arenaEllipse.vr = 20;
        controlledGladiatorID = -1;
    }
    void TearDown() override {
        battle.arenaIsEllipse = false;
        controlledGladiatorID = -1;
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    // Creates a new gladiator on each call, so no velocity, card or knock-back guard carries over
    // from one table row to the next. The flags are forced because update() leaves a gladiator
    // that is not in play untouched, and the floor's centre leaves room to move in each direction.
    Gladiator& fighter() {
        int id = gladiatorManager.createOutfittedGladiator(0, 0, 2, 0);
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        g.active = g.setupDone = g.inPlay = true;
        g.x = 100;
        g.y = 100;
        return g;
    }
    // g.cards stores pointers to these elements. A list never moves its elements when it grows; a
    // vector could, and the pointers already handed out would dangle.
    std::list<Card> held;
    void addCards(Gladiator& g, int cardID, int count) {
        for (int k = 0; k < count; k++) {
            held.emplace_back();
            held.back().cardID = cardID;
            g.cards.push_back(&held.back());
        }
    }
};
} // namespace

// A step that would leave the floor falls back to the one axis that stays inside. On the ellipse a
// point is inside while (dx/50)² + (dy/20)² stays below 1: from (130, 110) by (5, 10) the full
// step gives 0.49 + 1.00, which is outside, but x alone gives 0.49 + 0.25, so the gladiator ends
// at (135, 110).
TEST_F(Movement, StepsStayOnTheArenaFloorAndSlideAlongItsEdge) {
    struct Case {
        const char* what;
        float fromX, fromY, dx, dy, toX, toY;
    } cases[] = {
        {"inside", 100, 100, 5, 3, 105, 103},
        {"diagonal out, x stays inside: slides along x", 130, 110, 5, 10, 135, 110},
        {"diagonal out, only y stays inside: slides along y", 148, 100, 5, -3, 148, 97},
        {"straight out: does not move", 149, 100, 5, 0, 149, 100},
    };
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        g.x = c.fromX;
        g.y = c.fromY;
        g.moveBy(c.dx, c.dy);
        EXPECT_FLOAT_EQ(g.x, c.toX) << c.what;
        EXPECT_FLOAT_EQ(g.y, c.toY) << c.what;
    }
    // Walking to a point lifts the bounds; a floor with no extent holds nobody.
    Gladiator& walker = fighter();
    // The floor's right end is at x = 150, so landing on 600 in one step shows that the bounds are
    // not applied at all while this flag is set.
    walker.gotoTarget = true;
    walker.moveBy(500, 0);
    EXPECT_FLOAT_EQ(walker.x, 600);
    // With a height of zero even the centre point refuses a small step.
    battle.arenaEllipse.vr = 0;
    Gladiator& stuck = fighter();
    stuck.moveBy(1, 1);
    EXPECT_FLOAT_EQ(stuck.x, 100);
    // The rectangular floor includes its edges.
    battle.arenaIsEllipse = false;
    battle.arenaBox.x1 = 50;
    battle.arenaBox.y1 = 50;
    battle.arenaBox.x2 = 150;
    battle.arenaBox.y2 = 150;
    Gladiator& boxed = fighter();
    // 145 + 5 lands exactly on x2 and is kept, while 100 + 60 = 160 lies past y2 and is dropped:
    // the box slides along its edge as the ellipse does.
    boxed.x = 145;
    boxed.moveBy(5, 60);
    EXPECT_FLOAT_EQ(boxed.x, 150);
    EXPECT_FLOAT_EQ(boxed.y, 100);
}

// The first push starts a guard that refuses further ones until enough game time has passed. The
// rows place its end between 50 and 101 ms for other gladiators and between 400 and 501 ms for the
// steered one. A source at x = 90 pushes a gladiator at x = 100 to the right, so the whole
// strength of 40 goes into vx.
TEST_F(Movement, BumpPushesAwayOnceWithinItsGuard) {
    struct Case {
        const char* what;
        bool controlled;
        int secondAfterMs;
        bool pushedTwice;
    } cases[] = {
        {"other, 50 ms later", false, 50, false},
        {"other, 101 ms later", false, 101, true},
        {"steered, 400 ms later", true, 400, false},
        {"steered, 501 ms later", true, 501, true},
    };
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        controlledGladiatorID = c.controlled ? g.myID : -1;
        // The row before has moved the clock on, so it is set back before the first push.
        gameState.gameTime = 10000;
        g.bump(90, 100, 40, false);
        EXPECT_FLOAT_EQ(g.vx, 40) << c.what;
        EXPECT_FLOAT_EQ(g.vy, 0) << c.what;
        // Without this the update would carry the gladiator along with the first push.
        g.vx = 0;
        gameState.gameTime = 10000 + c.secondAfterMs;
        g.update(); // the guard lifts in the update
        // Any speed found after the next call must then come from the second push.
        g.vx = 0;
        g.bump(90, 100, 40, false);
        EXPECT_EQ(g.vx != 0.0f, c.pushedTwice) << c.what;
    }
}

// The push of 40 is scaled before it becomes velocity: the stance gives 40 × 0.5 = 20, one card 40
// × 0.25 = 10, and a second card takes away the rest without turning the push round. In the dead,
// surrendered and victorious states nothing is applied.
TEST_F(Movement, BumpIsRefusedOrWeakenedByStateTechniqueAndCards) {
    struct Case {
        const char* what;
        int state;
        bool lowMass;
        int holdCards;
        float expectVx;
    } cases[] = {
        {"standing", GLAD_STANDING, false, 0, 40},
        {"low mass stance halves", GLAD_STANDING, true, 0, 20},
        {"one hold-ground card keeps a quarter", GLAD_STANDING, false, 1, 10},
        {"two cards cancel it", GLAD_STANDING, false, 2, 0},
        {"dead", GLAD_DEAD, false, 0, 0},
        {"surrendered", GLAD_SURRENDER, false, 0, 0},
        {"victorious", GLAD_VICTORY, false, 0, 0},
    };
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        g.currentState = c.state;
        g.techniques[TRAIN_LOW_MASS_STANCE] = c.lowMass;
        addCards(g, 2, c.holdCards);
        g.bump(90, 100, 40, false);
        EXPECT_FLOAT_EQ(g.vx, c.expectVx) << c.what;
        EXPECT_EQ(g.aiTarget, -1) << c.what;
    }
    // A push from the gladiator's own spot has no direction and moves nothing.
    Gladiator& g = fighter();
    g.bump(100, 100, 40, false);
    EXPECT_EQ(g.vx, 0.0f);
    EXPECT_EQ(g.vy, 0.0f);
    // The push still counts as one although nothing moved, so the guard is up. The zero checks
    // above would also catch a NaN from dividing by the zero distance.
    EXPECT_FALSE(g.knockbackReady);
}

// The animation depends on which side the push comes from relative to the facing. A source at x =
// 90 is in front of a gladiator at x = 100 who faces left, so he falls backward; from x = 110 it
// hits his back and he falls forward. Y grows downward, so for DIR_UP the front is the smaller y.
TEST_F(Movement, StumbleFromInFrontFallsBackward) {
    struct Case {
        int direction;
        float fromX, fromY;
        int anim;
    } cases[] = {
        {DIR_LEFT, 90, 100, ANIM_STUMBLE_BACKWARD},   {DIR_LEFT, 110, 100, ANIM_STUMBLE_FORWARD},
        {DIR_RIGHT, 110, 100, ANIM_STUMBLE_BACKWARD}, {DIR_UP, 100, 90, ANIM_STUMBLE_BACKWARD},
        {DIR_DOWN, 100, 110, ANIM_STUMBLE_BACKWARD},  {DIR_DOWN, 100, 90, ANIM_STUMBLE_FORWARD},
    };
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        g.direction = c.direction;
        // The fourth argument is left out here, and its default makes the push cause a stumble.
        g.bump(c.fromX, c.fromY, 30);
        EXPECT_EQ(g.currentState, GLAD_STUMBLE);
        EXPECT_EQ(g.animationID, c.anim) << c.direction << " from " << c.fromX << "," << c.fromY;
    }
    // A thrown gladiator keeps flying.
    Gladiator& flying = fighter();
    flying.currentState = GLAD_THROWN;
    flying.bump(90, 100, 30);
    EXPECT_EQ(flying.currentState, GLAD_THROWN);
}

// Damping takes a fixed amount per second that depends on the state, not a share of the speed.
// Over 0.01 s a thrown gladiator goes from 100 to 99.8 and an idle attacker to 95.5.
TEST_F(Movement, VelocityIsDampedByStateAndStopsBelowTheStep) {
    struct Case {
        int state;
        float perSecond;
    } cases[] = {{GLAD_THROWN, 20}, {GLAD_ATTACK_IDLE, 450}, {GLAD_ROLLING, 200}, {GLAD_STANDING, 350}};
    gameState.frameTime = 0.01f;
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        g.currentState = c.state;
        g.vx = 100;
        // Even the weakest damping step, 20 × 0.01 = 0.2, is larger than 0.1, so this speed must
        // stop at exactly zero in each row instead of turning positive.
        g.vy = -0.1f;
        g.update();
        EXPECT_NEAR(g.vx, 100 - c.perSecond * 0.01f, 1e-3f) << c.state;
        EXPECT_EQ(g.vy, 0.0f) << c.state;
        EXPECT_GT(g.x, 100.0f) << c.state;
    }
}

TEST_F(Movement, ThrownGladiatorLandsRollingOrCountsAKill) {
    gameState.frameTime = 0.1f;
    Gladiator& g = fighter();
    g.currentState = GLAD_THROWN;
    g.z = 1;
    g.vz = -5;
    g.vx = 40;
    // A target is set so that the landing can be seen to clear it.
    g.aiTarget = 7;
    g.update();
    EXPECT_EQ(g.z, 0.0f);
    EXPECT_EQ(g.vz, 0.0f);
    EXPECT_EQ(g.currentState, GLAD_ROLLING);
    EXPECT_EQ(g.animationID, ANIM_ROLL_FORWARD);
    EXPECT_EQ(g.aiTarget, -1);
    EXPECT_EQ(g.rollTime, 10000);
    EXPECT_TRUE(g.dustEnvelope.active);

    // Dying on landing counts only for another player's gladiator.
    for (int owner : {2, 3}) {
        // The counter is shared and would otherwise carry the first owner's result into the second
        // pass.
        stats.slots[STAT_THROWN_DUDES_KILLED].value = 0;
        Gladiator& d = fighter();
        d.owner = owner;
        d.currentState = GLAD_THROWN;
        d.HP = 0;
        d.z = 0.1f;
        d.vz = -5;
        d.update();
        EXPECT_EQ(stats.slots[STAT_THROWN_DUDES_KILLED].value, owner == localPlayerID ? 0 : 1) << owner;
    }
}

// With a frame of one second the gains read as HP per second: deep breathing gives 1, the auto
// heal card 1, and baths double the card's share. Gains stop at maxHP. The curse also pulls down
// HP that is already above half: with a maxHP of 140, a start at 139.5 ends at 70.
TEST_F(Movement, RegenerationFollowsTechniquesCardsAndTheCurse) {
    gameState.frameTime = 1.0f;
    struct Case {
        const char* what;
        int state;
        bool breathing;
        int autoHeal;
        bool baths;
        int curses;
        float hpBefore, hpAfter;
    } cases[] = {
        {"nothing", GLAD_STANDING, false, 0, false, 0, 50, 50},
        {"deep breathing", GLAD_STANDING, true, 0, false, 0, 50, 51},
        {"auto heal", GLAD_STANDING, false, 1, false, 0, 50, 51},
        {"auto heal with baths", GLAD_STANDING, false, 1, true, 0, 50, 52},
        {"both", GLAD_STANDING, true, 1, false, 0, 50, 52},
        {"capped at the maximum", GLAD_STANDING, true, 1, true, 0, 0, 0}, // hpBefore 0 means maxHP - 0.5
        {"not while attacking", GLAD_ATTACKING, true, 1, false, 0, 50, 50},
        {"the curse caps at half", GLAD_STANDING, true, 0, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Gladiator& g = fighter();
        g.currentState = c.state;
        g.techniques[TRAIN_DEEP_BREATHING] = c.breathing;
        addCards(g, 38, c.autoHeal);
        addCards(g, 10, c.curses);
        stats.slots[STAT_HAS_BATHS].value = c.baths ? 1 : 0;
        // maxHP differs between gladiators, so rows that test a cap mark themselves with 0 and get
        // their start and expected values from the gladiator.
        const bool capped = c.hpBefore == 0;
        g.HP = capped ? g.maxHP - 0.5f : c.hpBefore;
        g.stamina = g.maxStamina;
        g.update();
        float expected = c.hpAfter;
        if (capped) expected = c.curses ? g.maxHP * 0.5f : g.maxHP;
        EXPECT_FLOAT_EQ(g.HP, expected) << c.what;
    }
    stats.slots[STAT_HAS_BATHS].value = 0;
}

// Half a second brings 5 points, so the plain rate is 10 a second. Two copies of card 13 double it
// and the wind sprint technique multiplies by 1.35: 15 + 13.5 = 28.5. Outside battle the value
// stands still, even with cards and technique in place.
TEST_F(Movement, StaminaRegrowsOnlyInBattle) {
    gameState.frameTime = 0.5f;
    Gladiator& g = fighter();
    g.stamina = 10;
    g.update();
    EXPECT_FLOAT_EQ(g.stamina, 15);
    addCards(g, 13, 2);
    g.techniques[TRAIN_WIND_SPRINT] = true;
    g.update();
    EXPECT_FLOAT_EQ(g.stamina, 15 + 5 * 2 * 1.35f);
    gameState.state = GS_LUDUS;
    g.stamina = 10;
    g.update();
    EXPECT_FLOAT_EQ(g.stamina, 10);
}

TEST_F(Movement, WalkingToAPointEndsFacingTheWayOfTheScene) {
    for (int state : {GS_BATTLE, GS_LUDUS}) {
        gameState.state = state;
        Gladiator& g = fighter();
        g.gotoTarget = true;
        // The point is about 3.2 px away, near enough for a single update to count as arrival.
        // Arrival clears the target, and the scene then chooses the pose: down with the victory
        // animation in battle, left and standing in the ludus.
        g.walkTargetX = 103;
        g.walkTargetY = 101;
        g.update();
        EXPECT_FALSE(g.gotoTarget);
        EXPECT_EQ(g.walkTargetX, 0.0f);
        EXPECT_EQ(g.direction, state == GS_BATTLE ? DIR_DOWN : DIR_LEFT);
        EXPECT_EQ(g.currentState, state == GS_BATTLE ? GLAD_ATTACK_IDLE : GLAD_STANDING);
        EXPECT_EQ(g.animationID, state == GS_BATTLE ? ANIM_VICTORY1 : ANIM_STAND);
    }
}

// Neither movement nor damping may run, so both position and speed are checked.
TEST_F(Movement, UpdateDoesNothingForAGladiatorOutOfPlay) {
    Gladiator& g = fighter();
    g.inPlay = false;
    g.vx = 100;
    g.update();
    EXPECT_EQ(g.x, 100.0f);
    EXPECT_EQ(g.vx, 100.0f);
}

TEST_F(Movement, TheSameWordsAreSaidOnce) {
    hpBlinkerManager.clear();
    Gladiator& g = fighter();
    const int before = hpBlinkerManager.nextSlot;
    g.say("Ave!", al_map_rgb(255, 255, 255));
    g.say("Ave!", al_map_rgb(255, 255, 255));
    // nextSlot wraps round, so the difference can be negative. Adding the size first keeps it in
    // range: from the last slot to slot 0 gives 1.
    EXPECT_EQ((hpBlinkerManager.nextSlot - before + MAX_HP_BLINKERS) % MAX_HP_BLINKERS, 1);
    g.say("Morituri", al_map_rgb(255, 255, 255));
    EXPECT_EQ((hpBlinkerManager.nextSlot - before + MAX_HP_BLINKERS) % MAX_HP_BLINKERS, 2);
    // In battle every new line starts at the bottom of the stack.
    EXPECT_EQ(g.sayStackOffset, 11);
    gameState.state = GS_LUDUS;
    g.say("Salve", al_map_rgb(255, 255, 255));
    // Outside battle the new line is stacked 11 further up instead of starting again at 11.
    EXPECT_EQ(g.sayStackOffset, 22);
    // The size is how far the words rise: a spoken line (20) rises 20 px and is gone in 2 s.
    const int slot = (hpBlinkerManager.nextSlot + MAX_HP_BLINKERS - 1) % MAX_HP_BLINKERS;
    const HPBlinker& spoken = hpBlinkerManager.blinkers[slot];
    EXPECT_EQ(spoken.text, "Salve");
    EXPECT_FLOAT_EQ(spoken.riseAni.from - spoken.riseAni.to, 20.0f);
    EXPECT_EQ(spoken.riseAni.durationMs, 2000u);
    // The manager is shared, so the spoken lines are removed for whoever uses it next.
    hpBlinkerManager.clear();
}

// A peak of 2 starts at 1000, rises until 1050, holds until 1150 and falls until 1550. Halfway up,
// at 1025, it reads 25/50 × 2 = 1; at 1350 there are 200 of 400 ms left, so again 1. The joins
// themselves read 0, even beside the hold. Times must be sampled in rising order, because reading
// past the end switches the envelope off.
TEST(EnvelopeCurve, RisesHoldsFallsAndReadsZeroOnItsBoundaries) {
    Envelope e;
    EXPECT_EQ(e.stepAt(5), 0.0f);
    e.start(2.0f, 1000, 50, 150, 550);
    struct Case {
        std::uint32_t t;
        float value;
    } cases[] = {{1000, 0}, {1025, 1}, {1050, 0}, {1100, 2}, {1150, 0}, {1350, 1}, {1550, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(e.stepAt(c.t), c.value) << c.t;
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.stepAt(1551), 0.0f);
    EXPECT_FALSE(e.active);
}

// The player character has no stumble or stand frames of her own: whatever she is
// made to play, the frame tween must end inside the frames that are drawn.
TEST_F(Movement, PlayerCharacterFramesStayInsideTheShownAnimation) {
    // The atlas is shared by all gladiators, so its counts and durations are kept here and written
    // back at the end.
    int saved[MAX_DIRS][MAX_ANIMATIONS][2];
    for (int d = 0; d < MAX_DIRS; d++)
        for (int a = 0; a < MAX_ANIMATIONS; a++) {
            Animation2& anim = atlas.gladiatorAnims[d][a];
            saved[d][a][0] = anim.frameCount;
            saved[d][a][1] = anim.durationMs;
            // Counts that differ between animations, as the art's do (attack idle 4, stumbles 5).
            anim.frameCount = a == ANIM_ATTACK_IDLE ? 4 : 4 + (a % 7);
            anim.durationMs = anim.frameCount * 90;
        }
    const int id = gladiatorManager.createPlayerGladiator(100, 100);
    ASSERT_GE(id, 0);
    Gladiator& p = *gladiators[id];
    p.active = p.setupDone = p.inPlay = true;
    const struct {
        int direction;
        float fromX, fromY;
    } pushes[] = {{DIR_LEFT, 90, 100}, {DIR_LEFT, 110, 100}, {DIR_DOWN, 100, 110}, {DIR_UP, 100, 110}};
    for (const auto& c : pushes) {
        // Direction, state and guard are set again for each push, since the one before may have
        // left her stumbling and guarded.
        p.direction = c.direction;
        p.currentState = GLAD_ATTACK_IDLE;
        p.knockbackReady = true;
        p.bump(c.fromX, c.fromY, 100);
        // Looked up through the animation she really ended on, not the one asked for. If that has
        // 4 frames, the tween must end below 4; a tween built from a longer animation's count
        // would run past the last drawn frame.
        const int shown = atlas.gladiatorAnims[p.direction][p.animationID].frameCount;
        EXPECT_LT(p.frameAni.to, static_cast<float>(shown)) << "push from " << c.fromX << "," << c.fromY;
    }
    for (int a = 0; a < MAX_ANIMATIONS; a++) {
        p.setAnimation(a, false);
        const int shown = atlas.gladiatorAnims[p.direction][p.animationID].frameCount;
        EXPECT_LT(p.frameAni.to, static_cast<float>(shown)) << "animation " << a;
    }
    for (int d = 0; d < MAX_DIRS; d++)
        for (int a = 0; a < MAX_ANIMATIONS; a++) {
            atlas.gladiatorAnims[d][a].frameCount = saved[d][a][0];
            atlas.gladiatorAnims[d][a].durationMs = saved[d][a][1];
        }
}
