/*
 * Holds colour keys and alpha keys as two independent lists, which may differ in length and times.
 * SetKeys sorts both, and Evaluate depends on that order when it samples each list with the same
 * template and joins the results.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace ink {

Gradient::Gradient(Color solid) : Gradient({{0.0f, solid}}, {{0.0f, solid.a}}) {}

Gradient::Gradient(Color start, Color end) : Gradient({{0.0f, start}, {1.0f, end}}, {{0.0f, start.a}, {1.0f, end.a}}) {}

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // A stable sort keeps keys of equal time in the order given, which makes hard steps possible:
  // with red then blue at 0.5, t = 0.5 reads red and anything just above starts from blue.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// Compares values exactly and ignores times and the colour keys' own alpha. Lists with no key or
// one key count as constant.
bool Gradient::IsConstant() const {
  for (size_t i = 1; i < colorKeys_.size(); ++i) {
    const Color a = colorKeys_[i].color, b = colorKeys_[0].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
  }
  for (size_t i = 1; i < alphaKeys_.size(); ++i)
    if (alphaKeys_[i].alpha != alphaKeys_[0].alpha) return false;
  return true;
}

namespace {
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    // Stops at the first key at or after t. With keys at 0, 0.5 and 1, t = 0.75 passes 0.5 and
    // mixes the last two with f = 0.5.
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return mix(get(keys[i - 1]), get(keys[i]), f);
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c = Sample(
      colorKeys_, t, Color::White(), [](const ColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
  // Replaces whatever alpha the colour keys carried.
  c.a = Sample(
      alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

}  // namespace ink
