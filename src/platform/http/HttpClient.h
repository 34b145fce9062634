#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace ink {

// An HTTP client for one caller: a few options and an asynchronous GET carried out by the HttpService. Cheap to
// make; a request keeps its own copy of the options, so the client may be dropped while the request runs.
// Main thread only; the task's continuation resumes on the main thread at the task point.
class HttpClient {
 public:
  // The time-out comes from the network settings; no redirects are followed.
  HttpClient();

  void SetTimeoutSeconds(double seconds) { options_.timeoutSeconds = seconds; }
  void SetFollowRedirects(bool follow) { options_.followRedirects = follow; }
  void SetMaxBodyBytes(size_t bytes) { options_.maxBodyBytes = bytes; }

  // Never fails to its caller: every problem is an answer with a failure kind and a message.
  Task<HttpResponse> Get(std::string url) const;
  // A POST of `body` to an http or https address.
  Task<HttpResponse> Post(std::string url, std::string body, std::string contentType) const;

  // http://, https:// or file:// (any case) followed by something.
  static bool IsAllowedAddress(std::string_view url);

 private:
  static Task<HttpResponse> Send(HttpRequest request);

  HttpRequest options_;
};

}  // namespace ink
