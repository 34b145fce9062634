#pragma once

#include <string>

namespace ink {

// Why an "Admob" request or show failed. The game only logs its text form.
struct AdmobAdError {
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  static constexpr int kAdAlreadyUsed = 4;  // a full-screen ad shows once
  static constexpr int kCannotOpen = 6;     // the creative could not open its full-screen content

  int code = kInternalError;
  std::string message;

  int GetCode() const { return code; }
  const std::string& GetMessage() const { return message; }
  // "Code: 3, Message: No fill."
  std::string ToString() const;
};

}  // namespace ink
