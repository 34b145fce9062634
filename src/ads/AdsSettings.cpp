/*
 * Keeps one process-wide copy of the ad settings, default-built on first use, so Get works before
 * Set.
 */
#include "ads/AdsSettings.h"

#include <utility>

namespace ink {

void AdsSettings::Set(Settings::Ads ads) { Storage() = std::move(ads); }

const Settings::Ads& AdsSettings::Get() { return Storage(); }

Settings::Ads& AdsSettings::Storage() {
  static Settings::Ads ads;
  return ads;
}

}  // namespace ink
