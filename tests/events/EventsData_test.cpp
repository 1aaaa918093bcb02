// The game's own events database: a year's worth of main events, every one of
// them playable, every text one the interpreters understand, every outcome
// run through the real commands on a school that has something to lose (its
// text naming what it takes from the stores), and every text fitting the
// boxes it is shown in.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "EventFixture.h"
#include "core/Utility.h"
#include "ui/WrappedText.h"

namespace {

// Everything an outcome can change that a player would notice.
struct SchoolSnapshot {
    std::vector<float> ledger;
    std::vector<std::vector<float>> men; // id, HP, temperament, patron, state
    std::vector<float> officials;        // temperament and active flag of each
    bool gameOver = false;
    int currentEvent = -1;
    bool operator==(const SchoolSnapshot&) const = default;
};

class EventsDataTest : public EventTest {
  protected:
    void SetUp() override {
        EventTest::SetUp();
        const std::string file = std::string(VELMOR_GAME_DIR) + "db/events.s3db";
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &eventsDb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
        eventManager.loadEventIDs();
        ids = eventManager.AvailableEventIDs;
        std::sort(ids.begin(), ids.end());
        // The sheet every new man and beast draws himself on, as the game has it.
        ASSERT_TRUE(al_init());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
        // Hundreds of loads: the game's log is read where a test looks at it.
        savedLog = std::cout.rdbuf(quiet.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(savedLog);
        EventTest::TearDown();
        al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
    }

    std::vector<std::string> column(const char* sql, int bound = 0) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(eventsDb, sql, -1, &s, nullptr), SQLITE_OK) << sql;
        if (sqlite3_bind_parameter_count(s) > 0) sqlite3_bind_int(s, 1, bound);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(s);
        return out;
    }

    // A school in the middle of a season: coin and stores to spend, three
    // wounded men with no patron, every member of staff hired and both
    // officials in office; then the ledger is turned so that the main event's
    // own requirements hold.
    void prepareSchool(int mainEventId, float coin = 5000) {
        resetBoxes();
        gladiatorManager.cleanup();
        emptyPool();
        stats.initNewGame();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        // Early in a day, as an event finds it: a man who joins or leaves
        // steps the school once, and that step must not end the day.
        ludus.msPerDay = 10000;
        ludus.msIntoDay = 0;
        gameState.ludusDelta = 0;
        for (int i = 0; i < 3; ++i) {
            const int id =
                gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.3f, 0.3f, 0.3f);
            ASSERT_TRUE(isGladiatorId(id) && gladiators[id]);
            gladiators[id]->HP = gladiators[id]->maxHP / 2;
            gladiators[id]->temperament = 0;
            gladiators[id]->patron = -1;
        }
        for (Actor* a : {static_cast<Actor*>(&legate), static_cast<Actor*>(&magistrate)}) {
            a->present = a->active = true;
            a->temperament = 0;
            a->patronGladiator = -1;
        }
        actors[ACTOR_LEGATE] = &legate;
        actors[ACTOR_MAGISTRATE] = &magistrate;
        for (int slot : {STAT_HAS_GLADIATORS, STAT_HAS_MEDICUS, STAT_HAS_AGENT, STAT_HAS_DOCTORE,
                         STAT_LEGATE_ALIVE, STAT_MAGISTRATE_ALIVE})
            setStat(slot, 1);
        setStat(STAT_RES_COIN, coin);
        setStat(STAT_RES_TRAINING_POINTS, 5);
        setStat(STAT_CROWD_FAVOUR, 0.5f);
        for (const std::string& txt : column("SELECT txt FROM req WHERE mainevent_id=?", mainEventId)) {
            const std::vector<std::string> words = util.split(txt, ' ');
            if (words.size() != 2) continue;
            if (words[0] == "IS_TRUE") setStat(stats.getIndex(words[1]), 1);
            if (words[0] == "IS_FALSE") setStat(stats.getIndex(words[1]), 0);
        }
    }

    SchoolSnapshot snapshot() {
        SchoolSnapshot s;
        for (const Stat& slot : stats.slots)
            s.ledger.push_back(slot.value);
        for (int id : gladiatorManager.localPlayerGladiators)
            if (Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr)
                s.men.push_back({float(id), g->HP, g->temperament, float(g->patron), float(g->currentState)});
        for (const Actor* a : {static_cast<Actor*>(&legate), static_cast<Actor*>(&magistrate)})
            s.officials.insert(s.officials.end(), {a->temperament, a->active ? 1.f : 0.f});
        s.gameOver = gameState.gameOver;
        s.currentEvent = mainEvent.currentEvent;
        return s;
    }

    // The log the game writes while the step runs, and whether a line of it
    // reports a fault.
    static std::string logOf(const std::function<void()>& step) {
        std::stringstream log;
        std::streambuf* saved = std::cout.rdbuf(log.rdbuf());
        step();
        std::cout.rdbuf(saved);
        return log.str();
    }
    static std::string faultIn(const std::string& log) {
        std::stringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            for (const char* mark : {"error", "could not", "should never", "no free gladiator slot"})
                if (lower.find(mark) != std::string::npos) return line;
        }
        return "";
    }

    static bool hasCommand(const outcomeClass& outcome, const std::string& prefix) {
        return std::any_of(outcome.commands.begin(), outcome.commands.end(),
                           [&](const commandClass& c) { return c.txt.rfind(prefix, 0) == 0; });
    }

    std::vector<int> ids;
    std::stringstream quiet;
    std::streambuf* savedLog = nullptr;
    ActorLegate legate;
    ActorMagistrate magistrate;
};

