/* A local link service for the whole-game tests: answers every HTTP request on
 * 127.0.0.1 with one fixed body, and appends each request line to a log.
 * Usage: http_reply PORTFILE LOGFILE BODY   (the chosen port goes to PORTFILE) */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    signal(SIGPIPE, SIG_IGN);
    int s = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0 || bind(s, (struct sockaddr*)&a, sizeof a) != 0 || listen(s, 8) != 0 ||
        getsockname(s, (struct sockaddr*)&a, &len) != 0)
        return 1;
    FILE* pf = fopen(argv[1], "w");
    if (!pf) return 1;
    fprintf(pf, "%d\n", ntohs(a.sin_port));
    fclose(pf);
    const char* body = argv[3];
    for (;;) {
        int c = accept(s, NULL, NULL);
        if (c < 0) continue;
        char req[4096];
        size_t got = 0;
        while (got < sizeof req - 1 && !strstr(req, "\r\n\r\n")) {
            ssize_t n = recv(c, req + got, sizeof req - 1 - got, 0);
            if (n <= 0) break;
            got += (size_t)n;
            req[got] = 0;
        }
        req[got] = 0;
        char* eol = strstr(req, "\r\n");
        if (eol) *eol = 0;
        FILE* lf = fopen(argv[2], "a");
        if (lf) {
            fprintf(lf, "%s\n", req);
            fclose(lf);
        }
        char head[256];
        int hn = snprintf(head, sizeof head,
                          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %zu\r\n"
                          "Connection: close\r\n\r\n",
                          strlen(body));
        send(c, head, (size_t)hn, 0);
        send(c, body, strlen(body), 0);
        close(c);
    }
}
