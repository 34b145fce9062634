#include "platform/services/HttpAnalyticsUploader.h"

#include "platform/http/HttpClient.h"

namespace ink {

Task<bool> HttpAnalyticsUploader::Upload(std::string url, std::string body) {
  HttpClient client;
  HttpResponse response = co_await client.Post(std::move(url), std::move(body), "application/x-ndjson");
  co_return response.IsSuccess();
}

}  // namespace ink
