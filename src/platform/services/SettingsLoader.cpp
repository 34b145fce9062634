/*
 * Builds the Settings by applying JSON files and an optional command-line profile one over
 * another, a later layer overwriting single members of an earlier one. Schema describes the
 * allowed members as a tree of Apply closures that check a value, write it into the shared
 * Settings and record in `origins` which layer set it. Once all layers are in, checks across
 * members run on the merged result and use those origins to name the file at fault. The first
 * problem ends the load, and its text is returned in place of any settings.
 */
#include "platform/services/SettingsLoader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/JsonInput.h"
#include "platform/json/JsonReader.h"

namespace ink {

namespace {

using Json = JsonReader::Json;

// Which layer last set a member; the cross-member checks blame the file a player actually edited.
struct Origin {
  // Only the order of these numbers counts: a higher one was applied later.
  size_t layer = 0;
  // The name shown in messages: a file path, or "--ads" for the command-line profile.
  std::string file;
};

// What the Apply closures of one layer write to. The settings and origins are shared by all
// layers, while `origin` belongs to this one. The closures hold the context by reference, so it
// must outlive them.
struct LayerContext {
  Settings& settings;
  std::map<std::string, Origin>& origins;
  Origin origin;
};

// Applies one member's value, or keeps its problem in the reader and answers false.
using Apply = std::function<bool(JsonReader&, const Json&, const std::string&)>;
using Check = std::string (*)(std::string_view);

struct Member {
  std::string_view name;
  Apply apply;
};

// A unit id is this prefix (11 characters), 16 digits, a slash and 10 digits: the slash sits at
// index 27 and the whole is 38 long.
constexpr std::string_view admobPrefix = "admapp-pub-";
constexpr size_t admobPublisherDigits = 16;
constexpr size_t admobUnitDigits = 10;

// Members with no default in code: some layer has to name them, normally the bundled file.
constexpr std::array<std::string_view, 14> requiredPaths{
    "ads.requestKeyword",        "ads.admob.bannerId",    "ads.admob.interId",
    "ads.admob.rewardId",        "ads.admob.openAdsId",   "ads.admob.nativeAdsId",
    "ads.admob.bannerCollapseId", "ads.applovin.sdkKey",  "ads.applovin.bannerId",
    "ads.applovin.interId",      "ads.applovin.rewardId", "ads.applovin.mrecId",
    "store.pageUrl",             "network.probeUrl"};

// CheckSharedPublisher pairs these paths with its list of ids by index, so both must keep the same
// order. Each path must also be in requiredPaths, which is what guarantees that its origin can be
// looked up there.
constexpr std::array<std::string_view, 6> admobPaths{
    "ads.admob.bannerId",  "ads.admob.interId",    "ads.admob.rewardId",
    "ads.admob.openAdsId", "ads.admob.nativeAdsId", "ads.admob.bannerCollapseId"};

// True for empty text, so callers check the length or emptiness themselves. The unsigned char
// matters because isdigit is undefined for negative values.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string CheckAdmobUnitId(std::string_view v) {
  const size_t slash = admobPrefix.size() + admobPublisherDigits;
  // The length is tested first; the later terms index and cut the text at fixed places and rely on
  // it.
  const bool ok = v.size() == slash + 1 + admobUnitDigits && v.substr(0, admobPrefix.size()) == admobPrefix &&
                  AllDigits(v.substr(admobPrefix.size(), admobPublisherDigits)) && v[slash] == '/' &&
                  AllDigits(v.substr(slash + 1));
  return ok ? "" : "expected admapp-pub-, 16 digits, '/' and 10 digits";
}

std::string CheckApplovinUnitId(std::string_view v) {
  const bool ok = v.size() == 16 && std::all_of(v.begin(), v.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                  });
  return ok ? "" : "expected 16 lower-case hexadecimal digits";
}

std::string CheckSdkKey(std::string_view v) {
  const bool ok = v.size() == 86 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
                    return std::isalnum(c) != 0 || c == '_';
                  });
  return ok ? "" : "expected 86 letters, digits or underscores";
}

