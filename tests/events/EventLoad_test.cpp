/*
 * Checks how mainEventClass::load turns database rows into a tree of events, options, outcomes,
 * commands and requirements, and when it gives up. Variables are worked out and written into the
 * texts before requirements are judged, and the tests follow that order from the finished tree.
 * Requirements and variables are also evaluated on their own, without a database. Chances draw
 * from the game's seeded generator, so several tests count draws to show that something was not
 * evaluated.
 */
#include "EventFixture.h"

#include <vector>

namespace {

std::vector<int> ids(const std::list<optionClass>& options) {
    std::vector<int> out;
    for (const optionClass& o : options)
        out.push_back(o.id);
    return out;
}

// Main event 1: no requirements, no variables, one event with three options;
// option 11 has a requirement and two outcomes, the second with two commands.
const char* kOneEvent = R"SQL(
INSERT INTO mainevent (id, finished, tested) VALUES (1, 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'A storm.');
INSERT INTO option (id, event_id, desc) VALUES (12, 5, 'second'), (11, 5, 'first'), (13, 5, '');
INSERT INTO req (id, option_id, txt) VALUES (1, 11, 'IS_TRUE HAS_GLADIATORS'), (2, 11, '');
INSERT INTO outcome (id, option_id, desc) VALUES (21, 11, 'a'), (22, 11, 'b');
INSERT INTO command (id, outcome_id, txt) VALUES (32, 22, 'ARENA'), (31, 22, 'START_FLOOD');
INSERT INTO req (id, outcome_id, txt) VALUES (3, 21, 'IS_FALSE HAS_GLADIATORS');
)SQL";

} // namespace

TEST_F(EventTest, LoadBuildsTheWholeTreeInQueryOrder) {
    makeDb(kOneEvent);
    ASSERT_EQ(mainEvent.load(1), 1);
    EXPECT_TRUE(mainEvent.loaded);
    EXPECT_TRUE(mainEvent.eventActive);
    EXPECT_EQ(mainEvent.currentEvent, 0);
    ASSERT_EQ(mainEvent.events.size(), 1u);
    const eventClass& e = mainEvent.events.front();
    EXPECT_EQ(e.id, 5);
    EXPECT_EQ(e.desc, "A storm.");
    // The rows went in as 12, 11, 13, so this order can't come from the inserts.
    EXPECT_EQ(ids(e.options), (std::vector<int>{11, 12, 13})) << "rows come back by id";
    const optionClass& first = e.options.front();
    ASSERT_EQ(first.reqs.size(), 2u) << "an empty text stays in its list";
    EXPECT_EQ(first.reqs.back().txt, "");
    ASSERT_EQ(first.outcomes.size(), 2u);
    const outcomeClass& second = first.outcomes.back();
    EXPECT_EQ(second.id, 22);
    ASSERT_EQ(second.commands.size(), 2u);
    // Command 31 was inserted after 32 but comes first by id. Commands of an outcome therefore
    // stand in id order, whatever the order of the rows.
    EXPECT_EQ(second.commands.front().txt, "START_FLOOD");
    EXPECT_EQ(first.outcomes.front().reqs.size(), 1u);
    EXPECT_EQ(e.options.back().desc, "");
}

