#pragma once

#include <string>

namespace ink {

// Why a consent information update or a consent form failed.
struct AdmobFormError {
  static constexpr int kInternalError = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNotRequired = 3;     // a privacy options form asked for where none is needed
  static constexpr int kAlreadyShowing = 4;  // a form is on screen already

  int errorCode = kInternalError;
  std::string message;

  int ErrorCode() const { return errorCode; }
  const std::string& Message() const { return message; }
};

}  // namespace ink
