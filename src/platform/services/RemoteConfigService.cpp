/*
 * Fetches a JSON object of settings over HTTP, holds it aside as text values, and swaps it in for
 * the readers on activation. An answer travels from FetchAsync through TakeAnswer and ParseBody
 * into the `fetched` slot of one static State; ActivateAsync moves it to `active`, which is the
 * only map GetString and GetBool read. A generation number in that State ties each fetch to the
 * configuration it started under.
 */
#include "platform/services/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonInput.h"

namespace ink {

namespace {

constexpr std::string_view kBundledFile = "remote_config.json";

// A file:// address for an absolute path; curl decodes it again, so spaces and the like survive.
std::string FileAddress(const std::filesystem::path& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : path.generic_string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += hex[c >> 4];
      address += hex[c & 0xF];
    }
  }
  return address;
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

RemoteConfigService::State& RemoteConfigService::GetState() {
  static State state;
  return state;
}

void RemoteConfigService::Configure(Settings::RemoteConfig config) {
  State& s = GetState();
  s.config = std::move(config);
  ++s.generation;
}

void RemoteConfigService::Reset() {
  State& s = GetState();
  // The generation is carried over and raised instead of starting again at 0. Otherwise a fetch
  // begun at generation 1 could survive a Reset followed by one Configure, which would bring the
  // number back to 1.
  const uint64_t generation = s.generation + 1;
  s = State{};
  s.generation = generation;
}

std::string RemoteConfigService::SourceAddress() {
  const std::string& url = GetState().config.url;
  if (!url.empty()) return url;
  return FileAddress(std::filesystem::absolute(std::filesystem::path(INK_DATA_DIR) / kBundledFile));
}

Task<bool> RemoteConfigService::FetchAsync() {
  return FetchAsync(std::chrono::seconds(GetState().config.cacheLifetimeSeconds));
}

Task<bool> RemoteConfigService::FetchAsync(std::chrono::seconds cacheLifetime) {
  // Remembered before the wait, to be compared once the answer is there.
  const uint64_t generation = GetState().generation;
  {
    State& s = GetState();
    // A lifetime of zero or less skips the cache and always asks the source. With 600 seconds, a
    // success 200 seconds ago is served again, and the status turns to Success even if a later
    // fetch had failed.
    if (cacheLifetime.count() > 0 && s.lastSuccess && Clock::now() - *s.lastSuccess < cacheLifetime) {
      s.lastStatus = FetchStatus::Success;
      co_return true;
    }
  }
  HttpClient client;
  const HttpResponse response = co_await client.Get(SourceAddress());
  State& s = GetState();
  // This must come before any write to the state, so that a dropped answer leaves the status and
  // values of the new configuration alone.
  if (s.generation != generation) co_return false;

  if (response.failure != HttpResponse::Failure::None) FailFetch("no answer: " + response.message);
  else if (!response.IsSuccess()) FailFetch("the source answered status " + std::to_string(response.status));
  else TakeAnswer(response.body);
  co_return true;
}

bool RemoteConfigService::TakeAnswer(std::string_view body) {
  std::string problem;
  std::optional<Values> values = ParseBody(body, problem);
  if (!values) {
    FailFetch(problem);
    return false;
  }
  // The state is touched only after the whole body has parsed, so a bad answer leaves earlier
  // fetched values ready to activate.
  State& s = GetState();
  s.fetched = std::move(values);
  s.lastStatus = FetchStatus::Success;
  s.lastSuccess = Clock::now();
  return true;
}

void RemoteConfigService::FailFetch(const std::string& problem) {
  Log::Warning("RemoteConfigService: the fetch failed: " + problem);
  GetState().lastStatus = FetchStatus::Failure;
}

std::optional<RemoteConfigService::Values> RemoteConfigService::ParseBody(std::string_view body, std::string& problem) {
  // Every value that is not text is printed back to its JSON text below, which recurses.
  if (std::string tooDeep = JsonInput::CheckDepth(body); !tooDeep.empty()) {
    problem = "the answer is " + tooDeep;
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before any other use.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    problem = "the answer is not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    problem = "the answer is not a JSON object of keys and values";
    return std::nullopt;
  }
  Values values;
  // {"a": "x", "b": 3, "c": true} gives the texts x, 3 and true; text members lose their quotes
  // because dump is not used for them.
  for (const auto& [key, item] : json.items())
    values[key] = item.is_string() ? item.get<std::string>() : item.dump();
  return values;
}

RemoteConfigService::FetchStatus RemoteConfigService::LastFetchStatus() { return GetState().lastStatus; }

RemoteConfigService::Clock::time_point RemoteConfigService::LastFetchTime() {
  return GetState().lastSuccess.value_or(Clock::time_point{});
}

Task<bool> RemoteConfigService::ActivateAsync() {
  State& s = GetState();
  if (!s.fetched) co_return false;
  s.active = std::move(*s.fetched);
  // Moving out of the optional leaves it engaged. Without this reset a second activation would
  // answer true and replace the active values with the moved-from map.
  s.fetched.reset();
  co_return true;
}

std::string RemoteConfigService::GetString(std::string_view key) {
  const Values& active = GetState().active;
  const auto it = active.find(key);
  return it == active.end() ? std::string() : it->second;
}

std::optional<bool> RemoteConfigService::GetBool(std::string_view key) {
  const std::string text = GetString(key);
  // GetString answers the same empty text for a missing key and an empty value, so both end here
  // as false.
  if (text.empty()) return false;
  for (std::string_view yes : {"true", "t", "yes", "y", "on", "1"})
    if (EqualsNoCase(text, yes)) return true;
  for (std::string_view no : {"false", "f", "no", "n", "off", "0"})
    if (EqualsNoCase(text, no)) return false;
  return std::nullopt;
}

std::string_view RemoteConfigService::StatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Pending: return "Pending";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
  }
  return "Unknown";
}

std::string RemoteConfigService::FormatTime(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[48];
  // A four-digit year needs 23 characters and the terminator; strftime answers 0 when the text
  // does not fit, and the buffer must not be read then.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0) return "?";
  return text;
}

}  // namespace ink
