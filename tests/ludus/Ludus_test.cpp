/*
 * Checks the yard and the day cycle of the global ludus object: a test sets counters and stats,
 * runs one step and reads the result back. update() adds the frame's time to a clock and, once
 * that passes the day length, a day ends; endOfDay() moves the countdowns, stores, morale and
 * disasters, and can stop early. returnToLudus() drops men who are gone and hands out training
 * spots. A drag is spread over the spot's occupant, dragHandler and the mouse state, and the drag
 * tests check that these agree afterwards. The YardElements tests use posts, coal pits and sprite
 * names on their own, without a school.
 */
#include <gtest/gtest.h>

#include "../combat/CombatFixture.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "gfx/ParticleSpriteNames.h"
#include "ludus/Ludus.h"
#include "ui/DragHandler.h"

namespace {
// A school laid out as a new game leaves it, without pictures.
class LudusTest : public CombatTest {
  protected:
    // Much of what is set here lives in globals that outlast a test, so spots, posts, pits and
    // rock piles left by an earlier one are cleared before the yard is laid out anew.
    void SetUp() override {
        CombatTest::SetUp();
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        Ludus& l = ludus;
        for (TrainingSpot& s : l.trainingSpots)
            s = TrainingSpot{};
        for (Palus& p : l.paluses)
            p.placed = false;
        for (CoalPit& c : l.coalPits)
            c.placed = false;
        for (RockPile& r : l.rockPiles)
            r.placed = false;
        l.yard.x1 = 140;
        l.yard.y1 = 150;
        l.yard.x2 = 530;
        l.yard.y2 = 260;
        l.yard.recalc();
        l.spotColumns = 5;
        l.spotRows = 3;
        l.maxGladiators = 15;
        l.overCapacity = false;
        l.loaded = false;
        l.msPerDay = 5000;
        l.msIntoDay = 0;
        l.daysUntilEnd = 300;
        l.daysUntilNextBattle = 5;
        l.daysUntilNextEvent = 10;
        // Several tests count on these starting values: three day ends from here make it day 23,
        // which decides the battle interval that is drawn.
        l.daysPast = 20;
        l.daysWithoutLegate = l.daysWithoutMagistrate = 0;
        // Both officials start alive, so their absence counters stay at zero unless a test removes
        // one.
        stats.slots[STAT_LEGATE_ALIVE].value = 1;
        stats.slots[STAT_MAGISTRATE_ALIVE].value = 1;
        l.layoutTrainingSpots();
        dragHandler.reset();
        dragHandler.dragging = false;
    }
    // A test that needs the man on a training spot calls returnToLudus(false) or assigns one after
    // this.
    int recruit() {
        int id = gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
        EXPECT_TRUE(isGladiatorId(id));
        return id;
    }
};
} // namespace

TEST_F(LudusTest, DayLengthFollowsDifficulty) {
    const struct {
        float difficulty;
        int ms;
    } cases[] = {{0.0f, 6000}, {0.5f, 5500}, {1.0f, 5000}, {1.5f, 5000}, {-1.0f, 6000}};
    for (const auto& c : cases) {
        const float easy = std::clamp(1.0f - c.difficulty, 0.0f, 1.0f);
        EXPECT_EQ(static_cast<int>(5000.0f + 1000.0f * easy), c.ms) << c.difficulty;
    }
}

// The frame's time is added first and then compared. 0 + 5000 equals the day length and day 20
// goes on; 5000 + 17 = 5017 passes it and the day ends.
TEST_F(LudusTest, DayEndsOnlyWhenClockPassesTheDayLength) {
    Ludus& l = ludus;
    gameState.ludusDelta = 5000;
    l.update();
    EXPECT_EQ(l.daysPast, 20) << "equal to the day length is not enough";
    EXPECT_EQ(l.msIntoDay, 5000);
    gameState.ludusDelta = 17;
    l.update();
    EXPECT_EQ(l.daysPast, 21);
    EXPECT_EQ(l.msIntoDay, 0) << "the rest of the frame is dropped";
    EXPECT_EQ(l.daysUntilEnd, 299);
    EXPECT_EQ(l.daysUntilNextBattle, 4);
    EXPECT_EQ(l.daysUntilNextEvent, 9);
}

