#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/services/AnalyticsParameter.h"
#include "platform/services/AnalyticsRecord.h"
#include "platform/services/AnalyticsUploader.h"

namespace ink {

// The analytics service. Every call is appended at once, as one JSON line, to <data dir>/analytics.jsonl, so a
// player or a test can read it with standard tools (jq, grep) even while the game runs; without a data directory
// the log is kept in memory only. When an upload address and an uploader are set, the records also go out in
// batches. Main thread only.
class AnalyticsService {
 public:
  static constexpr const char* logFileName = "analytics.jsonl";
  static constexpr size_t batchSize = 20;          // an upload starts once this many records wait
  static constexpr int64_t batchIntervalMs = 30000;  // or once this long has passed since the last one

  // Closes any log already open. An empty data directory keeps the log in memory; a log file that cannot be
  // opened is reported once and the log is kept in memory too. An empty address uploads nothing.
  static void Start(const std::filesystem::path& dataDir, std::string uploadUrl,
                    std::shared_ptr<AnalyticsUploader> uploader = nullptr);
  // Closes the log file and forgets this run's records and the upload queue (whatever is in the file stays).
  static void Stop();

  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
  static void SetUserProperty(std::string_view name, std::string_view value);

  // Starts an upload of every waiting record now, unless one is under way or nothing can be uploaded.
  static void Flush();

  // This run's records, oldest first.
  static const std::vector<AnalyticsRecord>& Records();
  // The log file, or empty while the log is in memory.
  static const std::filesystem::path& LogPath();
  static size_t PendingUploads();

 private:
  struct State;
  static State& GetState();
  static void Take(AnalyticsRecord record);
  static void Append(const std::string& line);
  static void SendBatch();
  static Task<> Send(uint64_t generation, std::shared_ptr<AnalyticsUploader> uploader, std::string url,
                     std::vector<std::string> batch);
};

}  // namespace ink
