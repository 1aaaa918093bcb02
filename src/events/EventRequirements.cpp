// What a requirement or a variable text means, the writing of variable values
// into the event's texts, and the order in which requirements are checked.
#include <cstdlib>
#include <iostream>
#include <vector>

#include "shell/Stats.h"
#include "core/Utility.h"
#include "events/mainEventClass.h"
#include "platform/Random.h"

namespace {

// The word at position i, or "" when the text is too short for it.
const std::string& word(const std::vector<std::string>& words, std::size_t i) {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // read it. A missing number therefore reads as "" and becomes 0 in atoi or atof.
    static const std::string none;
    return i < words.size() ? words[i] : none;
}

// The stat named by the second word is the input to one of two chance helpers; favoured picks
// which one.
bool likely(const std::vector<std::string>& words, bool favoured) {
    const std::string& key = word(words, 1);
    std::cout << (favoured ? "LIKELY IF FAVOURED:" : "LIKELY IF NOT FAVOURED:");
    std::cout << " STAT KEY:" << key;
    const float t = stats.get(key);
    std::cout << " stats returned temperament:" << t << "\n";
    const bool met = favoured ? util.chanceFavoured(t) : util.chanceNotFavoured(t);
    std::cout << "MET:" << met << "\n";
    return met;
}

bool isTrue(const std::vector<std::string>& words) {
    const std::string& key = word(words, 1);
    const float t = stats.get(key);
    std::cout << key << "=" << t << "\n";
    // Anything above zero passes, so 0.5 is enough; zero and negative values fail.
    const bool met = t > 0;
    std::cout << "MET:" << met << "  v=" << t << "\n";
    return met;
}

bool isFalse(const std::vector<std::string>& words) {
    const float t = stats.get(word(words, 1));
    std::cout << "value=" << t << "\n";
    // The limit is 1 rather than 0, so zero, negative values and fractions below 1 pass.
    const bool met = t < 1;
    std::cout << "MET:" << met << "  v=" << t << "\n";
    return met;
}

// The two arguments as whole numbers, compared; -1, 0 or 1 picks the test.
bool compare(const std::vector<std::string>& words, int test) {
    // Read as a decimal and then cut toward zero, so a substituted value such as 2.9 compares as
    // 2. Text that is not a number compares as 0.
    const int a = static_cast<int>(std::atof(word(words, 1).c_str()));
    const int b = static_cast<int>(std::atof(word(words, 2).c_str()));
    // Both ordered tests include equality: 5 against 5 passes with test 1 and with test -1, while
    // 6 against 5 passes only with test 1.
    const bool met = test == 0 ? a == b : (test > 0 ? a >= b : a <= b);
    std::cout << "MET:" << met << "  val1=" << a << "  val2=" << b << "\n";
    return met;
}

// Takes its bounds from the second and third words; "RAND 4 4" gives 4 without calling
// randomRange.
float randomValue(const std::vector<std::string>& words) {
    std::cout << "RANDOM NUMBER:";
    const int lo = std::atoi(word(words, 1).c_str());
    const int hi = std::atoi(word(words, 2).c_str());
    // An empty range draws no random number.
    const int result = lo == hi ? lo : util.randomRange(lo, hi);
    std::cout << "RESULT:" << result << "\n\n";
    return static_cast<float>(result);
}

float ledgerValue(const std::vector<std::string>& words) {
    return stats.get(word(words, 1));
}

// How a stored text of a keyword is written: a ledger key, two numbers (or
// tags that become numbers), or a range of two numbers.
enum class Shape { StatKey, TwoValues, Range };

// One row per keyword: eval calls met, while kindOf uses shape to check how a text is written
// without running it.
struct Requirement {
    const char* name;
    Shape shape;
    bool (*met)(const std::vector<std::string>& words);
};

// Evaluation, the keyword list and the text check all read this table, so a new row reaches the
// three of them at once. The lambdas capture nothing, which lets them serve as plain function
// pointers.
const Requirement requirementTable[] = {
    {"LIKELY_IF_FAVOURED", Shape::StatKey, [](const std::vector<std::string>& w) { return likely(w, true); }},
    {"LIKELY_IF_NOT_FAVOURED", Shape::StatKey,
     [](const std::vector<std::string>& w) { return likely(w, false); }},
    {"IS_TRUE", Shape::StatKey, isTrue},
    {"IS_FALSE", Shape::StatKey, isFalse},
    {"IF_VAR_EQ", Shape::TwoValues, [](const std::vector<std::string>& w) { return compare(w, 0); }},
    {"IF_VAR_GREATER", Shape::TwoValues, [](const std::vector<std::string>& w) { return compare(w, 1); }},
    {"IF_VAR_LESS", Shape::TwoValues, [](const std::vector<std::string>& w) { return compare(w, -1); }},
};

// The counterpart of Requirement for variables, yielding a number instead of a yes or no.
struct Variable {
    const char* name;
    Shape shape;
    float (*value)(const std::vector<std::string>& words);
};

const Variable variableTable[] = {{"RAND", Shape::Range, randomValue}, {"GET", Shape::StatKey, ledgerValue}};

// Compares the whole keyword, case included, and returns null when no row matches. The array size
// is deduced, so both tables share this search.
template <class Entry, std::size_t N>
const Entry* entryOf(const Entry (&table)[N], const std::string& keyword) {
    for (const Entry& entry : table)
        if (keyword == entry.name) return &entry;
    return nullptr;
}

} // namespace