template <class T> T& at(std::list<T>& list, std::size_t i) {
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(i));
}

} // namespace

TEST_F(EventsDataTest, AYearOfEventsWrittenInEveryFormTheInterpretersKnow) {
    // About twenty event turns a year: thirty and more keeps a year from repeating.
    EXPECT_GE(ids.size(), 30u);

    std::set<std::string> requirementKinds, variableKinds, forms;
    for (const std::string& t : column("SELECT txt FROM req")) {
        EXPECT_FALSE(requirementKind(t).empty()) << t;
        requirementKinds.insert(requirementKind(t));
    }
    for (const std::string& t : column("SELECT txt FROM var")) {
        EXPECT_FALSE(variableKind(t).empty()) << t;
        variableKinds.insert(variableKind(t));
    }
    for (const std::string& t : column("SELECT txt FROM command")) {
        EXPECT_FALSE(commandForm(t).empty()) << t;
        forms.insert(commandForm(t));
    }
    const auto all = [](const std::vector<std::string>& v) {
        return std::set<std::string>(v.begin(), v.end());
    };
    EXPECT_EQ(requirementKinds, all(requirementKeywords()));
    EXPECT_EQ(variableKinds, all(variableKeywords()));
    EXPECT_EQ(forms, all(commandForms()));
    EXPECT_EQ(commandForms().size(), 22u);

    // A variable's tag may not be the start of another's in the same main event.
    for (int id : ids) {
        const std::vector<std::string> vars = column("SELECT id FROM var WHERE mainevent_id=?", id);
        for (const std::string& a : vars)
            for (const std::string& b : vars)
                EXPECT_TRUE(a == b || b.rfind(a, 0) != 0)
                    << "main event " << id << ": %VAR" << a << " in %VAR" << b;
    }
}

