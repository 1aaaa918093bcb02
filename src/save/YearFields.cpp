/*
 * Carries the values of a year between the running game and a flat list of fields, in either
 * direction through the same calls. A walker names a place with at() and then passes references:
 * YearWriter copies each one into a new field, while YearReader looks the field up by part, item
 * and name and overwrites the reference. Bools become ints, and unsigned numbers and runs become
 * text, so those two classes deal with just three kinds. The finished list can be dumped as lines
 * or hashed into a checksum.
 */
#include "save/YearFields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace {

// Nine significant digits give every float back exactly.
std::string realText(double r) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", r);
    return buf;
}

// An empty run gives an empty text, which split() turns back into an empty vector. Floats go
// through realText() because std::to_string keeps six decimals and would turn 0.0000001 into
// 0.000000.
template <typename T> std::string joined(const T& items) {
    std::string out;
    for (const auto& v : items) {
        if (!out.empty()) out += ' ';
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>)
            out += realText(v);
        else
            out += std::to_string(v);
    }
    return out;
}

template <typename T> std::vector<T> split(const std::string& text) {
    std::vector<T> out;
    std::istringstream in(text);
    T v;
    while (in >> v) out.push_back(v);
    return out;
}

// Items compare as numbers, so man 2 sorts before man 10. The reader's sort and its search must
// both use this order.
bool before(const YearField& a, const YearField& b) {
    return std::tie(a.part, a.item, a.name) < std::tie(b.part, b.item, b.name);
}

} // namespace

std::string YearField::valueText() const {
    switch (kind) {
    case Int:
        return std::to_string(i);
    case Real:
        return realText(r);
    case Text:
        return t;
    }
    return {};
}

void YearFields::value(const char* name, bool& v) {
    int n = v ? 1 : 0;
    value(name, n);
    v = n != 0;
}

// Goes through text because an int cannot hold the upper half of the range, such as 4000000000.
void YearFields::value(const char* name, unsigned int& v) {
    std::string text = std::to_string(v);
    value(name, text);
    v = static_cast<unsigned int>(std::strtoul(text.c_str(), nullptr, 10));
}

void YearFields::values(const char* name, int* v, int count) {
    std::vector<int> all(v, v + count);
    values(name, all);
    if (reading()) {
        // A run of another length than the game's is a file of another game.
        if (static_cast<int>(all.size()) != count) {
            // Asks for a name such as "gear (length)" that the walk does not write, so the
            // reader's lookup fails and missing() reports the run. The array keeps its old values.
            std::string bad;
            value((std::string(name) + " (length)").c_str(), bad);
            return;
        }
        std::copy(all.begin(), all.end(), v);
    }
}

// If the lengths differ, the int version leaves the copy as it was, so the loop puts the same
// bools back.
void YearFields::values(const char* name, bool* v, int count) {
    std::vector<int> all(v, v + count);
    values(name, all.data(), count);
    for (int k = 0; k < count; ++k)
        v[k] = all[k] != 0;
}

// When the field is missing, the text stays as joined from v and parses back to the same numbers.
void YearFields::values(const char* name, std::vector<int>& v) {
    std::string text = joined(v);
    value(name, text);
    if (reading()) v = split<int>(text);
}

void YearFields::values(const char* name, std::vector<float>& v) {
    std::string text = joined(v);
    value(name, text);
    if (reading()) v = split<float>(text);
}

void YearFields::values(const char* name, std::list<int>& v) {
    std::vector<int> all(v.begin(), v.end());
    values(name, all);
    if (reading()) v.assign(all.begin(), all.end());
}

void YearFields::values(const char* name, std::list<float>& v) {
    std::vector<float> all(v.begin(), v.end());
    values(name, all);
    if (reading()) v.assign(all.begin(), all.end());
}

// The reference points into the vector and holds only until the next add(), so callers fill the
// value at once.
YearField& YearWriter::add(const char* name, YearField::Kind kind) {
    YearField& f = fields.emplace_back();
    f.part = part_;
    f.item = item_;
    f.name = name;
    f.kind = kind;
    return f;
}

void YearWriter::value(const char* name, int& v) {
    add(name, YearField::Int).i = v;
}

void YearWriter::value(const char* name, float& v) {
    add(name, YearField::Real).r = v;
}

void YearWriter::value(const char* name, std::string& v) {
    add(name, YearField::Text).t = v;
}

// Keeps pointers to the caller's fields, not copies: that vector must outlive the reader and must
// not change meanwhile.
YearReader::YearReader(const std::vector<YearField>& fields) {
    sorted_.reserve(fields.size());
    for (const YearField& f : fields)
        sorted_.push_back(&f);
    std::sort(sorted_.begin(), sorted_.end(), [](const YearField* a, const YearField* b) { return before(*a, *b); });
}

// lower_bound gives the first field not before the key; it is a match only if the key is not
// before it either.
const YearField* YearReader::locate(const char* name) const {
    YearField key;
    key.part = part_;
    key.item = item_;
    key.name = name;
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), &key,
                               [](const YearField* a, const YearField* b) { return before(*a, *b); });
    return it != sorted_.end() && !before(key, **it) ? *it : nullptr;
}

bool YearReader::has(const char* name) const {
    return locate(name) != nullptr;
}

// Only the first failure is recorded, and the caller's variable is left alone, so a walk can run
// to its end and check missing() once.
const YearField* YearReader::find(const char* name, YearField::Kind kind) {
    const YearField* f = locate(name);
    if (!f || f->kind != kind) {
        if (missing_.empty()) missing_ = part_ + " " + std::to_string(item_) + " " + name;
        return nullptr;
    }
    return f;
}

void YearReader::value(const char* name, int& v) {
    if (const YearField* f = find(name, YearField::Int)) v = static_cast<int>(f->i);
}

void YearReader::value(const char* name, float& v) {
    if (const YearField* f = find(name, YearField::Real)) v = static_cast<float>(f->r);
}

void YearReader::value(const char* name, std::string& v) {
    if (const YearField* f = find(name, YearField::Text)) v = f->t;
}

std::string dumpFields(const std::vector<YearField>& fields) {
    std::string out;
    for (const YearField& f : fields) {
        out += f.part;
        out += ' ';
        out += std::to_string(f.item);
        out += ' ';
        out += f.name;
        out += " = ";
        out += f.valueText();
        out += '\n';
    }
    return out;
}

std::uint64_t fieldsChecksum(const std::vector<YearField>& fields) {
    // FNV-1a over each value's place and text.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Ends each string with a byte that UTF-8 text does not contain, so "ab" then "c" hashes
        // differently from "a" then "bc".
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    for (const YearField& f : fields) {
        mix(f.part);
        mix(std::to_string(f.item));
        mix(f.name);
        // The kind counts too: the number 5 and the text "5" give different sums.
        mix(std::to_string(static_cast<int>(f.kind)));
        mix(f.valueText());
    }
    return h;
}
