#include "platform/Log.h"

#include <climits>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Clock.h"

namespace {
// A count with its thousands apart, as people read it: "9 812".
std::string grouped(long long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}
} // namespace

std::string heldLinesSummary(long long count, const std::string& name, std::uint64_t ms) {
    const std::uint64_t seconds = ms < 1000 ? 1 : (ms + 999) / 1000;
    return "... " + grouped(count) + " more " + name + " lines in the last " + std::to_string(seconds) +
           " s\n";
}

void LogLimiter::closeOver(std::uint64_t nowMs, bool all, std::string& out) {
    for (auto it = windows.begin(); it != windows.end();) {
        const Window& w = it->second;
        if (!all && nowMs - w.start < kWindowMs) {
            ++it;
            continue;
        }
        if (w.held > 0) out += heldLinesSummary(w.held, w.name, nowMs - w.start);
        it = windows.erase(it);
    }
}

bool LogLimiter::admit(const std::string& kind, const std::string& name, int allowed, std::uint64_t nowMs,
                       std::string& before) {
    std::lock_guard<std::mutex> lock(mutex);
    // Every window is looked at once a window's time: the kinds followed are
    // only those seen lately.
    if (nowMs - lastSweep >= kWindowMs) {
        closeOver(nowMs, false, before);
        lastSweep = nowMs;
    }
    auto it = windows.find(kind);
    if (it != windows.end() && nowMs - it->second.start >= kWindowMs) {
        if (it->second.held > 0)
            before += heldLinesSummary(it->second.held, it->second.name, nowMs - it->second.start);
        windows.erase(it);
        it = windows.end();
    }
    if (it == windows.end()) {
        if (windows.size() >= kMaxKinds) return true;
        it = windows.emplace(kind, Window{name, nowMs, 0, 0}).first;
    }
    Window& w = it->second;
    if (w.written < allowed) {
        ++w.written;
        return true;
    }
    ++w.held;
    return false;
}

std::string LogLimiter::due(std::uint64_t nowMs, bool all) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string out;
    closeOver(nowMs, all, out);
    return out;
}

void logRepeating(LogLimiter& limiter, const std::string& kind, const std::string& line, int allowed) {
    std::string text;
    const bool write = limiter.admit(kind, kind, allowed, monotonicMs(), text);
    if (write) text += line + "\n";
    // One write, so the lines of two threads never splice into each other.
    if (!text.empty()) std::cout << text;
}

void flushRepeating(LogLimiter& limiter, bool all) {
    const std::string held = limiter.due(monotonicMs(), all);
    if (!held.empty()) std::cout << held;
}

namespace {
// "8 MB", or "64 KB" for the small bounds of tests.
std::string sizeText(std::size_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

// A line that never ends is written in pieces of this size.
constexpr std::size_t kLongestLine = 4096;
// The line each thread is writing, until its end comes. Plain storage: the
// objects destroyed at exit may still log after the threads' own are gone.
struct PendingLine {
    const LogSink* owner;
    std::size_t size;
    char text[kLongestLine];
};
thread_local PendingLine pending;
} // namespace

LogSink::LogSink(std::FILE* out, std::size_t maxBytes) : out(out), maxBytes(maxBytes) {}

std::string LogSink::kindOf(const std::string& line) {
    std::string kind;
    for (char c : line) {
        if (c >= '0' && c <= '9') continue;
        kind += c;
        if (kind.size() == 40) break;
    }
    return kind;
}

int LogSink::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = static_cast<char>(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize LogSink::xsputn(const char* s, std::streamsize n) {
    PendingLine& p = pending;
    if (p.owner != this) {
        p.owner = this;
        p.size = 0;
    }
    for (std::streamsize at = 0; at < n; ++at) {
        if (s[at] != '\n') p.text[p.size++] = s[at];
        if (s[at] == '\n' || p.size == kLongestLine) {
            line(std::string(p.text, p.size));
            p.size = 0;
        }
    }
    return n;
}

void LogSink::line(std::string text) {
    std::string before;
    const std::string kind = kindOf(text);
    std::lock_guard<std::mutex> lock(writing);
    const bool write = limiter.admit(kind, "\"" + kind + "\"", kAllowedPerWindow, monotonicMs(), before);
    if (write) {
        text += '\n';
        before += text;
    }
    if (!before.empty()) this->write(before);
}

void LogSink::finish() {
    PendingLine& p = pending;
    if (p.owner == this && p.size > 0) {
        line(std::string(p.text, p.size));
        p.size = 0;
    }
    std::lock_guard<std::mutex> lock(writing);
    const std::string held = limiter.due(monotonicMs(), true);
    if (!held.empty()) write(held);
}

void LogSink::write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    // Read live, by the player's console and by the tests.
    std::fflush(out);
    keepBounded();
}

void LogSink::keepBounded() {
    const int fd = fileno(out);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) < maxBytes)
        return;
    // The file the log goes to, if it can still be found by its name.
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    struct stat named {};
    bool moved = false;
    if (n > 0) {
        path[n] = '\0';
        const std::string kept = std::string(path) + ".1";
        if (path[0] == '/' && stat(path, &named) == 0 && named.st_dev == st.st_dev &&
            named.st_ino == st.st_ino && std::rename(path, kept.c_str()) == 0) {
            const int fresh = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
            if (fresh >= 0) {
                // The errors went to the same file: they follow it.
                struct stat err {};
                const bool errorsToo =
                    fd != 2 && fstat(2, &err) == 0 && err.st_dev == st.st_dev && err.st_ino == st.st_ino;
                std::fflush(stderr);
                dup2(fresh, fd);
                if (errorsToo) dup2(fresh, 2);
                close(fresh);
                std::fprintf(out, "the log went past %s and starts afresh; the earlier part is in %s\n",
                             sizeText(maxBytes).c_str(), kept.c_str());
                moved = true;
            } else {
                std::rename(kept.c_str(), path);
            }
        }
    }
    if (!moved) {
        // Nowhere to keep it: the log starts afresh in the same file.
        if (ftruncate(fd, 0) == 0) lseek(fd, 0, SEEK_SET);
        std::fprintf(out, "the log went past %s and starts afresh\n", sizeText(maxBytes).c_str());
    }
    std::fflush(out);
}
