/*
 * Runs a client connection over non-blocking sockets, optionally under TLS. open resolves the
 * host, tries its addresses in turn and hands over to handshake when TLS is wanted; receive and
 * sendAll then try the transfer first and wait in waitFor only when it would block. waitFor polls
 * the socket together with an eventfd, which is how notify and wake reach a waiting thread. The
 * stopping flag outlives close and is cleared by reset, so reset has to come before a new open
 * after a wake.
 */
#include "platform/ChatSocket.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Deadlines are built from this clock because setting the system time does not move it.
long long nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string tlsError() {
    // Takes the oldest entry off OpenSSL's error queue; 0 means the queue was empty, hence the
    // fixed text.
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
} // namespace

ChatSocket::~ChatSocket() {
    close();
    // close() leaves the wake descriptor open so that it serves the next connection; it ends here
    // with the object.
    if (wakeFd >= 0) ::close(wakeFd);
}

bool ChatSocket::makeWakeFd() {
    if (wakeFd < 0) wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return wakeFd >= 0;
}

void ChatSocket::reset() {
    makeWakeFd();
    stopping = false;
    // One read takes the whole eventfd count and sets it to zero, and the next fails because the
    // descriptor is non-blocking, which ends the loop. On a blocking descriptor that second read
    // would hang.
    std::uint64_t drain;
    if (wakeFd >= 0)
        while (read(wakeFd, &drain, sizeof drain) > 0) {
        }
}

void ChatSocket::notify() {
    if (wakeFd < 0) return;
    // The eventfd adds up what is written: three calls before the next read leave a count of 3,
    // which one read clears, so they arrive as a single notification.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
}

ChatSocket::Wait ChatSocket::waitFor(short events, long long deadline) {
    pollfd p[2] = {{fd.load(), events, 0}, {wakeFd, POLLIN, 0}};
    // Without a wake descriptor only the socket entry is polled.
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    for (;;) {
        if (stopping) return Wait::Stopped;
        int timeout = -1;
        if (deadline > 0) {
            // Worked out anew on each pass, so interrupted polls do not lengthen the wait. With a
            // deadline of 5000 and a clock at 4200, poll gets 800 ms.
            const long long left = deadline - nowMs();
            if (left <= 0) {
                error = ETIMEDOUT;
                return Wait::TimedOut;
            }
            timeout = static_cast<int>(left);
        }
        const int r = poll(p, count, timeout);
        if (r < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return Wait::Failed;
        }
        if (r == 0) continue; // the deadline is checked at the top
        if (count == 2 && (p[1].revents & POLLIN)) {
            std::uint64_t drain;
            while (read(wakeFd, &drain, sizeof drain) > 0) {
            }
            // Stopping is checked before the socket, since wake() also shuts the socket down and
            // makes it look ready. If the socket has events as well as a notification, the events
            // win and the result is Ready.
            if (stopping) return Wait::Stopped;
            if (p[0].revents == 0) return Wait::Notified;
        }
        // poll also reports errors and hang-ups that were not asked for. They count as Ready, and
        // the caller's next socket call finds out what happened.
        if (p[0].revents != 0) return Wait::Ready;
    }
}

ChatSocket::Result ChatSocket::open(const std::string& host, const std::string& port, bool tls,
                                    std::string& detail, int deadlineMs) {
    close();
    makeWakeFd();
    // Taken before the name lookup, so time spent resolving leaves less for connecting.
    const long long deadline = nowMs() + deadlineMs;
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
    bool stoppedEarly = false;
    // One deadline for every address and the handshake: a host that answers
    // nothing costs the deadline once, not once per address.
    for (addrinfo* a = list; a; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0) {
            error = errno;
            break;
        }
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) break;
        if (errno == EINPROGRESS) {
            // Published while the connect is pending so that waitFor polls it and wake() can shut
            // it down. It is withdrawn afterwards because this loop closes a failed socket itself.
            fd = s;
            const Wait w = waitFor(POLLOUT, deadline);
            fd = -1;
            if (w == Wait::Ready) {
                // Writable means only that the attempt has ended; SO_ERROR tells whether it
                // succeeded.
                int err = 0;
                socklen_t errLen = sizeof err;
                if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0) break;
                error = err;
            }
            stoppedEarly = w == Wait::Stopped;
        } else {
            error = errno;
        }
        ::close(s);
        s = -1;
        if (stoppedEarly || nowMs() >= deadline) break;
    }
    freeaddrinfo(list);
    if (stoppedEarly) {
        detail = "stopped";
        return Result::Stopped;
    }
    if (s < 0) {
        detail = "no address accepted the connection";
        return Result::ConnectFailed;
    }
    fd = s;
    if (!tls) return Result::Ok;
    const Result r = handshake(host, deadline, detail);
    // handshake has released ioMutex by now, so close() can take it and free whatever TLS objects
    // were made.
    if (r != Result::Ok) close();
    return r;
}

