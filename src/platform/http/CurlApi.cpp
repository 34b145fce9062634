/*
 * Opens libcurl at run time, fills a table of function pointers by symbol name and runs curl's
 * global start. Load keeps the outcome in a static, so a failure is remembered just like a success
 * and is not tried again. Callers share one table.
 */
#include "platform/http/CurlApi.h"

#include <dlfcn.h>

namespace ink {

namespace {

// The versioned name is what runtime packages install; the bare libcurl.so usually comes only with
// development packages.
constexpr const char* kLibrary = "libcurl.so.4";

// `ok` turns true only after the last step; until then `api` may be partly filled and must not be
// handed out.
struct Loaded {
  CurlApi api{};
  bool ok = false;
  std::string error;
};

// The symbol is cast to the type of the field passed in. The compiler cannot check that name and
// field belong together, so each pair must be matched by hand.
template <typename F>
bool Resolve(void* library, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) error = std::string(kLibrary) + " has no " + name;
  return function != nullptr;
}

Loaded LoadOnce() {
  Loaded loaded;
  // Never closed: curl's threads and handles may live until the process ends.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // Reading dlerror also clears it, so the message is fetched once and kept.
    const char* why = dlerror();
    loaded.error = std::string("cannot load ") + kLibrary + (why ? std::string(": ") + why : std::string());
    return loaded;
  }
  CurlApi& a = loaded.api;
  std::string& e = loaded.error;
  // The chain stops at the first missing symbol, so the error names that one and the later fields
  // stay null.
  const bool all = Resolve(library, "curl_global_init", a.globalInit, e) &&
                   Resolve(library, "curl_easy_init", a.easyInit, e) &&
                   Resolve(library, "curl_easy_setopt", a.easySetopt, e) &&
                   Resolve(library, "curl_easy_getinfo", a.easyGetinfo, e) &&
                   Resolve(library, "curl_easy_cleanup", a.easyCleanup, e) &&
                   Resolve(library, "curl_easy_strerror", a.easyStrerror, e) &&
                   Resolve(library, "curl_multi_init", a.multiInit, e) &&
                   Resolve(library, "curl_multi_add_handle", a.multiAddHandle, e) &&
                   Resolve(library, "curl_multi_remove_handle", a.multiRemoveHandle, e) &&
                   Resolve(library, "curl_multi_perform", a.multiPerform, e) &&
                   Resolve(library, "curl_multi_info_read", a.multiInfoRead, e) &&
                   Resolve(library, "curl_multi_poll", a.multiPoll, e) &&
                   Resolve(library, "curl_multi_wakeup", a.multiWakeup, e) &&
                   Resolve(library, "curl_multi_cleanup", a.multiCleanup, e) &&
                   Resolve(library, "curl_multi_strerror", a.multiStrerror, e) &&
                   Resolve(library, "curl_slist_append", a.slistAppend, e) &&
                   Resolve(library, "curl_slist_free_all", a.slistFreeAll, e);
  if (!all) return loaded;
  // The error text comes from the table itself, so this must follow the check that every symbol
  // was found.
  if (const CURLcode started = a.globalInit(CURL_GLOBAL_DEFAULT); started != CURLE_OK) {
    e = std::string("curl could not start: ") + a.easyStrerror(started);
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const CurlApi* CurlApi::Load(std::string& error) {
  // Initialising a local static is thread-safe in C++: simultaneous first callers wait for one
  // LoadOnce.
  static const Loaded loaded = LoadOnce();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace ink
