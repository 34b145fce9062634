#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/Vec2.h"
#include "platform/render/PixelImage.h"

namespace ink {

class VectorArt;

// Vector pictures being rasterised on worker threads ahead of their first draw, and the finished ones not yet
// asked for. Rasterising needs no renderer, so this can start before one exists and be handed over to it.
class PicturePrebakes {
 public:
  struct Rasterized {
    PixelImage image;
    Vec2 pivot;
  };

  // Starts rasterising `art` on a worker thread, unless a picture of its name is already started or finished.
  // The picture must not change meanwhile (art is shared as const).
  void Start(std::shared_ptr<const VectorArt> art);
  bool Contains(const std::string& name) const { return pending_.contains(name) || finished_.contains(name); }
  // Moves every picture whose worker is done to the finished ones. Waits for no worker.
  void CollectFinished();
  // Whether a finished picture has something to draw.
  bool AnyFinishedPicture() const;
  // The picture of `name`, waiting for its worker if need be, and forgets it; nothing when it was never started.
  std::optional<Rasterized> Take(const std::string& name);
  // Takes over every picture of `other` this one does not have yet; `other` is left empty.
  void Adopt(PicturePrebakes&& other);

 private:
  std::unordered_map<std::string, Rasterized> finished_;
  // Declared last: destroying a pending future waits for its worker, so the prebakes go only once every
  // worker they started is done.
  std::unordered_map<std::string, std::future<Rasterized>> pending_;
};

}  // namespace ink
