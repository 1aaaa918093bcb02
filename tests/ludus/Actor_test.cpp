/*
 * Exercises the people of the school and the city: how they are created, hired, fed, angered,
 * dismissed and clicked. The fixture lays out a small school with known places, stocks and clock
 * values, creates the actor table from it and destroys it again after the test. Tests then drive
 * the actors directly or through the ludus, and read the result back from shared globals such as
 * the stats slots, the actor spots, the info box and the game state. Because those globals outlive
 * a test, the values a case depends on are written before the call under test. The temperament and
 * bubble tests need no school and build bare actors instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../combat/CombatFixture.h"
#include "../support/FakeClock.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ui/UI.h"

namespace {

// Actors of a new game, with the school's places laid out and a full larder.
class ActorTest : public CombatTest {
  protected:
    // Places are laid out before createActors because actors take their coordinates from them: the
    // Doctore is expected at x 70, which is row 32 of the table below. Story events are set up
    // after the new game's stats and before the actors.
    void SetUp() override {
        CombatTest::SetUp();
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        gameState.gameTime = 100000;
        ui.infoBox.visible = ui.infoBox.fadingIn = ui.infoBox.fadingOut = false;
        gameState.difficulty = 0.5f;
        // Day counts turn into game time through this value. A grumble due in 23 days from time
        // 100000 falls at 100000 + 23 * 5000 = 215000.
        ludus.msPerDay = 5000;
        ludus.daysPast = 0;
        // Three hires fill the school. The spot tests count on this, expecting findFreeActorSpot
        // to give -1 after the third.
        ludus.usableActorSpots = 3;
        ludus.hoveredActor = nullptr;
        // Resetting the spots first drops the occupancy an earlier test may have left, since ludus
        // is shared by the whole program.
        for (ActorSpot& s : ludus.actorSpots)
            s = ActorSpot{};
        // Rows are spot index, x, y. Rows 0 to 2 are the employee spots handed out to hires; the
        // higher indices are places belonging to particular actors.
        const int fixed[][3] = {{0, 296, 112},  {1, 166, 111},  {2, 413, 114},  {26, 320, 320},
                                {27, 220, 320}, {28, 420, 320}, {30, 510, 310}, {31, 90, 310},
                                {32, 70, 162},  {48, 150, 310}};
        for (const auto& f : fixed) {
            ludus.actorSpots[f[0]].x = f[1];
            ludus.actorSpots[f[0]].y = f[2];
        }
        createActors();
    }
    // Actors go before the base fixture is torn down, the reverse of the order in SetUp. The state
    // returns to the main menu so that later tests do not start inside the ludus.
    void TearDown() override {
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        gameState.gameOver = false;
        CombatTest::TearDown();
    }
    // Writes the slot itself, without going through stats.set.
    static void setStock(int slot, float v) { stats.slots[slot].value = v; }
    // Counts living entries of the gladiator table for one owner. The null test comes first
    // because the table has empty entries, and the conditional applies to the whole chain of
    // tests, so a failed test adds 0.
    static int countOwned(int owner) {
        int n = 0;
        for (Gladiator* g : gladiators)
            n += g && g->active && g->owner == owner ? 1 : 0;
        return n;
    }
};

// Remembers the delta its temperament was last recomputed with.
class RecordingActor : public Actor {
  public:
    // Records the arguments before handing them on, so a test sees what changeTemperament passed
    // while the normal recalculation still takes place.
    void recalcTemperament(float delta, bool playSound) override {
        lastDelta = delta;
        lastSound = playSound;
        Actor::recalcTemperament(delta, playSound);
    }
    float lastDelta = 0.0f;
    bool lastSound = false;
};

} // namespace

// The id doubles as the index into the table, so lookups such as actors[ACTOR_CITY] rely on the
// check that actors[id]->id equals id.
TEST_F(ActorTest, TheTableHoldsEveryActorByIdAndLeavesTheGapsEmpty) {
    for (int id = 0; id < MAX_ACTORS; ++id) {
        const bool gap = id == 0 || id == 4 || id == 24;
        // Compares two booleans, so it fails both for a missing actor and for one in a gap. It has
        // to be an ASSERT, because the lines below dereference the entry.
        ASSERT_EQ(actors[id] == nullptr, gap) << id;
        if (gap) continue;
        EXPECT_EQ(actors[id]->id, id);
        EXPECT_TRUE(actors[id]->visible) << id;
        EXPECT_FALSE(actors[id]->name.empty()) << id;
    }
    // A new game starts with the player and the city at work, no one else.
    for (int id = 1; id < MAX_ACTORS; ++id)
        if (actors[id]) EXPECT_EQ(actors[id]->present, id == ACTOR_PLAYER || id == ACTOR_CITY) << id;
    // The label sits a fixed height above the actor's place: 90 for the player and the legate, who
    // stand at y 320, and 40 for the city at y 310.
    EXPECT_EQ(actors[ACTOR_PLAYER]->labelY, 320 - 90);
    EXPECT_EQ(actors[ACTOR_LEGATE]->labelY, 320 - 90);
    EXPECT_EQ(actors[ACTOR_CITY]->labelY, 310 - 40);
    EXPECT_EQ(actors[ACTOR_DOCTORE]->x, 70.0f);
    // An employee without a place of his own waits left of the scene until a hire gives him a
    // spot.
    EXPECT_EQ(actors[ACTOR_MEDICUS]->x, -100.0f);

    const struct {
        int id;
        float food, water, price;
        bool hireable;
    } table[] = {{ACTOR_PLAYER, 1, 1, 1, false},     {ACTOR_LEGATE, 0, 0, 1, false},
                 {ACTOR_DOCTORE, 2, 2, 25, true},    {ACTOR_AGENT, 1, 1, 13, true},
                 {ACTOR_MEDICUS, 1, 1, 34, true},    {ACTOR_ARCHITECT, 2, 1, 65, true},
                 {ACTOR_FABER, 1, 1, 75, true},      {ACTOR_EDUCATOR, 1, 2, 30, true},
                 {ACTOR_EMPTOR, 2, 1, 45, true},     {ACTOR_HARUSPEX, 1, 1, 72, true},
                 {ACTOR_AGRICULTOR, 0, 1, 25, true}, {ACTOR_VINTNER, 1, 1, 100, true},
                 {ACTOR_SACERDOS, 1, 1, 100, true},  {ACTOR_BARD, 1, 1, 13, true},
                 {ACTOR_FIGULUS, 0, 0, 1, false},    {ACTOR_DECK, 0, 0, 1, false}};
    for (const auto& t : table) {
        const Actor& a = *actors[t.id];
        EXPECT_EQ(a.upkeepFood, t.food) << t.id;
        EXPECT_EQ(a.upkeepWater, t.water) << t.id;
        EXPECT_EQ(a.upkeepWine + a.upkeepCoin, 0.0f) << t.id;
        EXPECT_EQ(a.hirePrice, t.price) << t.id;
        EXPECT_EQ(a.hireable, t.hireable) << t.id;
    }
    EXPECT_EQ(actors[ACTOR_PLAYER]->patience, 5);
    // Employee patience varies within a range, so bounds are checked here. Tests that count days
    // overwrite it with a fixed number first.
    EXPECT_GE(actors[ACTOR_DOCTORE]->patience, 15);
    EXPECT_LE(actors[ACTOR_DOCTORE]->patience, 21);
    EXPECT_GE(actors[ACTOR_AGENT]->patience, 5);
    EXPECT_LE(actors[ACTOR_AGENT]->patience, 11);

    // TearDown calls deleteActors a second time, so it must cope with a table that is already
    // empty. That is why the entries have to be null afterwards and not merely freed.
    deleteActors();
    for (Actor* a : actors)
        EXPECT_EQ(a, nullptr);
}

// setTemperament fills the history with 15 copies of the value, so a single change is mixed with
// 14 older ones. The newest entry carries an eighth of the weight, as with weights 1 to 15 that
// sum to 120: 0.5 * 7/8 - 1 * 1/8 = 0.3125.
TEST(ActorTemperament, WeightedMeanOfTheNewestChanges) {
    Actor a;
    a.setTemperament(0.5f);
    EXPECT_EQ(a.temperament, 0.5f);
    EXPECT_EQ(a.temperamentHistory.size(), 15u);
    a.changeTemperament(-1.0f, false);
    EXPECT_NEAR(a.temperament, 0.3125f, 1e-5f);

    // Out-of-range values are stored clamped; an old history keeps its result once trimmed.
    a.setTemperament(7.0f);
    EXPECT_EQ(a.temperament, 1.0f);
    for (int i = 0; i < 200; ++i)
        a.changeTemperament(i % 2 ? 0.25f : -0.75f, false);
    // The same sequence without trimming: 15 ones, since 7 was clamped to 1, followed by the 200
    // changes. Equal results show that trimming drops only entries that no longer count.
    std::vector<float> full(15, 1.0f);
    for (int i = 0; i < 200; ++i)
        full.push_back(i % 2 ? 0.25f : -0.75f);
    EXPECT_FLOAT_EQ(a.temperament, weightedTemperament(full));
    // 215 values went in, so a size below 100 proves that the history was cut along the way.
    EXPECT_LT(a.temperamentHistory.size(), 100u);

    EXPECT_EQ(weightedTemperament({}), 0.0f) << "an empty history has no mood, not a division by zero";
    // This actor had no setTemperament call, so the recalculation runs on whatever a new actor
    // holds and must still give a number.
    Actor fresh;
    fresh.recalcTemperament(0, false);
    EXPECT_FALSE(std::isnan(fresh.temperament));
}

// The history keeps 3 as 1, while recalcTemperament receives the full 3. An override therefore
// sees the size of the change as requested, not as stored.
TEST(ActorTemperament, ChangesAreClampedInTheHistoryButPassedWhole) {
    RecordingActor a;
    a.setTemperament(0.0f);
    a.changeTemperament(3.0f, true);
    EXPECT_EQ(a.temperamentHistory.back(), 1.0f);
    EXPECT_EQ(a.lastDelta, 3.0f);
    EXPECT_TRUE(a.lastSound);
    EXPECT_TRUE(a.bubbleShown) << "a change shows the bubble";
}

// Two clocks are at work. The hold is measured in gameState.gameTime, while the fades follow the
// fake clock, so the test moves them separately to show which one drives each step.
TEST(ActorBubble, FadesInHoldsFadesOutAndIsOnlyExtendedWhileUp) {
    FakeClock clock;
    Actor a;
    a.setup(ACTOR_AGENT, 0, 0);
    a.present = a.active = true;
    gameState.gameTime = 1000;
    a.showTemperament();
    EXPECT_TRUE(a.bubbleShown && a.bubbleFadingIn);
    // Shown at 1000, the bubble holds for 5000 ms of game time.
    EXPECT_EQ(a.bubbleHideAt, 6000u);

    // 600 ms are enough to complete the fade in. Game time stands still, so the hold is not
    // affected.
    clock.advance(600);
    a.hideTemperament();
    EXPECT_FALSE(a.bubbleFadingIn);
    EXPECT_FLOAT_EQ(a.bubbleAlpha, 1.0f);

    // One past the hide time of 6000, which starts the fade out.
    gameState.gameTime = 6001;
    a.hideTemperament();
    EXPECT_TRUE(a.bubbleFadingOut);

    // Shown again while fading out: only the hold moves, the fade goes on.
    clock.advance(200);
    gameState.gameTime = 6200;
    a.showTemperament();
    EXPECT_TRUE(a.bubbleFadingOut);
    EXPECT_EQ(a.bubbleHideAt, 11200u);

    // With the earlier 200 this makes 600 ms of fading, so the bubble goes even though the hide
    // time was moved to 11200 and game time is only 6200.
    clock.advance(400);
    a.hideTemperament();
    EXPECT_FALSE(a.bubbleShown);
    EXPECT_FALSE(a.bubbleFadingOut);
    EXPECT_FLOAT_EQ(a.bubbleAlpha, 0.0f);
    // This test has no fixture to restore the shared game time.
    gameState.gameTime = 0;
}

// The Doctore needs 2 water a day. With 3 he pays and leaves 1, and with exactly 2 he still pays;
// both reset the count of dry days. With 1 nothing is taken, not even in part, and the count goes
// from 4 to 5.
TEST_F(ActorTest, UpkeepPaysOrCountsTheShortage) {
    const struct {
        float water;
        int daysBefore;
        float waterAfter;
        int daysAfter;
    } cases[] = {{3, 4, 1, 0}, {2, 4, 0, 0}, {1, 4, 1, 5}, {0, 0, 0, 1}};
    Actor& doctore = *actors[ACTOR_DOCTORE];
    ludus.activateActor(ACTOR_DOCTORE);
    for (const auto& c : cases) {
        setStock(STAT_RES_WATER, c.water);
        // Food is refilled for each case so that it is paid, 100 - 2 = 98, and shows that a
        // shortage of one resource does not stop payment of the other.
        setStock(STAT_RES_FOOD, 100);
        doctore.daysWithoutWater = c.daysBefore;
        doctore.dailyUpkeep();
        EXPECT_EQ(stats.slots[STAT_RES_WATER].value, c.waterAfter) << c.water;
        EXPECT_EQ(doctore.daysWithoutWater, c.daysAfter) << c.water;
        EXPECT_EQ(stats.slots[STAT_RES_FOOD].value, 98.0f);
        EXPECT_TRUE(doctore.present);
    }

    // Actors with no upkeep never complain.
    setStock(STAT_RES_WATER, 0);
    setStock(STAT_RES_FOOD, 0);
    // Thirty days on empty stores is longer than the longest patience checked above, 21, so a
    // miscounted shortage would show up as a dismissal.
    for (int id : {ACTOR_LEGATE, ACTOR_CITY, ACTOR_FIGULUS}) {
        actors[id]->activate();
        for (int day = 0; day < 30; ++day)
            actors[id]->dailyUpkeep();
        EXPECT_TRUE(actors[id]->present) << id;
        EXPECT_EQ(actors[id]->daysWithoutWater + actors[id]->daysWithoutFood, 0) << id;
    }
}

// An employee leaves on the first day his count exceeds his patience, not when it equals it: with
// patience 15 he is still there on day 15 and gone on day 16.
TEST_F(ActorTest, AnEmployeeLeavesOnceHisPatienceRunsOut) {
    ludus.activateActor(ACTOR_DOCTORE);
    ludus.activateActor(ACTOR_MEDICUS);
    Actor& doctore = *actors[ACTOR_DOCTORE];
    Actor& medicus = *actors[ACTOR_MEDICUS];
    doctore.patience = 15;
    medicus.patience = 5;
    // The Medicus holds spot 0, since the Doctore has his own place. Its release is checked at the
    // end.
    EXPECT_TRUE(ludus.actorSpots[0].occupied);
    setStock(STAT_RES_FOOD, 0);
    // Water lasts for the whole run, so hunger is the one shortage that counts.
    setStock(STAT_RES_WATER, 1000);
    for (int day = 1; day <= 16; ++day) {
        doctore.dailyUpkeep();
        // The Medicus is gone from day 6, and upkeep is for people at work.
        if (medicus.present) medicus.dailyUpkeep();
        EXPECT_EQ(doctore.present, day < 16) << day;
        EXPECT_EQ(medicus.present, day < 6) << day;
    }
    EXPECT_FALSE(ludus.actorSpots[0].occupied) << "the employee's spot is freed";
}

// Both counts reach 6 on the same day against a patience of 5, so the text shown tells which
// shortage is tested first.
TEST_F(ActorTest, ThePlayerDiesOfThirstBeforeHunger) {
    Actor& player = *actors[ACTOR_PLAYER];
    setStock(STAT_RES_FOOD, 0);
    setStock(STAT_RES_WATER, 0);
    for (int day = 1; day <= 5; ++day) {
        player.dailyUpkeep();
        EXPECT_FALSE(gameState.gameOver) << day;
    }
    player.dailyUpkeep();
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_EQ(gameState.state, GS_LUDUS_INFOBOX);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the text is left open.
    EXPECT_EQ(ui.infoBox.text.rfind("After 6 days without water, you died", 0), 0u) << ui.infoBox.text;
    EXPECT_TRUE(player.present) << "the player is not dismissed like staff";
}

// Four water last four days, so on day 6 the thirst count is 2, within the patience of 5, while
// the hunger count is 6.
TEST_F(ActorTest, ThePlayerWithWaterButNoFoodDiesOfHunger) {
    Actor& player = *actors[ACTOR_PLAYER];
    setStock(STAT_RES_FOOD, 0);
    setStock(STAT_RES_WATER, 4);
    for (int day = 1; day <= 6; ++day)
        player.dailyUpkeep();
    EXPECT_EQ(player.daysWithoutWater, 2) << "paid four days, then two short";
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_EQ(ui.infoBox.text.rfind("After 6 days without food, you died", 0), 0u) << ui.infoBox.text;
}

// Spots are given out from the lowest free index, so the Bard gets spot 0 at 296, 112 and his
// label moves with him to 112 - 40.
TEST_F(ActorTest, EmployeesTakeTheFreeSpotsAndTheDoctoreHisOwn) {
    EXPECT_EQ(ludus.activateActor(ACTOR_BARD), ACTOR_BARD);
    EXPECT_EQ(actors[ACTOR_BARD]->x, 296.0f);
    EXPECT_EQ(actors[ACTOR_BARD]->labelY, 112 - 40);
    ludus.activateActor(ACTOR_DOCTORE);
    EXPECT_EQ(actors[ACTOR_DOCTORE]->x, 70.0f);
    EXPECT_EQ(ludus.findFreeActorSpot(), 1) << "the Doctore takes none of the employee spots";
    ludus.activateActor(ACTOR_FABER);
    ludus.activateActor(ACTOR_EMPTOR);
    EXPECT_EQ(ludus.findFreeActorSpot(), -1);
    ludus.activateActor(ACTOR_VINTNER);
    EXPECT_FALSE(actors[ACTOR_VINTNER]->present) << "no spot, no hire";

    // Faber was the second to take a shared spot, so his leaving frees index 1 while 0 and 2 stay
    // taken.
    ludus.deactivateActor(ACTOR_FABER);
    EXPECT_FALSE(actors[ACTOR_FABER]->present);
    EXPECT_EQ(ludus.findFreeActorSpot(), 1);

    // Ids outside the table change nothing.
    for (int bad : {-1, 24, 25, 1000}) {
        // The id comes back unchanged whether or not anyone was hired, so the return value does
        // not signal success; check present instead. Of these ids, 24 is an empty entry of the
        // table.
        EXPECT_EQ(ludus.activateActor(bad), bad);
        ludus.deactivateActor(bad);
    }
    EXPECT_EQ(presentActor(-1), nullptr);
    EXPECT_EQ(presentActor(MAX_ACTORS), nullptr);
    EXPECT_EQ(presentActor(ACTOR_BARD), actors[ACTOR_BARD]);
}

// An official's favour slot must follow his temperament after each change, because other code
// reads the slot. The time of the last sound moves only when a sound was asked for and more than
// 1500 ms have passed.
TEST_F(ActorTest, OfficialsPublishTheirFavourAndSpaceTheirSounds) {
    auto& legate = *static_cast<ActorLegate*>(actors[ACTOR_LEGATE]);
    legate.activate();
    EXPECT_EQ(stats.slots[STAT_LEGATE_FAVOUR].value, 0.0f);
    EXPECT_EQ(stats.slots[STAT_LEGATE_ALIVE].value, 1.0f);
    EXPECT_EQ(legate.name.rfind("Legate ", 0), 0u);

    gameState.gameTime = 200000;
    legate.changeTemperament(1.0f, true);
    EXPECT_EQ(stats.slots[STAT_LEGATE_FAVOUR].value, legate.temperament);
    EXPECT_GT(legate.temperament, 0.0f);
    EXPECT_EQ(legate.lastFavourSoundAt, 200000u);

    gameState.gameTime = 201000;
    legate.changeTemperament(-0.5f, true);
    EXPECT_EQ(stats.slots[STAT_LEGATE_FAVOUR].value, legate.temperament);
    EXPECT_EQ(legate.lastFavourSoundAt, 200000u) << "within 1500 ms no sound";

    // 1501 ms after the last sound the gap is long enough, so the silent flag alone keeps the time
    // unchanged.
    gameState.gameTime = 201501;
    legate.changeTemperament(0.0f, false);
    EXPECT_EQ(legate.lastFavourSoundAt, 200000u) << "a silent change plays nothing";
    gameState.gameTime = 201502;
    legate.changeTemperament(0.0f, true);
    EXPECT_EQ(legate.lastFavourSoundAt, 201502u) << "a zero change still counts as the last sound";

    auto& magistrate = *static_cast<ActorMagistrate*>(actors[ACTOR_MAGISTRATE]);
    magistrate.activate();
    magistrate.changeTemperament(-1.0f, false);
    EXPECT_EQ(stats.slots[STAT_MAGISTRATE_FAVOUR].value, magistrate.temperament);
    EXPECT_LT(magistrate.temperament, 0.0f);
}

// Both officials lose their alive flag, but the patronage slots differ: the legate's 5 becomes -1,
// while the magistrate's 6 stays.
TEST_F(ActorTest, KillingAnOfficialClearsOnlyTheLegatesPatronage) {
    stats.set(5.0f, STAT_LEGATE_PATRONAGE);
    stats.set(6.0f, STAT_MAGISTRATE_PATRONAGE);
    for (int id : {ACTOR_LEGATE, ACTOR_MAGISTRATE}) {
        actors[id]->activate();
        actors[id]->deactivate();
        EXPECT_FALSE(actors[id]->present);
    }
    EXPECT_EQ(stats.slots[STAT_LEGATE_ALIVE].value, 0.0f);
    EXPECT_EQ(stats.slots[STAT_MAGISTRATE_ALIVE].value, 0.0f);
    EXPECT_EQ(stats.slots[STAT_LEGATE_PATRONAGE].value, -1.0f);
    EXPECT_EQ(stats.slots[STAT_MAGISTRATE_PATRONAGE].value, 6.0f);

    // A new appointment starts from no opinion.
    actors[ACTOR_LEGATE]->changeTemperament(1.0f, false);
    // The opinion was raised just before, so a temperament of 0 here proves that activate resets
    // it.
    actors[ACTOR_LEGATE]->activate();
    EXPECT_EQ(actors[ACTOR_LEGATE]->temperament, 0.0f);
    EXPECT_EQ(actors[ACTOR_LEGATE]->patronGladiator, -1);
}

TEST_F(ActorTest, FavourErodesOnlyFromMiddleDifficulty) {
    const struct {
        float difficulty;
        int days; // -1: never
    } cases[] = {{0.0f, -1}, {0.49f, -1}, {0.5f, 23}, {0.75f, 15}, {1.0f, 7}};
    for (const auto& c : cases) {
        userState.difficulty = c.difficulty;
        auto& legate = *static_cast<ActorLegate*>(actors[ACTOR_LEGATE]);
        // Appointing him again must clear both favour and the next grumble time. Otherwise the
        // 215000 left by the 0.5 case would keep the 0.75 case, starting at 100000, from
        // grumbling.
        legate.activate();
        gameState.gameTime = 100000;
        legate.dailyUpkeep();
        if (c.days < 0) {
            EXPECT_EQ(legate.temperament, 0.0f) << c.difficulty;
            continue;
        }
        EXPECT_LT(legate.temperament, 0.0f) << c.difficulty;
        EXPECT_EQ(legate.nextGrumbleAt, 100000u + static_cast<unsigned>(c.days) * 5000u) << c.difficulty;
        const float after = legate.temperament;
        // Exactly at the due time nothing happens yet; the time must have been passed.
        gameState.gameTime = static_cast<std::uint32_t>(legate.nextGrumbleAt);
        legate.dailyUpkeep();
        EXPECT_EQ(legate.temperament, after) << "not before its day has passed";
    }
}

// Owner 0 marks the legate's slaves and owner 1 the magistrate's. The legate's offer made on day 0
// stands until day 3, while the magistrate still has exactly one after two days running.
TEST_F(ActorTest, LegateOffersAreRenewedEveryThirdDay) {
    auto& legate = *static_cast<ActorLegate*>(actors[ACTOR_LEGATE]);
    legate.activate();
    legate.onPeriod(0);
    const int first = countOwned(0);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 7);
    std::vector<int> ids;
    for (Gladiator* g : gladiators)
        if (g && g->active && g->owner == 0) {
            ids.push_back(g->myID);
            EXPECT_EQ(g->fightingStyle, STYLE_THRAEX) << "before day 30 only Thraex";
            EXPECT_GE(g->battlesWon, 3);
            EXPECT_LE(g->battlesWon, 6);
            // Offered fighters come wounded, at 40 to 80 percent of full health. The 0.01 absorbs
            // float rounding.
            EXPECT_LE(g->HP, g->maxHP * 0.8f + 0.01f);
            EXPECT_GE(g->HP, g->maxHP * 0.4f - 0.01f);
        }
    legate.onPeriod(2);
    EXPECT_EQ(countOwned(0), first) << "day 2 keeps the offer";
    // An equal count could also come from a new batch, so the same ids are looked up again.
    for (int id : ids)
        EXPECT_TRUE(gladiators[id] && gladiators[id]->active && gladiators[id]->owner == 0);
    legate.onPeriod(3);
    EXPECT_EQ(legate.nextPeriodDay, 6);

    auto& magistrate = *static_cast<ActorMagistrate*>(actors[ACTOR_MAGISTRATE]);
    magistrate.activate();
    magistrate.onPeriod(0);
    magistrate.onPeriod(1);
    EXPECT_EQ(countOwned(1), 1);
    for (Gladiator* g : gladiators)
        if (g && g->active && g->owner == 1) {
            EXPECT_EQ(g->HP, g->maxHP);
        }
}

// The next period day is the day handled plus one, so a second call on day 4 leaves it at 5.
TEST_F(ActorTest, TheCityRenewsItsHireListOncePerDay) {
    auto& city = *static_cast<ActorCity*>(actors[ACTOR_CITY]);
    city.onPeriod(4);
    EXPECT_EQ(city.nextPeriodDay, 5);
    city.onPeriod(4);
    EXPECT_EQ(city.nextPeriodDay, 5);
    city.onPeriod(5);
    EXPECT_EQ(city.nextPeriodDay, 6);
}

namespace {
// Counts openings in place of showing a form, so a click can be observed without building any
// screen.
class OpeningActor : public Actor {
  public:
    void openForm() override { ++opened; }
    int opened = 0;
};
} // namespace

// The replacement goes into the actor table, so the old entry is deleted first and the new one is
// freed by deleteActors in TearDown.
TEST_F(ActorTest, AHoveredActorIsClickedBeforeGladiators) {
    auto* icon = new OpeningActor();
    icon->setup(ACTOR_MAP, 90, 310);
    delete actors[ACTOR_MAP];
    actors[ACTOR_MAP] = icon;
    icon->activate();
    // The box is filled in by hand, as nothing is drawn here. recalc must follow the corners, and
    // the valid flag tells the hover test that the box may be used.
    icon->hoverBox.x1 = 80;
    icon->hoverBox.y1 = 270;
    icon->hoverBox.x2 = 100;
    icon->hoverBox.y2 = 310;
    icon->hoverBox.recalc();
    icon->hoverBoxValid = true;
    // The event carries just the button; the pointer position is read from inputManager, which the
    // loop sets.
    ALLEGRO_EVENT ev{};
    ev.mouse.button = 1;
    const struct {
        float x, y;
        bool hovered;
    } cases[] = {{90, 290, true}, {120, 290, false}, {79, 290, false}};
    for (const auto& c : cases) {
        inputManager.mouse.sceneX = c.x;
        inputManager.mouse.sceneY = c.y;
        inputManager.mouse.held[0] = false;
        ludus.onMouseMove(ev);
        EXPECT_EQ(icon->hovered, c.hovered) << c.x;
        EXPECT_EQ(ludus.hoveredActor == icon, c.hovered) << c.x;
        // The counter runs on over the cases, so each click is compared with the value before it.
        // The point at 79 lies one pixel left of the box, which starts at 80.
        const int before = icon->opened;
        ludus.onMouseUp(ev);
        EXPECT_EQ(icon->opened, before + (c.hovered ? 1 : 0)) << c.x;
        // The screen he opens covers him: no label of his is left for the yard
        // when it closes, until the pointer finds him again.
        EXPECT_EQ(ludus.hoveredActor, nullptr) << c.x;
        EXPECT_FALSE(icon->hovered) << c.x;
    }
    // An actor not at work is never hovered.
    icon->deactivate();
    inputManager.mouse.sceneX = 90;
    ludus.onMouseMove(ev);
    EXPECT_FALSE(icon->hovered);
    // TearDown deletes the actors, so the shared pointer is cleared and cannot outlast them.
    ludus.hoveredActor = nullptr;
}
