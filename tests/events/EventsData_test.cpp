// Every playable event in the game's own events database loads, and every
// text in it is one the interpreters understand.
#include <set>

#include "EventFixture.h"

namespace {

class EventsDataTest : public EventTest {
  protected:
    void SetUp() override {
        EventTest::SetUp();
        const std::string file = std::string(VELMOR_GAME_DIR) + "db/events.s3db";
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &eventsDb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
    }
    std::vector<std::string> column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(eventsDb, sql, -1, &s, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(s);
        return out;
    }
};

} // namespace

TEST_F(EventsDataTest, EveryPlayableEventLoadsWithKnownTexts) {
    // A school where every option can be offered: coin, staff and men.
    setStat(STAT_HAS_GLADIATORS, 1);
    setStat(STAT_HAS_MEDICUS, 1);
    setStat(STAT_HAS_AGENT, 1);
    setStat(STAT_RES_COIN, 5000);
    eventManager.loadEventIDs();
    const std::vector<int> ids = eventManager.AvailableEventIDs;
    EXPECT_GE(ids.size(), 4u);
    for (int id : ids) {
        SCOPED_TRACE("main event " + std::to_string(id));
        ASSERT_EQ(mainEvent.load(id), id);
        std::set<int> eventIds;
        for (const eventClass& e : mainEvent.events)
            eventIds.insert(e.id);
        bool anyOption = false;
        for (const eventClass& e : mainEvent.events) {
            EXPECT_FALSE(e.desc.empty());
            EXPECT_EQ(e.desc.find("%VAR"), std::string::npos) << e.desc;
            EXPECT_FALSE(e.options.empty()) << "event " << e.id << " offers no way out";
            for (const optionClass& o : e.options) {
                anyOption = anyOption || o.met;
                EXPECT_EQ(o.desc.find("%VAR"), std::string::npos) << o.desc;
                EXPECT_FALSE(o.outcomes.empty()) << "option " << o.id;
                EXPECT_TRUE(o.outcomes.back().reqs.empty())
                    << "option " << o.id << ": the last outcome must always be able to show";
                for (const outcomeClass& r : o.outcomes) {
                    EXPECT_FALSE(r.desc.empty());
                    EXPECT_EQ(r.desc.find("%VAR"), std::string::npos) << r.desc;
                    for (const commandClass& c : r.commands) {
                        EXPECT_TRUE(knownCommandText(c.txt)) << c.txt;
                        if (c.txt.rfind("SUBEVENT ", 0) == 0)
                            EXPECT_TRUE(eventIds.count(std::atoi(c.txt.c_str() + 9))) << c.txt;
                    }
                }
            }
        }
        EXPECT_TRUE(anyOption);
        mainEvent.cleanup();
    }
    // Every requirement and variable text, whichever record owns it.
    for (const std::string& t : column("SELECT txt FROM req"))
        EXPECT_TRUE(knownRequirementText(t) || t.find("%VAR") != std::string::npos) << t;
    for (const std::string& t : column("SELECT txt FROM var"))
        EXPECT_TRUE(knownVariableText(t)) << t;
    for (const std::string& t : column("SELECT txt FROM command"))
        EXPECT_TRUE(knownCommandText(t) || t.find("%VAR") != std::string::npos) << t;
}

TEST_F(EventsDataTest, EveryListedOptionPlaysThroughToTheSchool) {
    setStat(STAT_HAS_GLADIATORS, 1);
    setStat(STAT_HAS_AGENT, 1);
    eventManager.loadEventIDs();
    for (int id : eventManager.AvailableEventIDs) {
        for (int choice = 1; choice <= 4; ++choice) {
            SCOPED_TRACE("main event " + std::to_string(id) + " option " + std::to_string(choice));
            resetBoxes();
            gladiatorManager.cleanup();
            emptyPool();
            for (int i = 0; i < 2; ++i)
                gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.3f, 0.3f, 0.3f);
            stats.initNewGame();
            setStat(STAT_HAS_GLADIATORS, 1);
            setStat(STAT_HAS_AGENT, 1);
            setStat(STAT_RES_COIN, 5000);
            eventManager.loadEvent(id);
            ASSERT_EQ(gameState.state, GS_EVENT);
            const int listed = static_cast<int>(ui.eventBox.options.size());
            if (choice > listed) {
                eventManager.endEvent();
                continue;
            }
            mainEvent.selectOption(choice);
            for (int step = 0; step < 4 && gameState.state == GS_EVENT; ++step) {
                ASSERT_TRUE(mainEvent.displayingOutcome);
                eventManager.ackOutcome();
                if (gameState.state == GS_EVENT) {
                    resetBoxes();
                    eventManager.displayCurrentEvent();
                    mainEvent.selectOption(1);
                }
            }
            EXPECT_EQ(gameState.state, GS_LUDUS);
            EXPECT_FALSE(mainEvent.loaded);
            EXPECT_FALSE(gameState.gameOver);
        }
    }
}
