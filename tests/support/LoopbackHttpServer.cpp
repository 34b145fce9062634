/*
 * Turns canned replies into real socket traffic, faults included. The constructor binds a port and
 * starts Serve, which gives each accepted client a thread running Answer; that reads one request,
 * copies the matching reply, then sends it whole, drips it, cuts it short or holds it before
 * closing. Two stop signals work together: the wake pipe ends waits in poll, while stopping_ with
 * changed_ ends those in Hold and Drip. The mutex guards the routes, the last request and the stop
 * and release state.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace ink::test {

namespace {

// A client that never finishes its request must not keep a connection thread for good.
constexpr int kRequestPatienceMs = 2000;

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = LoopbackAddress(0);
  // A failure in any of these steps leaves port_ at 0 and starts no thread, which is how IsRunning
  // tells.
  if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listen_, 64) != 0 || pipe2(wake_, O_CLOEXEC) != 0)
    return;
  // The bind asked for port 0, so the system picked a free one; it is read back before the
  // acceptor starts.
  socklen_t length = sizeof address;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // Set under the mutex, so a thread that has just tested its condition but not yet gone to
    // sleep cannot miss the notification.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (wake_[1] >= 0) {
    char byte = 0;
    ssize_t ignored = write(wake_[1], &byte, 1);
    (void)ignored;
  }
  // Serve joins the connection threads before it returns, so none of them still polls these
  // descriptors when they are closed below.
  if (acceptor_.joinable()) acceptor_.join();
  for (int fd : {listen_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Route(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(reply);
}

void LoopbackHttpServer::ReleaseHeld() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++releases_;
  }
  changed_.notify_all();
}

std::string LoopbackHttpServer::LastMethod() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastMethod_;
}

std::string LoopbackHttpServer::LastBody() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastBody_;
}

int LoopbackHttpServer::ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

void LoopbackHttpServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // The stop is looked at before the listener, so a client arriving together with it is not
    // accepted.
    if (fds[1].revents != 0) break;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) connections_.emplace_back([this, client] { Answer(client); });
  }
  for (std::thread& connection : connections_) connection.join();
  connections_.clear();
}

bool LoopbackHttpServer::WaitReadable(int fd, int ms) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  if (poll(fds, 2, ms) <= 0) return false;
  // A stop wins over waiting bytes. Any event on the client counts as readable, a hang-up too;
  // recv then reports the end.
  return fds[1].revents == 0 && fds[0].revents != 0;
}

bool LoopbackHttpServer::SendAll(int client, std::string_view text) {
  for (size_t sent = 0; sent < text.size();) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished peer into
    // an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void LoopbackHttpServer::Drip(int client, std::string_view text, int dripMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (char byte : text) {
    // The lock is let go while sending, so a slow peer does not block Route or the other
    // connections.
    lock.unlock();
    const bool sent = send(client, &byte, 1, MSG_NOSIGNAL) == 1;
    lock.lock();
    if (!sent) return;
    // The condition looks only at stopping_, so a ReleaseHeld notification does not shorten the
    // gap between bytes.
    if (changed_.wait_for(lock, std::chrono::milliseconds(dripMs), [this] { return stopping_; })) return;
  }
}

void LoopbackHttpServer::Hold() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A count rather than a flag: entered at 2, this wait ends when ReleaseHeld makes it 3, while a
  // request held after that starts from 3 and waits for 4.
  const unsigned releases = releases_;
  // The mutex stays held from here until the wait begins, so a test that sees Holding() rise can
  // call ReleaseHeld at once and still reach this thread.
  ++holding_;
  changed_.wait(lock, [&] { return stopping_ || releases_ != releases; });
  --holding_;
}

void LoopbackHttpServer::Answer(int client) {
  std::string request;
  char buffer[1024];
  auto readMore = [&] {
    if (!WaitReadable(client, kRequestPatienceMs)) return false;
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    request.append(buffer, static_cast<size_t>(got));
    return true;
  };
  while (request.find("\r\n\r\n") == std::string::npos)
    if (!readMore()) break;
  // A POST carries a body after the headers, as long as its Content-Length says.
  const size_t headersEnd = request.find("\r\n\r\n");
  size_t contentLength = 0;
  // The name is matched in exactly this spelling and only before the blank line, so the same text
  // inside a body is not taken for the header; 16 is its length with the colon and space.
  if (const size_t at = request.find("Content-Length: "); at != std::string::npos && at < headersEnd)
    contentLength = static_cast<size_t>(std::strtoul(request.c_str() + at + 16, nullptr, 10));
  while (headersEnd != std::string::npos && request.size() < headersEnd + 4 + contentLength)
    if (!readMore()) break;

  // "GET /path HTTP/1.1"
  const size_t start = request.find(' ') + 1;
  // Here start is 4 and the next space is at 9, so five characters are taken: "/path". An empty
  // request gives an empty path.
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Reply reply{404, "", false, ""};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastMethod_ = request.substr(0, request.find(' '));
    lastBody_ = headersEnd == std::string::npos ? std::string() : request.substr(headersEnd + 4);
    // Copied under the lock, so a later Route for the same path does not touch an answer already
    // under way.
    if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
  }
  // Counted after the method and body are stored, so a test that waits for the count to rise then
  // finds them in place.
  ++requests_;
  if (reply.hang) reply.fault = Fault::Hang;

  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  // HTTP allows no body with 204 and 304, so neither a length nor the body is sent.
  const bool hasBody = reply.status != 204 && reply.status != 304;
  if (hasBody) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  const std::string body = hasBody ? reply.body : std::string();

  switch (reply.fault) {
    case Fault::None: SendAll(client, head + body); break;
    case Fault::Hang: Hold(); break;
    case Fault::CloseAfterHeaders: SendAll(client, head); break;
    // A 5-byte body sends 2 bytes after a Content-Length of 5, so the client sees the connection
    // end too early.
    case Fault::CloseMidBody: SendAll(client, head + body.substr(0, body.size() / 2)); break;
    case Fault::Drip: Drip(client, head + body, reply.dripMs); break;
  }
  close(client);
}

}  // namespace ink::test
