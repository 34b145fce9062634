/*
 * Drives the HTTP client against a real server on the local machine. A request is handed to the
 * service's worker, and the waiting task resumes only when an engine frame runs, so a typical test
 * starts a task, pumps frames until it is done and then reads status, failure kind and body. The
 * server's routes supply redirects, error statuses, cut connections, slow bodies and connections
 * held without an answer. The last two tests make their own engine and service to check that the
 * service can stop while requests are still open.
 */
#include "platform/http/HttpClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

using Failure = HttpResponse::Failure;
using Fault = LoopbackHttpServer::Fault;

// Long enough that a cut shows as a cut and not as a short read of nothing.
const std::string kLongBody(64, 'x');

// Pairs the response with the thread the task resumed on, which the response alone cannot show.
struct Answer {
  HttpResponse response;
  std::thread::id resumedOn;
};

// Both parameters are taken by value so that they live in the coroutine's frame across the wait;
// references to a caller's temporaries would dangle once it suspends.
Task<Answer> Fetch(HttpClient client, std::string url) {
  Answer answer;
  answer.response = co_await client.Get(std::move(url));
  // Has to follow the await, since before it this would be the caller's thread in any case.
  answer.resumedOn = std::this_thread::get_id();
  co_return answer;
}

// A FIFO nobody writes to: opening it for reading the ordinary way waits for a writer. Gone with the guard, which
// first plays the writer once, so that a reader stuck in its open (a fault under test) is let go.
class Fifo {
 public:
  // The process id keeps test runs side by side apart. Two of these in one process would share the
  // path, so only one may exist at a time.
  Fifo() : path_(std::filesystem::temp_directory_path() / ("inkshield-fifo-" + std::to_string(getpid()))) {
    // A leftover under the same name would make mkfifo fail.
    std::filesystem::remove(path_);
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  }
  ~Fifo() {
    // With O_NONBLOCK, opening for writing fails at once when no reader has the FIFO open, so the
    // destructor itself cannot hang.
    if (const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
    std::filesystem::remove(path_);
  }
  // A copy would remove the path while the other object still uses it.
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  bool Made() const { return made_; }
  std::string Address() const { return "file://" + path_.string(); }

 private:
  std::filesystem::path path_;
  bool made_ = false;
};

class HttpClientTest : public EngineHarness {
 protected:
  HttpClientTest() {
    // The positional values are the status, the body, whether the connection is held without an
    // answer, and the target of a redirect.
    server_.Route("/page", {200, "hello", false, ""});
    server_.Route("/moved", {301, "", false, "/page"});
    server_.Route("/to-file", {302, "", false, "file:///etc/hostname"});
    server_.Route("/hang", {200, "", true, ""});
    server_.Route("/500", {500, "broken", false, ""});
    server_.Route("/502", {502, "", false, ""});
    server_.Route("/503", {503, "", false, ""});
    server_.Route("/cut-after-headers", {.body = kLongBody, .fault = Fault::CloseAfterHeaders});
    server_.Route("/cut-mid-body", {.body = kLongBody, .fault = Fault::CloseMidBody});
    server_.Route("/slow-drip", {.body = kLongBody, .fault = Fault::Drip, .dripMs = 50});
    server_.Route("/quick-drip", {.body = "hello", .fault = Fault::Drip, .dripMs = 1});
  }
  ~HttpClientTest() override { service_.reset(); }  // before the engine, as the app does

  // The worker is real, so frames run until its answer is posted; bounded in wall time, never a sleep.
  template <class Done>
  bool PumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Gives the worker a chance to run on a busy machine between frames.
      std::this_thread::yield();
      engine().Frame();
    }
    // Asks again after the loop, so a condition met in the last frame counts and running out of
    // time comes back as false.
    return done();
  }
  template <class T>
  std::optional<T> Pump(Task<T>& task) {
    PumpUntil([&task] { return task.IsDone(); });
    return task.Result();
  }

  LoopbackHttpServer server_;
  std::unique_ptr<HttpService> service_ = std::make_unique<HttpService>();
};

