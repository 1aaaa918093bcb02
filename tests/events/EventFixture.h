/*
 * Gives the event tests a common start: a new ledger, silent feedback, closed boxes, no officials
 * and no database until makeDb builds one. SetUp sets the game's own database handle and feedback
 * aside and TearDown puts them back, so tests may change these globals freely in between.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../combat/CombatFixture.h"
#include "app/GameState.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "app/init.h"
#include "events/EventManager.h"
#include "events/mainEventClass.h"
#include "ludus/Actor.h"
#include "ui/UI.h"

// A school with a ledger, no sounds or floating texts, and an events database
// of the test's own rows built in a temporary file and opened read-only, as
// the game opens its own.
class EventTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        savedFeedback = Stats::feedback;
        Stats::feedback.playUi = [](int) {};
        Stats::feedback.floatText = [](const std::string&, ALLEGRO_COLOR, float, float) {};
        Stats::feedback.daysUntilEnd = [] { return 100; };
        stats.initNewGame();
        gameState.state = GS_LUDUS;
        gameState.gameOver = false;
        savedDb = eventsDb;
        eventsDb = nullptr;
        mainEvent.cleanup();
        resetBoxes();
        for (Actor*& a : actors)
            a = nullptr;
    }
    void TearDown() override {
        mainEvent.cleanup();
        resetBoxes();
        // The game's handle is in savedDb, so a handle found here was opened by the test. It is
        // closed before its file is removed.
        if (eventsDb) sqlite3_close(eventsDb);
        eventsDb = savedDb;
        if (!path.empty()) std::filesystem::remove(path);
        for (Actor*& a : actors)
            a = nullptr;
        Stats::feedback = savedFeedback;
        CombatTest::TearDown();
    }
    static void resetBoxes() {
        // The casts give the braced list one element type. With two different pointer types the
        // loop would not compile.
        for (InfoBox* box : {static_cast<InfoBox*>(&ui.infoBox), static_cast<InfoBox*>(&ui.eventBox)}) {
            box->visible = box->fadingIn = box->fadingOut = false;
        }
        ui.eventBox.clearOptions();
    }
    // The schema the game builds its database from, then the rows.
    void makeDb(const std::string& rows) {
        std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "resources/db/events/00_schema.sql");
        std::stringstream schema;
        schema << in.rdbuf();
        ASSERT_FALSE(schema.str().empty());
        // The process id keeps test programs running side by side apart, and the counter does so
        // for databases within one program.
        path = (std::filesystem::temp_directory_path() /
                ("velmor_events_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".s3db"))
                   .string();
        std::filesystem::remove(path);
        sqlite3* w = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &w), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(w, (schema.str() + rows).c_str(), nullptr, nullptr, &err);
        // The message is copied before sqlite3_free, and rc is tested only after the writing
        // handle is closed, so a failed insert leaves neither behind.
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(w);
        ASSERT_EQ(rc, SQLITE_OK) << message;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &eventsDb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Writes the value directly, past the ledger's own rules, and leaves the shown copy as it was.
    void setStat(int slot, float v) { stats.slots[slot].value = v; }

    std::string path;
    sqlite3* savedDb = nullptr;
    Stats::Feedback savedFeedback{};
    static inline int counter = 0;
};

// Whether the generator was left where a fresh seed leaves it.
inline bool drewNothingSince(unsigned int seed) {
    // Compares the next number with the first one after the seed. If one draw had been made, the
    // second number would be compared instead. The generator is left one draw past the seed.
    const int next = gameRand();
    gameSrand(seed);
    return gameRand() == next;
}
