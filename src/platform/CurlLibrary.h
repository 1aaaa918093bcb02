#pragma once
#include <curl/curl.h>

// The transfer library and the many libraries it brings with it are loaded on
// the first upload or link request, not at start-up: the game starts without
// them and most sessions never share a replay.
struct CurlLibrary {
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
};

// The library, loaded and set up on the first call from any thread; null (and
// logged once) when it cannot be loaded.
const CurlLibrary* curlLibrary();
// At exit, after the last transfer: frees the library's global state if it was loaded.
void curlLibraryCleanup();
