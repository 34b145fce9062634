#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/VectorArt.h"

namespace ink {

// The level pictures, authored once per name and shared by every object that shows them: a renderer rasterises a
// picture the first time it is drawn, so building the same prop twice (or cloning a pooled bee) costs nothing.
class ArtCache {
 public:
  using Painter = std::function<void(VectorArt&)>;

  // The picture called `name`, painted by `paint` the first time it is asked for.
  static std::shared_ptr<const VectorArt> Get(const std::string& name, const Painter& paint,
                                              float pixelsPerUnit = VectorArt::kDefaultPixelsPerUnit);
  static size_t Count();
};

}  // namespace ink
