/*
 * Maps consent statuses to their stored names and back through one table, so the two directions
 * cannot drift apart. A new status needs a row here.
 */
#include "platform/adsdk/AdmobConsentStatus.h"

#include <array>
#include <utility>

namespace ink {

namespace {
constexpr std::array<std::pair<AdmobConsentStatus, std::string_view>, 4> kNames{{
    {AdmobConsentStatus::Unknown, "unknown"},
    {AdmobConsentStatus::NotRequired, "notRequired"},
    {AdmobConsentStatus::Required, "required"},
    {AdmobConsentStatus::Obtained, "obtained"},
}};
}  // namespace

std::string_view AdmobConsentStatusName(AdmobConsentStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "unknown";
}

std::optional<AdmobConsentStatus> AdmobConsentStatusFromName(std::string_view name) {
  for (const auto& [s, n] : kNames)
    if (n == name) return s;
  // Empty rather than Unknown, so a caller can tell an unrecognised name from a stored "unknown".
  return std::nullopt;
}

}  // namespace ink
