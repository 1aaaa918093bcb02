// The gladiator's actions: the animation player, attacks and their stamina,
// rolls, movement and running, the defensive shuffle, aim, nets and throws.
#include <gtest/gtest.h>

#include "core/Camera.h"
#include "combat/ActionFixture.h"
#include "ui/UI.h"

namespace {
// These values also index the equipment table directly, as in equipment[GLADIUS].weight, so they
// must stay in step with it.
constexpr int GLADIUS = 165, SHIELD = 69, ZWEIHANDER = 100, SPEAR = 68, NET = 126;
constexpr int CARD_ATTACK_STANCE = 3, CARD_ROLL_MASTER = 30;

// Two times matter in these tests. clock.advance() moves animations, whose state changes when
// frameAni.update() is called, while gameState.gameTime is moved by hand to pace the defensive
// shuffle.
class Actions : public ActionTest {
  protected:
    // A light fighter: load 50 adds nothing to animation times.
    Gladiator& light() {
        Gladiator& g = fighter();
        g.weight = 50;
        // A new weight takes effect on the load through this call, so it must follow every change
        // of weight made by a test.
        g.updateLoad();
        return g;
    }
};
} // namespace

TEST_F(Actions, SetAnimationPlaysTheAskedFramesAtThePaceOfLoadAndKind) {
    struct Case {
        const char* what;
        int anim;
        // A to of -1 asks for the rest of the animation. The weight enters through the load: 150
        // stretches 1000 ms to 1150.
        float from, to, weight;
        // Ten frames end at 9.99 and not 10, so that cutting the value to a whole number never
        // gives frame 10, which does not exist.
        float startFrame, endFrame;
        // Standing takes 100 ms a frame at this load, and a part is timed by its span: 2 to 5
        // gives 300 ms, and 4 to 9.99 gives 5.99 frames or 599 ms. A whole animation asked for
        // with -1 gets the full 1000, while a clamped end or start gives 999.
        unsigned duration;
    } cases[] = {
        {"whole animation", ANIM_STAND, 0, -1, 50, 0, 9.99f, 1000},
        {"a heavy body is slower", ANIM_STAND, 0, -1, 150, 0, 9.99f, 1150},
        {"end beyond the last frame plays to the last", ANIM_STAND, 0, 50, 50, 0, 9.99f, 999},
        {"from a frame plays only the rest", ANIM_STAND, 4, -1, 50, 4, 9.99f, 599},
        {"a start beyond the end starts at 0", ANIM_STAND, 12, -1, 50, 0, 9.99f, 999},
        {"a span of frames", ANIM_STAND, 2, 5, 50, 2, 5, 300},
        {"the roll is quick", ANIM_ROLL_FORWARD, 0, -1, 50, 0, 9.99f, 666},
        {"a defence pose is slow", ANIM_DEFEND_MID_SHIELD, 0, -1, 50, 0, 9.99f, 5500},
        {"walking follows agility", ANIM_WALK, 0, -1, 50, 0, 9.99f, 997},
    };
    for (const Case& c : cases) {
        // A fresh gladiator for each row keeps the animation of one case from affecting the next.
        Gladiator& g = light();
        g.weight = c.weight;
        g.updateLoad();
        g.setAnimation(c.anim, false, c.from, c.to);
        EXPECT_EQ(g.animationID, c.anim) << c.what;
        EXPECT_FLOAT_EQ(g.currentFrame, c.startFrame) << c.what;
        EXPECT_FLOAT_EQ(g.frameAni.from, c.startFrame) << c.what;
        EXPECT_FLOAT_EQ(g.frameAni.to, c.endFrame) << c.what;
        EXPECT_EQ(g.frameAni.durationMs, c.duration) << c.what;
        // No real frame equals -1, so the start of the new animation cannot be mistaken for one
        // already drawn.
        EXPECT_EQ(g.lastRenderedFrame, -1.0f) << c.what;
    }
}

