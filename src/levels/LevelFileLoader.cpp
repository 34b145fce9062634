/*
 * Turns the JSON text of one level into a checked LevelFile, or into an error message and no
 * level. Load and Parse differ only in where the text comes from; both hand their JsonReader to
 * Read, which walks the members through a small Reader of typed getters. A getter that meets a
 * problem records it in the shared JsonReader and returns a stand-by value, so Read can go on
 * without testing each call and decides once, at its end, whether the level may leave. The tuning
 * has to be read before the hint, whose stroke count is compared with it.
 */
#include "levels/LevelFileLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/json/DataFileReader.h"
#include "platform/json/JsonInput.h"
#include "platform/json/JsonReader.h"
#include "progress/LevelDataLimits.h"

namespace ink {

namespace {

using Json = JsonReader::Json;

// The first entry of each list is also the fallback that Read passes to Choice. Choice doesn't
// look a fallback up in its list, so the two must be kept in step when a look or theme is renamed.
const std::initializer_list<const char*> kDogLooks = {"beagle", "pug", "husky"};
const std::initializer_list<const char*> kBlockLooks = {"grass", "stone", "wood"};
const std::initializer_list<const char*> kThemes = {"meadow", "dusk", "snow"};

// The level keeps floats: a finite double beyond their range would arrive as infinity.
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

// The closed range a number of the file must lie in.
struct Range {
  // Both ends are allowed. They are doubles because Number compares the value as it was parsed,
  // before narrowing it to float.
  double min;
  double max;
};

// Where things may stand, in world units: the scene seen through the widest camera is some 11 by 20 units
// around the origin, so this leaves room around it and keeps the physics and the navigation mesh far from the
// sizes where they lose their precision.
constexpr Range kPlace{-50.0, 50.0};
constexpr Range kSize{0.0, 50.0};      // a block, a pool of water, a box: w and h; above 0 is checked apart
constexpr Range kRadius{0.0, 10.0};    // a danger ball; above 0 is checked apart
constexpr Range kAngle{-360.0, 360.0};  // degrees
constexpr Range kCameraSize{0.5, 20.0};  // half the visible height; above 0.5 is checked apart
constexpr int kMaxLevelNumber = 100000;
constexpr size_t kMaxTipLength = 60;  // bytes; the tip is one line across a portrait screen


// What the members of a level file mean; reading the file and telling its first problem is the JsonReader's.
class Reader {
 public:
  // Keeps only a reference, so the JsonReader must outlive the Reader.
  explicit Reader(JsonReader& json) : json_(json) {}

  bool Failed() const { return json_.Failed(); }
  void Fail(const std::string& path, const std::string& problem) { json_.Fail(path, problem); }

  // On false the caller must not read members from j. The names are checked only once j is known
  // to be an object, and a misspelt optional member is an error here instead of quietly taking its
  // default.
  bool Object(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
    return json_.ExpectObject(j, path) && json_.ExpectKnownMembers(j, path, allowed, "unknown member");
  }

  // Without a fallback a missing member is a failure; with one, the fallback is returned as it is,
  // without the range check. The 0 returned after a failure only fills the place until Read drops
  // the level.
  float Number(const Json& j, const std::string& path, const char* key, Range range,
               std::optional<float> fallback = {}) {
    const std::string at = JsonReader::Member(path, key);
    if (!j.contains(key)) {
      if (fallback) return *fallback;
      Fail(at, "missing");
      return 0.0f;
    }
    const Json& v = j.at(key);
    if (!v.is_number()) {
      Fail(at, "expected a number");
      return 0.0f;
    }
    double d = v.get<double>();
    // Has to come before the range test: comparisons with NaN are false, so NaN would pass both of
    // them. It also picks the message: 1e39 is a fine double but too large for a float, and is
    // told as not finite, not as out of range.
    if (!FitsFloat(d)) {
      Fail(at, "expected a finite number");
      return 0.0f;
    }
    if (d < range.min || d > range.max) {
      Fail(at, "expected a number from " + JsonInput::NumberText(range.min) + " to " + JsonInput::NumberText(range.max) + ", got " + v.dump());
      return 0.0f;
    }
    return static_cast<float>(d);
  }

  // The type is tested before the range, so 2.5 is told as not whole, while 0 with a min of 1 is
  // told with the allowed range. Every failure returns min, which may look like a real value;
  // later checks that compare such numbers must first ask Failed().
  int Whole(const Json& j, const std::string& path, const char* key, int min, int max) {
    const std::string at = JsonReader::Member(path, key);
    if (!j.contains(key)) {
      Fail(at, "missing");
      return min;
    }
    const Json& v = j.at(key);
    if (!v.is_number_integer()) {
      Fail(at, "expected a whole number");
      return min;
    }
    const std::optional<int64_t> n = JsonReader::WholeWithin(v, min, max);
    if (!n) {
      Fail(at, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                   v.dump());
      return min;
    }
    // The narrowing from 64 bits loses nothing, as the value lies between two ints.
    return static_cast<int>(*n);
  }