TEST_F(EventsDataTest, EveryEventLoadsAndEveryOptionLeadsSomewhere) {
    const std::string guard = "IS_TRUE HAS_GLADIATORS";
    for (int id : ids) {
        SCOPED_TRACE("main event " + std::to_string(id));
        // Some options are offered only to a school short of coin.
        std::set<int> offeredWhenPoor;
        prepareSchool(id, 10);
        ASSERT_EQ(mainEvent.load(id), id);
        for (const eventClass& e : mainEvent.events)
            for (const optionClass& o : e.options)
                if (o.met) offeredWhenPoor.insert(o.id);
        prepareSchool(id);
        int loaded = -1;
        const std::string log = logOf([&] { loaded = mainEvent.load(id); });
        ASSERT_EQ(loaded, id);
        EXPECT_EQ(faultIn(log), "") << log;
        const bool guardedMain = std::any_of(mainEvent.reqs.begin(), mainEvent.reqs.end(),
                                             [&](const reqClass& r) { return r.txt == guard; });
        std::set<int> eventIds;
        for (const eventClass& e : mainEvent.events)
            eventIds.insert(e.id);
        for (const eventClass& e : mainEvent.events) {
            EXPECT_FALSE(e.desc.empty());
            EXPECT_EQ(e.desc.find("%VAR"), std::string::npos) << e.desc;
            // The number keys reach four options.
            EXPECT_TRUE(!e.options.empty() && e.options.size() <= 4) << "event " << e.id;
            for (const optionClass& o : e.options) {
                EXPECT_TRUE(o.met || offeredWhenPoor.count(o.id)) << "option " << o.id << " is never offered";
                EXPECT_EQ(o.desc.find("%VAR"), std::string::npos) << o.desc;
                ASSERT_FALSE(o.outcomes.empty()) << "option " << o.id;
                EXPECT_TRUE(o.outcomes.back().reqs.empty())
                    << "option " << o.id << ": the last outcome must always be able to show";
                const bool guardedOption =
                    guardedMain ||
                    std::any_of(o.reqs.begin(), o.reqs.end(), [&](auto& r) { return r.txt == guard; });
                for (const outcomeClass& r : o.outcomes) {
                    SCOPED_TRACE("outcome " + std::to_string(r.id));
                    EXPECT_FALSE(r.desc.empty());
                    EXPECT_EQ(r.desc.find("%VAR"), std::string::npos) << r.desc;
                    // Nothing but a change of screen or of the school counts as a way out.
                    EXPECT_TRUE(std::any_of(r.commands.begin(), r.commands.end(),
                                            [](const commandClass& c) { return c.txt != "ARENA"; }));
                    for (const commandClass& c : r.commands) {
                        EXPECT_FALSE(commandForm(c.txt).empty()) << c.txt;
                        if (c.txt.rfind("SUBEVENT ", 0) == 0)
                            EXPECT_TRUE(eventIds.count(std::atoi(c.txt.c_str() + 9))) << c.txt;
                    }
                    // A command that needs one of the player's men is stopped by a
                    // requirement when he has none.
                    const bool needsAMan =
                        hasCommand(r, "DAMAGE_RAND_GLADIATOR") || hasCommand(r, "KILL RAND_GLADIATOR") ||
                        hasCommand(r, "FREE_RAND_GLADIATOR") || hasCommand(r, "LEGATE_PATRONAGE") ||
                        hasCommand(r, "MAGISTRATE_PATRONAGE");
                    const bool guarded =
                        guardedOption ||
                        std::any_of(r.reqs.begin(), r.reqs.end(), [&](auto& q) { return q.txt == guard; });
                    EXPECT_TRUE(!needsAMan || guarded) << "unguarded: " << r.desc;
                }
            }
        }
        mainEvent.cleanup();
    }
}

TEST_F(EventsDataTest, EveryOutcomeRunsCleanlyAndChangesTheSchool) {
    int outcomesRun = 0;
    for (int id : ids) {
        prepareSchool(id);
        ASSERT_EQ(mainEvent.load(id), id);
        // The shape of the main event, to walk it once per outcome on a fresh school.
        std::vector<std::vector<std::size_t>> shape;
        for (const eventClass& e : mainEvent.events) {
            shape.emplace_back();
            for (const optionClass& o : e.options)
                shape.back().push_back(o.outcomes.size());
        }
        mainEvent.cleanup();
        for (std::size_t e = 0; e < shape.size(); ++e)
            for (std::size_t o = 0; o < shape[e].size(); ++o)
                for (std::size_t r = 0; r < shape[e][o]; ++r) {
                    SCOPED_TRACE("main event " + std::to_string(id) + " event " + std::to_string(e) +
                                 " option " + std::to_string(o) + " outcome " + std::to_string(r));
                    prepareSchool(id);
                    ASSERT_EQ(mainEvent.load(id), id);
                    eventClass& event = at(mainEvent.events, e);
                    optionClass& option = at(event.options, o);
                    outcomeClass& outcome = at(option.outcomes, r);
                    // Chosen as the player would, with this outcome standing as the one drawn.
                    mainEvent.currentEvent = static_cast<int>(e);
                    mainEvent.eventActive = true;
                    for (outcomeClass& each : option.outcomes)
                        each.met = &each == &outcome;
                    mainEvent.resolveOption(option);
                    ASSERT_EQ(mainEvent.currentOutcome, &outcome);
                    // The records are gone once the outcome is acknowledged.
                    const std::string desc = outcome.desc;
                    const bool subevent = hasCommand(outcome, "SUBEVENT");
                    const bool death = hasCommand(outcome, "DEATH");
                    // Stores to spare, so what an outcome takes is taken whole.
                    for (int slot : {STAT_RES_FOOD, STAT_RES_WATER, STAT_RES_WINE})
                        setStat(slot, 5000);
                    const SchoolSnapshot before = snapshot();
                    const std::string log = logOf([] { eventManager.ackOutcome(); });
                    EXPECT_EQ(faultIn(log), "") << desc << "\n" << log;
                    if (subevent) {
                        EXPECT_EQ(gameState.state, GS_EVENT);
                        EXPECT_TRUE(mainEvent.eventActive);
                    } else {
                        EXPECT_EQ(gameState.state, GS_LUDUS);
                        EXPECT_FALSE(mainEvent.loaded);
                    }
                    EXPECT_EQ(gameState.gameOver, death);
                    SchoolSnapshot after = snapshot();
                    if (!subevent) after.currentEvent = before.currentEvent;
                    EXPECT_FALSE(after == before) << "the school does not feel: " << desc;
                    // What it takes from the stores, its text says: the amount and the good.
                    const struct {
                        int slot;
                        const char* good;
                    } stores[] = {{STAT_RES_COIN, "coin"},
                                  {STAT_RES_FOOD, "food"},
                                  {STAT_RES_WATER, "water"},
                                  {STAT_RES_WINE, "wine"}};
                    for (const auto& store : stores) {
                        const long taken = std::lround(before.ledger[store.slot] - after.ledger[store.slot]);
                        if (taken <= 0) continue;
                        const std::regex named("\\b" + std::to_string(taken) + "\\b.*\\b" + store.good + "\\b|\\b" +
                                               store.good + "\\b.*\\b" + std::to_string(taken) + "\\b");
                        EXPECT_TRUE(std::regex_search(desc, named))
                            << "takes " << taken << " " << store.good << " without saying so: " << desc;
                    }
                    eventManager.endEvent();
                    ++outcomesRun;
                }
    }
    EXPECT_GE(outcomesRun, 100);
}

