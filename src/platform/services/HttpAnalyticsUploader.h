#pragma once

#include "platform/services/AnalyticsUploader.h"

namespace ink {

// Sends a batch of event-log lines to the configured analytics address as one POST; taken once a 2xx status
// arrives, whatever becomes of the answer's body after it.
class HttpAnalyticsUploader : public AnalyticsUploader {
 public:
  Task<bool> Upload(std::string url, std::string body) override;
};

}  // namespace ink
