/*
 * Turns the elapsed fraction of a tween into progress along its curve, as pure functions that keep
 * no state. EvaluateEase clamps the fraction, answers both ends itself and then picks one formula
 * per curve. Out forms such as OutQuad mirror the In form by feeding it the remaining fraction and
 * subtracting from one, and the bounce curves all build on one piecewise parabola.
 */
#include "platform/tween/TweenEase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1, because n equals d squared: at t = 1 / d the first gives
// exactly 1, and the second starts there, dips to 0.75 and returns to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(TweenEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The ends are exact for every curve (Expo and Elastic would only come close).
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (ease) {
    case TweenEase::Linear: return t;
    case TweenEase::InQuad: return t * t;
    case TweenEase::OutQuad: return 1.0f - u * u;
    case TweenEase::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case TweenEase::InCubic: return t * t * t;
    case TweenEase::OutCubic: return 1.0f - u * u * u;
    case TweenEase::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case TweenEase::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case TweenEase::OutSine: return std::sin(t * kPi * 0.5f);
    case TweenEase::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    case TweenEase::InExpo: return std::exp2(10.0f * t - 10.0f);
    case TweenEase::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case TweenEase::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    // Negative while t is below kBack / (kBack + 1), about 0.63, which is the pull back before the
    // start.
    case TweenEase::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case TweenEase::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
    case TweenEase::InOutBack: {
      if (t < 0.5f) {
        const float s = 2.0f * t;
        return 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
      }
      const float s = 2.0f * u;
      return 1.0f - 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
    }
    case TweenEase::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case TweenEase::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case TweenEase::InOutElastic:
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)
                      : 0.5f * std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod) +
                            1.0f;
    case TweenEase::InBounce: return 1.0f - OutBounce(u);
    case TweenEase::OutBounce: return OutBounce(t);
    case TweenEase::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enumerators, which then plays as Linear.
  return t;
}

}  // namespace ink
