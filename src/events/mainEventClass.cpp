/*
 * Reads a main event from the SQLite events database as a tree of events, options and outcomes,
 * with requirements, variables and commands attached, and carries the player's choice through to
 * its outcome. Each level's row callback builds a child, loads the child's own rows through a
 * nested query and then stores it. mainEventClass::load next evaluates the variables, writes their
 * values into the texts and checks the requirements, in that order, because requirements may
 * contain the variables' tags. Afterwards selectOption and resolveOption pick an outcome, and
 * EventManager calls runOutcomeCommands when the player acknowledges it.
 */
#include "events/mainEventClass.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "shell/Resources.h"
#include "core/Utility.h"
#include "events/EventManager.h"
#include "ui/UI.h"

mainEventClass mainEvent;

namespace {

// A row is usable only with both its id and its text; an empty text is still a text.
bool rowUsable(int argc, char** argv) {
    // A NULL column arrives as a null pointer, which std::atoi and std::string cannot take, so
    // such rows are skipped.
    return argc >= 2 && argv && argv[0] && argv[1];
}

// Runs a child query of a record; false (logged) after an error.
bool runChildQuery(const char* sql, int ownerId, EventRowCallback callback, void* owner) {
    std::string error;
    if (runEventQuery(sql, ownerId, callback, owner, error)) return true;
    std::cout << "SQL error: " << error << "\n";
    return false;
}

} // namespace