TEST_F(EventTest, LoadFailures) {
    // In the second row only the first of two requirements fails, as a new school has no doctore,
    // and that is enough to refuse the event. The third fails on a keyword in lower case. The last
    // row still builds a database, which the loop closes again before loading.
    const struct {
        const char* name;
        const char* rows;
        bool dbOpen;
    } cases[] = {
        {"no event rows", "INSERT INTO mainevent (id) VALUES (1);", true},
        {"first own requirement fails",
         "INSERT INTO mainevent (id) VALUES (1);"
         "INSERT INTO req (id, mainevent_id, txt) VALUES (1, 1, 'IS_TRUE HAS_DOCTORE'), (2, 1, 'IS_FALSE "
         "HAS_DOCTORE');"
         "INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'x');"
         "INSERT INTO option (id, event_id, desc) VALUES (1, 5, 'o');"
         "INSERT INTO outcome (id, option_id, desc) VALUES (1, 1, 'r');",
         true},
        {"unknown requirement keyword",
         "INSERT INTO mainevent (id) VALUES (1);"
         "INSERT INTO req (id, mainevent_id, txt) VALUES (1, 1, 'is_true HAS_DOCTORE');"
         "INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'x');",
         true},
        {"no database", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeDb(c.rows);
        if (!c.dbOpen) {
            sqlite3_close(eventsDb);
            eventsDb = nullptr;
        }
        // The seed is set just before load, so that drewNothingSince can show that a refused event
        // has rolled no chance.
        gameSrand(77);
        EXPECT_EQ(mainEvent.load(1), -1);
        EXPECT_FALSE(mainEvent.loaded);
        EXPECT_FALSE(mainEvent.eventActive);
        EXPECT_EQ(mainEvent.id, 0);
        // A refused load may leave rows in memory, so the loop accepts an empty tree as well as a
        // filled one.
        for (const eventClass& e : mainEvent.events)
            for (const optionClass& o : e.options) {
                EXPECT_FALSE(o.met) << "options stay unevaluated";
                for (const outcomeClass& r : o.outcomes)
                    EXPECT_FALSE(r.met);
            }
        EXPECT_TRUE(drewNothingSince(77));
        // The next round overwrites path and eventsDb, and TearDown knows only the last ones, so
        // each round clears up after itself. The handle is nulled so that TearDown does not close
        // it twice.
        mainEvent.cleanup();
        if (eventsDb) sqlite3_close(eventsDb);
        eventsDb = nullptr;
        std::filesystem::remove(path);
    }
}

TEST_F(EventTest, ASecondLoadSeesOnlyItsOwnRows) {
    makeDb(R"SQL(
INSERT INTO mainevent (id) VALUES (1), (2);
INSERT INTO req (id, mainevent_id, txt) VALUES (1, 1, 'IS_TRUE HAS_DOCTORE');
INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'first'), (6, 2, 'second');
INSERT INTO option (id, event_id, desc) VALUES (1, 5, 'o1'), (2, 6, 'o2');
)SQL");
    // Event 1 fails on its requirement, and no cleanup is called before the next load. load itself
    // must drop what the first left, or that requirement would refuse event 2 as well.
    EXPECT_EQ(mainEvent.load(1), -1);
    EXPECT_EQ(mainEvent.load(2), 2);
    EXPECT_TRUE(mainEvent.reqs.empty());
    ASSERT_EQ(mainEvent.events.size(), 1u);
    EXPECT_EQ(mainEvent.shownEvent()->desc, "second");
    EXPECT_EQ(ids(mainEvent.events.front().options), (std::vector<int>{2}));
}

TEST_F(EventTest, CleanupEmptiesEverythingAndTheEventBox) {
    makeDb(kOneEvent);
    setStat(STAT_HAS_GLADIATORS, 1);
    ASSERT_EQ(mainEvent.load(1), 1);
    // Options 12 and 13 have no requirements, so the box has something to list and holds pointers
    // that cleanup must remove.
    ui.eventBox.setupEvent(mainEvent.shownEvent());
    EXPECT_FALSE(ui.eventBox.options.empty());
    mainEvent.cleanup();
    EXPECT_TRUE(ui.eventBox.options.empty()) << "the box must not keep pointers into freed options";
    EXPECT_TRUE(mainEvent.events.empty() && mainEvent.reqs.empty() && mainEvent.vars.empty());
    EXPECT_EQ(mainEvent.currentEvent, -1);
    EXPECT_EQ(mainEvent.currentOutcome, nullptr);
    EXPECT_EQ(mainEvent.shownEvent(), nullptr);
    EXPECT_FALSE(mainEvent.loaded || mainEvent.eventActive || mainEvent.displayingOutcome);
}

// ------------------------------------------------------------ requirements

