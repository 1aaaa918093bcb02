#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <streambuf>
#include <string>

// Keeps one kind of log line from flooding the log: in each window of time a
// kind writes at most a given number of lines; the rest are only counted and
// told in one line once the window is over ("... 9 812 more PING lines in the
// last 10 s"). Thread-safe.
class LogLimiter {
  public:
    static constexpr std::uint64_t kWindowMs = 10000;
    // At most this many kinds are followed at once; lines of further kinds
    // are written as they come until older windows are over.
    static constexpr std::size_t kMaxKinds = 512;

    // Whether a line of this kind is written now. Summaries of windows that
    // are over (this kind's or any other's) are appended to `before`, to be
    // written ahead of the line. `name` is how the summary calls the kind.
    bool admit(const std::string& kind, const std::string& name, int allowed, std::uint64_t nowMs,
               std::string& before);
    // The summaries still held: of windows over by now, or of all when `all`.
    std::string due(std::uint64_t nowMs, bool all);

  private:
    struct Window {
        std::string name;
        std::uint64_t start = 0;
        int written = 0;
        long long held = 0;
    };
    void closeOver(std::uint64_t nowMs, bool all, std::string& out);
    std::mutex mutex;
    std::map<std::string, Window> windows;
    std::uint64_t lastSweep = 0;
};

// "... 9 812 more PING lines in the last 10 s\n".
std::string heldLinesSummary(long long count, const std::string& name, std::uint64_t ms);

// Writes one line (a newline is added) of a kind a peer can repeat at will:
// past `allowed` lines of the kind in ten seconds the rest are summarised.
void logRepeating(LogLimiter& limiter, const std::string& kind, const std::string& line, int allowed);
// Writes the counts of the windows that are over, or of all with `all`.
void flushRepeating(LogLimiter& limiter, bool all = true);

// The game's log: standard output, whole lines at a time whichever thread
// writes them. A line that repeats (the same text but for its digits) more
// than a few times a second is summarised, and past `maxBytes` the file
// starts afresh, the earlier part kept beside it with ".1" added.
class LogSink : public std::streambuf {
  public:
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr int kAllowedPerWindow = 30;

    explicit LogSink(std::FILE* out = stdout, std::size_t maxBytes = kMaxBytes);
    // Writes the calling thread's unfinished line and the summaries held.
    void finish();
    // What a line is counted as: its first 40 characters that are no digit.
    static std::string kindOf(const std::string& line);

  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    void line(std::string text);
    void write(const std::string& text);
    void keepBounded();
    std::FILE* out;
    std::size_t maxBytes;
    LogLimiter limiter;
    std::mutex writing;
};
