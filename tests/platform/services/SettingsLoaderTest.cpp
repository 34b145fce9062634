/*
 * Checks how SettingsLoader builds one Settings from layers: the bundled file, then the user file
 * in the data directory, then a named settings file, and last the ads profile flag. Each test
 * writes small JSON files, points Sources at them, calls Load and inspects either the merged
 * settings or the exact error text. Errors start with the file or flag at fault, so many tests are
 * about which layer gets the blame. The fixture gives each test its own temporary directory, and
 * changes to its Sources stay in force for later loads in the same test.
 */
#include "platform/services/SettingsLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Must keep the form Load demands, 86 letters, digits or underscores, or the tests that expect a
// good load fail. The last two tests also search errors and log lines for this exact text.
constexpr const char* testSdkKey =
    "eyZpJ30v6O0KEh9dgIWo45zcr32SDEQqiyUH1NY0rfRQW5tRMsBbEAMG9BtEie9iAO2_rsyySgoLBSh3rsblwI";

// A complete bundled layer with values of its own, so these tests do not move when data/settings.json does.
std::string BaseText(bool withMrec = true) {
  // The comma before mrecId belongs to the optional piece, so the JSON stays valid with or without
  // that member. The six admob ids share one publisher number, which the mismatch test relies on.
  return std::string(R"({
  "ads": {
    "profile": "fill",
    "requestKeyword": "testshield_keyword",
    "admob": {
      "bannerId": "admapp-pub-1234567890123456/0000000001",
      "interId": "admapp-pub-1234567890123456/0000000002",
      "rewardId": "admapp-pub-1234567890123456/0000000003",
      "openAdsId": "admapp-pub-1234567890123456/0000000004",
      "nativeAdsId": "admapp-pub-1234567890123456/0000000005",
      "bannerCollapseId": "admapp-pub-1234567890123456/0000000006"
    },
    "applovin": {
      "sdkKey": ")") + testSdkKey + R"(",
      "bannerId": "aaaaaaaaaaaaaaa1",
      "interId": "aaaaaaaaaaaaaaa2",
      "rewardId": "aaaaaaaaaaaaaaa3")" + (withMrec ? R"(, "mrecId": "0123456789abcdef")" : "") + R"(
    }
  },
  "store": { "pageUrl": "https://store.test.example/inkshield" },
  "network": { "probeUrl": "http://probe.test.example/" }
})";
}

// Sets up a valid bundled layer and an empty data directory, so a plain Load succeeds and a test
// adds just the layer it is about.
class SettingsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ink_settings_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    dataDir_ = dir_ / "data-dir";
    fs::create_directory(dataDir_);
    sources_.bundledFile = Write("bundled.json", BaseText());
    sources_.dataDir = dataDir_;
  }

  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file. Writing to a name already used replaces the old content, which lets a test
    // reuse extra.json for every case.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Uses the loader's own file name, so Load finds this layer through dataDir without being told
  // its path.
  fs::path WriteUserFile(const std::string& text) {
    const fs::path path = dataDir_ / SettingsLoader::userFileName;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path dir_;
  fs::path dataDir_;
  SettingsLoader::Sources sources_;
};

