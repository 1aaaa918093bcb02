#include "online/IrcBot.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "online/IrcLine.h"

IrcBot bot;

namespace {
constexpr std::size_t kReadSize = 512;
// Messages waiting for the main thread; a stalled game drops the oldest.
constexpr std::size_t kInboxLimit = 256;
// One message's cheer is capped, so the totals it feeds stay sane.
constexpr int kMaxBits = 100000;
// Lines the main thread may queue before the chat thread sends them.
constexpr std::size_t kOutboxLimit = 64;
// What of outside text reaches the log, a name or a command.
constexpr std::size_t kLogCap = 600;
constexpr std::size_t kNameCap = 64;
constexpr std::size_t kTextCap = 500;
// Lines of one kind the log takes in ten seconds: the server's routine
// traffic (pings, the answers to them), the viewers' chat, and lines a peer
// can make the bot write at will (lines not understood, names refused).
constexpr int kRoutineLines = 1;
constexpr int kChatLines = 20;
constexpr int kPeerFaultLines = 5;
// True on the chat thread: its sends go straight out, everyone else's queue.
thread_local bool onChatThread = false;

// One write per line, so the two threads' lines never splice into each other.
void logLine(const std::string& text) {
    std::cout << (text + "\n");
}
const char* const kTokenPrefix = "oauth:";
const char* const kCapabilityDomain = "twitch.tv";

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Leading digits of a bits tag; anything else counts 0.
int parseBits(const std::string& value) {
    long n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > kMaxBits) return kMaxBits;
    }
    return static_cast<int>(n);
}

bool validNick(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool validToken(const std::string& t) {
    if (t.empty() || t.size() > 200) return false;
    for (char c : t)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}
} // namespace

IrcBot::~IrcBot() {
    // A thread still running at exit would end the program; join it first.
    if (threadStarted || connected) disconnect();
}

bool IrcBot::start(std::string newNick, std::string newToken, std::string newHost, std::string newPort,
                   std::string newChannel) {
    std::cout << " IrcBot::start()...\n";
    nextUpdateAt = 0;
    if (connected) {
        std::cout << " connected=" << 1 << " already - cannot start()\n";
        return false;
    }
    if (threadStarted) {
        std::cout << " threadStarted=" << 1 << " already - cannot start()\n";
        if (!threadCanJoin) {
            std::cout << " threadCanJoin=" << 0 << " also, so for sure cannot start()\n";
            return false;
        }
        std::cout
            << "interestingly enough, threadCanJoin is set also, so lets just join the thread and we CAN "
               "start()... BLOCKING FOR THREAD JOIN NOW.\n";
        receiveThread.join();
        threadStarted = false;
        threadCanJoin = false;
    }
    chatSocket.close();
    connected = false;
    joined = false;
    status = BOT_IDLE;

    const std::string wantedChannel = lower(newChannel);
    if (wantedChannel.empty()) {
        std::cout << " channel name missing - cannot start()\n";
        return false;
    }
    if (!UserState::validChannel(wantedChannel)) {
        std::cout << " channel name is not a valid channel (a-z, 0-9, _; 25 at most) - cannot start()\n";
        return false;
    }
    const std::string wantedNick = lower(newNick);
    if (!validNick(wantedNick)) {
        std::cout << " bot nick is not valid - cannot start()\n";
        return false;
    }
    if (!validToken(newToken)) {
        std::cout << " bot token missing or not valid - cannot start()\n";
        return false;
    }

    std::cout << "connecting...\n";
    host = newHost;
    port = newPort;
    useTls = userState.botTls;
    token = newToken;
    nick = wantedNick;
    channel = wantedChannel;
    {
        std::lock_guard<std::mutex> lock(inboxMutex);
        inbox.clear();
    }
    {
        std::lock_guard<std::mutex> lock(outboxMutex);
        outbox.clear();
    }
    receiveBuffer.clear();
    discardingLongLine = false;
    threadCanJoin = false;
    joinSent = false;
    armJoinDeadline = false;
    sendFailed = false;
    disconnectIfNotJoinedAt = 0;
    collectNames = userState.use_twitch_chat;
    collectSubscribersOnly = userState.use_twitch_chat_subs;
    chatSocket.reset();
    // The connect, the handshake and the login run on the chat thread: the
    // game keeps drawing meanwhile and sees the result in status and connected.
    connecting = true;
    receiveThread = std::thread(&IrcBot::run, this);
    threadStarted = true;
    return true;
}

