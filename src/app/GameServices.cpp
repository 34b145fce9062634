/*
 * Owns the four platform systems and keeps them registered with the engine for exactly its own
 * lifetime. The engine is held by reference and must outlive this object.
 */
#include "app/GameServices.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "scene/PhysicsLayerNames.h"

namespace ink {

GameServices::GameServices(Engine& engine)
    : engine_(engine),
      ui_(std::make_unique<UiEventSystem>()),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenSystem>()),
      render_(std::make_unique<RenderSystem>()) {
  // The engine is handed raw pointers; ownership stays with the members.
  engine_.AddSystem(ui_.get());
  engine_.AddSystem(physics_.get());
  engine_.AddSystem(tweens_.get());
  engine_.AddSystem(render_.get());
  PhysicsLayers& layers = physics_->Layers();
  // Ground, walls, props and finished strokes: no stroke may touch or cross them.
  layers.Define(PhysicsLayerNames::kCantDrawOver);
  layers.Define(PhysicsLayerNames::kWater);
  layers.Define(PhysicsLayerNames::kBee);
}

GameServices::~GameServices() {
  // Taken out in reverse order, before the members are destroyed, so the engine is not left with
  // pointers to dead systems.
  engine_.RemoveSystem(render_.get());
  engine_.RemoveSystem(tweens_.get());
  engine_.RemoveSystem(physics_.get());
  engine_.RemoveSystem(ui_.get());
}

}  // namespace ink