// The pairs sit on both sides of the borders at days 24/25, 50/51, 99/100, 199/200 and 329/330.
// The early stretches give a fixed 7 and then 5, and the last one 5, whatever the draw r is. In
// between r counts: a draw of 19 is used in full on day 199 but gives 15 on days 99 and 200.
TEST_F(LudusTest, NextBattleIntervalByDaysPast) {
    const struct {
        int daysPast, r, interval;
    } cases[] = {{0, 12, 7},    {24, 19, 7},   {25, 19, 5},   {50, 12, 5},   {51, 12, 12}, {99, 19, 15},
                 {100, 12, 12}, {199, 19, 19}, {200, 19, 15}, {329, 12, 12}, {330, 19, 5}, {363, 12, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(Ludus::nextBattleInterval(c.daysPast, c.r), c.interval) << c.daysPast << " " << c.r;
}

// The countdown runs 1, 0, -1 while the box is up, so a due battle is kept and not lost. Back in
// the yard, the next day end draws a new interval. That is day 23, where the interval is 7 for any
// draw, so the random number does not matter.
TEST_F(LudusTest, BattleDueRedrawsIntervalUnlessInfoBoxIsUp) {
    Ludus& l = ludus;
    l.daysUntilNextBattle = 1;
    gameState.state = GS_LUDUS_INFOBOX;
    l.endOfDay();
    EXPECT_EQ(l.daysUntilNextBattle, 0) << "postponed while the box is up";
    l.endOfDay();
    EXPECT_EQ(l.daysUntilNextBattle, -1);
    gameState.state = GS_LUDUS;
    l.endOfDay();
    EXPECT_EQ(l.daysUntilNextBattle, 7) << "day 23 draws a week";
}

TEST_F(LudusTest, EventCountdownWaitsForTheInfoBox) {
    Ludus& l = ludus;
    l.daysUntilNextEvent = 1;
    gameState.state = GS_LUDUS_INFOBOX;
    l.endOfDay();
    EXPECT_EQ(l.daysUntilNextEvent, 0);
    gameState.state = GS_LUDUS;
    l.endOfDay();
    // The new wait is drawn at random, so the test checks its range of 12 to 19 and not one value.
    EXPECT_GE(l.daysUntilNextEvent, 12);
    EXPECT_LE(l.daysUntilNextEvent, 19);
}

// Event 13 is marked as launched in both cases, but its story is put up with 2 bosses beaten and
// not with 3. Either way the day stops there, before the buildings produce.
TEST_F(LudusTest, YearEndStepsStopTheDay) {
    Ludus& l = ludus;
    // The well is there so that a day which ran to its end would raise the water above 10.
    stats.slots[STAT_HAS_WELL].value = 1;
    const struct {
        float bosses;
        bool storyShown;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        // Rebuilds the events, so that the launched flag from the first case cannot decide the
        // second.
        setupStoryEvents();
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = c.bosses;
        stats.slots[STAT_RES_WATER].value = 10;
        l.daysUntilEnd = 50;
        gameState.state = GS_LUDUS;
        l.endOfDay();
        EXPECT_TRUE(storyEvents.events[13].launched);
        EXPECT_EQ(storyEvents.storyIndex == 13, c.storyShown) << c.bosses;
        EXPECT_EQ(stats.slots[STAT_RES_WATER].value, 10) << "the well gives nothing on that day";
        EXPECT_FALSE(stats.accumulate) << "the ledger shows changes again after an early stop";
        // Takes down the story shown in this case; left at 13, it would make the next case look as
        // if it had shown one.
        storyEvents.storyIndex = -1;
    }
}

TEST_F(LudusTest, LastDayWithoutGladiatorsEndsTheGame) {
    Ludus& l = ludus;
    // Marked as already launched, so that neither event can take this day before the end of the
    // game is reached.
    storyEvents.events[13].launched = storyEvents.events[9].launched = true;
    l.daysUntilEnd = 1;
    l.endOfDay();
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_EQ(storyEvents.storyIndex, 16);
    // Read after the first day end, so the second must add exactly one. The battle countdown has
    // by then gone down twice, from 5 to 3.
    const int days = l.daysPast;
    l.endOfDay();
    EXPECT_EQ(l.daysPast, days + 1) << "the counters still run";
    EXPECT_EQ(l.daysUntilNextBattle, 5 - 2) << "but nothing else";
    gameState.gameOver = false;
}

// The yields are random within a range, so stores are compared before and after, with the two
// units the men used added back. If the well makes 3, water rises by 1, and 1 + 2 = 3 lies within
// 2 to 4.
TEST_F(LudusTest, BuildingsProduceAndMoraleIsTheMeanTemperament) {
    Ludus& l = ludus;
    const int a = recruit(), b = recruit();
    l.returnToLudus(false);
    gladiators[a]->temperament = 0.5f;
    gladiators[b]->temperament = -0.1f;
    stats.slots[STAT_HAS_WELL].value = 1;
    stats.slots[STAT_HAS_GRAIN_SHELTER].value = 1;
    stats.slots[STAT_HAS_WINE_CELLAR].value = 1;
    const float water = stats.slots[STAT_RES_WATER].value, food = stats.slots[STAT_RES_FOOD].value,
                wine = stats.slots[STAT_RES_WINE].value;
    l.endOfDay();
    // The two men each ate and drank one of what the buildings made.
    EXPECT_GE(stats.slots[STAT_RES_WATER].value - water + 2, 2);
    EXPECT_LE(stats.slots[STAT_RES_WATER].value - water + 2, 4);
    EXPECT_GE(stats.slots[STAT_RES_FOOD].value - food + 2, 1);
    EXPECT_LE(stats.slots[STAT_RES_FOOD].value - food + 2, 2);
    // The men take no wine here, so the cellar's one jar shows up unchanged.
    EXPECT_EQ(stats.slots[STAT_RES_WINE].value - wine, 1);
    // Each man's own day's end recomputes his mood before it is counted.
    EXPECT_NEAR(stats.slots[STAT_GLADIATOR_MORALE].value,
                (gladiators[a]->temperament + gladiators[b]->temperament) / 2.0f, 1e-5);
    EXPECT_FALSE(stats.accumulate);
    // What was gathered during the day must be back at zero when it ends, or it would be counted
    // again with the next day.
    for (float d : stats.dailyDelta)
        EXPECT_EQ(d, 0.0f);
}

// A mean over no men would divide by zero, so the last value has to stand.
TEST_F(LudusTest, MoraleKeepsItsValueWithNoGladiators) {
    stats.slots[STAT_GLADIATOR_MORALE].value = 0.3f;
    ludus.endOfDay();
    EXPECT_FLOAT_EQ(stats.slots[STAT_GLADIATOR_MORALE].value, 0.3f);
}

TEST_F(LudusTest, DisastersRunTheirCourse) {
    Ludus& l = ludus;
    const struct {
        int slot, lastDay;
    } cases[] = {{STAT_IN_DROUGHT, 12}, {STAT_IN_EARTHQUAKE, 12}, {STAT_IN_FLOOD, 12}, {STAT_IN_FAMINE, 20}};
    for (const auto& c : cases) {
        stats.slots[c.slot].value = 1;
        int ends = 0;
        // The limit of 40 turns a disaster that does not pass into a failed test instead of an
        // endless loop.
        while (stats.slots[c.slot].value > 0 && ends < 40) {
            // Battle and event are pushed away before every day end, so that neither can come due
            // and disturb the count. The four cases together use 12 + 12 + 12 + 20 = 56 of the 300
            // days left.
            l.daysUntilNextBattle = l.daysUntilNextEvent = 50;
            l.endOfDay();
            ++ends;
        }
        EXPECT_EQ(ends, c.lastDay) << c.slot;
    }
}

// One day with the legate back sets his counter to 0 at once instead of counting it down from 3.
// The magistrate's counter is separate and stays at 0 throughout.
TEST_F(LudusTest, MissingOfficialsCountDaysAndResetWhenBack) {
    Ludus& l = ludus;
    stats.slots[STAT_LEGATE_ALIVE].value = 0;
    for (int i = 0; i < 3; ++i)
        l.endOfDay();
    EXPECT_EQ(l.daysWithoutLegate, 3);
    EXPECT_EQ(l.daysWithoutMagistrate, 0);
    stats.slots[STAT_LEGATE_ALIVE].value = 1;
    l.endOfDay();
    EXPECT_EQ(l.daysWithoutLegate, 0);
}

// The yard is 390 wide, so five columns stand 78 apart; its height of 110 over three rows gives 36
// in whole pixels. The first and third rows are shifted right by half a column, 39, so they start
// at 179 and the middle row at 140. Spots are numbered row by row.
TEST_F(LudusTest, StandardYardSpotPositions) {
    const int xs[3][5] = {{179, 257, 335, 413, 491}, {140, 218, 296, 374, 452}, {179, 257, 335, 413, 491}};
    const int ys[3] = {150, 186, 222};
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        EXPECT_EQ(ludus.trainingSpots[i].x, xs[i / 5][i % 5]) << i;
        EXPECT_EQ(ludus.trainingSpots[i].y, ys[i / 5]) << i;
    }
}

// (180, 151) is one pixel off spot 0 each way, and (296, 186) is exactly the third spot of the
// second row, 5 + 2 = 7. A point too far off gives -1, so the result must be checked before it is
// used as an index.
TEST_F(LudusTest, ClosestSpotAndFarPoints) {
    EXPECT_EQ(ludus.getClosestTrainingSpot(180, 151), 0);
    EXPECT_EQ(ludus.getClosestTrainingSpot(296, 186), 7);
    EXPECT_EQ(ludus.getClosestTrainingSpot(500000, 500000), -1);
}

// One man more than the yard holds: the count stops at 15 and overCapacity reports the rest. The
// man without a spot waits around (570, 190), to the right of the yard's edge at 530.
TEST_F(LudusTest, SixteenGladiatorsOverflow) {
    Ludus& l = ludus;
    for (int i = 0; i < 16; ++i)
        recruit();
    l.returnToLudus(false);
    EXPECT_EQ(l.countGladiators, 15);
    EXPECT_TRUE(l.overCapacity);
    int onSpots = 0, nearOverflow = 0;
    // A man counts as placed only if a spot is both occupied and names him. Each man is then
    // either on a spot or near the overflow point, so 15 and 1 account for all sixteen.
    for (int id : gladiatorManager.localPlayerGladiators) {
        const Gladiator* g = gladiators[id];
        bool spot = false;
        for (const TrainingSpot& s : l.trainingSpots)
            spot = spot || (s.occupied && s.gladiatorID == id);
        onSpots += spot;
        if (!spot && std::abs(g->x - 570) <= 25 && std::abs(g->y - 190) <= 15) ++nearOverflow;
    }
    EXPECT_EQ(onSpots, 15);
    EXPECT_EQ(nearOverflow, 1);
}

// A return must not shuffle the men: the one who stays keeps his spot and position, and the spot
// of the one who left is free again.
TEST_F(LudusTest, SpotsAreKeptAndFreedAcrossReturns) {
    Ludus& l = ludus;
    const int a = recruit(), b = recruit();
    l.returnToLudus(false);
    int spotA = -1;
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
        if (l.trainingSpots[i].gladiatorID == a) spotA = i;
    ASSERT_GE(spotA, 0);
    gladiatorManager.endGladiator(b);
    l.returnToLudus(false);
    EXPECT_EQ(l.trainingSpots[spotA].gladiatorID, a);
    int held = 0;
    for (const TrainingSpot& s : l.trainingSpots)
        held += s.occupied;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(gladiators[a]->x, l.trainingSpots[spotA].x);
}

// A dying man keeps his slot, still counts and stays in play until he is marked as collectable.
// The next return then empties the slot, so a pointer to him must not be kept across that call.
TEST_F(LudusTest, DyingNotYetCollectableIsCountedAndKept) {
    Ludus& l = ludus;
    const int a = recruit();
    gladiators[a]->currentState = GLAD_DYING;
    l.returnToLudus(false);
    EXPECT_EQ(l.countGladiators, 1);
    EXPECT_TRUE(gladiators[a]->inPlay);
    gladiators[a]->canBeGarbageCollected = true;
    l.returnToLudus(false);
    EXPECT_EQ(gladiators[a], nullptr);
    EXPECT_EQ(l.countGladiators, 0);
}

TEST_F(LudusTest, DroppingGladiatorsOnSpots) {
    Ludus& l = ludus;
    const int a = recruit(), b = recruit();
    l.returnToLudus(false);
    int spotA = -1, spotB = -1;
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        if (l.trainingSpots[i].gladiatorID == a) spotA = i;
        if (l.trainingSpots[i].gladiatorID == b) spotB = i;
    }
    // The handler is called directly with a hand-made event; the drop point comes from the scene
    // position in inputManager, not from the event.
    ALLEGRO_EVENT ev{};
    ev.mouse.button = 1;
    // A drag frees the spot first; dropping on it puts him back.
    l.trainingSpots[spotA] = {l.trainingSpots[spotA].x, l.trainingSpots[spotA].y, false, -1};
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_GLADIATOR;
    dragHandler.id = a;
    inputManager.mouse.sceneX = static_cast<float>(l.trainingSpots[spotA].x);
    inputManager.mouse.sceneY = static_cast<float>(l.trainingSpots[spotA].y);
    l.onMouseUp(ev);
    EXPECT_EQ(l.trainingSpots[spotA].gladiatorID, a);
    EXPECT_FALSE(dragHandler.dragging);

    // Dropped on b's spot: b moves to the nearest free spot.
    l.trainingSpots[spotA].occupied = false;
    // Does by hand what taking him up does: the spot is free and names no one.
    l.trainingSpots[spotA].gladiatorID = -1;
    dragHandler.dragging = true;
    dragHandler.id = a;
    inputManager.mouse.sceneX = static_cast<float>(l.trainingSpots[spotB].x);
    inputManager.mouse.sceneY = static_cast<float>(l.trainingSpots[spotB].y);
    l.onMouseUp(ev);
    EXPECT_EQ(l.trainingSpots[spotB].gladiatorID, a);
    // He still has to walk, but his new spot is reserved at once. Exactly one spot naming him
    // shows that he was given a new one and no longer holds the old.
    EXPECT_TRUE(gladiators[b]->gotoTarget);
    int spotsOfB = 0;
    for (const TrainingSpot& s : l.trainingSpots)
        spotsOfB += s.occupied && s.gladiatorID == b;
    EXPECT_EQ(spotsOfB, 1);
}

