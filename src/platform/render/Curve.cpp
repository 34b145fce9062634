/*
 * Sorts its keys by time when built from a list and evaluates by finding the first key at or after
 * t.
 */
#include "platform/render/Curve.h"

#include <algorithm>

namespace ink {

Curve::Curve(float constant) : keys_{{0.0f, constant}} {}

Curve::Curve(float start, float end) : keys_{{0.0f, start}, {1.0f, end}} {}

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 1.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  for (size_t i = 1; i < keys_.size(); ++i) {
    // Two keys at 0.5 between others make a jump: 0.5 itself takes the first one's value, and
    // later times start from the second.
    if (t > keys_[i].time) continue;
    const float span = keys_[i].time - keys_[i - 1].time;
    const float f = span > 0.0f ? (t - keys_[i - 1].time) / span : 1.0f;
    return keys_[i - 1].value + (keys_[i].value - keys_[i - 1].value) * f;
  }
  return keys_.back().value;
}

}  // namespace ink
