// Hits between combatants and the end of a battle, without a display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/Stats.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "battle/TallyEntry.h"
#include "combat/CombatFixture.h"
#include "gfx/ParticleDebris.h"
#include "ludus/Actor.h"

namespace {

// A combatant whose blows, armour and wounds are fixed and recorded.
class Probe : public Gladiator {
  public:
    // One record per call to hurt, so a test can check how many wounds were dealt as well as how
    // large each was and where it landed.
    struct Hurt {
        int amount, part, attacker;
    };
    struct Bump {
        float x, y, force;
    };
    // Both values are returned whatever argument is asked for, so expected damage can be worked
    // out by hand: potency 60 against defense 20 leaves 40.
    float potency = 100.0f;
    float defense = 0.0f;
    std::vector<Hurt> hurts;
    std::vector<Bump> bumps;

    float getAttackPotency(int) override { return potency; }
    float getDefense(int) override { return defense; }
    // Records the wound and lowers HP but never changes currentState. A probe starts with 1000 HP,
    // so the blows in one test leave it well above zero.
    void hurt(int amount, int part, int attacker) override {
        hurts.push_back({amount, part, attacker});
        HP -= static_cast<float>(amount);
    }
    // Records the push without moving the fighter, so positions stay put for the cases that
    // follow. The last argument is not kept.
    void bump(float fromX, float fromY, float force, bool) override {
        bumps.push_back({fromX, fromY, force});
    }
};

constexpr int A_ID = 250, D_ID = 251, E_ID = 252;

// Writes a box into the shared atlas for animation 0, frame 0. Coordinates are relative to the
// fighter's feet, with negative y upwards. Corners run from the first one along the top and round,
// so segment 0 is the top edge when y1 is the smaller y. Both fighters use this same frame, so
// polyOn is what gives a shape to one and not the other.
void square(int type, float x1, float y1, float x2, float y2) {
    PolyFrame& p = atlas.gladiatorAnims[0][0].polys.slot(0, type);
    p.count = 4;
    const float pts[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i) {
        p.points[i][0] = pts[i][0];
        p.points[i][1] = pts[i][1];
    }
}

// Count 2 makes this a single segment. Points 2 and 3 keep whatever an earlier shape left there,
// so count has to be set along with the points.
void line(int type, float x1, float y1, float x2, float y2) {
    PolyFrame& p = atlas.gladiatorAnims[0][0].polys.slot(0, type);
    p.count = 2;
    p.points[0][0] = x1;
    p.points[0][1] = y1;
    p.points[1][0] = x2;
    p.points[1][1] = y2;
}

// Stages one swing: attacker a (owner 0) and defender d (owner 1) stand on the same spot, so blade
// and body shapes can be compared without shifting either. The probes are owned here, while the
// global gladiators table merely borrows their pointers.
class Hits : public CombatTest {
  protected:
    std::unique_ptr<Battle> b = std::make_unique<Battle>();
    std::unique_ptr<Probe> a = std::make_unique<Probe>(), d = std::make_unique<Probe>();
    int weapon = -1;

