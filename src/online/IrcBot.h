#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ChatSocket.h"
#include "platform/Log.h"

// What a chat command runs: (user, command, mod, subscriber, turbo, bits).
using TriggerFunc = void (*)(std::string user, std::string command, bool mod, bool subscriber, bool turbo,
                             int bits);

// One chat command the game answers, and whether it is accepted now.
class triggerCallback {
  public:
    triggerCallback() = default;
    triggerCallback(std::string name, TriggerFunc callback, bool open)
        : name(std::move(name)), callback(callback), open(open) {}
    virtual ~triggerCallback() = default;

    std::string name;
    TriggerFunc callback = nullptr;
    bool open = false;
};

// The chat connection's states; the numbers are fixed.
enum BotStatus {
    BOT_IDLE = 0,
    BOT_CLOSED = 1,
    BOT_RECEIVING = 2,
    BOT_JOINED = 3,
    BOT_RESOLVE_FAILED = 4,
    BOT_WINSOCK_FAILED = 5,
    BOT_CONNECT_FAILED = 6,
    BOT_CONNECTED = 7,
};

// One chat message as the receive thread hands it to the main thread.
struct ChatMessage {
    std::string user;
    std::string text;
    bool mod = false;
    bool subscriber = false;
    bool turbo = false;
    int bits = 0;
};

// The stream-chat bot. A receive thread reads and parses the server's lines,
// answers pings, notes the channel join, offers viewers' names to the gladiator
// names and queues chat messages; update() on the main thread runs the chat
// commands for them, so commands touch game state only from the main thread.
// The same thread connects (with one deadline for connect and handshake) and
// does every send: the main thread's lines go through an outbox it drains, so
// the main thread never waits on the network.
class IrcBot {
  public:
    IrcBot() = default;
    IrcBot(const IrcBot&) = delete;
    IrcBot& operator=(const IrcBot&) = delete;
    virtual ~IrcBot();

    // Starts connecting on the chat thread; true when the attempt is under
    // way (not yet connected: update() reports how it ends), false when it
    // was refused at once.
    bool start(std::string nick, std::string token, std::string host, std::string port, std::string channel);
    // start() with the settings' connection strings, reported as the game
    // reports it: "IrcBot Started successfully." once connected and joined,
    // "Error: IrcBot.Start() failed" when refused or when the attempt ends
    // without a join; `failed` (may be null) then runs on the main thread.
    // An attempt still under way is left to finish.
    void startFromSettings(void (*failed)());
    // A connection attempt is under way: started, not yet joined, not yet ended.
    bool startPending() const { return reportPending; }
    void disconnect();
    void restart();
    void update();
    bool sendRaw(const std::string& line);
    void sendAction(const std::string& text);
    bool isConnected();

    // Registers a command, open; false (and nothing changes) when the name exists.
    bool addTrigger(TriggerFunc callback, const std::string& name);
    void openTrigger(const std::string& name);
    void closeTrigger(const std::string& name);
    // Runs every open command whose name occurs in the text (main thread).
    void dispatchChatMessage(const ChatMessage& message);
    // Records a vote, one per user until the votes are cleared.
    bool addVote(const std::string& user, const std::string& command);
    int countVotes(const std::string& command);
    bool containsNonASCII(const std::string& name);
    // Offers a viewer's name to the gladiator-name queue (receive thread).
    void collectUsername(const std::string& name);
    // The viewer's name of a raw chat line: its display-name tag, else the prefix's nick.
    static std::string parseDisplayName(const std::string& line);

    // One received line, without its line end (the receive thread's handling;
    // public so the protocol can be exercised without a server).
    void handleLine(const std::string& line);
    // Appends received bytes and handles every complete line in them.
    void receiveBytes(const char* data, std::size_t size);

    std::atomic<std::uint64_t> disconnectIfNotJoinedAt{0};
    std::uint64_t nextUpdateAt = 0;
    std::atomic<std::uint64_t> productLineAt{0};
    std::atomic<std::uint64_t> soundtrackLineAt{0};
    std::vector<triggerCallback> triggers;
    std::atomic<bool> threadStarted{false};
    std::atomic<bool> threadCanJoin{false};
    std::atomic<bool> joinSent{false};
    std::vector<std::pair<std::string, std::string>> votes;
    std::atomic<int> status{BOT_IDLE};
    std::string channel;
    std::string nick;
    std::string host;
    std::string port;
    std::atomic<bool> connected{false};
    std::atomic<bool> joined{false};
    // How long a connect with its handshake, and one line's send, may take;
    // a peer that stops reading is dropped after the send deadline. Tests
    // shorten them.
    int connectDeadlineMs = 10000;
    int sendDeadlineMs = 10000;

  private:
    void run();
    // Resolves, connects and logs in; false (status and log set) on failure.
    bool connectAndLogIn();
    // Sends one line now (chat thread only); a failure drops the connection.
    bool sendNow(const std::string& line);
    // Sends the main thread's queued lines; false when one failed.
    bool flushOutbox();
    void handleChat(const std::string& raw, const struct IrcLine& line);
    void discardInbox();

    // Never logged or shown.
    std::string token;
    bool useTls = true;
    std::thread receiveThread;
    std::string receiveBuffer;
    bool discardingLongLine = false;
    ChatSocket chatSocket;
    // The name settings, mirrored by the main thread for the receive thread.
    std::atomic<bool> collectNames{false};
    std::atomic<bool> collectSubscribersOnly{false};
    std::mutex inboxMutex;
    std::vector<ChatMessage> inbox;
    std::vector<ChatMessage> dispatching;
    std::mutex outboxMutex;
    std::vector<std::string> outbox;
    // Set by the chat thread once logged in; the main thread arms the join
    // deadline from it with its own game time.
    std::atomic<bool> armJoinDeadline{false};
    std::atomic<bool> sendFailed{false};
    // Set while the chat thread resolves, connects, shakes hands and logs in.
    std::atomic<bool> connecting{false};
    // The server's routine traffic and the viewers' lines reach the log only
    // a few at a time; the rest are counted.
    LogLimiter chatLog;
    // The outcome of the last startFromSettings() still owed to the log (main thread).
    bool reportPending = false;
    void (*reportFailed)() = nullptr;
    void reportOutcome();
};

extern IrcBot bot;
