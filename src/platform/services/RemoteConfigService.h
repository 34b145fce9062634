#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"
#include "platform/services/Settings.h"

namespace ink {

// The remote configuration service: a set of named text values that a server publishes, fetched on request and
// made visible to the game only when activated, so a fetch never changes values under a running reader.
//
// The source is the configured address (http, https or file), or the bundled data/remote_config.json when none
// is configured; both go through the same HTTP client. A source answers one JSON object whose members are the
// keys; a text member is the value as it is, any other member stands for its JSON text. Anything else (no
// answer, a status outside 200 to 299, a body that is not a JSON object or nests deeper than JsonInput allows)
// is a failed fetch that changes nothing but the last fetch status.
//
// Called statically like any engine service; main thread only. Completions resume on the main thread.
class RemoteConfigService {
 public:
  using Clock = std::chrono::system_clock;

  enum class FetchStatus {
    Pending,  // no fetch has finished yet
    Success,
    Failure,
  };

  // Replaces the source and the default cache lifetime. Values already fetched or active stay; a fetch still on
  // its way was asked of the old source and is dropped when it arrives.
  static void Configure(Settings::RemoteConfig config);
  // The address a fetch asks: the configured one, or the bundled file's file:// address.
  static std::string SourceAddress();

  // Fetches from the source unless the last successful fetch is younger than `cacheLifetime`, in which case the
  // values held are served again. Answers true once the fetch has finished (its outcome is LastFetchStatus),
  // false when it was dropped before it could finish (the service was configured anew or reset meanwhile).
  static Task<bool> FetchAsync(std::chrono::seconds cacheLifetime);
  // With the configured default cache lifetime.
  static Task<bool> FetchAsync();

  static FetchStatus LastFetchStatus();
  // When the values held were fetched; the clock's epoch before any successful fetch.
  static Clock::time_point LastFetchTime();

  // Takes `body` as the answer of a fetch that has just finished, with the same parse, values and status as an
  // answer of the source; for tools and tests that have no source to ask. Answers whether it held values.
  static bool TakeAnswer(std::string_view body);

  // Makes the fetched values the active ones. Answers true when there were fetched values not yet active.
  static Task<bool> ActivateAsync();

  // An active value as text; empty when the key is not there.
  static std::string GetString(std::string_view key);
  // An active value as a boolean: "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off", "0" in
  // any case, and an empty or missing value as false. Empty for any other text.
  static std::optional<bool> GetBool(std::string_view key);

  static std::string_view StatusName(FetchStatus status);
  // "YYYY-MM-DD HH:MM:SS UTC".
  static std::string FormatTime(Clock::time_point time);

  // Back to a fresh service: the default configuration, nothing fetched, nothing active (tests).
  static void Reset();

 private:
  using Values = std::map<std::string, std::string, std::less<>>;

  struct State {
    Settings::RemoteConfig config;
    uint64_t generation = 0;        // bumped by Configure and Reset, so late answers of an old source are dropped
    std::optional<Values> fetched;  // fetched and not yet activated
    Values active;
    FetchStatus lastStatus = FetchStatus::Pending;
    std::optional<Clock::time_point> lastSuccess;
  };

  static State& GetState();
  // A fetch that finished without values: one warning line, and only the last fetch status changes.
  static void FailFetch(const std::string& problem);
  // The values of a source's answer, or empty with the reason in `problem`.
  static std::optional<Values> ParseBody(std::string_view body, std::string& problem);
};

}  // namespace ink
