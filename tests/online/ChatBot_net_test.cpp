/*
 * Runs IrcBot over local sockets, either against an ngircd server or against a listener whose side
 * the test writes line by line. The bot connects and reads in a thread of its own, while triggers,
 * timeouts and the report of a start are handled in chat.update() on the game's thread. pump()
 * therefore calls update() again and again, with gameTime following the clock, until a condition
 * holds or the limit is reached. Viewers' commands end up in the global heard list, and TearDown
 * disconnects so that no thread outlives the bot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ChatNet.h"
#include "app/GameState.h"
#include "shell/UserState.h"
#include "online/IrcBot.h"

using namespace std::chrono;

namespace {
struct Heard {
    std::string user, command;
    int bits;
    std::thread::id thread;
};
// There is no lock because hear is expected to run on the main thread only. The thread id stored
// with each entry lets a test check that.
std::vector<Heard> heard;
void hear(std::string u, std::string c, bool, bool, bool, int bits) {
    heard.push_back({u, c, bits, std::this_thread::get_id()});
}

struct ChatNet : ::testing::Test {
    IrcBot chat;
    void SetUp() override {
        heard.clear();
        // The local servers speak plain text, so TLS is off here. Tests about TLS turn it on
        // themselves, and TearDown restores it.
        userState.botTls = false;
        userState.use_twitch_chat = false;
        gameState.gameTime = 1000;
        for (const char* c : {"!1", "!2", "!ya", "!boo"})
            chat.addTrigger(hear, c);
    }
    void TearDown() override {
        // This also runs after a failed ASSERT has left the test early, so the bot's thread is
        // ended in that case too.
        chat.disconnect();
        userState.botTls = true;
    }
    // Runs the game's side the way the main loop does until done() or the
    // limit, its game time following the clock.
    template <class F> bool pump(F done, int limitMs = 8000) {
        // The game time starts from its present value and grows with the real time: from 1000, it
        // reads 1250 after 250 ms. The condition is checked after update(), so it sees what that
        // call did, and running out of time gives false.
        const auto from = steady_clock::now(), until = from + milliseconds(limitMs);
        const auto base = gameState.gameTime;
        while (steady_clock::now() < until) {
            gameState.gameTime = base + static_cast<std::uint32_t>(
                                            duration_cast<milliseconds>(steady_clock::now() - from).count());
            chat.update();
            if (done()) return true;
            std::this_thread::sleep_for(milliseconds(5));
        }
        return false;
    }
};
} // namespace

TEST_F(ChatNet, JoinsAChannelAndRunsViewersCommandsOnTheMainThread) {
    chatnet::LocalIrcServer server("oauth:s3cret");
    ASSERT_TRUE(server.running()) << "ngircd did not start";
    ASSERT_TRUE(chat.start("Velmor_Bot", "s3cret", "127.0.0.1", server.port, "arena"));
    EXPECT_TRUE(chat.threadStarted);
    ASSERT_TRUE(pump([&] { return chat.joined.load(); })) << "status " << chat.status;
    EXPECT_EQ(chat.status, BOT_JOINED);
    EXPECT_TRUE(chat.connected);

    chatnet::LineClient viewer;
    ASSERT_TRUE(viewer.connectTo(server.port));
    viewer.send("PASS oauth:s3cret\r\nNICK ann\r\nUSER ann 0 * :Ann\r\n");
    // Numeric 001 confirms the login and 366 ends the list of names after a join. Waiting for both
    // makes sure the viewer is in the channel before it speaks.
    ASSERT_NE(viewer.waitFor(" 001 "), "") << viewer.lines;
    viewer.send("JOIN #arena\r\n");
    ASSERT_NE(viewer.waitFor(" 366 "), "") << viewer.lines;
    // The first line holds one trigger, the second none and the third two, so exactly three
    // commands are expected, in the order written.
    viewer.send("PRIVMSG #arena :!1\r\nPRIVMSG #arena :just talking\r\nPRIVMSG #arena :!ya !boo\r\n");
    ASSERT_TRUE(pump([] { return heard.size() >= 3; })) << heard.size();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].user, "ann");
    EXPECT_EQ(heard[0].command, "!1");
    EXPECT_EQ(heard[1].command, "!ya");
    EXPECT_EQ(heard[2].command, "!boo");
    for (const Heard& h : heard)
        EXPECT_EQ(h.thread, std::this_thread::get_id());

    // The bot's actions reach the channel as whole lines; a line break in them never does.
    chat.sendAction("hails the crowd");
    EXPECT_NE(viewer.waitFor("PRIVMSG #arena : /me hails the crowd"), "") << viewer.lines;
    // If the line break got through, QUIT would reach the server as a command of its own.
    chat.sendAction("oops\r\nQUIT");
    EXPECT_TRUE(chat.connected);

    // A second start while connected is refused and leaves the connection alone.
    EXPECT_FALSE(chat.start("Velmor_Bot", "s3cret", "127.0.0.1", server.port, "arena"));
    EXPECT_TRUE(chat.connected);

    const auto t0 = steady_clock::now();
    chat.disconnect();
    // disconnect() has to stop and join the thread promptly, even though it may be waiting for the
    // server at that moment.
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - t0).count(), 1000);
    EXPECT_FALSE(chat.threadStarted);
    EXPECT_FALSE(chat.connected);
    EXPECT_FALSE(chat.joined);
}

TEST_F(ChatNet, AWrongPasswordEndsTheConnection) {
    chatnet::LocalIrcServer server("oauth:right");
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(chat.start("Velmor_Bot", "wrong", "127.0.0.1", server.port, "arena"));
    // threadCanJoin says the loop has ended, not that the thread was joined. That is why
    // threadStarted is still true below.
    ASSERT_TRUE(pump([&] { return chat.threadCanJoin.load(); }));
    EXPECT_FALSE(chat.connected);
    EXPECT_FALSE(chat.joined);
    EXPECT_TRUE(chat.threadStarted);
}

TEST_F(ChatNet, LogsInAnswersPingsAndReadsTaggedLines) {
    chatnet::Listener listener;
    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    chatnet::LineClient server(listener.accept());
    ASSERT_GE(server.fd, 0);
    // The bot puts the prefix before the token itself and sends the nick in lower case.
    EXPECT_EQ(server.waitFor("PASS"), "PASS oauth:tok123");
    EXPECT_EQ(server.waitFor("NICK"), "NICK velmor_bot");
    EXPECT_NE(server.waitFor("CAP END"), "") << server.lines;
    EXPECT_EQ(chat.status, BOT_CONNECTED);

    server.send(":srv NOTICE * :hello\r\n");
    EXPECT_TRUE(pump([&] { return chat.status.load() == BOT_RECEIVING; }));
    server.send(":srv 001 velmor_bot :Welcome\r\n");
    // The join goes out only after numeric 001 has confirmed the login.
    EXPECT_EQ(server.waitFor("JOIN"), "JOIN #arena");
    server.send(":velmor_bot!v@srv JOIN #arena\r\nPING :x\r\n");
    EXPECT_EQ(server.waitFor("PONG"), "PONG :x");
    // Lines are handled in order, so once the PONG has arrived the JOIN line before it has been
    // dealt with.
    EXPECT_TRUE(chat.joined);

    // A chat line about PING is chat, and is not answered.
    server.send(":bob!b@srv PRIVMSG #arena :PING :y !2\r\n");
    // A tagged line split over two writes is read once, whole.
    server.send("@bits=250;display-name=Ann\\sB;mod=1 :ann!a@srv PRI");
    // The pause lets the first half arrive on its own, so the bot has to keep it until the rest of
    // the line comes.
    std::this_thread::sleep_for(milliseconds(50));
    server.send("VMSG #arena :!ya\r\nPING :z\r\n");
    // This last PING marks the end of the input. Its answer shows that the chat line before it was
    // already read, so a missing PONG for y is a result and not a delay.
    EXPECT_EQ(server.waitFor("PONG"), "PONG :z") << server.lines;
    ASSERT_TRUE(pump([] { return heard.size() >= 2; }));
    EXPECT_EQ(heard[0].user, "bob");
    EXPECT_EQ(heard[0].command, "!2");
    EXPECT_EQ(heard[1].user, "Ann B");
    EXPECT_EQ(heard[1].bits, 250);
    EXPECT_EQ(server.lines.find("PONG :y"), std::string::npos);

    // The server hangs up: the loop ends by itself and the next start joins it.
    server.close();
    ASSERT_TRUE(pump([&] { return chat.threadCanJoin.load(); }));
    EXPECT_EQ(chat.status, BOT_CLOSED);
    EXPECT_FALSE(chat.connected);
    EXPECT_FALSE(chat.joined); // a lost server takes the channel with it
    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    chatnet::LineClient again(listener.accept());
    EXPECT_NE(again.waitFor("NICK velmor_bot"), "");
    chat.disconnect();
    // The far end sees the connection close, which shows that disconnect() gives up the socket as
    // well as its own flags.
    EXPECT_TRUE(again.waitClosed());
}

TEST_F(ChatNet, WithoutAJoinTheBotQuitsAfterTenSeconds) {
    chatnet::Listener listener;
    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    chatnet::LineClient server(listener.accept());
    ASSERT_NE(server.waitFor("CAP END"), "");
    // The deadline is armed by the game's update once the login went out.
    chat.update();
    ASSERT_NE(chat.disconnectIfNotJoinedAt, 0u);
    // The ten seconds are skipped by moving gameTime, so the test does not wait. The next update()
    // finds the deadline passed and sends QUIT.
    gameState.gameTime += 10600;
    chat.update();
    EXPECT_FALSE(chat.connected);
    EXPECT_EQ(server.waitFor("QUIT"), "QUIT");
    server.close();
    EXPECT_TRUE(pump([&] { return chat.threadCanJoin.load(); }));
}

TEST_F(ChatNet, TlsRefusesAServerThatDoesNotSpeakIt) {
    userState.botTls = true;
    chatnet::Listener listener;
    // accept and waitClosed wait for the bot, so this side runs in its own thread while the test
    // goes on. It stays connected until the bot hangs up, so the failure comes from the handshake
    // and not from a lost server.
    std::thread peer([&] {
        chatnet::LineClient plain(listener.accept());
        plain.send(":srv NOTICE * :plain text, no TLS here\r\n");
        plain.waitClosed();
    });
    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    ASSERT_TRUE(pump([&] { return chat.threadCanJoin.load(); }));
    EXPECT_EQ(chat.status, BOT_CONNECT_FAILED);
    EXPECT_FALSE(chat.connected);
    // The thread uses listener by reference and must end before that goes out of scope.
    peer.join();
}

namespace {
// A global counter, because the failure callback is a plain function and can carry no state of its
// own.
int startFailures = 0;
void countFailure() {
    ++startFailures;
}
} // namespace

// The start is told as it turned out: success only once the server took the
// login and the join, failure whenever the attempt ends without them (it once
// said "Started successfully" before even connecting).
TEST_F(ChatNet, TheStartIsReportedOnlyOnceItsOutcomeIsKnown) {
    chatnet::LocalIrcServer server("oauth:s3cret");
    ASSERT_TRUE(server.running()) << "ngircd did not start";
    chatnet::Listener silent; // takes the connection and never speaks
    const std::string closedPort = std::to_string(chatnet::freePort());
    // joins decides all the expectations: with it the success line appears and the callback stays
    // silent, without it the error line appears and the callback runs exactly once.
    const struct {
        const char* name;
        std::string port, token;
        bool joins;
    } cases[] = {
        {"a server that takes the login and the join", server.port, "s3cret", true},
        {"a refused password", server.port, "wrong", false},
        {"nobody listening", closedPort, "s3cret", false},
    };
    userState.botNick = "Velmor_Bot";
    userState.botHost = "127.0.0.1";
    userState.twitch_channel = "arena";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userState.botPort = c.port;
        userState.botToken = c.token;
        startFailures = 0;
        ::testing::internal::CaptureStdout();
        chat.startFromSettings(&countFailure);
        // Read at once, but checked only after the capture has ended, so a failure message is not
        // swallowed with the log. pump() is needed because update() delivers the outcome.
        const bool pending = chat.startPending();
        const bool ended = pump([&] { return !chat.startPending(); });
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(pending);
        ASSERT_TRUE(ended);
        EXPECT_NE(log.find("IrcBot is connecting to the chat server...\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("IrcBot Started successfully.\n") != std::string::npos, c.joins) << log;
        EXPECT_EQ(log.find("Error: IrcBot.Start() failed\n") != std::string::npos, !c.joins) << log;
        EXPECT_EQ(startFailures, c.joins ? 0 : 1);
        EXPECT_EQ(chat.joined.load(), c.joins);
        // A start is refused while the bot is connected, so each case ends its connection before
        // the next begins.
        chat.disconnect();
    }

    // Switching the chat off while the connection is still being made (a TLS
    // handshake the server never answers) ends it, and nothing is reported.
    userState.botTls = true;
    userState.botPort = silent.port;
    startFailures = 0;
    ::testing::internal::CaptureStdout();
    chat.startFromSettings(&countFailure);
    // Accepting first makes sure the connection exists and the bot is at the handshake stage when
    // disconnect() is called.
    chatnet::LineClient peer(silent.accept());
    const auto t0 = steady_clock::now();
    chat.disconnect();
    const auto took = duration_cast<milliseconds>(steady_clock::now() - t0).count();
    // One more update gives a late report the chance to appear. The start was called off, so
    // neither the success line nor the failure callback may follow.
    chat.update();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_LT(took, 2000);
    EXPECT_FALSE(chat.threadStarted);
    EXPECT_FALSE(chat.startPending());
    EXPECT_TRUE(peer.waitClosed());
    EXPECT_EQ(startFailures, 0);
    EXPECT_EQ(log.find("IrcBot Started successfully."), std::string::npos) << log;
    EXPECT_NE(log.find("the connection being made is given up"), std::string::npos) << log;
}
