/*
 * Takes the school's staff through hiring, tasks, daily upkeep and dismissal, and checks what each
 * step leaves in the global game state. The fixture resets that state, creates the actors and
 * fills the staff screens with plain widgets, so openForm and the button handlers have items to
 * work on. A test hires an actor, then moves time by hand: work() advances ludusTime and calls
 * updateTask, dailyUpkeep() stands for a change of day, and gameTime is set directly where a rule
 * follows it. Actors, forms and stats are shared globals, so TearDown has to clear them before the
 * next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../combat/CombatFixture.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/buttonHandler.h"
#include "ui/MI_Button.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Every staff screen with its buttons, the school's actors, and a larder.
class StaffTest : public CombatTest {
  protected:
    // The base fixture goes first, and the school is then laid over it. A day is 5000 ms here
    // unless a test changes msPerDay, so a three-day task takes 15000 ms.
    void SetUp() override {
        CombatTest::SetUp();
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        gameState.gameTime = 100000;
        gameState.ludusTime = 0;
        gameState.ludusDelta = 0;
        ludus.msPerDay = 5000;
        ludus.daysPast = 0;
        ludus.daysUntilEnd = 300;
        ludus.usableActorSpots = 3;
        ludus.hoveredActor = nullptr;
        // All the spots are wiped before a few are given a position, so nothing from an earlier
        // test stays occupied.
        for (ActorSpot& s : ludus.actorSpots)
            s = ActorSpot{};
        ludus.actorSpots[32] = ActorSpot{70, 162, false, -1};
        // A yard with nothing built in it yet, as a new game has.
        for (TrainingSpot& s : ludus.trainingSpots) {
            s.hasPalus = s.hasRockPile = s.hasCoalPit = false;
            s.palusIndex = s.rockPileIndex = s.coalPitIndex = -1;
        }
        for (Palus& p : ludus.paluses)
            p.placed = false;
        for (RockPile& r : ludus.rockPiles)
            r.placed = false;
        for (CoalPit& c : ludus.coalPits)
            c.placed = false;
        // These are the three spots counted by usableActorSpots, placed at x 100, 150 and 200.
        // Spot 32 above lies outside that count.
        for (int i = 0; i < 3; ++i)
            ludus.actorSpots[i] = ActorSpot{100 + 50 * i, 110, false, -1};
        createActors();
        for (int state : screens)
            buildScreen(state);
        ui.infoBox.visible = ui.infoBox.fadingIn = ui.infoBox.fadingOut = false;
        // A stock of 500 each is ample for the costs and upkeep used here. A test that needs an
        // empty store sets it to 0 itself.
        for (int res : {STAT_RES_COIN, STAT_RES_WATER, STAT_RES_FOOD, STAT_RES_WINE})
            stats.slots[res].value = 500;
    }
    // The forms own the widgets made by buildScreen, so each is cleaned up before a blank Form
    // replaces it. The actors go before the base fixture takes down its own part.
    void TearDown() override {
        for (int state : screens) {
            ui.forms[state].cleanup();
            ui.forms[state] = Form();
        }
        ui.formStack.clear();
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }

    // A screen holding a button for every key a staff screen may use.
    static void buildScreen(int state) {
        Form& f = ui.forms[state];
        f.setup(0, 0, 640, 360, state, "");
        // The keys from 20 to 419 go on each screen, whether the game uses them there or not, so a
        // lookup by key in that range finds an item. The checkboxes, the number box and the
        // temperament display get their own widget class, and the rest become buttons without any
        // costs.
        for (int key = 20; key < 420; ++key) {
            if (key == CHECK_DOCTORE_AUTOTRAINING || key == CHECK_MEDICUS_AUTOHEAL ||
                key == CHECK_FABER_AUTO_REPAIR || key == CHECK_FABER_AUTO_UPGRADE)
                f.items.push_back(new MI_Checkbox(0, 0, 10, 10, "", key, false));
            else if (key == NUMBOX_AGENT_WAGER_AMOUNT)
                f.items.push_back(new MI_NumberBox(0, 0, 10, 10, "", key, 0));
            else if (key == TEMPERAMENT_AGENT)
                f.items.push_back(new MI_Temperament(0, 0, 10, 10, "", key));
            else
                f.items.push_back(new MI_Button(0, 0, 10, 10, "", key));
        }
    }
    // The result is null when the actor is not a T, and hire<Actor> fits any of them. The pointer
    // is the one kept in actors[], and tests go on using it after the actor was dismissed and
    // hired again.
    template <class T> T* hire(int id) {
        ludus.activateActor(id);
        return dynamic_cast<T*>(actors[id]);
    }
    // Runs the actor's task step over ms of ludus time in frames of step ms.
    static void work(Actor* a, int ms, int step = 100) {
        gameState.ludusDelta = step;
        // A span that is no multiple of step is rounded up to a whole frame: 250 ms in steps of
        // 100 runs three frames. Time moves before each update, so the actor sees the new
        // ludusTime together with its delta.
        for (int t = 0; t < ms; t += step) {
            gameState.ludusTime += step;
            a->updateTask();
        }
        // With the delta back at 0, a later direct call of updateTask brings no frame time of its
        // own.
        gameState.ludusDelta = 0;
    }
    // The item is used without a null check, so the state must be one of screens and the key one
    // that buildScreen made.
    static bool enabled(int state, int key) { return ui.forms[state].getItemByKey(key)->enabled; }
    int recruit(int style = STYLE_THRAEX) {
        int id = gladiatorManager.createGladiator(300, 200, localPlayerID, style, 0.2f, 0.2f, 0.2f);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns an int.
        EXPECT_TRUE(isGladiatorId(id));
        return id;
    }

    // SetUp builds these screens and TearDown clears them from the same list. A test for another
    // staff screen has to add it here, or its form will have no items to look up.
    static constexpr int screens[] = {
        GS_DOCTORE_INFO,  GS_AGENT_INFO,  GS_MEDICUS_INFO,  GS_ARCHITECT_INFO,  GS_FABER_INFO,
        GS_EDUCATOR_INFO, GS_EMPTOR_INFO, GS_HARUSPEX_INFO, GS_AGRICULTOR_INFO, GS_VINTNER_INFO,
        GS_SACERDOS_INFO, GS_BARD_INFO,   GS_CITY_MARKET};
};

} // namespace

TEST_F(StaffTest, ATaskLastsItsDaysAndCompletesOnlyAfterThem) {
    // A day length other than the fixture's 5000 shows that the duration follows msPerDay: 12 days
    // are 66000 ms.
    ludus.msPerDay = 5500;
    const struct {
        int actor, form, key, days;
    } cases[] = {
        {ACTOR_AGRICULTOR, GS_AGRICULTOR_INFO, BTN_AGRICULTOR_IRRIGATION, 12},
        {ACTOR_EMPTOR, GS_EMPTOR_INFO, BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE, 14},
        {ACTOR_FABER, GS_FABER_INFO, BTN_FABER_HELM_CHEAPER, 10},
        {ACTOR_MEDICUS, GS_MEDICUS_INFO, BTN_MEDICUS_ANTIBIOTICS, 6},
        {ACTOR_HARUSPEX, GS_HARUSPEX_INFO, BTN_HARUSPEX_OPPONENT_HP, 1},
        {ACTOR_AGENT, GS_AGENT_INFO, BTN_AGENT_WOMEN, 1}, // a 0-day task takes one day
    };
    for (const auto& c : cases) {
        // Not every case dismisses its actor, so the spots are freed by hand and each hire finds
        // room.
        ludus.usableActorSpots = 3;
        for (ActorSpot& s : ludus.actorSpots)
            s.occupied = false;
        Actor* a = hire<Actor>(c.actor);
        ASSERT_TRUE(a && a->present) << c.actor;
        a->openForm();
        a->startTask(c.key);
        EXPECT_EQ(a->taskDuration, c.days * 5500) << c.key;
        EXPECT_FALSE(a->taskStatus.empty()) << c.key;
        // A task ends only when its progress has passed the duration. For 12 days it still runs at
        // 66000 ms, and the single extra millisecond below completes it.
        work(a, c.days * 5500);
        EXPECT_EQ(a->taskKey, c.key) << "not before its time: " << c.key;
        work(a, 1, 1);
        EXPECT_EQ(a->taskKey, 0) << c.key;
        EXPECT_EQ(a->taskProgress, 0);
        // Only tasks that leave lasting knowledge have a research flag. For the others, completion
        // shows only in the cleared key and progress.
        if (a->researchFlag(c.key)) {
            EXPECT_TRUE(a->researched(c.key)) << c.key;
            EXPECT_TRUE(staffResearched(c.actor, c.key));
            ludus.deactivateActor(c.actor);
            // A research counts only while its employee is at work.
            EXPECT_FALSE(staffResearched(c.actor, c.key));
        }
    }
}

TEST_F(StaffTest, ScreensOfferOnlyUndoneResearchAndNothingWhileBusy) {
    auto* emptor = hire<ActorEmptor>(ACTOR_EMPTOR);
    // The flag is set directly instead of working through the task, so the screen alone is under
    // test.
    emptor->researchPrices = true;
    emptor->openForm();
    EXPECT_FALSE(enabled(GS_EMPTOR_INFO, BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE));
    EXPECT_TRUE(enabled(GS_EMPTOR_INFO, BTN_EMPTOR_REDUCE_UPGRADE_COST));
    // buildScreen gives its buttons no costs, so the three figures below must have been written by
    // openForm.
    auto* b =
        dynamic_cast<MI_Button*>(ui.forms[GS_EMPTOR_INFO].getItemByKey(BTN_EMPTOR_MARKET_WINE_COST_REDUCED));
    EXPECT_EQ(b->costCoin, 55);
    EXPECT_EQ(b->costWine, 10);
    EXPECT_EQ(b->costTime, 15);

    emptor->startTask(BTN_EMPTOR_REDUCE_UPGRADE_COST);
    emptor->openForm();
    // The loop relies on the Emptor's keys being consecutive in the enum. A key from elsewhere
    // placed between the two ends would be checked as well.
    for (int key = BTN_EMPTOR_REDUCE_UPGRADE_COST; key <= BTN_EMPTOR_MONETIZE_LEGATE_SLAVES; ++key)
        EXPECT_FALSE(enabled(GS_EMPTOR_INFO, key)) << key;

    // Hired anew, he has forgotten everything.
    ludus.deactivateActor(ACTOR_EMPTOR);
    // The same object is activated a second time, so the old pointer shows whether hiring cleared
    // both the research and the unfinished task.
    hire<ActorEmptor>(ACTOR_EMPTOR);
    EXPECT_FALSE(emptor->researchPrices);
    EXPECT_EQ(emptor->taskKey, 0);
}

TEST_F(StaffTest, ArchitectBuildsAndOffersOnlyWhatIsMissing) {
    auto* architect = hire<ActorArchitect>(ACTOR_ARCHITECT);
    EXPECT_EQ(stats.slots[STAT_HAS_ARCHITECT].value, 1);
    // The well and the rock piles are entered as if built. With a rock pile on each training spot
    // there is no place left for stones, while the palus still has room.
    stats.slots[STAT_HAS_WELL].value = 1;
    for (TrainingSpot& s : ludus.trainingSpots)
        s.hasRockPile = true;
    architect->openForm();
    EXPECT_FALSE(enabled(GS_ARCHITECT_INFO, BTN_ARCHITECT_WELL));
    EXPECT_FALSE(enabled(GS_ARCHITECT_INFO, BTN_ARCHITECT_STONES));
    EXPECT_TRUE(enabled(GS_ARCHITECT_INFO, BTN_ARCHITECT_BATHS));
    EXPECT_TRUE(enabled(GS_ARCHITECT_INFO, BTN_ARCHITECT_PALUS));
    architect->startTask(BTN_ARCHITECT_BATHS);
    // That is 15 days of 5000 ms and one further frame of 100 ms, because a task is still running
    // at its exact duration.
    work(architect, 15 * 5000 + 100);
    EXPECT_EQ(stats.slots[STAT_HAS_BATHS].value, 1);
    ludus.deactivateActor(ACTOR_ARCHITECT);
    EXPECT_EQ(stats.slots[STAT_HAS_ARCHITECT].value, 0);
    EXPECT_EQ(stats.slots[STAT_HAS_BATHS].value, 1) << "buildings stay";
}

TEST_F(StaffTest, DailyProduceGrowsWithResearch) {
    auto* agricultor = hire<ActorAgricultor>(ACTOR_AGRICULTOR);
    // Returns the net change of one store over a single upkeep, so anything the actor takes from
    // that same store is already subtracted. Food going from 500 to 504 gives 4.
    auto day = [](Actor* a, int slot) {
        const float before = stats.slots[slot].value;
        a->dailyUpkeep();
        return stats.slots[slot].value - before;
    };
    EXPECT_EQ(day(agricultor, STAT_RES_FOOD), 4);
    // With the whole research array set, the daily food rises from 4 to 20. Hiring him again below
    // must bring it back to 4.
    for (bool& f : agricultor->research)
        f = true;
    EXPECT_EQ(day(agricultor, STAT_RES_FOOD), 20);
    ludus.deactivateActor(ACTOR_AGRICULTOR);
    hire<ActorAgricultor>(ACTOR_AGRICULTOR);
    EXPECT_EQ(day(agricultor, STAT_RES_FOOD), 4);

    // The Vintner pays his water and food and adds his wine.
    auto* vintner = hire<ActorVintner>(ACTOR_VINTNER);
    // Only three of his flags are set, and 16 is the wine gained with just these.
    vintner->research[0] = vintner->research[1] = vintner->research[5] = true;
    EXPECT_EQ(day(vintner, STAT_RES_WINE), 16);

    // Neptune turns a water into a wine, but only when there is water.
    auto* sacerdos = hire<ActorSacerdos>(ACTOR_SACERDOS);
    sacerdos->research[2] = true;
    EXPECT_EQ(day(sacerdos, STAT_RES_WINE), 1);
    // The water is emptied by hand, since the upkeep before it took only a little of the 500.
    stats.slots[STAT_RES_WATER].value = 0;
    EXPECT_EQ(day(sacerdos, STAT_RES_WINE), 0);
}

TEST_F(StaffTest, FlatteryComesEveryEighthDayEvenWithoutTheOfficial) {
    auto* vintner = hire<ActorVintner>(ACTOR_VINTNER);
    vintner->research[2] = true; // the Magistrate's favour
    std::vector<int> flatteryDays;
    for (int d = 1; d <= 20; ++d) {
        vintner->dailyUpkeep();
        // Reading 7 right after the upkeep means the countdown was rearmed that day. It fires on
        // day 1, falls from 7 to 0 by day 8, and fires again on days 9 and 17.
        if (vintner->flatteryCountdown == 7) flatteryDays.push_back(d);
    }
    EXPECT_EQ(flatteryDays, (std::vector<int>{1, 9, 17}));

    // With the Legate present and cool, the Emptor's word warms him.
    actors[ACTOR_LEGATE]->activate();
    auto* emptor = hire<ActorEmptor>(ACTOR_EMPTOR);
    emptor->researchLegateFavour = true;
    // Only the Emptor's upkeep runs between the two readings, so the Vintner hired earlier has no
    // part in the change.
    const float before = actors[ACTOR_LEGATE]->temperament;
    emptor->dailyUpkeep();
    EXPECT_GT(actors[ACTOR_LEGATE]->temperament, before);
}

TEST_F(StaffTest, SacerdosBlessingsRearmWithOrWithoutAGladiator) {
    auto* sacerdos = hire<ActorSacerdos>(ACTOR_SACERDOS);
    sacerdos->research[3] = true; // Vulcan: agility
    sacerdos->dailyUpkeep();
    // The new countdown is drawn at random from 5 to 9 days, so the test checks the range and not
    // one value.
    EXPECT_GE(sacerdos->agilityBlessingCountdown, 5) << "no gladiator, still rearmed";
    EXPECT_LE(sacerdos->agilityBlessingCountdown, 9);

    const int id = recruit();
    gladiators[id]->inPlay = true;
    const float agility = gladiators[id]->agility;
    // A countdown of 0 makes the blessing due at the next upkeep, where it must raise agility by
    // exactly one.
    sacerdos->agilityBlessingCountdown = 0;
    sacerdos->dailyUpkeep();
    EXPECT_EQ(gladiators[id]->agility, agility + 1);
}

TEST_F(StaffTest, DoctoreRedrawsDaysAndKeepsBerserkAndYieldApart) {
    auto* doctore = hire<ActorDoctore>(ACTOR_DOCTORE);
    Form& f = ui.forms[GS_DOCTORE_INFO];
    std::set<std::int64_t> days;
    // Each opening draws a cost between 21 and 24 days. The set keeps only distinct values, so a
    // size above one after 30 openings proves that the cost is drawn again and not fixed once.
    for (int i = 0; i < 30; ++i) {
        doctore->openForm();
        const std::int64_t d = f.getTimeCostByKey(BTN_DOCTORE_TRAIN_DISARM_SHEILD);
        EXPECT_GE(d, 21);
        EXPECT_LE(d, 24);
        days.insert(d);
    }
    EXPECT_GT(days.size(), 1u);

    // Knowing Berserk closes its own button and also the one for yielding, as the two exclude each
    // other. Humility is unaffected and stays on offer.
    doctore->research[28] = true; // Berserk
    ASSERT_TRUE(doctore->researched(BTN_DOCTORE_TRAIN_BERSERK));
    doctore->openForm();
    EXPECT_FALSE(enabled(GS_DOCTORE_INFO, BTN_DOCTORE_TRAIN_YEILD));
    EXPECT_FALSE(enabled(GS_DOCTORE_INFO, BTN_DOCTORE_TRAIN_BERSERK));
    EXPECT_TRUE(enabled(GS_DOCTORE_INFO, BTN_DOCTORE_TRAIN_HUMILITY));

    // The story's second call does not wipe a Doctore at work.
    doctore->startTask(BTN_DOCTORE_TRAIN_HUMILITY);
    // Activating an actor who is already present must keep his research and the running task,
    // unlike hiring him after a dismissal.
    doctore->activate();
    EXPECT_TRUE(doctore->researched(BTN_DOCTORE_TRAIN_BERSERK));
    EXPECT_EQ(doctore->taskKey, BTN_DOCTORE_TRAIN_HUMILITY);
    const float unlocked = stats.slots[STAT_UNLOCKED_DOCTORE_ITEMS].value;
    // The duration is read from the actor, so the test needs no fixed number of days. The extra
    // 100 ms takes the task past its end.
    work(doctore, doctore->taskDuration + 100);
    EXPECT_TRUE(doctore->researched(BTN_DOCTORE_TRAIN_HUMILITY));
    EXPECT_EQ(stats.slots[STAT_UNLOCKED_DOCTORE_ITEMS].value, unlocked + 1);
}

TEST_F(StaffTest, MedicusHealsTheFirstHurtAtHisRate) {
    ludus.msPerDay = 6000;
    auto* medicus = hire<ActorMedicus>(ACTOR_MEDICUS);
    medicus->autoHeal = true;
    const int first = recruit(), second = recruit();
    for (int id : {first, second}) {
        gladiators[id]->maxHP = 100;
        gladiators[id]->HP = 50;
    }
    gameState.ludusTime = 1600;
    // The delta is still 0 here, so the healing must go by ludusTime. At a rate of 20 a day, 1.5 s
    // of a 6000 ms day is a quarter, which gives 5 points and takes 50 to 55.
    medicus->updateTask();
    EXPECT_EQ(gladiators[first]->HP, 55);
    EXPECT_EQ(gladiators[second]->HP, 50) << "the others wait";
    EXPECT_EQ(medicus->healRate(), 20);
    for (bool& f : medicus->research)
        f = true;
    stats.slots[STAT_HAS_APOTHACARY].value = 1;
    EXPECT_EQ(medicus->healRate(), 53);
    gameState.ludusTime += 1600;
    medicus->updateTask();
    // A quarter of 53 is 13.25, counted as 13, so 55 becomes 68. The step counts as 1500 ms
    // although 1600 have passed; the full 1600 would have given 14.
    EXPECT_EQ(gladiators[first]->HP, 68);
    gameState.ludusTime += 1000;
    medicus->updateTask();
    EXPECT_EQ(gladiators[first]->HP, 68) << "not before 1.5 s";
}

TEST_F(StaffTest, FaberRepairsTheLastWornGladiator) {
    auto* faber = hire<ActorFaber>(ACTOR_FABER);
    faber->autoRepair = true;
    const int id = recruit();
    Gladiator& g = *gladiators[id];
    int slot = -1;
    // Picks the first slot that holds something, since which slots are filled depends on the
    // recruit's equipment.
    for (int s = 0; s < MAX_SLOTS && slot < 0; ++s)
        if (g.equipmentSlots[s] != noneInstance) slot = s;
    ASSERT_GE(slot, 0);
    EquipmentInstance& e = equipmentInstance[g.equipmentSlots[slot]];
    const int full = equipment[e.equipmentID].durability;
    // All the worn pieces are set to new before one is damaged, so the chosen piece is the only
    // one needing repair and must receive the whole step.
    for (int s = 0; s < MAX_SLOTS; ++s)
        if (g.equipmentSlots[s] != noneInstance)
            equipmentInstance[g.equipmentSlots[s]].durability =
                equipment[equipmentInstance[g.equipmentSlots[s]].equipmentID].durability;
    e.durability = full - 200;
    gameState.ludusTime = 1600;
    faber->updateTask();
    EXPECT_EQ(e.durability, full - 200 + 75);
    faber->researchAnvil = faber->researchFurnace = true;
    EXPECT_EQ(faber->repairRate(), 750);
    gameState.ludusTime += 1600;
    faber->updateTask();
    // After the first step 125 points are missing. At 750 a day, 1.5 s of a 5000 ms day would give
    // 225, so the repair has to stop at full.
    EXPECT_EQ(e.durability, full) << "never past new";
}

TEST_F(StaffTest, FaberUpgradesOnlyAlongTheUsualSlots) {
    auto* faber = hire<ActorFaber>(ACTOR_FABER);
    const int id = recruit();
    gladiators[id]->inPlay = true;
    const int style = gladiators[id]->fightingStyle;
    // The upgrade paths belong to the shared equipmentManager, so they are copied here and put
    // back before the second half.
    std::vector<std::vector<int>> saved(std::begin(equipmentManager.upgradePaths[style]),
                                        std::end(equipmentManager.upgradePaths[style]));
    const int odd[] = {SLOT_BOTH_HANDS, SLOT_FEET, SLOT_ALTERNATE, SLOT_TORSO_MID, SLOT_ANY};
    // Only the odd slots have anything left to upgrade: he finds nothing.
    for (int s = 0; s < MAX_SLOTS; ++s)
        if (std::find(std::begin(odd), std::end(odd), s) == std::end(odd))
            equipmentManager.upgradePaths[style][s].clear();
    // The odd slots borrow the helm's paths, so there is something to upgrade in them. A false
    // result then comes from the Faber passing over these slots, not from empty paths.
    for (int s : odd)
        equipmentManager.upgradePaths[style][s] = saved[SLOT_HELM];
    // The outcome depends on the random generator, so 19 fixed seeds are tried, and a failure can
    // be repeated by its seed.
    for (int seed = 1; seed < 20; ++seed) {
        gameSrand(seed);
        EXPECT_FALSE(faber->autoUpgradeOnce()) << seed;
    }
    for (int s = 0; s < MAX_SLOTS; ++s)
        equipmentManager.upgradePaths[style][s] = saved[s];
    int upgrades = 0;
    // The counterpart to the loop above: with the true paths back, some seed must lead to an
    // upgrade. Without this, a Faber who never upgrades anything would pass.
    for (int seed = 1; seed < 20; ++seed) {
        gameSrand(seed);
        upgrades += faber->autoUpgradeOnce() ? 1 : 0;
    }
    EXPECT_GT(upgrades, 0);
}

TEST_F(StaffTest, AnUpgradeThatCannotBeMadeKeepsTheOldPiece) {
    struct Case {
        const char* what;
        int actor;
        bool poolFull;
    } cases[] = {
        {"the Agent steals a weapon", ACTOR_AGENT, false},
        {"the Agent steals a weapon, no piece can be made", ACTOR_AGENT, true},
        {"the Faber upgrades on his own", ACTOR_FABER, false},
        {"the Faber upgrades on his own, no piece can be made", ACTOR_FABER, true},
    };
    for (const Case& c : cases) {
        // The same seed before each case gives the full and the free pool the same random start.
        gameSrand(7);
        Gladiator& g = *gladiators[recruit(STYLE_MURMILLO)];
        g.inPlay = true;
        g.lastSaid.clear();
        std::vector<int> before;
        for (int s = 0; s < MAX_SLOTS; ++s)
            before.push_back(g.getEquipmentIDInSlot(s));
        std::vector<int> filled;
        // Takes pieces until none can be made, after the gladiator already has his own. When
        // poolFull is false the condition fails at once and nothing is taken.
        for (int i; c.poolFull && (i = newEquipmentInstance(EQUIPMENT_NONE)) >= 0;)
            filled.push_back(i);
        testing::internal::CaptureStdout();
        gameState.state = GS_LUDUS;
        if (c.actor == ACTOR_AGENT) {
            auto* agent = hire<ActorAgent>(ACTOR_AGENT);
            agent->setTemperament(0.5f); // never caught
            // The largest 64-bit value is a time that never comes, so no cheer changes the mood of
            // 0.5 set above.
            agent->nextCheerAt = ~0ull;
            agent->startTask(BTN_AGENT_STEAL_WEAPON);
            work(agent, 3 * 5000 + 100);
        } else {
            auto* faber = hire<ActorFaber>(ACTOR_FABER);
            faber->autoUpgrade = true;
            // With one day left, the next upkeep is the one that tries the upgrade.
            faber->daysToAutoUpgrade = 1;
            faber->dailyUpkeep();
        }
        const bool said = g.lastSaid.find("Upgraded") != std::string::npos;
        int changed = 0;
        for (int s = 0; s < MAX_SLOTS; ++s)
            changed += g.getEquipmentIDInSlot(s) != before[s] ? 1 : 0;
        // Read before returnToLudus, which could change the state that the empty-handed theft left
        // behind.
        const int state = gameState.state;
        // The pieces taken to fill the pool are given back before the return, so it runs with a
        // pool that has room again.
        for (int i : filled)
            freeEquipmentInstance(i);
        // The school's own swap is no loss: the next return from a fight misses nothing.
        ludus.returnToLudus(true);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find(" missing equipment: "), std::string::npos) << c.what;
        // A failed upgrade must leave each slot's equipment id as it was and the gladiator must
        // not claim one. A successful one must show in both.
        if (c.poolFull) {
            EXPECT_FALSE(said) << c.what << ": " << g.lastSaid;
            EXPECT_EQ(changed, 0) << c.what << ": the old piece is gone";
            if (c.actor == ACTOR_AGENT) EXPECT_EQ(state, GS_LUDUS_INFOBOX) << "empty handed";
        } else {
            EXPECT_TRUE(said) << c.what;
            EXPECT_GT(changed, 0) << c.what;
        }
        // The actor, the gladiator and the equipment pool are cleared each time, so the next case
        // starts with a new recruit.
        ludus.deactivateActor(c.actor);
        gladiatorManager.cleanup();
        emptyPool();
    }
}

TEST_F(StaffTest, SacrificesGrowDearerAndCursesStay) {
    auto* haruspex = hire<ActorHaruspex>(ACTOR_HARUSPEX);
    EXPECT_EQ(haruspex->sacrificeCoin, 1.0f);
    haruspex->openForm();
    // Starting from 1, these bounds fit a price that grows two to three times with each sacrifice:
    // 2 to 3 after the first, 4 to 9 after the second.
    const float bounds[][2] = {{2, 3}, {4, 9}};
    for (const auto& b : bounds) {
        haruspex->startTask(BTN_HARUSPEX_SACRIFICE_LEG_TEMP);
        // One day and some frames more. Once the task has ended, the remaining frames find nothing
        // to do.
        work(haruspex, 6000);
        for (float c : {haruspex->sacrificeCoin, haruspex->sacrificeWater, haruspex->sacrificeWine,
                        haruspex->sacrificeFood}) {
            EXPECT_GE(c, b[0]);
            EXPECT_LE(c, b[1]);
        }
    }
    EXPECT_FALSE(haruspex->researched(BTN_HARUSPEX_SACRIFICE_LEG_TEMP)) << "repeatable";
    haruspex->startTask(BTN_HARUSPEX_OPPONENT_AI);
    work(haruspex, 6000);
    EXPECT_TRUE(staffResearched(ACTOR_HARUSPEX, BTN_HARUSPEX_OPPONENT_AI));
    haruspex->openForm();
    EXPECT_FALSE(enabled(GS_HARUSPEX_INFO, BTN_HARUSPEX_OPPONENT_AI));
    EXPECT_FALSE(enabled(GS_HARUSPEX_INFO, BTN_HARUSPEX_SACRIFICE_MAG_DEATH)) << "no Magistrate present";
}

TEST_F(StaffTest, AgentSoursWithWorkAndCheersUpIdle) {
    auto* agent = hire<ActorAgent>(ACTOR_AGENT);
    EXPECT_EQ(stats.slots[STAT_HAS_AGENT].value, 1);
    agent->setTemperament(-1.0f);
    // The cheering goes by gameTime, which work() does not touch, so the test moves it by hand.
    // The first cheer comes at 1, the check at 14901 is too early for another, and the one at
    // 15101 is late enough.
    gameState.gameTime = 1;
    agent->updateTask();
    const float once = agent->temperament;
    EXPECT_GT(once, -1.0f);
    gameState.gameTime += 3 * 5000 - 100;
    agent->updateTask();
    EXPECT_EQ(agent->temperament, once) << "one cheer every three days";
    gameState.gameTime += 200;
    agent->updateTask();
    EXPECT_GT(agent->temperament, once);

    // Spying always brings a secret and costs three entries of mood.
    const std::size_t entries = agent->temperamentHistory.size();
    const float secrets = stats.slots[STAT_LEGATE_SECRET].value;
    agent->startTask(BTN_AGENT_SPY_LEGATE);
    // gameTime stands still during the work, so no cheer adds to the history and the three new
    // entries come from the spying.
    work(agent, 3 * 5000 + 100);
    EXPECT_EQ(agent->temperamentHistory.size(), entries + 3);
    EXPECT_EQ(stats.slots[STAT_LEGATE_SECRET].value, secrets + 1);
    EXPECT_EQ(gameState.state, GS_LUDUS_INFOBOX);
}

TEST_F(StaffTest, ACheerfulAgentIsNeverCaught) {
    // Being caught is a matter of chance, so one lucky run would prove little. The agent must
    // still be present after each of the 29 seeds.
    for (int seed = 1; seed < 30; ++seed) {
        gameSrand(seed);
        auto* agent = hire<ActorAgent>(ACTOR_AGENT);
        agent->setTemperament(0.5f);
        agent->nextCheerAt = ~0ull;
        agent->startTask(BTN_AGENT_STEAL_WEAPON);
        work(agent, 3 * 5000 + 100);
        EXPECT_TRUE(agent->present) << seed;
        ludus.deactivateActor(ACTOR_AGENT);
    }
}

TEST_F(StaffTest, ScreenHandlersGreyTheRowAndHandTheTaskOver) {
    Form& f = ui.forms[GS_BARD_INFO];
    // One button is enabled by hand first, so that finding it disabled shows the handler greyed
    // the row.
    f.setEnabledByKey(BTN_BARD_SONG_OF_CERES, true);
    // No Bard at work: the row greys out, nothing starts.
    buttonHandler_bard(BTN_BARD_SONG_OF_JUNO);
    EXPECT_FALSE(enabled(GS_BARD_INFO, BTN_BARD_SONG_OF_CERES));
    EXPECT_EQ(actors[ACTOR_BARD]->taskKey, 0);

    auto* bard = hire<ActorBard>(ACTOR_BARD);
    buttonHandler_bard(BTN_FABER_WEAPON_CHEAPER); // not his screen's
    EXPECT_EQ(bard->taskKey, 0);
    buttonHandler_bard(BTN_BARD_SONG_OF_JUNO);
    EXPECT_EQ(bard->taskKey, BTN_BARD_SONG_OF_JUNO);
    EXPECT_EQ(bard->taskStatus, "Rehearsing the Song of Juno");
    buttonHandler_bard(BTN_BARD_FIRE);
    EXPECT_FALSE(bard->present);

    // The Doctore's dismissal frees no employee spot: his own lies outside them.
    hire<ActorDoctore>(ACTOR_DOCTORE);
    buttonHandler_doctore(BTN_DOCTORE_FIRE);
    EXPECT_FALSE(actors[ACTOR_DOCTORE]->present);
    EXPECT_EQ(stats.slots[STAT_HAS_DOCTORE].value, 0);
}

TEST_F(StaffTest, AgentPitFightRefusesTheLastDayAndAnEmptyWager) {
    hire<ActorAgent>(ACTOR_AGENT);
    const struct {
        int daysUntilEnd;
        float wager;
        bool logsWager;
    } cases[] = {{1, 10, false}, {0, 10, false}, {30, 0, true}, {30, -3, true}};
    for (const auto& c : cases) {
        ludus.daysUntilEnd = c.daysUntilEnd;
        // The handler takes the wager from the number box on the screen, so it is set there and
        // not passed in.
        ui.forms[GS_AGENT_INFO].setValByKey(NUMBOX_AGENT_WAGER_AMOUNT, c.wager);
        ::testing::internal::CaptureStdout();
        buttonHandler_agent(BTN_AGENT_PIT);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("wager was 0 or less") != std::string::npos, c.logsWager) << c.daysUntilEnd;
        EXPECT_EQ(actors[ACTOR_AGENT]->taskKey, 0);
    }
}
