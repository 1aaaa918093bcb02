// What the AI asks of the arena: nearest and reaching enemies, safe ground,
// whether an attack already struck, and whom a boss can grab.
#include <gtest/gtest.h>

#include "combat/ArenaFixture.h"

TEST_F(ArenaTest, ClosestEnemySkipsTeammatesAndTheFallenAndAvoidsLions) {
    Gladiator& me = at(500, 500, 2);
    at(505, 500, 2); // a teammate, nearest of all
    for (int state : {GLAD_DYING, GLAD_DEAD, GLAD_SURRENDER})
        at(510, 500, 5).currentState = state;
    Lion& lion = lionAt(520, 500, 12);
    Gladiator& man = at(560, 500, 5); // three times the lion's distance
    EXPECT_EQ(findClosestEnemy(me.myID), man.myID);
    man.currentState = GLAD_DEAD;
    EXPECT_EQ(findClosestEnemy(me.myID), lion.myID) << "a lion is still an enemy when nothing else is left";
    EXPECT_EQ(findClosestEnemy(-1), -1);
    EXPECT_EQ(findClosestEnemy(MAX_GLADIATORS), -1);
}

TEST_F(ArenaTest, EnemyReachIsAnEllipseHalfAsTallAsItIsWide) {
    Gladiator& enemy = at(500, 500, 5);
    enemy.reach = 40; // a = 70, c = 35
    struct Case {
        float dx, dy;
        bool inReach;
    } cases[] = {{69, 0, true}, {-69, 0, true},  {70, 0, false},
                 {0, 34, true}, {0, -36, false}, {0, 36, false}};
    for (const Case& c : cases) {
        Gladiator& me = at(500 + c.dx, 500 + c.dy, 2);
        EXPECT_EQ(findEnemyInReach(me.myID), c.inReach ? enemy.myID : -1) << c.dx << "," << c.dy;
        battle.gladiatorIDs.pop_back();
        gladiatorManager.endGladiator(me.myID);
    }
}

TEST_F(ArenaTest, SafeLocationStaysPutInACalmArenaAndFleesDanger) {
    Gladiator& me = at(500, 500, 2);
    SafeLocation here = findSafeLocation(me.myID);
    EXPECT_FLOAT_EQ(here.x, 500);
    EXPECT_FLOAT_EQ(here.y, 500);

    // Outside the arena there is no current cell: the first calm cell wins.
    me.x = me.y = -500;
    SafeLocation outside = findSafeLocation(me.myID);
    EXPECT_FLOAT_EQ(outside.x, 140);
    EXPECT_FLOAT_EQ(outside.y, 140);

    // An enemy to the right: the zone starts 150 px in front of it, so the
    // gladiator's own cell is unsafe and the first calm cell wins.
    me.x = me.y = 500;
    at(540, 500, 5).inPlay = true;
    SafeLocation away = findSafeLocation(me.myID);
    EXPECT_FLOAT_EQ(away.x, 140);
    EXPECT_FLOAT_EQ(away.y, 140);

    SafeLocation none = findSafeLocation(-3);
    EXPECT_FLOAT_EQ(none.x, -2);
    EXPECT_FLOAT_EQ(none.y, -2);
}

TEST_F(ArenaTest, SafeLocationKeepsACellNearlyAsGoodAsTheBest) {
    // Cells 50 px wide: near the left wall the cell at 100..150 scores 0.17, the one at 50..100 0.58.
    battle.arenaBox.x2 = 1250;
    Gladiator& me = at(125, 500, 2);
    SafeLocation stay = findSafeLocation(me.myID);
    EXPECT_FLOAT_EQ(stay.x, 125);
    EXPECT_FLOAT_EQ(stay.y, 500);
    me.x = 75;
    SafeLocation moved = findSafeLocation(me.myID);
    EXPECT_FLOAT_EQ(moved.x, 175);
    EXPECT_FLOAT_EQ(moved.y, 140);
}

TEST_F(ArenaTest, AttackHitStateFollowsTheAttacksAge) {
    Gladiator& a = at(100, 100, 2);
    Gladiator& v = at(120, 100, 5);
    gameState.gameTime = 10000;
    a.attackStartTime = 10000 - 251;
    EXPECT_EQ(getAttackHitState(a.myID, v.myID), 2);
    a.attackStartTime = 10000 - 250;
    EXPECT_EQ(getAttackHitState(a.myID, v.myID), 1);
    v.hitByAttacks.push_back(10000 - 250);
    EXPECT_EQ(getAttackHitState(a.myID, v.myID), 0);
    a.attackStartTime = -1;
    EXPECT_EQ(getAttackHitState(a.myID, v.myID), 2);
    EXPECT_EQ(getAttackHitState(-1, v.myID), 1);
    v.active = false;
    EXPECT_EQ(getAttackHitState(a.myID, v.myID), 1);
}

TEST_F(ArenaTest, BossGrabsOnlyAnOrdinaryGladiatorWithin25Pixels) {
    Boss& boss = bossAt(500, 500);
    lionAt(505, 500);
    EXPECT_EQ(findThrowableGladiator(boss.myID), -1) << "a lion is never grabbed";
    Gladiator& far = at(525.5f, 500, 3);
    EXPECT_EQ(findThrowableGladiator(boss.myID), -1);
    far.x = 524;
    EXPECT_EQ(findThrowableGladiator(boss.myID), far.myID);
}

TEST_F(ArenaTest, SmallLookupsGiveNoneForBadOrInactiveIds) {
    Gladiator& g = at(100, 100, 4);
    EXPECT_EQ(getOwnerOf(g.myID), 4);
    EXPECT_EQ(getCreatureTypeOf(g.myID), CREATURE_GLADIATOR);
    EXPECT_EQ(getWeaponClassOf(g.myID), 0);
    EXPECT_FALSE(hasWoodenWeapon(g.myID));
    wear(g, 132, SLOT_WEAPON_HAND);
    EXPECT_TRUE(hasWoodenWeapon(g.myID));
    for (int bad : {-1, MAX_GLADIATORS, 200}) {
        EXPECT_EQ(getOwnerOf(bad), -1);
        EXPECT_EQ(getCreatureTypeOf(bad), -1);
        EXPECT_EQ(countCardsOf(bad, 0), -1);
        EXPECT_FALSE(hasWoodenWeapon(bad));
    }
    g.active = false;
    EXPECT_EQ(getOwnerOf(g.myID), -1);
    EXPECT_EQ(countCardsOf(g.myID, 0), 0) << "the card count does not ask for an active gladiator";
}
