#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ink::test {

// A small HTTP/1.1 server on 127.0.0.1 at a free port, answering from a table of paths. It accepts on its own
// thread and serves every connection on a thread of its own, so a connection it holds or drips to never delays
// the others. Unknown paths answer 404. Besides plain answers it can misbehave the ways a real network does, so
// tests can watch the game meet each fault over real sockets.
class LoopbackHttpServer {
 public:
  enum class Fault {
    None,
    Hang,               // reads the request and holds the connection without a byte, until released or stopped
    CloseAfterHeaders,  // the status line and headers, promising the whole body, then the connection closes
    CloseMidBody,       // as above, with the first half of the body
    Drip,               // the whole answer, one byte every `dripMs` milliseconds
  };

  struct Reply {
    int status = 200;
    std::string body;
    bool hang = false;      // the same as Fault::Hang
    std::string location;   // sent as Location when not empty
    Fault fault = Fault::None;
    int dripMs = 20;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool IsRunning() const { return port_ != 0; }
  int Port() const { return port_; }
  std::string Url(std::string_view path) const;
  void Route(const std::string& path, Reply reply);

  // Requests read so far, answered or not.
  int Requests() const { return requests_.load(); }
  // Connections held open by Fault::Hang right now.
  int Holding() const { return holding_.load(); }
  // Closes every held connection without an answer; later requests to a hanging path are held again.
  void ReleaseHeld();

  // The method and body of the last request read.
  std::string LastMethod() const;
  std::string LastBody() const;

  // A loopback port nothing listens on: bound for a moment to learn a free number, then released.
  static int ClosedPort();

 private:
  void Serve();
  void Answer(int client);
  // Waits for `fd` to have bytes for at most `ms`; false on time-out or when the server stops.
  bool WaitReadable(int fd, int ms) const;
  // Sends everything unless the peer is gone; false when it is.
  static bool SendAll(int client, std::string_view text);
  // Sends `text` one byte at a time, `dripMs` apart; stops early when the server stops or the peer is gone.
  void Drip(int client, std::string_view text, int dripMs);
  // Holds `client` until ReleaseHeld or the server stops.
  void Hold();

  int listen_ = -1;
  int wake_[2] = {-1, -1};  // written once when the server stops; stays readable from then on
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // acceptor thread only, joined when it ends

  mutable std::mutex mutex_;
  std::condition_variable changed_;       // the server stops or held connections are released
  std::map<std::string, Reply> routes_;   // guarded by mutex_
  std::string lastMethod_;                // guarded by mutex_
  std::string lastBody_;                  // guarded by mutex_
  bool stopping_ = false;                 // guarded by mutex_
  unsigned releases_ = 0;                 // guarded by mutex_; ReleaseHeld bumps it
  std::atomic<int> requests_{0};
  std::atomic<int> holding_{0};
};

}  // namespace ink::test
