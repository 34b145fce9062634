#include "platform/services/AnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {

namespace {

constexpr size_t kTimeLength = 24;  // "YYYY-MM-DDTHH:MM:SS.mmmZ"
// Room in each record made ahead: the longest event name the game sends is 26 characters, the most parameters an
// event carries is seven, and a user property's value is a count.
constexpr size_t kNameRoom = 40;
constexpr size_t kParameterRoom = 8;
constexpr size_t kValueRoom = 16;
constexpr size_t kLineRoom = 512;

void WriteUtcNow(std::string& out) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                                   utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                                   static_cast<int>(millis));
  out.assign(text, std::clamp<size_t>(length > 0 ? static_cast<size_t>(length) : 0, 0, sizeof text - 1));
}

AnalyticsRecord RecordWithRoom() {
  AnalyticsRecord record;
  record.time.reserve(kTimeLength);
  record.name.reserve(kNameRoom);
  record.parameters.reserve(kParameterRoom);
  record.value.reserve(kValueRoom);
  return record;
}

int64_t NowMs() {
  TaskScheduler* tasks = TaskScheduler::Current();
  return tasks ? tasks->NowMs() : 0;
}

}  // namespace

struct AnalyticsService::State {
  std::filesystem::path logPath;
  std::ofstream file;
  bool writeFailureReported = false;
  std::vector<AnalyticsRecord> records;
  std::vector<AnalyticsRecord> ahead;  // made by Reserve, taken from the back
  std::string line;                    // the line being written, kept for its room

  std::string uploadUrl;
  std::shared_ptr<AnalyticsUploader> uploader;
  std::deque<std::string> pending;  // lines not yet taken by the server, oldest first
  bool uploading = false;
  int64_t nextUploadMs = 0;     // no upload starts by itself before this time of the task clock
  int64_t retryMs = 0;          // the wait after the last refusal; 0 while the server takes what it is sent
  size_t refusals = 0;          // uploads refused or lost this run
  size_t droppedUnreported = 0;  // records dropped for the limit since the last line that said so
  bool timerArmed = false;
  uint64_t generation = 0;  // a Stop or Start in between makes an upload's answer, or a timer, stale
};

AnalyticsService::State& AnalyticsService::GetState() {
  static State state;
  return state;
}

void AnalyticsService::Start(const std::filesystem::path& dataDir, std::string uploadUrl,
                             std::shared_ptr<AnalyticsUploader> uploader) {
  Stop();
  State& s = GetState();
  if (!dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path path = dataDir / logFileName;
    s.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (s.file.is_open()) s.logPath = path;
    else Log::Error("Analytics: cannot open " + path.string() + "; events are kept in memory only");
  }
  s.uploadUrl = std::move(uploadUrl);
  s.uploader = std::move(uploader);
  s.nextUploadMs = NowMs() + batchIntervalMs;
  // The address itself may carry a key, so it is never written to the log.
  if (!s.uploadUrl.empty() && !s.uploader)
    Log::Warning("Analytics: an upload address is set but no uploader is available; events stay in the local log");
}

void AnalyticsService::Stop() {
  State& s = GetState();
  const uint64_t generation = s.generation + 1;
  if (s.file.is_open()) s.file.close();
  s = State{};
  s.generation = generation;
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsRecord& record = NewRecord();
  record.kind = AnalyticsRecord::Kind::Event;
  record.name.assign(name);
  record.parameters = parameters;
  record.value.clear();
  Take(record);
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  AnalyticsRecord& record = NewRecord();
  record.kind = AnalyticsRecord::Kind::UserProperty;
  record.name.assign(name);
  record.parameters.clear();
  record.value.assign(value);
  Take(record);
}

void AnalyticsService::Reserve(size_t count) {
  State& s = GetState();
  const size_t needed = s.records.size() + count;
  // Grown by doubling at the least, so that reserving a few at every level does not copy the list each time.
  if (s.records.capacity() < needed) s.records.reserve(std::max(needed, s.records.capacity() * 2));
  s.ahead.reserve(count);
  while (s.ahead.size() < count) s.ahead.push_back(RecordWithRoom());
  if (s.line.capacity() < kLineRoom) s.line.reserve(kLineRoom);
}

AnalyticsRecord& AnalyticsService::NewRecord() {
  State& s = GetState();
  if (s.ahead.empty()) return s.records.emplace_back();
  s.records.push_back(std::move(s.ahead.back()));
  s.ahead.pop_back();
  return s.records.back();
}

void AnalyticsService::Take(AnalyticsRecord& record) {
  State& s = GetState();
  WriteUtcNow(record.time);
  record.WriteJsonLine(s.line);
  Append(s.line);
  if (s.uploadUrl.empty() || !s.uploader) return;
  Queue(s.line);
}

void AnalyticsService::Queue(std::string line) {
  State& s = GetState();
  s.pending.push_back(std::move(line));
  DropOldestOverLimit();
  // A full batch goes at once, unless the server is being given time; the timer takes the rest.
  if (s.pending.size() >= batchSize && s.retryMs == 0) SendBatch();
  else ArmTimer();
}

