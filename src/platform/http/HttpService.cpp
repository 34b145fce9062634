#include "platform/http/HttpService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/AddressScheme.h"
#include "platform/http/CurlApi.h"
#include "platform/http/FileAddressReader.h"

namespace ink {

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdlePollMs = 1000;  // the worker wakes at least this often; new requests wake it at once

HttpResponse::Failure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpResponse::Failure::InvalidAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpResponse::Failure::CouldNotResolve;
    case CURLE_COULDNT_CONNECT: return HttpResponse::Failure::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT: return HttpResponse::Failure::TimedOut;
    default: return HttpResponse::Failure::Transfer;
  }
}

}  // namespace

struct HttpService::Transfer {
  Transfer(const CurlApi* c, HttpRequest r, Completion<HttpResponse> d)
      : curl(c), request(std::move(r)), done(std::move(d)) {}
  ~Transfer() {
    if (easy) curl->easyCleanup(easy);
    if (headers) curl->slistFreeAll(headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  static size_t WriteBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (t.body.size() + bytes > t.request.maxBodyBytes) {
      t.bodyTooLarge = true;
      return CURL_WRITEFUNC_ERROR;
    }
    t.body.append(data, bytes);
    return bytes;
  }

  const CurlApi* curl;  // set whenever a handle is
  HttpRequest request;
  Completion<HttpResponse> done;
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  std::string body;
  bool bodyTooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

HttpService* HttpService::current_ = nullptr;

HttpService::HttpService() {
  // Before any thread of ours exists: curl's global start is not thread-safe on every platform.
  std::string error;
  curl_ = CurlApi::Load(error);
  if (!curl_) {
    Log::Error("HttpService: " + error);
  } else {
    multi_ = curl_->multiInit();
    if (!multi_) Log::Error("HttpService: curl could not start: no multi handle");
  }
  if (multi_) worker_ = std::thread([this] { Run(); });
  if (current_ == nullptr) current_ = this;
}

HttpService::~HttpService() {
  if (current_ == this) current_ = nullptr;
  stopping_ = true;
  if (multi_) curl_->multiWakeup(multi_);
  if (worker_.joinable()) worker_.join();
  incoming_.clear();  // never started: their results are dropped with them
  if (multi_) curl_->multiCleanup(multi_);
}

void HttpService::Start(HttpRequest request, Completion<HttpResponse> done) {
  auto transfer = std::make_unique<Transfer>(curl_, std::move(request), std::move(done));
  if (!multi_) {
    HttpResponse response;
    response.failure = HttpResponse::Failure::Unavailable;
    response.message = "the HTTP service could not start";
    transfer->done.Complete(std::move(response));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(transfer));
  }
  curl_->multiWakeup(multi_);
}

void HttpService::Run() {
  std::vector<std::unique_ptr<Transfer>> fresh;
  for (;;) {
    if (stopping_) break;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& transfer : fresh) Begin(std::move(transfer));
    fresh.clear();

    int running = 0;
    curl_->multiPerform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active_.begin(), active_.end(),
                             [easy = message->easy_handle](const auto& t) { return t->easy == easy; });
      if (it == active_.end()) continue;
      const CURLcode result = message->data.result;  // the message is invalid once the handle is removed
      curl_->multiRemoveHandle(multi_, (*it)->easy);
      Finish(**it, result);
      active_.erase(it);
    }
    curl_->multiPoll(multi_, nullptr, 0, kIdlePollMs, nullptr);
  }
  // Shutting down: whatever is still running is abandoned unanswered.
  for (auto& transfer : active_) curl_->multiRemoveHandle(multi_, transfer->easy);
  active_.clear();
}

void HttpService::Begin(std::unique_ptr<Transfer> transfer) {
  Transfer& t = *transfer;
  const HttpRequest& r = t.request;
  // Files are read here rather than by curl, which opens them blocking: a FIFO would hold this thread for good.
  if (AddressScheme::IsOneOf(r.url, {"file://"})) {
    t.done.Complete(FileAddressReader::Read(r.url, r.maxBodyBytes, stopping_));
    return;
  }
  t.easy = curl_->easyInit();
  if (!t.easy) {
    HttpResponse response;
    response.failure = HttpResponse::Failure::Transfer;
    response.message = "no curl handle";
    t.done.Complete(std::move(response));
    return;
  }
  const long timeoutMs = std::max(1L, std::lround(r.timeoutSeconds * 1000.0));
  CURL* e = t.easy;
  curl_->easySetopt(e, CURLOPT_URL, r.url.c_str());
  curl_->easySetopt(e, CURLOPT_NOSIGNAL, 1L);  // signals would reach the game's threads, not ours
  // A transfer dropped while its host name is still being looked up would otherwise wait for the lookup to end
  // (many seconds on a network whose name server is gone) and hold up the game's exit meanwhile.
  curl_->easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_->easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_->easySetopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
  curl_->easySetopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_->easySetopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_->easySetopt(e, CURLOPT_USERAGENT, "inkshield");
  curl_->easySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
  curl_->easySetopt(e, CURLOPT_WRITEDATA, &t);
  curl_->easySetopt(e, CURLOPT_ERRORBUFFER, t.error);
  if (r.postBody) {
    // The body lives in the transfer's own request, so it outlives the transfer's use of it.
    curl_->easySetopt(e, CURLOPT_POSTFIELDS, r.postBody->data());
    curl_->easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody->size()));
    if (!r.contentType.empty()) {
      t.headers = curl_->slistAppend(t.headers, ("Content-Type: " + r.contentType).c_str());
      curl_->easySetopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
  }
  if (CURLMcode added = curl_->multiAddHandle(multi_, e); added != CURLM_OK) {
    HttpResponse response;
    response.failure = HttpResponse::Failure::Transfer;
    response.message = curl_->multiStrerror(added);
    t.done.Complete(std::move(response));
    return;
  }
  active_.push_back(std::move(transfer));
}

void HttpService::Finish(Transfer& t, int curlResult) {
  const auto code = static_cast<CURLcode>(curlResult);
  HttpResponse response;
  long status = 0;
  curl_->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  if (code == CURLE_OK) {
    response.body = std::move(t.body);
  } else if (t.bodyTooLarge) {
    response.failure = HttpResponse::Failure::BodyTooLarge;
    response.message = "the body is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
  } else {
    response.failure = FailureOf(code);
    response.message = t.error[0] != '\0' ? std::string(t.error) : std::string(curl_->easyStrerror(code));
  }
  t.done.Complete(std::move(response));
}

}  // namespace ink
