/*
 * Gives the navigation tests a common level and agents with known motion settings, so that their
 * timings and tolerances can be worked out from speed 3 and acceleration 10. Obstacles and bounds
 * are set here, but baking is not requested.
 */
#pragma once

#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavShape.h"
#include "platform/navigation/NavigationSurface.h"
#include "support/EngineHarness.h"

namespace ink::test {

// A level-sized surface (10 x 18, agents of radius 0.2) and bees to put on it.
class NavigationFixture : public EngineHarness {
 protected:
  static constexpr Vec2 kMin{0.0f, 0.0f};
  static constexpr Vec2 kMax{10.0f, 18.0f};

  NavigationSurface* MakeSurface(Vec2 min = kMin, Vec2 max = kMax, std::vector<NavShape> shapes = {}) {
    auto* surface = Create("surface")->AddComponent<NavigationSurface>();
    surface->SetBounds(min, max);
    // The vector was taken by value, so moving its shapes out leaves the caller's own list intact.
    for (NavShape& s : shapes) surface->AddObstacle(std::move(s));
    return surface;
  }

  NavAgent* MakeAgent(Vec2 at, float stoppingDistance = 0.0f) {
    SceneObject* bee = Create("bee");
    bee->transform().SetPosition(at);
    auto* agent = bee->AddComponent<NavAgent>();
    agent->speed = 3.0f;
    agent->acceleration = 10.0f;
    agent->stoppingDistance = stoppingDistance;
    // Rotation stays untouched unless a test switches it on.
    agent->updateRotation = false;
    agent->updateUpAxis = false;
    return agent;
  }

  static Vec2 At(const NavAgent* agent) { return agent->transform().Position(); }
};

}  // namespace ink::test
