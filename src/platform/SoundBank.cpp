/*
 * Turns the text of a sound bank or of a strings list into plain data for its caller. Both parsers
 * check the header line first and then read line by line; a line that fails is reported through
 * badLine and passed over, so the rest still loads. In a bank the lines after an event line fill
 * that event, which makes their order matter. Checks that need the finished event, such as loops
 * against its length, wait until the whole file has been read.
 */
#include "platform/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

namespace {

void badLine(const std::string& bank, int lineNo, const std::string& why, int* count) {
    std::cout << "sound bank " << bank << " line " << lineNo << ": " << why << ", skipped\n";
    if (count) ++*count;
}

bool readNumber(std::istringstream& s, double& v) {
    std::string tok;
    if (!(s >> tok)) return false;
    char* end = nullptr;
    v = std::strtod(tok.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

// Consumes a word when there is one, so it belongs last in a chain of reads.
bool noMore(std::istringstream& s) {
    std::string extra;
    return !(s >> extra);
}

std::string stripComment(const std::string& line) {
    // Without a # find gives npos and substr keeps the whole line. A carriage return is trimmed
    // below too, so files with Windows line ends still match the headers.
    std::string l = line.substr(0, line.find('#'));
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t'))
        l.pop_back();
    return l;
}

// A sample name stays inside the bank's folder.
bool safeSampleName(const std::string& n) {
    // Two dots are refused anywhere in the name, so a..b.wav fails along with ../b.wav.
    if (n.empty() || n[0] == '/' || n.find("..") != std::string::npos) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '/';
    });
}

} // namespace

bool SoundEventDef::loops_forever() const {
    return std::any_of(loops.begin(), loops.end(), [](const SoundRegion& r) { return r.param < 0; });
}