ChatSocket::Result ChatSocket::handshake(const std::string& host, long long deadline, std::string& detail) {
    const int s = fd.load();
    // Held for the whole handshake, so a close() from another thread waits for it to end. wake()
    // takes no lock and can still cut it short.
    std::lock_guard<std::mutex> lock(ioMutex);
    ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        detail = tlsError();
        return Result::TlsFailed;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // With peer verification on, SSL_connect fails on a certificate that does not check out;
    // SSL_set1_host below adds the host name to that check.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(ctx);
    ssl = SSL_new(ctx);
    if (!ssl || SSL_set_fd(ssl, s) != 1 || SSL_set_tlsext_host_name(ssl, host.c_str()) != 1 ||
        SSL_set1_host(ssl, host.c_str()) != 1) {
        detail = tlsError();
        return Result::TlsFailed;
    }
    for (;;) {
        // Called again after each wait until it returns 1, because a handshake takes several
        // exchanges and each may find the socket not ready.
        const int r = SSL_connect(ssl);
        if (r == 1) break;
        const int e = SSL_get_error(ssl, r);
        Wait w = Wait::Failed;
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            // Notifications are for the receive loop; the handshake keeps waiting.
            do
                w = waitFor(e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline);
            while (w == Wait::Notified);
            if (w == Wait::Ready) continue;
        }
        if (w == Wait::Stopped) {
            detail = "stopped";
            return Result::Stopped;
        }
        if (w == Wait::TimedOut) {
            detail = "the server did not finish the handshake in time";
            return Result::TlsFailed;
        }
        // A rejected certificate has its own reason text, which says more than the general error
        // queue.
        const long verify = SSL_get_verify_result(ssl);
        detail = verify != X509_V_OK ? X509_verify_cert_error_string(verify) : tlsError();
        return Result::TlsFailed;
    }
    return Result::Ok;
}

long ChatSocket::receive(char* buffer, std::size_t size) {
    const int s = fd.load();
    if (s < 0) return -1;
    for (;;) {
        if (stopping) return 0;
        // A TLS read may need to write first, so the direction to wait for is chosen anew on each
        // pass.
        short want = POLLIN;
        if (!ssl) {
            const ssize_t n = recv(s, buffer, size, 0);
            if (n >= 0) return static_cast<long>(n);
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                error = errno;
                return -1;
            }
        } else {
            std::lock_guard<std::mutex> lock(ioMutex);
            if (!ssl) return -1;
            // Reading comes before polling because OpenSSL may already hold decrypted bytes, for
            // which poll on the descriptor would report nothing.
            const int n = SSL_read(ssl, buffer, static_cast<int>(size));
            if (n > 0) return n;
            const int e = SSL_get_error(ssl, n);
            if (e == SSL_ERROR_ZERO_RETURN) return 0;
            if (e == SSL_ERROR_WANT_WRITE)
                want = POLLOUT;
            else if (e != SSL_ERROR_WANT_READ) {
                error = errno;
                // A peer that drops the line without a TLS close reads as closed.
                return (e == SSL_ERROR_SYSCALL && errno == 0) ? 0 : -1;
            }
        }
        // Chat may be quiet for hours: a receive waits without a deadline.
        switch (waitFor(want, 0)) {
        case Wait::Ready:
            break;
        case Wait::Notified:
            return kNotified;
        case Wait::Stopped:
            return 0;
        default:
            return -1;
        }
    }
}

bool ChatSocket::sendAll(const std::string& bytes, int deadlineMs) {
    const int s = fd.load();
    if (s < 0) {
        error = ENOTCONN;
        return false;
    }
    const long long deadline = nowMs() + deadlineMs;
    // Counts bytes accepted so far, as one call may take only part. If 4 of 10 go out, the next
    // call starts at offset 4 with 6 left.
    std::size_t done = 0;
    while (done < bytes.size()) {
        short want = POLLOUT;
        if (ssl) {
            std::lock_guard<std::mutex> lock(ioMutex);
            if (!ssl) return false;
            // After a wait, done is unchanged, so the call repeats with the same pointer and
            // length, as OpenSSL expects of a retried write.
            const int n = SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            const int e = SSL_get_error(ssl, n);
            if (e == SSL_ERROR_WANT_READ)
                want = POLLIN;
            else if (e != SSL_ERROR_WANT_WRITE) {
                error = errno != 0 ? errno : EPIPE;
                return false;
            }
        } else {
            // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a
            // SIGPIPE, which would end the process by default.
            const ssize_t n = send(s, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                error = n < 0 ? errno : EPIPE;
                return false;
            }
        }
        Wait w;
        // A notification does not interrupt a send: the wait clears it and goes on under the same
        // deadline.
        do
            w = waitFor(want, deadline);
        while (w == Wait::Notified);
        if (w != Wait::Ready) {
            if (w == Wait::Stopped) error = ECANCELED;
            return false;
        }
    }
    return true;
}

void ChatSocket::wake() {
    // Set before the shutdown and the notification, so a thread roused by either already sees the
    // flag.
    stopping = true;
    const int s = fd.load();
    if (s >= 0) shutdown(s, SHUT_RDWR);
    notify();
}

void ChatSocket::close() {
    std::lock_guard<std::mutex> lock(ioMutex);
    // The TLS objects go before the descriptor they use. SSL_free leaves that descriptor open, as
    // SSL_set_fd does not hand over its ownership.
    if (ssl) {
        SSL_free(ssl);
        ssl = nullptr;
    }
    if (ctx) {
        SSL_CTX_free(ctx);
        ctx = nullptr;
    }
    // Swapping in -1 makes a second close() find nothing, so a number the system has since reused
    // is not closed by mistake.
    const int s = fd.exchange(-1);
    if (s >= 0) ::close(s);
}
