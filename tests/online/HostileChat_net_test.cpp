// The chat bot against hostile servers on the loopback: whatever the peer
// does, the game's loop keeps running and a quit ends the bot quickly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "ChatNet.h"
#include "app/GameState.h"
#include "shell/UserState.h"
#include "online/IrcBot.h"

using namespace std::chrono;

namespace {
// The log of both threads, kept whole under a lock.
class LockedSink : public std::streambuf {
  public:
    std::string text() {
        std::lock_guard<std::mutex> lock(mutex);
        return kept;
    }
    std::size_t total() {
        std::lock_guard<std::mutex> lock(mutex);
        return written;
    }

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        const char ch = static_cast<char>(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::lock_guard<std::mutex> lock(mutex);
        written += static_cast<std::size_t>(n);
        // A flood's log is kept by its last megabyte, where the ending is.
        kept.append(s, static_cast<std::size_t>(n));
        if (kept.size() > (2u << 20)) kept.erase(0, kept.size() - (1u << 20));
        return n;
    }

  private:
    std::mutex mutex;
    std::string kept;
    std::size_t written = 0;
};

// Writes everything the peer sends nowhere, until the limit; stops early on stop.
void floodPings(int fd, const std::atomic<bool>& stop) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const std::string ping = "PING :" + std::string(400, 'x') + "\r\n";
    std::string chunk;
    for (int i = 0; i < 32; ++i)
        chunk += ping;
    const auto until = steady_clock::now() + seconds(20);
    while (!stop && steady_clock::now() < until) {
        if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN) return;
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 20);
    }
}

void staySilent(int, const std::atomic<bool>& stop) {
    const auto until = steady_clock::now() + seconds(20);
    while (!stop && steady_clock::now() < until)
        std::this_thread::sleep_for(milliseconds(10));
}

// A handshake record's first bytes, one every 200 ms: each byte alone would
// restart a per-read wait.
void trickleHandshake(int fd, const std::atomic<bool>& stop) {
    const char head[] = {0x16, 0x03, 0x03, 0x40, 0x00, 0x02, 0x00, 0x3f, static_cast<char>(0xfc), 0x03, 0x03};
    const std::string hello = std::string(head, sizeof head) + std::string(60, 'z');
    for (char c : hello) {
        if (stop || ::send(fd, &c, 1, MSG_NOSIGNAL) != 1) return;
        for (int i = 0; i < 20 && !stop; ++i)
            std::this_thread::sleep_for(milliseconds(10));
    }
}

// Reads the login, then resets the connection without a goodbye.
void resetAfterLogin(int fd, const std::atomic<bool>&) {
    chatnet::LineClient peer(fd);
    peer.waitFor("CAP END", 5000);
    const linger hard{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    peer.close();
}

struct Hostile {
    const char* name;
    bool tls;
    std::function<void(int, const std::atomic<bool>&)> peer;
    // The bot gives up by itself (drop, deadline or reset) before the quit.
    bool endsByItself;
    int status;      // the bot's status then
    const char* log; // and the line it logged
};

void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.name;
}

class HostileChat : public ::testing::TestWithParam<Hostile> {};
} // namespace