// Needs no fixture because it reads the real data directory given at build time. With dataDir left
// unset and no other layer named, the values come from the shipped file and the built-in defaults.
TEST(SettingsBundled, ShippedFileLoadsWithItsDocumentedDefaults) {
  SettingsLoader::Sources sources;
  sources.bundledFile = fs::path(INK_DATA_DIR) / "settings.json";
  const auto result = SettingsLoader::Load(sources);
  ASSERT_TRUE(result.ok) << result.error;
  const Settings& s = result.settings;
  EXPECT_EQ(s.ads.profile, "fill");
  EXPECT_EQ(s.network.timeoutSeconds, 10.0);
  // The two addresses are checked by scheme alone, so a change of host in the shipped file does
  // not break this test.
  EXPECT_EQ(s.network.probeUrl.rfind("http://", 0), 0u);
  EXPECT_EQ(s.store.pageUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(s.remoteConfig.url, "");
  EXPECT_EQ(s.analytics.uploadUrl, "");
  EXPECT_EQ(s.app.platform, "Android");
  EXPECT_EQ(s.app.version, "1.0.0");
}

TEST_F(SettingsLoaderTest, EachLayerOverridesOnlyWhatItNames) {
  WriteUserFile(R"({"ads": {"profile": "slow"}, "network": {"timeoutSeconds": 2.5}})");
  sources_.settingsFile = Write("extra.json", R"({"ads": {"profile": "nofill"}, "store": {"pageUrl": "https://other.example/x"}})");

  auto result = SettingsLoader::Load(sources_);
  ASSERT_TRUE(result.ok) << result.error;
  // Three layers name the profile: fill, then slow, then nofill, and the last one wins. The
  // time-out of 2.5 comes from the user file because the named file has no network member.
  EXPECT_EQ(result.settings.ads.profile, "nofill");
  EXPECT_EQ(result.settings.network.timeoutSeconds, 2.5);
  EXPECT_EQ(result.settings.store.pageUrl, "https://other.example/x");
  EXPECT_EQ(result.settings.network.probeUrl, "http://probe.test.example/");
  // Merging goes member by member: both upper layers have an ads object, yet the admob and
  // applovin ids beneath it survive.
  EXPECT_EQ(result.settings.ads.admob.rewardId, "admapp-pub-1234567890123456/0000000003");
  EXPECT_EQ(result.settings.ads.applovin.mrecId, "0123456789abcdef");
  // Members no layer names keep their defaults.
  EXPECT_EQ(result.settings.app.platform, "Android");
  EXPECT_EQ(result.settings.remoteConfig.cacheLifetimeSeconds, 0);

  // The flag outranks every file, so offline replaces the nofill that the named file still holds.
  sources_.adsProfile = "offline";
  result = SettingsLoader::Load(sources_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.settings.ads.profile, "offline");
}

TEST_F(SettingsLoaderTest, AbsentUserFileIsSkippedButANamedFileMustExist) {
  // The fixture has written no user file at this point, and that alone is no error.
  ASSERT_TRUE(SettingsLoader::Load(sources_).ok);

  sources_.settingsFile = dir_ / "nowhere.json";
  const auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, (dir_ / "nowhere.json").string() + ": no such file");
}

TEST_F(SettingsLoaderTest, UnreadableSourcesAreReported) {
  // A directory under the user file's name exists but cannot be read as a file, so it is reported
  // instead of being skipped as an absent file is.
  fs::create_directory(dataDir_ / SettingsLoader::userFileName);
  auto result = SettingsLoader::Load(sources_);
  EXPECT_EQ(result.error, (dataDir_ / SettingsLoader::userFileName).string() + ": not a regular file");

  // The directory from the first half is still in place, so two sources are now bad. The error
  // names the bundled file, which shows that it is judged first.
  sources_.bundledFile = dir_ / "missing.json";
  result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, (dir_ / "missing.json").string() + ": no such file");
}

// One faulty layer and the complaint expected for it. The word FILE in the error stands for the
// path of the layer under test, which is known only at run time.
struct BadLayer {
  std::string text;
  std::string error;  // after "<file>: "
};