TEST_F(HttpClientTest, StatusAndBodyArriveOnTheMainThread) {
  // Checked first, so that a server that did not start is reported as such and not as a failed
  // request.
  ASSERT_TRUE(server_.IsRunning());
  Task<Answer> task = Fetch(HttpClient(), server_.Url("/page"));
  std::optional<Answer> answer = Pump(task);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->response.failure, Failure::None) << answer->response.message;
  EXPECT_EQ(answer->response.status, 200);
  EXPECT_EQ(answer->response.body, "hello");
  EXPECT_TRUE(answer->response.IsSuccess());
  EXPECT_EQ(answer->resumedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, EveryProblemIsAnAnswerWithItsKind) {
  // An error status is not a failure: with 404 or 500 the exchange itself worked, so the kind is
  // None and the status tells the rest. Beside Transfer and BodyTooLarge the status is 200,
  // because the headers had arrived before the break. A time-out reports 0, for the slow drip as
  // well.
  struct Case {
    const char* name;
    std::string url;
    Failure failure;
    int status;
    double timeoutSeconds = 5.0;
    // The row over the limit sets this to 3, which the five bytes of "hello" exceed. It has to
    // spell out the time-out too, as the field before this one.
    size_t maxBodyBytes = HttpRequest::defaultMaxBodyBytes;
  };
  const Case cases[] = {
      {"redirect not followed", server_.Url("/moved"), Failure::None, 301},
      {"missing page", server_.Url("/absent"), Failure::None, 404},
      {"closed port", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/",
       Failure::CouldNotConnect, 0},
      {"server never answers", server_.Url("/hang"), Failure::TimedOut, 0, 0.2},
      {"500", server_.Url("/500"), Failure::None, 500},
      {"502", server_.Url("/502"), Failure::None, 502},
      {"503", server_.Url("/503"), Failure::None, 503},
      {"connection closed after the headers", server_.Url("/cut-after-headers"), Failure::Transfer, 200},
      {"connection closed mid-body", server_.Url("/cut-mid-body"), Failure::Transfer, 200},
      {"a drip slower than the time-out", server_.Url("/slow-drip"), Failure::TimedOut, 0, 0.2},
      {"body over the limit", server_.Url("/page"), Failure::BodyTooLarge, 200, 5.0, 3},
      {"other scheme", "ftp://127.0.0.1/file", Failure::InvalidAddress, 0},
      {"no address", "", Failure::InvalidAddress, 0},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so that one row's time-out or limit does not carry over to the next.
    HttpClient client;
    client.SetTimeoutSeconds(c.timeoutSeconds);
    client.SetMaxBodyBytes(c.maxBodyBytes);
    Task<Answer> task = Fetch(client, c.url);
    std::optional<Answer> answer = Pump(task);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->response.failure, c.failure) << c.name << ": " << answer->response.message;
    EXPECT_EQ(answer->response.status, c.status) << c.name;
    // Holds for the rows without a failure as well: their statuses of 301, 404 and 5xx are enough
    // to deny success.
    EXPECT_FALSE(answer->response.IsSuccess()) << c.name;
    // A message is present exactly when there is a failure, so callers can log it without checking
    // the kind.
    EXPECT_EQ(answer->response.message.empty(), c.failure == Failure::None) << c.name;
    if (c.failure != Failure::None) {
      // Bytes received before a cut or a limit are dropped, so a partial body cannot be taken for
      // a whole one.
      EXPECT_TRUE(answer->response.body.empty()) << c.name;
    }
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAskedAndNeverToAFile) {
  HttpClient client;
  // A client left at its defaults is handed the 301 itself, as the table in the test before this
  // one shows.
  client.SetFollowRedirects(true);
  Task<Answer> followed = Fetch(client, server_.Url("/moved"));
  std::optional<Answer> answer = Pump(followed);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->response.status, 200);
  EXPECT_EQ(answer->response.body, "hello");

  // The client does read a file address it is asked for directly, so what must be refused here is
  // the hop from a server's answer to a local file.
  Task<Answer> toFile = Fetch(client, server_.Url("/to-file"));
  answer = Pump(toFile);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->response.failure, Failure::InvalidAddress) << answer->response.message;
  EXPECT_TRUE(answer->response.body.empty());
}

