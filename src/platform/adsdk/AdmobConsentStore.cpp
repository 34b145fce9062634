/*
 * Reads and writes the consent record as JSON, treating every problem as a result rather than an
 * exception. Load gives a record only if the status is a known name; Save reports whether the file
 * was replaced. An empty path turns both into no-ops.
 */
#include "platform/adsdk/AdmobConsentStore.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/json/JsonInput.h"

namespace ink {

AdmobConsentStore::AdmobConsentStore(std::filesystem::path dataDir) {
  if (!dataDir.empty()) path_ = dataDir / kFileName;
}

std::optional<AdmobConsentStore::Record> AdmobConsentStore::Load() const {
  if (path_.empty()) return std::nullopt;
  std::error_code ec;
  // A missing file is normal on a first run, so it gives no warning, unlike a damaged one.
  if (!std::filesystem::exists(path_, ec)) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The depth is checked before parsing. A text that fails becomes a null value, which is not an
  // object and so ends in the same warning as malformed JSON.
  const nlohmann::json json =
      JsonInput::CheckDepth(text).empty() ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(nullptr);
  if (json.is_discarded() || !json.is_object() || !json.contains("status") || !json["status"].is_string()) {
    Log::Warning("Admob SDK: " + path_.string() + ": not a consent record; consent will be asked again");
    return std::nullopt;
  }
  const std::optional<AdmobConsentStatus> status = AdmobConsentStatusFromName(json["status"].get<std::string>());
  if (!status) {
    Log::Warning("Admob SDK: " + path_.string() + ": status: unknown value; consent will be asked again");
    return std::nullopt;
  }
  Record record;
  record.status = *status;
  // A missing or mistyped flag does not spoil the record; it stays false, the non-personalised
  // choice.
  if (json.contains("personalisedAds") && json["personalisedAds"].is_boolean())
    record.personalisedAds = json["personalisedAds"].get<bool>();
  return record;
}

bool AdmobConsentStore::Save(const Record& record) const {
  // Having nowhere to save is not a failure.
  if (path_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  const nlohmann::json json = {{"status", std::string(AdmobConsentStatusName(record.status))},
                               {"personalisedAds", record.personalisedAds}};
  std::filesystem::path temp = path_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << json.dump(2) << '\n';
    // Flushed before the check, so that an error in writing buffered data is seen before the old
    // file is replaced.
    out.flush();
    if (!out) {
      Log::Warning("Admob SDK: cannot write " + temp.string() + "; the consent answer is kept for this run only");
      return false;
    }
  }
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    Log::Warning("Admob SDK: cannot replace " + path_.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace ink
