#pragma once

#include <filesystem>
#include <optional>

#include "platform/adsdk/AdmobConsentStatus.h"

namespace ink {

// The "Admob" SDK's own record of the player's consent, a small JSON file in the data directory beside (never
// inside) the game's store: {"status": "obtained", "personalisedAds": true}. Without a data directory (the tools)
// nothing is kept. A file that cannot be read is reported and counts as no record.
class AdmobConsentStore {
 public:
  static constexpr const char* kFileName = "adsdk_consent.json";

  struct Record {
    AdmobConsentStatus status = AdmobConsentStatus::Unknown;
    bool personalisedAds = false;  // the player's answer, when the status is obtained
  };

  explicit AdmobConsentStore(std::filesystem::path dataDir);

  std::optional<Record> Load() const;
  // Written whole to a temporary file and renamed over the old one, so a crash leaves one or the other.
  bool Save(const Record& record) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;  // empty: nothing kept
};

}  // namespace ink