TEST_F(HttpClientTest, FileReadWholeAnswersLikeAPage) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("inkshield-http-" + std::to_string(getpid()) + ".json");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the request reads it.
  std::ofstream(file) << R"({"key": 1})";
  Task<Answer> task = Fetch(HttpClient(), "file://" + file.string());
  std::optional<Answer> answer = Pump(task);
  // Removed before the assertions, because a failing ASSERT returns from the test and would leave
  // the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->response.IsSuccess()) << answer->response.message;
  EXPECT_EQ(answer->response.body, R"({"key": 1})");
}

TEST_F(HttpClientTest, OnlyARegularFileIsReadThroughAFileAddress) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("inkshield-http-" + std::to_string(getpid()) + ".json");
  std::ofstream(file) << "{}";
  Fifo fifo;
  ASSERT_TRUE(fifo.Made());
  struct Case {
    const char* name;
    std::string url;
    bool read;
  };
  const Case cases[] = {
      {"a FIFO nobody writes to", fifo.Address(), false},
      {"a device that never ends", "file:///dev/zero", false},
      {"a directory", "file://" + std::filesystem::temp_directory_path().string(), false},
      {"a missing file", "file://" + file.string() + ".absent", false},
      {"a regular file", "file://" + file.string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Task<Answer> task = Fetch(HttpClient(), c.url);
    // A page asked for after it must not wait behind it.
    Task<Answer> page = Fetch(HttpClient(), server_.Url("/page"));
    std::optional<Answer> answer = Pump(task);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->response.IsSuccess(), c.read) << answer->response.message;
    if (!c.read) {
      // The kind is Transfer and not InvalidAddress: the address is well formed, and it is what
      // lies there that cannot be read.
      EXPECT_EQ(answer->response.failure, Failure::Transfer) << answer->response.message;
    }
    std::optional<Answer> pageAnswer = Pump(page);
    ASSERT_TRUE(pageAnswer);
    EXPECT_TRUE(pageAnswer->response.IsSuccess()) << pageAnswer->response.message;
  }
  std::filesystem::remove(file);
}

TEST_F(HttpClientTest, SlowDripThatEndsInTimeIsAWholeAnswer) {
  // Counterpart of the slow drip in the table: a body that arrives in pieces is no failure as long
  // as it completes within the time-out.
  Task<Answer> task = Fetch(HttpClient(), server_.Url("/quick-drip"));
  std::optional<Answer> answer = Pump(task);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->response.IsSuccess()) << answer->response.message;
  EXPECT_EQ(answer->response.body, "hello");
}

TEST_F(HttpClientTest, FramesKeepSteppingWhileTheServerHoldsTheConnection) {
  HttpClient client;
  client.SetTimeoutSeconds(120.0);  // only the server's release may end this request
  Task<Answer> task = Fetch(client, server_.Url("/hang"));
  // The request must have reached the server first; otherwise the frames below could pass before
  // anything was waiting on the connection.
  ASSERT_TRUE(PumpUntil([this] { return server_.Holding() == 1; }));
  // Ten seconds of game time: a frame that waited on the worker would not come back before the release below.
  StepFrames(600);
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(server_.Holding(), 1);

  server_.ReleaseHeld();
  std::optional<Answer> answer = Pump(task);
  ASSERT_TRUE(answer);
  // The release ends the connection without a whole answer, so the failure is Transfer; TimedOut
  // would mean that the client had given up by itself.
  EXPECT_EQ(answer->response.failure, Failure::Transfer) << answer->response.message;
  EXPECT_FALSE(answer->response.message.empty());
  EXPECT_EQ(answer->resumedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, TimeOutComesFromTheNetworkSettings) {
  const Settings::Network saved = NetworkSettings::Get();
  Settings::Network network = saved;
  network.timeoutSeconds = 0.2;
  NetworkSettings::Set(network);
  HttpClient client;  // takes the time-out when made
  // Restored before the request is sent. The short time-out can then only come from the client
  // made above, and later tests find the old settings.
  NetworkSettings::Set(saved);
  Task<Answer> task = Fetch(client, server_.Url("/hang"));
  std::optional<Answer> answer = Pump(task);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->response.failure, Failure::TimedOut);
}

