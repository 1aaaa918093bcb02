/* Does nothing: it is linked to the libraries the game opens itself at run
   time (src/platform/LateLibraryNames.h), so that the packaging tools can
   find, from the libraries, the packages that hold them. Never installed. */
int main(void) {
    return 0;
}