    void SetUp() override {
        CombatTest::SetUp();
        // A fixed clock makes expected times exact: a victim closed for 150 after a hit must show
        // nextColl 100150.
        gameState.gameTime = 100000;
        controlledGladiatorID = -1;
        // Picks the first weapon whose hitPoly is a slot from 0 to 24, so the tests don't depend
        // on a fixed index in the equipment table.
        for (int i = 0; i < MAX_EQUIPMENT && weapon == -1; ++i)
            if (equipment[i].type == EQTYPE_WEAPON && equipment[i].hitPoly >= 0 && equipment[i].hitPoly < 25)
                weapon = i;
        // Everything below indexes equipment with weapon, so a failed search must stop here. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_NE(weapon, -1);
        place(*a, A_ID, 0, 100.0f);
        place(*d, D_ID, 1, 100.0f);
        a->primaryWeaponID = weapon;
        a->polyOn[equipment[weapon].hitPoly] = true;
        // The start time identifies the swing: a blocked defender stores this number in
        // hitByAttacks and refuses later blows that carry it.
        a->attackStartTime = 4242;
        // The defender: a head above a torso above the legs, and a blood emitter over them all.
        square(POLY_HEAD, -5, -60, 5, -50);
        // Gaps between the boxes keep the outcome clear. The blade at x 3 runs from -70 to -22: it
        // crosses the head, enters the torso and stops above the leg, which ends at x -2 anyway.
        // It also crosses the emitter's top edge at -65, so the emitter is spared by its kind and
        // not by a miss.
        square(POLY_TORSO, -8, -45, 8, -20);
        square(POLY_LEFT_LEG, -8, -18, -2, 0);
        square(POLY_BLOOD_EMITTER, -10, -65, 10, -5);
        for (int t : {POLY_HEAD, POLY_TORSO, POLY_LEFT_LEG, POLY_BLOOD_EMITTER})
            d->polyOn[t] = true;
        // A blade straight down through head and torso, clear of the legs.
        line(equipment[weapon].hitPoly, 3, -70, 3, -22);
        b->gladiatorIDs = {A_ID, D_ID};
    }
    void TearDown() override {
        // The atlas and the gladiators table are global. Shapes left behind would reach later
        // tests, and the table would keep pointers to probes that are destroyed with the fixture.
        atlas.gladiatorAnims[0][0].polys.clear();
        for (int id : {A_ID, D_ID, E_ID})
            gladiators[id] = nullptr;
        controlledGladiatorID = -1;
        CombatTest::TearDown();
    }
    // Registers the probe under its id and puts it in a state where it can fight. The caller keeps
    // ownership, so the table entry must be cleared before the probe dies.
    void place(Probe& g, int id, int owner, float x) {
        gladiators[id] = &g;
        g.myID = id;
        g.owner = owner;
        g.x = x;
        g.y = 200.0f;
        g.HP = g.maxHP = 1000.0f;
        g.setupDone = g.active = g.inPlay = true;
        g.direction = 0;
        g.animationID = 0;
        g.currentFrame = 0;
        // The box spans x - 20 to x + 20 and y 130 to 200, from the blade's top (200 - 70) down to
        // the feet. It is not updated when a test later changes x. The edges are set before recalc
        // is called.
        g.box.x1 = static_cast<int>(x) - 20;
        g.box.x2 = static_cast<int>(x) + 20;
        g.box.y1 = 130;
        g.box.y2 = 200;
        g.box.recalc();
    }
    // Delivers the melee blow straight to resolveHit, skipping the choice of targets in
    // checkCollisions, and returns whether the blow was spent. Nothing is reset between calls, so
    // nextColl, hitByAttacks and damage totals carry over. Console output is captured to keep the
    // test log readable.
    bool strike() {
        testing::internal::CaptureStdout();
        bool spent = b->resolveHit(A_ID, equipment[weapon].hitPoly, nullptr, D_ID, weapon);
        testing::internal::GetCapturedStdout();
        return spent;
    }
};

TEST_F(Hits, BodyTestMarksOnlyStruckSlotsThatAreOn) {
    CollisionReturn r = b->testBodyPolygons(A_ID, D_ID, equipment[weapon].hitPoly);
    EXPECT_TRUE(r.hit);
    EXPECT_TRUE(r.polyHit[POLY_HEAD]);
    EXPECT_TRUE(r.polyHit[POLY_TORSO]);
    EXPECT_FALSE(r.polyHit[POLY_LEFT_LEG]);
    EXPECT_FALSE(r.polyHit[POLY_BLOOD_EMITTER]); // emitters are never struck
    EXPECT_EQ(r.attackerID, A_ID);
    EXPECT_EQ(r.defender, d.get());
    // The head's top edge (segment 0) is crossed first: the contact sits at its middle.
    EXPECT_EQ(r.segmentStart[POLY_HEAD], 0);
    EXPECT_EQ(r.segmentEnd[POLY_HEAD], 1);
    // The contact is the middle of the struck edge, not the point where the blade crosses it: x is
    // 100 + (-5 + 5) / 2 = 100, not 103. The second value is the ground line, and the third is the
    // height above it, 60 for an edge at y -60.
    EXPECT_FLOAT_EQ(r.hitPoint[POLY_HEAD][0], 100.0f);
    EXPECT_FLOAT_EQ(r.hitPoint[POLY_HEAD][1], 200.0f);
    EXPECT_FLOAT_EQ(r.hitPoint[POLY_HEAD][2], 60.0f);

    // The torso's shape is still in the atlas and still under the blade, so this shows that polyOn
    // alone takes a slot out of the test. The next checks do the same for the blade and for slot
    // -1, which names no polygon.
    d->polyOn[POLY_TORSO] = false;
    EXPECT_FALSE(b->testBodyPolygons(A_ID, D_ID, equipment[weapon].hitPoly).polyHit[POLY_TORSO]);
    a->polyOn[equipment[weapon].hitPoly] = false;
    EXPECT_FALSE(b->testBodyPolygons(A_ID, D_ID, equipment[weapon].hitPoly).hit);
    EXPECT_FALSE(b->testBodyPolygons(A_ID, D_ID, -1).hit);
}

// Each blow meets the head first and is spent there, so the torso under the same blade adds no
// second wound. A blow stopped entirely by armour, 20 - 20 = 0, is spent too and still closes the
// victim for 150.
TEST_F(Hits, CascadeCapArmourAndSmallBlows) {
    struct Case {
        const char* name;
        float potency, defense;
        int dealtBefore;
        bool spent;
        // The marker is -2 because -1 is a real outcome: a wound of 8 is below ten and is reported
        // with part -1.
        int hurtAmount, hurtPart; // -2: not hurt
        const char* attackerSaid;
    } cases[] = {
        {"head before torso", 100, 0, 0, true, 100, POLY_HEAD, ""},
        {"armour takes it all", 20, 20, 0, true, -2, 0, ""},
        {"armour takes part", 60, 20, 0, true, 40, POLY_HEAD, ""},
        {"below ten cuts nothing off", 8, 0, 0, true, 8, -1, ""},
        {"next part passes the cap", 100, 0, 2200, true, -2, 0, "GET SOME"},
        {"cap already reached", 100, 0, 2250, true, -2, 0, ""},
    };
    // The cases share one pair of fighters, so whatever a blow changes and the next one depends on
    // is put back first. The swing's start time stays 4242 throughout, so the later wounds also
    // show that an ordinary hit does not bar the same swing, as a block does.
    for (const Case& c : cases) {
        a->potency = c.potency;
        d->defense = c.defense;
        a->attackDamageDealt = c.dealtBefore;
        a->lastSaid.clear();
        d->hurts.clear();
        d->hurtBlinkDone = true;
        d->nextColl = 0;
        // The cap is tried from both sides. With 2200 dealt, another 100 would make 2300, so the
        // wound is withheld and the attacker shouts. At 2250 the wound is withheld in silence, so
        // the shout marks the crossing only.
        EXPECT_EQ(strike(), c.spent) << c.name;
        if (c.hurtAmount == -2) {
            EXPECT_TRUE(d->hurts.empty()) << c.name;
        } else {
            ASSERT_EQ(d->hurts.size(), 1u) << c.name;
            EXPECT_EQ(d->hurts[0].amount, c.hurtAmount) << c.name;
            EXPECT_EQ(d->hurts[0].part, c.hurtPart) << c.name;
            // The spray follows the polygon that was struck, so it is the head even when the wound
            // itself is reported with part -1.
            EXPECT_EQ(d->sprayPoly, POLY_HEAD) << c.name;
        }
        EXPECT_EQ(a->lastSaid, c.attackerSaid) << c.name;
        // Past the cap the blow is spent without a wound, and the victim stays open.
        EXPECT_EQ(d->nextColl, c.attackerSaid[0] || c.dealtBefore >= 2250 ? 0 : 100000 + 150) << c.name;
    }
    // The first wound came from the attacker, whose owner is 0.
    EXPECT_EQ(b->firstBloodTeam, 0);
}

// Three blows with one start time: blocked inside the zone, refused after the guard is lowered,
// then let through once the memory is cleared and the zone no longer covers the attacker.
TEST_F(Hits, AGuardStopsThePlayersBlowOnceAndTheZoneDecides) {
    int shield = -1;
    for (int i = 0; i < MAX_EQUIPMENT && shield == -1; ++i)
        if (equipment[i].type == EQTYPE_SHIELD) shield = i;
    ASSERT_NE(shield, -1);
    d->currentState = GLAD_DEFENDING;
    d->defenceItemID = shield;
    d->polyOn[POLY_DEFENSE_ZONE] = true;
    square(POLY_DEFENSE_ZONE, -30, -30, 30, 30); // the attacker stands at the defender's feet
    controlledGladiatorID = A_ID;
    EXPECT_TRUE(strike());
    EXPECT_TRUE(d->hurts.empty());
    ASSERT_EQ(d->hitByAttacks.size(), 1u);
    // The block stores the swing's start time, which is what makes the second strike fail although
    // the defender is merely standing by then.
    EXPECT_EQ(d->hitByAttacks.front(), 4242);
    ASSERT_EQ(d->bumps.size(), 1u);
    // Both sides are pushed by a block, the attacker twice as hard as the defender.
    EXPECT_FLOAT_EQ(d->bumps[0].force, 50.0f);
    ASSERT_EQ(a->bumps.size(), 1u);
    EXPECT_FLOAT_EQ(a->bumps[0].force, 100.0f);
    // The same swing never comes through afterwards.
    d->currentState = GLAD_STANDING;
    EXPECT_TRUE(strike());
    EXPECT_TRUE(d->hurts.empty());

    // Outside the zone the guard is no help.
    d->hitByAttacks.clear();
    d->currentState = GLAD_DEFENDING;
    // The zone now starts at x 30 while the attacker stands at 0, so the defending state remains
    // but gives no cover. hitByAttacks was cleared first, or the blow would be refused for the
    // wrong reason.
    square(POLY_DEFENSE_ZONE, 30, -30, 60, 30);
    EXPECT_TRUE(strike());
    ASSERT_EQ(d->hurts.size(), 1u);
    EXPECT_EQ(d->hurts[0].part, POLY_HEAD);
}

TEST_F(Hits, ANetCatchesAndTheComputerStrugglesTenTimesLonger) {
    int net = -1;
    for (int i = 0; i < MAX_EQUIPMENT && net == -1; ++i)
        if (equipment[i].type == EQTYPE_NET) net = i;
    ASSERT_NE(net, -1);
    // Both passes use the same defender: first uncontrolled, with ten times the net's durability
    // to struggle through, then controlled, with the plain durability.
    for (bool controlled : {false, true}) {
        controlledGladiatorID = controlled ? D_ID : -1;
        PartWeapon thrown;
        thrown.alive = true;
        thrown.equipmentInstance = piece(net);
        thrown.x = 100.0f;
        thrown.y = 200.0f;
        // A quad over the head; the previous one just beside it.
        const float q[4][2] = {{95, 145}, {105, 145}, {105, 155}, {95, 155}};
        // Thrown corners are world coordinates, unlike the shapes in the atlas. The head spans 95
        // to 105 by 140 to 150 in the world, so the quad at y 145 to 155 overlaps its lower half.
        for (int i = 0; i < 4; ++i) {
            thrown.corners[i][0] = q[i][0];
            thrown.corners[i][1] = q[i][1];
            thrown.prevCorners[i][0] = q[i][0] - 20;
            thrown.prevCorners[i][1] = q[i][1];
        }
        // Set again on each pass because a catch clears it. The weapon is a local of this loop, so
        // the cleared pointer also means the attacker keeps no link to it after the pass ends.
        a->thrownWeapon = &thrown;
        d->netted = false;
        EXPECT_TRUE(b->resolveHit(A_ID, -1, &thrown, D_ID, -1));
        EXPECT_TRUE(d->netted);
        EXPECT_EQ(d->escapeCount, equipment[net].durability * (controlled ? 1 : 10));
        // The net's equipment instance passes to the defender, while the thrown object itself ends
        // and deals no damage.
        EXPECT_EQ(d->netInstance, thrown.equipmentInstance);
        EXPECT_FALSE(thrown.alive);
        EXPECT_EQ(a->thrownWeapon, nullptr);
        EXPECT_TRUE(d->hurts.empty());
    }
}

TEST_F(Hits, AFastThrownObjectStrikesThroughItsSweep) {
    PartWeapon thrown;
    thrown.alive = true;
    // Now well right of the body, a moment ago well left of it: only the sweep crosses.
    const float now[4][2] = {{140, 160}, {142, 160}, {142, 162}, {140, 162}};
    // The object moved from x 60 to 140 in one step. The torso lies between, at 92 to 108 by 155
    // to 180, so neither end position touches it. At y 160 to 162 the path runs below the head and
    // above the leg.
    for (int i = 0; i < 4; ++i) {
        thrown.corners[i][0] = now[i][0];
        thrown.corners[i][1] = now[i][1];
        thrown.prevCorners[i][0] = now[i][0] - 80;
        thrown.prevCorners[i][1] = now[i][1];
    }
    CollisionReturn r = b->testWeaponPolygons(A_ID, D_ID, &thrown);
    EXPECT_TRUE(r.hit);
    int struck = 0;
    for (bool s : r.polyHit)
        struck += s ? 1 : 0;
    EXPECT_EQ(struck, 1); // a thrown object strikes one slot
    EXPECT_TRUE(r.polyHit[POLY_TORSO]);
    // With the previous corners equal to the present ones there is no path left to sweep, and the
    // quad at x 140 is clear of the body. Only x needs copying, as y never differed.
    for (int i = 0; i < 4; ++i)
        thrown.prevCorners[i][0] = now[i][0];
    EXPECT_FALSE(b->testWeaponPolygons(A_ID, D_ID, &thrown).hit);
    EXPECT_FALSE(b->testWeaponPolygons(A_ID, D_ID, nullptr).hit);
}

// Goes through checkCollisions, which decides whom the attacker may strike before any blow is
// resolved, so these cases cover the defender's state, its owner and its nextColl.
TEST_F(Hits, CollisionPassRollsGuardsAndPushes) {
    a->currentState = GLAD_ATTACKING;
    struct Case {
        const char* name;
        int defenderState;
        bool defenderControlled;
        bool hurt;
    } cases[] = {
        {"a computer's roll can be hit", GLAD_ROLLING, false, true},
        {"the player's roll cannot", GLAD_ROLLING, true, false},
        {"a thrown body is not hit", GLAD_THROWN, false, false},
        {"the dead are not hit", GLAD_DEAD, false, false},
    };
    for (const Case& c : cases) {
        // Clearing nextColl and the damage total leaves the defender's state and control as the
        // reasons for a miss. Without this, the hit in the first case would shield the defender in
        // the second.
        d->hurts.clear();
        d->nextColl = 0;
        d->currentState = c.defenderState;
        controlledGladiatorID = c.defenderControlled ? D_ID : -1;
        a->attackDamageDealt = 0;
        testing::internal::CaptureStdout();
        b->checkCollisions(A_ID);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(!d->hurts.empty(), c.hurt) << c.name;
    }
    controlledGladiatorID = -1;

    // A teammate is never struck; nor is a foe guarded by its last hit.
    d->currentState = GLAD_WALKING;
    d->owner = a->owner;
    d->hurts.clear();
    b->checkCollisions(A_ID);
    EXPECT_TRUE(d->hurts.empty());
    // The defender is a foe again, so the remaining obstacle is time: nextColl 100100 is still
    // ahead of the clock at 100000.
    d->owner = 1;
    d->nextColl = 100000 + 100;
    b->checkCollisions(A_ID);
    EXPECT_TRUE(d->hurts.empty());
}

// The torsos span 102 to 118 and 92 to 108 and so overlap by 8. A walking attacker of 90 pushes a
// defender of 60; with the weights swapped it is the attacker that gets bumped.
TEST_F(Hits, BodyContactHeavierPushesLighterAndStandersDoNot) {
    a->polyOn[POLY_TORSO] = true;
    a->x = 110.0f; // torsos overlap at their edges
    struct Case {
        int attackerState;
        float aWeight, dWeight;
        size_t aBumps, dBumps;
    } cases[] = {
        {GLAD_STANDING, 90, 60, 0, 0},
        {GLAD_WALKING, 90, 60, 0, 1},
        {GLAD_WALKING, 60, 90, 1, 0},
    };
    for (const Case& c : cases) {
        a->bumps.clear();
        d->bumps.clear();
        // A push closes the defender until 100150, which would hide the contact in the next case.
        d->nextColl = 0;
        a->currentState = c.attackerState;
        a->weight = c.aWeight;
        d->weight = c.dWeight;
        b->checkCollisions(A_ID);
        EXPECT_EQ(a->bumps.size(), c.aBumps) << c.attackerState << " " << c.aWeight;
        EXPECT_EQ(d->bumps.size(), c.dBumps) << c.attackerState << " " << c.aWeight;
        if (c.dBumps) EXPECT_EQ(d->nextColl, 100000 + 150);
    }
    // The blade slot is still on and across the body, but neither standing nor walking is an
    // attack, so contact pushes without wounding.
    EXPECT_TRUE(d->hurts.empty());
}

// ---- the end of the battle ----

class End : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The players table is global and checkEnd judges the sides by inPlayCount, so a count
        // left over from another test would add a side to the fight.
        for (Player& p : players)
            p.inPlayCount = 0;
        // The deadline is compared with battleTime, not gameTime: 40000 has passed at 50000, while
        // a deadline of 0 means no time limit.
        gameState.battleTime = 50000;
        gameState.gameTime = 100000;
        controlledGladiatorID = -1;
    }
    void TearDown() override {
        for (Player& p : players)
            p.inPlayCount = 0;
        controlledGladiatorID = -1;
        CombatTest::TearDown();
    }
};