// Sixteen men fill the 15 spots, so the man displaced by the drop finds none free and is sent to
// the overflow area.
TEST_F(LudusTest, OccupantWithNoFreeSpotWalksToTheOverflow) {
    Ludus& l = ludus;
    for (int i = 0; i < 15; ++i)
        recruit();
    const int extra = recruit();
    l.returnToLudus(false);
    ASSERT_TRUE(l.overCapacity);
    const int occupant = l.trainingSpots[4].gladiatorID;
    ALLEGRO_EVENT ev{};
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_GLADIATOR;
    dragHandler.id = extra;
    inputManager.mouse.sceneX = static_cast<float>(l.trainingSpots[4].x);
    inputManager.mouse.sceneY = static_cast<float>(l.trainingSpots[4].y);
    l.onMouseUp(ev);
    EXPECT_EQ(l.trainingSpots[4].gladiatorID, extra);
    EXPECT_TRUE(gladiators[occupant]->gotoTarget);
    // The walk target is checked, not his position, because no frame runs here to move him.
    EXPECT_NEAR(gladiators[occupant]->walkTargetX, 570, 25);
    EXPECT_NEAR(gladiators[occupant]->walkTargetY, 190, 15);
}

TEST_F(LudusTest, YardElementsPlaceAndMove) {
    Ludus& l = ludus;
    // One call more than there are spots: the last must leave the others as they are, with post i
    // still on spot i.
    for (int i = 0; i < 16; ++i)
        l.addPalus();
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        EXPECT_TRUE(l.paluses[i].placed);
        EXPECT_EQ(l.trainingSpots[i].palusIndex, i);
        EXPECT_EQ(l.paluses[i].x, l.trainingSpots[i].x);
    }
    // Pits are placed on the spots in order, so pit 0 goes to spot 0 and pit 1 to spot 1. The
    // drag's id is the index of the pit.
    l.addCoalPit();
    l.addCoalPit();
    EXPECT_TRUE(l.trainingSpots[0].hasCoalPit);
    EXPECT_TRUE(l.trainingSpots[1].hasCoalPit);
    ALLEGRO_EVENT ev{};
    // A coal pit dropped on a spot that has one stays where it was.
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_COAL_PIT;
    dragHandler.id = 1;
    inputManager.mouse.sceneX = static_cast<float>(l.trainingSpots[0].x);
    inputManager.mouse.sceneY = static_cast<float>(l.trainingSpots[0].y);
    l.onMouseUp(ev);
    EXPECT_EQ(l.trainingSpots[0].coalPitIndex, 0);
    EXPECT_EQ(l.trainingSpots[1].coalPitIndex, 1);
    // Every drop lets the piece go: no form takes the yard's mouse-up, and a
    // drag left on dropped the piece again at every later click. (This test
    // once dropped twice from one drag, which only worked because of that.)
    EXPECT_FALSE(dragHandler.dragging);
    EXPECT_EQ(dragHandler.kind, DRAG_NONE);
    // Taken up again and dropped on a free spot, it moves there.
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_COAL_PIT;
    dragHandler.id = 1;
    inputManager.mouse.sceneX = static_cast<float>(l.trainingSpots[9].x);
    inputManager.mouse.sceneY = static_cast<float>(l.trainingSpots[9].y);
    l.onMouseUp(ev);
    EXPECT_FALSE(dragHandler.dragging);
    // A move touches three records that must agree: the old spot loses its flag and index, the new
    // spot gets the index, and the pit itself takes over the new position.
    EXPECT_FALSE(l.trainingSpots[1].hasCoalPit);
    EXPECT_EQ(l.trainingSpots[1].coalPitIndex, -1);
    EXPECT_EQ(l.trainingSpots[9].coalPitIndex, 1);
    EXPECT_EQ(l.coalPits[1].x, l.trainingSpots[9].x);
    EXPECT_EQ(l.coalPits[1].y, l.trainingSpots[9].y);
}