std::string CheckRequestKeyword(std::string_view v) {
  // Characters, not bytes: the parser has already refused text that is not UTF-8.
  const auto characters =
      std::count_if(v.begin(), v.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped by the mask, so each character
  // counts once, at its first byte. Seventeen ASCII letters and one two-byte letter are 19 bytes
  // but 18 characters, and pass.
  return characters == 18 ? "" : "expected 18 characters";
}

// An address is handed to the HTTP client or to the system's opener, so it must be one token with a real target.
bool IsAddress(std::string_view v, std::string_view scheme) {
  if (v.substr(0, scheme.size()) != scheme) return false;
  const std::string_view rest = v.substr(scheme.size());
  if (rest.empty()) return false;
  const bool oneToken = std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
  if (!oneToken) return false;
  // A web address starts with its host; a file address with an absolute path.
  return scheme == "file://" ? rest.front() == '/' : rest.front() != '/';
}

std::string CheckWebAddress(std::string_view v) {
  return IsAddress(v, "https://") || IsAddress(v, "http://") ? "" : "expected an http:// or https:// address";
}

std::string CheckProbeAddress(std::string_view v) {
  return IsAddress(v, "http://") ? "" : "expected a plain http:// address";
}

std::string CheckRemoteConfigAddress(std::string_view v) {
  const bool ok = v.empty() || IsAddress(v, "https://") || IsAddress(v, "http://") || IsAddress(v, "file://");
  return ok ? "" : "expected an http://, https:// or file:/// address, or empty for the bundled file";
}

// An empty answer from CheckWebAddress means no problem, hence the second empty() here.
std::string CheckUploadAddress(std::string_view v) {
  return v.empty() || CheckWebAddress(v).empty() ? "" : "expected an http:// or https:// address, or empty for none";
}

// Shared by the file member and the --ads option, so both accept the same names. The list in the
// message is built from adProfileNames and follows it when a profile is added.
std::string CheckProfile(std::string_view v) {
  const auto& names = Settings::adProfileNames;
  if (std::find(names.begin(), names.end(), v) != names.end()) return "";
  std::string problem = "expected one of ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) problem += ", ";
    problem += names[i];
  }
  return problem + ", got '" + std::string(v) + "'";
}

std::string CheckNonEmpty(std::string_view v) { return v.empty() ? "expected a non-empty text" : ""; }

