#pragma once

namespace ink {

// The shape of a tween over its duration. The families are the usual ones: In starts slow, Out ends slow, InOut
// does both. Back overshoots a little (InBack pulls back first, OutBack passes the end and settles), Elastic
// wobbles around the end, Bounce lands like a ball.
enum class TweenEase {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress along the curve for the fraction `t` of the duration (clamped to 0..1). Every curve gives 0 at 0 and
// 1 at 1; Back and Elastic leave 0..1 in between.
float EvaluateEase(TweenEase ease, float t);

}  // namespace ink