// The local team is 3 and the beasts are 12. The same pair {3, 12} gives 3 while time is left but
// 12 once it is up, and {3} alone turns from a win into no winner.
TEST_F(End, WhoWinsAndWhen) {
    struct Case {
        const char* name;
        std::vector<int> standing; // owners with a fighter up
        std::int64_t deadline;
        int bossIndex;
        bool decided;
        int winner;
    } cases[] = {
        {"two sides fight on", {3, 5}, 0, -1, false, -1},
        {"one side left", {5}, 0, -1, true, 5},
        {"only the beasts", {12}, 0, -1, true, 12},
        {"the beasts never keep it going", {3, 12}, 0, -1, true, 3},
        {"all down at once", {}, 0, -1, true, -1},
        {"time up: the lowest other side wins", {3, 12, 5}, 40000, -1, true, 5},
        {"time up: the beasts win over the local team", {3, 12}, 40000, -1, true, 12},
        {"time up: the local team alone still loses", {3}, 40000, -1, true, -1},
    };
    for (const Case& c : cases) {
        // A decided battle keeps its battleOver and winningTeam, so each case starts with a new
        // one.
        auto b = std::make_unique<Battle>();
        for (Player& p : players)
            p.inPlayCount = 0;
        for (int o : c.standing)
            players[o].inPlayCount = 1;
        b->deadline = c.deadline;
        b->bossIndex = c.bossIndex;
        EXPECT_EQ(b->checkEnd(), c.decided) << c.name;
        EXPECT_EQ(b->battleOver, c.decided) << c.name;
        // A winner of -1 stands both for a fight still going on and for one that nobody won, so it
        // has meaning only together with battleOver.
        EXPECT_EQ(b->winningTeam, c.winner) << c.name;
    }
}

