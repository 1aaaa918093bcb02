/*
 * Loads libcurl at run time and hands out a table of its functions. The first curlLibrary call
 * runs load once; loaded decides whether callers get the table or null, so a failed load is not
 * tried again.
 */
#include "platform/CurlLibrary.h"

#include "platform/LateLibraryNames.h"

#include <dlfcn.h>

#include <iostream>
#include <mutex>

namespace {

CurlLibrary library;
bool loaded = false;
std::once_flag loadOnce;

template <typename F>
bool bind(void* lib, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(lib, name));
    return slot != nullptr;
}

void load() {
    void* lib = dlopen(late_library::transfer.file, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        std::cout << "the transfer library cannot be loaded: " << (why ? why : late_library::transfer.file) << "\n";
        return;
    }
    CurlLibrary& l = library;
    // The chain stops at the first missing name, so dlerror below describes that one.
    const bool all = bind(lib, l.easyInit, "curl_easy_init") && bind(lib, l.easySetopt, "curl_easy_setopt") &&
                     bind(lib, l.easyPerform, "curl_easy_perform") && bind(lib, l.easyCleanup, "curl_easy_cleanup") &&
                     bind(lib, l.easyStrerror, "curl_easy_strerror") &&
                     bind(lib, l.slistAppend, "curl_slist_append") && bind(lib, l.slistFreeAll, "curl_slist_free_all") &&
                     bind(lib, l.globalInit, "curl_global_init") && bind(lib, l.globalCleanup, "curl_global_cleanup");
    if (!all) {
        std::cout << "the transfer library lacks its calls: " << dlerror() << "\n";
        return;
    }
    if (l.globalInit(CURL_GLOBAL_ALL) != CURLE_OK) {
        std::cout << "the transfer library could not be set up\n";
        return;
    }
    // Set last, so a table that is partly filled or not set up is never handed out.
    loaded = true;
}

} // namespace

const CurlLibrary* curlLibrary() {
    std::call_once(loadOnce, load);
    return loaded ? &library : nullptr;
}

void curlLibraryCleanup() {
    if (loaded) library.globalCleanup();
    // The once flag stays used, so later curlLibrary calls return null and do not load again.
    loaded = false;
}
