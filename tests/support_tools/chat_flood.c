/* A hostile chat server for the whole-game tests: listens on a free loopback
 * port (printed on stdout), accepts one client, then sends PING lines as fast
 * as the client takes them and never reads a byte. Ends after the given
 * number of seconds (default 60) or when the client goes away. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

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