// Events are appended to out, which is not emptied first. Returning true means only that the
// header matched; badLines tells how many lines or events were skipped.
bool parseSoundBank(std::istream& in, const std::string& name, SoundBankData& out, int* badLines) {
    std::string line;
    int lineNo = 0;
    if (badLines) *badLines = 0;
    if (!std::getline(in, line) || stripComment(line) != "velmor-sound-bank 1") {
        std::cout << "sound bank " << name << ": not a sound bank\n";
        return false;
    }
    ++lineNo;
    SoundEventDef* cur = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string l = stripComment(line);
        std::istringstream s(l);
        std::string key;
        if (!(s >> key)) continue;
        if (key == "event") {
            std::string path;
            if (!(s >> path) || !noMore(s) || path.rfind("event:/", 0) != 0) {
                badLine(name, lineNo, "bad event line", badLines);
                // The lines that follow belong to the refused event; without this they would
                // change the one before it.
                cur = nullptr;
                continue;
            }
            out.events.push_back({});
            // push_back can move the events, so cur is taken anew after each one.
            cur = &out.events.back();
            cur->path = path;
            continue;
        }
        if (!cur) {
            badLine(name, lineNo, "'" + key + "' outside an event", badLines);
            continue;
        }
        double a = 0, b = 0, c = 0;
        if (key == "sample") {
            std::string f;
            if (!(s >> f) || !noMore(s) || !safeSampleName(f))
                badLine(name, lineNo, "bad sample", badLines);
            else
                cur->samples.push_back(f);
        } else if (key == "length") {
            if (!readNumber(s, a) || a <= 0 || !noMore(s))
                badLine(name, lineNo, "bad length", badLines);
            else
                cur->length = a;
        } else if (key == "fade") {
            if (!readNumber(s, a) || a < 0 || !noMore(s))
                badLine(name, lineNo, "bad fade", badLines);
            else
                cur->fade = a;
        } else if (key == "gain") {
            if (!readNumber(s, a) || a < 0 || !noMore(s))
                badLine(name, lineNo, "bad gain", badLines);
            else
                cur->gain = static_cast<float>(a);
        } else if (key == "marker") {
            std::string m;
            if (!(s >> m) || !readNumber(s, a) || a < 0 || !noMore(s)) {
                badLine(name, lineNo, "bad marker", badLines);
                continue;
            }
            SoundMarker mk{m, a};
            // upper_bound puts a marker after those of equal time, so ties keep the order of the
            // file.
            auto at = std::upper_bound(cur->markers.begin(), cur->markers.end(), a,
                                       [](double t, const SoundMarker& x) { return t < x.time; });
            cur->markers.insert(at, mk);
        } else if (key == "loop") {
            SoundRegion r;
            // A region needs some length: jumping back over an empty one would use up no time on
            // the timeline.
            if (!readNumber(s, a) || !readNumber(s, b) || a < 0 || b <= a) {
                badLine(name, lineNo, "bad loop", badLines);
                continue;
            }
            r.start = a;
            r.end = b;
            std::string p;
            if (s >> p) {
                auto it = std::find_if(cur->params.begin(), cur->params.end(),
                                       [&](const SoundParam& x) { return x.name == p; });
                if (it == cur->params.end() || !readNumber(s, c) || !noMore(s)) {
                    badLine(name, lineNo, "bad loop condition", badLines);
                    continue;
                }
                // The condition is stored as a position in params, which is why the param line has
                // to come before the loop that names it.
                r.param = static_cast<int>(it - cur->params.begin());
                r.below = static_cast<float>(c);
            }
            cur->loops.push_back(r);
        } else if (key == "param") {
            SoundParam p;
            double d = 0;
            // For param Vote 0 1 0.5 the default must lie within 0 to 1; min equal to max is
            // allowed.
            if (!(s >> p.name) || !readNumber(s, a) || !readNumber(s, b) || !readNumber(s, d) || b < a ||
                d < a || d > b) {
                badLine(name, lineNo, "bad param", badLines);
                continue;
            }
            p.min = static_cast<float>(a);
            p.max = static_cast<float>(b);
            p.initial = static_cast<float>(d);
            std::string what;
            if (s >> what) {
                double g0 = 0, g1 = 0;
                if (what != "gain" || !readNumber(s, g0) || !readNumber(s, g1) || g0 < 0 || g1 < 0 ||
                    !noMore(s)) {
                    badLine(name, lineNo, "bad param effect", badLines);
                    continue;
                }
                p.drivesGain = true;
                p.gainAtMin = static_cast<float>(g0);
                p.gainAtMax = static_cast<float>(g1);
            }
            if (static_cast<int>(cur->params.size()) >= MAX_SOUND_PARAMS) {
                badLine(name, lineNo, "too many params", badLines);
                continue;
            }
            cur->params.push_back(p);
        } else {
            badLine(name, lineNo, "unknown '" + key + "'", badLines);
        }
    }
    // An event without a length cannot play: drop it with a line.
    for (auto it = out.events.begin(); it != out.events.end();) {
        // Checked only now because a length line may follow the loops. The margin lets an end pass
        // that equals the length but for rounding.
        bool regionsOk = std::all_of(it->loops.begin(), it->loops.end(),
                                     [&](const SoundRegion& r) { return r.end <= it->length + 1e-9; });
        if (it->length <= 0 || !regionsOk) {
            std::cout << "sound bank " << name << ": event " << it->path
                      << " has no length or a loop beyond its end, skipped\n";
            if (badLines) ++*badLines;
            it = out.events.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

// Paths are appended as they come, duplicates included.
bool parseSoundStrings(std::istream& in, const std::string& name, std::vector<std::string>& out,
                       int* badLines) {
    std::string line;
    int lineNo = 1;
    if (badLines) *badLines = 0;
    if (!std::getline(in, line) || stripComment(line) != "velmor-sound-strings 1") {
        std::cout << "sound bank " << name << ": not a strings bank\n";
        return false;
    }
    while (std::getline(in, line)) {
        ++lineNo;
        std::string l = stripComment(line);
        std::istringstream s(l);
        std::string path;
        if (!(s >> path)) continue;
        if (path.rfind("event:/", 0) != 0 || !noMore(s))
            badLine(name, lineNo, "bad path", badLines);
        else
            out.push_back(path);
    }
    return true;
}