bool IrcBot::connectAndLogIn() {
    std::string detail;
    const ChatSocket::Result r = chatSocket.open(host, port, useTls, detail, connectDeadlineMs);
    if (r == ChatSocket::Result::ResolveFailed) {
        logLine("getaddrinfo failed: " + printableText(detail, kLogCap));
        status = BOT_RESOLVE_FAILED;
        return false;
    }
    std::cout << "getaddrinfo success. iResult: " << 0 << "\n";
    if (r == ChatSocket::Result::ConnectFailed) {
        std::cout << "Unable to connect to server!\n";
        status = BOT_CONNECT_FAILED;
        return false;
    }
    if (r == ChatSocket::Result::TlsFailed) {
        logLine("TLS with the chat server failed: " + printableText(detail, kLogCap));
        status = BOT_CONNECT_FAILED;
        return false;
    }
    if (r == ChatSocket::Result::Stopped) {
        std::cout << "connecting to the chat server was stopped\n";
        status = BOT_IDLE;
        return false;
    }
    status = BOT_CONNECTED;
    connected = true;
    productLineAt = 0;
    soundtrackLineAt = 0;
    armJoinDeadline = true;

    sendNow(std::string("PASS ") + (token.rfind(kTokenPrefix, 0) == 0 ? "" : kTokenPrefix) + token);
    sendNow("NICK " + nick);
    // USER and CAP END complete the login on servers that hold it for them.
    sendNow("USER " + nick + " 0 * :" + nick);
    sendNow(std::string("CAP REQ :") + kCapabilityDomain + "/tags");
    sendNow(std::string("CAP REQ :") + kCapabilityDomain + "/commands");
    sendNow("CAP END");
    return !sendFailed;
}

void IrcBot::startFromSettings(void (*failed)()) {
    if (reportPending) {
        std::cout << "IrcBot is still connecting - wait for the chat server's answer\n";
        return;
    }
    if (connected && joined) {
        // A new game with the bot in its channel keeps the connection it has.
        std::cout << "IrcBot is connected already - the connection stays\n";
        return;
    }
    const UserState& u = userState;
    if (u.botNick.empty() || u.botToken.empty() || u.botHost.empty()) {
        std::cout << "chat bot is switched on but not configured (credentials file) - playing without chat.\n";
    } else if (start(u.botNick, u.botToken, u.botHost, u.botPort, u.twitch_channel)) {
        // Success is told once the server has taken the login and the join.
        std::cout << "IrcBot is connecting to the chat server...\n";
        reportPending = true;
        reportFailed = failed;
        return;
    }
    std::cout << "Error: IrcBot.Start() failed\n";
    if (failed) failed();
}

void IrcBot::reportOutcome() {
    if (!reportPending) return;
    if (joined) {
        reportPending = false;
        std::cout << "IrcBot Started successfully.\n";
        return;
    }
    // The attempt is over without a join: the connect, the login or the
    // join failed, or the server went away first.
    if (!connecting && (!connected || threadCanJoin || !threadStarted)) {
        reportPending = false;
        std::cout << "Error: IrcBot.Start() failed\n";
        if (reportFailed) reportFailed();
    }
}

void IrcBot::disconnect() {
    if (reportPending) std::cout << "IrcBot::disconnect() - the connection being made is given up\n";
    reportPending = false;
    if (connected)
        std::cout << "IrcBot::disconnect() cleaning up bot - closing socket - waiting for thread to join\n";
    connected = false;
    joined = false;
    // Wakes the chat thread out of any wait: connect, handshake, read or send.
    chatSocket.wake();
    if (threadStarted) {
        receiveThread.join();
        threadStarted = false;
        threadCanJoin = false;
    }
    connected = false;
    joined = false;
    chatSocket.close();
    discardInbox();
    std::lock_guard<std::mutex> lock(outboxMutex);
    outbox.clear();
}

void IrcBot::restart() {
    disconnect();
    start(nick, token, host, port, channel);
}

bool IrcBot::isConnected() {
    return connected;
}

bool IrcBot::sendRaw(const std::string& line) {
    // A line break inside would let outside text smuggle in commands of its own.
    if (!safeForLine(line) || line.size() > IRC_MAX_MESSAGE - 2) {
        std::cout << "send refused: the line holds a line break or is too long\n";
        return false;
    }
    if (!connected) std::cout << " send failed: not even connected?\n";
    if (onChatThread) return sendNow(line);
    // The main thread never touches the socket: the chat thread sends for it.
    if (!threadStarted || threadCanJoin) {
        std::cout << "send failed: " << std::strerror(ENOTCONN) << "\n";
        connected = false;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(outboxMutex);
        if (outbox.size() >= kOutboxLimit) {
            std::cout << "send failed: the chat server is not taking lines\n";
            return false;
        }
        outbox.push_back(line);
    }
    chatSocket.notify();
    return true;
}

