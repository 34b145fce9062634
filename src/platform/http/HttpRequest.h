#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ink {

// One GET (or, with a body, POST) as the HTTP service carries it out; HttpClient fills it in.
struct HttpRequest {
  static constexpr size_t defaultMaxBodyBytes = size_t{1} << 20;

  std::string url;               // http, https or file
  double timeoutSeconds = 10.0;  // the whole request, connection included
  bool followRedirects = false;  // when true, only to http and https, at most a few hops
  size_t maxBodyBytes = defaultMaxBodyBytes;
  std::optional<std::string> postBody;  // present: a POST of this body
  std::string contentType;              // of the POST body
};

}  // namespace ink
