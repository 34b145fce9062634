#include "platform/adsdk/AdProfile.h"

namespace ink {

std::optional<AdProfile> AdProfile::Named(std::string_view name) {
  AdProfile p;
  p.name = std::string(name);
  if (name == "fill") {
    // A good connection: every request fills within a second, and consent was given on an earlier run.
    p.consentStatus = AdmobConsentStatus::Obtained;
    return p;
  }
  if (name == "nofill") {
    // Online, but the networks have no ad for this player: a server with nothing to send answers at once, so
    // the answers come as fast as a round trip.
    p.fillRate = 0.0f;
    p.minLatencyMs = 20;
    p.maxLatencyMs = 60;
    return p;
  }
  if (name == "offline") {
    // No connection: failures come quickly, and the consent update cannot reach its server either.
    p.online = false;
    p.fillRate = 0.0f;
    p.minLatencyMs = 50;
    p.maxLatencyMs = 150;
    p.consentStatus = AdmobConsentStatus::Required;
    return p;
  }
  if (name == "slow") {
    // A poor connection: answers take seconds (the first app-open ad may miss the start-up window), some
    // requests go unfilled, some ads cannot open, and some rewarded views go unrewarded.
    p.fillRate = 0.8f;
    p.minLatencyMs = 2500;
    p.maxLatencyMs = 7000;
    p.failToOpenRate = 0.2f;
    p.rewardRate = 0.8f;
    p.consentStatus = AdmobConsentStatus::Obtained;
    return p;
  }
  return std::nullopt;
}

}  // namespace ink
