/*
 * Builds requests from the client's stored options and passes them to the current HttpService,
 * suspending until the answer arrives. Get and Post both end in Send, which checks the address and
 * the service first. Refusals are returned as responses with a failure set, because an exception
 * leaving a task would terminate the process.
 */
#include "platform/http/HttpClient.h"

#include <utility>

#include "platform/engine/Completion.h"
#include "platform/http/AddressScheme.h"
#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"

namespace ink {

namespace {

HttpResponse Failed(HttpResponse::Failure failure, std::string message) {
  HttpResponse response;
  response.failure = failure;
  response.message = std::move(message);
  return response;
}

}  // namespace

// The timeout is read once, here, so clients already built keep theirs if the setting changes.
HttpClient::HttpClient() { options_.timeoutSeconds = NetworkSettings::Get().timeoutSeconds; }

bool HttpClient::IsAllowedAddress(std::string_view url) {
  return AddressScheme::IsOneOf(url, {"http://", "https://", "file://"});
}

// Not a coroutine itself: it copies the options and returns Send's task, which has already
// started.
Task<HttpResponse> HttpClient::Get(std::string url) const {
  HttpRequest request = options_;
  request.url = std::move(url);
  return Send(std::move(request));
}

// The parameters are taken by value so that they live in the coroutine frame. The options are
// copied before the first wait, so the client itself is not touched after it.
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
  // The request is moved away here, so its fields must not be read afterwards.
  service->Start(std::move(request), done);
  co_return co_await done;
}

}  // namespace ink