TEST_F(Actions, AnimationsEndOrLoopAndOddCasesAreSafe) {
    Gladiator& once = light();
    once.setAnimation(ANIM_STAND, false);
    Gladiator& looped = light();
    looped.setAnimation(ANIM_STAND, true);
    // Half of the 1000 ms has passed, so the frame is half of 9.99, about 4.995.
    clock.advance(500);
    once.frameAni.update();
    EXPECT_NEAR(once.currentFrame, 4.995f, 0.01f);
    // This makes 1001 ms in all, one past the end: the single run stops on its last frame and the
    // loop is back within frame 0.
    clock.advance(501);
    once.frameAni.update();
    looped.frameAni.update();
    EXPECT_TRUE(once.frameAni.done);
    EXPECT_FLOAT_EQ(once.currentFrame, 9.99f);
    EXPECT_FALSE(looped.frameAni.done);
    EXPECT_LT(looped.currentFrame, 1.0f);

    // An animation without frames holds frame 0 rather than run to a negative frame.
    atlas.gladiatorAnims[DIR_LEFT][ANIM_KNEE_RAISES].frameCount = 0;
    Gladiator& empty = light();
    // The frame count is held per direction, so the facing has to match the emptied entry before
    // setAnimation looks it up.
    empty.direction = DIR_LEFT;
    empty.setAnimation(ANIM_KNEE_RAISES, false, 3, 5);
    EXPECT_EQ(empty.currentFrame, 0.0f);
    EXPECT_EQ(empty.frameAni.to, 0.0f);

    // The player character's set lacks some animations; a two-handed sword has its own idle.
    Gladiator& player = light();
    player.isPlayerCharacter = true;
    // The two arrays are read in pairs. The low defence and the stumble fall back to the fighting
    // idle, walking becomes running, and the death animation plays as asked.
    const int asked[] = {ANIM_STAND, ANIM_WALK, ANIM_DEFEND_LOW_SWORD, ANIM_STUMBLE_FORWARD,
                         ANIM_DIE_GENERIC};
    const int shown[] = {ANIM_ATTACK_IDLE, ANIM_RUN, ANIM_ATTACK_IDLE, ANIM_ATTACK_IDLE, ANIM_DIE_GENERIC};
    for (int k = 0; k < 5; k++) {
        player.setAnimation(asked[k]);
        EXPECT_EQ(player.animationID, shown[k]) << asked[k];
    }
    Gladiator& big = light();
    // The sword must be worn first, because the idle is swapped at the moment setAnimation is
    // called.
    wear(big, ZWEIHANDER);
    big.setAnimation(ANIM_ATTACK_IDLE);
    EXPECT_EQ(big.animationID, ANIM_ATTACK_IDLE_ZWEI);
}