// Walks from dot to dot. For "1.10.0" the parts start at 0, 2 and 5, and the third finds no
// further dot, which ends the loop with a count of 3. "1.2" fails on the count, while "1..2" and
// "1.2.3." fail on an empty part.
std::string CheckVersion(std::string_view v) {
  size_t parts = 0;
  size_t start = 0;
  while (true) {
    const size_t dot = v.find('.', start);
    const std::string_view part = v.substr(start, dot == std::string_view::npos ? v.npos : dot - start);
    if (part.empty() || !AllDigits(part)) return "expected three dot-separated whole numbers";
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 3 ? "" : "expected three dot-separated whole numbers";
}

// Members are applied in file order, each as soon as it is found to be known: the first problem in the file is the
// one told, whether a misspelt name or a bad value.
Apply Object(std::vector<Member> members) {
  // The closure owns its member list, so nested objects can be built as temporaries inside Schema.
  // The path is empty only for the root.
  return [members = std::move(members)](JsonReader& reader, const Json& value, const std::string& path) {
    if (!value.is_object()) return reader.Fail(path, path.empty() ? "expected a JSON object" : "expected an object");
    for (const auto& [key, item] : value.items()) {
      // This path is also the key under which a leaf records its origin, so its dotted form has to
      // match the spellings in requiredPaths and admobPaths.
      const std::string childPath = JsonReader::Member(path, key);
      const auto member =
          std::find_if(members.begin(), members.end(), [&key = key](const Member& m) { return m.name == key; });
      if (member == members.end()) return reader.Fail(childPath, "unknown member");
      // Members applied before a failure stay written in the shared Settings. That does no harm
      // because LoadLayers gives up the whole load on the first error and returns none of them.
      if (!member->apply(reader, item, childPath)) return false;
    }
    return true;
  };
}

// A text member. The value goes to a local first and reaches the target only after the check
// passes, so a refused text does not replace what an earlier layer set. The target and the context
// are held by reference and must outlive the closure.
Apply Text(std::string& target, Check check, LayerContext& context) {
  return [&target, check, &context](JsonReader& reader, const Json& value, const std::string& path) {
    std::string text;
    if (!reader.ReadString(value, path, text)) return false;
    if (std::string problem = check(text); !problem.empty()) return reader.Fail(path, problem);
    target = std::move(text);
    // Overwrites the origin of an earlier layer, so the last one to set the member is the one
    // remembered.
    context.origins[path] = context.origin;
    return true;
  };
}


Apply Seconds(double& target, double min, double max, LayerContext& context) {
  return [&target, min, max, &context](JsonReader& reader, const Json& value, const std::string& path) {
    if (!value.is_number()) return reader.Fail(path, "expected a number");
    const double seconds = value.get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well. Both bounds are allowed values.
    if (!(seconds >= min && seconds <= max))
      return reader.Fail(path, "expected a number of seconds from " + JsonInput::NumberText(min) + " to " +
                                   JsonInput::NumberText(max));
    target = seconds;
    context.origins[path] = context.origin;
    return true;
  };
}

// A whole number from 0 to `max` of `unit`, into a member that has a default or into one left unset without it.
template <typename Target>
Apply Whole(Target& target, int64_t max, const char* unit, LayerContext& context) {
  return [&target, max, unit, &context](JsonReader& reader, const Json& value, const std::string& path) {
    const std::optional<int64_t> number = JsonReader::WholeWithin(value, 0, max);
    if (!number)
      return reader.Fail(path, std::string("expected a whole number of ") + unit + " from 0 to " + std::to_string(max));
    // Works for a plain int64_t and for an optional one, which becomes set here; an optional left
    // unset therefore means that no layer named the member.
    target = *number;
    context.origins[path] = context.origin;
    return true;
  };
}

// Ties every JSON name to its target and its check. The tree is built anew for each file because
// its leaves point at that file's context. A new member without a default in code also needs its
// path in requiredPaths, or its absence would go unnoticed.
Apply Schema(LayerContext& c) {
  Settings& s = c.settings;
  auto& admob = s.ads.admob;
  auto& applovin = s.ads.applovin;
  return Object({
      {"ads", Object({
                  {"profile", Text(s.ads.profile, CheckProfile, c)},
                  {"requestKeyword", Text(s.ads.requestKeyword, CheckRequestKeyword, c)},
                  {"minLatencyMs", Whole(s.ads.minLatencyMs, SettingsLoader::maxAdLatencyMs, "milliseconds", c)},
                  {"maxLatencyMs", Whole(s.ads.maxLatencyMs, SettingsLoader::maxAdLatencyMs, "milliseconds", c)},
                  {"admob", Object({
                                {"bannerId", Text(admob.bannerId, CheckAdmobUnitId, c)},
                                {"interId", Text(admob.interId, CheckAdmobUnitId, c)},
                                {"rewardId", Text(admob.rewardId, CheckAdmobUnitId, c)},
                                {"openAdsId", Text(admob.openAdsId, CheckAdmobUnitId, c)},
                                {"nativeAdsId", Text(admob.nativeAdsId, CheckAdmobUnitId, c)},
                                {"bannerCollapseId", Text(admob.bannerCollapseId, CheckAdmobUnitId, c)},
                            })},
                  {"applovin", Object({
                                   {"sdkKey", Text(applovin.sdkKey, CheckSdkKey, c)},
                                   {"bannerId", Text(applovin.bannerId, CheckApplovinUnitId, c)},
                                   {"interId", Text(applovin.interId, CheckApplovinUnitId, c)},
                                   {"rewardId", Text(applovin.rewardId, CheckApplovinUnitId, c)},
                                   {"mrecId", Text(applovin.mrecId, CheckApplovinUnitId, c)},
                               })},
              })},
      {"store", Object({{"pageUrl", Text(s.store.pageUrl, CheckWebAddress, c)}})},
      {"network", Object({
                      {"probeUrl", Text(s.network.probeUrl, CheckProbeAddress, c)},
                      {"timeoutSeconds", Seconds(s.network.timeoutSeconds, SettingsLoader::minTimeoutSeconds,
                                                 SettingsLoader::maxTimeoutSeconds, c)},
                  })},
      {"remoteConfig", Object({
                           {"url", Text(s.remoteConfig.url, CheckRemoteConfigAddress, c)},
                           {"cacheLifetimeSeconds", Whole(s.remoteConfig.cacheLifetimeSeconds,
                                                          SettingsLoader::maxCacheLifetimeSeconds, "seconds", c)},
                       })},
      {"analytics", Object({{"uploadUrl", Text(s.analytics.uploadUrl, CheckUploadAddress, c)}})},
      {"app", Object({
                  {"platform", Text(s.app.platform, CheckNonEmpty, c)},
                  {"version", Text(s.app.version, CheckVersion, c)},
              })},
  });
}

// A syntax error leaves out the parser's "last read" excerpt: it can quote the file's contents, the SDK key among
// them.
constexpr JsonReader::Syntax kSyntax{/*allowComments=*/false, /*quoteExcerpt=*/false, ""};

// Reads and applies one file; an empty answer means success.
std::string ApplyFile(const std::filesystem::path& path, LayerContext& context) {
  JsonReader reader(context.origin.file);
  // The members are applied only if the file could be loaded. A failure of either step is kept in
  // the reader, so the one Error() below covers both.
  if (reader.Load(path, SettingsLoader::maxFileBytes, kSyntax)) Schema(context)(reader, reader.Root(), "");
  return reader.Error();
}

// Judges presence by the recorded origin and not by the value, so a member counts as present when
// any layer has set it. The answer names the first missing path in the order of requiredPaths.
std::string CheckComplete(const std::map<std::string, Origin>& origins, const std::string& bundledFile) {
  for (std::string_view path : requiredPaths)
    if (origins.find(std::string(path)) == origins.end()) return JsonReader::Located(bundledFile, path, "missing");
  return "";
}

// All six AdMob ids must carry the same publisher number; comparing each with the first is enough
// for that. It has to run after CheckComplete: an id that was never set would make substr and
// origins.at throw. A set id has passed CheckAdmobUnitId, so its 16 digits are in place.
std::string CheckSharedPublisher(const Settings& settings, const std::map<std::string, Origin>& origins) {
  const auto& a = settings.ads.admob;
  const std::array<const std::string*, 6> ids{&a.bannerId,  &a.interId,     &a.rewardId,
                                              &a.openAdsId, &a.nativeAdsId, &a.bannerCollapseId};
  auto publisher = [](const std::string& id) { return id.substr(admobPrefix.size(), admobPublisherDigits); };
  for (size_t i = 1; i < ids.size(); ++i) {
    if (publisher(*ids[i]) == publisher(*ids[0])) continue;
    const Origin& first = origins.at(std::string(admobPaths[0]));
    const Origin& other = origins.at(std::string(admobPaths[i]));
    // Blame whichever of the two came from the later layer: that is the edit that broke the pair.
    if (first.layer > other.layer)
      return JsonReader::Located(first.file, admobPaths[0],
                                 "publisher number differs from " + std::string(admobPaths[i]) + " (" + other.file + ")");
    // Also reached when both ids come from the same layer; then the one that differs from bannerId
    // is named. If a player's file (layer 1) changes only bannerId, the first mismatch is interId
    // from layer 0, and the branch above names the player's bannerId instead.
    return JsonReader::Located(other.file, admobPaths[i],
                               "publisher number differs from " + std::string(admobPaths[0]) + " (" + first.file + ")");
  }
  return "";
}

std::string CheckLatencyRange(const Settings& settings, const std::map<std::string, Origin>& origins) {
  const auto& ads = settings.ads;
  // Equal bounds are fine, and a single bound is not checked. Past this line both are set, and
  // Whole recorded an origin for each, so the lookups below find them.
  if (!ads.minLatencyMs || !ads.maxLatencyMs || *ads.minLatencyMs <= *ads.maxLatencyMs) return "";
  // With 200 and 800 from the bundled file and a minimum of 900 from the player's, the minimum has
  // the higher layer and is named. When both come from one file, the maximum is.
  const Origin& min = origins.at("ads.minLatencyMs");
  const Origin& max = origins.at("ads.maxLatencyMs");
  // As with the publisher number: the later layer made the pair wrong.
  if (min.layer > max.layer)
    return JsonReader::Located(min.file, "ads.minLatencyMs", "above ads.maxLatencyMs (" + max.file + ")");
  return JsonReader::Located(max.file, "ads.maxLatencyMs", "below ads.minLatencyMs (" + min.file + ")");
}

SettingsLoader::Result Fail(std::string error) {
  SettingsLoader::Result result;
  result.error = std::move(error);
  return result;
}

// Applies the layers from weakest to strongest: bundled file, player's file, explicitly given
// settings file, --ads profile. The checks across members wait until the end because a later layer
// may complete or correct what an earlier one set.
SettingsLoader::Result LoadLayers(const SettingsLoader::Sources& sources) {
  Settings settings;
  std::map<std::string, Origin> origins;
  std::vector<std::string> applied;
  // Counts the layers actually tried. With every source given they are numbered 0 to 3; without a
  // player's file the given settings file gets 1, which still keeps the order.
  size_t layer = 0;

  auto applyFile = [&](const std::filesystem::path& path) {
    // A fresh context for each file carries its own origin, while the settings and origins keep
    // building up across calls.
    LayerContext context{settings, origins, Origin{layer++, path.string()}};
    std::string error = ApplyFile(path, context);
    if (error.empty()) applied.push_back(path.string());
    return error;
  };

  const std::string bundledFile = sources.bundledFile.string();
  if (std::string error = applyFile(sources.bundledFile); !error.empty()) return Fail(std::move(error));

  if (!sources.dataDir.empty()) {
    const std::filesystem::path userFile = sources.dataDir / SettingsLoader::userFileName;
    // Selects the form of exists that reports through the error code and does not throw.
    std::error_code ec;
    // The player's file is optional, but one that exists and is broken must not be skipped quietly.
    if (std::filesystem::exists(userFile, ec))
      if (std::string error = applyFile(userFile); !error.empty()) return Fail(std::move(error));
  }

  if (sources.settingsFile)
    if (std::string error = applyFile(*sources.settingsFile); !error.empty()) return Fail(std::move(error));

  // The profile does not pass through Schema, so it is checked here with the same function before
  // it overrides the files.
  if (sources.adsProfile) {
    if (std::string problem = CheckProfile(*sources.adsProfile); !problem.empty()) return Fail("--ads: " + problem);
    settings.ads.profile = *sources.adsProfile;
    origins["ads.profile"] = Origin{layer++, "--ads"};
  }

  // Completeness comes first, since the publisher check below relies on all six ids being set.
  if (std::string error = CheckComplete(origins, bundledFile); !error.empty()) return Fail(std::move(error));
  if (std::string error = CheckSharedPublisher(settings, origins); !error.empty()) return Fail(std::move(error));
  if (std::string error = CheckLatencyRange(settings, origins); !error.empty()) return Fail(std::move(error));

  // The line names the files and the ad profile but no other values, because the settings contain
  // the secret SDK key.
  std::string line = "Settings loaded from ";
  for (size_t i = 0; i < applied.size(); ++i) line += (i > 0 ? ", " : "") + applied[i];
  Log::Info(line + "; ad profile " + settings.ads.profile);

  SettingsLoader::Result result;
  result.ok = true;
  result.settings = std::move(settings);
  return result;
}

}  // namespace

SettingsLoader::Result SettingsLoader::Load(const Sources& sources) {
  // The checks above keep the JSON library from throwing; this is the last guard for what they cannot rule out
  // (an allocation failing on an enormous file), so start-up still ends with a message instead of an abort.
  try {
    return LoadLayers(sources);
  } catch (const std::exception& e) {
    // Gives an exception the same shape as any other load error, so the caller has one kind of
    // failure to handle.
    return Fail(std::string("settings: ") + e.what());
  }
}

}  // namespace ink