TEST_F(End, TheFinalBattleEndsWithThePlayerCharactersDeath) {
    auto b = std::make_unique<Battle>();
    Probe hero;
    gladiators[E_ID] = &hero;
    hero.isPlayerCharacter = true;
    hero.HP = 0.0f;
    controlledGladiatorID = E_ID;
    // Several teams still have fighters, which would normally keep the battle going. The hero's
    // death overrides that, and the win goes to team 2 rather than to 5 or 7.
    players[localPlayerID].inPlayCount = 3;
    players[5].inPlayCount = 1;
    players[7].inPlayCount = 1;
    b->bossIndex = FINAL_BATTLE_INDEX;
    EXPECT_TRUE(b->checkEnd());
    EXPECT_EQ(b->winningTeam, 2);
    // The hero is a local, and the End fixture does not clear this entry itself. The checks above
    // are not fatal, so this line is reached even when they fail.
    gladiators[E_ID] = nullptr;
}

// Works on the global battle and battle_tally instead of a Battle of its own, so everything a
// tally reads or changes is reset before and after each test.
class StartTally : public End {
  protected:
    void SetUp() override {
        End::SetUp();
        battle_tally.reset();
        for (int& r : battle.rewards)
            r = 0;
        battle.gladiatorIDs.clear();
        battle.bossIndex = -1;
        battle.firstBloodTeam = -1;
        battle.cheerYa = battle.cheerBoo = 0;
        userState.use_twitch_chat_for_cheering = false;
        gameState.winStreak = gameState.lossStreak = 0;
        // Both actors are taken out so that startTally runs without them. Their pointers are kept
        // under their own ids and put back in TearDown.
        for (int id : {ACTOR_DECK, ACTOR_EDUCATOR}) {
            saved[id] = actors[id];
            actors[id] = nullptr;
        }
    }
    void TearDown() override {
        for (int id : {ACTOR_DECK, ACTOR_EDUCATOR})
            actors[id] = saved[id];
        gladiators[E_ID] = nullptr;
        battle_tally.reset();
        battle.gladiatorIDs.clear();
        battle.bossIndex = -1;
        battle.tallyStartTime = 0;
        userState.use_twitch_chat_for_cheering = false;
        gameState.state = GS_MAIN_MENU;
        End::TearDown();
    }
    void run() {
        testing::internal::CaptureStdout();
        battle.startTally();
        testing::internal::GetCapturedStdout();
    }
    Actor* saved[MAX_ACTORS] = {};
};

