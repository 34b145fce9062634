#include "platform/services/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {

namespace {

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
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

  std::string uploadUrl;
  std::shared_ptr<AnalyticsUploader> uploader;
  std::vector<std::string> pending;  // lines not yet taken by the server, oldest first
  bool uploading = false;
  int64_t lastUploadMs = 0;
  uint64_t generation = 0;  // a Stop or Start in between makes an upload's answer stale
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
  s.lastUploadMs = NowMs();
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

void AnalyticsService::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsRecord record;
  record.kind = AnalyticsRecord::Kind::Event;
  record.name = name;
  record.parameters = std::move(parameters);
  Take(std::move(record));
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  AnalyticsRecord record;
  record.kind = AnalyticsRecord::Kind::UserProperty;
  record.name = name;
  record.value = value;
  Take(std::move(record));
}

void AnalyticsService::Take(AnalyticsRecord record) {
  State& s = GetState();
  record.time = UtcNow();
  const std::string line = record.ToJsonLine();
  s.records.push_back(std::move(record));
  Append(line);
  if (s.uploadUrl.empty() || !s.uploader) return;
  s.pending.push_back(line);
  if (s.pending.size() >= batchSize || NowMs() - s.lastUploadMs >= batchIntervalMs) SendBatch();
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

void AnalyticsService::SendBatch() {
  State& s = GetState();
  if (s.uploading || s.pending.empty()) return;
  s.uploading = true;
  std::vector<std::string> batch = std::move(s.pending);
  s.pending.clear();
  Send(s.generation, s.uploader, s.uploadUrl, std::move(batch));
}

Task<> AnalyticsService::Send(uint64_t generation, std::shared_ptr<AnalyticsUploader> uploader, std::string url,
                              std::vector<std::string> batch) {
  std::string body;
  for (const std::string& line : batch) body += line + '\n';
  const bool taken = co_await uploader->Upload(std::move(url), std::move(body));
  State& s = GetState();
  if (s.generation != generation) co_return;
  s.uploading = false;
  s.lastUploadMs = NowMs();
  if (!taken) {
    Log::Warning("Analytics: an upload of " + std::to_string(batch.size()) +
                 " records failed; they go with the next batch");
    s.pending.insert(s.pending.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    co_return;
  }
  if (s.pending.size() >= batchSize) SendBatch();
}

const std::vector<AnalyticsRecord>& AnalyticsService::Records() { return GetState().records; }

const std::filesystem::path& AnalyticsService::LogPath() { return GetState().logPath; }

size_t AnalyticsService::PendingUploads() { return GetState().pending.size(); }

}  // namespace ink
