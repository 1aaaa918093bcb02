/*
 * Checks the chat bot piece by piece, mostly without a server: raw IRC lines go in through
 * handleLine() or receiveBytes(), and update() then runs the matching command callbacks, which
 * leave their arguments in a shared list for the assertions. One test does go through start() to
 * see how bad arguments and failed connects are reported. Later tests call the game's own command
 * handlers directly and read the totals they leave in the global bot and battle. Settings, game
 * clock and name queue are globals as well, so the fixtures reset what their tests depend on, and
 * time moves only when a test sets gameState.gameTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/GameState.h"
#include "shell/UserState.h"
#include "battle/Battle.h"
#include "combat/GladiatorManager.h"
#include "battle/ChatCommands.h"
#include "online/IrcBot.h"
#include "ui/StatusWidget.h"

namespace {
// One callback run. record() fills it by position, so the three flags must stay in the callback's
// parameter order: swapping two of them would still compile and silently mix up the flags.
struct Call {
    std::string user, command;
    bool mod, subscriber, turbo;
    int bits;
};
// Global because record() is a free function with nowhere else to leave its results. ChatFixture
// empties it before each of its tests.
std::vector<Call> calls;
void record(std::string u, std::string c, bool m, bool s, bool t, int b) {
    calls.push_back({u, c, m, s, t, b});
}
// Has record()'s signature but another address, so a test can tell which of two callbacks a
// trigger kept.
void otherCall(std::string, std::string, bool, bool, bool, int) {}

// A bot that has "joined" #arena as velmor_bot, without a server.
struct ChatFixture : ::testing::Test {
    IrcBot chat;
    void SetUp() override {
        calls.clear();
        chat.nick = "velmor_bot";
        chat.channel = "arena";
        userState.use_twitch_chat = false;
        userState.use_twitch_chat_subs = false;
        gameState.gameTime = 100000;
        // The name queue is shared with the game's manager and is read and changed here only under
        // this mutex. It is held to the end of the function, so names() must not be called from
        // here.
        std::lock_guard<std::mutex> lock(gladiatorManager.twitchMutex);
        gladiatorManager.twitchNames.clear();
    }
    // Returns a copy made under the lock, in the queue's own order, so callers can compare it
    // without holding the mutex.
    std::vector<std::string> names() {
        std::lock_guard<std::mutex> lock(gladiatorManager.twitchMutex);
        return {gladiatorManager.twitchNames.begin(), gladiatorManager.twitchNames.end()};
    }
};
} // namespace

TEST(IrcBotTriggers, RegistersOnceOpenAndCloses) {
    IrcBot chat;
    EXPECT_TRUE(chat.addTrigger(record, "!live"));
    EXPECT_TRUE(chat.addTrigger(record, "!die"));
    // A name that exists keeps its first callback.
    EXPECT_FALSE(chat.addTrigger(otherCall, "!live"));
    ASSERT_EQ(chat.triggers.size(), 2u);
    EXPECT_EQ(chat.triggers[0].name, "!live");
    EXPECT_EQ(chat.triggers[0].callback, &record);
    EXPECT_TRUE(chat.triggers[0].open);
    EXPECT_TRUE(chat.triggers[1].open);

    chat.closeTrigger("!live");
    EXPECT_FALSE(chat.triggers[0].open);
    EXPECT_TRUE(chat.triggers[1].open);
    // Closing an unknown name is ignored and must not create an entry.
    chat.closeTrigger("!nobody");
    EXPECT_EQ(chat.triggers.size(), 2u);

    // Registering again does not reopen a closed command.
    EXPECT_FALSE(chat.addTrigger(record, "!live"));
    EXPECT_FALSE(chat.triggers[0].open);
    chat.openTrigger("!live");
    EXPECT_TRUE(chat.triggers[0].open);
}

TEST(IrcBotVotes, OneVotePerViewerCountedByExactCommand) {
    IrcBot chat;
    EXPECT_EQ(chat.countVotes("!1"), 0);
    EXPECT_TRUE(chat.addVote("ann", "!live"));
    // The refusal is per viewer, not per command: ann's second vote is dropped although it names
    // another command. That leaves ann and bob for !live (2) and cy alone for !die (1).
    EXPECT_FALSE(chat.addVote("ann", "!die"));
    EXPECT_TRUE(chat.addVote("bob", "!live"));
    EXPECT_TRUE(chat.addVote("cy", "!die"));
    EXPECT_EQ(chat.countVotes("!live"), 2);
    EXPECT_EQ(chat.countVotes("!die"), 1);
    // A prefix of a voted command counts nothing, so the comparison is on the whole text.
    EXPECT_EQ(chat.countVotes("!liv"), 0);
}

TEST(IrcBotStart, RefusesBadInputAndUnreachableServers) {
    IrcBot chat;
    userState.botTls = false;
    // The connect runs on the chat thread: start() only begins it, and the
    // failure arrives in status with the thread's end.
    const std::pair<const char*, int> unreachable[] = {
        {"127.0.0.1", BOT_CONNECT_FAILED}, // nothing listens on port 1 of the loopback
        {"no-such-host.invalid", BOT_RESOLVE_FAILED},
    };
    for (const auto& [host, failure] : unreachable) {
        ASSERT_TRUE(chat.start("nick", "token", host, "1", "channel")) << host;
        // Waits at most 1000 x 10 ms = 10 s for the thread to report its end; status is read only
        // after that.
        for (int i = 0; i < 1000 && !chat.threadCanJoin; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(chat.threadCanJoin) << host;
        EXPECT_EQ(chat.status, failure) << host;
        EXPECT_FALSE(chat.connected) << host;
        // The same bot is started again for the next host, so the finished run is closed first.
        chat.disconnect();
    }
    // These never reach the network.
    EXPECT_FALSE(chat.start("nick", "token", "127.0.0.1", "1", ""));
    // Apart from the first call's empty channel, each call spoils one argument of an otherwise
    // valid set: a line break or a leading # in the channel, a space in the nick or the token, an
    // empty token.
    EXPECT_FALSE(chat.start("nick", "token", "127.0.0.1", "1", "arena\r\nQUIT"));
    EXPECT_FALSE(chat.start("nick", "token", "127.0.0.1", "1", "#arena"));
    EXPECT_FALSE(chat.start("ni ck", "token", "127.0.0.1", "1", "arena"));
    EXPECT_FALSE(chat.start("nick", "to ken", "127.0.0.1", "1", "arena"));
    EXPECT_FALSE(chat.start("nick", "", "127.0.0.1", "1", "arena"));
    // The loop ended on BOT_RESOLVE_FAILED, so this also shows that the old failure does not
    // linger.
    EXPECT_EQ(chat.status, BOT_IDLE);
    EXPECT_FALSE(chat.isConnected());
    EXPECT_FALSE(chat.threadStarted);
    chat.disconnect();
    EXPECT_FALSE(chat.connected);
    EXPECT_FALSE(chat.joined);
    // userState outlives the test, so TLS is switched back on for whatever runs next.
    userState.botTls = true;
}

TEST(IrcBotSend, LinesThatWouldBreakTheProtocolAreRefused) {
    IrcBot chat;
    EXPECT_FALSE(chat.sendRaw("PRIVMSG #arena :hi\r\nQUIT"));
    EXPECT_FALSE(chat.sendRaw("PRIVMSG #arena :hi\nJOIN #other"));
    // An IRC line may hold 512 bytes including CR LF, which leaves 510 for the text; 511 is the
    // first length that is too long.
    EXPECT_FALSE(chat.sendRaw(std::string(511, 'a')));
    // Refused before anything else: a refused line does not count as a lost connection.
    chat.connected = true;
    EXPECT_FALSE(chat.sendRaw("a\rb"));
    EXPECT_TRUE(chat.connected);
}

TEST_F(ChatFixture, ChatLinesReachCommandsOnlyAtUpdate) {
    chat.addTrigger(record, "!1");
    chat.addTrigger(record, "!3");
    chat.addTrigger(record, "!ya");
    chat.addTrigger(record, "!boo");
    chat.closeTrigger("!boo");
    chat.handleLine(
        "@bits=100;display-name=Ann;mod=1;subscriber=1;turbo=0 :ann!ann@h PRIVMSG #arena :go !ya");
    // The channel is matched without regard to case, and the command may stand anywhere in the
    // text.
    chat.handleLine(":bob!bob@h PRIVMSG #Arena :hello there !3");
    chat.handleLine(":cy!cy@h PRIVMSG #arena :!12 and !boo");
    chat.handleLine(":dee!dee@h PRIVMSG #other :!1");
    // A whisper counts when it is addressed to the bot's own nick; the next one, to someone else,
    // does not.
    chat.handleLine(":eve!eve@h WHISPER velmor_bot :!1");
    chat.handleLine(":fay!fay@h WHISPER someone_else :!1");
    EXPECT_TRUE(calls.empty());
    chat.update();
    // Six lines give four calls: dee wrote in another channel and fay whispered to another user.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].user, "Ann");
    EXPECT_EQ(calls[0].command, "!ya");
    EXPECT_TRUE(calls[0].mod);
    EXPECT_TRUE(calls[0].subscriber);
    EXPECT_FALSE(calls[0].turbo);
    EXPECT_EQ(calls[0].bits, 100);
    EXPECT_EQ(calls[1].user, "bob");
    EXPECT_EQ(calls[1].command, "!3");
    EXPECT_EQ(calls[1].bits, 0);
    // "!12" runs "!1"; the closed "!boo" runs nothing.
    EXPECT_EQ(calls[2].user, "cy");
    EXPECT_EQ(calls[2].command, "!1");
    EXPECT_EQ(calls[3].user, "eve");
    // A second update finds nothing left, so each queued command runs once.
    chat.update();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ChatFixture, TagsAndBitsAreReadOnlyWhereTheyBelong) {
    chat.addTrigger(record, "!ya");
    // Leading digits are read and the rest is ignored (12abc gives 12), while empty, non-numeric
    // and negative values give 0. The twenty-digit value ends at the cap of 100000 instead of
    // overflowing. In the last case the tags stand in the chat text, where they must have no
    // effect.
    const std::vector<std::pair<std::string, int>> bitsCases = {
        {"@bits=100 :a!a@h PRIVMSG #arena :!ya", 100},
        {"@bits= :a!a@h PRIVMSG #arena :!ya", 0},
        {"@bits=abc :a!a@h PRIVMSG #arena :!ya", 0},
        {"@bits=-5 :a!a@h PRIVMSG #arena :!ya", 0},
        {"@bits=12abc :a!a@h PRIVMSG #arena :!ya", 12},
        {"@bits=99999999999999999999 :a!a@h PRIVMSG #arena :!ya", 100000},
        {":a!a@h PRIVMSG #arena :!ya ;bits=100;mod=1;", 0},
    };
    for (const auto& c : bitsCases)
        chat.handleLine(c.first);
    chat.update();
    // Fatal on purpose: the loop below pairs calls and cases by index, which needs one call per
    // case.
    ASSERT_EQ(calls.size(), bitsCases.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].bits, bitsCases[i].second) << bitsCases[i].first;
        EXPECT_FALSE(calls[i].mod);
    }
    // An empty display name stays empty; the prefix is not used then.
    calls.clear();
    chat.handleLine("@display-name= :zed!zed@h PRIVMSG #arena :!ya");
    chat.update();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].user, "");
    // In IRC message tags a backslash followed by s stands for a space. Without a display-name tag
    // the nick in the prefix is used, and without a prefix the name is empty.
    EXPECT_EQ(IrcBot::parseDisplayName("@display-name=Zed\\sX :zed!zed@h PRIVMSG #arena :hi"), "Zed X");
    EXPECT_EQ(IrcBot::parseDisplayName(":zed!zed@h PRIVMSG #arena :hi"), "zed");
    EXPECT_EQ(IrcBot::parseDisplayName("PRIVMSG #arena :hi"), "");
}

TEST_F(ChatFixture, PingAndJoinAreReadOnlyAsCommands) {
    chat.addTrigger(record, "!1");
    // Someone else joining, or chat text naming JOIN, is no join confirmation.
    chat.handleLine(":ann!ann@h JOIN #arena");
    chat.handleLine(":ann!ann@h PRIVMSG #arena :JOIN #arena !1");
    chat.handleLine(":velmor_bot!v@h JOIN #other");
    EXPECT_FALSE(chat.joined);
    // A chat text holding PING is chat, not a ping.
    chat.handleLine(":ann!ann@h PRIVMSG #arena :PING :x !1");
    chat.update();
    // Both of ann's chat lines carry !1, so two calls prove that the words JOIN and PING did not
    // stop them from being handled as chat.
    EXPECT_EQ(calls.size(), 2u);
    // The bot's own join counts even with the nick in other case and the channel written after a
    // colon.
    chat.handleLine(":Velmor_Bot!v@h JOIN :#arena");
    EXPECT_TRUE(chat.joined);
    EXPECT_EQ(chat.status, BOT_JOINED);
}

TEST_F(ChatFixture, SplitAndOverlongLines) {
    chat.addTrigger(record, "!1");
    const std::string line = ":ann!ann@h PRIVMSG #arena :!1\r\n";
    // The first 10 bytes are exactly ":ann!ann@h", so the line is cut after its prefix and has to
    // be kept until the rest arrives.
    chat.receiveBytes(line.data(), 10);
    chat.update();
    EXPECT_TRUE(calls.empty());
    chat.receiveBytes(line.data() + 10, line.size() - 10);
    chat.update();
    EXPECT_EQ(calls.size(), 1u);

    // A flood without a line end is dropped up to the next line end; the line after it counts.
    const std::string junk(5000, 'x');
    for (int i = 0; i < 3; ++i)
        chat.receiveBytes(junk.data(), junk.size());
    // The first line end only finishes the 15000 bytes of junk, so "still junk" is dropped with
    // them; bob's line in the same buffer must still be read.
    const std::string tail = "still junk\r\n:bob!bob@h PRIVMSG #arena :!1\r\n";
    chat.receiveBytes(tail.data(), tail.size());
    chat.update();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].user, "bob");
    // Bare LF ends lines too.
    const std::string lf = ":cy!cy@h PRIVMSG #arena :!1\n";
    chat.receiveBytes(lf.data(), lf.size());
    chat.update();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ChatFixture, ViewerNamesAreQueuedOnceUpTo26) {
    chat.handleLine(":early!e@h PRIVMSG #arena :hi");
    chat.update(); // the name settings reach the receive side at update
    EXPECT_TRUE(names().empty());
    userState.use_twitch_chat = true;
    chat.update();
    chat.handleLine(":ann!ann@h PRIVMSG #arena :hi");
    chat.handleLine(":ann!ann@h PRIVMSG #arena :again");
    chat.handleLine(":out!o@h PRIVMSG #elsewhere :other channels still give names");
    chat.handleLine("@display-name=K\xc3\xa4the :k!k@h PRIVMSG #arena :hi");
    chat.handleLine("@display-name=a;b :k!k@h PRIVMSG #arena :hi");
    chat.handleLine("@display-name= :k!k@h PRIVMSG #arena :hi");
    // ann is queued once despite two messages. The name with a non-ASCII letter and the empty one
    // are left out, and "a;b" becomes "a" because a semicolon ends the tag.
    EXPECT_EQ(names(), (std::vector<std::string>{"ann", "out", "a"}));
    for (int i = 0; i < 30; ++i)
        chat.collectUsername("viewer" + std::to_string(i));
    // Three names were queued already, so only 23 of the 30 viewers fit.
    EXPECT_EQ(names().size(), 26u);

    // Subscribers only.
    {
        // The block releases the lock before names() takes it again below; std::mutex must not be
        // locked twice by one thread.
        std::lock_guard<std::mutex> lock(gladiatorManager.twitchMutex);
        gladiatorManager.twitchNames.clear();
    }
    userState.use_twitch_chat_subs = true;
    chat.update();
    chat.handleLine("@subscriber=0 :pat!p@h PRIVMSG #arena :hi");
    chat.handleLine("@subscriber=1 :sub!s@h PRIVMSG #arena :hi");
    EXPECT_EQ(names(), (std::vector<std::string>{"sub"}));
    // Goes beyond what the name says: a semicolon is reported too, though it is plain ASCII.
    EXPECT_TRUE(chat.containsNonASCII("a;b"));
    EXPECT_FALSE(chat.containsNonASCII("Good Name_1.-"));
    EXPECT_FALSE(chat.containsNonASCII(""));
}

TEST_F(ChatFixture, JoinDeadlineSendsQuitAfterTenSeconds) {
    chat.connected = true;
    chat.disconnectIfNotJoinedAt = 110000;
    gameState.gameTime = 109800;
    chat.update();
    EXPECT_TRUE(chat.connected);
    gameState.gameTime = 110200; // within 500 ms of the last check: nothing is looked at
    chat.update();
    EXPECT_TRUE(chat.connected);
    gameState.gameTime = 110300;
    // 110300 is exactly 500 ms after the check at 109800, so the bot looks again and finds the
    // deadline of 110000 passed. The pass at 110200 was only 400 ms after it.
    chat.update();
    EXPECT_FALSE(chat.connected);
    EXPECT_EQ(chat.status, BOT_IDLE);
    EXPECT_EQ(chat.disconnectIfNotJoinedAt, 0u);
}

// The game's own commands, on the global bot.
struct CommandsFixture : ::testing::Test {
    void SetUp() override {
        // The handlers write to the global bot, so votes of an earlier test would make these
        // viewers count as having voted.
        bot.votes.clear();
        battle.cheerYa = battle.cheerBoo = 0;
        gameState.gameTime = 50000;
    }
};

TEST_F(CommandsFixture, VotesOnePerViewerAndNamesMustBeClean) {
    onLiveDieVote("ann", "!live", false, false, false, 0);
    onLiveDieVote("ann", "!die", false, false, false, 0);
    // The literal is split because a hex escape takes every hex digit that follows: an unbroken
    // \xb6b would be read as one value too large for a char. The name is not ASCII, so its vote is
    // not counted.
    onLiveDieVote("b\xc3\xb6"
                  "b",
                  "!die", false, false, false, 0);
    // 500 bits buy no extra weight: this is one vote, and cy's next one is refused.
    onOptionVote("cy", "!3", false, false, false, 500);
    onOptionVote("cy", "!2", false, false, false, 0);
    EXPECT_EQ(bot.countVotes("!live"), 1);
    EXPECT_EQ(bot.countVotes("!die"), 0);
    EXPECT_EQ(bot.countVotes("!3"), 1);
    EXPECT_EQ(bot.countVotes("!2"), 0);
}

TEST_F(CommandsFixture, CheersCountFirstAlwaysLaterOnlyWithBits) {
    onCheer("ann", "!ya", false, false, false, 0);
    EXPECT_EQ(battle.cheerYa, 1);
    onCheer("ann", "!ya", false, false, false, 0);
    EXPECT_EQ(battle.cheerYa, 1);
    // Bits are added to the total, so 1 + 100 = 101.
    onCheer("ann", "!ya", false, false, false, 100);
    EXPECT_EQ(battle.cheerYa, 101);
    // A first cheer with bits counts its bits alone, 50 and not 51, and still uses up bob's free
    // cheer.
    onCheer("bob", "!boo", false, false, false, 50);
    EXPECT_EQ(battle.cheerBoo, 50);
    onCheer("bob", "!boo", false, false, false, 0);
    EXPECT_EQ(battle.cheerBoo, 50);
    // Whichever cheer came first, the viewer's first vote is spent.
    onCheer("ann", "!boo", false, false, false, 0);
    EXPECT_EQ(battle.cheerBoo, 50);
    onCheer("x\xff", "!ya", false, false, false, 1000);
    EXPECT_EQ(battle.cheerYa, 101);
}

TEST(ChatVotePopup, LastsWhatIsLeftOfTheWindowBetweenTwoAndEightSeconds) {
    EXPECT_EQ(voteBlinkerDuration(0.0f, 19000), 2000);
    // The expected values fit a window of 20000 ms at 0.0 and 70000 ms at 0.5: 20000 - 14000 =
    // 6000 here and 70000 - 66000 = 4000 below. At 19000 only 1000 would be left, which is raised
    // to 2000.
    EXPECT_EQ(voteBlinkerDuration(0.0f, 14000), 6000);
    EXPECT_EQ(voteBlinkerDuration(1.0f, 1000), 8000);
    EXPECT_EQ(voteBlinkerDuration(0.5f, 66000), 4000);
    // First arguments outside 0 to 1 and a negative time must still end within the two limits.
    EXPECT_EQ(voteBlinkerDuration(-3.0f, 0), 8000);
    EXPECT_EQ(voteBlinkerDuration(7.0f, 119000), 2000);
    EXPECT_EQ(voteBlinkerDuration(0.0f, -100000), 8000);
}

TEST_F(CommandsFixture, PromotionalLinesWaitFifteenSeconds) {
    bot.productLineAt = 0;
    bot.soundtrackLineAt = 0;
    onProductCommand("ann", "!velmor", false, false, false, 0);
    // The stamp is the time from which the next line may go out: 50000 + 15000. The refused call
    // at 60000 must not push it back, and the one at 66000 moves it to 81000.
    EXPECT_EQ(bot.productLineAt, 65000u);
    gameState.gameTime = 60000;
    onProductCommand("bob", "!velmor", false, false, false, 0);
    EXPECT_EQ(bot.productLineAt, 65000u);
    gameState.gameTime = 66000;
    onProductCommand("cy", "!velmor", false, false, false, 0);
    EXPECT_EQ(bot.productLineAt, 81000u);
    // The two promotional lines wait separately, so the product line has not touched this stamp.
    EXPECT_EQ(bot.soundtrackLineAt, 0u);
    onSoundtrackCommand("cy", "!soundtrack", false, false, false, 0);
    EXPECT_EQ(bot.soundtrackLineAt, 81000u);
}

TEST_F(ChatFixture, OutsideTextIsPrintableAndNamesAreCapped) {
    chat.addTrigger(record, "!ya");
    userState.use_twitch_chat = true;
    chat.update();
    const std::string longName(500, 'v');
    const struct {
        std::string line;
        std::string user; // as the command sees it
        bool queued;      // offered as a gladiator name
    } cases[] = {
        // An escaped line break in a tag would forge a log line of its own.
        {"@display-name=Eve\\nIN:\\sforged :eve!e@h PRIVMSG #arena :!ya", "Eve?IN: forged", false},
        {"@display-name=\x1b[31mRed :red!r@h PRIVMSG #arena :!ya", "?[31mRed", false},
        {"@display-name=" + longName + " :v!v@h PRIVMSG #arena :!ya", std::string(64, 'v'), false},
        {"@display-name=" + std::string(25, 'w') + " :w!w@h PRIVMSG #arena :!ya", std::string(25, 'w'), true},
        {"@display-name=" + std::string(26, 'x') + " :x!x@h PRIVMSG #arena :!ya", std::string(26, 'x'),
         false},
        {":plain!p@h PRIVMSG #arena :!ya \x07\x1b]0;title\x07", "plain", true},
    };
    std::ostringstream log;
    // The bot logs to std::cout, which is captured for both the receiving and the update. It is
    // put back before the assertions, while the string stream it points to still exists.
    std::streambuf* console = std::cout.rdbuf(log.rdbuf());
    for (const auto& c : cases)
        chat.handleLine(c.line);
    chat.update();
    std::cout.rdbuf(console);

    ASSERT_EQ(calls.size(), std::size(cases));
    const std::vector<std::string> queued = names();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].user, cases[i].user) << i;
        const bool isQueued = std::find(queued.begin(), queued.end(), cases[i].user) != queued.end();
        // Names are cut to 64 characters for commands, but only those of up to 25 are offered as
        // gladiators, hence the pair of 25 and 26. Control characters in the message text do not
        // count against the sender's name.
        EXPECT_EQ(isQueued, cases[i].queued) << i;
    }
    // The log holds no control character and no forged line.
    for (char c : log.str())
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
    // Had Eve's line break got through, a log line would begin with "IN: forged". Searching at
    // position 0 looks only at the start of each line, so the same words further along are
    // allowed.
    std::istringstream lines(log.str());
    for (std::string l; std::getline(lines, l);)
        EXPECT_NE(l.rfind("IN: forged", 0), 0u) << l;
}

TEST_F(CommandsFixture, CheerTotalsSaturate) {
    // Bits per message are capped, and the totals stop at their ceiling.
    onCheer("ann", "!ya", false, false, false, 2000000000);
    EXPECT_EQ(battle.cheerYa, 100000);
    // Ten below the ceiling, so the first of the three cheers already reaches it and the other two
    // must leave it there.
    battle.cheerYa = 99999990;
    for (const char* viewer : {"bob", "cy", "dee"})
        onCheer(viewer, "!ya", false, false, false, 100000);
    EXPECT_EQ(battle.cheerYa, 100000000);
    // Negative bits must not lower the total.
    onCheer("ann", "!ya", false, false, false, -5);
    EXPECT_EQ(battle.cheerYa, 100000000);
    battle.cheerYa = 0;
}