TEST_F(Actions, AttackAnimationFollowsWeaponFamilyFacingAndAim) {
    struct Case {
        const char* what;
        int weapon, second;
        // In these rows aimSide 1 is left and 3 is right, aimHeight 0 is low and 2 is high, and -1
        // in either means no such aim.
        int direction, aimSide, aimHeight;
        // Without the aimed-attack technique the aim is ignored: bare hands with the same aimSide
        // of 1 give 38 when aimed and 40 when not.
        bool aimed, player;
        int anim;
    } cases[] = {
        {"bare hands, aimed left", -1, -1, DIR_DOWN, 1, -1, true, false, 38},
        {"bare hands, unaimed", -1, -1, DIR_DOWN, 1, -1, false, false, 40},
        {"sword low, facing left", GLADIUS, -1, DIR_LEFT, -1, 0, true, false, ANIM_ATTACK_LOW_SWORD},
        {"sword right, facing up", GLADIUS, -1, DIR_UP, 3, -1, true, false, ANIM_ATTACK_RIGHT_SWORD},
        {"sword with a shield", GLADIUS, SHIELD, DIR_LEFT, -1, 2, true, false, ANIM_ATTACK_HIGH_SWORD},
        {"two blades", GLADIUS, GLADIUS, DIR_DOWN, -1, -1, true, false, 40},
        {"two-handed sword high", ZWEIHANDER, -1, DIR_RIGHT, -1, 2, true, false, 35},
        {"pole weapon", SPEAR, -1, DIR_DOWN, -1, -1, true, false, 50},
        {"pole weapon with a blade", SPEAR, GLADIUS, DIR_DOWN, 1, -1, true, false, 43},
        {"the player character", ZWEIHANDER, -1, DIR_RIGHT, -1, 2, true, true, ANIM_ATTACK_MID_SWORD},
    };
    for (const Case& c : cases) {
        Gladiator& g = light();
        // A weapon of -1 leaves the hand empty. The pieces must be on before attack(), which picks
        // the animation from them.
        if (c.weapon >= 0) wear(g, c.weapon);
        if (c.second >= 0) wear(g, c.second);
        g.techniques[TRAIN_AIMED_ATTACK] = c.aimed;
        g.isPlayerCharacter = c.player;
        g.direction = c.direction;
        g.aimSide = c.aimSide;
        g.aimHeight = c.aimHeight;
        g.attack();
        EXPECT_EQ(g.currentState, GLAD_ATTACKING) << c.what;
        EXPECT_EQ(g.animationID, c.anim) << c.what;
        EXPECT_EQ(g.attackCount, 1) << c.what;
        // Game time stands still at 10000 during the loop, so each row records the same start.
        EXPECT_EQ(g.attackStartTime, 10000) << c.what;
    }
}

TEST_F(Actions, AttackTimingStartFrameAndRepeats) {
    // Unarmed and light: the attack plays in 1000 / 1.4 ms.
    Gladiator& plain = light();
    plain.attack();
    // 1000 / 1.4 is 714.28, cut to whole milliseconds.
    EXPECT_EQ(plain.frameAni.durationMs, 714u);
    EXPECT_EQ(plain.currentFrame, 0.0f);

    Gladiator& vector = light();
    vector.techniques[TRAIN_ATTACK_VECTOR] = true;
    vector.attack();
    EXPECT_EQ(vector.currentFrame, 1.0f);
    // Starting on frame 1 leaves 8.99 frames, or 899 ms. Divided by 1.4 and shortened by a fifth
    // that is about 513.7, cut to 513. The cast cuts the expected value the same way.
    EXPECT_EQ(vector.frameAni.durationMs, static_cast<unsigned>(899.0f / 1.4f * 0.8f));

    Gladiator& stance = light();
    // One card is enough to move the start of the attack to frame 2.
    addCards(stance, CARD_ATTACK_STANCE, 1);
    stance.attack();
    EXPECT_EQ(stance.currentFrame, 2.0f);

    // A second attack waits for the first to finish.
    plain.attack();
    EXPECT_EQ(plain.attackCount, 1);
    // 800 ms is past the 714 the attack lasts, but the next attack is accepted only after update()
    // has marked the animation as done.
    clock.advance(800);
    plain.frameAni.update();
    plain.attack();
    EXPECT_EQ(plain.attackCount, 2);
}

TEST_F(Actions, AttacksWithoutStaminaHalveThePotencyUntilOneIsPaidFor) {
    Gladiator& g = light();
    wear(g, ZWEIHANDER);
    // An attack costs as much stamina as the weapon weighs.
    const float cost = equipment[ZWEIHANDER].weight;
    g.stamina = cost - 1;
    // Each unpaid attack halves what the one before left, starting from 1.
    const float expected[] = {0.5f, 0.25f, 0.125f};
    for (float potency : expected) {
        g.attack();
        EXPECT_FLOAT_EQ(g.attackPotency, potency);
        // An attack that cannot be paid for still takes place and takes no stamina, so the
        // shortfall remains for the next round.
        EXPECT_FLOAT_EQ(g.stamina, cost - 1);
        // Long enough for the swing to end; otherwise the next attack() would be refused and the
        // potency would not change.
        clock.advance(5000);
        g.frameAni.update();
    }
    g.stamina = cost + 5;
    g.attack();
    // One paid attack restores the full potency at once, not by doubling back step by step.
    EXPECT_FLOAT_EQ(g.attackPotency, 1.0f);
    EXPECT_FLOAT_EQ(g.stamina, 5);
}

