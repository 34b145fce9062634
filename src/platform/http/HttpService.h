#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Completion.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace ink {

struct CurlApi;

// The one worker thread of the game's HTTP: every request in flight shares it (one easy handle each, driven
// together), so any number of probes can wait at once without a thread apiece. Results come back through each
// request's Completion, on the main thread at the task point.
//
// The app owns the one instance and must destroy it before the engine, whose task queue the results are posted
// to. Destroying it stops the worker at once: nothing the worker does can block (files are opened without
// blocking, host-name lookups are left behind), transfers still running are abandoned and their results never
// posted, so the tasks awaiting them simply never resume and are freed with the engine.
class HttpService {
 public:
  HttpService();
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // The running instance, or nullptr.
  static HttpService* Current() { return current_; }

  // Main thread. The address is checked by curl too: only http and https get through to it; file addresses are
  // read by FileAddressReader, on the worker as well.
  void Start(HttpRequest request, Completion<HttpResponse> done);

 private:
  struct Transfer;
  void Run();
  void Begin(std::unique_ptr<Transfer> transfer);
  void Finish(Transfer& transfer, int curlResult);

  static HttpService* current_;
  const CurlApi* curl_ = nullptr;  // nullptr when libcurl cannot be loaded: every request then fails at once
  void* multi_ = nullptr;          // CURLM*, kept out of this header
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded by mutex_
  std::atomic<bool> stopping_ = false;               // set once, by the destructor
  std::vector<std::unique_ptr<Transfer>> active_;    // worker thread only
  std::thread worker_;
};

}  // namespace ink