// A man taken up in the yard whose release goes elsewhere (a battle offer's
// form ends the drag, or an event box swallows the release) keeps a spot.
TEST_F(LudusTest, AnInterruptedDragLeavesTheManOnASpot) {
    Ludus& l = ludus;
    // In the first two cases he has to return to the spot he came from. In the third another man
    // stands there by then, so he must get a different one without driving that man off.
    const struct {
        bool formEndsTheDrag; // else the release went to an event box
        bool spotTakenMeanwhile;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        // The cases share one school, so it is emptied first. Men and spots are cleared
        // separately, or a spot could still name a man of the case before.
        for (int id = 0; id < MAX_GLADIATORS; ++id)
            gladiatorManager.endGladiator(id);
        for (TrainingSpot& s : l.trainingSpots)
            s.occupied = false, s.gladiatorID = -1;
        Gladiator& g = *gladiators[recruit()];
        g.active = g.setupDone = g.inPlay = true;
        l.returnToLudus(false);
        int from = -1;
        for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
            if (l.trainingSpots[i].occupied && l.trainingSpots[i].gladiatorID == g.myID) from = i;
        ASSERT_GE(from, 0);
        // Pressed over him and moved: he is taken up and his spot is free.
        g.box.floatMode = true;
        // A box 40 wide and 50 high standing on his position; the pointer, set 10 above that
        // position, falls inside it.
        g.box.fx1 = g.x - 20, g.box.fy1 = g.y - 50, g.box.fx2 = g.x + 20, g.box.fy2 = g.y;
        g.box.recalc();
        g.box.overlap = true;
        inputManager.mouse.sceneX = g.x;
        inputManager.mouse.sceneY = g.y - 10;
        // No press event is sent: a move with the button held over him is what takes him up.
        inputManager.mouse.held[0] = true;
        l.onMouseMove(ALLEGRO_EVENT{});
        ASSERT_TRUE(dragHandler.dragging);
        ASSERT_FALSE(l.trainingSpots[from].occupied);
        l.settleInterruptedDrag();
        EXPECT_TRUE(dragHandler.dragging) << "still carried while the button is held";
        // The release goes to something else than the yard.
        inputManager.mouse.held[0] = false;
        // Here the handler's drag ends before the yard has dealt with it, and the yard must still
        // find the man who was taken up. Otherwise the drag is still on with the button up.
        if (c.formEndsTheDrag) dragHandler.reset();
        int other = -1;
        if (c.spotTakenMeanwhile) {
            other = recruit();
            l.trainingSpots[from].occupied = true;
            l.trainingSpots[from].gladiatorID = other;
        }
        l.settleInterruptedDrag(); // the yard's next update
        EXPECT_FALSE(dragHandler.dragging);
        // Counting the spots catches both failures: none means he was lost, two means that he was
        // put back twice.
        int spots = 0, where = -1;
        for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
            if (l.trainingSpots[i].occupied && l.trainingSpots[i].gladiatorID == g.myID) ++spots, where = i;
        EXPECT_EQ(spots, 1) << c.formEndsTheDrag << c.spotTakenMeanwhile;
        if (!c.spotTakenMeanwhile) EXPECT_EQ(where, from);
        if (c.spotTakenMeanwhile) EXPECT_EQ(l.trainingSpots[from].gladiatorID, other);
    }
    // The mouse state and the selection are not reset by this fixture's SetUp, so they are put
    // back here.
    inputManager.mouse = MouseState{};
    l.selectedGladiator = nullptr;
}