  // A missing member takes the fallback silently. An unknown word is recorded as a failure but
  // still returned as read, so the result may be used only when Failed() is false. The comparison
  // is by exact text: "Pug" isn't "pug".
  std::string Choice(const Json& j, const std::string& path, const char* key, std::initializer_list<const char*> options,
                     const char* fallback) {
    const std::string at = JsonReader::Member(path, key);
    if (!j.contains(key)) return fallback;
    std::string s;
    if (!json_.ReadString(j.at(key), at, s)) return fallback;
    if (std::none_of(options.begin(), options.end(), [&](const char* o) { return s == o; })) {
      std::string list;
      for (const char* o : options) list += (list.empty() ? "" : ", ") + std::string(o);
      Fail(at, "expected one of " + list + ", got '" + s + "'");
    }
    return s;
  }

  bool Flag(const Json& j, const std::string& path, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    // Preset, so that the result is defined even if ReadBool leaves it untouched.
    bool flag = fallback;
    json_.ReadBool(j.at(key), JsonReader::Member(path, key), flag);
    return flag;
  }

  // One line of text for the screen: no control characters, and short enough to fit the level's top bar.
  std::string Line(const Json& j, const std::string& path, const char* key, size_t maxLength) {
    const std::string at = JsonReader::Member(path, key);
    // An absent line comes back empty, and that is the only way to get an empty one without a
    // failure: a member that is present but empty is refused below.
    if (!j.contains(key)) return {};
    std::string s;
    if (!json_.ReadString(j.at(key), at, s)) return {};
    // size() counts bytes, so a letter that takes two bytes in UTF-8 counts twice towards the
    // limit.
    if (s.empty() || s.size() > maxLength) {
      Fail(at, "expected 1 to " + std::to_string(maxLength) + " characters, got " + std::to_string(s.size()));
      return {};
    }
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be
    // negative there, fall below 0x20 and be refused as control characters. Tabs and line breaks
    // are refused.
    if (std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
      Fail(at, "expected one line of text without control characters");
      return {};
    }
    return s;
  }

  // Null means there is nothing to walk, either because an optional list is absent or because a
  // failure was recorded; callers skip both alike. The pointer leads into the parsed document, so
  // it is good only while that lives. The key serves as the whole path, which fits lists at the
  // root only.
  const Json* List(const Json& j, const char* key, bool required) {
    if (!j.contains(key)) {
      if (required) Fail(key, "missing");
      return nullptr;
    }
    if (!j.at(key).is_array()) {
      Fail(key, "expected a list");
      return nullptr;
    }
    return &j.at(key);
  }

  Vec2 Point(const Json& j, const std::string& path) {
    // The size is tested before the elements, so j[0] and j[1] are touched only when both exist.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      Fail(path, "expected a point [x, y]");
      return {};
    }
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!FitsFloat(x) || !FitsFloat(y)) Fail(path, "expected finite coordinates");
    else if (x < kPlace.min || x > kPlace.max || y < kPlace.min || y > kPlace.max)
      Fail(path, "expected coordinates from " + JsonInput::NumberText(kPlace.min) + " to " + JsonInput::NumberText(kPlace.max));
    return {static_cast<float>(x), static_cast<float>(y)};
  }

 private:
  JsonReader& json_;
};

// Level files may carry comments; a syntax error says it is one, after the file's name.
constexpr JsonReader::Syntax kSyntax{/*allowComments=*/true, /*quoteExcerpt=*/true, "not valid JSON: "};