// Runs one query and hands each row to callback as C strings. Callbacks start further queries
// while this one is still stepping, which works because the statement and buffers are local to
// each call. Returns false with error filled when the database is closed or SQLite reports a
// failure.
bool runEventQuery(const char* sql, int ownerId, EventRowCallback callback, void* owner, std::string& error) {
    if (!eventsDb) {
        error = "the events database is not open";
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(eventsDb, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(eventsDb);
        // Does nothing on the null statement that a failed prepare leaves behind.
        sqlite3_finalize(statement);
        return false;
    }
    // A query without a placeholder, such as the one for the list of event ids, ignores ownerId.
    // SQLite numbers parameters from 1.
    if (sqlite3_bind_parameter_count(statement) > 0) sqlite3_bind_int(statement, 1, ownerId);
    const int columnCount = sqlite3_column_count(statement);
    // One entry more than there are columns, so the arrays end in a null pointer.
    std::vector<char*> values(static_cast<std::size_t>(columnCount) + 1, nullptr);
    std::vector<char*> names(static_cast<std::size_t>(columnCount) + 1, nullptr);
    for (int c = 0; c < columnCount; ++c)
        names[c] = const_cast<char*>(sqlite3_column_name(statement, c));
    int rc;
    // The texts as the game keeps them: printable and capped at load.
    std::vector<std::string> texts(static_cast<std::size_t>(columnCount));
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columnCount; ++c) {
            const unsigned char* t = sqlite3_column_text(statement, c);
            if (!t) {
                // Written for each row, because the array is reused and would otherwise still
                // point at the previous row's text.
                values[c] = nullptr;
                continue;
            }
            // Limits the copy to slightly more than the cap, so a very long text is not copied
            // whole just to be cut by printableText.
            const std::size_t n = std::min<std::size_t>(
                static_cast<std::size_t>(sqlite3_column_bytes(statement, c)), kDatabaseTextMax + 4);
            texts[c] =
                printableText(std::string(reinterpret_cast<const char*>(t), n), kDatabaseTextMax, true);
            // Points into texts, which the next row overwrites; a callback has to copy what it
            // wants to keep.
            values[c] = texts[c].data();
        }
        if (callback(owner, columnCount, values.data(), names.data()) != 0) {
            // A callback that stops early is not an error, so the code is set to pass the check
            // below and the function returns true.
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        // Read before the statement is finalized, while the message still belongs to the failed
        // step.
        error = sqlite3_errmsg(eventsDb);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    return true;
}

// ------------------------------------------------------------ outcome

int outcomeClass::sqlCallback(void* owner, int argc, char** argv, char** columns) {
    return static_cast<outcomeClass*>(owner)->callback(argc, argv, columns);
}

int outcomeClass::callback(int argc, char** argv, char** /*columns*/) {
    if (!rowUsable(argc, argv)) return 0;
    // Commands and requirements both arrive as id and txt, so sqlCallbackType is what tells them
    // apart.
    if (sqlCallbackType == CB_COMMANDS) {
        commandClass command;
        command.id = std::atoi(argv[0]);
        command.txt = argv[1];
        commands.push_back(std::move(command));
    } else if (sqlCallbackType == CB_REQS) {
        reqClass req;
        req.id = std::atoi(argv[0]);
        req.txt = argv[1];
        reqs.push_back(std::move(req));
    }
    return 0;
}

int outcomeClass::load(int outcomeId) {
    // Has to change before each query, or the second set of rows would land in the first list.
    sqlCallbackType = CB_COMMANDS;
    if (!runChildQuery("SELECT id, txt FROM command WHERE outcome_id=?", outcomeId,
                       &outcomeClass::sqlCallback, this))
        return 0;
    sqlCallbackType = CB_REQS;
    if (!runChildQuery("SELECT id, txt FROM req WHERE outcome_id=?", outcomeId, &outcomeClass::sqlCallback,
                       this))
        return 0;
    // Set last, so a fresh outcome keeps a nonzero id from here only if both queries succeeded.
    id = outcomeId;
    return id;
}

void outcomeClass::reset() {
    desc.clear();
    id = 0;
    met = false;
    commands.clear();
    reqs.clear();
}

// ------------------------------------------------------------ option

int optionClass::sqlCallback(void* owner, int argc, char** argv, char** columns) {
    return static_cast<optionClass*>(owner)->callback(argc, argv, columns);
}

int optionClass::callback(int argc, char** argv, char** /*columns*/) {
    if (!rowUsable(argc, argv)) return 0;
    if (sqlCallbackType == CB_OUTCOMES) {
        outcomeClass outcome;
        outcome.desc = argv[1];
        // The outcome is filled before it is moved into the list. It has its own sqlCallbackType,
        // so the nested load does not disturb the type this option is using for its remaining
        // rows.
        outcome.load(std::atoi(argv[0]));
        outcomes.push_back(std::move(outcome));
    } else if (sqlCallbackType == CB_REQS) {
        reqClass req;
        req.id = std::atoi(argv[0]);
        req.txt = argv[1];
        reqs.push_back(std::move(req));
    }
    return 0;
}

// Loads the option's requirements and then its outcomes, each outcome bringing in its own commands
// and requirements. The text is not read here: the event's callback sets desc from the row that
// named this option.
int optionClass::load(int optionId) {
    sqlCallbackType = CB_REQS;
    if (!runChildQuery("SELECT id, txt FROM req WHERE option_id=?", optionId, &optionClass::sqlCallback,
                       this))
        return 0;
    sqlCallbackType = CB_OUTCOMES;
    if (!runChildQuery("SELECT id, desc FROM outcome WHERE option_id=?", optionId, &optionClass::sqlCallback,
                       this))
        return 0;
    id = optionId;
    return id;
}

void optionClass::reset() {
    desc.clear();
    id = 0;
    met = false;
    for (outcomeClass& outcome : outcomes)
        outcome.reset();
    outcomes.clear();
    reqs.clear();
    box.clear();
}

// ------------------------------------------------------------ event

int eventClass::sqlCallback(void* owner, int argc, char** argv, char** columns) {
    return static_cast<eventClass*>(owner)->callback(argc, argv, columns);
}

// Needs no type switch, because options are the one kind of row an event asks for.
int eventClass::callback(int argc, char** argv, char** /*columns*/) {
    if (!rowUsable(argc, argv)) return 0;
    optionClass option;
    option.desc = argv[1];
    option.load(std::atoi(argv[0]));
    options.push_back(std::move(option));
    return 0;
}

// Returns the event's id, or 0 with id cleared when the query fails. An event with no options is a
// successful load with an empty list.
int eventClass::loadOptions(int eventId) {
    if (!runChildQuery("SELECT id, desc FROM option WHERE event_id=?", eventId, &eventClass::sqlCallback,
                       this)) {
        id = 0;
        return 0;
    }
    id = eventId;
    return id;
}

void eventClass::reset() {
    desc.clear();
    id = 0;
    for (optionClass& option : options)
        option.reset();
    options.clear();
}

// ------------------------------------------------------------ main event

int mainEventClass::sqlCallback(void* owner, int argc, char** argv, char** columns) {
    return static_cast<mainEventClass*>(owner)->callback(argc, argv, columns);
}

int mainEventClass::callback(int argc, char** argv, char** /*columns*/) {
    if (!rowUsable(argc, argv)) return 0;
    // The type is set by load before each query. Rows of a type not handled here are dropped
    // without stopping the query.
    switch (sqlCallbackType) {
    case CB_REQS: {
        reqClass req;
        req.id = std::atoi(argv[0]);
        req.txt = argv[1];
        reqs.push_back(std::move(req));
        break;
    }
    case CB_VARS: {
        varClass var;
        var.id = std::atoi(argv[0]);
        var.txt = argv[1];
        vars.push_back(std::move(var));
        break;
    }
    case CB_EVENTS: {
        eventClass event;
        event.desc = argv[1];
        event.id = std::atoi(argv[0]);
        // Runs before the push, so the event enters the list with its options and their outcomes
        // in place.
        event.loadOptions(event.id);
        events.push_back(std::move(event));
        break;
    }
    default:
        break;
    }
    return 0;
}

// Replaces whatever was loaded before. Returns the id, or -1 when a query fails, a requirement is
// not met or there are no events; in those cases loaded stays false, so selectOption and goToEvent
// do nothing.
int mainEventClass::load(int mainEventId) {
    cleanup();

    const struct {
        SqlCallbackType type;
        const char* sql;
    } queries[] = {
        {CB_REQS, "SELECT id, txt FROM req WHERE mainevent_id=?"},
        {CB_VARS, "SELECT id, txt FROM var WHERE mainevent_id=?"},
        {CB_EVENTS, "SELECT id, desc FROM event WHERE mainevent_id=?"},
    };
    for (const auto& q : queries) {
        sqlCallbackType = q.type;
        std::string error;
        if (!runEventQuery(q.sql, mainEventId, &mainEventClass::sqlCallback, this, error)) {
            std::cout << "SQL error: " << error << "\n";
            return -1;
        }
    }

    // Each variable is evaluated once and the result reused, so a random value is the same
    // wherever its tag appears. A variable with id 7 replaces "%VAR7".
    for (varClass& var : vars)
        var.eval();
    for (const varClass& var : vars)
        replaceTag("%VAR" + std::to_string(var.id), var.value);

    // Has to follow the replacement: a text such as "IF_VAR_GREATER %VAR7 10" would otherwise read
    // its tag as 0.
    if (!checkRequirements()) {
        std::cout << "ERROR: requirements not met.\n";
        return -1;
    }
    if (events.empty()) {
        eventActive = false;
        return -1;
    }
    // Both flags are set together here, and ackOutcome later needs both to stay on the event. The
    // first event in the list is the one shown first.
    eventActive = true;
    currentEvent = 0;
    loaded = true;
    id = mainEventId;
    return id;
}

void mainEventClass::cleanup() {
    std::cout << "mainEventClass::cleanup()...\n";
    // The event box lists pointers into these options.
    ui.eventBox.clearOptions();
    id = 0;
    displayingOutcome = false;
    eventActive = false;
    loaded = false;
    optionsShown = false;
    // Puts shownEvent out of range, so it returns null until a load succeeds.
    currentEvent = -1;
    // Points at an outcome inside events, so it is dropped before those records are destroyed.
    currentOutcome = nullptr;
    chosenOption = -1;
    for (eventClass& event : events)
        event.reset();
    for (reqClass& req : reqs) {
        req.txt.clear();
        req.id = 0;
        req.met = false;
    }
    for (varClass& var : vars) {
        var.txt.clear();
        var.id = 0;
        var.value = 0.0f;
    }
    events.clear();
    reqs.clear();
    vars.clear();
    std::cout << " mainEventClass::cleanup() - done.\n";
}

// ------------------------------------------------------------ choosing

eventClass* mainEventClass::shownEvent() {
    // Covers both the -1 left by cleanup and a position past the end; callers have to handle null.
    if (currentEvent < 0 || currentEvent >= static_cast<int>(events.size())) return nullptr;
    // Steps from the beginning, so the container does not need indexing.
    return &*std::next(events.begin(), currentEvent);
}

// n counts from 1 over the available options only. With met flags false, true, true, choosing 2
// takes the third option; a number beyond the last available one does nothing.
void mainEventClass::selectOption(int n) {
    // A loaded event whose outcome is not on screen is the event being shown
    // (eventActive); a choice while an outcome waits would be a second choice.
    if (!loaded || displayingOutcome || n < 1) return;
    eventClass* event = shownEvent();
    if (!event) return;
    int shown = 0;
    for (optionClass& option : event->options) {
        if (!option.met) continue;
        if (++shown == n) {
            resolveOption(option);
            return;
        }
    }
}

void mainEventClass::resolveOption(optionClass& option) {
    displayingOutcome = false;
    // Cleared so that ackOutcome can tell whether a command brought up another event; if it stayed
    // set, the event would not end.
    eventActive = false;
    chosenOption = option.id;
    for (outcomeClass& outcome : option.outcomes) {
        // The first met outcome in list order wins, and later ones are ignored even if they are
        // met too. The order of the outcomes therefore matters when several can hold at once.
        if (!outcome.met) continue;
        eventManager.showOutcome(outcome.desc);
        // Keeps a pointer into the option's outcomes, so those records must not move or be cleared
        // until the outcome has been acknowledged.
        currentOutcome = &outcome;
        displayingOutcome = true;
        break;
    }
    if (!displayingOutcome) {
        if (option.outcomes.empty()) std::cout << "ERROR: No outcomes loaded!\n";
        std::cout << "ERROR: no outcome was run.\n";
        std::cout << "\topt->outcomes.size:" << option.outcomes.size() << "\n";
    }
    // Called whether or not an outcome was found, so the chat cannot go on voting on a choice
    // already made.
    eventManager.closeVote();
    // With nothing to show the event box would answer no key or click and the
    // player would be stuck in it: the next key or click ends the event as an
    // acknowledged outcome would, with no commands to run.
    if (!displayingOutcome) displayingOutcome = true;
}

void mainEventClass::runOutcomeCommands() {
    // currentOutcome is null when resolveOption found no met outcome but still set
    // displayingOutcome. No commands run then, eventActive stays false, and ackOutcome goes on to
    // end the event.
    if (!displayingOutcome || !currentOutcome) return;
    // SUBEVENT only changes which event is current; the records stay put, so
    // walking the outcome's commands stays safe.
    for (commandClass& command : currentOutcome->commands) {
        std::cout << "run command: " << command.txt << "\n";
        command.eval();
    }
}
