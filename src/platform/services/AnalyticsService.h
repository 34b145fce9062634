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
// batches: when a batch is full, and on a timer for the few that wait. A server that refuses them is asked again
// less and less often (the wait doubles up to a cap, and is back to normal after the first batch it takes), the
// records waiting for it are bounded (the oldest go first), and the app makes one last, short attempt at exit.
// Main thread only; the timer runs on the engine's task clock.
class AnalyticsService {
 public:
  static constexpr const char* logFileName = "analytics.jsonl";
  static constexpr size_t batchSize = 20;              // an upload starts once this many records wait
  static constexpr int64_t batchIntervalMs = 30000;    // and fewer go out once this long has passed
  static constexpr size_t batchLimit = 500;            // records in one upload at most
  static constexpr int64_t firstRetryMs = 30000;       // the wait after a refused upload, doubled each time
  static constexpr int64_t longestRetryMs = 1800000;   // up to this
  static constexpr size_t pendingLimit = 2000;         // records kept for the server; the oldest are dropped

  // Closes any log already open. An empty data directory keeps the log in memory; a log file that cannot be
  // opened is reported once and the log is kept in memory too. An empty address uploads nothing.
  static void Start(const std::filesystem::path& dataDir, std::string uploadUrl,
                    std::shared_ptr<AnalyticsUploader> uploader = nullptr);
  // Closes the log file and forgets this run's records and the upload queue (whatever is in the file stays).
  static void Stop();

  static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
  static void SetUserProperty(std::string_view name, std::string_view value);

  // Makes room for `count` more records, so that taking them allocates nothing while their texts fit: records
  // are made ahead, each with room for a long event name, a few parameters and a value. For a moment where a
  // pause is cheap, such as a level's load, ahead of a moment where it is not (the frame that decides a level).
  // Uploading still takes a copy of each line. Records made ahead that were not used are kept for the next call.
  static void Reserve(size_t count);

  // Starts an upload of the waiting records now, back-off or not, unless one is under way or nothing can be
  // uploaded.
  static void Flush();
  // At exit: one last try at the records still waiting, waited for at most `waitMs` of real time while the
  // engine's task point runs, so the answer can land. A refusal is not retried. Answers whether nothing is
  // left waiting. The HTTP service is expected to be stopped next, which abandons an upload still on its way.
  static bool UploadBeforeExit(int64_t waitMs);

  // This run's records, oldest first.
  static const std::vector<AnalyticsRecord>& Records();
  // The log file, or empty while the log is in memory.
  static const std::filesystem::path& LogPath();
  // Records waiting for the server, the one on its way not counted.
  static size_t PendingUploads();
  static bool Uploading();

 private:
  struct State;
  static State& GetState();
  // The next record, from those made ahead when there is one, already in the list.
  static AnalyticsRecord& NewRecord();
  static void Take(AnalyticsRecord& record);
  static void Append(const std::string& line);
  static void Queue(std::string line);
  static void DropOldestOverLimit();
  static void SendBatch();
  // Makes sure a timer will look at the queue when the next upload falls due.
  static void ArmTimer();
  static Task<> Timer(uint64_t generation, int64_t delayMs);
  static Task<> Send(uint64_t generation, std::shared_ptr<AnalyticsUploader> uploader, std::string url,
                     std::vector<std::string> batch);
};

}  // namespace ink