TEST_F(EventTest, RequirementKeywords) {
    // IS_TRUE and IS_FALSE are not opposites: at 0.5 both are met. IF_VAR_EQ drops fractions, so
    // 7.9 equals 7. A word that is no number reads as 0, and IF_VAR_GREATER without operands is
    // met, so equal values are enough for it. Keyword and key must be parted by exactly one space,
    // and an unknown keyword or an empty text is unmet.
    const struct {
        const char* txt;
        float doctore;
        bool met;
    } cases[] = {
        {"IS_TRUE HAS_DOCTORE", 0.5f, true},
        {"IS_FALSE HAS_DOCTORE", 0.5f, true},
        {"IS_TRUE HAS_DOCTORE", 1.0f, true},
        {"IS_FALSE HAS_DOCTORE", 1.0f, false},
        {"IS_TRUE HAS_DOCTORE", 0.0f, false},
        {"IS_FALSE HAS_DOCTORE", 0.0f, true},
        {"IS_TRUE NO_SUCH_KEY", 1.0f, false},
        {"IS_FALSE NO_SUCH_KEY", 1.0f, true},
        {"IF_VAR_GREATER 3.9 3", 0, true},
        {"IF_VAR_GREATER 2.9 3", 0, false},
        {"IF_VAR_LESS -0.5 0", 0, true},
        {"IF_VAR_LESS 1 0", 0, false},
        {"IF_VAR_EQ 7.9 7", 0, true},
        {"IF_VAR_EQ 6 7", 0, false},
        {"IF_VAR_EQ abc 0", 0, true},
        {"IF_VAR_GREATER", 0, true},
        {"LIKELY_IF_FAVOURED HAS_DOCTORE", -1, false},
        {"LIKELY_IF_NOT_FAVOURED HAS_DOCTORE", 1, false},
        {"is_true HAS_DOCTORE", 1, false},
        {"IS_TRUEX HAS_DOCTORE", 1, false},
        {"", 1, false},
        {"IS_TRUE  HAS_DOCTORE", 1, false},
    };
    for (const auto& c : cases) {
        setStat(STAT_HAS_DOCTORE, c.doctore);
        reqClass r;
        r.txt = c.txt;
        // Starting from the opposite answer shows that eval writes met in both directions and does
        // not merely return the result.
        r.met = !c.met;
        EXPECT_EQ(r.eval(), c.met) << c.txt << " at " << c.doctore;
        EXPECT_EQ(r.met, c.met) << c.txt;
    }
}

TEST_F(EventTest, FavourChancesFollowTheTemperament) {
    // At a temperament of 0 about half the draws are met, and at the favourable end nearly all.
    // The limits leave room for chance.
    const struct {
        const char* keyword;
        float t;
        int low, high; // met count in 1000 draws
    } cases[] = {
        {"LIKELY_IF_FAVOURED", 1, 950, 1000},
        {"LIKELY_IF_FAVOURED", 0, 420, 560},
        {"LIKELY_IF_NOT_FAVOURED", -1, 950, 1000},
        {"LIKELY_IF_NOT_FAVOURED", 0, 430, 570},
    };
    for (const auto& c : cases) {
        setStat(STAT_LEGATE_FAVOUR, c.t);
        reqClass r;
        r.txt = std::string(c.keyword) + " LEGATE_FAVOUR";
        int met = 0;
        for (int i = 0; i < 1000; ++i)
            met += r.eval() ? 1 : 0;
        EXPECT_GE(met, c.low) << r.txt << " " << c.t;
        EXPECT_LE(met, c.high) << r.txt << " " << c.t;
        // Even at the favourable end a few of the thousand draws fail, so an outcome with such a
        // requirement needs another one behind it.
        EXPECT_LT(met, 1000) << "a draw of 0 never meets";
    }
}

