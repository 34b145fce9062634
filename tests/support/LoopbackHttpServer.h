#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ink::test {

// A tiny HTTP/1.1 server on 127.0.0.1 at a free port, answering GETs from a table of paths on its own thread.
// Unknown paths answer 404. A path set to hang reads the request and never answers, until the server stops.
class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hang = false;
    std::string location;  // sent as Location when not empty
  };

  LoopbackHttpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listen_, 16) != 0 || pipe(wake_) != 0)
      return;
    socklen_t length = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    if (thread_.joinable()) {
      char byte = 0;
      ssize_t ignored = write(wake_[1], &byte, 1);
      (void)ignored;
      thread_.join();
    }
    for (int fd : hanging_) close(fd);
    for (int fd : {listen_, wake_[0], wake_[1]})
      if (fd >= 0) close(fd);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool IsRunning() const { return port_ != 0; }
  int Port() const { return port_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  void Route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
  }
  int Requests() const { return requests_.load(); }
  // The method and body of the last request that was answered.
  std::string LastMethod() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastMethod_;
  }
  std::string LastBody() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastBody_;
  }

  // A loopback port nothing listens on: bound for a moment to learn a free number, then released.
  static int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
  }

 private:
  static sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 204: return "No Content";
      case 301: return "Moved Permanently";
      case 404: return "Not Found";
      case 503: return "Service Unavailable";
      default: return "Status";
    }
  }

  void Serve() {
    for (;;) {
      pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents != 0) return;
      if ((fds[0].revents & POLLIN) == 0) continue;
      int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) Answer(client);
    }
  }

  void Answer(int client) {
    timeval patience{2, 0};  // a client that never finishes its request must not stall the server for good
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    // A POST carries a body after the headers, as long as its Content-Length says.
    const size_t headersEnd = request.find("\r\n\r\n");
    size_t contentLength = 0;
    if (const size_t at = request.find("Content-Length: "); at != std::string::npos && at < headersEnd)
      contentLength = static_cast<size_t>(std::strtoul(request.c_str() + at + 16, nullptr, 10));
    while (headersEnd != std::string::npos && request.size() < headersEnd + 4 + contentLength) {
      ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lastMethod_ = request.substr(0, request.find(' '));
      lastBody_ = headersEnd == std::string::npos ? std::string() : request.substr(headersEnd + 4);
    }
    ++requests_;
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "", false, ""};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    if (reply.hang) {
      hanging_.push_back(client);
      return;
    }
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.location.empty()) text += "Location: " + reply.location + "\r\n";
    if (reply.status != 204) text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    if (reply.status != 204) text += reply.body;
    for (size_t sent = 0; sent < text.size();) {
      ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(client);
  }

  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;  // guarded by mutex_
  std::vector<int> hanging_;             // server thread only until it stops
  std::string lastMethod_;
  std::string lastBody_;
  std::atomic<int> requests_{0};
};

}  // namespace ink::test
