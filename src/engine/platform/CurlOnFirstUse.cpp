// The curl functions the engine calls, each loading libcurl on its first call.
//
// libcurl brings two dozen libraries of its own (TLS, LDAP, Kerberos, SSH...), about 10 ms of
// dynamic linking before the first frame, and the game's first request comes seconds of game
// time later. So the game does not link curl: these definitions stand in for its entry points
// and forward to the real ones, opened with dlopen on the first call, or earlier on a thread of
// their own when the launch asks (NetworkLibraries().OpenInBackground()). A call to a curl
// function not listed here fails to link: add it below. Without libcurl every call fails the
// way curl reports failure, logged.

#include <curl/curl.h>

#include <cstdarg>

#include "engine/platform/OnDemandLibraries.h"

namespace Engine {

OnDemandLibraries& NetworkLibraries() {
    static OnDemandLibraries libraries("NETWORK", {"libcurl.so.4"});
    return libraries;
}

}  // namespace Engine

#define REAL(name) \
    static const auto real = Engine::NetworkLibraries().Function<decltype(&name)>(#name)

extern "C" {

CURLcode curl_global_init(long flags) {
    REAL(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
    REAL(curl_easy_init);
    return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    REAL(curl_easy_cleanup);
    if (real) real(curl);
}

// One argument follows the option, of the type its number range says, as curl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    REAL(curl_easy_setopt);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = real(curl, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_OFF_T) {
        // Objects, strings, lists and callbacks alike are passed as a pointer.
        result = real(curl, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = real(curl, option, va_arg(args, curl_off_t));
    } else {
        result = real(curl, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

// The one argument is always where to put the answer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    REAL(curl_easy_getinfo);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return real(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
    REAL(curl_easy_strerror);
    return real ? real(code) : "libcurl is not available";
}

CURLM* curl_multi_init(void) {
    REAL(curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    REAL(curl_multi_cleanup);
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    REAL(curl_multi_add_handle);
    return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    REAL(curl_multi_remove_handle);
    return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    REAL(curl_multi_perform);
    return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    REAL(curl_multi_info_read);
    if (queued) *queued = 0;
    return real ? real(multi, queued) : nullptr;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    REAL(curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    REAL(curl_slist_free_all);
    if (real) real(list);
}

}  // extern "C"
