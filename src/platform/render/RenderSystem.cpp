/*
 * Keeps the list of graphics to draw and, once per frame, sorts them and draws them between the
 * renderer's BeginFrame and EndFrame. The graphics are held as plain pointers and not owned, so
 * each must be removed before it is destroyed. Pictures prebaked while a renderer is still
 * expected wait here until SetRenderer hands them over.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteBaker.h"

namespace ink {

RenderSystem* RenderSystem::current_ = nullptr;

RenderSystem::RenderSystem() {
  graphics_.reserve(256);
  sorted_.reserve(256);
  // The first system made stays current; later ones do not replace it.
  if (!current_) current_ = this;
}

RenderSystem::~RenderSystem() {
  if (current_ == this) current_ = nullptr;
}

void RenderSystem::Add(Graphic* graphic) {
  if (std::find(graphics_.begin(), graphics_.end(), graphic) == graphics_.end()) graphics_.push_back(graphic);
}

void RenderSystem::Remove(Graphic* graphic) {
  // Keeps the others in order, which OnDraw uses to settle ties.
  graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), graphic), graphics_.end());
}

void RenderSystem::SetRenderer(Renderer* renderer) {
  renderer_ = renderer;
  expectingRenderer_ = false;
  if (renderer_) renderer_->Sprites().Adopt(std::move(awaitingRenderer_));
}

void RenderSystem::Prebake(std::shared_ptr<const VectorArt> art) {
  // With no renderer set or expected, nothing is rasterised.
  if (renderer_)
    renderer_->Sprites().Prebake(std::move(art));
  else if (expectingRenderer_)
    awaitingRenderer_.Start(std::move(art));
}

void RenderSystem::OnDraw() {
  if (!renderer_) return;
  // std::stable_sort would take a scratch buffer from the heap every frame.
  sorted_.clear();
  for (size_t i = 0; i < graphics_.size(); ++i)
    sorted_.push_back({graphics_[i]->sortingLayer, graphics_[i]->orderInLayer, i, graphics_[i]});
  std::sort(sorted_.begin(), sorted_.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.orderInLayer != b.orderInLayer) return a.orderInLayer < b.orderInLayer;
    // The list index breaks ties, giving the unstable std::sort a fixed result.
    return a.enableOrder < b.enableOrder;
  });
  // The main camera's background fills the play area behind everything, unless a backdrop covers it.
  const Camera* camera = Camera::Main();
  if (camera) renderer_->SetClearColor(camera->backgroundColor);
  renderer_->BeginFrame(!camera || !camera->backgroundCovered);
  if (camera) renderer_->SetFrameView(camera->WorldToScreenMatrix());
  for (const DrawEntry& entry : sorted_) {
    Graphic* g = entry.graphic;
    // Batched shapes so far must go out first, or they would land on top of this graphic.
    if (!g->DrawsThroughBatch()) renderer_->Flush();
    g->Draw(*renderer_);
  }
  renderer_->EndFrame();
}

}  // namespace ink