TEST_P(HostileChat, TheGameKeepsRunningAndQuitsQuickly) {
    const Hostile& h = GetParam();
    IrcBot chat;
    // Short deadlines where the bot is to give up by itself; the game's own
    // where the quit must come while it is still stuck.
    chat.connectDeadlineMs = chat.sendDeadlineMs = h.endsByItself ? 1500 : 10000;
    userState.botTls = h.tls;
    userState.use_twitch_chat = false;
    gameState.gameTime = 1000;

    // The flood's pings would fill the log: it goes nowhere for this test.
    LockedSink sink;
    struct Redirect {
        std::streambuf* console;
        ~Redirect() { std::cout.rdbuf(console); }
    } redirect{std::cout.rdbuf(&sink)};

    chatnet::Listener listener;
    std::atomic<bool> stop{false};
    std::jthread server([&] {
        const int fd = listener.accept(5000);
        if (fd < 0) return;
        h.peer(fd, stop);
        ::close(fd);
    });

    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    // The game's loop: its chat update and its own lines each pass, never
    // held up by the network.
    int frames = 0;
    long long slowest = 0;
    // A phase lasts its time and, on a machine too busy to give the loop its
    // passes in that time, at least a given number of passes.
    const auto runFrames = [&](milliseconds length, const std::function<bool()>& done, int atLeast = 0) {
        const auto until = steady_clock::now() + length;
        const int from = frames;
        while ((steady_clock::now() < until || frames - from < atLeast) && !done()) {
            const auto t0 = steady_clock::now();
            gameState.gameTime += 16;
            chat.update();
            chat.sendRaw("PRIVMSG #arena :still here");
            slowest =
                std::max<long long>(slowest, duration_cast<milliseconds>(steady_clock::now() - t0).count());
            ++frames;
            std::this_thread::sleep_for(milliseconds(5));
        }
    };
    runFrames(milliseconds(h.endsByItself ? 15000 : 1200), [&] { return chat.threadCanJoin.load(); });
    // And on after the bot gave up, with the notice up.
    runFrames(
        milliseconds(300), [] { return false; }, 31);
    EXPECT_GT(frames, 30);
    EXPECT_LT(slowest, 500) << "a pass of the loop waited on the network";
    if (h.endsByItself) {
        EXPECT_TRUE(chat.threadCanJoin) << "still running";
        EXPECT_EQ(chat.status, h.status);
        // The render's notice reads this flag.
        EXPECT_FALSE(chat.connected);
        // One of the lines the case allows ("a|b").
        const std::string log = sink.text(), wanted = h.log;
        bool found = false;
        for (std::size_t from = 0, bar; !found && from <= wanted.size(); from = bar + 1) {
            bar = wanted.find('|', from);
            if (bar == std::string::npos) bar = wanted.size();
            found = log.find(wanted.substr(from, bar - from)) != std::string::npos;
        }
        // The flood's own lines would hide what the bot said.
        std::string said;
        for (std::size_t at = 0; at < log.size() && said.size() < 2000;) {
            std::size_t end = log.find('\n', at);
            if (end == std::string::npos) end = log.size();
            const std::string line = log.substr(at, end - at);
            if (line.find("xxxxxxxx") == std::string::npos) said += line + "\n";
            at = end + 1;
        }
        EXPECT_TRUE(found) << wanted << "\n" << said;
    } else {
        EXPECT_FALSE(chat.threadCanJoin);
    }

    const auto q0 = steady_clock::now();
    chat.disconnect();
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - q0).count(), 3000);
    EXPECT_FALSE(chat.threadStarted);
    EXPECT_FALSE(chat.connected);
    stop = true;
    server.join();
    userState.botTls = true;
}

INSTANTIATE_TEST_SUITE_P(
    Peers, HostileChat,
    ::testing::Values(
        // The flood: the quit comes while the bot is stuck sending, then a
        // second run waits for the drop.
        Hostile{"PingFloodQuitWhileStuck", false, floodPings, false, 0, ""},
        Hostile{"PingFloodDropped", false, floodPings, true, BOT_IDLE, "send failed: Connection timed out"},
        Hostile{"SilentTlsQuitWhileConnecting", true, staySilent, false, 0, ""},
        Hostile{"SilentTlsDeadline", true, staySilent, true, BOT_CONNECT_FAILED,
                "TLS with the chat server failed: the server did not finish the handshake in time"},
        Hostile{"TrickledTlsDeadline", true, trickleHandshake, true, BOT_CONNECT_FAILED,
                "TLS with the chat server failed: the server did not finish the handshake in time"},
        Hostile{"AbruptReset", false, resetAfterLogin, true, BOT_IDLE,

                // Whichever of the two threads' traffic meets the reset first.
                "recv failed: Connection reset by peer|send failed: Connection reset by peer|send failed: "
                "Broken pipe"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

namespace {
// A server that takes the login and the join, then sends 8 MB of pings as
// fast as the bot reads them while it reads every answer. Counts the pings
// sent and the answers that carry each ping's own text, in order.
struct ReadingFlood {
    std::atomic<long> pings{0};
    std::atomic<long> pongs{0};
    std::atomic<bool> done{false};
    // The server stays in the channel until the test has looked.
    std::atomic<bool> release{false};
    std::string failure;

    void serve(int fd) {
        chatnet::LineClient peer(fd);
        if (peer.waitFor("CAP END", 10000).empty()) {
            failure = "no login: " + peer.lines;
            return;
        }
        peer.send(":srv 001 velmor_bot :Welcome\r\n");
        if (peer.waitFor("JOIN", 10000).empty()) {
            failure = "no join: " + peer.lines;
            return;
        }
        peer.send(":velmor_bot!v@srv JOIN #arena\r\n");
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        const std::size_t total = 8u << 20;
        std::size_t sent = 0;
        std::string out, in;
        long expected = 0;
        const auto until = steady_clock::now() + seconds(240);
        while (steady_clock::now() < until && (sent < total || !out.empty() || pongs < pings)) {
            if (out.empty() && sent < total) {
                // 408 bytes a line, each with a number of its own.
                for (int i = 0; i < 64 && sent < total; ++i) {
                    std::string line = "PING :" + std::to_string(pings.load()) + ":";
                    line += std::string(408 - 2 - line.size(), 'x') + "\r\n";
                    out += line;
                    sent += line.size();
                    ++pings;
                }
            }
            pollfd p{fd, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0};
            if (poll(&p, 1, 100) < 0 && errno != EINTR) break;
            if (p.revents & POLLOUT) {
                const ssize_t n = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
                if (n > 0) out.erase(0, static_cast<std::size_t>(n));
                if (n < 0 && errno != EAGAIN) break;
            }
            if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                const ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN)) break;
                if (n > 0) in.append(buf, static_cast<std::size_t>(n));
                for (std::size_t nl; (nl = in.find("\r\n")) != std::string::npos; in.erase(0, nl + 2)) {
                    const std::string line = in.substr(0, nl);
                    if (line.rfind("PONG :", 0) != 0) continue;
                    if (line.rfind("PONG :" + std::to_string(expected) + ":x", 0) == 0) {
                        ++expected;
                        ++pongs;
                    } else if (failure.empty()) {
                        failure = "answer " + std::to_string(expected) + " is " + line.substr(0, 40);
                    }
                }
            }
        }
        done = true;
        while (!release && steady_clock::now() < until)
            std::this_thread::sleep_for(milliseconds(10));
    }
};
} // namespace