bool IrcBot::sendNow(const std::string& line) {
    if (sendFailed) return false;
    if (!chatSocket.sendAll(line + "\r\n", sendDeadlineMs)) {
        logLine(std::string("send failed: ") + std::strerror(chatSocket.lastError()));
        connected = false;
        sendFailed = true;
        return false;
    }
    if (!joined || line.rfind("PASS ", 0) == 0) return true;
    const std::string said = "SENDING: [" + printableText(line, kLogCap) + "]";
    if (line.rfind("PONG", 0) == 0)
        logRepeating(chatLog, "PONG", said, kRoutineLines);
    else
        logLine(said);
    return true;
}

bool IrcBot::flushOutbox() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(outboxMutex);
        lines.swap(outbox);
    }
    for (const std::string& line : lines)
        if (!sendNow(line)) return false;
    return true;
}

void IrcBot::sendAction(const std::string& text) {
    if (!joined) return;
    sendRaw("PRIVMSG #" + channel + " : /me " + text);
}

void IrcBot::run() {
    onChatThread = true;
    // The TLS layer writes without MSG_NOSIGNAL: a peer gone mid-handshake
    // must give an error here, not end the game. Held back on this thread only.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const bool loggedIn = connectAndLogIn();
    connecting = false;
    if (!loggedIn) {
        connected = false;
        threadCanJoin = true;
        logLine(" bot loop exiting :  connected:0  threadCanJoin=1");
        return;
    }
    char buffer[kReadSize];
    for (;;) {
        if (!flushOutbox() || sendFailed) {
            // The peer stopped reading (or went away): drop it; the game shows
            // the disconnected notice.
            status = BOT_IDLE;
            connected = false;
            break;
        }
        const long n = chatSocket.receive(buffer, sizeof buffer);
        if (n == ChatSocket::kNotified) continue;
        if (n == 0) {
            std::cout << "Connection closed\n";
            status = BOT_CLOSED;
            connected = false;
            break;
        }
        if (n < 0) {
            logLine(std::string("recv failed: ") + std::strerror(chatSocket.lastError()));
            status = BOT_IDLE;
            connected = false;
            break;
        }
        int expected = BOT_CONNECTED;
        status.compare_exchange_strong(expected, BOT_RECEIVING);
        receiveBytes(buffer, static_cast<std::size_t>(n));
        if (sendFailed) status = BOT_IDLE;
        if (!connected) break;
    }
    // Without the server the channel is gone too.
    joined = false;
    threadCanJoin = true;
    flushRepeating(chatLog);
    logLine(std::string(" bot loop exiting :  connected:") + (connected ? "1" : "0") + "  threadCanJoin=1");
}

void IrcBot::receiveBytes(const char* data, std::size_t size) {
    receiveBuffer.append(data, size);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = receiveBuffer.find('\n', start);
        if (end == std::string::npos) break;
        if (discardingLongLine) {
            discardingLongLine = false;
        } else {
            std::size_t len = end - start;
            if (len > 0 && receiveBuffer[end - 1] == '\r') --len;
            handleLine(receiveBuffer.substr(start, len));
        }
        start = end + 1;
    }
    receiveBuffer.erase(0, start);
    if (receiveBuffer.size() > IRC_MAX_TAGS + IRC_MAX_MESSAGE) {
        logRepeating(chatLog, "chat line too long", "chat line too long - dropped", kPeerFaultLines);
        receiveBuffer.clear();
        discardingLongLine = true;
    }
}

void IrcBot::handleLine(const std::string& raw) {
    if (raw.empty()) return;
    IrcLine line;
    if (!parseIrcLine(raw, line)) {
        logRepeating(chatLog, "chat line not understood", "chat line not understood - ignored",
                     kPeerFaultLines);
        return;
    }
    if (line.command == "PING") {
        logRepeating(chatLog, "PING", printableText(raw, kLogCap), kRoutineLines);
        sendRaw("PONG :" + (line.params.empty() ? std::string() : line.params.back()));
    } else if (line.command == "001") {
        // The server took the login: now the channel can be joined.
        if (!joined && !joinSent.exchange(true)) sendRaw("JOIN #" + channel);
    } else if (line.command == "JOIN") {
        if (lower(line.nick()) == nick && !line.params.empty() && lower(line.params[0]) == "#" + channel) {
            // The status first: whoever sees the join also sees the status.
            status = BOT_JOINED;
            joined = true;
            std::cout << "[CHANNEL JOIN CONFIRMED]\n";
        }
    } else if (line.command == "PRIVMSG" || line.command == "WHISPER") {
        handleChat(raw, line);
    }
}

