#pragma once

#include <string>

namespace ink {

// What an HTTP request came back with: the server's status, or the reason there is none.
struct HttpResponse {
  enum class Failure {
    None,             // the server answered; `status` holds its code
    InvalidAddress,   // not an http, https or file address, or not a well-formed one
    CouldNotResolve,  // the host name has no address
    CouldNotConnect,  // nothing accepted the connection
    TimedOut,         // the request ran past its time-out
    BodyTooLarge,     // the body grew past the request's limit; `status` holds the code that came with it
    Unavailable,      // no HTTP service is running (tools, tests, shut-down)
    Transfer,         // any other error on the way; `message` says which
  };

  Failure failure = Failure::None;
  int status = 0;        // 0 unless a status line arrived; a file that was read whole answers 200
  std::string message;   // why it failed, for the log; empty on success
  std::string body;      // at most the request's limit

  // A success status (200 to 299) with the whole body.
  bool IsSuccess() const { return failure == Failure::None && HasSuccessStatus(); }
  // A success status arrived, whether or not the body that followed it arrived whole.
  bool HasSuccessStatus() const { return status >= 200 && status <= 299; }
};

}  // namespace ink
