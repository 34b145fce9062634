#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Keyframe.h"

namespace ink {

// One look of an object tree over time: tracks of keys, each on an object found by its path of names below the
// animated object ("" is the object itself, "Body/Tail" a grandchild). Positions, scales and rotations are local;
// a tint or alpha track paints every Tintable (each graphic with a colour) in that subtree; an active track shows or
// hides the object. Keys are in seconds from the start of the clip.
//
//   AnimationClip::Loop(1.0f)
//       .Position("Body", {{0, {0, 0}}, {0.5f, {0, 0.08f}, Ease::InOut}, {1.0f, {0, 0}, Ease::InOut}})
//       .Active("Sweat", {{0, false}, {0.5f, true, Ease::Step}});
class AnimationClip {
 public:
  enum class Property { Position, Scale, Rotation, Tint, Alpha, Active };
  struct Track {
    std::string path;
    Property property = Property::Position;
    std::vector<Keyframe<Vec2>> vectors;  // position, scale
    std::vector<Keyframe<float>> numbers; // rotation (degrees), alpha
    std::vector<Keyframe<Color>> colors;  // tint
    std::vector<Keyframe<bool>> flags;    // active
  };

  explicit AnimationClip(float duration = 1.0f, bool loop = false);
  static AnimationClip Loop(float duration) { return AnimationClip(duration, true); }
  static AnimationClip Once(float duration) { return AnimationClip(duration, false); }

  AnimationClip& Position(std::string path, std::vector<Keyframe<Vec2>> keys);
  AnimationClip& Scale(std::string path, std::vector<Keyframe<Vec2>> keys);
  AnimationClip& Rotation(std::string path, std::vector<Keyframe<float>> keys);
  AnimationClip& Tint(std::string path, std::vector<Keyframe<Color>> keys);
  AnimationClip& Alpha(std::string path, std::vector<Keyframe<float>> keys);
  AnimationClip& Active(std::string path, std::vector<Keyframe<bool>> keys);

  float Duration() const { return duration_; }
  bool Looping() const { return loop_; }
  const std::vector<Track>& Tracks() const { return tracks_; }

 private:
  Track& Add(std::string path, Property property);
  float duration_;
  bool loop_;
  std::vector<Track> tracks_;
};

}  // namespace ink
