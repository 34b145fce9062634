#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

// How a key is reached from the one before it.
enum class Ease { Linear, In, Out, InOut, Step };

// A value at a time; `ease` shapes the way from the previous key to this one.
template <class T>
struct Keyframe {
  float time = 0.0f;
  T value{};
  Ease ease = Ease::Linear;
};

inline float ApplyEase(Ease ease, float f) {
  switch (ease) {
    case Ease::Linear: return f;
    case Ease::In: return f * f;
    case Ease::Out: return 1.0f - (1.0f - f) * (1.0f - f);
    case Ease::InOut: return f * f * (3.0f - 2.0f * f);
    case Ease::Step: return f < 1.0f ? 0.0f : 1.0f;
  }
  return f;
}

inline float Mix(float a, float b, float f) { return a + (b - a) * f; }
inline Vec2 Mix(Vec2 a, Vec2 b, float f) { return Vec2::Lerp(a, b, f); }
inline Color Mix(Color a, Color b, float f) { return Color::Lerp(a, b, f); }
inline bool Mix(bool a, bool b, float f) { return f < 1.0f ? a : b; }

// The value of sorted keys at time t, held flat before the first and after the last.
template <class T, class Keys>
T SampleKeys(const Keys& keys, float t, T fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t >= keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return Mix(keys[i - 1].value, keys[i].value, ApplyEase(keys[i].ease, f));
  }
  return keys.back().value;
}

}  // namespace ink