TEST_F(EventTest, RequirementChecksStopAtTheFirstUnmet) {
    makeDb(R"SQL(
INSERT INTO mainevent (id) VALUES (1);
INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'e');
INSERT INTO option (id, event_id, desc) VALUES (1, 5, 'gated'), (2, 5, 'open');
INSERT INTO req (id, option_id, txt) VALUES (1, 1, 'IS_TRUE HAS_DOCTORE'), (2, 1, 'LIKELY_IF_FAVOURED LEGATE_FAVOUR');
INSERT INTO outcome (id, option_id, desc) VALUES (1, 1, 'x'), (2, 2, 'chance'), (3, 2, 'sure'), (4, 2, 'never');
INSERT INTO req (id, outcome_id, txt) VALUES (3, 1, 'IF_VAR_EQ 1 1'), (4, 2, 'LIKELY_IF_FAVOURED LEGATE_FAVOUR'),
    (5, 4, 'IF_VAR_EQ 1 2'), (6, 4, 'LIKELY_IF_FAVOURED LEGATE_FAVOUR');
)SQL");
    setStat(STAT_LEGATE_FAVOUR, -1); // the chance is never met
    gameSrand(5);
    ASSERT_EQ(mainEvent.load(1), 1);
    const optionClass& gated = mainEvent.events.front().options.front();
    const optionClass& open = mainEvent.events.front().options.back();
    EXPECT_FALSE(gated.met);
    // The outcome's requirement, IF_VAR_EQ 1 1, would be met if it were evaluated, so false here
    // proves that it was not.
    EXPECT_FALSE(gated.outcomes.front().met) << "an unmet option leaves its outcomes unevaluated";
    EXPECT_FALSE(gated.reqs.back().met) << "the chance after the failed requirement is not rolled";
    EXPECT_TRUE(open.met);
    std::vector<bool> met;
    for (const outcomeClass& o : open.outcomes)
        met.push_back(o.met);
    // The second outcome is met because it has no requirements. The first fails its chance and the
    // third its comparison.
    EXPECT_EQ(met, (std::vector<bool>{false, true, false}));
    // Exactly one draw: the chance of outcome 2; outcome 4 stopped before its chance.
    gameSrand(5);
    gameRand();
    // The second number after the seed. If load draws once, this is what comes next. A further
    // roll for the gated option or the last outcome would move the sequence on and fail the check.
    const int expectedNext = gameRand();
    gameSrand(5);
    ASSERT_EQ(mainEvent.load(1), 1);
    EXPECT_EQ(gameRand(), expectedNext);
}

// ------------------------------------------------------------ variables

TEST_F(EventTest, VariableKeywords) {
    setStat(STAT_RES_COIN, 321.75f);
    struct Case {
        const char* txt;
        float lo, hi;
    };
    // The upper end of RAND is left out, so RAND 1 4 gives 1 to 3. Equal ends give that number,
    // and words that are no numbers read as 0. An unknown key gives 0, while an unknown keyword
    // leaves the old value.
    const Case cases[] = {
        {"RAND 5 5", 5, 5},        {"RAND 1 4", 1, 3},       {"GET RES_COIN", 321.75f, 321.75f},
        {"GET NO_SUCH_KEY", 0, 0}, {"WHATEVER 1 2", 42, 42}, {"RAND x y", 0, 0},
    };
    for (const Case& c : cases) {
        // One draw could fall inside the bounds by luck, so each text is evaluated fifty times.
        for (int i = 0; i < 50; ++i) {
            varClass v;
            v.txt = c.txt;
            v.value = 42; // an unknown keyword leaves it
            v.eval();
            EXPECT_GE(v.value, c.lo) << c.txt;
            EXPECT_LE(v.value, c.hi) << c.txt;
        }
    }
    gameSrand(9);
    varClass same;
    same.txt = "RAND 5 5";
    same.eval();
    EXPECT_TRUE(drewNothingSince(9)) << "an empty range draws nothing";
}