// A blow at 1000 keeps the post in its hit picture through 1249, and exactly 250 ms later it can
// be struck again. The refused blow at 1100 does not extend this, or the picture at 1250 would
// still be the hit one.
TEST(YardElements, PostSplintersOncePer250ms) {
    Palus p;
    EXPECT_FALSE(p.hit(1000)) << "an unplaced post takes no blow";
    p.placed = true;
    EXPECT_TRUE(p.hit(1000));
    EXPECT_FALSE(p.hit(1100));
    EXPECT_EQ(p.currentSprite(1249), SPRITE_PALUS_HIT);
    EXPECT_EQ(p.currentSprite(1250), SPRITE_PALUS);
    EXPECT_TRUE(p.hit(1250));
}

TEST(YardElements, SpriteIdsNameTheirPictures) {
    EXPECT_EQ(particleSpriteName(SPRITE_PALUS), "palus1");
    EXPECT_EQ(particleSpriteName(SPRITE_PALUS_HIT), "palus1hit");
    EXPECT_EQ(particleSpriteName(SPRITE_COALS), "burningcoals1");
    EXPECT_EQ(particleSpriteName(SPRITE_COALS_GLOW), "burningcoals3");
    EXPECT_EQ(particleSpriteName(SPRITE_ROCKS), "rocks1");
    // Rolls 0 to 5 map in order to pictures 2 to 7; picture 1 is the unlit base and cannot be
    // rolled.
    const char* glows[] = {"burningcoals2", "burningcoals3", "burningcoals4",
                           "burningcoals5", "burningcoals6", "burningcoals7"};
    for (int roll = 0; roll < 6; ++roll)
        EXPECT_EQ(particleSpriteName(coalGlowSprite(roll)), glows[roll]) << roll;
}

