#include "platform/services/HttpAnalyticsUploader.h"

#include "platform/http/HttpClient.h"

namespace ink {

Task<bool> HttpAnalyticsUploader::Upload(std::string url, std::string body) {
  HttpClient client;
  HttpResponse response = co_await client.Post(std::move(url), std::move(body), "application/x-ndjson");
  // The status is the server's word that it kept the batch; an answer cut off after it changes nothing, and
  // sending the batch again would only count its records twice.
  co_return response.HasSuccessStatus();
}

}  // namespace ink
