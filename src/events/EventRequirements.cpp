// What a requirement or a variable text means, the writing of variable values
// into the event's texts, and the order in which requirements are checked.
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/Stats.h"
#include "core/Utility.h"
#include "events/mainEventClass.h"
#include "platform/Random.h"

namespace {

// The word at position i, or "" when the text is too short for it.
const std::string& word(const std::vector<std::string>& words, std::size_t i) {
    static const std::string none;
    return i < words.size() ? words[i] : none;
}

} // namespace

bool reqClass::eval() {
    met = false;
    const std::vector<std::string> words = util.split(txt, ' ');
    const std::string& keyword = word(words, 0);
    std::cout << "\r" << txt << "\n";
    std::cout << "REQUIREMENT: [" << keyword << "]\n";

    if (keyword == "LIKELY_IF_FAVOURED" || keyword == "LIKELY_IF_NOT_FAVOURED") {
        const bool favoured = keyword == "LIKELY_IF_FAVOURED";
        const std::string& key = word(words, 1);
        std::cout << (favoured ? "LIKELY IF FAVOURED:" : "LIKELY IF NOT FAVOURED:");
        std::cout << " STAT KEY:" << key;
        const float t = stats.get(key);
        std::cout << " stats returned temperament:" << t << "\n";
        met = favoured ? util.chanceFavoured(t) : util.chanceNotFavoured(t);
        std::cout << "MET:" << met << "\n";
    } else if (keyword == "IS_TRUE") {
        const std::string& key = word(words, 1);
        const float t = stats.get(key);
        std::cout << key << "=" << t << "\n";
        met = t > 0;
        std::cout << "MET:" << met << "  v=" << t << "\n";
    } else if (keyword == "IS_FALSE") {
        const float t = stats.get(word(words, 1));
        std::cout << "value=" << t << "\n";
        met = t < 1;
        std::cout << "MET:" << met << "  v=" << t << "\n";
    } else if (keyword == "IF_VAR_EQ" || keyword == "IF_VAR_GREATER" || keyword == "IF_VAR_LESS") {
        const int a = static_cast<int>(std::atof(word(words, 1).c_str()));
        const int b = static_cast<int>(std::atof(word(words, 2).c_str()));
        if (keyword == "IF_VAR_EQ")
            met = a == b;
        else if (keyword == "IF_VAR_GREATER")
            met = a >= b;
        else
            met = a <= b;
        std::cout << "MET:" << met << "  val1=" << a << "  val2=" << b << "\n";
    } else {
        std::cout << "Error: Unknown requirement command:" << keyword << "\n";
    }
    return met;
}

void varClass::eval() {
    const std::vector<std::string> words = util.split(txt, ' ');
    const std::string& keyword = word(words, 0);
    std::cout << "varClass::eval() [" << keyword << "]\n";
    if (keyword == "RAND") {
        std::cout << "RANDOM NUMBER:";
        const int lo = std::atoi(word(words, 1).c_str());
        const int hi = std::atoi(word(words, 2).c_str());
        // An empty range draws no random number.
        const int result = lo == hi ? lo : util.randomRange(lo, hi);
        std::cout << "RESULT:" << result << "\n\n";
        value = static_cast<float>(result);
    } else if (keyword == "GET") {
        value = stats.get(word(words, 1));
    } else {
        std::cout << "Error: Unknown variable command:" << keyword << "\n";
    }
}

// ------------------------------------------------------------ tags

void outcomeClass::replaceTag(const std::string& tag, const std::string& value) {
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
    for (outcomeClass& outcome : outcomes)
        outcome.replaceTag(tag, value);
}

void eventClass::replaceTag(const std::string& tag, const std::string& value) {
    util.replaceAll(desc, tag, value);
    for (optionClass& option : options)
        option.replaceTag(tag, value);
}

void mainEventClass::replaceTag(const std::string& tag, float value) {
    const std::string text = util.floatToString(value);
    for (reqClass& req : reqs)
        util.replaceAll(req.txt, tag, text);
    for (eventClass& event : events)
        event.replaceTag(tag, text);
}

// ------------------------------------------------------------ checks

bool outcomeClass::checkRequirements() {
    met = false;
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
    for (outcomeClass& outcome : outcomes)
        outcome.checkRequirements();
    return met;
}

bool mainEventClass::checkRequirements() {
    reqsMet = false;
    for (reqClass& req : reqs)
        if (!req.eval()) return false;
    reqsMet = true;
    for (eventClass& event : events)
        for (optionClass& option : event.options)
            option.checkRequirements();
    return reqsMet;
}

namespace {

// How a stored text of a keyword is written: a ledger key, two numbers (or
// tags that become numbers), or a range of two numbers.
enum class Shape { StatKey, TwoValues, Range };

struct Keyword {
    const char* name;
    Shape shape;
};

const Keyword requirementTable[] = {
    {"LIKELY_IF_FAVOURED", Shape::StatKey},
    {"LIKELY_IF_NOT_FAVOURED", Shape::StatKey},
    {"IS_TRUE", Shape::StatKey},
    {"IS_FALSE", Shape::StatKey},
    {"IF_VAR_EQ", Shape::TwoValues},
    {"IF_VAR_GREATER", Shape::TwoValues},
    {"IF_VAR_LESS", Shape::TwoValues},
};

const Keyword variableTable[] = {{"RAND", Shape::Range}, {"GET", Shape::StatKey}};

template <std::size_t N> std::vector<std::string> names(const Keyword (&table)[N]) {
    std::vector<std::string> out;
    for (const Keyword& k : table)
        out.push_back(k.name);
    return out;
}

// The keyword of a text written as its table asks, or "".
template <std::size_t N> std::string kindOf(const Keyword (&table)[N], const std::string& text) {
    const std::vector<std::string> words = util.split(text, ' ');
    const std::string& keyword = word(words, 0);
    for (const Keyword& k : table) {
        if (keyword != k.name) continue;
        bool ok = false;
        switch (k.shape) {
        case Shape::StatKey:
            ok = words.size() == 2 && stats.getIndex(words[1]) > 0;
            break;
        case Shape::TwoValues:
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
    return !requirementKind(text).empty();
}

bool knownVariableText(const std::string& text) {
    return !variableKind(text).empty();
}
