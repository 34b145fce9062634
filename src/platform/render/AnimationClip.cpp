/*
 * Builds a clip by chained calls, each adding one track and sorting its keys by time. Add fills in
 * the path and property, and the caller then moves its keys into the one list that property uses.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace ink {

namespace {
// Stable, so keys with the same time keep the order they were given in.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

AnimationClip::AnimationClip(float duration, bool loop) : duration_(std::max(duration, 0.0f)), loop_(loop) {}

// The reference lasts only until the next track is added, so callers fill it at once.
AnimationClip::Track& AnimationClip::Add(std::string path, Property property) {
  tracks_.push_back(Track{std::move(path), property, {}, {}, {}, {}});
  return tracks_.back();
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<Keyframe<Vec2>> keys) {
  // The assignment yields the track's own list, which is sorted in place.
  SortKeys(Add(std::move(path), Property::Position).vectors = std::move(keys));
  return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe<Vec2>> keys) {
  SortKeys(Add(std::move(path), Property::Scale).vectors = std::move(keys));
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Keyframe<float>> keys) {
  SortKeys(Add(std::move(path), Property::Rotation).numbers = std::move(keys));
  return *this;
}

AnimationClip& AnimationClip::Tint(std::string path, std::vector<Keyframe<Color>> keys) {
  SortKeys(Add(std::move(path), Property::Tint).colors = std::move(keys));
  return *this;
}

AnimationClip& AnimationClip::Alpha(std::string path, std::vector<Keyframe<float>> keys) {
  SortKeys(Add(std::move(path), Property::Alpha).numbers = std::move(keys));
  return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<Keyframe<bool>> keys) {
  SortKeys(Add(std::move(path), Property::Active).flags = std::move(keys));
  return *this;
}

}  // namespace ink