// A start time of 0 means that nothing is scheduled, 100001 is one tick too early, and 100000 is
// due because equality counts.
TEST_F(StartTally, ActsOnceWhenItsTimeHasCome) {
    battle.winningTeam = 5;
    battle.tallyStartTime = 0;
    run();
    EXPECT_NE(gameState.state, GS_BATTLE_TALLY);
    battle.tallyStartTime = 100001;
    run();
    EXPECT_NE(gameState.state, GS_BATTLE_TALLY);
    battle.tallyStartTime = 100000;
    // Ledger values outlast a test, so the check is on the change and not on an absolute number.
    const float losses = stats.slots[STAT_LOSSES].value;
    run();
    EXPECT_EQ(gameState.state, GS_BATTLE_TALLY);
    // Returning the time to 0 is what makes the tally act once. The state is moved away below, and
    // a second run must leave it alone.
    EXPECT_EQ(battle.tallyStartTime, 0);
    EXPECT_TRUE(battle_tally.lost);
    EXPECT_EQ(gameState.lossStreak, 1);
    EXPECT_FLOAT_EQ(stats.slots[STAT_LOSSES].value, losses + 1.0f);
    gameState.state = GS_MAIN_MENU;
    run();
    EXPECT_EQ(gameState.state, GS_MAIN_MENU);
}

