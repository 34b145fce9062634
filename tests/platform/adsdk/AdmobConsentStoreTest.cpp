/*
 * Checks that the stored consent record is read back when well formed and treated as absent when
 * its JSON nests too deeply.
 */
#include "platform/adsdk/AdmobConsentStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ink::test {
namespace {

namespace fs = std::filesystem;

TEST(AdmobConsentStore, ARecordNestedPastTheLimitIsNoRecord) {
  const fs::path dir = fs::temp_directory_path() / ("inkshield-consent-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const AdmobConsentStore store(dir);
  auto write = [&](const std::string& text) { std::ofstream(dir / AdmobConsentStore::kFileName) << text; };

  // Left without its closing brace so that either ending can be added.
  const std::string record = R"({"status": "obtained", "personalisedAds": true)";
  write(record + "}");
  EXPECT_TRUE(store.Load().has_value());
  // A hundred nested arrays are still valid JSON, so the depth alone makes this record fail.
  write(record + R"(, "x": )" + std::string(100, '[') + std::string(100, ']') + "}");
  EXPECT_FALSE(store.Load().has_value());

  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace ink::test
