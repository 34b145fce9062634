#pragma once

#include "platform/services/AnalyticsUploader.h"

namespace ink {

// Sends a batch of event-log lines to the configured analytics address as one POST; taken when it answers 2xx.
class HttpAnalyticsUploader : public AnalyticsUploader {
 public:
  Task<bool> Upload(std::string url, std::string body) override;
};

}  // namespace ink