TEST_F(EventTest, VariablesAreWrittenIntoEveryTextButVariables) {
    makeDb(R"SQL(
INSERT INTO mainevent (id) VALUES (1);
INSERT INTO var (id, mainevent_id, txt) VALUES (1, 1, 'GET RES_COIN'), (12, 1, 'GET RES_WINE'), (3, 1, 'GET RES_FOOD %VAR1');
INSERT INTO req (id, mainevent_id, txt) VALUES (1, 1, 'IF_VAR_GREATER %VAR1 1');
INSERT INTO event (id, mainevent_id, desc) VALUES (5, 1, 'Pay %VAR1 or %VAR3, %VAR1!');
INSERT INTO option (id, event_id, desc) VALUES (1, 5, 'o %VAR3');
INSERT INTO req (id, option_id, txt) VALUES (2, 1, 'IF_VAR_EQ %VAR3 100');
INSERT INTO outcome (id, option_id, desc) VALUES (1, 1, 'r %VAR12');
INSERT INTO command (id, outcome_id, txt) VALUES (1, 1, 'DECREMENT RES_COIN %VAR1');
INSERT INTO req (id, outcome_id, txt) VALUES (3, 1, 'IF_VAR_LESS %VAR1 %VAR3');
)SQL");
    setStat(STAT_RES_COIN, 7.25f);
    setStat(STAT_RES_WINE, 3);
    setStat(STAT_RES_FOOD, 100);
    ASSERT_EQ(mainEvent.load(1), 1);
    // The text gets 7.2 for a stored 7.25, and requirements see only the text. The comparison with
    // 1 still holds, so the event loads.
    EXPECT_EQ(mainEvent.reqs.front().txt, "IF_VAR_GREATER 7.2 1");
    const eventClass& e = mainEvent.events.front();
    EXPECT_EQ(e.desc, "Pay 7.2 or 100, 7.2!");
    const optionClass& o = e.options.front();
    EXPECT_EQ(o.desc, "o 100");
    EXPECT_EQ(o.reqs.front().txt, "IF_VAR_EQ 100 100");
    // The option is met only if %VAR3 became 100 before the requirement was judged, since the raw
    // tag is no number and would read as 0.
    EXPECT_TRUE(o.met);
    const outcomeClass& r = o.outcomes.front();
    // Tags are replaced as plain text in id order. %VAR1 matches the front of %VAR12, so 7.2 is
    // written before the leftover 2 and the value of variable 12 never appears.
    EXPECT_EQ(r.desc, "r 7.22") << "variable 1 comes first and takes the start of %VAR12";
    // The command works from the written amount too: taking 7.2 from 7.25 coin would leave 0.05
    // behind.
    EXPECT_EQ(r.commands.front().txt, "DECREMENT RES_COIN 7.2");
    EXPECT_EQ(r.reqs.front().txt, "IF_VAR_LESS 7.2 100");
    ASSERT_EQ(mainEvent.vars.size(), 3u);
    // By id the variables stand as 1, 3, 12, so this is variable 3. Its value was still 100, so
    // the extra word after the key did no harm.
    EXPECT_EQ(std::next(mainEvent.vars.begin())->txt, "GET RES_FOOD %VAR1")
        << "variable texts are never substituted";
}

TEST_F(EventTest, ValuesAreWrittenTruncatedToOneDecimal) {
    // Digits after the first decimal are cut towards zero, not rounded: -3.75 becomes -3.7, and
    // -0.05 becomes 0 without a sign. A whole number has no decimal point, and a million appears
    // in exponent form.
    const struct {
        float v;
        const char* text;
    } cases[] = {{7.25f, "7.2"},   {100, "100"},  {12.5f, "12.5"},
                 {-3.75f, "-3.7"}, {-0.05f, "0"}, {1e6f, "1e+06"}};
    for (const auto& c : cases) {
        // Empties the tree, so that front() below is the event of this row and not of an earlier
        // one.
        mainEvent.cleanup();
        eventClass e;
        // The brackets show that the whole tag is replaced and that no space is added around the
        // number.
        e.desc = "[%VAR9]";
        mainEvent.events.push_back(e);
        mainEvent.replaceTag("%VAR9", c.v);
        EXPECT_EQ(mainEvent.events.front().desc, std::string("[") + c.text + "]") << c.v;
    }
}