void IrcBot::handleChat(const std::string& raw, const IrcLine& line) {
    logRepeating(chatLog, "IN", "IN: " + printableText(raw, kLogCap) + " ", kChatLines);
    ChatMessage m;
    const std::string* v;
    m.mod = (v = line.tag("mod")) && *v == "1";
    m.subscriber = (v = line.tag("subscriber")) && *v == "1";
    m.turbo = (v = line.tag("turbo")) && *v == "1";
    const std::string* display = line.tag("display-name");
    // Tag values may carry escaped line breaks and escape sequences.
    m.user = printableText(display ? *display : line.nick(), kNameCap);
    m.bits = (v = line.tag("bits")) ? parseBits(*v) : 0;

    if (collectNames && (!collectSubscribersOnly || m.subscriber)) collectUsername(m.user);

    if (line.params.size() < 2) return;
    const std::string target = lower(line.params[0]);
    const bool toChannel = line.command == "PRIVMSG" && target == "#" + channel;
    const bool toBot = line.command == "WHISPER" && target == nick;
    if (!toChannel && !toBot) return;
    m.text = printableText(line.params[1], kTextCap);

    std::lock_guard<std::mutex> lock(inboxMutex);
    if (inbox.size() >= kInboxLimit) inbox.erase(inbox.begin());
    inbox.push_back(std::move(m));
}

void IrcBot::discardInbox() {
    std::lock_guard<std::mutex> lock(inboxMutex);
    inbox.clear();
}

std::string IrcBot::parseDisplayName(const std::string& raw) {
    IrcLine line;
    if (!parseIrcLine(raw, line)) return {};
    if (const std::string* display = line.tag("display-name")) return *display;
    return line.nick();
}

void IrcBot::update() {
    collectNames = userState.use_twitch_chat;
    collectSubscribersOnly = userState.use_twitch_chat_subs;
    {
        std::lock_guard<std::mutex> lock(inboxMutex);
        dispatching.swap(inbox);
    }
    for (const ChatMessage& m : dispatching)
        dispatchChatMessage(m);
    dispatching.clear();

    const std::uint64_t now = gameFlow.gameTime;
    // The join deadline runs from the login on the chat thread, in game time.
    if (armJoinDeadline.exchange(false)) disconnectIfNotJoinedAt = now + 10000;
    reportOutcome();
    if (nextUpdateAt > now) return;
    nextUpdateAt = now + 500;
    // A flood that has stopped is still told, within a window's time.
    flushRepeating(chatLog, false);
    const std::uint64_t deadline = disconnectIfNotJoinedAt;
    if (connected && !joined && deadline != 0 && deadline < now) {
        sendRaw("QUIT");
        connected = false;
        status = BOT_IDLE;
        disconnectIfNotJoinedAt = 0;
        std::cout << "IrcBot::update() - the channel join was not confirmed within 10 seconds - sent QUIT\n";
    }
}

bool IrcBot::addTrigger(TriggerFunc callback, const std::string& name) {
    for (const triggerCallback& trigger : triggers)
        if (trigger.name == name) return false;
    triggers.emplace_back(name, callback, true);
    return true;
}

void IrcBot::openTrigger(const std::string& name) {
    for (triggerCallback& trigger : triggers) {
        if (trigger.name != name) continue;
        trigger.open = true;
        std::cout << "irc trigger: " << name << " is open for voting.\n";
    }
}

void IrcBot::closeTrigger(const std::string& name) {
    for (triggerCallback& trigger : triggers) {
        if (trigger.name != name) continue;
        trigger.open = false;
        std::cout << "irc trigger: " << name << " is closed.\n";
    }
}

void IrcBot::dispatchChatMessage(const ChatMessage& m) {
    // By index: a command may register another while it runs.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (!triggers[i].open || m.text.find(triggers[i].name) == std::string::npos) continue;
        const std::string name = triggers[i].name;
        triggers[i].callback(m.user, name, m.mod, m.subscriber, m.turbo, m.bits);
    }
}

bool IrcBot::addVote(const std::string& user, const std::string& command) {
    for (const auto& vote : votes)
        if (vote.first == user) return false;
    votes.emplace_back(user, command);
    return true;
}

int IrcBot::countVotes(const std::string& command) {
    int count = 0;
    for (const auto& vote : votes)
        if (vote.second == command) count++;
    return count;
}

bool IrcBot::containsNonASCII(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             c == '_' || c == ' ' || c == '.' || c == '-';
        if (allowed) continue;
        logRepeating(chatLog, "IrcBot::containsNonASCII",
                     " IrcBot::containsNonASCII -- index: " + std::to_string(i) + "  s[i]:|" +
                         printableText(std::string(1, c), 1) + "| s=" + printableText(s, kNameCap) + "\n\n",
                     kPeerFaultLines);
        return true;
    }
    return false;
}