void AnalyticsService::DropOldestOverLimit() {
  State& s = GetState();
  while (s.pending.size() > pendingLimit) {
    s.pending.pop_front();
    ++s.droppedUnreported;
  }
}

void AnalyticsService::Append(const std::string& line) {
  State& s = GetState();
  if (!s.file.is_open()) return;
  // Flushed per line: a killed process keeps every record, and a reader never sees half of one.
  s.file << line << '\n';
  s.file.flush();
  if (!s.file && !s.writeFailureReported) {
    s.writeFailureReported = true;
    Log::Error("Analytics: writing " + s.logPath.string() + " failed; later records may be missing from it");
  }
  s.file.clear();
}

void AnalyticsService::Flush() {
  State& s = GetState();
  if (!s.pending.empty() && !s.uploadUrl.empty() && s.uploader) SendBatch();
}

bool AnalyticsService::UploadBeforeExit(int64_t waitMs) {
  State& s = GetState();
  TaskScheduler* tasks = TaskScheduler::Current();
  if (s.uploadUrl.empty() || !s.uploader || !tasks) return s.pending.empty();
  const size_t refusalsBefore = s.refusals;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!s.uploading) {
      if (s.pending.empty() || s.refusals != refusalsBefore) break;
      SendBatch();
    }
    // Only the task point: the answer is posted there, and no frame of the game runs meanwhile.
    tasks->RunDue(tasks->NowMs());
    std::this_thread::yield();
  }
  if (!s.pending.empty() || s.uploading)
    Log::Warning("Analytics: " + std::to_string(s.pending.size() + (s.uploading ? 1 : 0)) +
                 " records could not be uploaded before exit; they stay in the local log");
  return s.pending.empty() && !s.uploading;
}

void AnalyticsService::SendBatch() {
  State& s = GetState();
  if (s.uploading || s.pending.empty()) return;
  if (s.droppedUnreported > 0) {
    Log::Warning("Analytics: the upload queue was full; the " + std::to_string(s.droppedUnreported) +
                 " oldest records were dropped (they stay in the local log)");
    s.droppedUnreported = 0;
  }
  s.uploading = true;
  const size_t count = std::min(s.pending.size(), batchLimit);
  std::vector<std::string> batch(std::make_move_iterator(s.pending.begin()),
                                 std::make_move_iterator(s.pending.begin() + static_cast<std::ptrdiff_t>(count)));
  s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(count));
  Send(s.generation, s.uploader, s.uploadUrl, std::move(batch));
}

void AnalyticsService::ArmTimer() {
  State& s = GetState();
  // Without the engine's clock there is nothing to wait on; the next record or the exit sends what waits.
  if (s.timerArmed || s.uploading || s.pending.empty() || !TaskScheduler::Current()) return;
  s.timerArmed = true;
  Timer(s.generation, std::max<int64_t>(0, s.nextUploadMs - NowMs()));
}

Task<> AnalyticsService::Timer(uint64_t generation, int64_t delayMs) {
  co_await Delay(delayMs);
  State& s = GetState();
  if (s.generation != generation) co_return;
  s.timerArmed = false;
  if (s.uploading) co_return;  // its answer arms the next
  if (NowMs() < s.nextUploadMs) {
    ArmTimer();  // an upload in between moved the time on
    co_return;
  }
  SendBatch();
}

Task<> AnalyticsService::Send(uint64_t generation, std::shared_ptr<AnalyticsUploader> uploader, std::string url,
                              std::vector<std::string> batch) {
  std::string body;
  for (const std::string& line : batch) body += line + '\n';
  const bool taken = co_await uploader->Upload(std::move(url), std::move(body));
  State& s = GetState();
  if (s.generation != generation) co_return;
  s.uploading = false;
  if (!taken) {
    ++s.refusals;
    s.retryMs = s.retryMs == 0 ? firstRetryMs : std::min(s.retryMs * 2, longestRetryMs);
    s.nextUploadMs = NowMs() + s.retryMs;
    Log::Warning("Analytics: an upload of " + std::to_string(batch.size()) + " records failed; trying again in " +
                 std::to_string(s.retryMs / 1000) + " s");
    s.pending.insert(s.pending.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    DropOldestOverLimit();
    ArmTimer();
    co_return;
  }
  s.retryMs = 0;
  s.nextUploadMs = NowMs() + batchIntervalMs;
  // A backlog left by an outage drains batch after batch.
  if (s.pending.size() >= batchSize) SendBatch();
  else ArmTimer();
}

const std::vector<AnalyticsRecord>& AnalyticsService::Records() { return GetState().records; }

const std::filesystem::path& AnalyticsService::LogPath() { return GetState().logPath; }

size_t AnalyticsService::PendingUploads() { return GetState().pending.size(); }

bool AnalyticsService::Uploading() { return GetState().uploading; }

}  // namespace ink
