#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/PicturePrebakes.h"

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

  // A renderer given here takes over what was prebaked while it was expected.
  void SetRenderer(Renderer* renderer);
  Renderer* GetRenderer() const { return renderer_; }
  // A window's renderer is on its way (the window opens while the game starts up): pictures prebaked until it
  // comes are rasterised meanwhile, instead of being dropped as they are where no renderer will ever draw them.
  void ExpectRenderer() { expectingRenderer_ = true; }

  // Rasterises `art` on a worker thread from now, so that the frame that first shows it need not; nothing
  // without a renderer, unless one is expected.
  void Prebake(std::shared_ptr<const VectorArt> art);

  void Add(Graphic* graphic);
  void Remove(Graphic* graphic);
  size_t GraphicCount() const { return graphics_.size(); }

  void OnDraw() override;

 private:
  static RenderSystem* current_;
  Renderer* renderer_ = nullptr;
  bool expectingRenderer_ = false;
  PicturePrebakes awaitingRenderer_;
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
