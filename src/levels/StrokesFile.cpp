/*
 * Turns a JSON list of strokes, each a list of [x, y] points, into vectors of points. Load reads
 * the text and passes it to Parse, and KeepWithin can then hold the result to a drawing area. The
 * first problem ends the work with a message and no strokes, so a caller never gets part of a
 * file.
 */
#include "levels/StrokesFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/json/JsonInput.h"

namespace ink {

StrokesFile::Result StrokesFile::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {false, {}, file.string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

StrokesFile::Result StrokesFile::Parse(const std::string& text, const std::string& fileName) {
  // Nesting is checked on the raw text, before the parser has to follow it down.
  if (std::string problem = JsonInput::CheckDepth(text); !problem.empty()) return {false, {}, fileName + ": " + problem};
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return {false, {}, fileName + ": not valid JSON"};
  if (!root.is_array()) return {false, {}, fileName + ": expected a list of strokes"};
  Result result{true, {}, {}};
  for (size_t i = 0; i < root.size(); ++i) {
    // Indexes count from 0: the third point of the second stroke is reported as [1][2].
    const std::string at = fileName + ": [" + std::to_string(i) + "]";
    const auto& stroke = root[i];
    if (!stroke.is_array()) return {false, {}, at + ": expected a list of points"};
    // Played back, a stroke is pressed at its first point and released at its last.
    if (stroke.empty()) return {false, {}, at + ": expected a stroke of at least one point"};
    std::vector<Vec2> points;
    for (size_t k = 0; k < stroke.size(); ++k) {
      const auto& p = stroke[k];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return {false, {}, at + "[" + std::to_string(k) + "]: expected a point [x, y]"};
      const double x = p[0].get<double>(), y = p[1].get<double>();
      // Checked as doubles, before narrowing to float. The finite test is needed as well as the
      // limit, since a NaN compares false with 1e4 and would pass.
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e4 || std::fabs(y) > 1e4)
        return {false, {}, at + "[" + std::to_string(k) + "]: expected coordinates within the level"};
      points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    result.strokes.push_back(std::move(points));
  }
  return result;
}

void StrokesFile::KeepWithin(Result& result, Vec2 low, Vec2 high, const std::string& fileName) {
  // An earlier failure keeps its own message.
  if (!result.ok) return;
  for (size_t i = 0; i < result.strokes.size(); ++i) {
    for (size_t k = 0; k < result.strokes[i].size(); ++k) {
      const Vec2 p = result.strokes[i][k];
      // The edges belong to the area: with x up to 5, a point at 5 passes and one at 5.1 does not.
      if (p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y) continue;
      const auto text = [](float v) { return JsonInput::NumberText(v); };
      result = {false, {}, fileName + ": [" + std::to_string(i) + "][" + std::to_string(k) + "]: (" + text(p.x) +
                               ", " + text(p.y) + ") lies outside the drawing area, x from " + text(low.x) + " to " +
                               text(high.x) + " and y from " + text(low.y) + " to " + text(high.y)};
      // The assignment has emptied result.strokes, so the loops must not go on.
      return;
    }
  }
}

}  // namespace ink
