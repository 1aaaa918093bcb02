/* Stays connected to the display for as long as the test that started it.
 *
 * An X server whose last client leaves starts over, and drops, unanswered,
 * every client that connected between that leaving and the start-over: on a
 * busy machine the server may not read the leaving for a while, and a game
 * started just as the one before it ended found no display at all. While
 * one client stays connected, the server never starts over.
 *
 *   x_hold_display [TRIES]
 * Tries to connect every tenth of a second, TRIES times at most (a server
 * starting over refuses the try that meets it), prints "holding DISPLAY"
 * once connected, and ends with its parent, or when the display goes. */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const pid_t parent = getppid();
    /* A test killed at its time limit takes this client with it: left
     * behind, it would keep the display from ever starting over. */
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) return 1;

    const long tries = argc > 1 ? strtol(argv[1], NULL, 10) : 300;
    const struct timespec tenth = {0, 100 * 1000 * 1000};
    Display* d = NULL;
    for (long i = 0; i < tries && !(d = XOpenDisplay(NULL)); i++)
        nanosleep(&tenth, NULL);
    if (!d) {
        fprintf(stderr, "x_hold_display: the display could not be reached\n");
        return 1;
    }
    /* Answered, so counted among the server's clients: from here on it does
     * not start over. */
    XSync(d, False);
    printf("holding %s\n", DisplayString(d));
    fflush(stdout);
    /* No events are selected: this only returns, through Xlib's I/O error
     * handler, when the connection breaks. */
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
    }
}
