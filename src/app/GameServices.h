#pragma once

#include <memory>

namespace ink {

class Engine;
class PhysicsWorld;
class RenderSystem;
class TweenSystem;
class UiEventSystem;

// The platform systems every scene of the game runs on, joined to the engine in frame order: UI input first (so a
// press on a button is known before the level reads the pointer), then physics, tweens, drawing. Also names the
// collision layers the game's scenes use.
class GameServices {
 public:
  explicit GameServices(Engine& engine);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  RenderSystem& Render() { return *render_; }

 private:
  Engine& engine_;
  std::unique_ptr<UiEventSystem> ui_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace ink
