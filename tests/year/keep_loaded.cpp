// The sanitized year's leak scan runs at exit. A driver unloaded before it
// leaves what it kept with no module name the suppressions can match, so in
// this build a library, once loaded, stays loaded to the end.
extern "C" int dlclose(void*) {
    return 0;
}