// One win sets off several effects at once: two slaves are recruited, the boss who yielded joins
// them, and boos eat up the coins.
TEST_F(StartTally, VictoryRecruitsSlavesCapturesTheBossAndCountsCheers) {
    Probe boss;
    gladiators[E_ID] = &boss;
    boss.myID = E_ID;
    boss.owner = 2;
    boss.creatureType = CREATURE_BOSS;
    boss.currentState = GLAD_SURRENDER;
    boss.willYield = true;
    battle.gladiatorIDs = {E_ID};
    battle.bossIndex = 3;
    battle.winningTeam = localPlayerID;
    battle.rewards[REWARD_SLAVES] = 2;
    battle.rewards[REWARD_COIN] = 10;
    // Boos outnumber cheers by 15 against a reward of 10, and the coins end at 0, not below. The
    // original 10 stay readable in coinRewardBeforeCheers.
    battle.cheerYa = 5;
    battle.cheerBoo = 20;
    userState.use_twitch_chat_for_cheering = true;
    battle.tallyStartTime = 1;
    const float victories = stats.slots[STAT_VICTORIES].value;
    const float champions = stats.slots[STAT_TOTAL_BOSSES_BEATEN].value;
    gameState.bossBattleSetup[3].beaten = false;
    run();
    EXPECT_FALSE(battle_tally.lost);
    // The championship counts on the map and in the ledger.
    EXPECT_TRUE(gameState.bossBattleSetup[3].beaten);
    EXPECT_FLOAT_EQ(stats.slots[STAT_TOTAL_BOSSES_BEATEN].value, champions + 1.0f);
    EXPECT_EQ(gameState.winStreak, 1);
    // The tally hands each slave to an entry of its rewards: two recruits, then the boss.
    std::vector<int> slaves;
    // Entries with gladiatorID -1 have no slave attached and are skipped. The order of the walk
    // matters, because the boss is expected last.
    for (const TallyColumn& c : battle_tally.columns)
        for (const TallyEntry& e : c.entries)
            if (e.rewardType == REWARD_SLAVES && e.gladiatorID != -1) slaves.push_back(e.gladiatorID);
    // Fatal because back() on an empty vector is undefined.
    ASSERT_EQ(slaves.size(), 3u);
    EXPECT_EQ(slaves.back(), E_ID);
    // The capture raises the reward itself from 2 to 3, so the count agrees with the entries
    // shown.
    EXPECT_EQ(battle.rewards[REWARD_SLAVES], 3);
    EXPECT_FALSE(boss.willYield);
    EXPECT_EQ(boss.owner, localPlayerID);
    EXPECT_EQ(battle.rewards[REWARD_COIN], 0);
    EXPECT_EQ(battle.coinRewardBeforeCheers, 10);
    EXPECT_FLOAT_EQ(stats.slots[STAT_VICTORIES].value, victories + 1.0f);
    for (int id : slaves)
        if (id != E_ID) EXPECT_EQ(gladiators[id]->owner, localPlayerID);
}

