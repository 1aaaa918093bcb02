#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Longest line the chat reads: 8191 bytes of tags and 512 of message, CR LF included.
constexpr std::size_t IRC_MAX_TAGS = 8191;
constexpr std::size_t IRC_MAX_MESSAGE = 512;

// One line of the chat protocol taken apart:
// ['@' tags ' '] [':' prefix ' '] command [params] [' :' trailing].
struct IrcLine {
    std::vector<std::pair<std::string, std::string>> tags; // values unescaped
    std::string prefix;                                    // without the ':'
    std::string command;                                   // as sent ("PRIVMSG", "001")
    std::vector<std::string> params;                       // the trailing one last, without its ':'

    // The value of a tag, or nullptr when the line does not carry it.
    const std::string* tag(std::string_view key) const;
    // The nick of the prefix (before '!' or '@').
    std::string nick() const;
};

// Parses one line without its line end. False for an empty, overlong or
// malformed line, and for one holding CR, LF or NUL.
bool parseIrcLine(std::string_view line, IrcLine& out);

// Tag values as the protocol escapes them: "\:" ';', "\s" ' ', "\\" '\',
// "\r" CR, "\n" LF; any other escaped character stands for itself and a
// final lone backslash is dropped.
std::string unescapeTagValue(std::string_view value);

// True when text may go on the wire inside one line: no CR, LF or NUL.
bool safeForLine(std::string_view text);
