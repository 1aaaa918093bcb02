// The rules of weapons on the floor and of chains, without pictures.
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/CombatFixture.h"

namespace {

// Checks the floor's list of dropped weapons and the physics and breaking of chains by calling
// their managers directly, with no display. Drops lays pieces through lay() and then asks the
// manager for counts, the nearest weapon or a clean-up; Chains builds a ten-link chain with
// chainTo(), then pulls or strikes it. Both managers are globals that outlive a test, so each
// fixture empties its own before the base fixture is torn down. Output is captured around calls
// that print.
constexpr int GLADIUS = 165;

class Drops : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        itemDropManager.cleanup();
        battle.arenaBox.x1 = 100;
        battle.arenaBox.y1 = 200;
        battle.arenaBox.x2 = 700;
        battle.arenaBox.y2 = 450;
        // The corners are written one by one, so the box's derived values have to be worked out
        // again afterwards.
        battle.arenaBox.recalc();
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        itemDropManager.cleanup();
        testing::internal::GetCapturedStdout();
        CombatTest::TearDown();
    }
    // Returns the slot of the new drop, counted from 0 in an empty list, or -1 when the list is
    // full.
    int lay(float x, float y) {
        return itemDropManager.addItemDrop(piece(GLADIUS), -1, -1, -1, -1, x, y, 0.0f);
    }
};

TEST_F(Drops, TheHundredAndFirstDropFindsNoRoomAndBadPiecesLieNowhere) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < MAX_ITEM_DROPS; ++i)
        ASSERT_EQ(lay(300.0f, 300.0f), i);
    EXPECT_EQ(lay(300.0f, 300.0f), -1);
    EXPECT_EQ(itemDropManager.countWeaponDrops(), MAX_ITEM_DROPS);
    itemDropManager.cleanup();
    // Out of range, the empty-slot piece and a free entry: listed, never shown, gone at the next update.
    for (int bad : {12800, noneInstance, 5000}) {
        // Marks the entry free before it is used as a bad piece, whatever earlier tests did with
        // it.
        equipmentInstance[5000].inUse = false;
        const int d = itemDropManager.addItemDrop(bad, -1, -1, -1, -1, 300.0f, 300.0f, 0.0f);
        ASSERT_GE(d, 0) << bad;
        EXPECT_FALSE(itemDropManager.drops[d].active) << bad;
    }
    // A bad piece takes a slot but is not counted as a weapon; the update below then removes it
    // from the list.
    EXPECT_EQ(itemDropManager.countWeaponDrops(), 0);
    itemDropManager.update();
    EXPECT_EQ(itemDropManager.activeCount, 0);
    testing::internal::GetCapturedStdout();
}

TEST_F(Drops, TheNearestWeaponInsideTheArenaIsTheOneSought) {
    const int id = gladiatorManager.createOutfittedGladiator(400, 300, 5, 0);
    ASSERT_GE(id, 0);
    gladiators[id]->x = 400.0f;
    gladiators[id]->y = 300.0f;
    float x = 0, y = 0;
    itemDropManager.findNearestDrop(id, x, y);
    // With nothing to find, both outputs are overwritten with -1, so a caller can tell this from a
    // real position.
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, -1.0f);
    testing::internal::CaptureStdout();
    lay(420.0f, 300.0f - 100.0f); // on the arena's top edge: still inside
    lay(405.0f, 460.0f);          // close, but below the arena
    lay(460.0f, 330.0f);          // dy counts 1.5 times: farther than it looks
    lay(470.0f, 300.0f);
    testing::internal::GetCapturedStdout();
    // From (400, 300) the piece at (460, 330) measures 60 across and 30 * 1.5 = 45 down, which
    // makes 75, so the one at 70 wins. Without the weight it would measure about 67 and be chosen
    // instead.
    itemDropManager.findNearestDrop(id, x, y);
    EXPECT_EQ(x, 470.0f);
    EXPECT_EQ(y, 300.0f);
}

