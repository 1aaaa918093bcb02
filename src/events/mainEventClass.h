#pragma once
#include <list>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "ui/EventBox.h"

// Which query's rows a row handler is receiving.
enum SqlCallbackType {
    CB_REQS = 0,
    CB_OUTCOMES = 1,
    CB_VARS = 2,
    CB_EVENTS = 3,
    CB_COMMANDS = 4,
    CB_EVENT_IDS = 5,
};

// Runs one query of the events database with the owner's id bound to its one
// parameter, handing each row's column texts to the callback. Returns true on
// success; on failure error holds the database's message. Never builds SQL
// from values.
using EventRowCallback = int (*)(void* owner, int argc, char** argv, char** columns);
bool runEventQuery(const char* sql, int ownerId, EventRowCallback callback, void* owner, std::string& error);

// One requirement: a keyword and its arguments, separated by single spaces.
class reqClass {
  public:
    virtual ~reqClass() = default;

    bool eval();

    std::string txt;
    int id = 0;
    bool met = false;
};

// One outcome command: a keyword and its arguments.
class commandClass {
  public:
    virtual ~commandClass() = default;

    void eval();

    std::string txt;
    int id = 0;
};

// One variable of a main event, evaluated once when it loads.
class varClass {
  public:
    virtual ~varClass() = default;

    void eval();

    std::string txt;
    int id = 0;
    float value = 0.0f;
};

class outcomeClass {
  public:
    virtual ~outcomeClass() = default;

    static int sqlCallback(void* owner, int argc, char** argv, char** columns);
    int callback(int argc, char** argv, char** columns);
    int load(int outcomeId);
    void reset();
    void replaceTag(const std::string& tag, const std::string& value);
    bool checkRequirements();

    std::string desc;
    int id = 0;
    bool met = false;
    SqlCallbackType sqlCallbackType = CB_REQS;
    std::list<reqClass> reqs;
    std::list<commandClass> commands;
};

class optionClass : public EventChoice {
  public:
    ~optionClass() override = default;

    static int sqlCallback(void* owner, int argc, char** argv, char** columns);
    int callback(int argc, char** argv, char** columns);
    int load(int optionId);
    void reset();
    void replaceTag(const std::string& tag, const std::string& value);
    bool checkRequirements();

    int id = 0;
    std::list<reqClass> reqs;
    std::list<outcomeClass> outcomes;
    SqlCallbackType sqlCallbackType = CB_REQS;
};

// One screen of a main event.
class eventClass : public ShownEvent {
  public:
    ~eventClass() override = default;
    void appendChoices(std::list<EventChoice*>& out) override {
        for (optionClass& option : options)
            out.push_back(&option);
    }

    static int sqlCallback(void* owner, int argc, char** argv, char** columns);
    int callback(int argc, char** argv, char** columns);
    int loadOptions(int eventId);
    void reset();
    void replaceTag(const std::string& tag, const std::string& value);

    int id = 0;
    std::list<optionClass> options;
};

// The scripted event being shown, loaded from the events database.
class mainEventClass {
  public:
    virtual ~mainEventClass() = default;

    static int sqlCallback(void* owner, int argc, char** argv, char** columns);
    int callback(int argc, char** argv, char** columns);
    // The id on success, -1 on failure.
    int load(int mainEventId);
    void cleanup();

    void replaceTag(const std::string& tag, float value);
    bool checkRequirements();

    // Chooses the n-th listed option, counted from 1 over the options met.
    void selectOption(int n);
    void resolveOption(optionClass& option);
    void runOutcomeCommands();
    // The shown event, or none when currentEvent names no event.
    eventClass* shownEvent();

    int id = 0;
    bool displayingOutcome = false;
    bool eventActive = false;
    // Position of the shown event in events, -1 none.
    int currentEvent = -1;
    // The outcome being shown, in the chosen option's outcomes; none before a choice.
    outcomeClass* currentOutcome = nullptr;
    bool reqsMet = false;
    bool loaded = false;
    // The event box has listed the current event's options.
    bool optionsShown = false;
    // The id of the option chosen last, -1 none.
    int chosenOption = -1;
    std::list<eventClass> events;
    std::list<reqClass> reqs;
    std::list<varClass> vars;
    SqlCallbackType sqlCallbackType = CB_REQS;
};

extern mainEventClass mainEvent;

// Whether a stored text is one the interpreters understand: a known keyword
// with the arguments it needs (and known ledger keys). Used to check the
// events database.
bool knownRequirementText(const std::string& text);
bool knownVariableText(const std::string& text);
bool knownCommandText(const std::string& text);

// What the interpreters understand: the requirement and variable keywords,
// and the command forms (a keyword, or a keyword and the fixed second word
// that picks the form, such as "KILL LEGATE").
const std::vector<std::string>& requirementKeywords();
const std::vector<std::string>& variableKeywords();
const std::vector<std::string>& commandForms();
// The keyword or form a stored text is written in, "" when the interpreters
// do not understand it.
std::string requirementKind(const std::string& text);
std::string variableKind(const std::string& text);
std::string commandForm(const std::string& text);
