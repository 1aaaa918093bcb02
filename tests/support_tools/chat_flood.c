/* A hostile chat server for the whole-game tests: listens on a free loopback
 * port (printed on stdout) and accepts one client.
 *   chat_flood [SECONDS]
 *     sends PING lines as fast as the client takes them and never reads a byte.
 *   chat_flood SECONDS BYTES GOFILE RESULTFILE
 *     takes the login and confirms the join, waits until GOFILE exists, then
 *     sends BYTES of PING lines (408 bytes each, numbered) while it reads every
 *     answer; writes "pings N answered M" to RESULTFILE once every ping is
 *     answered in order (or the client stops answering), and stays connected.
 * Ends after SECONDS (default 60) or when the client goes away. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* The client's bytes not yet split into lines. */
static char inbox[65536];
static size_t held = 0;

/* Reads what the client sent; returns -1 when it went away. Each whole line
 * goes to onLine. */
static int readLines(int c, void (*onLine)(const char*)) {
    const ssize_t n = recv(c, inbox + held, sizeof inbox - 1 - held, MSG_DONTWAIT);
    if (n == 0) return -1;
    if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
    held += (size_t)n;
    inbox[held] = 0;
    char* start = inbox;
    char* nl;
    while ((nl = strchr(start, '\n')) != NULL) {
        *nl = 0;
        if (nl > start && nl[-1] == '\r') nl[-1] = 0;
        onLine(start);
        start = nl + 1;
    }
    held -= (size_t)(start - inbox);
    memmove(inbox, start, held);
    if (held == sizeof inbox - 1) held = 0;
    return 0;
}

static char nick[64], channel[64];
static int loginDone = 0, joinAsked = 0;
static long answered = 0, wrongAnswers = 0;

static void onLoginLine(const char* line) {
    if (strncmp(line, "NICK ", 5) == 0) snprintf(nick, sizeof nick, "%s", line + 5);
    if (strcmp(line, "CAP END") == 0) loginDone = 1;
    if (strncmp(line, "JOIN #", 6) == 0) {
        snprintf(channel, sizeof channel, "%s", line + 6);
        joinAsked = 1;
    }
}

static void onAnswer(const char* line) {
    char want[32];
    if (strncmp(line, "PONG :", 6) != 0) return;
    snprintf(want, sizeof want, "PONG :%ld:x", answered);
    if (strncmp(line, want, strlen(want)) == 0)
        ++answered;
    else
        ++wrongAnswers;
}

static int sendAll(int c, const char* text, time_t end) {
    size_t done = 0, len = strlen(text);
    while (done < len && time(NULL) < end) {
        const ssize_t n = send(c, text + done, len - done, MSG_NOSIGNAL);
        if (n > 0) done += (size_t)n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
        else {
            struct pollfd w = {c, POLLOUT, 0};
            poll(&w, 1, 100);
        }
    }
    return done == len ? 0 : -1;
}

static int floodWhileReading(int c, time_t end, long bytes, const char* goFile, const char* resultFile) {
    char reply[256];
    struct stat st;
    while (!(loginDone && joinAsked) && time(NULL) < end) {
        struct pollfd r = {c, POLLIN, 0};
        if (poll(&r, 1, 200) > 0 && readLines(c, onLoginLine) < 0) return 4;
        if (loginDone && !joinAsked && !nick[0]) return 5;
        if (loginDone == 1) {
            snprintf(reply, sizeof reply, ":srv 001 %s :Welcome\r\n", nick);
            if (sendAll(c, reply, end) < 0) return 6;
            loginDone = 2;
        }
    }
    snprintf(reply, sizeof reply, ":%s!%s@srv JOIN #%s\r\n", nick, nick, channel);
    if (sendAll(c, reply, end) < 0) return 6;
    while (stat(goFile, &st) != 0 && time(NULL) < end) {
        struct pollfd r = {c, POLLIN, 0};
        if (poll(&r, 1, 100) > 0 && readLines(c, onAnswer) < 0) return 7;
    }
    /* The flood: numbered pings, every answer read as it comes. */
    long pings = 0, sent = 0;
    char out[420];
    size_t outLen = 0, outAt = 0;
    time_t lastAnswer = time(NULL);
    while (time(NULL) < end) {
        if (outAt == outLen && sent < bytes) {
            int head = snprintf(out, sizeof out, "PING :%ld:", pings);
            memset(out + head, 'x', 406 - (size_t)head);
            out[406] = '\r';
            out[407] = '\n';
            outLen = 408;
            outAt = 0;
            sent += 408;
            ++pings;
        }
        struct pollfd p = {c, (short)(POLLIN | (outAt < outLen ? POLLOUT : 0)), 0};
        if (poll(&p, 1, 200) < 0 && errno != EINTR) break;
        if (p.revents & POLLOUT) {
            const ssize_t n = send(c, out + outAt, outLen - outAt, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) outAt += (size_t)n;
            else if (n < 0 && errno != EAGAIN) break;
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            const long before = answered;
            if (readLines(c, onAnswer) < 0) break;
            if (answered != before) lastAnswer = time(NULL);
        }
        if (sent >= bytes && outAt == outLen && answered + wrongAnswers >= pings) break;
        /* A client that stopped answering for long is reported as it is. */
        if (time(NULL) - lastAnswer > 60) break;
    }
    FILE* f = fopen(resultFile, "w");
    if (!f) return 8;
    fprintf(f, "pings %ld answered %ld wrong %ld\n", pings, answered, wrongAnswers);
    fclose(f);
    /* Stays in the channel until the client leaves or the time is up. */
    while (time(NULL) < end) {
        struct pollfd r = {c, POLLIN, 0};
        if (poll(&r, 1, 200) > 0 && readLines(c, onAnswer) < 0) break;
    }
    return 0;
}

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;
    signal(SIGPIPE, SIG_IGN);
    const int l = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (l < 0 || bind(l, (struct sockaddr*)&a, sizeof a) != 0 || listen(l, 1) != 0 ||
        getsockname(l, (struct sockaddr*)&a, &len) != 0)
        return 1;
    printf("%d\n", ntohs(a.sin_port));
    fflush(stdout);
    const time_t end = time(NULL) + seconds;
    struct pollfd p = {l, POLLIN, 0};
    if (poll(&p, 1, seconds * 1000) != 1) return 2;
    const int c = accept(l, NULL, NULL);
    if (c < 0) return 3;
    if (argc > 4) {
        const int rc = floodWhileReading(c, end, atol(argv[2]), argv[3], argv[4]);
        close(c);
        close(l);
        return rc;
    }
    char line[420];
    memset(line, 'x', sizeof line);
    memcpy(line, "PING :", 6);
    line[sizeof line - 2] = '\r';
    line[sizeof line - 1] = '\n';
    while (time(NULL) < end) {
        struct pollfd w = {c, POLLOUT, 0};
        if (poll(&w, 1, 200) < 0 && errno != EINTR) break;
        if (w.revents & (POLLERR | POLLHUP)) break;
        if ((w.revents & POLLOUT) && send(c, line, sizeof line, MSG_DONTWAIT) < 0 && errno != EAGAIN) break;
    }
    close(c);
    close(l);
    return 0;
}