TEST_F(EventsDataTest, EveryListedOptionPlaysThroughToTheSchool) {
    for (int id : ids) {
        for (int choice = 1; choice <= 4; ++choice) {
            SCOPED_TRACE("main event " + std::to_string(id) + " option " + std::to_string(choice));
            prepareSchool(id);
            eventManager.loadEvent(id);
            ASSERT_EQ(gameState.state, GS_EVENT);
            if (choice > static_cast<int>(ui.eventBox.options.size())) {
                eventManager.endEvent();
                continue;
            }
            bool deathShown = false;
            mainEvent.selectOption(choice);
            for (int step = 0; step < 4 && gameState.state == GS_EVENT; ++step) {
                ASSERT_TRUE(mainEvent.displayingOutcome);
                deathShown = deathShown ||
                             (mainEvent.currentOutcome && hasCommand(*mainEvent.currentOutcome, "DEATH"));
                const std::string log = logOf([] { eventManager.ackOutcome(); });
                EXPECT_EQ(faultIn(log), "") << log;
                if (gameState.state == GS_EVENT) {
                    resetBoxes();
                    eventManager.displayCurrentEvent();
                    mainEvent.selectOption(1);
                }
            }
            EXPECT_EQ(gameState.state, GS_LUDUS);
            EXPECT_FALSE(mainEvent.loaded);
            EXPECT_EQ(gameState.gameOver, deathShown);
        }
    }
}

// The event box writes the event's text from 40 pixels below its top to the
// first option at its middle, 90 pixels, and each option on a line of its
// own 25 pixels below the last; the outcome's box has 160 pixels for its text;
// both are 315 pixels wide inside their margins.
TEST_F(EventsDataTest, EveryTextFitsItsBox) {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_FONT* font = al_load_ttf_font((std::string(VELMOR_GAME_DIR) + "ui/GRUDBLIT.TTF").c_str(), 12,
                                          ALLEGRO_TTF_MONOCHROME);
    ASSERT_NE(font, nullptr);
    const int lineH = al_get_font_line_height(font);
    const int width = 315, eventText = 90, optionLine = 25, outcomeText = 160;
    const auto height = [&](WrapRule rule, const std::string& text) {
        return static_cast<int>(wrappedLines(rule, font, 0, 0, width, 1 << 20, text).size()) * lineH;
    };
    for (int id : ids) {
        SCOPED_TRACE("main event " + std::to_string(id));
        prepareSchool(id);
        ASSERT_EQ(mainEvent.load(id), id);
        for (const eventClass& e : mainEvent.events) {
            EXPECT_LE(height(WrapRule::Chars, e.desc), eventText) << e.desc;
            int n = 1;
            for (const optionClass& o : e.options) {
                EXPECT_LE(height(WrapRule::Box, std::to_string(n++) + ". " + o.desc), optionLine) << o.desc;
                for (const outcomeClass& r : o.outcomes)
                    EXPECT_LE(height(WrapRule::Words, r.desc), outcomeText) << r.desc;
            }
        }
        mainEvent.cleanup();
    }
    al_destroy_font(font);
}