TEST_F(StartTally, TheLocalFightersAreSortedByTheirFate) {
    Probe up, dying, yielded;
    // The ids are 252, 249 and 248, which keeps them clear of the two used by the Hits fixture.
    const int ids[3] = {E_ID, E_ID - 3, E_ID - 4};
    Probe* g[3] = {&up, &dying, &yielded};
    const int states[3] = {GLAD_WALKING, GLAD_DYING, GLAD_SURRENDER};
    for (int i = 0; i < 3; ++i) {
        gladiators[ids[i]] = g[i];
        g[i]->myID = ids[i];
        g[i]->owner = localPlayerID;
        g[i]->currentState = states[i];
        battle.gladiatorIDs.push_back(ids[i]);
    }
    battle.gladiatorIDs.push_back(7); // no gladiator there: skipped
    battle.winningTeam = -1;
    battle.tallyStartTime = 1;
    run();
    // Whole lists are compared, so a fighter sorted into two groups, or id 7 turning up in one,
    // would fail as well.
    EXPECT_EQ(battle_tally.survivors, std::vector<int>{E_ID});
    EXPECT_EQ(battle_tally.dead, std::vector<int>{E_ID - 3});
    EXPECT_EQ(battle_tally.surrendered, std::vector<int>{E_ID - 4});
    // TearDown clears E_ID only, so the other two pointers to local probes must be removed here.
    for (int id : ids)
        gladiators[id] = nullptr;
}

} // namespace
