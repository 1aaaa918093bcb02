#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// One line-oriented client connection for the chat: plain TCP or TLS with the
// peer's certificate and host name verified. The socket never blocks: every
// wait is a poll that also watches a wake-up descriptor, so notify() brings a
// waiting receive back at once and wake() ends every wait for good. Only one
// thread does the traffic; the others wake it.
class ChatSocket {
  public:
    enum class Result { Ok, ResolveFailed, ConnectFailed, TlsFailed, Stopped };
    // receive(): the wait ended by notify() with nothing read.
    static constexpr long kNotified = -2;

    ChatSocket() = default;
    ChatSocket(const ChatSocket&) = delete;
    ChatSocket& operator=(const ChatSocket&) = delete;
    ~ChatSocket();

    // Readies a fresh connection attempt: clears the stop flag and any pending
    // wake-up. Call before open(), on the thread that later calls wake().
    void reset();
    // Resolves, connects and, with tls, shakes hands, all within one deadline.
    // detail receives the resolver's or the TLS layer's reason on failure.
    Result open(const std::string& host, const std::string& port, bool tls, std::string& detail,
                int deadlineMs);
    // Waits until data arrives: the byte count, 0 when the peer closed or the
    // socket was woken for good, -1 on error, kNotified after notify().
    long receive(char* buffer, std::size_t size);
    // Sends all bytes or fails once the deadline passes (a peer that stops
    // reading) or the socket is woken for good.
    bool sendAll(const std::string& bytes, int deadlineMs);
    // Brings a waiting receive back with kNotified (from any thread).
    void notify();
    // Ends every wait for good and stops further traffic (from any thread);
    // the descriptor stays allocated until close(), so it is never reused early.
    void wake();
    void close();
    bool isOpen() const { return fd.load() >= 0; }
    bool stopped() const { return stopping.load(); }
    // errno of the last failed call, for the log.
    int lastError() const { return error.load(); }

  private:
    enum class Wait { Ready, TimedOut, Notified, Stopped, Failed };
    // Waits for the events on the socket until the absolute deadline (ms of
    // the monotonic clock; 0 waits without end).
    Wait waitFor(short events, long long deadline);
    bool makeWakeFd();
    Result handshake(const std::string& host, long long deadline, std::string& detail);
    std::atomic<int> fd{-1};
    std::atomic<int> error{0};
    std::atomic<bool> stopping{false};
    int wakeFd = -1;
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    // Guards the TLS objects against close() on another thread.
    std::mutex ioMutex;
};
