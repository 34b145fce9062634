#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"

namespace ink {

RenderSystem* RenderSystem::current_ = nullptr;

RenderSystem::RenderSystem() {
  graphics_.reserve(256);
  sorted_.reserve(256);
  if (!current_) current_ = this;
}

RenderSystem::~RenderSystem() {
  if (current_ == this) current_ = nullptr;
}

void RenderSystem::Add(Graphic* graphic) {
  if (std::find(graphics_.begin(), graphics_.end(), graphic) == graphics_.end()) graphics_.push_back(graphic);
}

void RenderSystem::Remove(Graphic* graphic) {
  graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), graphic), graphics_.end());
}

void RenderSystem::OnDraw() {
  if (!renderer_) return;
  sorted_.assign(graphics_.begin(), graphics_.end());
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Graphic* a, const Graphic* b) {
    return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->orderInLayer < b->orderInLayer;
  });
  // The main camera's background fills the play area behind everything.
  if (const Camera* camera = Camera::Main()) renderer_->SetClearColor(camera->backgroundColor);
  renderer_->BeginFrame();
  for (Graphic* g : sorted_) {
    if (!g->DrawsThroughBatch()) renderer_->Flush();
    g->Draw(*renderer_);
  }
  renderer_->EndFrame();
}

}  // namespace ink