TEST_F(HttpClientTest, WithoutTheServiceTheAnswerIsUnavailable) {
  // The engine keeps running without the service, so the task can still complete, with an answer
  // that says so.
  service_.reset();
  Task<Answer> task = Fetch(HttpClient(), server_.Url("/page"));
  std::optional<Answer> answer = Pump(task);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->response.failure, Failure::Unavailable);
  // The answer was made without contacting the server.
  EXPECT_EQ(server_.Requests(), 0);
}

TEST(HttpServiceShutdown, RequestsInFlightAreAbandonedWithoutResuming) {
  // Checked by the sanitizer build too: no thread, handle or task frame may outlive this scope.
  LoopbackHttpServer server;
  server.Route("/hang", {200, "", true, ""});
  bool resumed = false;
  // Captures nothing and takes all it needs as parameters, which are kept in the coroutine's
  // frame; captures would live in the lambda object instead.
  auto watch = [](HttpClient client, std::string url, bool* flag) -> Task<> {
    co_await client.Get(std::move(url));
    *flag = true;
  };
  {
    Engine engine;
    // Declared after the engine, so that the service is also destroyed first if the scope is left
    // early.
    auto service = std::make_unique<HttpService>();
    watch(HttpClient(), server.Url("/hang"), &resumed);  // dropped: runs on its own
    // One task is dropped and one is held, because the two are owned differently when everything
    // is torn down.
    Task<> held = watch(HttpClient(), server.Url("/hang"), &resumed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Both requests must be at the server before the stop; otherwise it would be tried on requests
    // that had not gone out yet.
    while (server.Requests() < 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      engine.Frame();
    }
    EXPECT_EQ(server.Requests(), 2);
    service.reset();
    // These frames would resume a task if the stop had wrongly queued an answer for it.
    for (int i = 0; i < 10; ++i) engine.Frame();
  }
  // Read after the engine is gone, so a resumption during its destruction would show too. The flag
  // is declared outside the scope because the tasks keep a pointer to it.
  EXPECT_FALSE(resumed);
}

TEST(HttpServiceShutdown, IsPromptWhateverIsInFlight) {
  LoopbackHttpServer server;
  server.Route("/page", {200, "hello", false, ""});
  server.Route("/hang", {200, "", true, ""});
  // The long body keeps this drip going until the service is stopped.
  server.Route("/drip", {.body = std::string(4096, 'x'), .fault = LoopbackHttpServer::Fault::Drip, .dripMs = 50});
  Fifo fifo;
  ASSERT_TRUE(fifo.Made());
  Engine engine;
  auto service = std::make_unique<HttpService>();
  HttpClient client;
  // Far longer than the bounds below, so no request can end by its own time-out and make a slow
  // stop look prompt.
  client.SetTimeoutSeconds(120.0);
  auto pumpUntil = [&engine](auto done, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      engine.Frame();
    }
    return done();
  };
  Task<HttpResponse> held = client.Get(server.Url("/hang"));
  Task<HttpResponse> dripping = client.Get(server.Url("/drip"));
  // Waits until one connection is held and the other is being served, so that the stop meets both
  // in progress.
  ASSERT_TRUE(pumpUntil([&server] { return server.Holding() == 1 && server.Requests() == 2; }, std::chrono::seconds(10)));
  Task<HttpResponse> fromFifo = client.Get(fifo.Address());
  // Asked for after the FIFO, so its arrival within two seconds shows that the FIFO did not block
  // the worker.
  Task<HttpResponse> page = client.Get(server.Url("/page"));
  EXPECT_TRUE(pumpUntil([&page] { return page.IsDone(); }, std::chrono::seconds(2))) << "the worker is stuck";

  // The exit must not wait on any of them. A stop stuck all the same is let go after the verdict.
  std::future<void> stopped = std::async(std::launch::async, [&service] { service.reset(); });
  // The reset runs on another thread so that a stuck stop appears here as a missed deadline;
  // called directly it would hang the test.
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  if (stopped.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    if (const int writer = ::open(fifo.Address().substr(7).c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
  // The other thread works on the local service pointer, so it must finish before this scope ends.
  stopped.wait();
}

}  // namespace
}  // namespace ink::test
