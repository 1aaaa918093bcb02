/*
 * Takes one received chat line apart from left to right: parseIrcLine moves a single index over
 * the tags, prefix, command and parameters, and each stage begins where the last one stopped. The
 * small validators decide whether a piece is well formed, and the first bad piece ends the parse
 * with false. The finished IrcLine owns copies of its text, so the received buffer may be reused
 * afterwards.
 */
#include "online/IrcLine.h"

#include <cctype>

namespace {
// The trailing parameter counts too, so a sixteenth of either kind refuses the line.
constexpr std::size_t kMaxParams = 15;

void skipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

// Letters alone or exactly three digits pass: "PRIVMSG" and "001" do, "12" and "A1" do not.
bool validCommand(std::string_view c) {
    if (c.empty()) return false;
    bool letters = true, digits = true;
    for (char ch : c) {
        letters = letters && std::isalpha(static_cast<unsigned char>(ch));
        digits = digits && std::isdigit(static_cast<unsigned char>(ch));
    }
    return letters || (digits && c.size() == 3);
}

// One leading '+' is allowed and not checked further, but it needs a name after it.
bool validTagKey(std::string_view k) {
    if (!k.empty() && k[0] == '+') k.remove_prefix(1);
    if (k.empty()) return false;
    for (char ch : k)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '/' || ch == '.'))
            return false;
    return true;
}
} // namespace

// The pointer leads into this line's own tags, so it is good only until they change.
const std::string* IrcLine::tag(std::string_view key) const {
    for (const auto& t : tags)
        if (t.first == key) return &t.second;
    return nullptr;
}

std::string IrcLine::nick() const {
    // Without either mark the end is npos and substr returns the whole prefix; "ann!a@b" gives
    // "ann".
    const std::size_t end = prefix.find_first_of("!@");
    return prefix.substr(0, end);
}

std::string unescapeTagValue(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    // A single pass keeps an escaped backslash from starting a second escape: "\\s" becomes "\s",
    // not a backslash and a space.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\') {
            out += v[i];
            continue;
        }
        if (++i >= v.size()) break;
        switch (v[i]) {
        case ':':
            out += ';';
            break;
        case 's':
            out += ' ';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        default:
            out += v[i];
            break;
        }
    }
    return out;
}

bool safeForLine(std::string_view text) {
    // The explicit length 3 keeps the NUL in the set; as a plain literal it would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool parseIrcLine(std::string_view line, IrcLine& out) {
    // Cleared first, so nothing of an earlier line remains; after false it may hold a partly
    // parsed one.
    out = IrcLine();
    if (line.empty() || !safeForLine(line)) return false;
    std::size_t i = 0;

    if (line[0] == '@') {
        const std::size_t end = line.find(' ');
        // The space at index end counts towards the limit, so the last index allowed is 8190.
        if (end == std::string_view::npos || end > IRC_MAX_TAGS - 1) return false;
        std::string_view tags = line.substr(1, end - 1);
        while (!tags.empty()) {
            const std::size_t semi = tags.find(';');
            const std::string_view item = tags.substr(0, semi);
            tags = semi == std::string_view::npos ? std::string_view() : tags.substr(semi + 1);
            // Doubled or final semicolons leave empty items, which are passed over.
            if (item.empty()) continue;
            const std::size_t eq = item.find('=');
            const std::string_view key = item.substr(0, eq);
            if (!validTagKey(key)) return false;
            const std::string value =
                eq == std::string_view::npos ? std::string() : unescapeTagValue(item.substr(eq + 1));
            // A repeated key: the last one counts.
            bool replaced = false;
            for (auto& t : out.tags)
                if (t.first == key) {
                    t.second = value;
                    replaced = true;
                }
            if (!replaced) out.tags.emplace_back(std::string(key), value);
        }
        i = end;
        skipSpaces(line, i);
    }

    // The message after the tags must fit the classic 512 bytes with its CR LF.
    if (line.size() - i > IRC_MAX_MESSAGE - 2) return false;

    if (i < line.size() && line[i] == ':') {
        const std::size_t end = line.find(' ', i);
        if (end == std::string_view::npos || end == i + 1) return false;
        out.prefix = std::string(line.substr(i + 1, end - i - 1));
        i = end;
        skipSpaces(line, i);
    }

    const std::size_t cmdEnd = std::min(line.find(' ', i), line.size());
    const std::string_view command = line.substr(i, cmdEnd - i);
    if (!validCommand(command)) return false;
    out.command = std::string(command);
    i = cmdEnd;

    while (i < line.size()) {
        skipSpaces(line, i);
        if (i >= line.size()) break;
        // Tested before the trailing form is looked at, so both kinds share the limit.
        if (out.params.size() == kMaxParams) return false;
        if (line[i] == ':') {
            out.params.emplace_back(line.substr(i + 1));
            break;
        }
        const std::size_t end = std::min(line.find(' ', i), line.size());
        out.params.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}