TEST(HostileChatFlood, EightMegabytesOfPingsAllAnsweredWithABoundedLog) {
    IrcBot chat;
    userState.botTls = false;
    userState.use_twitch_chat = false;
    gameState.gameTime = 1000;
    LockedSink sink;
    struct Redirect {
        std::streambuf* console;
        ~Redirect() { std::cout.rdbuf(console); }
    } redirect{std::cout.rdbuf(&sink)};

    chatnet::Listener listener;
    ReadingFlood flood;
    std::jthread server([&] {
        const int fd = listener.accept(10000);
        if (fd < 0) return;
        flood.serve(fd);
        ::close(fd);
    });
    ASSERT_TRUE(chat.start("Velmor_Bot", "tok123", "127.0.0.1", listener.port, "arena"));
    // The game's loop runs on through the flood, never held up by it.
    long long slowest = 0;
    int frames = 0;
    const auto until = steady_clock::now() + seconds(300);
    while (!flood.done && steady_clock::now() < until) {
        const auto t0 = steady_clock::now();
        gameState.gameTime += 16;
        chat.update();
        slowest = std::max<long long>(slowest, duration_cast<milliseconds>(steady_clock::now() - t0).count());
        ++frames;
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_TRUE(flood.done) << "the flood did not end";
    // Once its window is over the count is told while the bot stays on.
    const auto told = steady_clock::now() + seconds(30);
    while (sink.text().find(" more PING lines in the last ") == std::string::npos &&
           steady_clock::now() < told) {
        gameState.gameTime += 16;
        chat.update();
        std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_NE(sink.text().find(" more PING lines in the last "), std::string::npos)
        << "the count waited for the bot to leave";
    EXPECT_TRUE(flood.failure.empty()) << flood.failure;
    EXPECT_TRUE(chat.joined) << "the bot left the channel";
    chat.disconnect();
    flood.release = true;
    server.join();

    EXPECT_GT(flood.pings, 20000);
    EXPECT_EQ(flood.pongs, flood.pings) << "a ping went unanswered";
    EXPECT_LT(slowest, 500) << "a pass of the loop waited on the network";
    EXPECT_GT(frames, 10);
    const std::string log = sink.text();
    EXPECT_LT(sink.total(), 64u << 10) << log.substr(0, 4000);
    // The log still says what happened: the join, and how many pings came.
    EXPECT_NE(log.find("[CHANNEL JOIN CONFIRMED]"), std::string::npos) << log;
    EXPECT_NE(log.find("PING :0:xxx"), std::string::npos) << log;
    EXPECT_NE(log.find(" more PING lines in the last "), std::string::npos) << log;
    EXPECT_NE(log.find(" more PONG lines in the last "), std::string::npos) << log;
    userState.botTls = true;
}
