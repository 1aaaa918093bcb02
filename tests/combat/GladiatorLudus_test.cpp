/*
 * Drives gladiators of a training school through their day: schedule building, timed tasks,
 * healing, meals, appeals, price and the statistics that staff and cards change. The tests share
 * global state (gameState, ludus, stats, ui, actors), which the fixture puts into a known
 * condition before each test. The usual path is to create a man, set his fields or the stores,
 * hire staff, call startTask, endOfDay or calculateStats, and read the result from him or from
 * those globals. Staff and cards must be in place before the call that derives values from them.
 * Where table rows share a test, each row makes a new man and resets the globals it depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <list>
#include <set>

#include "combat/CombatFixture.h"
#include "gfx/Atlas.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "shell/Resources.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// A school at the start of a year: its staff created but not hired, a full
// larder, days long enough to count in, and no battle or event due.
class SchoolLife : public CombatTest {
  protected:
    // The base fixture and initNewGame run first because the assignments below overwrite what they
    // leave behind. With 6000 ms to a day, a test can state hunger, thirst and training times as
    // small whole numbers.
    void SetUp() override {
        CombatTest::SetUp();
        stats.initNewGame();
        setupStoryEvents();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        gameState.gameTime = 100000;
        gameState.ludusTime = 0;
        gameState.ludusDelta = 0;
        ludus.msPerDay = 6000;
        ludus.daysUntilNextBattle = 5;
        ludus.daysUntilNextEvent = 5;
        ludus.privateRoomGladiatorID = -1;
        for (TrainingSpot& s : ludus.trainingSpots)
            s = TrainingSpot{};
        createActors();
        ui.infoBox.visible = ui.infoBox.fadingIn = ui.infoBox.fadingOut = false;
        // Form subject -1 means nobody is appealing, so a test can tell that an appeal was opened
        // by finding the man's ID here.
        ui.forms[GS_GLADIATOR_APPEAL].subjectID = -1;
        for (int res : {STAT_RES_COIN, STAT_RES_WATER, STAT_RES_FOOD, STAT_RES_WINE})
            stats.slots[res].value = 50;
    }
    // Undoes the additions of SetUp before the base fixture takes down its own.
    void TearDown() override {
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }

    // A gladiator of the school with every statistic at 1, fed and watered now.
    Gladiator& ours(int owner = -1) {
        // A negative owner stands for the local player. The check is an EXPECT because gtest's
        // fatal assertions cannot be used in a function that returns a value.
        int id = gladiatorManager.createOutfittedGladiator(0, 0, owner < 0 ? localPlayerID : owner, 0);
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        g.inPlay = true;
        g.agility = g.strength = g.weaponLvl = g.defenseLvl = 1.0f;
        g.lastFed = g.lastWatered = gameState.ludusTime;
        g.setTemperament(0.0f);
        return g;
    }
    // Puts an employee to work with the researches named.
    static void hire(int actorId, std::initializer_list<int> keys = {}) {
        // The assertions end only this helper, not the calling test. Researches already set on the
        // employee stay set, so a test that needs a clean employee must call deleteActors and
        // createActors first.
        Actor* a = actors[actorId];
        ASSERT_NE(a, nullptr);
        a->present = a->active = true;
        for (int key : keys) {
            bool* flag = a->researchFlag(key);
            ASSERT_NE(flag, nullptr) << key;
            *flag = true;
        }
    }
    // The gladiator keeps pointers into held, so held has to be a container that never moves its
    // elements: a list keeps addresses valid as it grows, where a vector would not. Tests clear
    // g.cards when done with a man; the cards themselves live as long as the fixture.
    void addCards(Gladiator& g, int cardID, int count) {
        for (int k = 0; k < count; k++) {
            held.emplace_back();
            held.back().cardID = cardID;
            g.cards.push_back(&held.back());
        }
    }
    // Runs the school for ms of its time in 100 ms frames.
    static void live(Gladiator& g, int ms) {
        // The clocks move before updateTask, so the step sees the time at the end of its frame. A
        // length that is not a multiple of 100 is rounded up: 250 runs three frames. ludusDelta
        // stays at 100 afterwards.
        gameState.ludusDelta = 100;
        for (int t = 0; t < ms; t += 100) {
            gameState.ludusTime += 100;
            gameState.gameTime += 100;
            g.updateTask();
        }
    }
    std::list<Card> held;
};

// ------------------------------------------------------------------ schedule

TEST_F(SchoolLife, ScheduleFollowsTheSliders) {
    // The position in count is the task number and the value is how many schedule entries hold it;
    // positions left out are zero. Each row adds up to 100, the whole schedule. The two sets name
    // entries that must hold meditation or agility training.
    struct Case {
        const char* name;
        float agility, attack, strength, defense, rest;
        std::set<int> meditating, agilityAt;
        int count[9];
    };
    // Entries 0, 4, 8 up to 96: 25 of them, the share that a rest weight of 0.25 asks for.
    std::set<int> everyFourth;
    for (int i = 0; i < 100; i += 4)
        everyFourth.insert(i);
    const Case cases[] = {
        {"rest a quarter fills every fourth entry with meditation",
         0,
         0,
         0,
         0,
         0.25f,
         everyFourth,
         {},
         {75, 0, 0, 0, 0, 0, 0, 0, 25}},
        {"nothing at or below 0.01", 0.01f, 0, 0, 0, 0, {}, {}, {100}},
        {"a weight above 1 counts as 1", 3.0f, 0, 0, 0, 0, {}, {}, {0, 0, 0, 0, 100}},
        {"later tasks fill the gaps the earlier left",
         0.5f,
         0.5f,
         0,
         0,
         0,
         {},
         {0, 2, 98},
         {0, 0, 0, 0, 50, 50}},
        {"a quarter each of the four trainings",
         0,
         0.25f,
         0.25f,
         0.25f,
         0.25f,
         {},
         {},
         {0, 0, 0, 25, 0, 25, 25, 0, 25}},
    };
    Gladiator& g = ours();
    for (const Case& c : cases) {
        g.trainAgility = c.agility;
        g.trainAttack = c.attack;
        g.trainStrength = c.strength;
        g.trainDefense = c.defense;
        g.trainRest = c.rest;
        // Any value but 0 would do; it makes the reset by buildSchedule visible.
        g.scheduleIndex = 42;
        g.buildSchedule();
        EXPECT_FALSE(g.scheduleDirty);
        EXPECT_EQ(g.scheduleIndex, 0) << c.name;
        int count[9] = {};
        for (int i = 0; i < SCHEDULE_LENGTH; i++) {
            // The range check must be fatal, because the entry is used next as an index into the
            // nine counters.
            ASSERT_GE(g.schedule[i], 0);
            ASSERT_LE(g.schedule[i], 8);
            count[g.schedule[i]]++;
            if (c.meditating.count(i)) EXPECT_EQ(g.schedule[i], TASK_MEDITATING) << c.name << " entry " << i;
            if (c.agilityAt.count(i))
                EXPECT_EQ(g.schedule[i], TASK_AGILITY_TRAINING) << c.name << " entry " << i;
        }
        for (int t = 0; t < 9; t++)
            EXPECT_EQ(count[t], c.count[t]) << c.name << " task " << t;
    }
}

// Moving a slider only marks the schedule dirty. nextScheduledTask rebuilds it first, then takes
// entry 0 and steps the index to 1.
TEST_F(SchoolLife, SlidersMovedOnTheScreenRebuildTheScheduleBeforeTheNextTask) {
    Gladiator& g = ours();
    g.trainAgility = g.trainAttack = g.trainDefense = g.trainRest = 0.0f;
    g.trainStrength = 1.0f;
    g.scheduleDirty = true;
    g.nextScheduledTask();
    EXPECT_EQ(g.currentTraining, TASK_STRENGTH_TRAINING);
    EXPECT_EQ(g.scheduleIndex, 1);
    // A busy gladiator is not given another task.
    g.nextScheduledTask();
    EXPECT_EQ(g.scheduleIndex, 1);

    Gladiator& idle = ours();
    idle.trainAgility = idle.trainAttack = idle.trainStrength = idle.trainDefense = idle.trainRest = 0.0f;
    idle.scheduleDirty = true;
    // Starting from the last entry, a plain step could not end at 1, so that value proves the
    // rebuild happened even though every slider is at zero.
    idle.scheduleIndex = 99;
    idle.nextScheduledTask();
    EXPECT_EQ(idle.currentTraining, TASK_NONE);
    EXPECT_EQ(idle.scheduleIndex, 1); // rebuilt to 0, then one step on
}

// ------------------------------------------------------------------- tasks

TEST_F(SchoolLife, TrainingLastsByLevelBonusesAndMood) {
    // The base is the duration before mood is applied, in milliseconds.
    struct Case {
        const char* name;
        int task;
        float level;
        int speedCards;
        bool bard, educator;
        int base;
    };
    // The figures fit 3500 ms per level, times 0.2 for each speed card and 0.75 for each of the
    // Bard and the Educator. Level 5 gives 17500; two cards at level 1 give 3500 * 0.04 = 140;
    // Bard and Educator give 3500 * 0.5625 = 1968.75, cut to 1968.
    const Case cases[] = {
        {"weapon level 5", TASK_WEAPON_TRAINING, 5, 0, false, false, 17500},
        {"two speed cards", TASK_STRENGTH_TRAINING, 1, 2, false, false, 140},
        {"one speed card, level 3", TASK_AGILITY_TRAINING, 3, 1, false, false, 2100},
        {"the Bard's song", TASK_DEFENSE_TRAINING, 2, 0, true, false, 5250},
        {"the Bard and the Educator", TASK_WEAPON_TRAINING, 1, 0, true, true, 1968},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New actors for each row, or the researches hired for one row would shorten the trainings
        // of the next.
        deleteActors();
        createActors();
        // All four songs are researched so that the row works for any of the trainings. The
        // expected 7000 * 0.75 = 5250 shows that only one of them counts for a given task.
        if (c.bard)
            hire(ACTOR_BARD, {BTN_BARD_SONG_OF_VENUS, BTN_BARD_SONG_OF_VESTA, BTN_BARD_SONG_OF_DIANA,
                              BTN_BARD_SONG_OF_MINERVA});
        if (c.educator) hire(ACTOR_EDUCATOR, {BTN_EDUCATOR_FOCUS});
        Gladiator& g = ours();
        g.strength = g.agility = g.weaponLvl = g.defenseLvl = c.level;
        // Each training has its own speed card; the card of another training would leave the
        // duration alone.
        const int card = c.task == TASK_STRENGTH_TRAINING  ? CID_STRENGTH_TRAIN_SPEED
                         : c.task == TASK_AGILITY_TRAINING ? CID_AGILITY_TRAIN_SPEED
                         : c.task == TASK_WEAPON_TRAINING  ? CID_WEAPON_TRAIN_SPEED
                                                           : CID_DEFENSE_TRAIN_SPEED;
        addCards(g, card, c.speedCards);
        EXPECT_EQ(g.trainingBaseDuration(c.task), c.base);
        g.cards.clear();
    }
}

TEST_F(SchoolLife, MoodSpeedsOrSlowsEveryTask) {
    // The gladiator's mood after the recomputation at the start of the task.
    struct Case {
        const char* name;
        int starvedDays;   // days since the last meal (a cap on the mood)
        bool divineVision; // an unhappy man's mood becomes 0.9, capped at +0.2 for work
        int expected;
    };
    // Weapon level 5 has a base of 17500 ms. A mood of 0.2 or more gives 17500 * 0.8 = 14000, and
    // -0.9 or less gives 17500 * 1.9 = 33250.
    const Case cases[] = {
        {"happy works at most a fifth faster", 4, true, 14000},
        {"miserable works at most 90 % slower", 4, false, 33250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten days on the clock keep lastFed positive when four days are taken off: 60000 - 24000
        // = 36000.
        gameState.ludusTime = 10 * ludus.msPerDay;
        Gladiator& g = ours();
        g.weaponLvl = 5;
        g.lastFed = gameState.ludusTime - c.starvedDays * ludus.msPerDay;
        if (c.divineVision) addCards(g, CID_DIVINE_VISION, 1);
        g.startTask(TASK_WEAPON_TRAINING);
        EXPECT_EQ(g.currentTraining, TASK_WEAPON_TRAINING);
        EXPECT_EQ(g.trainingDuration, c.expected) << "mood " << g.temperament;
        g.cards.clear();
    }
    // Whatever the mood, the scaling follows it.
    Gladiator& g = ours();
    g.startTask(TASK_RESTING);
    // Read after startTask, because that call recomputes the mood. The clamp keeps a rest between
    // 8000 and 19000 ms; a mood of 0.1, for example, gives 9000.
    const float t = std::clamp(g.temperament, -0.9f, 0.2f);
    EXPECT_EQ(g.trainingDuration, static_cast<int>(10000 - 10000 * t));
    g.startTask(TASK_MEDITATING);
    EXPECT_EQ(g.trainingDuration, static_cast<int>(3500 - 3500 * t));
}

TEST_F(SchoolLife, TrainingRaisesItsStatisticOverDays) {
    struct Case {
        int task;
        // A pointer to member lets one loop watch whichever statistic the row trains.
        float Gladiator::*stat;
    };
    const Case cases[] = {{TASK_STRENGTH_TRAINING, &Gladiator::strength},
                          {TASK_AGILITY_TRAINING, &Gladiator::agility},
                          {TASK_WEAPON_TRAINING, &Gladiator::weaponLvl},
                          {TASK_DEFENSE_TRAINING, &Gladiator::defenseLvl}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        Gladiator& g = ours();
        const float hp = g.maxHP;
        // With a single slider at 1 and the rest at 0, the whole schedule holds one task, so every
        // assignment below must be that task.
        g.trainAgility = g.trainAttack = g.trainStrength = g.trainDefense = g.trainRest = 0.0f;
        if (c.task == TASK_STRENGTH_TRAINING) g.trainStrength = 1;
        if (c.task == TASK_AGILITY_TRAINING) g.trainAgility = 1;
        if (c.task == TASK_WEAPON_TRAINING) g.trainAttack = 1;
        if (c.task == TASK_DEFENSE_TRAINING) g.trainDefense = 1;
        g.scheduleDirty = true;
        // Two days of the Doctore sending him back to work whenever he is idle.
        int ends = 0;
        // This loop is written out instead of using live because a new task has to be handed out
        // between frames.
        gameState.ludusDelta = 100;
        for (int t = 0; t < 2 * ludus.msPerDay; t += 100) {
            gameState.ludusTime += 100;
            gameState.gameTime += 100;
            if (g.currentTraining == TASK_NONE) {
                g.nextScheduledTask();
                ASSERT_EQ(g.currentTraining, c.task);
            }
            // A rise within one frame is how the end of a training is noticed. In that same frame
            // the man must already be idle and remember what he trained.
            const float before = g.*(c.stat);
            g.updateTask();
            if (g.*(c.stat) > before) {
                ++ends;
                EXPECT_EQ(g.currentTraining, TASK_NONE);
                EXPECT_EQ(g.lastTraining, c.task);
            }
        }
        // Level 1 takes about 3500 ms and level 2 about 7000, together 10500 of the 12000 ms run,
        // so two trainings fit unless his mood is poor.
        EXPECT_GE(ends, 2) << "a level-1 training lasts about 3.5 s";
        EXPECT_FLOAT_EQ(g.*(c.stat), 1.0f + ends);
        // Strength also raises maximum health by one point per training; the other three leave it
        // as it was.
        EXPECT_FLOAT_EQ(g.maxHP, c.task == TASK_STRENGTH_TRAINING ? hp + ends : hp);
        // Only the frames in which a training ended count as leisure.
        EXPECT_EQ(g.leisureTime, 100 * ends);
    }
}

TEST_F(SchoolLife, AgilityTrainingLightsTheCoalPitOfHisSpot) {
    Gladiator& g = ours();
    // The spot points to its pit by coalPitIndex, so spot 3 and pit 2 differ on purpose: using the
    // spot's own number would light the wrong pit.
    TrainingSpot& spot = ludus.trainingSpots[3];
    spot.occupied = true;
    spot.gladiatorID = g.myID;
    spot.hasCoalPit = true;
    spot.coalPitIndex = 2;
    ludus.coalPits[2].lit = false;
    EXPECT_TRUE(g.isOnCoalSpot());
    g.startTask(TASK_AGILITY_TRAINING);
    EXPECT_TRUE(ludus.coalPits[2].lit);
    {
        // The coals smoke under his feet with the frames the game ships: the knee raises stamp each
        // foot down once a cycle, whichever way he faces, and the task under way counts, whatever the
        // schedule holds next.
        ASSERT_EQ(g.animationID, ANIM_KNEE_RAISES);
        g.schedule[g.scheduleIndex] = TASK_MEDITATING;
        // The working directory and GladiatorPath are process-wide, so both are saved and put back
        // around the loading and later tests find them unchanged.
        const auto cwd = std::filesystem::current_path();
        const std::string savedPath = GladiatorPath;
        GladiatorPath = std::string(VELMOR_GAME_DIR) + "gladiators/";
        loadPolygons(0);
        std::filesystem::current_path(cwd);
        GladiatorPath = savedPath;
        for (int dir = 0; dir < MAX_DIRS; ++dir) {
            g.direction = dir;
            // Emptied for each direction, so the count below belongs to that direction alone.
            particleManager.clear();
            for (int frame = 0; frame < 6; ++frame) {
                g.currentFrame = static_cast<float>(frame);
                // Forgets the last frame that fired an event, so each of the six frames is judged
                // afresh. Two smokes over the cycle means one stamp for each foot.
                g.lastEventFrame = -1;
                g.emitFrameEffects();
            }
            int smoke = 0;
            for (const Particle* p : particleManager.particles)
                if (dynamic_cast<const PartSmoke*>(p)) {
                    ++smoke;
                    EXPECT_GT(p->z, 0.0f) << "the smoke rises from over the coals";
                }
            EXPECT_EQ(smoke, 2) << "direction " << dir;
        }
        // The loaded frames sit in the shared atlas and would otherwise be there for the tests
        // that follow.
        for (auto& byDirection : atlas.gladiatorAnims)
            for (Animation2& anim : byDirection)
                anim.reset();
        particleManager.clear();
    }
    // The duration is read before the first frame runs. The 200 ms on top carry him past the end,
    // which raises agility from 1 to 2 and puts the coals out.
    live(g, g.trainingDuration + 200);
    EXPECT_FLOAT_EQ(g.agility, 2.0f);
    EXPECT_FALSE(ludus.coalPits[2].lit);

    // The spot belongs to whoever's ID it holds; with another ID in it, he no longer stands on
    // coals.
    spot.gladiatorID = g.myID + 1;
    EXPECT_FALSE(g.isOnCoalSpot());
}

TEST_F(SchoolLife, HealingRestoresHealthAtItsPace) {
    // With 100 HP missing, 35000 ms is 350 ms per point and 20000 ms is 200. The baths leave
    // healingDuration alone and speed up progress instead. The curse ends healing at half of the
    // 150 maximum, hence 75.
    struct Case {
        const char* name;
        int task;
        bool baths, cursed;
        int duration;
        float endHP;
    };
    // 100 HP missing, none healed before.
    const Case cases[] = {
        {"healing", TASK_HEALING, false, false, 35000, 150},
        {"fast healing", TASK_HEALING_FAST, false, false, 20000, 150},
        {"baths make it half again as fast", TASK_HEALING, true, false, 35000, 150},
        {"the curse stops at half", TASK_HEALING, false, true, 35000, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats.slots[STAT_HAS_BATHS].value = c.baths ? 1 : 0;
        Gladiator& g = ours();
        g.maxHP = 150;
        g.HP = 50;
        if (c.cursed) addCards(g, CID_CURSE_OF_MYSTICAE, 1);
        g.startTask(c.task);
        EXPECT_EQ(g.currentHealing, c.task);
        EXPECT_EQ(g.healingDuration, c.duration);
        EXPECT_EQ(g.currentTraining, c.task);
        live(g, 10000);
        const float pace = c.baths ? 1.5f : 1.0f;
        // After 10 s plain healing stands near 50 + 100 * 10000 / 35000 = 78.6, with baths near
        // 92.9 and fast healing at 100. The cursed man is left out because his limit of 75 comes
        // before that point.
        if (!c.cursed) EXPECT_NEAR(g.HP, 50 + 100 * (10000 * pace / c.duration), 1.0f);
        // A further full duration runs well past the end, so the final health also shows that
        // healing does not overshoot.
        live(g, c.duration);
        EXPECT_EQ(g.currentHealing, TASK_NONE);
        EXPECT_FLOAT_EQ(g.HP, c.endHP);
        EXPECT_GT(g.hpHealed, 0);
        g.cards.clear();
    }
    stats.slots[STAT_HAS_BATHS].value = 0;

    // The next healing takes longer by half a millisecond per HP healed before.
    Gladiator& again = ours();
    again.maxHP = 150;
    again.HP = 50;
    // The extra 5000 ms spread over the 100 missing points is 50 ms each, which is 0.5 times the
    // 100 healed before.
    again.hpHealed = 100;
    again.startTask(TASK_HEALING);
    EXPECT_EQ(again.healingDuration, 5000 + 35000);

    // Already whole: over on the next step.
    Gladiator& whole = ours();
    // Nothing is missing, so the duration is 0. The task still begins, and it takes one updateTask
    // to clear it.
    whole.startTask(TASK_HEALING);
    EXPECT_EQ(whole.healingDuration, 0);
    live(whole, 100);
    EXPECT_EQ(whole.currentHealing, TASK_NONE);
}

TEST_F(SchoolLife, RestAndMeditationAreLeisure) {
    Gladiator& g = ours();
    g.startTask(TASK_RESTING);
    // Kept now, so that the second run lasts a whole rest on top of the 1000 ms already spent and
    // is sure to pass the end.
    const int rest = g.trainingDuration;
    live(g, 1000);
    EXPECT_EQ(g.leisureTime, 1000);
    live(g, rest);
    EXPECT_EQ(g.currentTraining, TASK_NONE);
    EXPECT_FLOAT_EQ(g.agility, 1.0f);

    // Just below 1, so that a single session brings meditation to 1. The same session raises
    // aiProficiency by one.
    g.meditation = 0.98f;
    const int proficiency = g.aiProficiency;
    g.startTask(TASK_MEDITATING);
    live(g, g.trainingDuration + 200);
    EXPECT_FLOAT_EQ(g.meditation, 1.0f);
    EXPECT_EQ(g.aiProficiency, proficiency + 1);
    EXPECT_EQ(g.currentTraining, TASK_NONE);
}

TEST_F(SchoolLife, NoTaskForTheDyingNorForBeasts) {
    // startTask itself refuses: it returns without setting a task, for a dying man and for a
    // creature such as a lion alike.
    Gladiator& g = ours();
    g.currentState = GLAD_DYING;
    g.startTask(TASK_STRENGTH_TRAINING);
    EXPECT_EQ(g.currentTraining, TASK_NONE);
    Gladiator& beast = ours();
    beast.creatureType = CREATURE_LION;
    beast.startTask(TASK_HEALING);
    EXPECT_EQ(beast.currentHealing, TASK_NONE);
}

// --------------------------------------------------------------- day's end

TEST_F(SchoolLife, TheDayEatsAndDrinksFromTheStores) {
    struct Case {
        const char* name;
        int card;
        bool patron;
        float food, water;
    };
    const Case cases[] = {
        {"plain", -1, false, 1, 1},
        {"needs no water", CID_INDEFATIGABLE_1, false, 1, 0},
        {"needs nothing", CID_INDEFATIGABLE_2, false, 0, 0},
        {"half rations", CID_RESOURCE_LEVITY, false, 0.5f, 0.5f},
        {"his patron feeds him", -1, true, 0, 0},
    };
    // Three days on the clock, with the meal times at 0 below, make it visible that both are moved
    // to the present.
    gameState.ludusTime = 3 * ludus.msPerDay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteActors();
        createActors();
        Gladiator& g = ours();
        g.lastFed = g.lastWatered = 0;
        if (c.card >= 0) addCards(g, c.card, 1);
        if (c.patron) {
            hire(ACTOR_LEGATE);
            g.patron = ACTOR_LEGATE;
        }
        // The stores are shared by all rows and keep shrinking, so the test compares the
        // difference and not the remaining amount.
        const float food = stats.slots[STAT_RES_FOOD].value, water = stats.slots[STAT_RES_WATER].value;
        g.endOfDay();
        EXPECT_FLOAT_EQ(food - stats.slots[STAT_RES_FOOD].value, c.food);
        EXPECT_FLOAT_EQ(water - stats.slots[STAT_RES_WATER].value, c.water);
        // This holds in the rows that use nothing too: a man who needs no food, or whose patron
        // pays, still counts as fed.
        EXPECT_EQ(g.lastFed, gameState.ludusTime);
        EXPECT_EQ(g.lastWatered, gameState.ludusTime);
        g.cards.clear();
    }

    // A patron who has left the school feeds no one.
    Gladiator& g = ours();
    // The actors were made anew for the last row and only the Legate was hired, so the Magistrate
    // exists but is absent. endOfDay then drops him as patron.
    g.patron = ACTOR_MAGISTRATE;
    g.endOfDay();
    EXPECT_EQ(g.patron, -1);
}

TEST_F(SchoolLife, EmptyStoresBringHungerAndThirst) {
    struct Case {
        const char* name;
        int sinceFed, sinceWatered; // ms
        int minLoss, maxLoss;
        bool dies;
    };
    const int D = ludus.msPerDay; // 6000
    // Hunger starts only beyond three days and thirst beyond two. Each costs a roll of 2 to 4 plus
    // the whole days gone without: 18001 / 6000 gives 3, so 5 to 7; 12001 gives 2, so 4 to 6. At
    // ten days each the least loss is 24, more than the 20 HP of the last man, so he dies on any
    // roll.
    const Case cases[] = {
        {"fed 18001 ms ago: hungry, 2 to 4 plus 3", 18001, 0, 5, 7, false},
        {"three days is not yet hunger", 18000, 0, 0, 0, false},
        {"thirst after two days", 0, 2 * D + 1, 4, 6, false},
        {"both", 4 * D, 3 * D, 2 + 4 + 2 + 3, 4 + 4 + 4 + 3, false},
        {"a starving wreck dies", 10 * D, 10 * D, 24, 28, true},
    };
    stats.slots[STAT_RES_FOOD].value = 0;
    stats.slots[STAT_RES_WATER].value = 0;
    // Late enough that going back ten days still gives a positive time.
    gameState.ludusTime = 20 * D;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gladiator& g = ours();
        g.HP = c.dies ? 20.0f : 100.0f;
        const float before = g.HP;
        g.lastFed = gameState.ludusTime - c.sinceFed;
        g.lastWatered = gameState.ludusTime - c.sinceWatered;
        g.endOfDay();
        // The stores could not pay: the meal times stand.
        EXPECT_EQ(g.lastFed, gameState.ludusTime - c.sinceFed);
        if (c.dies) {
            EXPECT_EQ(g.currentState, GLAD_DYING);
        } else {
            EXPECT_GE(before - g.HP, c.minLoss);
            EXPECT_LE(before - g.HP, c.maxLoss);
        }
    }
}

TEST_F(SchoolLife, CardPlacesGrowWithWinsUpToFive) {
    // The capacities fit one place, plus one for mindfulness, one per three wins and the extra
    // places, limited to 5. Three wins with mindfulness and one extra give 1 + 1 + 1 + 1 = 4; the
    // last row would come to 22 and is cut to 5.
    const struct {
        bool mindful;
        int wins, extra, capacity;
    } cases[] = {{false, 0, 0, 1}, {true, 0, 0, 2}, {false, 3, 0, 2},
                 {false, 6, 0, 3}, {true, 3, 1, 4}, {true, 50, 4, 5}};
    for (const auto& c : cases) {
        Gladiator& g = ours();
        g.techniques[TRAIN_MINDFULNESS] = c.mindful;
        g.battlesWon = c.wins;
        g.extraCardPlaces = c.extra;
        g.endOfDay();
        EXPECT_EQ(g.cardCapacity, c.capacity) << c.wins << " wins, " << c.extra << " extra";
    }
}

TEST_F(SchoolLife, UnhappyMenAppealThenDespairOrRun) {
    enum Outcome { NOTHING, APPEAL, SUICIDE, ESCAPE_ATTEMPT };
    struct Case {
        const char* name;
        float temperament;
        int wins, appealsMade, countdown;
        int daysToBattle;
        Outcome outcome;
    };
    // An unhappy man or a veteran appeals while he has made fewer than two appeals. After two,
    // mood decides: -0.7 leads to suicide, while -0.5, or a veteran's discontent at 0.8, leads to
    // an escape attempt.
    const Case cases[] = {
        {"content and untried: no countdown", -0.1f, 0, 0, 0, 5, NOTHING},
        {"unhappy, countdown still running", -0.5f, 0, 0, 3, 5, NOTHING},
        {"unhappy, countdown out: appeals", -0.5f, 0, 0, 0, 5, APPEAL},
        {"a veteran appeals however happy", 0.8f, 18, 1, 0, 5, APPEAL},
        {"twice refused and desperate: takes his life", -0.7f, 0, 2, 0, 5, SUICIDE},
        {"twice refused, unhappy but not desperate: runs", -0.5f, 0, 2, 0, 5, ESCAPE_ATTEMPT},
        {"twice refused veteran, happy: runs", 0.8f, 18, 2, 0, 5, ESCAPE_ATTEMPT},
        {"nothing on the eve of a battle", -0.9f, 0, 2, 0, 0, NOTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog, the form and the game state are shared, so what one row opened must be
        // closed before the next is judged.
        ui.infoBox.visible = ui.infoBox.fadingIn = ui.infoBox.fadingOut = false;
        ui.forms[GS_GLADIATOR_APPEAL].subjectID = -1;
        gameState.state = GS_LUDUS;
        ludus.daysUntilNextBattle = c.daysToBattle;
        Gladiator& g = ours();
        g.HP = g.maxHP;
        g.temperament = c.temperament;
        g.battlesWon = c.wins;
        g.appealsMade = c.appealsMade;
        g.appealCountdown = c.countdown;
        g.endOfDay();
        // The countdown runs only when a battle is at least a day off and he is below -0.2 or has
        // 18 wins. A countdown of 3 then drops to 2; otherwise it stays, so the content man
        // remains at 0 and does not go to -1.
        const bool counted = c.daysToBattle > 0 && (c.temperament < -0.2f || c.wins >= 18);
        if (c.outcome == NOTHING) {
            EXPECT_EQ(g.appealCountdown, counted ? c.countdown - 1 : c.countdown);
            EXPECT_EQ(ui.forms[GS_GLADIATOR_APPEAL].subjectID, -1);
            EXPECT_FALSE(ui.infoBox.visible);
            continue;
        }
        // Whichever of the three things he does, a new countdown of 10 to 14 days is drawn.
        EXPECT_GE(g.appealCountdown, 10);
        EXPECT_LE(g.appealCountdown, 14);
        switch (c.outcome) {
        case APPEAL:
            EXPECT_EQ(ui.forms[GS_GLADIATOR_APPEAL].subjectID, g.myID);
            EXPECT_FALSE(ui.infoBox.visible);
            break;
        case SUICIDE:
            EXPECT_TRUE(ui.infoBox.visible);
            EXPECT_NE(ui.infoBox.text.find(g.name + " has comitted suicide."), std::string::npos);
            EXPECT_EQ(gameState.state, GS_LUDUS_INFOBOX);
            EXPECT_FLOAT_EQ(g.HP, -1.0f);
            // endOfDay only sets his health to -1; the next step turns that into the dying state.
            g.updateTask();
            EXPECT_EQ(g.currentState, GLAD_DYING);
            break;
        case ESCAPE_ATTEMPT: {
            EXPECT_TRUE(ui.infoBox.visible);
            EXPECT_EQ(gameState.state, GS_LUDUS_INFOBOX);
            // The attempt is decided by chance, so both results are accepted and each is checked
            // for its own signs. Leaving play is what marks a success; a man who is caught stays
            // and may be left with 10 HP.
            const bool escaped = !g.inPlay;
            if (escaped) {
                EXPECT_TRUE(g.canBeGarbageCollected);
                EXPECT_NE(ui.infoBox.text.find("has successfully escaped"), std::string::npos);
            } else {
                EXPECT_NE(ui.infoBox.text.find("was caught trying to climb over a wall"), std::string::npos);
                const bool hurt = ui.infoBox.text.find("seriously injured") != std::string::npos;
                if (hurt) EXPECT_FLOAT_EQ(g.HP, 10.0f);
            }
            break;
        }
        default:
            break;
        }
    }
}

TEST_F(SchoolLife, AReinforcedWallCatchesMoreRunaways) {
    // The same nights with and without the wall: a roll above 70 (35 with the wall) is caught.
    auto escapes = [this](bool wall) {
        stats.slots[STAT_HAS_REINFORCED_WALL].value = wall ? 1 : 0;
        int n = 0;
        for (int seed = 1; seed <= 200; ++seed) {
            // Removes the man of the previous seed, so 200 nights do not fill the school.
            // References to him must not be used after this.
            gladiatorManager.cleanup();
            ui.infoBox.visible = ui.infoBox.fadingIn = ui.infoBox.fadingOut = false;
            gameState.state = GS_LUDUS;
            Gladiator& g = ours();
            g.temperament = -0.5f;
            g.appealsMade = 2;
            g.appealCountdown = 0;
            // Seeded after the man is created, so random draws made in creating him cannot shift
            // the rolls of endOfDay. Both runs use the same seeds and differ only in the wall.
            gameSrand(seed);
            g.endOfDay();
            n += g.inPlay ? 0 : 1;
        }
        return n;
    };
    const int open = escapes(false), walled = escapes(true);
    stats.slots[STAT_HAS_REINFORCED_WALL].value = 0;
    // About 70 in 100 get away without the wall and 35 with it, so some 140 and 70 of the 200. The
    // bounds leave room for chance but do not overlap.
    EXPECT_GT(open, 120);
    EXPECT_LT(open, 165);
    EXPECT_GT(walled, 50);
    EXPECT_LT(walled, 95);
}

// ---------------------------------------------------------- rewards, price

TEST_F(SchoolLife, RewardsCheerHim) {
    Gladiator& g = ours();
    // An odd time that is easy to recognise when it comes back as the time of the last coin and
    // the last wine.
    gameState.ludusTime = 777;
    const size_t before = g.temperamentHistory.size();
    // Each coin adds ten entries to the mood history, so 3 give 30. Each measure of wine adds one,
    // so 2 bring the total to 32.
    g.reward(BTN_GLADIATOR_REWARD_COIN, 3);
    EXPECT_EQ(g.temperamentHistory.size(), before + 30);
    EXPECT_EQ(g.coinsGiven, 3);
    EXPECT_EQ(g.lastCoinReward, 777);
    g.reward(BTN_GLADIATOR_REWARD_WINE, 2);
    EXPECT_EQ(g.temperamentHistory.size(), before + 32);
    EXPECT_EQ(g.lastWine, 777);
    // Healing is not a reward: the call is accepted and changes nothing in the mood history.
    g.reward(BTN_GLADIATOR_HEAL, 5);
    EXPECT_EQ(g.temperamentHistory.size(), before + 32);
}

TEST_F(SchoolLife, PriceWithAndWithoutTheOfficialsDiscounts) {
    // The discount applies to the 53 for his skills and not to the 20 for the win. 53 * 0.85 =
    // 45.05 gives 45 for the Legate's men, and 53 * 0.75 = 39.75 gives 39 for the Magistrate's. It
    // takes the right owner, the official present and the matching research.
    struct Case {
        const char* name;
        int owner;
        std::initializer_list<int> hired;
        int researchedBy, research;
        int price;
    };
    // 3 + 50 for agility 100, then 20 a win: 73
    const Case cases[] = {
        {"the school's own",
         3,
         {ACTOR_EMPTOR, ACTOR_LEGATE},
         ACTOR_EMPTOR,
         BTN_EMPTOR_MONETIZE_LEGATE_SLAVES,
         73},
        {"the Legate's slave, Emptor's research",
         0,
         {ACTOR_EMPTOR, ACTOR_LEGATE},
         ACTOR_EMPTOR,
         BTN_EMPTOR_MONETIZE_LEGATE_SLAVES,
         45 + 20},
        {"the Legate away", 0, {ACTOR_EMPTOR}, ACTOR_EMPTOR, BTN_EMPTOR_MONETIZE_LEGATE_SLAVES, 73},
        {"not researched", 0, {ACTOR_EMPTOR, ACTOR_LEGATE}, -1, 0, 73},
        {"the Magistrate's slave, Vintner's research",
         1,
         {ACTOR_VINTNER, ACTOR_MAGISTRATE},
         ACTOR_VINTNER,
         BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES,
         39 + 20},
        {"the Magistrate's slave with the Emptor's research",
         1,
         {ACTOR_EMPTOR, ACTOR_LEGATE},
         ACTOR_EMPTOR,
         BTN_EMPTOR_MONETIZE_LEGATE_SLAVES,
         73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteActors();
        createActors();
        for (int a : c.hired)
            hire(a);
        // The researcher may already be hired by the loop above; hiring again only adds the
        // research flag.
        if (c.researchedBy >= 0) hire(c.researchedBy, {c.research});
        Gladiator& g = ours(c.owner);
        g.agility = 100;
        g.battlesWon = 1;
        EXPECT_EQ(g.calcPrice(false), c.price);
    }
}

// ------------------------------------------------ derived statistics, staff

TEST_F(SchoolLife, StaffShapeTheDerivedStatistics) {
    struct Case {
        const char* name;
        int actor;
        int research;
        bool ourMan;
        float maxStamina;
        int delay;       // with aiProficiency 20: 40 before any research
        float moodShift; // against the same man without the employee
    };
    // Stamina rises by a quarter, 50 to 62.5. Each quickening research takes a quarter off the
    // delay, 40 to 30, and each song adds 0.2 to the mood.
    const Case cases[] = {
        {"no one", -1, 0, true, 50, 40, 0},
        {"Galen's stamina", ACTOR_EDUCATOR, BTN_EDUCATOR_GALEN, true, 62.5f, 40, 0},
        {"Galen works only for the school's men", ACTOR_EDUCATOR, BTN_EDUCATOR_GALEN, false, 50, 40, 0},
        {"philosophy quickens reactions", ACTOR_EDUCATOR, BTN_EDUCATOR_PHILOSOPHY, true, 50, 30, 0},
        {"Mars quickens reactions", ACTOR_SACERDOS, BTN_SACERDOS_MARS, true, 50, 30, 0},
        {"Juno's song", ACTOR_BARD, BTN_BARD_SONG_OF_JUNO, true, 50, 40, 0.2f},
        {"singing lessons", ACTOR_BARD, BTN_BARD_SINGING_LESSONS, true, 50, 40, 0.2f},
        {"songs for the school's men only", ACTOR_BARD, BTN_BARD_SONG_OF_JUNO, false, 50, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteActors();
        createActors();
        Gladiator& plain = ours(c.ourMan ? localPlayerID : 2);
        plain.aiProficiency = 20;
        // The man for comparison must be calculated before the employee is hired, since
        // calculateStats reads the staff present at that moment.
        plain.calculateStats();
        if (c.actor >= 0) hire(c.actor, {c.research});
        Gladiator& g = ours(c.ourMan ? localPlayerID : 2);
        g.aiProficiency = 20;
        g.calculateStats();
        EXPECT_FLOAT_EQ(g.maxStamina, c.maxStamina);
        EXPECT_EQ(g.ai_cache_delay, c.delay);
        EXPECT_NEAR(g.temperament - plain.temperament, c.moodShift, 1e-5f);
    }

    // Philosophy and Mars together: 40 -> 30 -> 22.
    hire(ACTOR_EDUCATOR, {BTN_EDUCATOR_PHILOSOPHY});
    // Applied one after the other: 40 * 0.75 = 30, then 30 * 0.75 = 22.5, cut to 22.
    hire(ACTOR_SACERDOS, {BTN_SACERDOS_MARS});
    Gladiator& both = ours();
    both.aiProficiency = 20;
    both.calculateStats();
    EXPECT_EQ(both.ai_cache_delay, 22);

    // Both songs and a Divine Vision lift an unhappy man to 1.3.
    hire(ACTOR_BARD, {BTN_BARD_SONG_OF_JUNO, BTN_BARD_SINGING_LESSONS});
    Gladiator& sad = ours();
    // Divine Vision first lifts -1 to 0.9, then the two songs add 0.2 each, so the result may go
    // above 1. The other order would end at 0.9.
    sad.setTemperament(-1.0f);
    addCards(sad, CID_DIVINE_VISION, 1);
    sad.calculateStats();
    EXPECT_NEAR(sad.temperament, 1.3f, 1e-5f);
    sad.cards.clear();
}

TEST_F(SchoolLife, ThePrivateRoomPleasesAndItsLossStings) {
    Gladiator& g = ours();
    const size_t n = g.temperamentHistory.size();
    ludus.privateRoomGladiatorID = g.myID;
    g.calculateStats();
    ASSERT_EQ(g.temperamentHistory.size(), n + 1);
    EXPECT_FLOAT_EQ(g.temperamentHistory.back(), 1.0f);
    // Set by hand to make him a man who once had the room. With the room now under another ID, the
    // next calculation adds -1 to his history.
    g.hadPrivateRoom = true;
    ludus.privateRoomGladiatorID = 200; // another man has it now
    g.calculateStats();
    ASSERT_EQ(g.temperamentHistory.size(), n + 2);
    EXPECT_FLOAT_EQ(g.temperamentHistory.back(), -1.0f);
    // He has neither the room nor the memory of one, so its going to another man leaves no entry.
    Gladiator& never = ours();
    const size_t m = never.temperamentHistory.size();
    never.calculateStats();
    EXPECT_EQ(never.temperamentHistory.size(), m);
}

TEST_F(SchoolLife, OurMenLearnTheDoctoresTechniquesAndKeepThem) {
    Gladiator& g = ours();
    Gladiator& rival = ours(2);
    // Refused because he has not learned the roll yet; the same call succeeds further down once
    // the Doctore's research has reached him.
    EXPECT_FALSE(g.tryRoll());
    hire(ACTOR_DOCTORE, {BTN_DOCTORE_TRAIN_EVASIVE_ROLL, BTN_DOCTORE_TRAIN_CRIT, BTN_DOCTORE_TRAIN_YEILD,
                         BTN_DOCTORE_TRAIN_MURMILLO, BTN_DOCTORE_TRAIN_HUMILITY});
    g.calculateStats();
    rival.calculateStats();
    for (int t : {TRAIN_EVASIVE_ROLL, TRAIN_CRIT, TRAIN_YEILD, TRAIN_HUMILITY})
        EXPECT_TRUE(g.techniques[t]) << t;
    EXPECT_FALSE(g.techniques[TRAIN_ROLL_ATTACK]);
    EXPECT_FALSE(rival.techniques[TRAIN_EVASIVE_ROLL]);

    // In the arena: he rolls, and in time lands a critical blow.
    gameState.state = GS_BATTLE;
    g.stamina = g.maxStamina;
    EXPECT_TRUE(g.tryRoll());
    EXPECT_EQ(g.currentState, GLAD_ROLLING);
    // At zero the next blow is due to be critical, so checkCrit succeeds at once and raises his
    // attack potency to 10.
    g.criticalCountDown = 0;
    EXPECT_TRUE(g.checkCrit());
    EXPECT_FLOAT_EQ(g.attackPotency, 10.0f);
    EXPECT_FALSE(rival.checkCrit());
    gameState.state = GS_LUDUS;

    // The Doctore leaves; what was learned stays.
    actors[ACTOR_DOCTORE]->present = false;
    // Recalculating only adds techniques and does not take back those learned, even with the
    // teacher gone.
    g.calculateStats();
    EXPECT_TRUE(g.techniques[TRAIN_EVASIVE_ROLL]);
}

TEST_F(SchoolLife, TheDoctoreTrainsIdleMenOnHisOwn) {
    hire(ACTOR_DOCTORE);
    auto* doctore = dynamic_cast<ActorDoctore*>(actors[ACTOR_DOCTORE]);
    ASSERT_NE(doctore, nullptr);
    Gladiator& g = ours();
    Gladiator& rival = ours(2);
    // Both men get the same sliders, so only the owner can explain why one is put to work and the
    // other is not.
    for (Gladiator* m : {&g, &rival}) {
        m->trainAgility = m->trainAttack = m->trainDefense = m->trainRest = 0.0f;
        m->trainStrength = 1.0f;
        m->scheduleDirty = true;
    }
    // With automatic training off, the same update leaves an idle man idle.
    doctore->autoTraining = false;
    doctore->updateTask();
    EXPECT_EQ(g.currentTraining, TASK_NONE);
    doctore->autoTraining = true;
    doctore->updateTask();
    EXPECT_EQ(g.currentTraining, TASK_STRENGTH_TRAINING);
    EXPECT_EQ(rival.currentTraining, TASK_NONE);
}

} // namespace

namespace {

TEST_F(SchoolLife, TheSchoolStepsItsMenEveryFrame) {
    Gladiator& g = ours();
    g.startTask(TASK_RESTING);
    // SetUp of this fixture does not touch these two values, so they are saved here and put back
    // after the one update.
    const bool loaded = ludus.loaded;
    const int intoDay = ludus.msIntoDay;
    ludus.loaded = true;
    // At the start of a day, a frame of 100 ms stays far from the 6000 that end it, so no
    // end-of-day work mixes into the result.
    ludus.msIntoDay = 0;
    gameState.ludusDelta = 100;
    ludus.update();
    ludus.loaded = loaded;
    ludus.msIntoDay = intoDay;
    // Exactly one frame's worth: update stepped him once, not twice.
    EXPECT_EQ(g.trainingElapsed, 100);
    EXPECT_EQ(g.leisureTime, 100);
}

} // namespace