// Reads the members in a fixed order, which also decides which of several problems is met first.
// Each list loop stops as soon as anything has failed, including a failure from an earlier
// section.
LevelFileLoader::Result Read(JsonReader& json, const std::string& fileName) {
  const Json& root = json.Root();
  Reader r(json);
  LevelFile level;
  level.file = fileName;
  if (!r.Object(root, "", {"level", "camera", "theme", "tip", "breather", "tuning", "dogs", "hives", "blocks", "water",
                           "boxes", "balls", "hint"}))
    return {false, {}, json.Error()};

  level.level = r.Whole(root, "", "level", 1, kMaxLevelNumber);
  level.theme = r.Choice(root, "", "theme", kThemes, "meadow");
  level.tip = r.Line(root, "", "tip", kMaxTipLength);
  level.breather = r.Flag(root, "", "breather", false);
  // The camera is optional, and so is its size within it: either way 8.9 stays, the same default
  // as in LevelFile.
  if (root.contains("camera") && r.Object(root.at("camera"), "camera", {"orthographicSize"})) {
    level.orthographicSize = r.Number(root.at("camera"), "camera", "orthographicSize", kCameraSize, 8.9f);
    // The range lets 0.5 itself through, so it is refused here. The test is on the float: a double
    // a hair above 0.5 that rounds to 0.5f is refused too.
    if (level.orthographicSize <= 0.5f) r.Fail("camera.orthographicSize", "expected a size above 0.5");
  }

  if (!root.contains("tuning")) r.Fail("tuning", "missing");
  else if (r.Object(root.at("tuning"), "tuning",
                    {"countDrawLineMax", "countDrawPointsMax", "countEnemyEachHold", "max3Star", "max2Star"})) {
    const Json& t = root.at("tuning");
    level.tuning.countDrawLineMax = r.Whole(t, "tuning", "countDrawLineMax", 1, LevelDataLimits::maxDrawLineMax);
    level.tuning.countDrawPointsMax = r.Whole(t, "tuning", "countDrawPointsMax", 2, LevelDataLimits::maxDrawPointsMax);
    level.tuning.countEnemyEachHold = r.Whole(t, "tuning", "countEnemyEachHold", 0, LevelDataLimits::maxEnemyEachHold);
    level.tuning.max3Star = r.Whole(t, "tuning", "max3Star", 0, LevelDataLimits::maxDrawPointsMax);
    level.tuning.max2Star = r.Whole(t, "tuning", "max2Star", 0, LevelDataLimits::maxDrawPointsMax);
    // Asks Failed() first because a failed read leaves its minimum behind: with countDrawPointsMax
    // missing it would be 2, and a correct max3Star of 45 would look too large. The order kept is
    // max2Star <= max3Star < countDrawPointsMax, as in 20, 45, 100; equal star limits are fine,
    // but max3Star equal to the points limit isn't.
    if (!r.Failed() && level.tuning.max3Star >= level.tuning.countDrawPointsMax)
      r.Fail("tuning.max3Star", "must be below countDrawPointsMax");
    if (!r.Failed() && level.tuning.max2Star > level.tuning.max3Star)
      r.Fail("tuning.max2Star", "must not be above max3Star");
  }

  if (const Json* dogs = r.List(root, "dogs", true)) {
    if (dogs->empty()) r.Fail("dogs", "a level needs at least one dog");
    for (size_t i = 0; i < dogs->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("dogs", i);
      const Json& d = (*dogs)[i];
      // Leaves the loop because the getters below expect an object; the failure is already
      // recorded.
      if (!r.Object(d, at, {"x", "y", "look", "facingLeft"})) break;
      // Values in braces are evaluated from left to right, so x is checked before y, and a dog
      // that lacks both is told about x.
      level.dogs.push_back({{r.Number(d, at, "x", kPlace), r.Number(d, at, "y", kPlace)},
                            r.Choice(d, at, "look", kDogLooks, "beagle"),
                            r.Flag(d, at, "facingLeft", false)});
    }
  }
  if (const Json* hives = r.List(root, "hives", false)) {
    for (size_t i = 0; i < hives->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("hives", i);
      const Json& h = (*hives)[i];
      if (!r.Object(h, at, {"x", "y", "spawnX", "spawnY"})) break;
      Vec2 p{r.Number(h, at, "x", kPlace), r.Number(h, at, "y", kPlace)};
      // Each spawn coordinate falls back on its own. A hive at (2, 3) without either gets its bees
      // at (2, 2.1), straight below; with spawnX 4 alone they appear at (4, 2.1).
      Vec2 spawn{r.Number(h, at, "spawnX", kPlace, p.x), r.Number(h, at, "spawnY", kPlace, p.y - 0.9f)};
      level.hives.push_back({p, spawn});
    }
  }
  if (const Json* blocks = r.List(root, "blocks", false)) {
    for (size_t i = 0; i < blocks->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("blocks", i);
      const Json& b = (*blocks)[i];
      if (!r.Object(b, at, {"x", "y", "w", "h", "angle", "look"})) break;
      LevelFile::Block block{{r.Number(b, at, "x", kPlace), r.Number(b, at, "y", kPlace)},
                             {r.Number(b, at, "w", kSize), r.Number(b, at, "h", kSize)},
                             r.Number(b, at, "angle", kAngle, 0.0f),
                             r.Choice(b, at, "look", kBlockLooks, "grass")};
      // kSize lets 0 through, so it is refused here. Testing the stored floats also catches a tiny
      // double such as 1e-60, which is above 0 when parsed but becomes 0 as a float.
      if (!r.Failed() && (block.size.x <= 0 || block.size.y <= 0)) r.Fail(at, "w and h must be above 0");
      level.blocks.push_back(block);
    }
  }
  if (const Json* water = r.List(root, "water", false)) {
    for (size_t i = 0; i < water->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("water", i);
      const Json& w = (*water)[i];
      // Water has no angle: giving one is an unknown member, not a value that is ignored.
      if (!r.Object(w, at, {"x", "y", "w", "h"})) break;
      LevelFile::Water pool{{r.Number(w, at, "x", kPlace), r.Number(w, at, "y", kPlace)},
                            {r.Number(w, at, "w", kSize), r.Number(w, at, "h", kSize)}};
      if (!r.Failed() && (pool.size.x <= 0 || pool.size.y <= 0)) r.Fail(at, "w and h must be above 0");
      level.water.push_back(pool);
    }
  }
  if (const Json* boxes = r.List(root, "boxes", false)) {
    for (size_t i = 0; i < boxes->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("boxes", i);
      const Json& b = (*boxes)[i];
      if (!r.Object(b, at, {"x", "y", "w", "h", "angle"})) break;
      // Unlike a block, a box may leave out w and h, each of which is then 1.
      LevelFile::Box box{{r.Number(b, at, "x", kPlace), r.Number(b, at, "y", kPlace)},
                         {r.Number(b, at, "w", kSize, 1.0f), r.Number(b, at, "h", kSize, 1.0f)},
                         r.Number(b, at, "angle", kAngle, 0.0f)};
      if (!r.Failed() && (box.size.x <= 0 || box.size.y <= 0)) r.Fail(at, "w and h must be above 0");
      level.boxes.push_back(box);
    }
  }
  if (const Json* balls = r.List(root, "balls", false)) {
    for (size_t i = 0; i < balls->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("balls", i);
      const Json& b = (*balls)[i];
      if (!r.Object(b, at, {"x", "y", "r"})) break;
      LevelFile::Ball ball{{r.Number(b, at, "x", kPlace), r.Number(b, at, "y", kPlace)},
                           r.Number(b, at, "r", kRadius, 0.45f)};
      if (!r.Failed() && ball.radius <= 0) r.Fail(at + ".r", "must be above 0");
      level.balls.push_back(ball);
    }
  }
  // Required, although LevelFile itself starts with an empty hint.
  if (const Json* hint = r.List(root, "hint", true)) {
    if (hint->empty()) r.Fail("hint", "a level needs hint strokes");
    for (size_t i = 0; i < hint->size() && !r.Failed(); ++i) {
      const std::string at = JsonReader::Element("hint", i);
      const Json& stroke = (*hint)[i];
      if (!stroke.is_array() || stroke.size() < 2) {
        r.Fail(at, "expected a stroke of at least 2 points");
        break;
      }
      std::vector<Vec2> points;
      // Each point must lie within kPlace, as the props do. The path grows by the point's index,
      // so a message leads to the point and not just to its stroke.
      for (size_t k = 0; k < stroke.size() && !r.Failed(); ++k) points.push_back(r.Point(stroke[k], JsonReader::Element(at, k)));
      level.hint.push_back(std::move(points));
    }
    // Only a tuning that was read without failure can be compared, hence the Failed() test. With
    // countDrawLineMax 2, a hint of one stroke or of three is refused.
    if (!r.Failed() && static_cast<int>(level.hint.size()) != level.tuning.countDrawLineMax)
      r.Fail("hint", "expected " + std::to_string(level.tuning.countDrawLineMax) + " strokes, as many as tuning.countDrawLineMax");
  }

  // The single gate for everything recorded above: a level with a problem is dropped whole, never
  // returned half filled.
  if (r.Failed()) return {false, {}, json.Error()};
  return {true, std::move(level), {}};
}

}  // namespace

// Only builds the path, without looking whether the file exists. The number isn't padded: 7 gives
// level_7.json. INK_DATA_DIR is fixed when the program is built.
std::filesystem::path LevelFileLoader::PathFor(int level) {
  return std::filesystem::path(INK_DATA_DIR) / "levels" / ("level_" + std::to_string(level) + ".json");
}

// Gives the reader a size limit for the file, which Parse has no counterpart for. A failure to
// load ends here, before any member is looked at.
LevelFileLoader::Result LevelFileLoader::Load(const std::filesystem::path& file) {
  JsonReader json(file.string());
  if (!json.Load(file, DataFileReader::maxFileBytes, kSyntax)) return {false, {}, json.Error()};
  return Read(json, file.string());
}

// The text is already in memory; fileName is never opened, it only names the source in messages
// and in LevelFile::file.
LevelFileLoader::Result LevelFileLoader::Parse(const std::string& text, const std::string& fileName) {
  JsonReader json(fileName);
  if (!json.Parse(text, kSyntax)) return {false, {}, json.Error()};
  return Read(json, fileName);
}

}  // namespace ink
