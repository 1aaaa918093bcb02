#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// One line-oriented client connection for the chat: plain TCP or TLS with the
// peer's certificate and host name verified. One thread may block in receive
// while others send; wake() (a socket shutdown) ends a blocked receive, and
// close() releases everything once that thread has been joined.
class ChatSocket {
  public:
    enum class Result { Ok, ResolveFailed, ConnectFailed, TlsFailed };

    ChatSocket() = default;
    ChatSocket(const ChatSocket&) = delete;
    ChatSocket& operator=(const ChatSocket&) = delete;
    ~ChatSocket();

    // Resolves, connects (10 s at most per address) and, with tls, shakes hands.
    // detail receives the resolver's or the TLS layer's reason on failure.
    Result open(const std::string& host, const std::string& port, bool tls, std::string& detail);
    // Blocks until data arrives: the byte count, 0 when the peer closed, -1 on error.
    long receive(char* buffer, std::size_t size);
    // Sends all bytes as one unit: concurrent senders never interleave.
    bool sendAll(const std::string& bytes);
    // Wakes a blocked receive and stops further traffic; the descriptor stays
    // allocated until close(), so no other thread can see it reused.
    void wake();
    void close();
    bool isOpen() const { return fd.load() >= 0; }
    // errno of the last failed call, for the log.
    int lastError() const { return error.load(); }

  private:
    bool waitFor(short events, int timeoutMs);
    std::atomic<int> fd{-1};
    std::atomic<int> error{0};
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    // Guards the TLS session (OpenSSL objects are not safe across threads) and
    // keeps every send whole.
    std::mutex ioMutex;
};
