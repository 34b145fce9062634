/*
 * Adds a graphic to the current RenderSystem when enabled and removes it when disabled; without a
 * current system, neither does anything.
 */
#include "platform/render/Graphic.h"

#include "platform/render/RenderSystem.h"

namespace ink {

void Graphic::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Add(this);
}

void Graphic::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Remove(this);
}

}  // namespace ink
