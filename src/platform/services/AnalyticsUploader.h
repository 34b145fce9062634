#pragma once

#include <string>

#include "platform/engine/Task.h"

namespace ink {

// Sends one batch of the analytics event log to the upload address. The body is JSON lines, one record a line,
// each ending in a line break. The task answers on the main thread whether the server took the batch; a batch
// that was not taken is sent again, first, with a later one.
class AnalyticsUploader {
 public:
  virtual ~AnalyticsUploader() = default;
  virtual Task<bool> Upload(std::string url, std::string body) = 0;
};

}  // namespace ink
