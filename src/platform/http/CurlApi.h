#pragma once

#include <curl/curl.h>

#include <string>

namespace ink {

// The libcurl functions the HTTP service calls, looked up when the first service starts instead of being linked
// at process start: libcurl brings some thirty libraries (TLS, Kerberos, LDAP, ...) whose loading would delay
// the first frame, and a machine without it still plays, offline.
struct CurlApi {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
  void (*easyCleanup)(CURL* easy);
  const char* (*easyStrerror)(CURLcode code);
  CURLM* (*multiInit)();
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiPerform)(CURLM* multi, int* running);
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* queued);
  CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready);
  CURLMcode (*multiWakeup)(CURLM* multi);
  CURLMcode (*multiCleanup)(CURLM* multi);
  const char* (*multiStrerror)(CURLMcode code);
  curl_slist* (*slistAppend)(curl_slist* list, const char* text);
  void (*slistFreeAll)(curl_slist* list);

  // The library, loaded and initialised (curl_global_init) once per process; the same answer every time after.
  // Nullptr when it cannot be loaded, with the reason in `error`. Call it before any thread that uses curl
  // exists: curl's global start is not thread-safe everywhere.
  static const CurlApi* Load(std::string& error);
};

}  // namespace ink
