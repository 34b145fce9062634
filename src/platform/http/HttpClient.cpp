#include "platform/http/HttpClient.h"

#include <array>
#include <utility>

#include "platform/engine/Completion.h"
#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"

namespace ink {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

HttpResponse Failed(HttpResponse::Failure failure, std::string message) {
  HttpResponse response;
  response.failure = failure;
  response.message = std::move(message);
  return response;
}

}  // namespace

HttpClient::HttpClient() { options_.timeoutSeconds = NetworkSettings::Get().timeoutSeconds; }

bool HttpClient::IsAllowedAddress(std::string_view url) {
  static constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "file://"};
  for (std::string_view scheme : schemes)
    if (url.size() > scheme.size() && StartsWithNoCase(url, scheme)) return true;
  return false;
}

Task<HttpResponse> HttpClient::Get(std::string url) const {
  HttpRequest request = options_;
  request.url = std::move(url);
  return Send(std::move(request));
}

Task<HttpResponse> HttpClient::Post(std::string url, std::string body, std::string contentType) const {
  HttpRequest request = options_;
  // A file cannot take a body: only web addresses are posted to.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    HttpResponse refused;
    refused.failure = HttpResponse::Failure::InvalidAddress;
    refused.message = "only http and https addresses take a POST";
    co_return refused;
  }
  request.url = std::move(url);
  request.postBody = std::move(body);
  request.contentType = std::move(contentType);
  co_return co_await Send(std::move(request));
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
  if (!IsAllowedAddress(request.url))
    co_return Failed(HttpResponse::Failure::InvalidAddress, "not an http, https or file address: '" + request.url + "'");
  HttpService* service = HttpService::Current();
  if (!service || !TaskScheduler::Current())
    co_return Failed(HttpResponse::Failure::Unavailable, "no HTTP service is running");
  Completion<HttpResponse> done;
  service->Start(std::move(request), done);
  co_return co_await done;
}

}  // namespace ink