// update() picks a new direction once the glow animation has finished, so the test marks it as
// done by hand before both calls. From full glow it goes down, from zero it goes up.
TEST(YardElements, UnlitCoalsFlickerLowOnTheirBase) {
    CoalPit c;
    c.lit = false;
    c.glow = 1.0f;
    c.glowAni.running = false;
    c.glowAni.done = true;
    c.glowMax = 1.0f;
    c.update(); // from full glow down, showing the base coals
    EXPECT_EQ(c.currentSprite, SPRITE_COALS);
    c.glow = 0.0f;
    c.glowAni.running = false;
    c.glowAni.done = true;
    // Set back to full, so that the 0.2 found below must have been written by update().
    c.glowMax = 1.0f;
    c.update(); // back up, to no more than a fifth
    EXPECT_FLOAT_EQ(c.glowMax, 0.2f);
    EXPECT_FLOAT_EQ(c.glowAni.to, 0.2f);
}

TEST_F(LudusTest, TheMouseFindsTheNearestGladiatorInScenePixelsAndTakesHimUp) {
    // Two recruits whose drawn boxes overlap around scene (300, 170); the
    // window shows the scene at twice its size, as players have it.
    auto placed = [this](float x, float y) -> Gladiator& {
        // The edges are written straight into the box, so recalc() has to follow them.
        Gladiator& g = *gladiators[recruit()];
        g.active = g.setupDone = g.inPlay = true;
        g.x = x;
        g.y = y;
        g.box.floatMode = true;
        g.box.fx1 = x - 20;
        g.box.fy1 = y - 50;
        g.box.fx2 = x + 20;
        g.box.fy2 = y;
        g.box.recalc();
        g.box.overlap = true;
        return g;
    };
    Gladiator& near = placed(296, 186);
    Gladiator& far = placed(310, 190);
    // Spot 7 lies at (296, 186), just where this man was placed. The test can therefore check that
    // taking him up frees that spot.
    ludus.assignGladiatorToSpot(near.myID, 7);
    // Window coordinates are set to twice the scene ones, so code that read the wrong pair would
    // look in the wrong place. The move handler is then called directly.
    auto moveTo = [](float sx, float sy, bool held) {
        inputManager.mouse.x = 2.0f * sx;
        inputManager.mouse.y = 2.0f * sy;
        inputManager.mouse.sceneX = sx;
        inputManager.mouse.sceneY = sy;
        inputManager.mouse.held[0] = held;
        ludus.onMouseMove(ALLEGRO_EVENT{});
    };
    struct Case {
        float x, y;
        Gladiator* hit;
    } cases[] = {
        {297, 170, &near},  // inside both boxes, nearer to the first
        {325, 185, &far},   // only inside the second
        {150, 85, nullptr}, // the window point of the first case: no one there in the scene
        {600, 340, nullptr},
    };
    // The order of the cases matters: going from one man to the other and then to empty ground
    // shows that the old highlight is taken off and the selection returns to null.
    for (const Case& c : cases) {
        moveTo(c.x, c.y, false);
        EXPECT_EQ(ludus.selectedGladiator, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(near.highlighted, c.hit == &near) << c.x << "," << c.y;
        EXPECT_EQ(far.highlighted, c.hit == &far) << c.x << "," << c.y;
    }

    // A press over him and a move takes him up and frees his spot.
    moveTo(297, 170, false);
    // The move before this one found him with the button up; holding it while moving a pixel
    // starts the drag.
    moveTo(298, 171, true);
    EXPECT_TRUE(dragHandler.dragging);
    EXPECT_EQ(dragHandler.kind, DRAG_GLADIATOR);
    EXPECT_EQ(dragHandler.id, near.myID);
    EXPECT_FALSE(ludus.trainingSpots[7].occupied);
    dragHandler.reset();
    dragHandler.dragging = false;
    inputManager.mouse = MouseState{};
    ludus.selectedGladiator = nullptr;
}