TEST_F(Drops, AFoeFallenPieceLeftOnTheFloorGoesBackToThePoolTheSchoolsStays) {
    testing::internal::CaptureStdout();
    const int foes = piece(GLADIUS), ours = piece(GLADIUS);
    equipmentInstance[foes].owner = 11;
    equipmentInstance[ours].owner = localPlayerID;
    itemDropManager.addItemDrop(foes, -1, -1, -1, -1, 300.0f, 300.0f, 0.0f);
    itemDropManager.addItemDrop(ours, -1, -1, -1, -1, 320.0f, 300.0f, 0.0f);
    // Clean-up decides by owner: the piece of owner 11 is released for reuse, while the local
    // player's stays in use though it no longer lies on the floor.
    itemDropManager.cleanup();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(equipmentInstance[foes].inUse);
    EXPECT_TRUE(equipmentInstance[ours].inUse);
    EXPECT_EQ(itemDropManager.activeCount, 0);
}

class Chains : public CombatTest {
  protected:
    void TearDown() override {
        testing::internal::CaptureStdout();
        ropeManager.cleanup();
        testing::internal::GetCapturedStdout();
        CombatTest::TearDown();
    }
    // A post at (100, 100); the held end pulled to (x, y).
    Rope* chainTo(float x, float y) {
        Rope* r = ropeManager.addRope(8.0f, 10, true, 100.0f, 100.0f, 0.0f);
        r->setSegmentHealth(100, 100);
        r->setAnchor(x, y, 0.0f);
        r->update();
        return r;
    }
};

TEST_F(Chains, TautOnlyAtItsFullLength) {
    // The vertical rows are about half the horizontal ones because height counts double: 35.5 * 2
    // = 71 is taut and 34 * 2 = 68 is slack, just as 71 and 69 are sideways.
    struct Case {
        float dx, dy;
        bool taut;
    } cases[] = {{71.0f, 0.0f, true}, {69.0f, 0.0f, false}, {0.0f, 35.5f, true}, {0.0f, 34.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Rope* r = chainTo(100.0f + c.dx, 100.0f + c.dy);
        // Many rounds let the links settle, so the result does not depend on how the chain lay at
        // first.
        for (int i = 0; i < 400; ++i) { // the held end is put back each frame, as its holder does
            r->setAnchor(100.0f + c.dx, 100.0f + c.dy, 0.0f);
            r->update();
        }
        EXPECT_EQ(r->taut, c.taut);
        testing::internal::CaptureStdout();
        // Empties the manager so that the next row's chain is alone; r must not be used after
        // this.
        ropeManager.cleanup();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(Chains, OnlyTheMiddleLinksTakeBlowsAndTwoBitesBreakTheChain) {
    testing::internal::CaptureStdout();
    Rope* r = chainTo(150.0f, 100.0f);
    // A blow of 500 would break a link of health 100, so an unchanged chain proves that the ends
    // and the numbers outside 0 to 9 are refused.
    for (int link : {0, 1, 9, -1, 10})
        ropeManager.hitSegment(0, link, 500);
    EXPECT_EQ(ropeManager.ropes.size(), 1u);
    for (const RopeSegment& s : r->segments)
        EXPECT_EQ(s.health, 100);
    ropeManager.hitSegment(0, 8, 10); // the last link but one counts
    EXPECT_EQ(r->segments[8].health, 90);

    const int id = gladiatorManager.createOutfittedGladiator(150, 100, 5, 0);
    // The gladiator has to be tied on before the break, or there would be nobody to set free and
    // hand the loose piece to.
    gladiators[id]->attachRope(r);
    ropeManager.damageRope(r);
    EXPECT_EQ(ropeManager.ropes.size(), 1u) << "one bite of 75 leaves 25";
    ropeManager.damageRope(r);
    testing::internal::GetCapturedStdout();
    // Stops here if the chain did not split, since both entries are read next.
    ASSERT_EQ(ropeManager.ropes.size(), 2u);
    const Rope* far = ropeManager.ropes[0];
    const Rope* near = ropeManager.ropes[1];
    // Ten links split into five and five. The piece at the post keeps its held end, the other
    // hangs loose, and neither can be broken again.
    EXPECT_EQ(far->count, 5);
    EXPECT_TRUE(far->farEndHeld);
    EXPECT_EQ(near->count, 5);
    EXPECT_FALSE(near->farEndHeld);
    EXPECT_FALSE(far->breakable || near->breakable);
    Gladiator& g = *gladiators[id];
    EXPECT_TRUE(g.brokeChain);
    EXPECT_EQ(g.rope, near); // it drags the loose piece
}

} // namespace
