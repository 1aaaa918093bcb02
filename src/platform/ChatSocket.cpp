#include "platform/ChatSocket.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
constexpr int kConnectTimeoutMs = 10000;
constexpr int kSendTimeoutMs = 10000;

std::string tlsError() {
    const unsigned long e = ERR_get_error();
    if (e == 0) return "handshake failed";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

bool setNonBlocking(int s) {
    const int flags = fcntl(s, F_GETFL, 0);
    return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Connects a non-blocking socket with a deadline; the socket stays non-blocking.
bool connectWithin(int s, const sockaddr* addr, socklen_t len, int timeoutMs) {
    if (!setNonBlocking(s)) return false;
    if (connect(s, addr, len) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd p{s, POLLOUT, 0};
    if (poll(&p, 1, timeoutMs) != 1) {
        errno = ETIMEDOUT;
        return false;
    }
    int err = 0;
    socklen_t errLen = sizeof err;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &errLen) != 0) return false;
    if (err != 0) {
        errno = err;
        return false;
    }
    return true;
}
} // namespace

ChatSocket::~ChatSocket() {
    close();
}

bool ChatSocket::waitFor(short events, int timeoutMs) {
    pollfd p{fd.load(), events, 0};
    for (;;) {
        const int r = poll(&p, 1, timeoutMs);
        if (r > 0) return true;
        if (r == 0) {
            error = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
}

ChatSocket::Result ChatSocket::open(const std::string& host, const std::string& port, bool tls,
                                    std::string& detail) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    if (rc != 0) {
        detail = gai_strerror(rc);
        return Result::ResolveFailed;
    }
    int s = -1;
    for (addrinfo* a = list; a; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) {
            error = errno;
            break;
        }
        if (connectWithin(s, a->ai_addr, a->ai_addrlen, kConnectTimeoutMs)) break;
        error = errno;
        ::close(s);
        s = -1;
    }
    freeaddrinfo(list);
    if (s < 0) {
        detail = "no address accepted the connection";
        return Result::ConnectFailed;
    }
    fd = s;
    if (!tls) {
        // Plain sockets block: the receive thread sleeps in recv, sends go out whole.
        const int flags = fcntl(s, F_GETFL, 0);
        fcntl(s, F_SETFL, flags & ~O_NONBLOCK);
        return Result::Ok;
    }

    ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        detail = tlsError();
        close();
        return Result::TlsFailed;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(ctx);
    ssl = SSL_new(ctx);
    if (!ssl || SSL_set_fd(ssl, s) != 1 || SSL_set_tlsext_host_name(ssl, host.c_str()) != 1 ||
        SSL_set1_host(ssl, host.c_str()) != 1) {
        detail = tlsError();
        close();
        return Result::TlsFailed;
    }
    for (;;) {
        const int r = SSL_connect(ssl);
        if (r == 1) break;
        const int e = SSL_get_error(ssl, r);
        if ((e == SSL_ERROR_WANT_READ && waitFor(POLLIN, kConnectTimeoutMs)) ||
            (e == SSL_ERROR_WANT_WRITE && waitFor(POLLOUT, kConnectTimeoutMs)))
            continue;
        const long verify = SSL_get_verify_result(ssl);
        detail = verify != X509_V_OK ? X509_verify_cert_error_string(verify) : tlsError();
        close();
        return Result::TlsFailed;
    }
    return Result::Ok;
}

long ChatSocket::receive(char* buffer, std::size_t size) {
    const int s = fd.load();
    if (s < 0) return -1;
    if (!ssl) {
        for (;;) {
            const ssize_t n = recv(s, buffer, size, 0);
            if (n >= 0) return static_cast<long>(n);
            if (errno == EINTR) continue;
            error = errno;
            return -1;
        }
    }
    for (;;) {
        int want = 0;
        {
            std::lock_guard<std::mutex> lock(ioMutex);
            if (!ssl) return -1;
            const int n = SSL_read(ssl, buffer, static_cast<int>(size));
            if (n > 0) return n;
            const int e = SSL_get_error(ssl, n);
            if (e == SSL_ERROR_ZERO_RETURN) return 0;
            if (e == SSL_ERROR_WANT_READ)
                want = POLLIN;
            else if (e == SSL_ERROR_WANT_WRITE)
                want = POLLOUT;
            else {
                error = errno;
                // A peer that drops the line without a TLS close reads as closed.
                return (e == SSL_ERROR_SYSCALL && errno == 0) ? 0 : -1;
            }
        }
        // Sleep outside the lock so senders can go on meanwhile.
        pollfd p{s, static_cast<short>(want), 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR) {
            error = errno;
            return -1;
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL) && !(p.revents & POLLIN)) return 0;
    }
}

bool ChatSocket::sendAll(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(ioMutex);
    const int s = fd.load();
    if (s < 0) {
        error = ENOTCONN;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (ssl) {
            const int n = SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            const int e = SSL_get_error(ssl, n);
            if ((e == SSL_ERROR_WANT_WRITE && waitFor(POLLOUT, kSendTimeoutMs)) ||
                (e == SSL_ERROR_WANT_READ && waitFor(POLLIN, kSendTimeoutMs)))
                continue;
            if (error == 0) error = errno;
            return false;
        }
        const ssize_t n = send(s, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        error = n < 0 ? errno : EPIPE;
        return false;
    }
    return true;
}

void ChatSocket::wake() {
    const int s = fd.load();
    if (s >= 0) shutdown(s, SHUT_RDWR);
}

void ChatSocket::close() {
    std::lock_guard<std::mutex> lock(ioMutex);
    if (ssl) {
        SSL_free(ssl);
        ssl = nullptr;
    }
    if (ctx) {
        SSL_CTX_free(ctx);
        ctx = nullptr;
    }
    const int s = fd.exchange(-1);
    if (s >= 0) ::close(s);
}
