#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace ink {

class Graphic;
class Renderer;
class VectorArt;

// Draws every enabled Graphic at the drawing point of the frame, over the main camera's background colour (unless
// the camera says a backdrop covers it).
// Without a renderer (headless runs that take no screenshot) it keeps its list and draws nothing.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem* Current() { return current_; }

  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* GetRenderer() const { return renderer_; }

  // Rasterises `art` on a worker thread from now, so that the frame that first shows it need not; nothing
  // without a renderer.
  void Prebake(std::shared_ptr<const VectorArt> art);

  void Add(Graphic* graphic);
  void Remove(Graphic* graphic);
  size_t GraphicCount() const { return graphics_.size(); }

  void OnDraw() override;

 private:
  static RenderSystem* current_;
  Renderer* renderer_ = nullptr;
  // A graphic in drawing order: its sort keys copied, and its place in graphics_ (the order it was enabled in)
  // as the last key, so that an unstable sort, which needs no scratch buffer, keeps ties in that order.
  struct DrawEntry {
    int sortingLayer;
    int orderInLayer;
    size_t enableOrder;
    Graphic* graphic;
  };

  std::vector<Graphic*> graphics_;
  std::vector<DrawEntry> sorted_;
};

}  // namespace ink