TEST_F(Actions, RollsNeedTheTechniqueStaminaAndForTheSteeredOneTheCardMidAttack) {
    struct Case {
        const char* what;
        bool technique;
        int state;
        // The roll master card matters just for the gladiator the player steers. One under the
        // computer's control may roll out of an attack without it.
        bool controlled;
        int rollMasters;
        float stamina;
        bool rolls;
    } cases[] = {
        {"no technique", false, GLAD_ATTACK_IDLE, false, 0, 50, false},
        {"technique", true, GLAD_ATTACK_IDLE, false, 0, 50, true},
        {"picking up rolls without it", false, GLAD_PICK_UP, false, 0, 50, true},
        {"already rolling", true, GLAD_ROLLING, false, 0, 50, false},
        {"steered, mid-attack", true, GLAD_ATTACKING, true, 0, 50, false},
        {"steered, mid-attack, roll master", true, GLAD_ATTACKING, true, 1, 50, true},
        {"AI, mid-attack", true, GLAD_ATTACKING, false, 0, 50, true},
        {"too tired", true, GLAD_ATTACK_IDLE, false, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        Gladiator& g = light();
        g.techniques[TRAIN_EVASIVE_ROLL] = c.technique;
        g.currentState = c.state;
        // An id of -1 means that nobody is steered. The last row leaves it so, and the roll from
        // input below is therefore not a steered one.
        controlledGladiatorID = c.controlled ? g.myID : -1;
        addCards(g, CARD_ROLL_MASTER, c.rollMasters);
        g.stamina = c.stamina;
        // In the tired row 0.5 stamina does not cover the cost of 1, so the roll is refused
        // although the technique is there.
        EXPECT_EQ(g.tryRoll(), c.rolls) << c.what;
        if (c.rolls) {
            EXPECT_EQ(g.currentState, GLAD_ROLLING) << c.what;
            EXPECT_EQ(g.animationID, ANIM_ROLL_FORWARD) << c.what;
            EXPECT_FLOAT_EQ(g.stamina, c.stamina - 1) << c.what; // load 50 costs 1
            EXPECT_EQ(g.rollTime, 10000) << c.what;
        }
    }
    // A roll from input takes the pressed way; attack in the same sample is dropped.
    Gladiator& g = light();
    g.techniques[TRAIN_EVASIVE_ROLL] = true;
    // Right and up are pressed together with attack and roll. The roll wins, which the attack
    // count of 0 confirms.
    g.processInput(false, true, true, false, 0, 0, false, true, false, false, true, false);
    EXPECT_EQ(g.currentState, GLAD_ROLLING);
    EXPECT_EQ(g.direction, DIR_RIGHT);
    // Evasion adds to the roll speed before the diagonal is slowed. A sum of 150 would give 120
    // across and -100 upwards, as y grows downwards.
    const float s = g.rollSpeed + g.evasion;
    EXPECT_FLOAT_EQ(g.vx, s / 1.25f);
    EXPECT_FLOAT_EQ(g.vy, -s / 1.5f);
    EXPECT_EQ(g.attackCount, 0);
}

TEST_F(Actions, MovementSpeedFollowsRunningStaminaNetsAndRage) {
    struct Case {
        const char* what;
        bool run, nimble, netted, berserk;
        int owner;
        float stamina;
        int state;
        // The gladiator's own evasion is added to this figure. The nimble row is halfway between
        // walking and running: 60 + (100 - 60) / 2 = 80. Rage doubles the 60 of a walk.
        float extra; // speed above evasion
    } cases[] = {
        {"walking", false, false, false, false, 2, 50, GLAD_WALKING, 60},
        {"running", true, false, false, false, 2, 50, GLAD_RUNNING, 100},
        {"running on empty walks", true, false, false, false, 2, 0, GLAD_WALKING, 60},
        {"nimble runs on empty at half the difference", false, true, false, false, 2, 0, GLAD_RUNNING, 80},
        {"berserk", false, false, false, true, 2, 50, GLAD_WALKING, 120},
        {"netted, other school", false, false, true, false, 2, 50, GLAD_WALKING, 60},
        {"netted, own school", false, false, true, false, 3, 50, GLAD_WALKING, 60},
    };
    for (const Case& c : cases) {
        Gladiator& g = light();
        g.techniques[TRAIN_NIMBLE] = c.nimble;
        g.netted = c.netted;
        g.berserk = c.berserk;
        g.owner = c.owner;
        g.stamina = c.stamina;
        g.processInput(false, true, false, false, 0, 0, c.run, false, false, false, false, false);
        float speed = c.extra + g.evasion;
        // The net slows the whole sum, evasion included. With an evasion of 5 a walk of 65 drops
        // to 22.75, or to 42.25 for a gladiator of the local player's school.
        if (c.netted) speed *= c.owner == localPlayerID ? 0.65f : 0.35f;
        EXPECT_EQ(g.currentState, c.state) << c.what;
        EXPECT_EQ(g.direction, DIR_RIGHT) << c.what;
        EXPECT_FLOAT_EQ(g.vx, speed) << c.what;
        EXPECT_FLOAT_EQ(g.vy, 0) << c.what;
        EXPECT_FLOAT_EQ(g.moveSpeed, speed) << c.what;
        EXPECT_EQ(g.animationID, c.state == GLAD_RUNNING ? ANIM_RUN : ANIM_WALK) << c.what;
    }
    // Diagonals are slowed; letting go goes back to the fighting stance.
    Gladiator& g = light();
    // Both states are set so that the sample continues a walk and does not begin one.
    g.currentState = g.previousState = GLAD_WALKING;
    g.processInput(true, false, true, false, 0, 0, false, false, false, false, false, false);
    const float speed = 60 + g.evasion;
    EXPECT_FLOAT_EQ(g.vx, -speed / 1.25f);
    EXPECT_FLOAT_EQ(g.vy, -speed / 1.5f);
    // With left and up held together the horizontal control decides the facing.
    EXPECT_EQ(g.direction, DIR_LEFT);
    // No update() runs between the samples, so the test carries the state over itself. The return
    // to the stance depends on what the previous state was.
    g.previousState = g.currentState;
    g.processInput(false, false, false, false, 0, 0, false, false, false, false, false, false);
    EXPECT_EQ(g.currentState, GLAD_ATTACK_IDLE);
    EXPECT_EQ(g.animationID, ANIM_ATTACK_IDLE);
    // Running costs stamina.
    Gladiator& runner = light();
    runner.processInput(false, true, false, false, 0, 0, true, false, false, false, false, false);
    // Running drains 17 stamina per unit of frame time from the 50 a fighter starts with.
    EXPECT_FLOAT_EQ(runner.stamina, 50 - gameState.frameTime * 17);
}

TEST_F(Actions, TheDefensiveShuffleFlipsWhileMovingAndSettlesOnFrameZero) {
    Gladiator& g = light();
    wear(g, SHIELD);
    auto sample = [&](bool moving) {
        // Defence is held in every sample, and moving means that right is pressed.
        g.processInput(false, moving, false, false, 0, 0, false, false, true, false, false, false);
    };
    sample(true);
    EXPECT_EQ(g.currentState, GLAD_DEFENDING);
    EXPECT_EQ(g.animationID, ANIM_DEFEND_MID_SHIELD);
    // The pose does not play by itself. The shuffle sets the frame, so a running animation would
    // overwrite it.
    EXPECT_FALSE(g.frameAni.running);
    // Defending moves at half the walking speed, and evasion is not added here.
    EXPECT_FLOAT_EQ(g.vx, g.walkSpeed * 0.5f);
    // The first moving sample flips from 0 to 1 without waiting; later flips are held back by the
    // 100 ms.
    EXPECT_EQ(g.currentFrame, 1.0f);
    gameState.gameTime += 50;
    sample(true);
    EXPECT_EQ(g.currentFrame, 1.0f) << "too soon to flip";
    // Stopped on frame 1: back to 0 once 100 ms have passed, then it stays.
    gameState.gameTime += 60;
    // By now 110 ms have passed since the flip, 50 and then 60.
    sample(false);
    EXPECT_EQ(g.currentFrame, 0.0f);
    gameState.gameTime += 200;
    // Enough time has passed for another flip, but a gladiator that stands still remains on frame
    // 0.
    sample(false);
    EXPECT_EQ(g.currentFrame, 0.0f);
    // Letting go of defence returns to the fighting stance.
    g.previousState = g.currentState;
    g.processInput(false, false, false, false, 0, 0, false, false, false, false, false, false);
    EXPECT_EQ(g.currentState, GLAD_ATTACK_IDLE);
    // The flag is reset as well, so the next defence begins from frame 0 again.
    EXPECT_FALSE(g.shuffleFrame);
}

TEST_F(Actions, AimSectorsSetFacingAimAndTheSteeredCursor) {
    struct Case {
        // The targets go clockwise around (100, 100), starting at the left. (50, 70) is 50 across
        // but 30 up, so the gladiator faces left and aims high; (80, 50) is 20 across and 50 up,
        // so it faces up and aims to the left.
        float tx, ty;
        // Facing left or right uses the height and facing up or down uses the side; the aim that
        // does not apply is -1.
        int direction, aimHeight, aimSide;
    } cases[] = {
        {50, 100, DIR_LEFT, -1, -1},   {50, 70, DIR_LEFT, 2, -1},    {80, 50, DIR_UP, -1, 1},
        {100, 50, DIR_UP, -1, -1},     {120, 50, DIR_UP, -1, 3},     {150, 70, DIR_RIGHT, 2, -1},
        {150, 100, DIR_RIGHT, -1, -1}, {150, 130, DIR_RIGHT, 0, -1}, {120, 150, DIR_DOWN, -1, 3},
        {100, 150, DIR_DOWN, -1, -1},  {80, 150, DIR_DOWN, -1, 1},   {50, 130, DIR_LEFT, 0, -1},
    };
    for (const Case& c : cases) {
        Gladiator& g = light();
        // No direction is pressed, so the facing can come from the target alone.
        g.processInput(false, false, false, false, c.tx, c.ty, false, false, true, false, false, false);
        EXPECT_EQ(g.direction, c.direction) << c.tx << "," << c.ty;
        EXPECT_EQ(g.aimHeight, c.aimHeight) << c.tx << "," << c.ty;
        EXPECT_EQ(g.aimSide, c.aimSide) << c.tx << "," << c.ty;
    }
    // The steered gladiator aims on the screen and shows the sector in the cursor.
    camera.x = camera.y = 0;
    Gladiator& steered = light();
    controlledGladiatorID = steered.myID;
    // With the camera at 0 screen and world positions agree, so (50, 70) falls in the same high
    // left sector as in the table.
    steered.processInput(false, false, false, false, 50, 70, false, false, false, false, false, false);
    EXPECT_EQ(ui.cursorSprite, 58);
    steered.techniques[TRAIN_AIMED_ATTACK] = true;
    // The target is unchanged, so the technique alone accounts for the different cursor.
    steered.processInput(false, false, false, false, 50, 70, false, false, false, false, false, false);
    EXPECT_EQ(ui.cursorSprite, 63);
}

TEST_F(Actions, StrugglingInANetWearsItDownUntilItFalls) {
    Gladiator& g = light();
    g.netted = true;
    g.escapeCount = 3;
    g.netLayer = 19;
    g.layerOn[19] = true;
    // Just the left control varies, so a call is a change of input exactly when its value differs
    // from the call before.
    auto press = [&](bool left) {
        g.processInput(left, false, false, false, 0, 0, false, false, false, false, false, false);
    };
    press(true);
    EXPECT_EQ(g.escapeCount, 2);
    press(true);
    EXPECT_EQ(g.escapeCount, 2) << "holding a control is no struggle";
    // Letting go is a change too and counts like a press.
    press(false);
    EXPECT_EQ(g.escapeCount, 1);
    g.techniques[TRAIN_NET_DEFENSE] = true;
    press(true);
    // With the net defence a change takes off 3 instead of 1, so the count goes from 1 to -2. It
    // may pass below zero, and the end of the net must not rely on meeting 0 exactly.
    EXPECT_EQ(g.escapeCount, -2);
    // Input merely lowers the count. It is update() that drops the net, switches off its layer and
    // clears the count for the next one.
    g.update();
    EXPECT_FALSE(g.netted);
    EXPECT_FALSE(g.layerOn[19]);
    EXPECT_EQ(g.netLayer, -1);
    EXPECT_EQ(g.escapeCount, 0);
}

TEST_F(Actions, ThrowsNetsPickUpsAndPiecesThatCannotFly) {
    Gladiator& g = light();
    // wear() returns the id that the slot holds, which later shows that the very same piece is
    // still in the hand.
    const int sword = wear(g, GLADIUS);
    g.startThrow();
    EXPECT_NE(g.currentState, GLAD_THROWING) << "needs the technique";
    g.techniques[TRAIN_THROW_WEAPONS] = true;
    g.direction = DIR_LEFT;
    g.startThrow();
    EXPECT_EQ(g.currentState, GLAD_THROWING);
    EXPECT_EQ(g.animationID, ANIM_ATTACK_HIGH_SWORD);
    EXPECT_EQ(g.throwSlot, SLOT_WEAPON_HAND);
    // Heavier pieces fly slower, by 2 for each unit of weight: a weight of 10 would leave 280.
    EXPECT_FLOAT_EQ(g.throwSpeed, 300 - equipment[GLADIUS].weight * 2);
    // Without a flying sprite to carry it the piece stays in the hand rather than vanish.
    g.doThrow();
    EXPECT_EQ(g.equipmentSlots[SLOT_WEAPON_HAND], sword);
    EXPECT_EQ(g.thrownWeapon, nullptr);
    // Out-of-range slots launch nothing.
    g.launchSlotItem(MAX_SLOTS);
    // MAX_SLOTS is one past the last slot and -1 one before the first, so both ends of the range
    // are tried.
    g.launchSlotItem(-1);
    EXPECT_EQ(g.equipmentSlots[SLOT_WEAPON_HAND], sword);

    Gladiator& netter = light();
    wear(netter, NET);
    // The net goes without the throwing technique and is taken from the alternate slot, not the
    // weapon hand.
    netter.startThrow();
    EXPECT_EQ(netter.currentState, GLAD_THROWING_NET);
    EXPECT_EQ(netter.animationID, ANIM_TOSS_NET);
    EXPECT_EQ(netter.throwSlot, SLOT_ALTERNATE);

    Gladiator& picker = light();
    // The states are set by hand to try one refusal in mid-attack, one pickup from the idle stance
    // and one refusal while thrown. A refused pickup leaves the state as it was.
    picker.currentState = GLAD_ATTACKING;
    picker.pickup();
    EXPECT_EQ(picker.currentState, GLAD_ATTACKING);
    picker.currentState = GLAD_ATTACK_IDLE;
    picker.pickup();
    EXPECT_EQ(picker.currentState, GLAD_PICK_UP);
    EXPECT_EQ(picker.animationID, ANIM_PICKUP);
    picker.currentState = GLAD_THROWN;
    picker.pickup();
    EXPECT_EQ(picker.currentState, GLAD_THROWN);
}
