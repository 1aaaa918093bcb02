#pragma once
// Real local peers for the chat tests: an ngircd started on a free loopback
// port with its own config in a temporary folder, a raw line client, and a
// bare listening socket the test scripts by hand.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace chatnet {

inline int loopbackSocket(int port, bool listenOn) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listenOn) {
        const int one = 1;
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 4) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

inline int boundPort(int s) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A port for a server started later by another program. Taken below the
// range the kernel hands out for port 0, so a listener of a test running
// beside this one can never be given it between the check and the server's bind.
inline int freePort() {
    static unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u;
    for (int attempt = 0; attempt < 200; ++attempt) {
        seed = seed * 1103515245u + 12345u;
        const int port = 20000 + static_cast<int>((seed >> 8) % 12000);
        const int s = loopbackSocket(port, true);
        if (s < 0) continue;
        ::close(s);
        return port;
    }
    return 0;
}

class LineClient {
  public:
    LineClient() = default;
    explicit LineClient(int fd) : fd(fd) {}
    ~LineClient() { close(); }
    bool connectTo(const std::string& port) {
        fd = loopbackSocket(std::stoi(port), false);
        return fd >= 0;
    }
    bool send(const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The first line (without its line end) holding the text, within the limit; "" on time-out.
    std::string waitFor(const std::string& text, int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines += line + "\n";
                if (line.find(text) != std::string::npos) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fd < 0) return "";
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            char buf[1024];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return "";
            pending.append(buf, static_cast<std::size_t>(n));
        }
    }
    // True when the peer closed the connection within the limit.
    bool waitClosed(int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[1024];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return true;
        }
        return false;
    }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd = -1;
    std::string lines; // every line read so far, for failure messages

  private:
    std::string pending;
};

class Listener {
  public:
    Listener() {
        fd = loopbackSocket(0, true);
        port = std::to_string(boundPort(fd));
    }
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
    int accept(int timeoutMs = 5000) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1) return -1;
        return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    std::string port;

  private:
    int fd = -1;
};

// ngircd on the loopback, with its own config in a temporary folder; stopped
// (and the folder removed) when the object goes.
class LocalIrcServer {
  public:
    explicit LocalIrcServer(const std::string& password) {
        char tmpl[] = "/tmp/velmor_ircd_XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir = tmpl;
        port = std::to_string(freePort());
        const std::string conf = dir + "/ngircd.conf";
        {
            std::ofstream c(conf);
            c << "[Global]\nName = irc.velmor.test\nInfo = Velmor test server\n"
              << "AdminInfo1 = test\nAdminInfo2 = test\nAdminEMail = test@velmor.test\n"
              << "Listen = 127.0.0.1\nPorts = " << port << "\nPassword = " << password << "\n"
              << "ServerUID = " << getuid() << "\nServerGID = " << getgid() << "\n"
              << "MotdPhrase = welcome\nPidFile = " << dir << "/ngircd.pid\nHelpFile = " << dir << "/none\n"
              << "[Limits]\nMaxNickLength = 30\nPingTimeout = 120\nPongTimeout = 20\n"
              << "[Options]\nDNS = no\nIdent = no\nPAM = no\n";
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"ngircd", "--nodaemon", "--config", conf.c_str(), nullptr};
        if (posix_spawnp(&pid, "ngircd", &fa, nullptr, const_cast<char* const*>(argv), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        if (pid <= 0) return;
        // Ready once it accepts connections.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            const int s = loopbackSocket(std::stoi(port), false);
            if (s >= 0) {
                ::close(s);
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~LocalIrcServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            bool gone = false;
            for (int i = 0; i < 200 && !gone; ++i) {
                gone = waitpid(pid, &status, WNOHANG) == pid;
                if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!gone) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    bool running() const { return pid > 0 && ready; }
    std::string port;

  private:
    pid_t pid = -1;
    bool ready = false;
    std::string dir;
};

} // namespace chatnet
