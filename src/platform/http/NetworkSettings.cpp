/*
 * Keeps one process-wide copy of the network settings in a function-local static that is
 * constructed on first use.
 */
#include "platform/http/NetworkSettings.h"

#include <utility>

namespace ink {

void NetworkSettings::Set(Settings::Network network) { Storage() = std::move(network); }

const Settings::Network& NetworkSettings::Get() { return Storage(); }

Settings::Network& NetworkSettings::Storage() {
  static Settings::Network network;
  return network;
}

}  // namespace ink
