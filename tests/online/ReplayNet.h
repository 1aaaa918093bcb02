/*
 * Starts network peers for a test and ties them to object lifetime: constructors launch a child
 * process or a thread, destructors stop it and wait for it. The FTPS peer builds its folders,
 * certificates and configuration in a fresh temporary folder, then tries its port until a greeting
 * arrives, so a test checks running() before it uses host(). The HTTP peer handles one connection
 * at a time on its own thread and records what was asked.
 */
#pragma once
// Real local peers for the replay export: vsftpd with explicit TLS on a free
// loopback port (its certificate signed by a certificate authority the test
// makes), and a small HTTP service that answers the share-link request.
#include <atomic>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ChatNet.h"

namespace replaynet {

// Looks the program up on PATH and runs it without a shell, so arguments need no quoting. Blocks
// until it ends and returns its exit status, or -1 if it could not be spawned or a signal ended
// it.
inline int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null. argv must hold at least the
    // program's name, because args[0] is what gets looked up.
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// mkdtemp overwrites the six X's in place, which is why it gets the string's own writable buffer.
// An empty result means that no folder was made.
inline std::string makeTempDir(const char* stem) {
    std::string t = std::string("/tmp/") + stem + "_XXXXXX";
    return mkdtemp(t.data()) ? t : std::string();
}

// vsftpd as the test's own process: anonymous account, uploads into
// "incoming/", TLS required for logins and data.
class LocalFtpsServer {
  public:
    // Each step that fails returns early and leaves ready false, so a test sees the failure
    // through running(). The destructor copes with every such half-built state.
    LocalFtpsServer() {
        dir = makeTempDir("velmor_ftps");
        if (dir.empty()) return;
        caFile = dir + "/ca.pem";
        incoming = dir + "/root/incoming";
        std::filesystem::create_directories(incoming);
        std::filesystem::create_directories(dir + "/empty");
        // vsftpd refuses an anonymous root that its user can write to, so only incoming/ is opened
        // for uploads. chmod sets the modes exactly, whatever the umask was at creation.
        chmod((dir + "/root").c_str(), 0755);
        chmod(incoming.c_str(), 0777);
        if (!makeCertificates()) return;
        port = std::to_string(chatnet::freePort());
        // The passive range is this one port, given below as both minimum and maximum.
        const std::string pasv = std::to_string(chatnet::freePort());
        const std::string conf = dir + "/vsftpd.conf";
        {
            // The enclosing block closes the stream, so the whole configuration is on disk before
            // the server reads it.
            std::ofstream c(conf);
            c << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << port << "\n"
              << "background=NO\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
              << "anon_upload_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
              << "anon_root=" << dir << "/root\nftp_username=ftp\nsecure_chroot_dir=" << dir << "/empty\n"
              << "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
              << "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
              << "require_ssl_reuse=NO\nrsa_cert_file=" << dir << "/server.pem\nrsa_private_key_file=" << dir
              << "/server.key\npasv_enable=YES\npasv_address=127.0.0.1\npasv_min_port=" << pasv
              << "\npasv_max_port=" << pasv << "\nconnect_from_port_20=NO\ndirmessage_enable=NO\n"
              << "xferlog_enable=NO\nvsftpd_log_file=" << dir << "/vsftpd.log\n";
        }
        // This vsftpd reads TLS 1.3 data streams unreliably ("426 Failure
        // reading network stream"): the server alone is held to TLS 1.2.
        std::ofstream(dir + "/openssl.cnf")
            << "openssl_conf = default_conf\n[default_conf]\nssl_conf = ssl_sect\n[ssl_sect]\n"
            << "system_default = system_default_sect\n[system_default_sect]\nMaxProtocol = TLSv1.2\n";
        // The child gets an edited copy of the environment. Changing the test's own would put the
        // TLS limit on the client side too. An inherited OPENSSL_CONF is dropped first, so the
        // name occurs once.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "OPENSSL_CONF=", 13) != 0) env.emplace_back(*e);
        env.push_back("OPENSSL_CONF=" + dir + "/openssl.cnf");
        // These pointers refer into the strings of env, which must not grow or change until the
        // spawn is done.
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const char* argv[] = {"vsftpd", conf.c_str(), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "vsftpd", &fa, nullptr, const_cast<char* const*>(argv), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        if (pid <= 0) return;
        // Ready once it greets.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // 220 is the FTP reply for a service that is ready. If the ten seconds run out, ready
        // stays false while the child lives on until the destructor ends it.
        while (!ready && std::chrono::steady_clock::now() < until) {
            chatnet::LineClient c;
            if (c.connectTo(port) && c.waitFor("220", 1000) != "") ready = true;
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The server is reaped before its folder is deleted, so it no longer uses the files there. The
    // error_code overload keeps a failed removal from throwing out of a destructor.
    ~LocalFtpsServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    bool running() const { return pid > 0 && ready; }
    // Carries no scheme. The path is relative to the anonymous root, so /incoming is the folder
    // that the member incoming names on disk.
    std::string host() const { return "127.0.0.1:" + port + "/incoming"; }

    std::string dir, caFile, incoming, port;

  private:
    // Makes a self-signed authority, then a server key with its request, then signs that request
    // with the authority. The && chain stops at the first failure. -nodes leaves the keys without
    // a passphrase, so nothing waits for input.
    bool makeCertificates() {
        const std::string d = dir + "/";
        // Clients that connect by IP address look for it among the certificate's alternative
        // names. The temporary stream closes at the end of this statement, before openssl reads
        // the file.
        std::ofstream(d + "ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
        return run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "ca.key",
                    "-out", caFile, "-days", "2", "-subj", "/CN=Velmor Test Authority"}) == 0 &&
               run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "server.key", "-out",
                    d + "server.csr", "-subj", "/CN=127.0.0.1"}) == 0 &&
               run({"openssl", "x509", "-req", "-in", d + "server.csr", "-CA", caFile, "-CAkey", d + "ca.key",
                    "-CAcreateserial", "-out", d + "server.pem", "-days", "2", "-extfile", d + "ext.cnf"}) ==
                   0;
    }
    pid_t pid = -1;
    bool ready = false;
};

// Answers every HTTP request with one body (or, silent, reads and never answers).
class LocalHttpService {
  public:
    explicit LocalHttpService(std::string body, bool silent = false) : body(std::move(body)), silent(silent) {
        worker = std::thread([this] { serve(); });
    }
    // The worker looks at the flag between connections, so the join may have to wait for an accept
    // or a slow request to time out first.
    ~LocalHttpService() {
        stopping = true;
        worker.join();
    }
    std::string address() const { return "http://127.0.0.1:" + listener.port; }
    // Raised after lastPath is set. lastPath is a plain string, so wait for this count to rise
    // before reading it from the test's thread.
    std::atomic<int> requests{0};
    std::string lastPath;

  private:
    void serve() {
        // Silent connections stay open here, so the client runs into its own timeout instead of
        // seeing the connection close.
        std::vector<int> held;
        while (!stopping) {
            const int c = listener.accept(100);
            if (c < 0) continue;
            std::string req;
            char buf[2048];
            // Reads up to the blank line that ends the headers. Two seconds without data, an error
            // or a closed peer also end the loop, and the request is still counted.
            while (req.find("\r\n\r\n") == std::string::npos) {
                pollfd p{c, POLLIN, 0};
                if (poll(&p, 1, 2000) <= 0) break;
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            const std::size_t sp = req.find(' ');
            // Takes the text between the first two spaces: in "GET /r/1 HTTP/1.1" they are at 3
            // and 8, so 8 - 3 - 1 = 4 characters from position 4 give "/r/1".
            if (sp != std::string::npos) lastPath = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
            ++requests;
            if (silent) {
                held.push_back(c);
                continue;
            }
            // The length and the close both tell the client where the body ends. MSG_NOSIGNAL
            // stops a client that has already hung up from ending the test with SIGPIPE.
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
        for (int c : held)
            ::close(c);
    }
    chatnet::Listener listener;
    std::string body;
    bool silent;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

} // namespace replaynet