bool reqClass::eval() {
    // Cleared first so that an unknown keyword counts as not met, which blocks whatever the
    // requirement guards.
    met = false;
    const std::vector<std::string> words = util.split(txt, ' ');
    // Refers into words, or to the shared empty string for an empty list, so words has to outlive
    // it.
    const std::string& keyword = word(words, 0);
    std::cout << "\r" << txt << "\n";
    std::cout << "REQUIREMENT: [" << keyword << "]\n";
    if (const Requirement* requirement = entryOf(requirementTable, keyword))
        met = requirement->met(words);
    else
        std::cout << "Error: Unknown requirement command:" << keyword << "\n";
    return met;
}

// Stores the result in value, which mainEventClass::load later writes into the texts. An unknown
// keyword leaves value unchanged.
void varClass::eval() {
    const std::vector<std::string> words = util.split(txt, ' ');
    const std::string& keyword = word(words, 0);
    std::cout << "varClass::eval() [" << keyword << "]\n";
    if (const Variable* variable = entryOf(variableTable, keyword))
        value = variable->value(words);
    else
        std::cout << "Error: Unknown variable command:" << keyword << "\n";
}

// ------------------------------------------------------------ tags

void outcomeClass::replaceTag(const std::string& tag, const std::string& value) {
    // The player's text, the conditions and the commands all get the value, so what is shown
    // agrees with what is tested and run.
    util.replaceAll(desc, tag, value);
    for (reqClass& req : reqs)
        util.replaceAll(req.txt, tag, value);
    for (commandClass& command : commands)
        util.replaceAll(command.txt, tag, value);
}

void optionClass::replaceTag(const std::string& tag, const std::string& value) {
    util.replaceAll(desc, tag, value);
    for (reqClass& req : reqs)
        util.replaceAll(req.txt, tag, value);
    // Passes the tag down one level; each class rewrites its own texts and hands the rest to its
    // children.
    for (outcomeClass& outcome : outcomes)
        outcome.replaceTag(tag, value);
}

void eventClass::replaceTag(const std::string& tag, const std::string& value) {
    util.replaceAll(desc, tag, value);
    for (optionClass& option : options)
        option.replaceTag(tag, value);
}

void mainEventClass::replaceTag(const std::string& tag, float value) {
    // Converted once, so each text receives the same spelling of the number. The texts of the
    // variables themselves are not touched, so one variable cannot refer to another's tag.
    const std::string text = util.floatToString(value);
    for (reqClass& req : reqs)
        util.replaceAll(req.txt, tag, text);
    for (eventClass& event : events)
        event.replaceTag(tag, text);
}

// ------------------------------------------------------------ checks

bool outcomeClass::checkRequirements() {
    met = false;
    // Every requirement has to hold, and the first failure ends the check without evaluating the
    // rest. An outcome with no requirements is met.
    for (reqClass& req : reqs) {
        std::cout << "REQ: " << req.id << " - " << req.txt;
        const bool result = req.eval();
        if (!result) {
            std::cout << "  MET:" << result << " \n";
            return false;
        }
        std::cout << " MET:" << result << " \n";
    }
    met = true;
    return met;
}

bool optionClass::checkRequirements() {
    met = false;
    for (reqClass& req : reqs)
        if (!req.eval()) return false;
    met = true;
    // Outcomes are checked only under an option that is itself available. Their results stay in
    // each outcome's met for resolveOption to read and do not change the option's own result.
    for (outcomeClass& outcome : outcomes)
        outcome.checkRequirements();
    return met;
}

bool mainEventClass::checkRequirements() {
    reqsMet = false;
    for (reqClass& req : reqs)
        if (!req.eval()) return false;
    reqsMet = true;
    // Reached only when the main event's own requirements hold. It settles the met flags of
    // options and outcomes in every event, including those a SUBEVENT may show later; an
    // unavailable option does not fail the main event.
    for (eventClass& event : events)
        for (optionClass& option : event.options)
            option.checkRequirements();
    return reqsMet;
}

namespace {

template <class Entry, std::size_t N> std::vector<std::string> names(const Entry (&table)[N]) {
    std::vector<std::string> out;
    for (const Entry& k : table)
        out.push_back(k.name);
    return out;
}

// The keyword of a text written as its table asks, or "".
template <class Entry, std::size_t N> std::string kindOf(const Entry (&table)[N], const std::string& text) {
    // Checks form only and draws no random number. Word counts must match exactly, so "RAND 1 6"
    // gives "RAND", while "RAND 6 1", "RAND 1" and "RAND 1 6 2" give "".
    const std::vector<std::string> words = util.split(text, ' ');
    const std::string& keyword = word(words, 0);
    for (const Entry& k : table) {
        if (keyword != k.name) continue;
        bool ok = false;
        switch (k.shape) {
        case Shape::StatKey:
            // The key must be found in stats at an index above 0; index 0 is refused too.
            ok = words.size() == 2 && stats.getIndex(words[1]) > 0;
            break;
        case Shape::TwoValues:
            // The two words are not checked as numbers, because a tag such as %VAR3 is still in
            // place when the text is examined.
            ok = words.size() == 3;
            break;
        case Shape::Range:
            ok = words.size() == 3 && std::atoi(words[1].c_str()) <= std::atoi(words[2].c_str());
            break;
        }
        return ok ? keyword : "";
    }
    return "";
}

} // namespace

const std::vector<std::string>& requirementKeywords() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> all = names(requirementTable);
    return all;
}

const std::vector<std::string>& variableKeywords() {
    static const std::vector<std::string> all = names(variableTable);
    return all;
}

std::string requirementKind(const std::string& text) {
    return kindOf(requirementTable, text);
}

std::string variableKind(const std::string& text) {
    return kindOf(variableTable, text);
}

bool knownRequirementText(const std::string& text) {
    // An empty kind stands for both an unknown keyword and a known one with badly formed
    // arguments.
    return !requirementKind(text).empty();
}

bool knownVariableText(const std::string& text) {
    return !variableKind(text).empty();
}
