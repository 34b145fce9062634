#include "platform/http/FileAddressReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ink {
namespace {

// curl decoded these addresses before the game read files itself; the bundled configuration's address is
// percent-escaped, so a data folder with a space in its path depends on the decoding.
TEST(FileAddressReader, PathOfDecodesEscapesAndRefusesWhatCurlRefused) {
  struct Case {
    const char* url;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///data/remote_config.json", "/data/remote_config.json"},
      {"FILE:///a%20b/c%2Ejson", "/a b/c.json"},
      {"file://localhost/x", "/x"},
      {"file://127.0.0.1/x", "/x"},
      {"file:///x?cache=0#top", "/x"},
      {"file://elsewhere/x", std::nullopt},
      {"file://relative", std::nullopt},
      {"file:///bad%zzescape", std::nullopt},
      {"file:///cut%2", std::nullopt},
      {"file:///nul%00byte", std::nullopt},
      {"http://127.0.0.1/x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FileAddressReader::PathOf(c.url), c.path) << c.url;
}

}  // namespace
}  // namespace ink
