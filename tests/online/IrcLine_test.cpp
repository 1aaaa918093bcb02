/*
 * Checks the text handling on both sides of the chat connection: splitting a received line into
 * tags, prefix, command and parameters, decoding tag values, and testing outgoing text and channel
 * names for forbidden characters. A table drives one parse per row into a new IrcLine, while the
 * tag test reuses a single IrcLine, so it also shows that a second parse leaves nothing of the
 * first behind. The remaining tests call the small helpers directly with edge values.
 */
#include <gtest/gtest.h>

#include "shell/UserState.h"
#include "online/IrcLine.h"

namespace {
// In a row with ok false the last three fields are fillers, because the loop skips their
// comparison.
struct LineCase {
    std::string line;
    bool ok;
    std::string prefix, command;
    std::vector<std::string> params;
};
} // namespace

TEST(IrcLineGrammar, TableOfLines) {
    // "PRIVMSG #c :" is 12 bytes, so 600 letters make 612, over the limit of 510, while the row
    // with 498 letters lands on exactly 510 and must pass.
    const std::string longText(600, 'a');
    const std::vector<LineCase> cases = {
        {"PING :x", true, "", "PING", {"x"}},
        {"PING x", true, "", "PING", {"x"}},
        {":srv 001 bot :Welcome, friend", true, "srv", "001", {"bot", "Welcome, friend"}},
        {":ann!ann@host PRIVMSG #arena :!1 and PING too",
         true,
         "ann!ann@host",
         "PRIVMSG",
         {"#arena", "!1 and PING too"}},
        {":ann!ann@host JOIN #arena", true, "ann!ann@host", "JOIN", {"#arena"}},
        {":ann!ann@host JOIN :#arena", true, "ann!ann@host", "JOIN", {"#arena"}},
        {":a PRIVMSG #c ::)", true, "a", "PRIVMSG", {"#c", ":)"}},
        {":a PRIVMSG #c :", true, "a", "PRIVMSG", {"#c", ""}},
        {"NOTICE  *   :spaces", true, "", "NOTICE", {"*", "spaces"}},
        // Missing or broken parts.
        {"", false, "", "", {}},
        {":prefixonly", false, "", "", {}},
        {": PRIVMSG #c :x", false, "", "", {}},
        {"@a=1", false, "", "", {}},
        {"@a=1 :pre", false, "", "", {}},
        {"12 x", false, "", "", {}},
        {"PRIV MSG", true, "", "PRIV", {"MSG"}},
        {"PR1VMSG #c :x", false, "", "", {}},
        {"@bad key=1 PING :x", false, "", "", {}},
        // Line breaks and NUL never belong inside a line.
        {"PRIVMSG #c :a\rQUIT", false, "", "", {}},
        {"PRIVMSG #c :a\nQUIT", false, "", "", {}},
        {std::string("PRIVMSG #c :a\0b", 15), false, "", "", {}},
        // Overlong: more than 510 bytes after the tags.
        {"PRIVMSG #c :" + longText, false, "", "", {}},
        {"PRIVMSG #c :" + std::string(498, 'a'), true, "", "PRIVMSG", {"#c", std::string(498, 'a')}},
        {"@" + std::string(9000, 'k') + " PING :x", false, "", "", {}},
        {"A 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
         true,
         "",
         "A",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
        {"A 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", false, "", "", {}},
    };
    for (const LineCase& c : cases) {
        IrcLine l;
        // Cut to 60 characters so that a failure in the 9000-byte tag row doesn't flood the
        // output.
        SCOPED_TRACE(c.line.substr(0, 60));
        ASSERT_EQ(parseIrcLine(c.line, l), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(l.prefix, c.prefix);
        EXPECT_EQ(l.command, c.command);
        EXPECT_EQ(l.params, c.params);
    }
}

TEST(IrcLineGrammar, TagsAreUnescapedAndOnlyReadBeforeTheMessage) {
    IrcLine l;
    // After C++ escaping, msg ends in a lone backslash right before the separator. That semicolon
    // still ends the tag, and the backslash is dropped, as is the one before the unknown x.
    ASSERT_TRUE(parseIrcLine("@badge-info=;bits=100;display-name=Ann\\sB;mod=1;msg=a\\:b\\\\c\\rd\\ne\\x\\;"
                             "subscriber=0;+vendor.example/k=v;flag :ann!ann@h PRIVMSG #arena :;mod=1; !ya",
                             l));
    ASSERT_NE(l.tag("bits"), nullptr);
    EXPECT_EQ(*l.tag("bits"), "100");
    EXPECT_EQ(*l.tag("display-name"), "Ann B");
    EXPECT_EQ(*l.tag("msg"), "a;b\\c\rd\nex");
    // An empty value and a key without "=" both give an empty string, whereas an absent key gives
    // null.
    EXPECT_EQ(*l.tag("badge-info"), "");
    EXPECT_EQ(*l.tag("flag"), "");
    EXPECT_EQ(*l.tag("+vendor.example/k"), "v");
    EXPECT_EQ(*l.tag("subscriber"), "0");
    EXPECT_EQ(l.tag("turbo"), nullptr);
    EXPECT_EQ(l.nick(), "ann");
    EXPECT_EQ(l.params.back(), ";mod=1; !ya");

    // Tag-like text in a message without tags is just text.
    ASSERT_TRUE(parseIrcLine(":bob!b@h PRIVMSG #arena :@mod=1;bits=5", l));
    // The previous parse filled this same object with tags, so an empty map also proves they were
    // cleared.
    EXPECT_TRUE(l.tags.empty());
    EXPECT_EQ(l.nick(), "bob");

    // A repeated key: the last value counts.
    ASSERT_TRUE(parseIrcLine("@bits=1;bits=7 PING :x", l));
    ASSERT_EQ(l.tags.size(), 1u);
    EXPECT_EQ(*l.tag("bits"), "7");
}

TEST(IrcLineGrammar, UnescapeEdges) {
    EXPECT_EQ(unescapeTagValue(""), "");
    EXPECT_EQ(unescapeTagValue("a\\"), "a");
    EXPECT_EQ(unescapeTagValue("\\s\\s"), "  ");
    // The input is two backslashes and an s. The pair is consumed first and yields one backslash,
    // leaving a plain s, not a space.
    EXPECT_EQ(unescapeTagValue("\\\\s"), "\\s");
    EXPECT_TRUE(safeForLine("PRIVMSG #c :hello"));
    EXPECT_FALSE(safeForLine("a\r\nQUIT"));
    EXPECT_FALSE(safeForLine("a\nQUIT"));
    // The explicit length keeps the NUL and the b, since a plain literal would stop at "a".
    EXPECT_FALSE(safeForLine(std::string("a\0b", 3)));
}

TEST(ChatChannelRule, LowerLettersDigitsUnderscoreUpTo25) {
    for (const char* good : {"a", "arena_01", "velmor", "abcdefghijklmnopqrstuvwxy"})
        EXPECT_TRUE(UserState::validChannel(good)) << good;
    // The alphabet up to y is 25 letters and passes above, and adding z makes 26, one too many.
    for (const char* bad : {"", "Arena", "#arena", "are na", "arena\r\nQUIT", "abcdefghijklmnopqrstuvwxyz",
                            "ar-ena", "ar.ena", "\xc3\xa9t\xc3\xa9"})
        EXPECT_FALSE(UserState::validChannel(bad)) << bad;
}