TEST_F(SettingsLoaderTest, InvalidMembersNameFileFieldAndProblem) {
  // One character short of 86. Adding '-' in the second case makes the length right but the
  // character wrong, so length and alphabet are tested apart.
  const std::string key85(85, 'k');
  // Each entry breaks one rule, often by the smallest step: 60001 against a limit of 60000, 0.999
  // against 1, or bannerID against bannerId. The largest unsigned 64-bit number,
  // 18446744073709551615, must be refused as out of range and not wrap round to a small or
  // negative value. A wrong type at the root has no member name to report, so the last error has
  // none.
  const std::vector<BadLayer> cases{
      {R"({"ads": {"applovin": {"sdkKey": ")" + key85 + R"("}}})",
       "ads.applovin.sdkKey: expected 86 letters, digits or underscores"},
      {R"({"ads": {"applovin": {"sdkKey": ")" + key85 + R"(-"}}})",
       "ads.applovin.sdkKey: expected 86 letters, digits or underscores"},
      {R"({"ads": {"admob": {"interId": "admapp-pub-1234567890123456-0000000002"}}})",
       "ads.admob.interId: expected admapp-pub-, 16 digits, '/' and 10 digits"},
      {R"({"ads": {"admob": {"interId": "admapp-pub-1234567890123456/000000002"}}})",
       "ads.admob.interId: expected admapp-pub-, 16 digits, '/' and 10 digits"},
      {R"({"ads": {"admob": {"interId": "admapp-pux-1234567890123456/0000000002"}}})",
       "ads.admob.interId: expected admapp-pub-, 16 digits, '/' and 10 digits"},
      {R"({"ads": {"applovin": {"bannerId": "AAAAAAAAAAAAAAA1"}}})",
       "ads.applovin.bannerId: expected 16 lower-case hexadecimal digits"},
      {R"({"ads": {"applovin": {"mrecId": "0123456789abcde"}}})",
       "ads.applovin.mrecId: expected 16 lower-case hexadecimal digits"},
      {R"({"ads": {"requestKeyword": "seventeen_letters"}})", "ads.requestKeyword: expected 18 characters"},
      {R"({"ads": {"profile": "full"}})", "ads.profile: expected one of fill, nofill, offline, slow, got 'full'"},
      {R"({"ads": {"minLatencyMs": -1}})", "ads.minLatencyMs: expected a whole number of milliseconds from 0 to 60000"},
      {R"({"ads": {"maxLatencyMs": 60001}})", "ads.maxLatencyMs: expected a whole number of milliseconds from 0 to 60000"},
      {R"({"ads": {"maxLatencyMs": 2.5}})", "ads.maxLatencyMs: expected a whole number of milliseconds from 0 to 60000"},
      {R"({"ads": {"minLatencyMs": 70, "maxLatencyMs": 60}})", "ads.maxLatencyMs: below ads.minLatencyMs (FILE)"},
      {R"({"network": {"timeoutSeconds": 0}})", "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {R"({"network": {"timeoutSeconds": -3}})", "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {R"({"network": {"timeoutSeconds": 0.999}})", "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {R"({"network": {"timeoutSeconds": 120.5}})", "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {R"({"network": {"timeoutSeconds": "10"}})", "network.timeoutSeconds: expected a number"},
      {R"({"network": {"timeoutSeconds": true}})", "network.timeoutSeconds: expected a number"},
      {R"({"network": {"probeUrl": "https://example.com/"}})", "network.probeUrl: expected a plain http:// address"},
      {R"({"network": {"probeUrl": "http://"}})", "network.probeUrl: expected a plain http:// address"},
      {R"({"store": {"pageUrl": "file:///etc/passwd"}})", "store.pageUrl: expected an http:// or https:// address"},
      {R"({"store": {"pageUrl": "https://a.example/x y"}})", "store.pageUrl: expected an http:// or https:// address"},
      {R"({"store": {"pageUrl": 5}})", "store.pageUrl: expected a string"},
      {R"({"remoteConfig": {"url": "ftp://a.example/c.json"}})",
       "remoteConfig.url: expected an http://, https:// or file:/// address, or empty for the bundled file"},
      {R"({"remoteConfig": {"cacheLifetimeSeconds": 1.5}})",
       "remoteConfig.cacheLifetimeSeconds: expected a whole number of seconds from 0 to 604800"},
      {R"({"remoteConfig": {"cacheLifetimeSeconds": -1}})",
       "remoteConfig.cacheLifetimeSeconds: expected a whole number of seconds from 0 to 604800"},
      {R"({"remoteConfig": {"cacheLifetimeSeconds": 604801}})",
       "remoteConfig.cacheLifetimeSeconds: expected a whole number of seconds from 0 to 604800"},
      {R"({"remoteConfig": {"cacheLifetimeSeconds": 18446744073709551615}})",
       "remoteConfig.cacheLifetimeSeconds: expected a whole number of seconds from 0 to 604800"},
      {R"({"analytics": {"uploadUrl": "udp://a.example"}})",
       "analytics.uploadUrl: expected an http:// or https:// address, or empty for none"},
      {R"({"app": {"version": "1.0"}})", "app.version: expected three dot-separated whole numbers"},
      {R"({"app": {"version": "1.0.x"}})", "app.version: expected three dot-separated whole numbers"},
      {R"({"app": {"platform": ""}})", "app.platform: expected a non-empty text"},
      {R"({"ads": {"admob": {"bannerID": "x"}}})", "ads.admob.bannerID: unknown member"},
      {R"({"colour": 1})", "colour: unknown member"},
      {R"({"ads": []})", "ads: expected an object"},
      {R"([])", "expected a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Just the named file changes from case to case; the bundled layer beneath stays valid, so the
    // fault can come only from this text.
    sources_.settingsFile = Write("extra.json", c.text);
    const auto result = SettingsLoader::Load(sources_);
    EXPECT_FALSE(result.ok);
    std::string error = c.error;
    // Affects just the entry with 70 and 60, where both limits stand in the same file and the
    // message names that file twice. The 4 is the length of the placeholder.
    if (const size_t file = error.find("FILE"); file != std::string::npos)
      error.replace(file, 4, sources_.settingsFile->string());
    // Compares the whole message, so extra text or a second complaint would fail the case too.
    EXPECT_EQ(result.error, sources_.settingsFile->string() + ": " + error);
  }
}

TEST_F(SettingsLoaderTest, AnAnswerTimeRangeIsJudgedAcrossLayersAndBlamesTheLaterOne) {
  WriteUserFile(R"({"ads": {"minLatencyMs": 100}})");
  // Each file is valid alone; the conflict of 50 below 100 appears when they are merged. The named
  // file is the later layer and takes the blame, while the user file is given in brackets as the
  // source of the lower limit.
  sources_.settingsFile = Write("extra.json", R"({"ads": {"maxLatencyMs": 50}})");
  auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, sources_.settingsFile->string() + ": ads.maxLatencyMs: below ads.minLatencyMs (" +
                              (dataDir_ / SettingsLoader::userFileName).string() + ")");

  // Equal limits are allowed: 100 and 100 describe a fixed answer time.
  sources_.settingsFile = Write("extra.json", R"({"ads": {"maxLatencyMs": 100}})");
  result = SettingsLoader::Load(sources_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.settings.ads.minLatencyMs, 100);
  EXPECT_EQ(result.settings.ads.maxLatencyMs, 100);
}

TEST_F(SettingsLoaderTest, ValuesAtTheEdgeOfTheirFormsAreAccepted) {
  // The accepted side of the limits that the invalid cases step over: 1 and 120 seconds, 0 and
  // 60000 milliseconds, 0 and 604800 seconds. A keyword's length is counted in characters, not
  // bytes. An empty object is a valid layer that changes nothing.
  const std::vector<std::string> cases{
      R"({"ads": {"requestKeyword": "inkshield_gamepláy"}})",  // 18 characters, 19 bytes
      R"({"network": {"timeoutSeconds": 1}})",
      R"({"network": {"timeoutSeconds": 120}})",
      R"({"ads": {"minLatencyMs": 0, "maxLatencyMs": 0}})",
      R"({"ads": {"minLatencyMs": 60000, "maxLatencyMs": 60000}})",
      R"({"remoteConfig": {"url": "file:///srv/remote.json", "cacheLifetimeSeconds": 0}})",
      R"({"remoteConfig": {"cacheLifetimeSeconds": 604800}})",
      R"({"remoteConfig": {"url": "https://config.example/c.json"}, "analytics": {"uploadUrl": "http://127.0.0.1:9/"}})",
      R"({"app": {"version": "10.20.300"}})",
      R"({})",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    sources_.settingsFile = Write("extra.json", text);
    const auto result = SettingsLoader::Load(sources_);
    EXPECT_TRUE(result.ok) << result.error;
  }
}

TEST_F(SettingsLoaderTest, BadAdsFlagIsNamed) {
  sources_.adsProfile = "loud";
  const auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  // A value from the flag has no file to blame, so the message starts with the flag's name instead
  // of a path.
  EXPECT_EQ(result.error, "--ads: expected one of fill, nofill, offline, slow, got 'loud'");
}

TEST_F(SettingsLoaderTest, MemberNoLayerNamesIsMissingFromTheBundledFile) {
  // Overwrites the bundled file that SetUp made, this time without mrecId.
  sources_.bundledFile = Write("bundled.json", BaseText(false));
  auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  // No layer contains the member, so there is no place to point at; the bundled file is blamed as
  // the one that should be complete.
  EXPECT_EQ(result.error, sources_.bundledFile.string() + ": ads.applovin.mrecId: missing");

  // A later layer may supply it.
  WriteUserFile(R"({"ads": {"applovin": {"mrecId": "fedcba9876543210"}}})");
  // Completeness is judged after merging, so a user file can fill a gap in the bundled one.
  result = SettingsLoader::Load(sources_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.settings.ads.applovin.mrecId, "fedcba9876543210");
}

TEST_F(SettingsLoaderTest, PublisherMismatchBlamesTheLayerThatIntroducedIt) {
  // The base path is kept because the messages name both files: the one with the differing id and
  // the one it was compared with.
  const std::string base = sources_.bundledFile.string();
  sources_.settingsFile = Write("extra.json", R"({"ads": {"admob": {"bannerId": "admapp-pub-9999999999999999/0000000001"}}})");
  auto result = SettingsLoader::Load(sources_);
  // The changed bannerId disagrees with ids that still agree among themselves, so the named file
  // is at fault although bannerId is compared with interId from the bundled file.
  EXPECT_EQ(result.error, sources_.settingsFile->string() +
                              ": ads.admob.bannerId: publisher number differs from ads.admob.interId (" + base + ")");

  // Replacing the file also removes the earlier bannerId override. The banner id is the bundled
  // one again and now serves as the reference for openAdsId.
  sources_.settingsFile = Write("extra.json", R"({"ads": {"admob": {"openAdsId": "admapp-pub-9999999999999999/0000000004"}}})");
  result = SettingsLoader::Load(sources_);
  EXPECT_EQ(result.error, sources_.settingsFile->string() +
                              ": ads.admob.openAdsId: publisher number differs from ads.admob.bannerId (" + base + ")");
}

TEST_F(SettingsLoaderTest, MalformedJsonGivesLineAndColumnWithoutQuotingTheFile) {
  // A raw line break inside the key's string is a lexer error whose excerpt would otherwise echo the key.
  const std::string text = "{\n  \"ads\": {\"applovin\": {\"sdkKey\": \"" + std::string(testSdkKey) + "\n\"}}}";
  sources_.settingsFile = Write("extra.json", text);
  const auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  // Only the start is fixed here, since the exact position depends on the length of the key line.
  EXPECT_EQ(result.error.rfind(sources_.settingsFile->string() + ": parse error at line ", 0), 0u)
      << result.error;
  EXPECT_EQ(result.error.find(testSdkKey), std::string::npos) << result.error;

  sources_.settingsFile = Write("extra.json", "{\"ads\": {\n}");
  EXPECT_NE(SettingsLoader::Load(sources_).error.find("line 2, column 2"), std::string::npos);
}

TEST_F(SettingsLoaderTest, SdkKeyNeverReachesTheLog) {
  // Created before the first Load, so that the lines of both the good and the failing load are
  // captured.
  LogCapture capture;
  ASSERT_TRUE(SettingsLoader::Load(sources_).ok);
  // The added '!' makes the key invalid while leaving the full key inside the bad value. A message
  // that quoted the value would therefore be caught by the searches below.
  sources_.settingsFile = Write("extra.json", R"({"ads": {"applovin": {"sdkKey": ")" + std::string(testSdkKey) + R"(!"}}})");
  const auto result = SettingsLoader::Load(sources_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.find(testSdkKey), std::string::npos);
  ASSERT_FALSE(capture.Entries().empty());  // the load is logged, so the check below looks at real lines
  EXPECT_FALSE(capture.ContainsSubstring(testSdkKey));
}

}  // namespace
}  // namespace ink
